#include "catalogues/rules/aquariumfilter.h"

#include "catalogues/planner/waterchemistry.h"

namespace Kovri {

namespace Aquarium {

namespace {
// A function, not an object: the pages build their constant texts from it
// while the program's objects are made.
QString order()
{
    return QStringLiteral("naz");
}
} // namespace

TankFilter tankFilter(const Planner::Plan &plan)
{
    TankFilter filter;
    // In the order of Planner::Water.
    TankRange *ranges[Planner::waterCount] = {&filter.temperature, &filter.ph, &filter.hardness,
                                              &filter.kh};
    for (Planner::Water w : Planner::allWater) {
        const Planner::CommonRange &c = plan.ranges[size_t(w)];
        TankRange &r = *ranges[int(w)];
        r.from = c.hasLow ? c.low : 0;
        r.to = c.hasHigh ? c.high : 0;
        r.none = c.isEmpty();
    }
    return filter;
}

int countAdded(bool fish, bool schooling)
{
    return fish && schooling ? Planner::minimumSchool : 1;
}

double waterBoxValue(const QString &text)
{
    // Either separator is taken whatever the locale, as in the planner's
    // boxes: both are on the keyboard and neither means anything else here.
    const std::optional<double> value = Planner::readNumber(text);
    return value && *value > 0 ? *value : 0;
}

QString unfilteredSql(const QString &table)
{
    return FilterQueryBuilder(table, order()).unfilteredSql();
}

FilterQuery filterQuery(const QString &table, const FilterInput &input, const TankFilter *tank)
{
    // A species matches a water value it tolerates: its range holds the value.
    FilterQueryBuilder b(table, order());
    b.nameIn({{QStringLiteral("naz"), QStringLiteral("latin")},
              {QStringLiteral("rus"), QStringLiteral("russian")}},
             input.name, QStringLiteral("Название"))
        .keyEquals(QStringLiteral("sem"), QStringLiteral("family"), input.family)
        .rangeHolds(QStringLiteral("tsodm"), QStringLiteral("tsod"), QStringLiteral("temperature"),
                    input.temperature)
        .rangeHolds(QStringLiteral("phsodm"), QStringLiteral("phsod"), QStringLiteral("ph"),
                    input.ph)
        .rangeHolds(QStringLiteral("ghsodm"), QStringLiteral("ghsod"), QStringLiteral("hardness"),
                    input.hardness);
    if (tank) {
        const struct
        {
            const TankRange &range;
            const char *low, *high, *param;
            bool fishOnly; // plants have no KH
        } values[] = {{tank->temperature, "tsodm", "tsod", "tankTemperature", false},
                      {tank->ph, "phsodm", "phsod", "tankPh", false},
                      {tank->hardness, "ghsodm", "ghsod", "tankHardness", false},
                      {tank->kh, "khsodm", "khsod", "tankKh", true}};
        for (const auto &t : values) {
            if (t.fishOnly && table != QLatin1String("a"))
                continue;
            b.rangeMeets(QLatin1String(t.low), QLatin1String(t.high), QLatin1String(t.param),
                         t.range.from, t.range.to, t.range.none);
        }
    }
    return b.query();
}

} // namespace Aquarium

} // namespace Kovri
