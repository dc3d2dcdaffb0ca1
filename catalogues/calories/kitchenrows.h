#pragma once

#include "catalogues/calories/calories.h"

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
// The recipe's calories as the recipe page shows them (summary); empty for a
// recipe without composition.
QString summary(Connection &connection, qint64 recipe, const QLocale &locale);

} // namespace Calories

} // namespace Kovri
