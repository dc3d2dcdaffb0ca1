#pragma once

// Writing one row whose columns are bound by name from a map of parameters,
// for tables whose key column is named as the table. Table and column names
// come from the program, never from what was typed.

#include "data/connection.h"

#include <QStringList>
#include <QVariantMap>

namespace Kovri {

// A new row of `table` with each of `columns` set from the parameter of its
// name in `values`; the new row's key.
inline qint64 insertRow(Connection &connection, const QString &table, const QStringList &columns,
                        const QVariantMap &values)
{
    QStringList names;
    for (const QString &c : columns)
        names << QLatin1Char(':') + c;
    connection.exec(
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(table, columns.join(QStringLiteral(", ")), names.join(QStringLiteral(", "))),
        values);
    return connection.lastInsertRowId();
}

// The row of `table` keyed by `key` with each of `columns` set as above.
inline void updateRow(Connection &connection, const QString &table, const QStringList &columns,
                      QVariantMap values, qint64 key)
{
    QStringList sets;
    for (const QString &c : columns)
        sets << QStringLiteral("%1 = :%1").arg(c);
    values.insert(table, key);
    connection.exec(QStringLiteral("update %1 set %2 where %1 = :%1")
                        .arg(table, sets.join(QStringLiteral(", "))),
                    values);
}

} // namespace Kovri
