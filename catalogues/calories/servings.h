#pragma once

#include "catalogues/calories/calories.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

// A recipe made for another number of servings: each quantity times the
// same factor, rounded as a cook measures in that unit. The stored recipe is
// never changed; these are the amounts shown, printed and bought.
namespace Kovri::Servings {

// How a unit is measured out, by its name in the user's table.
enum class Measure
{
    Pieces,  // "шт.": to halves, at least a half
    Counted, // "зубчик", "лист", "щепотка": whole ones, at least one
    Spoons,  // "ст. л.", "ч. л.": to halves
    Cups,    // "стакан": to quarters
    Small,   // "г", "мл": whole ones, to 5 above 100, to a tenth below 10
    Large,   // "кг", "л": to 0.05 (50 g, 50 ml)
    Other    // any other unit: to halves
};

Measure measureOf(const QString &unitName);

// The quantity scaled by the factor and rounded for its unit; a quantity
// never rounds down to nothing.
double scaled(double quantity, const QString &unitName, double factor);

// The rows with their quantities scaled; rows without a quantity stay so.
QList<Calories::Row> scaled(const QList<Calories::Row> &rows, double factor);

// The factor that makes the row's quantity the amount at hand; none when
// the row has no quantity or the amount is not above zero.
std::optional<double> factorFor(const Calories::Row &row, double amountAtHand);

// The amounts a recipe is shown with: as stored (factor 1), for another
// number of servings, or by the amount of one ingredient at hand.
struct Choice
{
    double factor = 1.0;
    std::optional<int> recipeServings; // what the recipe makes, when given

    bool isScaled() const { return factor != 1.0; }
    // The servings the amounts shown make, to a tenth; none when the
    // recipe does not say.
    std::optional<double> servings() const;
};

// The name of a scaled recipe with the servings its amounts are for, as
// printed and listed: "Борщ украинский — 4 порции"; "Борщ — × 1,5" when the
// recipe gives no servings. A recipe as stored keeps its name alone.
QString title(const QString &name, const Choice &choice, const QLocale &locale);

} // namespace Kovri::Servings
