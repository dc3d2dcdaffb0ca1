#include "catalogues/rules/aquariumfilter.h"

namespace Kovri {

namespace Aquarium {

namespace {
// A function, not an object: the pages build their constant texts from it
// while the program's objects are made.
QString order()
{
    return QStringLiteral("naz");
}
} // namespace

QString normalisedWaterBox(const QString &text)
{
    QString out;
    for (int i = 0; i < 2; ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar();
        out += (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c : QLatin1Char('0');
    }
    return out;
}

QString unfilteredSql(const QString &table)
{
    return FilterQueryBuilder(table, order()).unfilteredSql();
}

FilterQuery filterQuery(const QString &table, const FilterInput &input)
{
    // A species matches a water value it tolerates: its range holds the value.
    return FilterQueryBuilder(table, order())
        .nameIn({{QStringLiteral("naz"), QStringLiteral("latin")},
                 {QStringLiteral("rus"), QStringLiteral("russian")}},
                input.name, QStringLiteral("Название"))
        .keyEquals(QStringLiteral("sem"), QStringLiteral("family"), input.family)
        .rangeHolds(QStringLiteral("tsodm"), QStringLiteral("tsod"), QStringLiteral("temperature"),
                    input.temperature)
        .rangeHolds(QStringLiteral("phsodm"), QStringLiteral("phsod"), QStringLiteral("ph"),
                    input.ph)
        .rangeHolds(QStringLiteral("ghsodm"), QStringLiteral("ghsod"), QStringLiteral("hardness"),
                    input.hardness)
        .query();
}

} // namespace Aquarium

} // namespace Kovri
