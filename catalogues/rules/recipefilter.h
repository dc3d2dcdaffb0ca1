#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace Kovri {

// The recipe list's query without a filter: every recipe in the file's order.
QString allRecipesSql();

// The recipe list's query for the filter panel's inputs: the name part (the
// placeholder or an empty box adds nothing), the dish type and cuisine keys
// (0 or less add nothing). The typed text goes in as a parameter only.
struct RecipeFilter
{
    QStringList conditions; // in the order name, dish type, cuisine
    QVariantMap params;
    QString sql() const;
};
RecipeFilter recipeFilter(const QString &name, int dishType, int cuisine,
                          const QString &placeholder);

} // namespace Kovri
