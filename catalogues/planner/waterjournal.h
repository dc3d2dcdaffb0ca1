#pragma once

#include "catalogues/planner/tankplanner.h"
#include "catalogues/planner/waterchemistry.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

// The aquarium's journal as plain values: the entries and the arithmetic of
// a water change. Qt Core only; the storage is in journalrecords.h.
namespace Kovri::Planner {

using Readings = std::array<std::optional<double>, measureCount>;

struct JournalEntry
{
    qint64 id = 0;  // 0 while not stored
    QDateTime when; // local time, to the minute
    Readings values{};
    std::optional<double> waterChange; // per cent of the tank changed
    QString note;
    std::optional<double> value(Measure m) const { return values[size_t(m)]; }
};

// For each value the latest reading of the journal (entries in any order):
// a test of nitrate taken yesterday still tells the tank's nitrate today.
Readings latestReadings(const QVector<JournalEntry> &entries);

// The tank after `percent` of its water is changed for tap water: the
// values that mix as amounts do (temperature, GH, KH, ammonia, nitrite,
// nitrate, phosphate, iron) are (1 − s) × tank + s × tap, where both are
// known; pH is left out, as the pH of a mix is no mean of the two. The
// entry carries the share and the note "Подмена воды 30 %".
JournalEntry afterWaterChange(const Readings &tank, const Readings &tap, double percent,
                              const QDateTime &when);

// The band a chart of `m` draws: the common range of the planner's list for
// the values it plans (temperature, pH, GH, KH), an open bound carried to the
// edge of the value's scale. None for the other values, for a list that says
// nothing of the value, and for ranges that do not meet (no water suits all).
std::optional<Range> chartBand(Measure m, const Plan &plan);

// "2027-01-02 11:40", as the journal stores the time.
QString journalTimeText(const QDateTime &when);
QDateTime journalTimeFromText(const QString &text);

} // namespace Kovri::Planner
