#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace Kovri::Calendar {

/// How a record of the calendar table reads in a list, by its `flag` and
/// `data` (see CalendarRecord).

/// The kind of the code, named as the editor's kinds are: "Годовщина",
/// "Повторяющийся", "Неопределенный", "Событие от пасхи"; "Пятница 13-е";
/// "код N" for a code the calendar never shows.
QString eventKindName(int flag);

/// When the event falls, as `data` means it for that kind: the whole date of
/// an anniversary ("12.04.1961"), day and month of a yearly one ("07.01"),
/// the weekday rule in words ("2-я среда марта", "последний понедельник
/// мая"), the distance from Easter ("за 7 дней до Пасхи", "Пасха"); empty for
/// Friday the 13th and where `data` is missing. A code the calendar never
/// shows, or a weekday rule that names no weekday, gives the stored date.
QString eventDayText(int flag, const std::optional<QDate> &data);

} // namespace Kovri::Calendar
