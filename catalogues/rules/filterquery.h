#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace Kovri {

// A list's query as a filter panel asks for it: "select * from T", the
// conditions joined with AND after "where", then the list's order. The
// user's text only ever goes in as a named parameter.
struct FilterQuery
{
    QString sql;
    QVariantMap params;
    int conditions = 0;
};

// "select * from `table`", then " where " and `conditions` joined with AND
// when there are any, then " order by `order`" when it is not empty.
QString selectSql(const QString &table, const QStringList &conditions, const QString &order);

// Collects the conditions of one filter panel in the order they are added.
// Each kind of condition states when it adds nothing: a blank name box, a
// lookup without a choice, a water box at zero.
class FilterQueryBuilder
{
public:
    // A text field and the parameter its pattern is bound to.
    using NameField = std::pair<QString, QString>;

    // `order` is the list's ORDER BY without the words (empty for the file's
    // own order).
    explicit FilterQueryBuilder(const QString &table, const QString &order = QString());

    // The typed text anywhere in one of `fields` (LIKE with "%", "_" and "\"
    // standing for themselves; case and "ё"/"е" folded by the connection).
    // Several fields make one condition in parentheses, joined with OR. No
    // condition when `typed` is empty or is the box's `hint` text.
    FilterQueryBuilder &nameIn(const QList<NameField> &fields, const QString &typed,
                               const QString &hint = QString());
    // `field` equal to the chosen key; no condition for a key of 0 or less
    // (no choice, or the lookup's empty row).
    FilterQueryBuilder &keyEquals(const QString &field, const QString &param, int key);
    // The range from `low` to `high` holds `value`; no condition for a value
    // of 0 or less.
    FilterQueryBuilder &rangeHolds(const QString &low, const QString &high, const QString &param,
                                   double value);
    // The range from `low` to `high` meets the range from `from` to `to`. A
    // record's bound of 0 (or none) is a value nobody entered and meets any;
    // a `from` or `to` of 0 is open. `none` stands for ranges that do not
    // meet each other: then only a record that has neither bound is not
    // ruled out. The bounds are bound to
    // `param` + "From" and `param` + "To".
    FilterQueryBuilder &rangeMeets(const QString &low, const QString &high, const QString &param,
                                   double from, double to, bool none = false);

    const QStringList &conditions() const { return m_conditions; }
    const QVariantMap &params() const { return m_params; }
    // The filtered query; without conditions, the whole list.
    FilterQuery query() const;
    // The list's query when the filter is off.
    QString unfilteredSql() const;

private:
    QString m_table;
    QString m_order;
    QStringList m_conditions;
    QVariantMap m_params;
};

} // namespace Kovri
