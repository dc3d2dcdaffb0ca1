#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Kovri::Calendar {

/// The time-zone list of the settings window, built into the program so that it is the same on
/// every run: the stored setting `chas` is a position in this list, not a zone's name.
///
/// Every entry begins with "(UTC", the signed offset "+03:00" at characters 5 to 10 (counted
/// from 1), then ") " and the zone's places, e.g. "(UTC+03:00) Москва, Санкт-Петербург". The list
/// is sorted alphabetically, case-insensitively and without regard to the system locale.
const QStringList &timeZoneNames();

/// The entry at position `chas` (the setting's text, a whole decimal number counted from 0), or
/// an empty text when `chas` is not a whole number or lies outside the list.
QString timeZoneNameAt(const QString &chas);

/// Characters 5 to 10 of a zone's display name: the offset with its sign, "+03:00". A name shorter
/// than 10 characters gives the characters that exist (possibly none).
QString timeZoneOffsetText(const QString &zoneName);

/// Characters 5 to 7 of a zone's display name: the signed whole hours of the offset, "+03" (fewer
/// characters when the name is shorter). The minutes of a "+05:30" zone are not part of it.
QString timeZoneHoursText(const QString &zoneName);

/// The offset of a display name in minutes east of Greenwich, read from characters 5 to 10;
/// nullopt when those characters are not of the form "+hh:mm" or "-hh:mm".
std::optional<int> timeZoneOffsetMinutes(const QString &zoneName);

} // namespace Kovri::Calendar
