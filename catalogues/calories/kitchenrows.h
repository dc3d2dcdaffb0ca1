#pragma once

#include "catalogues/calories/calories.h"
#include "catalogues/calories/servings.h"

#include <QList>
#include <QLocale>

namespace Kovri {

class Connection;

// The calorie module's rows and weights read from an open recipes database.
// Errors are DbError.
namespace Calories {

// The composition rows of one recipe, in the composition's order, with
// their ingredients' names, kinds and kilocalories and their units' names.
QList<Row> recipeRows(Connection &connection, qint64 recipe);
// The weights that rows of these recipes can use: the ones of every
// ingredient and those of the recipes' ingredients.
Weights weightsFor(Connection &connection, const QList<qint64> &recipes);
// The recipe's calories as the recipe page shows them (summary), per
// serving too when the recipe has servings; empty for a recipe without
// composition. `shown`: the amounts as scaled for the page or the print
// (the servings it names are read from the file).
QString summary(Connection &connection, qint64 recipe, const QLocale &locale,
                const Servings::Choice &shown = {});
// The servings the recipe makes; none when not given.
std::optional<int> servings(Connection &connection, qint64 recipe);
// Gives the recipe its servings, or takes them away (none, or not above 0).
void setServings(Connection &connection, qint64 recipe, std::optional<int> servings);

// Takes away what a deleted ingredient left under this key (its protein,
// fat and carbohydrates), for a new ingredient given the key again.
void clearNutrients(Connection &connection, qint64 ingredient);

} // namespace Calories

} // namespace Kovri
