/*
 * Turns a date, a place and a zone into moonrise, moonset, the moon's lit share and civil
 * twilight, and words them as Russian lines. Dates become Julian dates of universal time; the
 * crossing search is run on altitude functions of such a date, and the moments found come back as
 * minutes after the zone's midnight. An unset time means no crossing was kept, and the wording is
 * chosen from that and from the twilight flags. Nothing is shared between calls.
 */
#include "calendar/skyday.h"

#include "calendar/sky.h"
#include "calendar/sun.h"

#include <QDateTime>

#include <cmath>

namespace Kovri::Calendar {

namespace {

// Julian date of 0 h universal time of a civil date.
double julianDay(const QDate &date)
{
    // A whole day number gives J and F = 0.5, so the sum ends in .5: 1 January 2000 gives
    // 2451544.5.
    const DayNumber n = Calendar(date.day(), date.month(), date.year());
    return n.J + n.F;
}

// The zone's midnight of a date as a Julian date of universal time.
double zoneMidnight(const QDate &date, int zoneHours)
{
    // East is positive, so an eastern midnight comes earlier in universal time: zone 3 subtracts
    // 0.125 day, which is 21:00 of the previous date.
    return julianDay(date) - zoneHours / 24.0;
}

int minutesAfter(double jd, double midnight)
{
    return static_cast<int>(std::floor((jd - midnight) * 1440 + 0.5));
}

QString clock(int minutes)
{
    // clockText rounds to the minute again, which leaves a whole minute unchanged.
    return clockText(minutes / 1440.0);
}

} // namespace

std::optional<SkyPlace> skyPlaceOf(const SunFields &fields)
{
    // A fractional zone such as 5.5 fails the whole-number parse and leaves the whole place unset.
    SkyPlace place;
    if (!parseDegrees(fields.latitude, &place.latitude) ||
        !parseDegrees(fields.longitude, &place.longitude) ||
        !parseWholeNumber(fields.zone, &place.zoneHours))
        return std::nullopt;
    return place;
}

MoonDay moonDay(const QDate &date, const SkyPlace &place)
{
    const double midnight = zoneMidnight(date, place.zoneHours);
    const auto above = [&place](double jd) {
        return Sky::moonAbove(jd, place.latitude, place.longitude);
    };
    MoonDay day;
    // Twenty minutes is short enough not to step over a rise and a set together, except for a
    // moon grazing the horizon near the poles.
    for (const Sky::Crossing &c : Sky::crossings(above, midnight, midnight + 1, 1.0 / 72)) {
        std::optional<int> &slot = c.rising ? day.rise : day.set;
        const int minutes = minutesAfter(c.jd, midnight);
        // The last half minute rounds to the next day's 0:00, where that day lists it.
        if (!slot && minutes < 1440)
            slot = minutes;
    }
    return day;
}

Twilight civilTwilight(const QDate &date, const SkyPlace &place)
{
    const double midnight = zoneMidnight(date, place.zoneHours);
    // Mean local noon: the equation of time moves it by a quarter of an hour at most, and the
    // sun is near its highest or lowest then, far from the twilight's crossings.
    const double noon = julianDay(date) + 0.5 - place.longitude / 360;
    const auto above = [&place](double jd) {
        return Sky::sunAbove(jd, place.latitude, place.longitude, -6);
    };
    Twilight t;
    // No break here: a later rise overwrites an earlier one, so the one nearest noon stays, just
    // as the evening loop stops at its first setting.
    for (const Sky::Crossing &c : Sky::crossings(above, noon - 0.5, noon, 1.0 / 48)) {
        if (c.rising)
            t.begins = minutesAfter(c.jd, midnight);
    }
    for (const Sky::Crossing &c : Sky::crossings(above, noon, noon + 0.5, 1.0 / 48)) {
        if (!c.rising) {
            t.ends = minutesAfter(c.jd, midnight);
            break;
        }
    }
    // Without a crossing the sun stayed on one side of -6° throughout, so its altitude at noon
    // tells which.
    if (!t.begins && !t.ends) {
        if (above(noon) >= 0) {
            t.neverDarkEnough = true;
            // The window's two ends are the local midnights around this noon, where the sun is
            // about lowest; both must clear the rise-and-set horizon.
            const double lowest = std::fmin(
                Sky::sunAbove(noon - 0.5, place.latitude, place.longitude, Sky::sunHorizon),
                Sky::sunAbove(noon + 0.5, place.latitude, place.longitude, Sky::sunHorizon));
            t.sunNeverSets = lowest > 0;
        }
    }
    return t;
}

int moonLitPercent(const QDateTime &localMoment, int zoneHours)
{
    const QDate d = localMoment.date();
    const QTime time = localMoment.time();
    // The date and time are taken as the zone's clock reading; only zoneHours converts them, not
    // the time zone held by the QDateTime.
    const double jd = zoneMidnight(d, zoneHours) + time.msecsSinceStartOfDay() / 86400000.0;
    return static_cast<int>(std::floor(Sky::moonLitShare(jd) * 100 + 0.5));
}

QStringList moonAndTwilightLines(const QDate &date, const SkyPlace &place,
                                 const QDateTime &localMoment)
{
    QStringList out;
    const MoonDay moon = moonDay(date, place);
    out.append(moon.rise ? QStringLiteral("Восход луны в ") + clock(*moon.rise)
                         : QStringLiteral("Луна в этот день не восходит"));
    out.append(moon.set ? QStringLiteral("Заход луны в ") + clock(*moon.set)
                        : QStringLiteral("Луна в этот день не заходит"));
    out.append(
        QStringLiteral("Освещённость луны %1 %").arg(moonLitPercent(localMoment, place.zoneHours)));

    const Twilight t = civilTwilight(date, place);
    // An evening end past midnight is wrapped for display: 1455 becomes 15, shown as 0:15.
    if (t.begins && t.ends) {
        out.append(QStringLiteral("Гражданские сумерки с %1 до %2")
                       .arg(clock(*t.begins), clock(*t.ends % 1440)));
    } else if (t.begins) {
        out.append(QStringLiteral("Гражданские сумерки с %1, вечером не кончаются: белая ночь")
                       .arg(clock(*t.begins)));
    } else if (t.ends) {
        out.append(QStringLiteral("Гражданские сумерки до %1, утром они не начинались: белая ночь")
                       .arg(clock(*t.ends % 1440)));
    } else if (t.sunNeverSets) {
        out.append(QStringLiteral("Гражданские сумерки не наступают: полярный день"));
    } else if (t.neverDarkEnough) {
        out.append(QStringLiteral("Гражданские сумерки всю ночь: белая ночь"));
    } else {
        out.append(QStringLiteral("Гражданские сумерки не наступают: полярная ночь, солнце весь "
                                  "день ниже 6° под горизонтом"));
    }
    return out;
}

bool isMoonOrTwilightLine(const QString &line)
{
    // These beginnings must match the texts built in moonAndTwilightLines; a reworded line would
    // no longer be recognised.
    static const QStringList starts{QStringLiteral("Восход луны "), QStringLiteral("Заход луны "),
                                    QStringLiteral("Луна в этот день "),
                                    QStringLiteral("Освещённость луны "),
                                    QStringLiteral("Гражданские сумерки")};
    for (const QString &s : starts)
        if (line.startsWith(s))
            return true;
    return false;
}

} // namespace Kovri::Calendar
