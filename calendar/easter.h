#pragma once

#include <QDate>

namespace Kovri::Calendar {

/// How Easter Sunday, and with it every feast counted from Easter, is found.
enum class EasterRule
{
    /// From the program's own moon calculator: the first Sunday strictly after the first full
    /// moon from 22 March on. It is the program's historical rule and usually falls on the
    /// Western date.
    Moon,
    /// The Orthodox Easter: the Julian computus, given as a date of the civil (Gregorian)
    /// calendar. The default: the calendar's movable records are Orthodox feasts.
    Orthodox,
    /// The Western Easter: the Gregorian computus.
    Western,
};

/// Easter Sunday of `year` by the moon rule: the moon calculator's phase-search mode is run for
/// each whole day from 22 March on (a full moon on 21 March does not count) until the phase is
/// "Полнолуние"; Easter is the first Sunday strictly after that day, so a full moon on a Sunday
/// puts Easter a week later. Invalid only for years QDate cannot hold.
QDate moonEaster(int year);

/// The day on which the moon-rule search stops (the full moon it finds).
QDate moonEasterFullMoon(int year);

/// Orthodox Easter Sunday of `year` (the Julian computus), on the Gregorian calendar: 5 May 2024,
/// 2 May 2027. Invalid for years before 1.
QDate orthodoxEaster(int year);

/// Western Easter Sunday of `year` (the Gregorian computus, also for years before its
/// introduction in 1583): 31 March 2024, 28 March 2027. Invalid for years before 1.
QDate westernEaster(int year);

/// Easter Sunday of `year` by the chosen rule.
QDate easterSunday(int year, EasterRule rule);

} // namespace Kovri::Calendar
