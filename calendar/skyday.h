#pragma once

#include "calendar/sun.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovri::Calendar {

/// A place and its zone: latitude north and longitude east in degrees, the zone's offset from
/// universal time in whole hours.
struct SkyPlace
{
    double latitude = 0;
    double longitude = 0;
    int zoneHours = 0;
};

/// The place and the zone of the sun window's fields; unset when one of them is not a number.
std::optional<SkyPlace> skyPlaceOf(const SunFields &fields);

/// The moon's rise and set within one day of the zone's clock, in minutes after its midnight
/// (1440 for the day's last half minute); unset when the day has none. The first of each when the
/// moon, near the poles, rises or sets twice.
struct MoonDay
{
    std::optional<int> rise;
    std::optional<int> set;
};
MoonDay moonDay(const QDate &date, const SkyPlace &place);

/// Civil twilight: the sun's centre 6° below the horizon. The morning's beginning is sought in the
/// twelve hours before the local noon of the date, the evening's end in the twelve after it, so
/// that an end after midnight still belongs to its evening.
struct Twilight
{
    std::optional<int> begins;    // minutes after the zone's midnight of the date
    std::optional<int> ends;      // may pass 1440 when the evening's twilight ends after midnight
    bool sunNeverSets = false;    // the sun stays above the horizon the whole night
    bool neverDarkEnough = false; // the sun stays above -6° the whole night
    // Neither time nor flag: the sun stays below -6° the whole day.
};
Twilight civilTwilight(const QDate &date, const SkyPlace &place);

/// The lit share of the moon's disc in whole per cent at a moment of the zone's clock.
int moonLitPercent(const QDateTime &localMoment, int zoneHours);

/// The lines the terminal prints after the sun's lines and the moon panel shows: moonrise,
/// moonset, the lit share at `localMoment`, civil twilight.
QStringList moonAndTwilightLines(const QDate &date, const SkyPlace &place,
                                 const QDateTime &localMoment);

/// Whether a line is one of moonAndTwilightLines' rather than the sun's.
bool isMoonOrTwilightLine(const QString &line);

} // namespace Kovri::Calendar
