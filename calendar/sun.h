#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace Kovri::Calendar {

/// The six input fields of the sun window, as text, exactly as the user (or the moon panel) left
/// them: EditB5, EditL5, EditH, EditD, EditM, EditY.
///
/// Latitude is positive to the north, longitude positive to the east, both in degrees with a
/// point or a comma before the decimals. The zone is the offset from UTC in whole hours, positive
/// to the east, as a user types it ("3" or "+03" for Moscow). Day, month and year are whole
/// numbers; years before 1583 are read on the Julian calendar.
struct SunFields
{
    QString latitude = QStringLiteral("0");  // EditB5
    QString longitude = QStringLiteral("0"); // EditL5
    QString zone = QStringLiteral("0");      // EditH
    QString day;                             // EditD
    QString month;                           // EditM
    QString year;                            // EditY
};

/// The date fields as the window fills them when it is created: day, month and four-digit year
/// without leading zeros; the place fields keep their initial "0".
SunFields sunFieldsFor(const QDate &date);

/// The outcome of one "Вычислить".
struct SunResult
{
    /// The lines to append to the window's list: the heading, the sunrise and sunset lines in the
    /// order of the hours, the closing messages, an empty line. Empty when `error` is set.
    QStringList lines;
    /// Set when a field does not hold a number; nothing is to be appended then.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

/// Sunrise and sunset with their azimuths for the place and the date of the fields (the window's
/// "Вычислить").
///
/// The times are the zone's clock times for the place as typed, rounded to the minute, minutes
/// always with two digits and the hour padded to two characters; the sun's upper limb at the
/// horizon with the usual refraction (zenith distance 90.833°) counts as rise and set. Within the
/// polar circles a day may have no sunrise, no sunset, or neither; the lines say so. An event in
/// the last half minute of the day is written as hour 24.
SunResult calculateSun(const SunFields &fields);

// The steps of the calculation, each usable on its own.

/// Day number of a date: J (whole) and F (fraction) with J + F the Julian date of the given
/// moment of universal time; `day` may carry a fraction of the day. Gregorian calendar from 1583
/// on, Julian before.
struct DayNumber
{
    double J = 0;
    double F = 0;
};
DayNumber Calendar(double day, int month, int year);

/// Sign of x: -1, 0 or 1.
int sgn(double x);

/// Reads a degree field as the window does: a point or a comma before the decimals. False when
/// the text is not a number.
bool parseDegrees(const QString &text, double *degrees);

/// A moment of the day given as a fraction of it, rounded to the minute, as "H:MM"; the last
/// half minute of the day is "24:00".
QString clockText(double dayFraction);

/// Reads a field that holds a whole decimal number (an optional sign, blanks around allowed).
bool parseWholeNumber(const QString &text, int *value);

} // namespace Kovri::Calendar
