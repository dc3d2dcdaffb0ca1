/*
 * Does the arithmetic of the water journal and converts its times. latestReadings() reduces
 * entries to one set of Readings, the form afterWaterChange() takes for tank and tap. chartBand()
 * draws on a finished Plan instead.
 */
#include "catalogues/planner/waterjournal.h"

#include <QLocale>

namespace Kovri::Planner {

namespace {

// Shared by writing and reading, so the two stay in step; seconds are dropped.
const char timeFormat[] = "yyyy-MM-dd HH:mm";

} // namespace

Readings latestReadings(const QVector<JournalEntry> &entries)
{
    Readings out{};
    std::array<QDateTime, measureCount> at{};
    // Each value keeps its own time, so an entry without it changes nothing; at equal times the
    // later entry in the list wins.
    for (const JournalEntry &e : entries)
        for (int m = 0; m < measureCount; ++m)
            if (e.values[size_t(m)] && (!out[size_t(m)] || e.when >= at[size_t(m)])) {
                out[size_t(m)] = e.values[size_t(m)];
                at[size_t(m)] = e.when;
            }
    return out;
}

JournalEntry afterWaterChange(const Readings &tank, const Readings &tap, double percent,
                              const QDateTime &when)
{
    JournalEntry e;
    e.when = when;
    e.waterChange = percent;
    const double s = percent / 100.0;
    for (const Measure m : allMeasures()) {
        if (m == Measure::Ph)
            continue;
        const auto &before = tank[size_t(m)];
        const auto &fresh = tap[size_t(m)];
        // Changing 30 % at nitrate 40 with tap water at 10 gives 0.7 × 40 + 0.3 × 10 = 31.
        if (before && fresh)
            e.values[size_t(m)] = (1 - s) * *before + s * *fresh;
    }
    e.note = QStringLiteral("Подмена воды %1 %")
                 .arg(QLocale(QLocale::Russian, QLocale::Russia).toString(percent, 'g', 4));
    return e;
}

std::optional<Range> chartBand(Measure m, const Plan &plan)
{
    Water w;
    switch (m) {
    case Measure::Temperature:
        w = Water::Temperature;
        break;
    case Measure::Ph:
        w = Water::Ph;
        break;
    case Measure::Gh:
        w = Water::Gh;
        break;
    case Measure::Kh:
        w = Water::Kh;
        break;
    default:
        return std::nullopt;
    }
    const CommonRange &c = plan.ranges[size_t(w)];
    if ((!c.hasLow && !c.hasHigh) || c.isEmpty())
        return std::nullopt;
    const Range scale = waterScale(w);
    // With only a minimum of 22 °C the band runs from 22 to 35.
    return Range{c.hasLow ? c.low : scale.low, c.hasHigh ? c.high : scale.high};
}

QString journalTimeText(const QDateTime &when)
{
    return when.toString(QLatin1String(timeFormat));
}

// Text in another form gives an invalid QDateTime.
QDateTime journalTimeFromText(const QString &text)
{
    return QDateTime::fromString(text, QLatin1String(timeFormat));
}

} // namespace Kovri::Planner
