/*
 * Turns the side ratios and measures of a tank into glass thickness, deflection, volume and a
 * heater coefficient, and formats results as text. The functions share only constant tables, so
 * they may be called in any order that supplies their arguments. A ratio first becomes a
 * PaneCoefficients; thickness uses its beta, while deflection uses its alpha with a thickness the
 * caller passes in.
 */
#include "plugins/aquarium/tankcalculation.h"

#include <cmath>
#include <iterator>

namespace Kovri::Tank {

namespace {

struct Row
{
    double ratio;
    double alpha;
    double beta;
};

// Coefficients of a rectangular plate held on its edges, by aspect ratio.
constexpr Row frontTable[] = {
    {0.5, 0.003, 0.085}, {0.666, 0.0085, 0.1156}, {1, 0.022, 0.16}, {1.5, 0.042, 0.26},
    {2, 0.056, 0.32},    {2.5, 0.063, 0.35},      {3, 0.067, 0.37},
};
constexpr Row bottomTable[] = {
    {1, 0.077, 0.453},    {1.5, 0.0906, 0.5172}, {2, 0.1017, 0.5688},
    {2.5, 0.111, 0.6102}, {3, 0.1335, 0.7134},
};

constexpr double aboveTable = 3.0;

template <size_t N> PaneCoefficients interpolate(const Row (&table)[N], double q)
{
    if (q < table[0].ratio)
        return {table[0].alpha, table[0].beta};
    for (size_t i = 0; i + 1 < N; ++i) {
        const Row &lower = table[i];
        const Row &upper = table[i + 1];
        const bool last = i + 2 == N;
        // The last interval includes its upper end, so 3 still gives the last row and not
        // aboveTable. In frontTable a ratio of 1.25 gives alpha 0.042 - 0.25 * 0.02 / 0.5 = 0.032.
        if (q >= lower.ratio && (q < upper.ratio || (last && q <= upper.ratio))) {
            // Written from the upper row, as the method states it.
            const double span = upper.ratio - lower.ratio;
            return {upper.alpha - (upper.ratio - q) * (upper.alpha - lower.alpha) / span,
                    upper.beta - (upper.ratio - q) * (upper.beta - lower.beta) / span};
        }
    }
    return {aboveTable, aboveTable};
}

constexpr double allowedStress = 5.05;      // N/mm²
constexpr double pressurePerMm = 0.00001;   // N/mm² per mm of water
constexpr double elasticityModulus = 69000; // N/mm²

// Rounded to `digits` significant digits, as a decimal text would hold it.
double significant(double value, int digits)
{
    return QString::number(value, 'g', digits).toDouble();
}

} // namespace

PaneCoefficients frontCoefficients(double ratio)
{
    return interpolate(frontTable, ratio);
}

PaneCoefficients bottomCoefficients(double ratio)
{
    return interpolate(bottomTable, ratio);
}

double thickness(const PaneCoefficients &c, double height)
{
    // With beta 0.16 and a height of 500 the root is taken of 200 / 5.05, about 6.3 mm.
    return std::sqrt(c.beta * height * height * height * pressurePerMm / allowedStress);
}

double deflection(const PaneCoefficients &c, double height, double t)
{
    return c.alpha * (10 * height * 0.000001) * std::pow(height, 4) /
           (elasticityModulus * t * t * t);
}

double volume(double length, double height, double width)
{
    return length * height * width / 1000000;
}

double heaterCoefficient(double v)
{
    // Neighbouring branches meet at their limits: at 25 the first tends to 0.2 and the second
    // starts at 0.07 + 0.13 = 0.2. Within 10 to 400 the coefficient therefore falls without jumps;
    // 75 gives 0.115.
    if (v >= 10 && v < 25)
        return (25 - v) * 0.1 / 15 + 0.2;
    if (v >= 25 && v < 50)
        return (50 - v) * 0.07 / 25 + 0.13;
    if (v >= 50 && v < 100)
        return (100 - v) * 0.03 / 50 + 0.1;
    if (v >= 100 && v < 200)
        return (200 - v) * 0.03 / 100 + 0.07;
    if (v >= 200 && v < 400)
        return (400 - v) * 0.025 / 200 + 0.045;
    return 0;
}

namespace {

QString format(double value, int decimals, const QLocale &userLocale)
{
    QLocale locale = userLocale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    constexpr int precision = 4;
    if (!std::isfinite(value))
        return locale.toString(value);
    // Rounding comes before the choice of notation: 9999.6 becomes 10000 and is written with an
    // exponent. 1234.56 becomes 1235, so one decimal shows a zero.
    const double rounded = significant(value, precision);
    // Fixed notation holds at most `precision` digits before the separator.
    if (std::fabs(rounded) >= std::pow(10.0, precision))
        return locale.toString(rounded, 'E', precision - 1);
    return locale.toString(rounded, 'f', decimals);
}

} // namespace

QString formatMeasure(double value, const QLocale &locale)
{
    return format(value, 1, locale);
}

QString formatPower(double value, const QLocale &locale)
{
    return format(value, 0, locale);
}

} // namespace Kovri::Tank
