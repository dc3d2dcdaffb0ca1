#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace Kovri {

class Connection;

// A catalogue record as it stood before its delete, with the rows that hang
// on it, so that it can be put back exactly: the same row id (and so the
// same key that its composition, varieties or photos point to), the same
// values, the change stamp among them.
//
// The program deletes only the record itself; what happens to its dependent
// rows is the file's own business. So the rows read beside it are kept only
// where the delete took them too (`settle`), and putting the record back
// gives back just those: a row the user deleted on its own later is not
// brought back with it.
class DeletedRecord
{
public:
    // A table whose rows hang on a record: those whose `linkColumn` holds the
    // record's `keyColumn`.
    struct Dependent
    {
        QString table;
        QString linkColumn;
        QString keyColumn;
    };
    // The dependents of a record of `table` in the program's files: a
    // recipe's composition; an ingredient's composition rows and weights; a
    // houseplant's varieties with their photos. None for the other tables.
    static QVector<Dependent> dependentsOf(const QString &table);

    DeletedRecord() = default;
    // Reads the row `rowId` of `table` and its dependent rows. Throws DbError
    // when the file has no such row.
    static DeletedRecord read(Connection &connection, const QString &table, qint64 rowId,
                              const QVector<Dependent> &dependents);
    static DeletedRecord read(Connection &connection, const QString &table, qint64 rowId)
    {
        return read(connection, table, rowId, dependentsOf(table));
    }

    // After the delete: keeps only the dependent rows that are gone with it.
    void settle(Connection &connection);
    // Writes the record and its kept dependent rows back in one transaction.
    // Throws DbError, leaving the file as it was, when the record's row id is
    // taken meanwhile; a dependent row whose row id is taken stays as it is.
    void restore(Connection &connection) const;

    bool isEmpty() const { return m_record.table.isEmpty(); }
    QString table() const { return m_record.table; }
    qint64 rowId() const { return m_record.rowId; }
    // A value of the record as it was read; null for no such column.
    QVariant value(const QString &column) const;
    // The dependent rows kept, by table.
    int dependentCount(const QString &table) const;

private:
    struct Row
    {
        QString table;
        qint64 rowId = -1;
        QStringList columns;
        QVariantList values;
        bool keyIsRowId = false; // the table's INTEGER PRIMARY KEY is among the columns
    };
    static QVector<Row> readRows(Connection &connection, const QString &table, const QString &where,
                                 const QVariant &value);
    static bool exists(Connection &connection, const Row &row);
    static void insert(Connection &connection, const Row &row);

    Row m_record;
    QVector<Row> m_dependents;
};

} // namespace Kovri
