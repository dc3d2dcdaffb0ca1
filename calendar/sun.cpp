#include "calendar/sun.h"
#include "calendar/sky.h"

#include <QLocale>

#include <cmath>

// Sunrise and sunset as almanacs give them: the sun's centre 0.833 degrees below the horizon
// (refraction and the disc's radius), the altitude tested at every hour of the zone's day, and
// each crossing found by bisection with the sun's position computed afresh at every trial
// moment, for the place as typed, to the second before the minute is rounded.

namespace Kovri::Calendar {

namespace {

QString notWholeNumber(const QString &text)
{
    return QStringLiteral("«%1» не является допустимым целым числом").arg(text);
}

QString notNumber(const QString &text)
{
    return QStringLiteral("«%1» не является допустимым числом").arg(text);
}

class SunCalculation
{
public:
    explicit SunCalculation(const SunFields &fields) : fields(fields) {}

    SunResult run()
    {
        SunResult result;
        if (!GetDate(&result.error) || !GetInput(&result.error))
            return result;

        QStringList &out = result.lines;
        out.append(QStringLiteral("Широта: ") + fields.latitude + QStringLiteral(" Долгота: ") +
                   fields.longitude + QStringLiteral(" Зона: ") + fields.zone +
                   QStringLiteral(" Дата: ") + fields.day + QLatin1Char('/') + fields.month +
                   QLatin1Char('/') + fields.year);

        const DayNumber day = Calendar(D, M, Y);
        // The zone's midnight in universal time: the zone is typed as the offset east of
        // Greenwich.
        const double midnight = day.J + day.F - H / 24.0;
        const double lat = latitude;
        const double lon = longitude;
        const auto above = [lat, lon](double jd) {
            return Sky::sunAbove(jd, lat, lon, Sky::sunHorizon);
        };

        bool rose = false;
        bool set = false;
        for (const Sky::Crossing &c : Sky::crossings(above, midnight, midnight + 1, 1.0 / 24)) {
            const Sky::Equatorial sun = Sky::sunAt(c.jd);
            const double az = Sky::azimuth(sun, c.jd, lat, lon);
            (c.rising ? rose : set) = true;
            out.append((c.rising ? QStringLiteral("Восход солнца в ")
                                 : QStringLiteral("Заход солнца в ")) +
                       clockText(c.jd - midnight).rightJustified(5, QLatin1Char(' ')) +
                       QStringLiteral(", азимут ") +
                       QString::number(az, 'f', 1).rightJustified(4, QLatin1Char(' ')));
        }

        if (!rose && !set) {
            out.append(above(midnight + 1) < 0 ? QStringLiteral("Солнце заходит весь день ")
                                               : QStringLiteral("Солнце восходит весь день "));
        } else {
            if (!rose)
                out.append(QStringLiteral("В этот день солнце не восходит "));
            if (!set)
                out.append(QStringLiteral("В этот день солнце не заходит "));
        }
        out.append(QString());
        return result;
    }

private:
    bool GetDate(QString *error)
    {
        int day = 0;
        if (!parseWholeNumber(fields.day, &day)) {
            *error = notWholeNumber(fields.day);
            return false;
        }
        if (!parseWholeNumber(fields.month, &M)) {
            *error = notWholeNumber(fields.month);
            return false;
        }
        if (!parseWholeNumber(fields.year, &Y)) {
            *error = notWholeNumber(fields.year);
            return false;
        }
        D = day;
        return true;
    }

    bool GetInput(QString *error)
    {
        if (!parseDegrees(fields.latitude, &latitude)) {
            *error = notNumber(fields.latitude);
            return false;
        }
        if (!parseDegrees(fields.longitude, &longitude)) {
            *error = notNumber(fields.longitude);
            return false;
        }
        if (!parseWholeNumber(fields.zone, &H)) {
            *error = notWholeNumber(fields.zone);
            return false;
        }
        return true;
    }

    const SunFields fields;
    double D = 0;
    int M = 0;
    int Y = 0;
    double latitude = 0;
    double longitude = 0;
    int H = 0;
};

} // namespace

SunFields sunFieldsFor(const QDate &date)
{
    SunFields fields;
    fields.day = QString::number(date.day());
    fields.month = QString::number(date.month());
    fields.year = QString::number(date.year());
    return fields;
}

SunResult calculateSun(const SunFields &fields)
{
    return SunCalculation(fields).run();
}

QString clockText(double dayFraction)
{
    const int minutes = static_cast<int>(std::floor(dayFraction * 1440 + 0.5));
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

int sgn(double x)
{
    return x > 0 ? 1 : (x < 0 ? -1 : 0);
}

DayNumber Calendar(double day, int month, int year)
{
    // Day number after the integer method in which March opens the year: 367 days a year, less
    // the months' shortfall (275 M / 9) and the leap days; the Gregorian century correction
    // (the J3 term) is left out for years before 1583.
    const double D = day;
    const double M = month;
    const double Y = year;
    const double G = year < 1583 ? 0 : 1;
    const double D1 = std::trunc(D);
    double F = D - D1 - 0.5;
    double J = -std::trunc(7 * (std::trunc((M + 9) / 12) + Y) / 4);
    double J3 = 0;
    if (G == 1) {
        const double s = sgn(M - 9);
        const double a = std::fabs(M - 9);
        J3 = std::trunc(Y + s * std::trunc(a / 7));
        J3 = -std::trunc((std::trunc(J3 / 100) + 1) * 3 / 4);
    }
    J = J + std::trunc(275 * M / 9) + D1 + G * J3;
    J = J + 1721027 + 2 * G + 367 * Y;
    if (F < 0) {
        F = F + 1;
        J = J - 1;
    }
    return {J, F};
}

bool parseDegrees(const QString &text, double *degrees)
{
    // Either separator is taken as the decimal one, whatever the locale says.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e9)
        return false;
    *degrees = value;
    return true;
}

bool parseWholeNumber(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return false;
    *value = v;
    return true;
}

} // namespace Kovri::Calendar
