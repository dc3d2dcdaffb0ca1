/*
 * Scales the amounts of a recipe and rounds them to what can be measured in a kitchen. measureOf()
 * sorts a unit's name into a kind of measure, and scaled() multiplies a quantity and rounds it as
 * that kind needs; the overload for rows does so for each row with a quantity. factorFor() works
 * out a factor from the amount of one ingredient at hand. A Choice carries the factor on to the
 * number of servings and to the title.
 */
#include "catalogues/calories/servings.h"

#include "catalogues/calories/plurals.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace Kovri::Servings {

namespace {

QString folded(const QString &name)
{
    // Runs of spaces shrink to one, so "Ст.  л." is found as "ст. л.". The names in the sets of
    // measureOf() must therefore be written in this folded form.
    QString s = name.simplified().toLower();
    s.replace(QChar(0x0451), QChar(0x0435)); // "ё" as "е"
    return s;
}

// To the nearest 1/parts, and at least that when there was something.
// Dividing by a whole number keeps 0.3 from becoming 0.30000000000000004.
double toParts(double value, double parts)
{
    // In halves, 1.8 becomes 3.6, then 4, then 2. A value of 0.1 rounds to 0 and is raised to 0.5,
    // so no ingredient vanishes from a small portion.
    const double r = std::round(value * parts) / parts;
    return r > 0 ? r : 1.0 / parts;
}

// To the nearest multiple of a whole step, and at least one step.
double toWhole(double value, double step)
{
    const double r = std::round(value / step) * step;
    return r > 0 ? r : step;
}

} // namespace

Measure measureOf(const QString &unitName)
{
    static const QSet<QString> pieces = {"шт", "шт.", "штука", "штуки", "штук"};
    static const QSet<QString> counted = {
        "зубчик",  "зубчика", "зубчиков", "лист",    "листа",   "листов", "листик",  "щепотка",
        "щепотки", "щепоток", "веточка",  "веточки", "веточек", "ломтик", "ломтика", "ломтиков",
        "капля",   "капли",   "капель",   "долька",  "дольки",  "долек"};
    static const QSet<QString> spoons = {
        "ст. л.", "ч. л.", "ст.л.", "ч.л.",           "ст. л",        "ч. л",
        "ложка",  "ложки", "ложек", "столовая ложка", "чайная ложка", "десертная ложка"};
    static const QSet<QString> cups = {"стакан", "стакана", "стаканов", "чашка", "чашки", "чашек"};
    static const QSet<QString> small = {"г",     "г.",        "гр",          "гр.",
                                        "грамм", "граммов",   "грамма",      "мл",
                                        "мл.",   "миллилитр", "миллилитров", "миллилитра"};
    static const QSet<QString> large = {"кг", "кг.", "килограмм", "килограмма", "килограммов",
                                        "л",  "л.",  "литр",      "литра",      "литров"};
    // The whole name has to match, not a part of it. A name found in no set is Other and is
    // rounded to halves.
    const QString n = folded(unitName);
    if (pieces.contains(n))
        return Measure::Pieces;
    if (counted.contains(n))
        return Measure::Counted;
    if (spoons.contains(n))
        return Measure::Spoons;
    if (cups.contains(n))
        return Measure::Cups;
    if (small.contains(n))
        return Measure::Small;
    if (large.contains(n))
        return Measure::Large;
    return Measure::Other;
}

double scaled(double quantity, const QString &unitName, double factor)
{
    // Returning early keeps the recipe's own figures from being rounded: 0.33 of a cup would
    // otherwise turn into 0.25.
    if (factor == 1.0)
        return quantity; // as the recipe has it
    const double q = quantity * factor;
    // A factor that is zero, negative or NaN, or a product that overflows, leaves the quantity as
    // it was; a quantity not above zero comes back as 0.
    if (!(q > 0) || !std::isfinite(q))
        return quantity > 0 ? quantity : 0;
    switch (measureOf(unitName)) {
    case Measure::Pieces:
    case Measure::Spoons:
    case Measure::Other:
        return toParts(q, 2);
    case Measure::Counted:
        return toWhole(q, 1);
    case Measure::Cups:
        return toParts(q, 4);
    case Measure::Small:
        // The step grows with the amount: 137 g become 135, 45.4 become 45 and 2.34 become 2.3.
        // Exactly 100 still goes by whole units.
        if (q > 100)
            return toWhole(q, 5);
        if (q >= 10)
            return toWhole(q, 1);
        return toParts(q, 10);
    case Measure::Large:
        // Twentieths are steps of 0.05, so 1.37 kg become 1.35.
        return toParts(q, 20);
    }
    return q;
}

QList<Calories::Row> scaled(const QList<Calories::Row> &rows, double factor)
{
    QList<Calories::Row> out = rows;
    if (factor == 1.0)
        return out;
    // Works on a copy, and rows without a quantity pass unchanged. Energy counted from these rows
    // follows the rounded amounts, so it may differ a little from the old total times the factor.
    for (Calories::Row &r : out)
        if (const std::optional<double> q = Calories::quantityOf(r))
            r.quantity = scaled(*q, r.unitName, factor);
    return out;
}

std::optional<double> factorFor(const Calories::Row &row, double amountAtHand)
{
    const std::optional<double> q = Calories::quantityOf(row);
    if (!q || !(amountAtHand > 0) || !std::isfinite(amountAtHand))
        return std::nullopt;
    // Both amounts must be in the row's unit, as nothing is converted: 300 at hand against 200 in
    // the recipe give 1.5.
    return amountAtHand / *q;
}

std::optional<double> Choice::servings() const
{
    if (!recipeServings || *recipeServings <= 0)
        return std::nullopt;
    // Rounded to a tenth: 4 servings at factor 0.83 make 3.32, shown as 3.3. A very small factor
    // can give 0, which the calorie summary passes over.
    return std::round(*recipeServings * factor * 10) / 10;
}

QString title(const QString &name, const Choice &choice, const QLocale &locale)
{
    if (!choice.isScaled())
        return name;
    const QString dash = QStringLiteral(" — ");
    if (const std::optional<double> n = choice.servings()) {
        // Only a whole number goes through Plural::servings, which takes an integer and would lose
        // the fraction.
        if (*n == std::floor(*n))
            return name + dash + Plural::servings(qint64(*n), locale);
        // A fraction takes the form of 2 to 4: "3,5 порции".
        return name + dash + Calories::quantityText(*n, locale) + QStringLiteral(" порции");
    }
    // Without servings the title shows the factor itself, to a hundredth: 1.333 becomes "× 1,33"
    // in a Russian locale.
    return name + dash + QStringLiteral("× ") +
           Calories::quantityText(std::round(choice.factor * 100) / 100, locale);
}

} // namespace Kovri::Servings
