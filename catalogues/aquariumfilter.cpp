/*
 * Turns the values of a filter panel into a select statement with named parameters. filterQuery()
 * collects one condition for each value that is set, joins them with "and", and falls back to
 * unfilteredSql() when there is none. Values travel as parameters, while the table name is put
 * into the text and so must come from the program itself.
 */
#include "catalogues/aquariumfilter.h"

#include "data/likepattern.h"

#include <QStringList>

namespace Kovri {

namespace Aquarium {

// The result is two digits whatever comes in: "245" gives "24", "a5" gives "05", "7" gives "70"
// and an empty text "00".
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
    return QStringLiteral("select * from %1 order by naz").arg(table);
}

FilterQuery filterQuery(const QString &table, const FilterInput &input)
{
    FilterQuery q;
    QStringList where;
    // The caption word standing in the box counts as no name.
    if (!input.name.isEmpty() && input.name != QStringLiteral("Название")) {
        // Both names under one condition: either may hold the text.
        where << QStringLiteral("(naz like :latin") + likeEscape +
                     QStringLiteral(" or rus like :russian") + likeEscape + QLatin1Char(')');
        const QString pattern = containsPattern(input.name);
        q.params.insert(QStringLiteral("latin"), pattern);
        q.params.insert(QStringLiteral("russian"), pattern);
    }
    if (input.family > 0) {
        where << QStringLiteral("sem = :family");
        q.params.insert(QStringLiteral("family"), input.family);
    }
    // A species matches a value it tolerates: its range holds the value.
    const struct
    {
        int value;
        const char *low, *high, *param;
    } ranges[] = {{input.temperature, "tsodm", "tsod", "temperature"},
                  {input.ph, "phsodm", "phsod", "ph"},
                  {input.hardness, "ghsodm", "ghsod", "hardness"}};
    // A temperature of 24 adds "tsodm <= :temperature and tsod >= :temperature", both sides
    // sharing one parameter; zero or less adds nothing.
    for (const auto &r : ranges) {
        if (r.value <= 0)
            continue;
        where << QStringLiteral("%1 <= :%3 and %2 >= :%3")
                     .arg(QLatin1String(r.low), QLatin1String(r.high), QLatin1String(r.param));
        q.params.insert(QLatin1String(r.param), r.value);
    }
    q.conditions = int(where.size());
    if (where.isEmpty())
        q.sql = unfilteredSql(table);
    else
        q.sql = QStringLiteral("select * from %1 where %2 order by naz")
                    .arg(table, where.join(QStringLiteral(" and ")));
    return q;
}

} // namespace Aquarium

} // namespace Kovri
