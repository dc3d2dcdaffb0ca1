#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace Kovri::Planner {

// What the terminal command plans: the fish and plants named on its command
// line, looked up in a program folder's aquarium database.
struct PlanOptions
{
    struct Item
    {
        bool fish = true;
        QString name; // Russian or Latin
        int count = 1;
    };
    QString programFolder; // with or without a trailing "/"
    QVector<Item> items;   // in the order given
};

// Exit codes of the command.
enum PlanExit
{
    NoConflict = 0,
    AnyConflict = 1,
    BadArguments = 2 // also a name not in the database, or no database to read
};

// Parses the command line; returns an error text for a bad one (empty on
// success, with *help set when --help was asked for).
QString parsePlanArguments(const QStringList &args, PlanOptions *options, bool *help);

struct PlanRun
{
    int exitCode = BadArguments;
    QStringList lines; // for standard output
    QString error;     // for standard error, without the command's name
};

// Looks every item up and plans them; never throws.
PlanRun runPlan(const PlanOptions &options);

extern const char planUsage[];

} // namespace Kovri::Planner
