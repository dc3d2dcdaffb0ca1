#pragma once

#include "calendar/easter.h"
#include "calendar/events.h"

class Dataset;

namespace kovri::calendar {

/// The records of an open calendar dataset (the `primeti` query), from its first row, in its
/// order. The dataset's current row is not moved.
QVector<CalendarRecord> recordsOf(Dataset &dates);

/// The Easter rule of the setting `rule` of section `easter`: "moon", "western", anything else
/// (a missing key included) the Orthodox rule, the one the calendar's movable feasts follow.
EasterRule easterRuleFromSetting(const QString &text);
QString easterRuleSetting(EasterRule rule);

/// The locale of the program's texts: dates as 30.12.2026, decimals with a comma.
QLocale programLocale();

} // namespace kovri::calendar
