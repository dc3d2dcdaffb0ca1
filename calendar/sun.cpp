#include "calendar/sun.h"

#include <QLocale>

#include <cmath>

// A classic hour-by-hour sunrise and sunset method: the sun's position from a short series in
// the mean longitude and mean anomaly (good to about a minute of time for the present centuries),
// the altitude tested at the start and the end of every hour of the zone's day, and each crossing
// of the lowered horizon placed within its hour by a parabola through three altitudes.

namespace Kovri::Calendar {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double degree = pi / 180;
// 15 degrees of hour angle times the ratio of the sidereal to the solar day: one hour of the
// zone's clock in radians of sidereal angle.
constexpr double hourAngleStep = 0.26251616834300473;
// Zenith distance of the sun's centre at rise and set: 90 degrees, 34' of refraction and 16' of
// the sun's radius, i.e. 90.833 degrees.
constexpr double zenithAtHorizon = 1.5853349194640094;

QString notWholeNumber(const QString &text)
{
    return QStringLiteral("«%1» не является допустимым целым числом").arg(text);
}

QString notNumber(const QString &text)
{
    return QStringLiteral("«%1» не является допустимым числом").arg(text);
}

QString rightAligned(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char(' '));
}

// The working values of one "Вычислить", named as in the method they come from.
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

        L5 = L5 / 360;
        // The zone is typed as the offset east of Greenwich; the method wants the time added to
        // the zone's clock to reach universal time.
        Z0 = -H / 24.0;

        const DayNumber day = Calendar(D, M, Y);
        T = day.J - 2451545 + day.F;
        TT = T / 36525 + 1;
        T0 = GetTimeZone(T, Z0, L5);

        T = T + Z0;
        const SunPosition first = PosOfSun(T, TT);
        T = T + 1;
        const SunPosition second = PosOfSun(T, TT);
        A1 = first.rightAscension;
        Dec1 = first.declination;
        double A2end = second.rightAscension;
        const double D2end = second.declination;
        if (A2end < A1)
            A2end += 2 * pi;

        S = std::sin(B5 * degree);
        C = std::cos(B5 * degree);
        Z = std::cos(zenithAtHorizon);
        M8 = 0;
        W8 = 0;

        A0 = A1;
        D0 = Dec1;
        const double DA = A2end - A1;
        const double DD = D2end - Dec1;
        for (int C0 = 0; C0 <= 23; ++C0) {
            const double P = (C0 + 1) / 24.0;
            A2 = A1 + P * DA;
            D2 = Dec1 + P * DD;
            const QString line = PossibleEvents(C0);
            if (!line.isEmpty())
                out.append(line);
            A0 = A2;
            D0 = D2;
            V0 = V2;
        }

        OutInform(out);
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
        int latitude = 0;
        int longitude = 0;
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
        B5 = latitude;
        L5 = longitude;
        return true;
    }

    double altitudeFunction(double declination, double hourAngle) const
    {
        return S * std::sin(declination) + C * std::cos(declination) * std::cos(hourAngle) - Z;
    }

    // Tests hour C0 for a crossing of the horizon; gives the event's line or an empty text.
    QString PossibleEvents(int C0)
    {
        const double L0 = T0 + C0 * hourAngleStep;
        const double L2 = L0 + hourAngleStep;
        const double H0 = L0 - A0;
        const double H2 = L2 - A2;
        const double H1 = (H2 + H0) / 2;
        const double D1 = (D2 + D0) / 2;

        if (C0 == 0)
            V0 = altitudeFunction(D0, H0);
        V2 = altitudeFunction(D2, H2);
        if (sgn(V0) == sgn(V2))
            return QString();

        const double V1 = altitudeFunction(D1, H1);
        const double a = 2 * V2 - 4 * V1 + 2 * V0;
        const double b = 4 * V1 - 3 * V0 - V2;
        double d = b * b - 4 * a * V0;
        if (d < 0)
            return QString();
        d = std::sqrt(d);

        QString line;
        if (V0 < 0 && V2 > 0) {
            line = QStringLiteral("Восход солнца в ");
            M8 = 1;
        }
        if (V0 > 0 && V2 < 0) {
            line = QStringLiteral("Заход солнца в ");
            W8 = 1;
        }

        double E = (-b + d) / (2 * a);
        if (E > 1 || E < 0)
            E = (-b - d) / (2 * a);

        // Half a minute added so that the minutes below come out rounded, not cut.
        const double T3 = C0 + E + 1.0 / 120;
        const int H3 = static_cast<int>(std::trunc(T3));
        const int M3 = static_cast<int>(std::trunc((T3 - H3) * 60));
        line += rightAligned(H3) + QLatin1Char(':') + rightAligned(M3);

        const double H7 = H0 + E * (H2 - H0);
        const double N7 = -std::cos(D1) * std::sin(H7);
        const double D7 = C * std::sin(D1) - S * std::cos(D1) * std::cos(H7);
        double AZ = std::atan(N7 / D7) / degree;
        if (D7 < 0)
            AZ = AZ + 180;
        if (AZ < 0)
            AZ = AZ + 360;
        if (AZ > 360)
            AZ = AZ - 360;
        line += QStringLiteral(", азимут ") +
                QString::number(AZ, 'f', 1).rightJustified(4, QLatin1Char(' '));
        return line;
    }

    // The closing messages once all 24 hours are tested; V2 is the value at the day's end.
    void OutInform(QStringList &out) const
    {
        if (M8 == 0 && W8 == 0) {
            if (V2 < 0)
                out.append(QStringLiteral("Солнце заходит весь день "));
            else if (V2 > 0)
                out.append(QStringLiteral("Солнце восходит весь день "));
            return;
        }
        if (M8 == 0)
            out.append(QStringLiteral("В этот день солнце не восходит "));
        if (W8 == 0)
            out.append(QStringLiteral("В этот день солнце не заходит "));
    }

    const SunFields fields;
    double D = 0;
    int M = 0;
    int Y = 0;
    int B5 = 0;
    double L5 = 0;
    int H = 0;
    double Z0 = 0;
    double T = 0;
    double TT = 0;
    double T0 = 0;
    double A1 = 0;
    double Dec1 = 0;
    double S = 0;
    double C = 0;
    double Z = 0;
    int M8 = 0;
    int W8 = 0;
    double A0 = 0;
    double D0 = 0;
    double V0 = 0;
    double A2 = 0;
    double D2 = 0;
    double V2 = 0;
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

