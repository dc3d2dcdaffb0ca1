#include "catalogues/rules/recipefilter.h"

#include "catalogues/rules/filterquery.h"

namespace Kovri {

namespace {
// A function, not an object: the pages build their constant texts from it
// while the program's objects are made.
QString table()
{
    return QStringLiteral("recept");
}
} // namespace

QString allRecipesSql()
{
    // No ORDER BY: the list keeps the file's order, filtered or not.
    return selectSql(table(), {}, QString());
}

RecipeFilter recipeFilter(const QString &name, int dishType, int cuisine,
                          const QString &placeholder)
{
    FilterQueryBuilder b(table());
    b.nameIn({{QStringLiteral("naz"), QStringLiteral("naz")}}, name, placeholder)
        .keyEquals(QStringLiteral("tipbluda"), QStringLiteral("tipbluda"), dishType)
        .keyEquals(QStringLiteral("strana"), QStringLiteral("strana"), cuisine);
    return {b.conditions(), b.params()};
}

QString RecipeFilter::sql() const
{
    return selectSql(table(), conditions, QString());
}

} // namespace Kovri
