#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Kovri::Planner {

// What `kovri-aquarium --water` is given: the test's readings.
struct WaterOptions
{
    std::optional<double> ph, kh, temperature, totalAmmonia;
};

// Whether a command line asks for the water figures rather than a plan.
bool asksForWater(const QStringList &args);

// Parses `--water --ph P --kh K --temp T --tan X` (numbers with "," or ".");
// returns the error text for a bad line, empty on success. The CO2 line
// needs pH and KH, the NH3 line pH, temperature and total ammonia; at least
// one of the two must be complete.
QString parseWaterArguments(const QStringList &args, WaterOptions *options, bool *help);

struct WaterRun
{
    int exitCode = 2; // 0 both figures safe, 1 one is not
    QStringList lines;
};
WaterRun runWater(const WaterOptions &options);

extern const char waterUsage[];

} // namespace Kovri::Planner