double GetTimeZone(double T, double Z0, double L5)
{
    // Greenwich mean sidereal time at 0 h UT in seconds (24110.5 s at the epoch, 8640184.813 s a
    // century), moved to the zone's midnight (86636.6 sidereal seconds per day) and to the place.
    const double t = T / 36525;
    double s = 24110.5 + 8640184.813 * t;
    s = s + 86636.6 * Z0 + 86400 * L5;
    s = s / 86400;
    s = s - std::trunc(s);
    return s * 360 * degree;
}

SunPosition PosOfSun(double T, double TT)
{
    double L = 0.779072 + 0.00273790931 * T; // mean longitude, turns
    double G = 0.993126 + 0.0027377785 * T;  // mean anomaly, turns
    L = L - std::trunc(L);
    G = G - std::trunc(G);
    L = 2 * pi * L;
    G = 2 * pi * G;
    const double V = 0.39785 * std::sin(L) - 0.01 * std::sin(L - G) + 0.00333 * std::sin(L + G) -
                     0.00021 * TT * std::sin(L);
    const double U = 1 - 0.03349 * std::cos(G) - 0.00014 * std::cos(2 * L) + 0.00008 * std::cos(L);
    const double W = -0.0001 - 0.04129 * std::sin(2 * L) + 0.03211 * std::sin(G) +
                     0.00104 * std::sin(2 * L - G) - 0.00035 * std::sin(2 * L + G) -
                     0.00008 * TT * std::sin(G);
    SunPosition position;
    double s = W / std::sqrt(U - V * V);
    position.rightAscension = L + std::atan(s / std::sqrt(1 - s * s));
    s = V / std::sqrt(U);
    position.declination = std::atan(s / std::sqrt(1 - s * s));
    return position;
}

bool parseDegrees(const QString &text, int *degrees)
{
    // Either separator is taken as the decimal one, whatever the locale says.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e9)
        return false;
    *degrees = static_cast<int>(std::trunc(value));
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
