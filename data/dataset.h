#pragma once

#include "data/connection.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace Kovri {

// Row-major cell storage in fixed blocks: it grows without moving the cells
// already fetched, which a million-row first fetch would otherwise pay for.
class CellStore
{
public:
    static constexpr size_t blockBits = 16;
    static constexpr size_t blockSize = size_t(1) << blockBits;

    CellStore() = default;
    CellStore(const CellStore &) = delete;
    CellStore &operator=(const CellStore &) = delete;
    ~CellStore() { clear(); }

    size_t size() const { return m_size; }
    void clear()
    {
        for (size_t i = 0; i < m_size; ++i)
            (*this)[i].~QVariant();
        m_blocks.clear();
        m_size = 0;
    }
    template <typename... Args> void emplace_back(Args &&...args)
    {
        if ((m_size >> blockBits) == m_blocks.size())
            m_blocks.emplace_back(
                static_cast<QVariant *>(::operator new(blockSize * sizeof(QVariant))));
        new (slot(m_size)) QVariant(std::forward<Args>(args)...);
        ++m_size;
    }
    void push_back(QVariant &&v) { emplace_back(std::move(v)); }
    void grow(size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            emplace_back();
    }
    QVariant &operator[](size_t i) { return *slot(i); }
    const QVariant &operator[](size_t i) const { return *slot(i); }

private:
    struct Free
    {
        void operator()(QVariant *p) const { ::operator delete(p); }
    };
    QVariant *slot(size_t i) const
    {
        return m_blocks[i >> blockBits].get() + (i & (blockSize - 1));
    }

    std::vector<std::unique_ptr<QVariant, Free>> m_blocks;
    size_t m_size = 0;
};

