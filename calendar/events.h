#pragma once

#include "calendar/easter.h"
#include "calendar/moon.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

namespace Kovri::Calendar {

/// One record of the calendar table, as the holidays page reads it.
///
/// The meaning of `data` depends on `flag`:
/// - 0, anniversary: the date of the event itself with its year;
/// - 1 or 5, fixed date: day and month (the year is not used, the editor stores 1900);
/// - 2, weekday rule: day = occurrence 1 … 4 (first … fourth) or 5 (last), month = month,
///   year = 1900 + weekday (1901 Monday … 1907 Sunday);
/// - 3, Friday the 13th: not used;
/// - 100 … 1000: (flag − 100) days before Easter Sunday, not used; 100 is Easter itself;
/// - 1001 and above: (flag − 1000) days after Easter Sunday, not used.
/// Other codes (4, 6 … 99, negative) are never shown. An empty `data` reads as
/// 30 December 1899.
struct CalendarRecord
{
    /// The record's key (`Код`); 0 for a record that has none.
    qint64 key = 0;
    std::optional<QDate> data;
    QString opis;
    int flag = 0;
};

enum class EventKind
{
    Anniversary,
    FixedDate,
    WeekdayRule,
    FridayThe13th,
    BeforeEaster,
    AfterEaster,
    Ignored
};

/// The kind of a `flag` code; Ignored for the codes the calendar never shows.
EventKind eventKind(int flag);

/// The date that stands for an empty `data`: day 0 of the old date scale.
QDate emptyCalendarDate();

/// Input of one refresh of the holidays page.
struct RefreshInput
{
    /// The calendar records in the order of the page's query: ascending `data`.
    QVector<CalendarRecord> records;
    /// The local clock (no time-zone correction).
    QDateTime now;
    EasterRule easterRule = EasterRule::Orthodox;
    /// The settings of the moon panel: `chas` (position in timeZoneNames()), `lat`, `long`.
    QString chas;
    QString lat;
    QString lon;
    /// Gives the short date format of the coming lines and the decimal separator of the
    /// distance.
    QLocale locale;
    /// Called before each record, e.g. to let the window process pending events.
    std::function<void()> beforeEachRecord;
};

/// What one refresh gives the holidays page.
struct RefreshResult
{
    /// The lines of today's list (Memo2), "Сегодня - …", in record order.
    QStringList today;
    /// The lines of the coming list (Memo1), 1 to 29 days ahead, ordered by days ahead and
    /// within one day by record order.
    QStringList coming;
    /// Whether today's list and its caption are shown; when not, the coming list and its caption
    /// take their places.
    bool showToday = false;
    /// Easter Sunday of the current year by the chosen rule.
    QDate easter;
    /// The moon panel for the present moment, with the sun window's inputs.
    MoonPanel moon;
};

/// The refresh ("Обновить") of the holidays page: the events of today and of the next 29 days of
/// the current year, and the moon panel. Events are projected onto the current year; the coming
/// window never reaches into the next year (Friday the 13th, which is counted from today, does).
/// A 29 February that the current year lacks is taken as 28 February. A weekday rule with a
/// weekday outside 1 … 7 has no date and is not shown.
RefreshResult refresh(const RefreshInput &input);

// The pieces of the refresh.

/// The date in `year` of an anniversary, fixed-date, weekday-rule or Easter-counted record;
/// nullopt for Friday the 13th, an ignored code, or a weekday rule without a valid weekday.
std::optional<QDate> eventDate(const CalendarRecord &record, int year, const QDate &easter);

/// The text a record shows on its day: the description, with the anniversary suffix for an
/// anniversary (the count of years in `year`, zero or negative for a date in that year or later).
QString eventText(const CalendarRecord &record, int year);

/// Whether `day` is a Friday that is the 13th of its month.
bool isFridayThe13th(const QDate &day);

/// Every date on which a record falls in `year`, as the refresh computes it: one date for an
/// anniversary, fixed-date, weekday-rule or Easter-counted record (see eventDate), every Friday
/// the 13th of the year for that kind, none for an ignored code or a record without a date.
/// `easter` is Easter Sunday of `year` by the chosen rule.
QVector<QDate> eventDatesInYear(const CalendarRecord &record, int year, const QDate &easter);

/// The k-th (1 … 4) weekday `weekday` (1 Monday … 7 Sunday) of a month, the last one for k = 5,
/// day 1 of the month for any other k; nullopt when the weekday is outside 1 … 7 and a weekday
/// is looked for.
std::optional<QDate> weekdayRuleDate(int year, int month, int occurrence, int weekday);

/// Days from `today` to the nearest Friday the 13th, 0 when today is one, 365 when there is none
/// within 364 days.
int daysToFridayThe13th(const QDate &today);

/// How the middle piece of a coming line is written.
enum class LineForm
{
    Dated,       // with "(date)" after the piece
    EasterDated, // with the date; " дня  - " for 22 to 24 days
    Short,       // Friday the 13th: no date; " дня  - " for 22 to 24 days
};

/// The coming line for an event `n` (1 … 29) days ahead: `text` is the description with its
/// anniversary suffix, `date` the event's date in the short format (unused by the short form).
/// Empty for n outside 1 … 29.
QString comingLine(int n, const QString &text, const QString &date, LineForm form);

/// The anniversary suffix, "(5 годовщина)".
QString anniversarySuffix(int years);

/// The coming lines ordered by days ahead: "Завтра…", "Послезавтра…", then by the number after
/// "Через " (2 … 30); lines of one day keep their order. Lines of no such form are dropped.
QStringList orderComingLines(const QStringList &lines);

} // namespace Kovri::Calendar
