#pragma once

#include "calendar/sun.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace Kovri::Calendar {

/// The moon calculator of the holidays page: phase, age and lunar day, distance, ecliptic
/// latitude and longitude, and the zodiac constellations of the moon and the sun.
///
/// It is a short series of mean periods (synodic, anomalistic, draconic and sidereal months) with
/// a few periodic terms, and a simple day count that runs up to a day ahead of the true Julian
/// date: the phase is good to about a day, the position to a few degrees. It has
/// two modes: the cheap phase search (moonPhaseSearch) that the Easter search runs day by day,
/// and the display (moonPanel) that gives every text of the moon panel.

/// Phase names.
inline const QString newMoonName = QStringLiteral("Новая");
inline const QString firstQuarterName = QStringLiteral("Первая четверть");
inline const QString fullMoonName = QStringLiteral("Полнолуние");
inline const QString lastQuarterName = QStringLiteral("Последняя четверть");
inline const QString waningName = QStringLiteral("Луна уменьшающаяся");
inline const QString waxingName = QStringLiteral("Луна растущая");

/// The fractional part v − floor(v), in [0, 1).
double normalize(double v);

/// The day number the moon arithmetic counts in, for a civil date with a fraction of the day
/// (dates up to 4 October 1582 on the Julian calendar, later ones on the Gregorian).
double moonJulianDay(int year, int month, double day);

/// Moon age in days since the last new moon, 0 to 29.53.
double moonAge(double julianDay);

/// The phase name of an age; the bounds are strict (1.15, 5.77 … 26.54): an age of exactly 15
/// is already waning, one of exactly 13.85 still waxing.
QString phaseName(double age);

/// The phase picture, 1 to 26: one plus the number of the 25 bounds 1.15 … 28.84 that do not
/// exceed the age. It is the record number among the phase pictures.
int phasePicture(double age);

/// The lunar day, trunc(age) + 1: 1 for an age below one day, 30 for 29.2 days.
int lunarDay(double age);

/// Phase-search mode: only the phase name for the date (with a fraction of the day, or whole).
QString moonPhaseSearch(int year, int month, double day);

/// Whether the phase-search mode gives "Полнолуние" for the date (age strictly between 13.85 and
/// 15 days).
bool isFullMoon(int year, int month, double day);

/// Today's number in its year (1 January = 1) plus the elapsed fraction of the day.
double dayOfYearNow(const QDateTime &now);

/// The sun's ecliptic longitude in degrees, from the day of the year as dayOfYearNow gives it:
/// 0 at day 78 (the March equinox), growing by 0.98561 a day; always 0 … 360 for days 0 … 367.
double sunLongitude(double dayOfYear);

/// A zodiac constellation: its name in the genitive (it follows "в созвездии") and the number of
/// its record among the zodiac pictures, which are in the alphabetical order of the signs'
/// names (1 Близнецы … 12 Телец).
struct Constellation
{
    QString name;
    int zodiacRecord = 0;
};

/// The constellation of a longitude by 30-degree sectors from the March equinox: below 30 (also
/// below 0) "Овна", …, 330 and above (also above 360) "Рыб".
Constellation constellationOf(double angle);

/// The angle within its 30-degree sector, angle − 30 × trunc(angle / 30); negative for a
/// negative angle.
double withinSector(double angle);

/// Degrees, minutes and seconds, each cut toward zero: 12°30'5". A negative value has negative
/// minutes and seconds as well: −3.5 is −3°−30'0".
QString dms(double value);

/// Every value of a display-mode calculation.
struct MoonPosition
{
    double julianDay = 0;
    double age = 0;          // days since new moon
    QString phase;           // phase name
    int picture = 1;         // phase picture 1 … 26
    double distance = 0;     // earth radii
    double latitude = 0;     // degrees
    double longitude = 0;    // degrees, not reduced into 0 … 360
    double sunLongitude = 0; // degrees
    Constellation sunConstellation;
    double constellationAngle = 0; // the moon's longitude plus the sun's, less 360 once if above
    Constellation moonConstellation;
};

/// The values for a date with its fraction of the day. The sun's longitude is taken from
/// `dayOfYear` (dayOfYearNow of the present moment), not from the date given.
MoonPosition moonPosition(int year, int month, double day, double dayOfYear);

/// The settings the moon panel shows and copies into the sun window, as stored.
struct MoonSettings
{
    QString zoneName; // the chosen entry of the time-zone list (may be empty)
    QString lat;      // latitude as typed
    QString lon;      // longitude as typed, positive to the east
};

/// Display mode: every text of the moon panel, the picture records, and the sun window's inputs.
struct MoonPanel
{
    MoonPosition position;
    QString phaseLabel;               // Label26
    QString ageLabel;                 // Label27
    QString distanceLabel;            // Label28
    QString latitudeLabel;            // Label29
    QString longitudeLabel;           // Label30
    QString moonConstellationLabel;   // Label31
    QString sunConstellationLabel;    // Label32
    QString sunLongitudeLabel;        // Label33
    QString sunInConstellationLabel;  // Label34
    QString moonInConstellationLabel; // Label35
    QString zoneLabel;                // Label36
    QString placeLabel;               // Label37
    int phasePicture = 1;             // record of the phase pictures, 1 … 26
    int zodiacPicture = 1;            // record of the zodiac pictures, 1 … 12
    SunFields sunFields;              // the sun window's six inputs
};

/// Display mode for a date with its fraction of the day. The distance is written with the
/// locale's decimal separator. The sun window gets the latitude and longitude as typed, the
/// zone's signed hours (characters 5 to 7 of its name; "0" when those are not a number, e.g. with
/// no zone chosen), and the whole day, month and year.
MoonPanel moonPanel(int year, int month, double day, double dayOfYear, const MoonSettings &settings,
                    const QLocale &locale = QLocale());

} // namespace Kovri::Calendar
