/*
 * Calculates the moon's phase, distance, latitude and longitude for a date, with the zodiac signs
 * of moon and sun, from mean periods and a few periodic terms. moonJulianDay turns the civil date
 * into a day number, and normalize reduces that number to the elapsed fraction of each period. The
 * phase search stops at the phase name, while moonPanel runs the whole calculation and writes it
 * out as text. Nothing is kept between calls.
 */
#include "calendar/moon.h"

#include "calendar/timezones.h"

#include <cmath>

// Mean elements of the moon in days: synodic month 29.530588853 (phase, from the new moon of
// 6 January 2000), anomalistic month 27.55454988 (distance), draconic month 27.212220817
// (latitude) and sidereal month 27.321582241 (longitude), each with its largest periodic terms
// (evection and variation). The sun's longitude is a straight line through the March equinox.

namespace Kovri::Calendar {

namespace {

constexpr double pi = 3.141592653589793;

// The bounds lie about 30/26 = 1.154 days apart, so the last picture covers a shorter stretch,
// 28.84 to 29.53. phaseName repeats some of these numbers; change both together, or picture and
// name drift apart.
const double phaseBounds[25] = {1.15,  2.31,  3.46,  4.62,  5.77,  6.92,  8.08,  9.23,  10.38,
                                11.54, 12.69, 13.85, 15,    16.15, 17.31, 18.46, 19.62, 20.77,
                                21.92, 23.08, 24.23, 25.38, 26.54, 27.69, 28.84};

struct Sector
{
    const char *name;
    int zodiacRecord;
};

// Овен, Телец … Рыбы from the March equinox; the record numbers follow the alphabetical order of
// the signs' names (Близнецы 1, Весы 2, Водолей 3, Дева 4, Козерог 5, Лев 6, Овен 7, Рак 8,
// Рыбы 9, Скорпион 10, Стрелец 11, Телец 12).
const Sector sectors[12] = {
    {"Овна", 7},  {"Тельца", 12},    {"Близнецов", 1}, {"Рака", 8},     {"Льва", 6},    {"Девы", 4},
    {"Весов", 2}, {"Скорпиона", 10}, {"Стрельца", 11}, {"Козерога", 5}, {"Водолея", 3}, {"Рыб", 9},
};

double ageFromPhase(double phase)
{
    return phase * 29.53;
}

double phaseOf(double julianDay)
{
    return normalize((julianDay - 2451550.1) / 29.530588853);
}

// Two significant digits, as a fixed-notation number with two decimals.
QString distanceText(double distance, const QLocale &locale)
{
    double rounded = 0;
    // log10 of zero is minus infinity, so zero and non-finite distances skip the scaling and print
    // as 0. Otherwise scale is the weight of the second digit: 57.6 gives a scale of 1 and is
    // shown as 58.00.
    if (distance != 0 && std::isfinite(distance)) {
        const double scale = std::pow(10.0, std::floor(std::log10(std::fabs(distance))) - 1);
        rounded = std::round(distance / scale) * scale;
    }
    return locale.toString(rounded, 'f', 2);
}

} // namespace

double normalize(double v)
{
    double f = v - std::floor(v);
    if (f < 0)
        f += 1;
    // For a tiny negative v, such as −1e−20, floor gives −1 and the difference rounds to exactly
    // 1, which would lie outside the promised range.
    if (f >= 1)
        f = 0;
    return f;
}

// The terms are not cut to whole days, so even a whole day gives a fraction. For 6 January 2000,
// YY is 1999 and MM is 10; K1 + K2 + day + 59 is 2451564.25 and K3 is 13.7425, which leaves
// 2451550.5075, an age of about 0.41 days.
double moonJulianDay(int year, int month, double day)
{
    // A Julian-day count with March as the first month (January and February belong to the
    // previous year); the K3 term turns Julian-calendar days into Gregorian ones after 1582.
    const double YY = year - std::floor((12 - month) / 10.0);
    int MM = month + 9;
    if (MM >= 12)
        MM -= 12;
    const double K1 = (YY + 4712) * 365.25;
    const double K2 = MM * 30.6 + 0.5;
    const double K3 = (YY / 100 + 49) * 0.75 - 38;
    double JD = K1 + K2 + day + 59;
    if (JD > 2299160)
        JD = JD - K3;
    return JD;
}

double moonAge(double julianDay)
{
    return ageFromPhase(phaseOf(julianDay));
}

// The new-moon window lies only after the moment of new moon: an age of 29 days is still waning.
// Outside the four named windows, age 15 divides waxing from waning.
QString phaseName(double age)
{
    if (age < 1.15)
        return newMoonName;
    if (5.77 < age && age < 6.92)
        return firstQuarterName;
    if (13.85 < age && age < 15)
        return fullMoonName;
    if (25.38 < age && age < 26.54)
        return lastQuarterName;
    return age >= 15 ? waningName : waxingName;
}

int phasePicture(double age)
{
    int p = 1;
    for (double bound : phaseBounds) {
        if (bound <= age)
            ++p;
    }
    return p;
}

int lunarDay(double age)
{
    return static_cast<int>(std::trunc(age)) + 1;
}

QString moonPhaseSearch(int year, int month, double day)
{
    return phaseName(moonAge(moonJulianDay(year, month, day)));
}

bool isFullMoon(int year, int month, double day)
{
    // The comparison is by display text, so phaseName must return this same constant for the full
    // moon.
    return moonPhaseSearch(year, month, day) == fullMoonName;
}

double dayOfYearNow(const QDateTime &now)
{
    const QTime t = now.time();
    return now.date().dayOfYear() + t.hour() / 24.0 + t.minute() / 1440.0 + t.second() / 86400.0;
}

double sunLongitude(double dayOfYear)
{
    // A passes zero at day 78, as 0.98561 × 78 = 76.87758. From then on its absolute value is the
    // longitude (day 172 gives 92.65); before that, 360 − A continues the previous turn (day 1
    // gives 284.11).
    const double A = 76.87758 - 0.98561 * dayOfYear;
    double LS = dayOfYear >= 78 ? A : 360 - A;
    if (LS > 360)
        LS = LS - 360;
    if (LS < 0)
        LS = std::fabs(LS);
    return LS;
}

Constellation constellationOf(double angle)
{
    int index = 0;
    // The cap at 11 keeps the index inside the table for angles of 360 and more. An angle of 95
    // passes 30, 60 and 90 and stops at index 3, "Рака".
    while (index < 11 && angle >= 30 * (index + 1))
        ++index;
    return {QString::fromUtf8(sectors[index].name), sectors[index].zodiacRecord};
}

double withinSector(double angle)
{
    return angle - 30 * std::trunc(angle / 30);
}

QString dms(double value)
{
    const double g = std::trunc(value);
    // As each part is cut and not rounded, minutes and seconds stay below 60 and need no carry:
    // 12.5 gives 12°30'0".
    const double f = (value - g) * 60;
    const double m = std::trunc(f);
    const double s = std::trunc((f - m) * 60);
    return QString::number(static_cast<long long>(g)) + QStringLiteral("°") +
           QString::number(static_cast<long long>(m)) + QLatin1Char('\'') +
           QString::number(static_cast<long long>(s)) + QLatin1Char('"');
}

MoonPosition moonPosition(int year, int month, double day, double dayOfYear)
{
    MoonPosition p;
    p.julianDay = moonJulianDay(year, month, day);
    const double phase = phaseOf(p.julianDay);
    p.age = ageFromPhase(phase);
    p.phase = phaseName(p.age);
    p.picture = phasePicture(p.age);

    // IP, DP and NP are angles in radians, for the phase and for the fractions of the anomalistic
    // and draconic months. The distance is least, 56.0, when IP and DP are both 0.
    const double IP = phase * 2 * pi;
    const double DP = 2 * pi * normalize((p.julianDay - 2451562.2) / 27.55454988);
    p.distance = 60.4 - 3.3 * std::cos(DP) - 0.6 * std::cos(2 * IP - DP) - 0.5 * std::cos(2 * IP);
    const double NP = 2 * pi * normalize((p.julianDay - 2451565.2) / 27.212220817);
    p.latitude = 5.1 * std::sin(NP);

    p.sunLongitude = sunLongitude(dayOfYear);
    p.sunConstellation = constellationOf(p.sunLongitude);

    const double RP = normalize((p.julianDay - 2451555.8) / 27.321582241);
    p.longitude =
        360 * RP + 6.3 * std::sin(DP) + 1.3 * std::sin(2 * IP - DP) + 0.7 * std::sin(2 * IP);
    double LC = p.longitude + p.sunLongitude;
    if (LC > 360)
        LC = LC - 360;
    p.constellationAngle = LC;
    p.moonConstellation = constellationOf(LC);
    return p;
}

MoonPanel moonPanel(int year, int month, double day, double dayOfYear, const MoonSettings &settings,
                    const QLocale &locale)
{
    MoonPanel panel;
    // p refers to the copy inside panel, so the texts below and panel.position come from one
    // calculation.
    const MoonPosition &p = panel.position = moonPosition(year, month, day, dayOfYear);
    panel.phasePicture = p.picture;
    panel.zodiacPicture = p.moonConstellation.zodiacRecord;

    panel.zoneLabel = QStringLiteral("Часовой пояс ") + timeZoneOffsetText(settings.zoneName);
    panel.placeLabel =
        QStringLiteral("Широта - ") + settings.lat + QStringLiteral(" Долгота - ") + settings.lon;

    // The sun window takes the longitude east-positive as typed and the zone as its UTC offset.
    panel.sunFields.longitude = settings.lon;
    panel.sunFields.latitude = settings.lat;
    const QString hours = timeZoneHoursText(settings.zoneName);
    int h = 0;
    panel.sunFields.zone = parseWholeNumber(hours, &h) ? hours : QStringLiteral("0");
    panel.sunFields.day = QString::number(static_cast<long long>(std::trunc(day)));
    panel.sunFields.month = QString::number(month);
    panel.sunFields.year = QString::number(year);

    panel.phaseLabel = p.phase;
    panel.ageLabel = QStringLiteral("Возраст луны: ") + QString::number(lunarDay(p.age)) +
                     QStringLiteral("-й лунный день");
    panel.distanceLabel = QStringLiteral("Расстояние до луны ") + distanceText(p.distance, locale) +
                          QStringLiteral(" земных радиусов");
    panel.latitudeLabel = QStringLiteral("Широта луны ") + dms(p.latitude);
    panel.longitudeLabel = QStringLiteral("Долгота луны ") + dms(p.longitude);
    panel.moonConstellationLabel = QStringLiteral("Луна в созвездии  ") + p.moonConstellation.name;
    panel.sunConstellationLabel = QStringLiteral("Солнце в созвездии ") + p.sunConstellation.name;
    panel.sunLongitudeLabel = QStringLiteral("Долгота солнца ") + dms(p.sunLongitude);
    panel.sunInConstellationLabel =
        QStringLiteral("Долгота солнца в созвездии ") + dms(withinSector(p.sunLongitude));
    // The moon's sign was chosen by constellationAngle, so this text agrees with the sign shown;
    // p.longitude may lie in another sector.
    panel.moonInConstellationLabel =
        QStringLiteral("Долгота луны в созвездии ") + dms(withinSector(p.constellationAngle));
    return panel;
}

} // namespace Kovri::Calendar
