#pragma once

#include "calendar/easter.h"
#include "calendar/events.h"

namespace Kovri {
class Dataset;
}

namespace Kovri::Calendar {

/// The records of an open calendar dataset (the `primeti` query), from its first row, in its
/// order. The dataset's current row is not moved.
QVector<CalendarRecord> recordsOf(Dataset &dates);

/// The records of the calendar database of a program folder (with or without its trailing "/"),
/// read afresh through a connection of their own, in the order of the `primeti` query; none when
/// the folder has no calendar database. Throws DbError when the file cannot be read.
QVector<CalendarRecord> readCalendarRecords(const QString &programFolder);

/// The Easter rule of the setting `rule` of section `easter`: "moon", "western", anything else
/// (a missing key included) the Orthodox rule, the one the calendar's movable feasts follow.
EasterRule easterRuleFromSetting(const QString &text);
QString easterRuleSetting(EasterRule rule);

/// The locale of the program's texts: dates as 30.12.2026, decimals with a comma.
QLocale programLocale();

} // namespace Kovri::Calendar
