#pragma once

#include "calendar/easter.h"
#include "calendar/events.h"
#include "calendar/production.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFlags>
#include <QString>
#include <QVector>

#include <optional>

namespace Kovri::Calendar {

/// The groups in which the calendar's events go out to other calendars. Each has a category of
/// its own in the file, so that a calendar program can show or hide it as a whole.
enum class ExportKind : unsigned
{
    Anniversary = 0x01,   // flag 0: birthdays and other anniversaries, with their count of years
    FixedDate = 0x02,     // flag 1 or 5
    WeekdayRule = 0x04,   // flag 2
    FridayThe13th = 0x08, // flag 3
    Easter = 0x10,        // flag 100 and above: days counted from Easter
    FolkOmen = 0x20,      // a fixed-date, weekday or Easter record written as "Name: omen"
    Production = 0x40,    // not a record: the weekdays off and the weekend days worked
};
Q_DECLARE_FLAGS(ExportKinds, ExportKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(ExportKinds)

/// Every group, in the order the export dialog and the help text list them.
QVector<ExportKind> exportKinds();
/// The groups of the calendar's records, what an export gives unless asked otherwise; the
/// production calendar goes out only when asked for.
ExportKinds allExportKinds();

/// The group's name on the command line: anniversary, fixed, weekday, friday13, easter, omen,
/// production.
QString exportKindName(ExportKind kind);
std::optional<ExportKind> exportKindFromName(const QString &name);

/// The group's category in the file, also the caption of its check box: "Годовщины", …
QString exportKindCategory(ExportKind kind);

/// Whether a record is a folk omen: a record of a day of the year (a fixed date, a weekday rule
/// or a day counted from Easter) whose description names the day, then a colon, then the omen
/// ("Покров: каков Покров, такова и зима"). Anniversaries and Friday the 13th never are.
bool isFolkOmen(const CalendarRecord &record);

/// The group of a record; nullopt for the codes the calendar never shows.
std::optional<ExportKind> exportKindOf(const CalendarRecord &record);

/// The years an export may be made for: the Gregorian calendar's, with four digits also for the
/// day after the last event.
constexpr int firstExportYear = 1583;
constexpr int lastExportYear = 9998;

/// One all-day event of the export.
struct CalendarEvent
{
    QDate date;
    /// The text the day's list shows for it, without "Сегодня - ".
    QString summary;
    ExportKind kind = ExportKind::FixedDate;
    /// The same for the same record on the same day: the date, the record's key and a digest
    /// of its stored values, so that a calendar that imports the file again updates its events
    /// instead of doubling them.
    QString uid;
};

/// The events of `records` in `year`, of the chosen groups, each on the dates the holidays
/// page gives it (see eventDatesInYear and eventText): Easter by `rule`, 29 February of a common
/// year on 28 February. Ordered by date, and within one date in the order of the records.
QVector<CalendarEvent> calendarEvents(const QVector<CalendarRecord> &records, int year,
                                      EasterRule rule, ExportKinds kinds = allExportKinds(),
                                      const ProductionCalendar *production = nullptr);

/// The production calendar's events of a year: "Выходной день" on every weekday off (a holiday
/// or a moved day off) and "Рабочий день (перенос)" on every weekend day worked.
QVector<CalendarEvent> productionEvents(const ProductionCalendar &production, int year);

/// An iCalendar (RFC 5545) file of the events: UTF-8, CRLF line ends, lines folded at 75 octets,
/// one all-day VEVENT each (DTEND the next day), `stamp` as every DTSTAMP, so that one export
/// always gives the same bytes. `title` names the calendar for the programs that show a name.
QByteArray icsCalendar(const QVector<CalendarEvent> &events, const QDateTime &stamp,
                       const QString &title);

/// The moment every DTSTAMP of an export carries: now in whole seconds, or the time that the
/// environment's SOURCE_DATE_EPOCH gives (seconds since 1970), so that a test can make the same
/// file twice.
QDateTime exportStamp();

/// A TEXT value with its backslashes, semicolons, commas and line breaks escaped.
QString escapeIcsText(const QString &text);

/// One content line, folded: pieces of at most 75 octets, each after the first starting with a
/// space, never cutting a UTF-8 sequence; every piece ends with CRLF.
QByteArray foldIcsLine(const QByteArray &line);

} // namespace Kovri::Calendar
