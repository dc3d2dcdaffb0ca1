/*
 * Assembles the list queries: each builder call appends SQL text to m_conditions and its values to
 * m_params, and query() joins them through selectSql. Table, field, order and parameter names go
 * into the SQL as given, so they must come from the program, not from typed text. Parameters are
 * keyed by name, so two conditions with different values need different names.
 */
#include "catalogues/rules/filterquery.h"

#include "data/likepattern.h"

namespace Kovri {

// Conditions are joined without added parentheses, so one with an "or" at its top level must bring
// its own.
QString selectSql(const QString &table, const QStringList &conditions, const QString &order)
{
    QString sql = QStringLiteral("select * from ") + table;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    return sql;
}

FilterQueryBuilder::FilterQueryBuilder(const QString &table, const QString &order)
    : m_table(table), m_order(order)
{
}

FilterQueryBuilder &FilterQueryBuilder::nameIn(const QList<NameField> &fields, const QString &typed,
                                               const QString &hint)
{
    if (typed.isEmpty() || fields.isEmpty() || (!hint.isEmpty() && typed == hint))
        return *this;
    const QString pattern = containsPattern(typed);
    QStringList alternatives;
    // Fields may share a parameter, as they get the same pattern: lat and rus, both with "name",
    // give two comparisons and one entry in m_params.
    for (const NameField &f : fields) {
        alternatives << f.first + QStringLiteral(" like :") + f.second + likeEscape;
        m_params.insert(f.second, pattern);
    }
    m_conditions << (alternatives.size() == 1
                         ? alternatives.first()
                         : QLatin1Char('(') + alternatives.join(QStringLiteral(" or ")) +
                               QLatin1Char(')'));
    return *this;
}

FilterQueryBuilder &FilterQueryBuilder::keyEquals(const QString &field, const QString &param,
                                                  int key)
{
    if (key <= 0)
        return *this;
    m_conditions << field + QStringLiteral(" = :") + param;
    m_params.insert(param, key);
    return *this;
}

FilterQueryBuilder &FilterQueryBuilder::rangeHolds(const QString &low, const QString &high,
                                                   const QString &param, double value)
{
    // Written as a negation so that a NaN is turned away too.
    if (!(value > 0))
        return *this;
    // A null bound makes its comparison null, so a record lacking either bound is filtered out
    // here, unlike in rangeMeets.
    m_conditions << QStringLiteral("%1 <= :%3 and %2 >= :%3").arg(low, high, param);
    m_params.insert(param, value);
    return *this;
}

FilterQueryBuilder &FilterQueryBuilder::rangeMeets(const QString &low, const QString &high,
                                                   const QString &param, double from, double to,
                                                   bool none)
{
    if (none) {
        m_conditions
            << QStringLiteral("coalesce(%1, 0) = 0 and coalesce(%2, 0) = 0").arg(low, high);
        return *this;
    }
    // Two ranges meet when each starts no later than the other ends. For 22 to 26, a record of 24
    // to 28 passes (24 <= 26, 28 >= 22), while 27 to 30 fails because 27 > 26. coalesce treats a
    // null bound like 0.
    QStringList parts;
    if (to > 0) {
        parts << QStringLiteral("(coalesce(%1, 0) = 0 or %1 <= :%2To)").arg(low, param);
        m_params.insert(param + QStringLiteral("To"), to);
    }
    if (from > 0) {
        parts << QStringLiteral("(coalesce(%1, 0) = 0 or %1 >= :%2From)").arg(high, param);
        m_params.insert(param + QStringLiteral("From"), from);
    }
    if (!parts.isEmpty())
        m_conditions << parts.join(QStringLiteral(" and "));
    return *this;
}

FilterQuery FilterQueryBuilder::query() const
{
    // The count is of entries, not comparisons: a range with both ends given counts as one.
    return {selectSql(m_table, m_conditions, m_order), m_params, int(m_conditions.size())};
}

QString FilterQueryBuilder::unfilteredSql() const
{
    return selectSql(m_table, {}, m_order);
}

} // namespace Kovri
