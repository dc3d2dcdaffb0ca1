/*
 * Copies a record and the rows linked to it into memory as plain values, and writes them back with
 * generated SQL. The copy must be read before the delete, settled after it, and restored only when
 * the record has to come back. All three steps work on m_record and m_dependents, and compare them
 * with the file by row id. Column lists come from the file's own schema, so a table's extra
 * columns are carried along without being named here.
 */
#include "catalogues/rules/deletedrecord.h"

#include "data/connection.h"

namespace Kovri {

namespace {

// What columnsOf learns about a table: its columns in schema order, and whether one of them
// already carries the row id, which decides how insert names its columns.
struct TableColumns
{
    QStringList names;
    bool keyIsRowId = false;
};

TableColumns columnsOf(Connection &connection, const QString &table)
{
    TableColumns out;
    Statement st(connection.handle(),
                 QStringLiteral("pragma table_info(%1)").arg(quotedName(table)));
    int keys = 0;
    bool integerKey = false;
    while (st.step()) {
        out.names << st.column(1).toString();
        if (st.column(5).toInt() > 0) {
            ++keys;
            // Holds the answer for the last key column seen, which is enough because the result
            // counts only when there is one key column. A key declared INT leaves it false: SQLite
            // makes a row id alias only of the type name INTEGER.
            integerKey =
                st.column(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    }
    // Only a lone INTEGER PRIMARY KEY is the row id itself.
    out.keyIsRowId = keys == 1 && integerKey;
    return out;
}

} // namespace

QVector<DeletedRecord::Dependent> DeletedRecord::dependentsOf(const QString &table)
{
    // Table names are matched in any letter case, as SQLite does.
    const QString t = table.toLower();
    if (t == QLatin1String("recept"))
        return {{QStringLiteral("sostav"), QStringLiteral("recept"), QStringLiteral("recept")}};
    if (t == QLatin1String("ingr"))
        return {{QStringLiteral("sostav"), QStringLiteral("ingr"), QStringLiteral("ingr")},
                {QStringLiteral("vesizm"), QStringLiteral("ingr"), QStringLiteral("ingr")}};
    if (t == QLatin1String("flora"))
        return {{QStringLiteral("pic"), QStringLiteral("flora"), QStringLiteral("flora")}};
    return {};
}

// `where` is SQL text with one placeholder, filled by `value`. The same routine thus fetches the
// record by row id and its dependents by link column.
QVector<DeletedRecord::Row> DeletedRecord::readRows(Connection &connection, const QString &table,
                                                    const QString &where, const QVariant &value)
{
    const TableColumns columns = columnsOf(connection, table);
    if (columns.names.isEmpty()) // an older file without that table
        return {};
    // Each column is selected twice, first its stored type and then its value, after the row id in
    // field 0. Column i therefore sits at 1 + 2i and 2 + 2i: the third one (i = 2) at 5 and 6. The
    // type tells a stored empty text or blob from a real NULL when the value itself arrives null.
    QStringList select{QStringLiteral("rowid")};
    for (const QString &c : columns.names)
        select << QStringLiteral("typeof(%1)").arg(quotedName(c)) << quotedName(c);
    Statement st(connection.handle(),
                 QStringLiteral("select %1 from %2 where %3 order by rowid")
                     .arg(select.join(QStringLiteral(", ")), quotedName(table), where));
    st.bind(1, value);
    QVector<Row> rows;
    while (st.step()) {
        Row row;
        row.table = table;
        row.rowId = st.column(0).toLongLong();
        row.columns = columns.names;
        row.keyIsRowId = columns.keyIsRowId;
        for (int i = 0; i < columns.names.size(); ++i) {
            const QString type = st.column(1 + 2 * i).toString();
            QVariant v = st.column(2 + 2 * i);
            // An empty text or blob stays empty, not null.
            if (type == QLatin1String("text") && v.isNull())
                v = QVariant(QString(QLatin1String("")));
            else if (type == QLatin1String("blob") && v.isNull())
                v = QVariant(QByteArray(""));
            row.values << v;
        }
        rows << row;
    }
    return rows;
}

DeletedRecord DeletedRecord::read(Connection &connection, const QString &table, qint64 rowId,
                                  const QVector<Dependent> &dependents)
{
    const QVector<Row> rows =
        readRows(connection, table, QStringLiteral("rowid = ?"), QVariant(rowId));
    if (rows.isEmpty())
        throw DbError(QStringLiteral("В таблице %1 файла %2 нет записи %3.")
                          .arg(table, connection.fileName())
                          .arg(rowId));
    DeletedRecord out;
    // Must be set before the loop, since value() looks the key up in m_record.
    out.m_record = rows.first();
    for (const Dependent &d : dependents) {
        const QVariant key = out.value(d.keyColumn);
        // A null key, or a key column the record does not have, links to nothing, so there is
        // nothing to read.
        if (key.isNull())
            continue;
        out.m_dependents += readRows(connection, d.table,
                                     QStringLiteral("%1 = ?").arg(quotedName(d.linkColumn)), key);
    }
    return out;
}

// Keeps a dependent copy when its row id is no longer in the file. Called before the delete it
// would find the rows still there and drop their copies.
void DeletedRecord::settle(Connection &connection)
{
    QVector<Row> gone;
    for (const Row &row : std::as_const(m_dependents))
        if (!exists(connection, row))
            gone << row;
    m_dependents = gone;
}

// Compares the row id alone, not the contents: another row that has taken the number counts as
// existing.
bool DeletedRecord::exists(Connection &connection, const Row &row)
{
    Statement st(
        connection.handle(),
        QStringLiteral("select count(*) from %1 where rowid = ?").arg(quotedName(row.table)));
    st.bind(1, QVariant(row.rowId));
    return st.step() && st.column(0).toLongLong() > 0;
}

void DeletedRecord::insert(Connection &connection, const Row &row)
{
    QStringList names;
    QStringList marks;
    // Without an INTEGER PRIMARY KEY the row id has to be named, or SQLite would choose a new one:
    // columns a and b give "(rowid, a, b) values (?, ?, ?)". With such a key the row id is already
    // among the columns and must not be set a second time.
    if (!row.keyIsRowId) {
        names << QStringLiteral("rowid");
        marks << QStringLiteral("?");
    }
    for (const QString &c : row.columns) {
        names << quotedName(c);
        marks << QStringLiteral("?");
    }
    Statement st(connection.handle(),
                 QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(quotedName(row.table), names.join(QStringLiteral(", ")),
                          marks.join(QStringLiteral(", "))));
    // Binding follows the order of the marks: values start at 2 when the row id is bound first,
    // otherwise at 1.
    int i = 1;
    if (!row.keyIsRowId)
        st.bind(i++, QVariant(row.rowId));
    for (const QVariant &v : row.values)
        st.bind(i++, v);
    st.step();
}

void DeletedRecord::restore(Connection &connection) const
{
    if (isEmpty())
        return;
    // Opened before the check, so that the check and the inserts belong to one transaction; an
    // exception on the way skips the commit.
    Transaction transaction(connection);
    if (exists(connection, m_record))
        throw DbError(QStringLiteral("Удалённую запись не вернуть: её номер %1 в таблице %2 "
                                     "уже занят другой записью.")
                          .arg(m_record.rowId)
                          .arg(m_record.table));
    // The record goes in before the rows whose link columns hold its key.
    insert(connection, m_record);
    for (const Row &row : m_dependents)
        if (!exists(connection, row))
            insert(connection, row);
    transaction.commit();
}

QVariant DeletedRecord::value(const QString &column) const
{
    for (int i = 0; i < m_record.columns.size(); ++i)
        if (m_record.columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return m_record.values[i];
    return QVariant();
}

int DeletedRecord::dependentCount(const QString &table) const
{
    int n = 0;
    for (const Row &row : m_dependents)
        n += row.table.compare(table, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return n;
}

} // namespace Kovri