// A dataset over a query text or a whole table, read through a static
// cursor: opening runs the text once and keeps the whole result, so the
// record count is exact and later changes by other datasets show only after
// a reopen. Pictures and long texts are not kept: they are read from the file
// when asked for, so that memory does not grow with them.
//
// The current row moves with first/next/prior/last/setRecNo/locate. Rows are
// changed with insert/append/edit, setValue, post, cancel and remove; the
// before- and after- handlers run at the moments the names say, in the
// cursor model's order: an insert is also a scroll (beforeInsert,
// beforeScroll, afterInsert, afterScroll), and so are a delete and the
// cancel of an insert. A move, requery, close or filter change posts a
// pending edit first (also the details' ones); only cancel drops it. A handler may throw DbAbort to
// cancel an operation silently. setValue reads a text given for a number or date field as that type
// and refuses one that does not read (DbError), rather than storing 0.
//
// A detail dataset (setMaster) shows only its rows whose link column equals
// the master's current row; a record filter narrows the rows further. Where
// the file can find those rows by an index, the detail holds only them: it
// reads them through one prepared statement each time the master's link
// value changes, so that neither its memory nor its opening grows with the
// whole table. Otherwise it reads the whole table once and keeps an index of
// its rows by link value. It
// follows every change of that row (move, insert, its post or cancel,
// delete, an edit of the link value) before the master's own handlers run,
// and its pending edit is posted before the master moves. A new detail row
// needs a saved master row to take its link value from.
// Lookup columns (addLookup) are read-only texts taken from another dataset.
class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert
    };
    enum class FieldType
    {
        Integer,
        Float,
        Bool,
        Date,
        Text,
        Memo,
        Blob,
        Variant,
        Lookup
    };

    struct Field
    {
        QString name;
        FieldType type = FieldType::Variant;
        int size = 0;         // Text(n): at most n characters; 0 = no limit
        int column = -1;      // slot in the row storage; -1 for lookups
        bool lazy = false;    // read from the file on demand
        QString originColumn; // column of the origin table
        bool autoNumber = false;
        // lookups
        QPointer<Dataset> lookupSource;
        QString keyField;
        QString lookupKeyField;
        QString resultField;
    };

    using Handler = std::function<void(Dataset &)>;
    // Takes the storage row; read its values with rowValue().
    using RecordFilter = std::function<bool(const Dataset &, int row)>;

    explicit Dataset(const QString &name, Connection *connection = nullptr,
                     QObject *parent = nullptr);
    ~Dataset() override;

    void setConnection(Connection *connection) { m_connection = connection; }
    Connection *connection() const { return m_connection; }
    // Whether its database is there to read: a connection that is open.
    bool hasDatabase() const { return m_connection && m_connection->isOpen(); }

    // A query text; may be changed while the dataset is closed.
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    // A table dataset: every column of the table.
    void setTableName(const QString &table);
    QString tableName() const { return m_tableName; }

    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    const QVariantMap &params() const { return m_params; }

    void addLookup(const QString &name, Dataset *source, const QString &keyField,
                   const QString &lookupKeyField, const QString &resultField, int size = 0);
    void setMaster(Dataset *master, const QString &linkField);
    Dataset *master() const { return m_master; }
    QString linkField() const { return m_linkField; }

    void setFilter(RecordFilter filter);
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }

    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    // Closes and opens again, keeping the current row's key where it can.
    void requery();
    // Reads the rows again with these parameters through the statement
    // prepared at the open, as close, setParam and open would, but with
    // nothing prepared again: for a list read anew at every move of
    // another. The current row is the first.
    void readAgain(const QVariantMap &params);
    // Shows the rows of `sql` with `params`, as close, setSql and open would.
    // When `sql` only narrows the text whose rows the dataset holds
    // ("select * from T [where C] [order by O]" of the same T and O) and the
    // file holds what was read, the file only tells which rowids meet C and
    // the held rows show in their held order, their values as read. A text
    // of any other form is read afresh.
    void narrow(const QString &sql, const QVariantMap &params);
    // Whether the file was written since this dataset read it, other than
    // through the dataset itself; a dataset that holds nothing for long may
    // be read again only when it has.
    bool changedSinceRead() const;
    State state() const { return m_state; }

    int recordCount() const { return int(m_visible.size()); }
    bool isEmpty() const { return m_visible.empty(); }
    int recNo() const { return m_cur + 1; } // 1-based, 0 when empty
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void last();
    void next();
    void prior();
    void setRecNo(int recNo);
    bool locate(const QString &field, const QVariant &value);
    // The row the file keeps under `rowId`, made current; false when the
    // dataset does not show it.
    bool locateRowId(qint64 rowId);
    // Shows the row `rowId` that was written into the dataset's table by
    // other means (a record put back) and makes it current, without reading
    // the other rows again: a list takes it at the visible place `at`
    // (0-based; -1 or beyond the end: the current place), a detail among its
    // master's rows. False when the file has no such row or it is not one of
    // a detail's master.
    bool showWrittenRow(qint64 rowId, int at = -1);
    // The file's row id of the current record, -1 when there is none (or
    // the dataset reads no row ids).
    qint64 rowId() const;
    // The table that posts and deletes go to; empty when read-only.
    QString originTable() const { return m_originTable; }

    int fieldCount() const { return int(m_fields.size()); }
    const Field &fieldAt(int i) const { return m_fields[i]; }
    const Field *field(const QString &name) const;
    bool hasField(const QString &name) const { return field(name) != nullptr; }
    QStringList fieldNames() const;

    // Values of the current row (the edit buffer while editing).
    QVariant value(const QString &field) const;
    QString text(const QString &field) const { return value(field).toString(); }
    // At most `maxChars` characters of a text of the current row, with its
    // whole length in *length: a long text is read in part from the file, so
    // that a huge one costs no more than its head.
    QString textHead(const QString &field, int maxChars, qint64 *length) const;
    void setValue(const QString &field, const QVariant &value);
    bool isNull(const QString &field) const { return value(field).isNull(); }
    // Values of the visible row `index` (0-based), for views.
    QVariant valueAt(int index, const QString &field) const;
    QVariant valueAt(int index, int fieldIndex) const;
    // Whether the visible row's value is empty; for pictures and long texts
    // this reads the kept marker instead of the value itself.
    bool isNullAt(int index, const QString &field) const;
    // Values of a storage row, for record filters.
    QVariant rowValue(int row, const QString &field) const;
    int currentRow() const; // storage row of the current record, -1 if none
    int storageRow(int index) const { return m_visible[index]; }

    QByteArray blob(const QString &field) const;
    void setBlob(const QString &field, const QByteArray &data);
    void loadBlobFromFile(const QString &field, const QString &fileName);
    void loadBlobFromStream(const QString &field, QIODevice &device);
    void saveBlobToStream(const QString &field, QIODevice &device) const;

    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void remove();

    // Keeps the rows in the order of one column (views: click on a title),
    // or of several: ties of the first key are ordered by the second, and so
    // on; rows equal on every key keep the order the query gave them. Texts
    // compare as the databases' NOCASE collation does ("ё" as "е"). No keys
    // restores the query's order.
    struct SortKey
    {
        QString field;
        bool ascending = true;
        bool operator==(const SortKey &o) const
        {
            return ascending == o.ascending && field.compare(o.field, Qt::CaseInsensitive) == 0;
        }
    };
    void sortBy(const QString &field, bool ascending);
    void sortBy(const QVector<SortKey> &keys);
    const QVector<SortKey> &sortKeys() const { return m_sortKeys; }

    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, beforeEdit, afterEdit;
    Handler beforePost, afterPost, beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete, beforeScroll, afterScroll;

    // A lookup: the first visible row whose `keyField` equals `key`.
    QVariant lookup(const QString &keyField, const QVariant &key, const QString &resultField) const;

