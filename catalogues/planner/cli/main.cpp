#include "catalogues/planner/cli/aquariumplan.h"
#include "catalogues/planner/cli/waterreport.h"
#include "data/terminal.h"

#include <QCoreApplication>
#include <QTextStream>

// Tells in the terminal whether fish and plants of a program folder's
// aquarium catalogue can share one tank, as the planner window does.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Kovri::Terminal terminal("kovri-aquarium");
    QTextStream &out = terminal.out;

    if (Kovri::Planner::asksForWater(app.arguments())) {
        // Arithmetic on the readings alone: no program folder, no database.
        Kovri::Planner::WaterOptions water;
        bool help = false;
        const QString error = Kovri::Planner::parseWaterArguments(app.arguments(), &water, &help);
        if (const auto done = terminal.answerArguments(error, help, Kovri::Planner::waterUsage))
            return *done;
        const Kovri::Planner::WaterRun run = Kovri::Planner::runWater(water);
        for (const QString &line : run.lines)
            out << line << "\n";
        return run.exitCode;
    }

    Kovri::Planner::PlanOptions options;
    bool help = false;
    const QString error = Kovri::Planner::parsePlanArguments(app.arguments(), &options, &help);
    if (const auto done = terminal.answerArguments(error, help, Kovri::Planner::planUsage,
                                                   Kovri::Planner::BadArguments))
        return *done;
    if (const auto done = terminal.findFolder(&options.programFolder))
        return *done;
    const Kovri::Planner::PlanRun run = Kovri::Planner::runPlan(options);
    for (const QString &line : run.lines)
        out << line << "\n";
    if (!run.error.isEmpty())
        terminal.fail(run.error);
    return run.exitCode;
}
