#include "catalogues/planner/cli/aquariumplan.h"
#include "catalogues/planner/cli/waterreport.h"
#include "data/programfolder.h"
#include "data/terminal.h"

#include <QCoreApplication>
#include <QTextStream>

// Tells in the terminal whether fish and plants of a program folder's
// aquarium catalogue can share one tank, as the planner window does.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Kovri::Terminal terminal;
    QTextStream &out = terminal.out;
    QTextStream &err = terminal.err;

    if (Kovri::Planner::asksForWater(app.arguments())) {
        // Arithmetic on the readings alone: no program folder, no database.
        Kovri::Planner::WaterOptions water;
        bool help = false;
        const QString error = Kovri::Planner::parseWaterArguments(app.arguments(), &water, &help);
        if (help) {
            out << Kovri::Planner::waterUsage;
            return 0;
        }
        if (!error.isEmpty()) {
            err << "kovri-aquarium: " << error << "\n" << Kovri::Planner::waterUsage;
            return 2;
        }
        const Kovri::Planner::WaterRun run = Kovri::Planner::runWater(water);
        for (const QString &line : run.lines)
            out << line << "\n";
        return run.exitCode;
    }

    Kovri::Planner::PlanOptions options;
    bool help = false;
    const QString error = Kovri::Planner::parsePlanArguments(app.arguments(), &options, &help);
    if (help) {
        out << Kovri::Planner::planUsage;
        return 0;
    }
    if (!error.isEmpty()) {
        err << "kovri-aquarium: " << error << "\n" << Kovri::Planner::planUsage;
        return Kovri::Planner::BadArguments;
    }
    if (options.programFolder.isEmpty()) {
        const QString noFolder = Kovri::findProgramFolder(&options.programFolder);
        if (!noFolder.isEmpty()) {
            err << "kovri-aquarium: " << noFolder << "\n";
            return 1;
        }
    }
    const Kovri::Planner::PlanRun run = Kovri::Planner::runPlan(options);
    for (const QString &line : run.lines)
        out << line << "\n";
    if (!run.error.isEmpty())
        err << "kovri-aquarium: " << run.error << "\n";
    return run.exitCode;
}