signals:
    void opened();
    void closed();
    void layoutReset(); // rows were added, removed or reordered
    void rowUpdated(int index);
    void currentChanged();
    void stateChanged();
    // A post or a delete of this dataset has reached the file.
    void written();

private:
    void fire(const Handler &h);
    void checkBrowse(); // posts a pending edit before moving
    void rebuildVisible();
    void masterMoved();
    void setCurrent(int index, bool scroll = true, bool atFirst = false, bool atLast = false);
    void notifyDetails();
    void postPending(); // posts the pending rows of this dataset and its details
    QString linkKey(int row) const;
    // A value given to setValue in the field's type; throws DbError for a
    // text that does not read as one.
    QVariant typedValue(const Field &f, const QVariant &v) const;
    void afterRowsChanged();
    int fieldIndex(const QString &name) const;
    QVariant cell(int row, int fieldIdx) const;
    QVariant fetchLazy(int row, const Field &f) const;
    QVariant convert(const QVariant &raw, FieldType type) const;
    void reloadRow(int row);
    void requireWritable() const;
    void invalidateIndexes();
    // Appends the rows of a stepped statement to the storage.
    void fetchRows(Statement &st);
    // The detail's rows for the master's present link value, read when that
    // value differs from the one read last.
    void readMasterRows(const QVariant &masterValue);
    bool perMaster() const { return m_masterRows != nullptr; }
    // After a write of this dataset's own, given the stamp before it.
    void followOwnWrite(const Connection::Stamp &before);

    // The statement the rows were read with, kept for readAgain.
    std::unique_ptr<Statement> m_rowsStatement;
    QString m_sql;
    QString m_tableName;
    QVariantMap m_params;
    QPointer<Connection> m_connection;
    State m_state = State::Inactive;

    std::vector<Field> m_fields;
    std::vector<Field> m_lookupDefs;
    bool m_appending = false;
    QHash<QString, int> m_fieldByName; // lower-case name -> index
    int m_stride = 0;                  // slots per row: the rowid, then columns
    bool m_hasRowId = false;
    QString m_originTable; // table that edits go to, empty if read-only

    CellStore m_cells; // row-major storage
    std::vector<char> m_deleted;
    std::vector<int> m_visible; // storage rows shown, in order
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;

    // edit buffer
    std::vector<QVariant> m_buffer;
    std::vector<char> m_modified;
    QHash<int, QByteArray> m_blobBuffer; // field index -> new bytes

    QPointer<Dataset> m_master;
    QString m_linkField;
    std::vector<QPointer<Dataset>> m_details;
    QList<Dataset *> m_lookupUsers;

    RecordFilter m_filter;
    bool m_filtered = false;
    QVector<SortKey> m_sortKeys;

    // A detail reading only its master's rows: the prepared statement and
    // the link value whose rows the storage holds (invalid: none read).
    // Narrowing of the held rows: the text read at open, and the rowids
    // (sorted) the condition keeps; none while not narrowed.
    QString m_heldSql;
    QString m_narrowWhere; // to apply at the next open
    bool m_narrowed = false;
    std::vector<qint64> m_narrowIds;
    void readNarrowing(const QString &where);
    std::unique_ptr<Statement> m_masterRows;
    Connection::Stamp m_readStamp; // the file as this dataset read it
    QVariant m_rowsOfKey;
    bool m_rowsRead = false;
    // master-detail index: link value -> storage rows
    mutable QHash<QString, std::vector<int>> m_linkIndex;
    mutable bool m_linkIndexValid = false;
    // lookup index: key field -> (key -> storage row) over the visible rows
    mutable QHash<QString, QHash<QString, int>> m_lookupIndex;
};

// Cancels a dataset's pending insert or edit when its scope is left before
// the record was posted: a save that fails halfway leaves no half-filled
// record behind, and the error goes on to the caller.
class PendingEdit
{
public:
    explicit PendingEdit(Dataset &dataset) : m_dataset(dataset) {}
    PendingEdit(const PendingEdit &) = delete;
    PendingEdit &operator=(const PendingEdit &) = delete;
    ~PendingEdit()
    {
        try {
            m_dataset.cancel(); // nothing to do once posted
        } catch (...) {
        }
    }

private:
    Dataset &m_dataset;
};

} // namespace Kovri
