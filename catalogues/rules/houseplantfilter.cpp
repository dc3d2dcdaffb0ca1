#include "catalogues/rules/houseplantfilter.h"

namespace Kovri {

namespace Houseplants {

namespace {
// Functions, not objects: the pages build their constant texts from these
// while the program's objects are made.
QString table()
{
    return QStringLiteral("flora");
}
QString order()
{
    return QStringLiteral("temp, rus");
}
} // namespace

QString allSpeciesSql()
{
    return FilterQueryBuilder(table(), order()).unfilteredSql();
}

FilterQuery speciesFilter(const QString &name, int family, const QString &hint)
{
    // Both names against the one parameter: either may hold the text.
    return FilterQueryBuilder(table(), order())
        .nameIn({{QStringLiteral("lat"), QStringLiteral("name")},
                 {QStringLiteral("rus"), QStringLiteral("name")}},
                name, hint)
        .keyEquals(QStringLiteral("sem"), QStringLiteral("sem"), family)
        .query();
}

} // namespace Houseplants

} // namespace Kovri
