#pragma once

#include "catalogues/calories/calories.h"

#include <QList>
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

} // namespace Kovri::Servings
