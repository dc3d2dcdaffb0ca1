#include "data/dataset.h"

#include "data/unicodetext.h"

#include <QDate>
#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <QLocale>

#include <algorithm>
#include <limits>

namespace Kovri {

namespace {

const char rowIdColumn[] = "kovri$rowid";

// Hash key of a value, so that 5, 5.0 and "5" of a link column meet.
QString keyOf(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("\x01");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    default: {
        const QString s = v.toString();
        bool ok = false;
        const qint64 n = s.toLongLong(&ok);
        return ok ? QString::number(n) : s.toCaseFolded();
    }
    }
}

Dataset::FieldType typeFromDecl(const QString &decl, int *size)
{
    *size = 0;
    const QString d = decl.trimmed().toUpper();
    if (d.isEmpty())
        return Dataset::FieldType::Variant;
    static const QRegularExpression sized(QStringLiteral("^(?:TEXT|VARCHAR|CHAR)\\s*\\((\\d+)\\)"));
    const QRegularExpressionMatch m = sized.match(d);
    if (m.hasMatch()) {
        *size = m.captured(1).toInt();
        return Dataset::FieldType::Text;
    }
    if (d.startsWith(QLatin1String("BOOL")) || d == QLatin1String("YESNO"))
        return Dataset::FieldType::Bool;
    if (d.startsWith(QLatin1String("DATE")))
        return Dataset::FieldType::Date;
    if (d.contains(QLatin1String("INT")) || d == QLatin1String("LONG"))
        return Dataset::FieldType::Integer;
    if (d.startsWith(QLatin1String("REAL")) || d.startsWith(QLatin1String("DOUBLE")) ||
        d.startsWith(QLatin1String("FLOAT")))
        return Dataset::FieldType::Float;
    if (d.startsWith(QLatin1String("BLOB")))
        return Dataset::FieldType::Blob;
    if (d.startsWith(QLatin1String("TEXT")) || d.startsWith(QLatin1String("MEMO")) ||
        d.startsWith(QLatin1String("CLOB")))
        return Dataset::FieldType::Memo;
    return Dataset::FieldType::Variant;
}

// One value of the current result row, straight in the field's type.
QVariant readColumn(sqlite3_stmt *s, int col, Dataset::FieldType type)
{
    const int storage = sqlite3_column_type(s, col);
    if (storage == SQLITE_NULL)
        return QVariant();
    switch (type) {
    case Dataset::FieldType::Integer:
        return QVariant(int(sqlite3_column_int64(s, col)));
    case Dataset::FieldType::Float:
        return QVariant(sqlite3_column_double(s, col));
    case Dataset::FieldType::Bool:
        return QVariant(sqlite3_column_int64(s, col) != 0);
    case Dataset::FieldType::Text:
    case Dataset::FieldType::Memo:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, col)),
                              sqlite3_column_bytes(s, col)));
    case Dataset::FieldType::Date: {
        const char *t = reinterpret_cast<const char *>(sqlite3_column_text(s, col));
        const int n = sqlite3_column_bytes(s, col);
        // "yyyy-MM-dd" read by hand: a large list's opening parses one per row.
        auto digits = [t](int from, int count) {
            int v = 0;
            for (int i = from; i < from + count; ++i) {
                if (t[i] < '0' || t[i] > '9')
                    return -1;
                v = v * 10 + (t[i] - '0');
            }
            return v;
        };
        if (n >= 10 && t[4] == '-' && t[7] == '-') {
            const int y = digits(0, 4), m = digits(5, 2), day = digits(8, 2);
            if (y > 0 && m >= 0 && day >= 0) {
                const QDate d(y, m, day);
                return d.isValid() ? QVariant(d) : QVariant();
            }
        }
        const QDate d = QDate::fromString(QString::fromLatin1(t, std::min(n, 10)), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Dataset::FieldType::Blob:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(s, col)),
                                   sqlite3_column_bytes(s, col)));
    default:
        switch (storage) {
        case SQLITE_INTEGER:
            return QVariant(qint64(sqlite3_column_int64(s, col)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(s, col));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(s, col)),
                                       sqlite3_column_bytes(s, col)));
        default:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, col)),
                                  sqlite3_column_bytes(s, col)));
        }
    }
}

// Shares one QString among equal short texts of a column (an ingredient's
// name in a million composition rows). Gives up on a column whose values
// are mostly distinct, where sharing would only cost time.
class TextInterner
{
public:
    QString get(const char *bytes, int size)
    {
        if (m_off)
            return QString::fromUtf8(bytes, size);
        const QByteArrayView key(bytes, size);
        const size_t h = qHash(key);
        if (m_slots.empty())
            m_slots.resize(1024);
        size_t mask = m_slots.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (!slot.used) {
                slot = Slot{true, h, QByteArray(bytes, size), QString::fromUtf8(bytes, size)};
                if (++m_count * 2 > m_slots.size())
                    grow();
                ++m_seen;
                if (m_seen > 4096 && m_count * 2 > m_seen)
                    m_off = true;
                return m_slots[find(h, key)].text;
            }
            if (slot.hash == h && QByteArrayView(slot.bytes) == key) {
                ++m_seen;
                return slot.text;
            }
        }
    }

private:
    struct Slot
    {
        bool used = false;
        size_t hash = 0;
        QByteArray bytes;
        QString text;
    };
    size_t find(size_t h, QByteArrayView key) const
    {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask)
            if (m_slots[i].used && m_slots[i].hash == h && QByteArrayView(m_slots[i].bytes) == key)
                return i;
    }
    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (Slot &slot : old) {
            if (!slot.used)
                continue;
            size_t i = slot.hash & mask;
            while (m_slots[i].used)
                i = (i + 1) & mask;
            m_slots[i] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
    size_t m_seen = 0;
    bool m_off = false;
};

// Characters as the file counts them: a pair of surrogates is one.
int characterCount(const QString &s)
{
    int n = 0;
    for (int i = 0; i < s.size(); ++i, ++n)
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
    return n;
}

int compareValues(const QVariant &a, const QVariant &b)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (a.typeId()) {
    case QMetaType::QString:
        return UnicodeText::compareNoCase(a.toString(), b.toString());
    case QMetaType::QDate:
        return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    default: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    }
}

} // namespace

Dataset::Dataset(const QString &name, Connection *connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    setObjectName(name);
}

Dataset::~Dataset()
{
    if (m_master) {
        auto &d = m_master->m_details;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
    // The definitions, not m_fields: a closed dataset has no fields but its
    // sources still know it.
    for (const Field &f : m_lookupDefs)
        if (f.lookupSource)
            f.lookupSource->m_lookupUsers.removeAll(this);
}

void Dataset::setSql(const QString &sql)
{
    if (isOpen())
        throw DbError(
            QStringLiteral("Нельзя менять текст открытого набора данных %1.").arg(objectName()));
    m_sql = sql;
    m_tableName.clear();
}

void Dataset::setTableName(const QString &table)
{
    if (isOpen())
        throw DbError(
            QStringLiteral("Нельзя менять таблицу открытого набора данных %1.").arg(objectName()));
    m_tableName = table;
    m_sql.clear();
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name, value);
}

QVariant Dataset::param(const QString &name) const
{
    return m_params.value(name);
}

void Dataset::addLookup(const QString &name, Dataset *source, const QString &keyField,
                        const QString &lookupKeyField, const QString &resultField, int size)
{
    Field f;
    f.name = name;
    f.type = FieldType::Lookup;
    f.size = size;
    f.lookupSource = source;
    f.keyField = keyField;
    f.lookupKeyField = lookupKeyField;
    f.resultField = resultField;
    m_lookupDefs.push_back(f);
    if (source && !source->m_lookupUsers.contains(this))
        source->m_lookupUsers.append(this);
    if (isOpen()) {
        m_fieldByName.insert(name.toLower(), int(m_fields.size()));
        m_fields.push_back(f);
    }
}

void Dataset::setMaster(Dataset *master, const QString &linkField)
{
    if (m_master) {
        auto &d = m_master->m_details;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
    m_master = master;
    m_linkField = linkField;
    if (master)
        master->m_details.push_back(this);
    if (isOpen())
        masterMoved();
}

void Dataset::setFilter(RecordFilter filter)
{
    m_filter = std::move(filter);
    if (isOpen() && m_filtered) {
        checkBrowse();
        rebuildVisible();
        setCurrent(m_visible.empty() ? -1 : 0);
        afterRowsChanged();
    }
}

void Dataset::setFiltered(bool on)
{
    if (m_filtered == on)
        return;
    m_filtered = on;
    if (isOpen()) {
        checkBrowse();
        rebuildVisible();
        setCurrent(m_visible.empty() ? -1 : 0);
        afterRowsChanged();
    }
}

void Dataset::fire(const Handler &h)
{
    if (h)
        h(*this);
}

void Dataset::open()
{
    if (isOpen())
        return;
    if (!m_connection)
        throw DbError(QStringLiteral("Набору данных %1 не задано соединение.").arg(objectName()));
    fire(beforeOpen);
    sqlite3 *db = m_connection->handle();

    const QString baseSql = m_tableName.isEmpty()
                                ? JetSql::toSqlite(m_sql)
                                : QStringLiteral("select * from %1").arg(quotedName(m_tableName));

    // First the plain text, to learn the columns and where they come from.
    std::vector<Field> fields;
    QStringList origins;
    QString originTable;
    bool single = true;
    {
        Statement probe(db, baseSql);
        sqlite3_stmt *s = probe.handle();
        const int n = sqlite3_column_count(s);
        QSet<QString> seen;
        for (int i = 0; i < n; ++i) {
            Field f;
            f.name = QString::fromUtf8(sqlite3_column_name(s, i));
            const char *decl = sqlite3_column_decltype(s, i);
            f.type = typeFromDecl(decl ? QString::fromUtf8(decl) : QString(), &f.size);
            const char *table = sqlite3_column_table_name(s, i);
            const char *origin = sqlite3_column_origin_name(s, i);
            f.originColumn = origin ? QString::fromUtf8(origin) : QString();
            const QString t = table ? QString::fromUtf8(table) : QString();
            if (t.isEmpty() ||
                (!originTable.isEmpty() && t.compare(originTable, Qt::CaseInsensitive)))
                single = false;
            if (originTable.isEmpty())
                originTable = t;
            if (seen.contains(f.name.toLower()))
                single = false; // duplicate names cannot be selected from outside
            seen.insert(f.name.toLower());
            fields.push_back(f);
        }
    }

    // With one origin table the rows carry its rowid: edits go back through
    // it, and pictures and long texts are read on demand. The outer select
    // names only what is kept, so SQLite never reads the pictures here.
    QString sql = baseSql;
    bool hasRowId = false;
    static const QRegularExpression lead(QStringLiteral("^\\s*select\\s+(?!distinct\\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (single && !originTable.isEmpty()) {
        const QRegularExpressionMatch m = lead.match(baseSql);
        if (m.hasMatch()) {
            QStringList cols{quotedName(QLatin1String(rowIdColumn))};
            QStringList direct{quotedName(originTable) + QStringLiteral(".rowid")};
            for (Field &f : fields) {
                const QString name = quotedName(f.name);
                const QString origin = quotedName(f.originColumn);
                if (f.type == FieldType::Blob) {
                    f.lazy = true;
                    cols << QStringLiteral("length(%1)").arg(name);
                    direct << QStringLiteral("length(%1)").arg(origin);
                } else if (f.type == FieldType::Memo) {
                    f.lazy = true;
                    cols << QStringLiteral("typeof(%1)").arg(name);
                    direct << QStringLiteral("typeof(%1)").arg(origin);
                } else {
                    cols << name;
                    direct << origin;
                }
            }
            // "select * from T ..." takes the column list in place of the star;
            // any other text is wrapped, which SQLite flattens.
            static const QRegularExpression star(
                QStringLiteral("^\\s*select\\s+\\*\\s+(?=from\\b)"),
                QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch sm = star.match(baseSql);
            const QString inner = m.captured(0) + quotedName(originTable) +
                                  QStringLiteral(".rowid AS ") +
                                  quotedName(QLatin1String(rowIdColumn)) + QStringLiteral(", ") +
                                  baseSql.mid(m.capturedEnd());
            const QString outer =
                sm.hasMatch()
                    ? QStringLiteral("select %1 ").arg(direct.join(QStringLiteral(", "))) +
                          baseSql.mid(sm.capturedEnd())
                    : QStringLiteral("select %1 from (%2)")
                          .arg(cols.join(QStringLiteral(", ")), inner);
            sqlite3_stmt *test = nullptr;
            const QByteArray text = outer.toUtf8();
            if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &test, nullptr) ==
                SQLITE_OK) {
                sql = outer;
                hasRowId = true;
            }
            sqlite3_finalize(test);
        }
    }
    if (!hasRowId) {
        for (Field &f : fields)
            f.lazy = false;
        single = false;
    }

    const int stride = int(fields.size()) + 1;
    m_cells.clear();
    m_deleted.clear();
    m_masterRows.reset();
    m_rowsRead = false;
    m_rowsOfKey = QVariant();
    m_fields = std::move(fields);
    m_stride = stride;
    m_hasRowId = hasRowId;
    m_originTable = single ? originTable : QString();
    m_fieldByName.clear();
    for (int i = 0; i < int(m_fields.size()); ++i) {
        m_fields[i].column = i + 1;
        m_fields[i].autoNumber = false;
        m_fieldByName.insert(m_fields[i].name.toLower(), i);
    }
    if (!m_originTable.isEmpty()) {
        // The INTEGER PRIMARY KEY of the table is its AutoNumber key.
        Statement info(db, QStringLiteral("pragma table_info(%1)").arg(quotedName(m_originTable)));
        while (info.step()) {
            if (info.column(5).toInt() == 1 &&
                info.column(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) ==
                    0) {
                const QString pk = info.column(1).toString();
                for (Field &f : m_fields)
                    if (f.originColumn.compare(pk, Qt::CaseInsensitive) == 0)
                        f.autoNumber = true;
            }
        }
    }
    for (const Field &l : m_lookupDefs) {
        m_fieldByName.insert(l.name.toLower(), int(m_fields.size()));
        m_fields.push_back(l);
    }

    // A detail whose rows the file finds by an index reads only its
    // master's rows, when the master has one; any other dataset reads all.
    const int link = m_master && hasRowId ? fieldIndex(m_linkField) : -1;
    if (link >= 0 && m_fields[link].type != FieldType::Lookup) {
        const QString byLink = QStringLiteral("select * from (%1) where %2 = :kovri_link")
                                   .arg(sql, quotedName(m_fields[link].name));
        bool indexed = false;
        sqlite3_stmt *plan = nullptr;
        const QByteArray text = QByteArray("explain query plan ") + byLink.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &plan, nullptr) ==
            SQLITE_OK) {
            indexed = true;
            while (sqlite3_step(plan) == SQLITE_ROW) {
                const QByteArray step(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
                // Any full scan or temporary table: the index does not carry it.
                if (!step.startsWith("SEARCH"))
                    indexed = false;
            }
        }
        sqlite3_finalize(plan);
        if (indexed)
            m_masterRows = std::make_unique<Statement>(db, byLink);
    }
    if (!m_masterRows) {
        m_rowsStatement = std::make_unique<Statement>(db, sql);
        m_rowsStatement->bind(m_params);
        fetchRows(*m_rowsStatement);
        m_rowsStatement->reset();
    }

    m_state = State::Browse;
    m_readStamp = m_connection->changeStamp();
    m_heldSql = m_sql;
    m_narrowed = false;
    m_narrowIds.clear();
    if (!m_narrowWhere.isEmpty() && m_hasRowId && !m_originTable.isEmpty())
        readNarrowing(m_narrowWhere);
    m_narrowWhere.clear();
    invalidateIndexes();
    rebuildVisible();
    m_cur = m_visible.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.empty();
    connect(m_connection, &Connection::aboutToClose, this, &Dataset::close, Qt::UniqueConnection);
    // The details follow first, so that the handlers below see them.
    notifyDetails();
    emit opened();
    emit layoutReset();
    emit stateChanged();
    emit currentChanged();
    for (Dataset *u : std::as_const(m_lookupUsers))
        if (u->isOpen())
            emit u->layoutReset();
    fire(afterOpen);
    fire(afterScroll);
}

void Dataset::fetchRows(Statement &st)
{
    sqlite3_stmt *s = st.handle();
    const std::vector<Field> &fields = m_fields;
    const int columns = m_stride - 1;
    std::vector<TextInterner> interners(columns);
    while (st.step()) {
        int col = 0;
        if (m_hasRowId)
            m_cells.emplace_back(qint64(sqlite3_column_int64(s, col++)));
        else
            m_cells.emplace_back();
        for (int i = 0; i < columns; ++i, ++col) {
            const Field &f = fields[i];
            if (f.lazy) {
                // a marker: NULL, or the size / storage class of the value
                if (sqlite3_column_type(s, col) == SQLITE_NULL)
                    m_cells.emplace_back();
                else if (f.type == FieldType::Blob)
                    m_cells.emplace_back(qint64(sqlite3_column_int64(s, col)));
                else if (qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(s, col)),
                                 "null") != 0)
                    m_cells.emplace_back(true);
                else
                    m_cells.emplace_back();
            } else if (f.type == FieldType::Text && sqlite3_column_type(s, col) != SQLITE_NULL) {
                m_cells.emplace_back(
                    interners[i].get(reinterpret_cast<const char *>(sqlite3_column_text(s, col)),
                                     sqlite3_column_bytes(s, col)));
            } else {
                m_cells.push_back(readColumn(s, col, f.type));
            }
        }
        m_deleted.push_back(0);
    }
}

void Dataset::readMasterRows(const QVariant &masterValue)
{
    if (m_rowsRead && keyOf(m_rowsOfKey) == keyOf(masterValue))
        return;
    m_cells.clear();
    m_deleted.clear();
    m_rowsRead = false;
    m_lookupIndex.clear();
    if (masterValue.isNull())
        return;
    Statement &st = *m_masterRows;
    st.reset();
    QVariantMap params = m_params;
    params.insert(QStringLiteral("kovri_link"), masterValue);
    st.bind(params);
    fetchRows(st);
    m_rowsOfKey = masterValue;
    m_rowsRead = true;
}

void Dataset::close()
{
    if (!isOpen())
        return;
    // What the user typed is saved, as a move saves it; a caller that means
    // to drop it cancels first.
    postPending();
    fire(beforeClose);
    m_cells.clear();
    m_deleted.clear();
    m_masterRows.reset();
    m_rowsStatement.reset();
    m_rowsRead = false;
    m_rowsOfKey = QVariant();
    m_visible.clear();
    m_fields.clear();
    m_fieldByName.clear();
    m_buffer.clear();
    m_blobBuffer.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    m_state = State::Inactive;
    invalidateIndexes();
    notifyDetails();
    for (Dataset *u : std::as_const(m_lookupUsers))
        if (u->isOpen())
            emit u->layoutReset();
    fire(afterClose);
    emit closed();
    emit layoutReset();
    emit stateChanged();
}

void Dataset::requery()
{
    if (isOpen())
        postPending(); // reading the file again must not drop the user's edit
    QVariant key;
    if (isOpen() && m_cur >= 0 && m_hasRowId)
        key = m_cells[size_t(m_visible[m_cur]) * m_stride];
    close();
    open();
    if (key.isValid()) {
        for (int i = 0; i < int(m_visible.size()); ++i) {
            if (m_cells[size_t(m_visible[i]) * m_stride] == key) {
                setCurrent(i);
                break;
            }
        }
    }
}

void Dataset::readAgain(const QVariantMap &params)
{
    // Only a plain list read whole, unnarrowed, takes the short way.
    if (!isOpen() || !m_rowsStatement || m_narrowed || m_master) {
        close();
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            setParam(it.key(), it.value());
        open();
        return;
    }
    postPending();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        setParam(it.key(), it.value());
    m_cells.clear();
    m_deleted.clear();
    m_buffer.clear();
    m_blobBuffer.clear();
    m_rowsStatement->reset();
    m_rowsStatement->bind(m_params);
    fetchRows(*m_rowsStatement);
    m_rowsStatement->reset();
    m_readStamp = m_connection->changeStamp();
    invalidateIndexes();
    rebuildVisible();
    m_cur = m_visible.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.empty();
    notifyDetails();
    // Its followers see it as read afresh.
    emit opened();
    emit layoutReset();
    emit currentChanged();
    for (Dataset *u : std::as_const(m_lookupUsers))
        if (u->isOpen())
            emit u->layoutReset();
    fire(afterScroll);
}

namespace {

// "select * from T [where C] [order by O]": T, C and " order by O" (or empty).
bool splitNarrowing(const QString &sql, QString *table, QString *where, QString *order)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(\\w+)(?:\\s+where\\s+(.+?))?"
                       "(\\s+order\\s+by\\s+[\\w\\s,.]+?)?\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(sql);
    if (!m.hasMatch())
        return false;
    *table = m.captured(1);
    *where = m.captured(2);
    *order = m.captured(3);
    return true;
}

} // namespace

void Dataset::readNarrowing(const QString &where)
{
    Statement st(
        m_connection->handle(),
        QStringLiteral("select rowid from %1 where %2").arg(quotedName(m_originTable), where));
    st.bind(m_params);
    m_narrowIds.clear();
    while (st.step())
        m_narrowIds.push_back(sqlite3_column_int64(st.handle(), 0));
    std::sort(m_narrowIds.begin(), m_narrowIds.end());
    m_narrowed = true;
}

void Dataset::narrow(const QString &sql, const QVariantMap &params)
{
    QString table, where, order, heldTable, heldWhere, heldOrder;
    const bool narrowing = !m_master && splitNarrowing(sql, &table, &where, &order);
    const QString base = QStringLiteral("select * from ") + table + order;
    const bool served = narrowing && isOpen() && m_hasRowId &&
                        splitNarrowing(m_heldSql, &heldTable, &heldWhere, &heldOrder) &&
                        heldWhere.isEmpty() && heldTable == table && heldOrder == order &&
                        m_originTable.compare(table, Qt::CaseInsensitive) == 0 &&
                        !changedSinceRead();
    if (!served) {
        close();
        m_sql = narrowing ? base : sql;
        m_tableName.clear();
        m_params = params;
        m_narrowWhere = narrowing ? where : QString();
        try {
            open();
        } catch (...) {
            m_narrowWhere.clear();
            m_sql = sql;
            throw;
        }
        m_heldSql = m_sql;
        m_sql = sql;
        return;
    }
    checkBrowse();
    m_params = params;
    if (where.isEmpty()) {
        m_narrowed = false;
        m_narrowIds.clear();
    } else {
        readNarrowing(where);
    }
    m_sql = sql;
    rebuildVisible();
    // As an opening shows it: at the first row, the details followed first.
    m_cur = m_visible.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.empty();
    notifyDetails();
    afterRowsChanged();
    emit currentChanged();
    fire(afterScroll);
}

bool Dataset::changedSinceRead() const
{
    return !isOpen() || !m_connection || m_connection->changeStamp() != m_readStamp;
}

void Dataset::followOwnWrite(const Connection::Stamp &before)
{
    // Only when nothing else wrote in between does the dataset still hold
    // the file as it is.
    if (before == m_readStamp)
        m_readStamp = m_connection->changeStamp();
}

void Dataset::invalidateIndexes()
{
    m_linkIndexValid = false;
    m_linkIndex.clear();
    m_lookupIndex.clear();
}

void Dataset::rebuildVisible()
{
    m_visible.clear();
    m_lookupIndex.clear();
    const int rows = m_stride ? int(m_cells.size() / m_stride) : 0;
    auto accept = [&](int r) {
        return !m_deleted[r] &&
               (!m_narrowed || std::binary_search(m_narrowIds.begin(), m_narrowIds.end(),
                                                  m_cells[size_t(r) * m_stride].toLongLong())) &&
               (!m_filtered || !m_filter || m_filter(*this, r));
    };
    if (m_master) {
        if (!m_master->isOpen() || m_master->m_cur < 0 || m_master->m_state == State::Insert)
            return;
        const int link = fieldIndex(m_linkField);
        if (link < 0)
            return;
        if (perMaster()) {
            const QVariant masterValue = m_master->value(m_linkField);
            readMasterRows(masterValue);
            const int n = m_stride ? int(m_cells.size() / m_stride) : 0;
            const int col = m_fields[link].column;
            // A row whose link value was edited since belongs to another master.
            const QString key = keyOf(masterValue);
            for (int r = 0; r < n; ++r)
                if (accept(r) && keyOf(m_cells[size_t(r) * m_stride + col]) == key)
                    m_visible.push_back(r);
        } else if (!m_linkIndexValid) {
            m_linkIndex.clear();
            const int col = m_fields[link].column;
            for (int r = 0; r < rows; ++r)
                m_linkIndex[keyOf(m_cells[size_t(r) * m_stride + col])].push_back(r);
            m_linkIndexValid = true;
        }
        if (!perMaster()) {
            const QVariant masterValue = m_master->value(m_linkField);
            if (masterValue.isNull())
                return;
            const auto it = m_linkIndex.constFind(keyOf(masterValue));
            if (it != m_linkIndex.constEnd())
                for (int r : *it)
                    if (accept(r))
                        m_visible.push_back(r);
        }
    } else {
        m_visible.reserve(rows);
        for (int r = 0; r < rows; ++r)
            if (accept(r))
                m_visible.push_back(r);
    }
    if (!m_sortKeys.isEmpty()) {
        struct Key
        {
            int field;
            bool ascending;
        };
        std::vector<Key> keys;
        for (const SortKey &k : std::as_const(m_sortKeys)) {
            const int fi = fieldIndex(k.field);
            if (fi >= 0)
                keys.push_back({fi, k.ascending});
        }
        if (keys.empty())
            return;
        // The values are read once per row, not once per comparison.
        const size_t width = keys.size();
        std::vector<QVariant> values;
        values.reserve(m_visible.size() * width);
        for (int r : m_visible)
            for (const Key &k : keys)
                values.push_back(cell(r, k.field));
        std::vector<int> order(m_visible.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (size_t k = 0; k < width; ++k) {
                const int c =
                    compareValues(values[size_t(a) * width + k], values[size_t(b) * width + k]);
                if (c != 0)
                    return keys[k].ascending ? c < 0 : c > 0;
            }
            return false;
        });
        std::vector<int> sorted(m_visible.size());
        for (size_t i = 0; i < order.size(); ++i)
            sorted[i] = m_visible[size_t(order[i])];
        m_visible = std::move(sorted);
    }
}

void Dataset::masterMoved()
{
    if (!isOpen())
        return;
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    rebuildVisible();
    setCurrent(m_visible.empty() ? -1 : 0);
    afterRowsChanged();
}

void Dataset::afterRowsChanged()
{
    emit layoutReset();
    for (Dataset *u : std::as_const(m_lookupUsers))
        if (u->isOpen())
            emit u->layoutReset();
}

void Dataset::setCurrent(int index, bool scroll, bool atFirst, bool atLast)
{
    m_cur = index;
    // Only first/last and a failed next/prior set them, as the cursor
    // model the pages were written for has it; an empty set has both.
    m_bof = m_visible.empty() || atFirst;
    m_eof = m_visible.empty() || atLast;
    notifyDetails();
    emit currentChanged();
    if (scroll)
        fire(afterScroll);
}

void Dataset::notifyDetails()
{
    for (const auto &d : m_details)
        if (d && d->isOpen())
            d->masterMoved();
}

void Dataset::postPending()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    // A detail's pending row is posted before its master moves away, so
    // that a row it cannot post keeps the master where it was.
    for (const auto &d : m_details)
        if (d && d->isOpen())
            d->postPending();
}

void Dataset::checkBrowse()
{
    if (!isOpen())
        throw DbError(QStringLiteral("Набор данных %1 закрыт.").arg(objectName()));
    postPending();
}

void Dataset::first()
{
    checkBrowse();
    fire(beforeScroll);
    setCurrent(m_visible.empty() ? -1 : 0, true, true, false);
}

void Dataset::last()
{
    checkBrowse();
    fire(beforeScroll);
    setCurrent(int(m_visible.size()) - 1, true, false, true);
}

void Dataset::next()
{
    checkBrowse();
    if (m_visible.empty() || m_cur >= int(m_visible.size()) - 1) {
        m_eof = true;
        return;
    }
    fire(beforeScroll);
    setCurrent(m_cur + 1);
}

void Dataset::prior()
{
    checkBrowse();
    if (m_cur <= 0) {
        m_bof = true;
        return;
    }
    fire(beforeScroll);
    setCurrent(m_cur - 1);
}

void Dataset::setRecNo(int recNo)
{
    checkBrowse();
    if (recNo < 1 || recNo > int(m_visible.size()))
        return;
    if (recNo - 1 == m_cur)
        return;
    fire(beforeScroll);
    setCurrent(recNo - 1);
}

bool Dataset::locate(const QString &fieldName, const QVariant &value)
{
    checkBrowse();
    const int fi = fieldIndex(fieldName);
    if (fi < 0)
        throw DbError(
            QStringLiteral("В наборе данных %1 нет поля %2.").arg(objectName(), fieldName));
    const QString key = keyOf(value);
    for (int i = 0; i < int(m_visible.size()); ++i) {
        if (keyOf(cell(m_visible[i], fi)) == key) {
            fire(beforeScroll);
            setCurrent(i);
            return true;
        }
    }
    return false;
}

bool Dataset::locateRowId(qint64 rowId)
{
    checkBrowse();
    if (!m_hasRowId)
        return false;
    for (int i = 0; i < int(m_visible.size()); ++i) {
        if (m_cells[size_t(m_visible[i]) * m_stride].toLongLong() == rowId) {
            fire(beforeScroll);
            setCurrent(i);
            return true;
        }
    }
    return false;
}

bool Dataset::showWrittenRow(qint64 rowId, int at)
{
    checkBrowse();
    if (!m_hasRowId || m_originTable.isEmpty())
        return false;
    // A detail may have read it already, for its master.
    if (locateRowId(rowId))
        return true;
    if (perMaster()) {
        // Its master's rows are few: read again, they come in their order.
        m_rowsRead = false;
        rebuildVisible();
        afterRowsChanged();
        return locateRowId(rowId);
    }
    {
        Statement st(m_connection->handle(),
                     QStringLiteral("select count(*) from %1 where rowid = ?")
                         .arg(quotedName(m_originTable)));
        st.bind(1, QVariant(rowId));
        if (!st.step() || st.column(0).toLongLong() == 0)
            return false;
    }
    const int row = int(m_deleted.size());
    m_cells.grow(m_stride);
    m_deleted.push_back(0);
    m_cells[size_t(row) * m_stride] = QVariant(rowId);
    reloadRow(row);
    if (m_narrowed) // shown, as a posted row is
        m_narrowIds.insert(std::upper_bound(m_narrowIds.begin(), m_narrowIds.end(), rowId), rowId);
    m_lookupIndex.clear();
    if (m_master) {
        m_linkIndexValid = false;
        rebuildVisible();
        afterRowsChanged();
        return locateRowId(rowId);
    }
    if (at < 0 || at > int(m_visible.size()))
        at = m_cur < 0 ? int(m_visible.size()) : m_cur;
    m_visible.insert(m_visible.begin() + at, row);
    m_linkIndexValid = false;
    afterRowsChanged();
    fire(beforeScroll);
    setCurrent(at);
    return true;
}

qint64 Dataset::rowId() const
{
    if (m_cur < 0 || !m_hasRowId)
        return -1;
    return m_cells[size_t(m_visible[m_cur]) * m_stride].toLongLong();
}

int Dataset::fieldIndex(const QString &name) const
{
    return m_fieldByName.value(name.toLower(), -1);
}

const Dataset::Field *Dataset::field(const QString &name) const
{
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &m_fields[i];
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const Field &f : m_fields)
        names << f.name;
    return names;
}

int Dataset::currentRow() const
{
    return m_cur < 0 ? -1 : m_visible[m_cur];
}

QVariant Dataset::convert(const QVariant &raw, FieldType type) const
{
    if (raw.isNull())
        return QVariant();
    switch (type) {
    case FieldType::Integer:
        return QVariant(int(raw.toLongLong()));
    case FieldType::Float:
        return QVariant(raw.toDouble());
    case FieldType::Bool:
        return QVariant(raw.toLongLong() != 0);
    case FieldType::Date: {
        if (raw.typeId() == QMetaType::QDate)
            return raw;
        const QDate d = QDate::fromString(raw.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Text:
    case FieldType::Memo:
        return QVariant(raw.toString());
    case FieldType::Blob:
        return QVariant(raw.toByteArray());
    default:
        return raw;
    }
}

QVariant Dataset::typedValue(const Field &f, const QVariant &v) const
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    const bool isText = v.typeId() == QMetaType::QString;
    const QString text = isText ? v.toString().trimmed() : QString();
    auto refuse = [&](const QString &what) {
        return DbError(QStringLiteral("Значение «%1» не подходит полю «%2» набора данных %3: %4.")
                           .arg(v.toString(), f.name, objectName(), what));
    };
    switch (f.type) {
    case FieldType::Integer: {
        // A Long column: a text that is no whole number, or a number beyond
        // 32 bits, would otherwise be stored as 0 or wrapped.
        qint64 n = 0;
        bool ok = true;
        if (isText) {
            if (text.isEmpty())
                return QVariant();
            n = text.toLongLong(&ok);
        } else {
            const double d = v.toDouble(&ok);
            ok = ok && d >= double(std::numeric_limits<int>::min()) &&
                 d <= double(std::numeric_limits<int>::max());
            n = v.toLongLong();
        }
        if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            throw refuse(QStringLiteral("нужно целое число от %1 до %2")
                             .arg(std::numeric_limits<int>::min())
                             .arg(std::numeric_limits<int>::max()));
        return QVariant(int(n));
    }
    case FieldType::Float: {
        if (!isText)
            return convert(v, f.type);
        if (text.isEmpty())
            return QVariant();
        bool ok = false;
        QString t = text;
        const double d = QLocale::c().toDouble(t.replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        if (!ok)
            throw refuse(QStringLiteral("нужно число"));
        return QVariant(d);
    }
    case FieldType::Date: {
        if (!isText)
            return convert(v, f.type);
        if (text.isEmpty())
            return QVariant();
        QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        for (const char *format : {"dd.MM.yyyy", "d.M.yyyy"})
            if (!d.isValid())
                d = QDate::fromString(text, QLatin1String(format));
        if (!d.isValid())
            d = QLocale::system().toDate(text, QLocale::ShortFormat);
        if (!d.isValid())
            throw refuse(QStringLiteral("нужна дата"));
        return QVariant(d);
    }
    default:
        return convert(v, f.type);
    }
}

QVariant Dataset::fetchLazy(int row, const Field &f) const
{
    const QVariant marker = m_cells[size_t(row) * m_stride + f.column];
    if (marker.isNull())
        return QVariant();
    Statement st(m_connection->handle(),
                 QStringLiteral("select %1 from %2 where rowid = ?")
                     .arg(quotedName(f.originColumn), quotedName(m_originTable)));
    st.bind(1, m_cells[size_t(row) * m_stride]);
    if (!st.step())
        return QVariant();
    return convert(st.column(0), f.type);
}

QString Dataset::textHead(const QString &fieldName, int maxChars, qint64 *length) const
{
    const int fi = fieldIndex(fieldName);
    const bool inFile = fi >= 0 && m_fields[fi].lazy && m_fields[fi].type == FieldType::Memo &&
                        m_cur >= 0 && m_state == State::Browse;
    if (!inFile) {
        const QString all = text(fieldName);
        *length = all.size();
        return all.left(maxChars);
    }
    const Field &f = m_fields[fi];
    const int row = m_visible[m_cur];
    *length = 0;
    if (m_cells[size_t(row) * m_stride + f.column].isNull())
        return QString();
    // SQLite counts characters where Qt counts UTF-16 units; the head is
    // taken in characters and cut again in units.
    Statement st(m_connection->handle(),
                 QStringLiteral("select substr(%1, 1, :n), length(%1) from %2 where rowid = :r")
                     .arg(quotedName(f.originColumn), quotedName(m_originTable)));
    st.bind(
        {{QStringLiteral("n"), maxChars}, {QStringLiteral("r"), m_cells[size_t(row) * m_stride]}});
    if (!st.step())
        return QString();
    const QString head = st.column(0).toString();
    *length = qMax<qint64>(st.column(1).toLongLong(), head.size());
    return head.left(maxChars);
}

QVariant Dataset::cell(int row, int fi) const
{
    const Field &f = m_fields[fi];
    if (f.type == FieldType::Lookup) {
        if (!f.lookupSource)
            return QVariant();
        const QVariant key = rowValue(row, f.keyField);
        if (key.isNull())
            return QVariant();
        QVariant v = f.lookupSource->lookup(f.lookupKeyField, key, f.resultField);
        if (f.size > 0 && v.typeId() == QMetaType::QString)
            v = v.toString().left(f.size);
        return v;
    }
    if (f.lazy)
        return fetchLazy(row, f);
    return m_cells[size_t(row) * m_stride + f.column];
}

QVariant Dataset::rowValue(int row, const QString &fieldName) const
{
    const int fi = fieldIndex(fieldName);
    if (fi < 0 || row < 0)
        return QVariant();
    return cell(row, fi);
}

QVariant Dataset::value(const QString &fieldName) const
{
    const int fi = fieldIndex(fieldName);
    if (fi < 0) {
        if (!isOpen())
            return QVariant();
        throw DbError(
            QStringLiteral("В наборе данных %1 нет поля %2.").arg(objectName(), fieldName));
    }
    const Field &f = m_fields[fi];
    if (m_state == State::Edit || m_state == State::Insert) {
        if (f.type == FieldType::Lookup) {
            if (!f.lookupSource)
                return QVariant();
            return f.lookupSource->lookup(f.lookupKeyField, value(f.keyField), f.resultField);
        }
        if (f.type == FieldType::Blob && m_blobBuffer.contains(fi))
            return m_blobBuffer.value(fi).isNull() ? QVariant() : QVariant(m_blobBuffer.value(fi));
        if (m_modified[fi] || m_state == State::Insert)
            return m_buffer[fi];
    }
    if (m_cur < 0)
        return QVariant();
    return cell(m_visible[m_cur], fi);
}

QVariant Dataset::valueAt(int index, const QString &fieldName) const
{
    const int fi = fieldIndex(fieldName);
    return valueAt(index, fi);
}

QVariant Dataset::valueAt(int index, int fi) const
{
    if (fi < 0 || index < 0 || index >= int(m_visible.size()))
        return QVariant();
    if (index == m_cur && (m_state == State::Edit || m_state == State::Insert))
        return value(m_fields[fi].name);
    return cell(m_visible[index], fi);
}

bool Dataset::isNullAt(int index, const QString &fieldName) const
{
    const int fi = fieldIndex(fieldName);
    if (fi < 0 || index < 0 || index >= int(m_visible.size()))
        return true;
    const Field &f = m_fields[fi];
    if (!f.lazy || (index == m_cur && (m_state == State::Edit || m_state == State::Insert)))
        return valueAt(index, fi).isNull();
    return m_cells[size_t(m_visible[index]) * m_stride + f.column].isNull();
}

QVariant Dataset::lookup(const QString &keyField, const QVariant &key,
                         const QString &resultField) const
{
    if (!isOpen())
        return QVariant();
    const int kf = fieldIndex(keyField);
    const int rf = fieldIndex(resultField);
    if (kf < 0 || rf < 0)
        return QVariant();
    auto it = m_lookupIndex.find(keyField.toLower());
    if (it == m_lookupIndex.end()) {
        QHash<QString, int> index;
        index.reserve(int(m_visible.size()));
        for (int r : m_visible) {
            const QString k = keyOf(cell(r, kf));
            if (!index.contains(k))
                index.insert(k, r);
        }
        it = m_lookupIndex.insert(keyField.toLower(), index);
    }
    const auto hit = it->constFind(keyOf(key));
    if (hit == it->constEnd())
        return QVariant();
    return cell(*hit, rf);
}

void Dataset::requireWritable() const
{
    if (!isOpen())
        throw DbError(QStringLiteral("Набор данных %1 закрыт.").arg(objectName()));
    if (m_originTable.isEmpty())
        throw DbError(QStringLiteral("Набор данных %1 только для чтения.").arg(objectName()));
}

void Dataset::setValue(const QString &fieldName, const QVariant &v)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(QStringLiteral("Набор данных %1 не в режиме правки.").arg(objectName()));
    const int fi = fieldIndex(fieldName);
    if (fi < 0)
        throw DbError(
            QStringLiteral("В наборе данных %1 нет поля %2.").arg(objectName(), fieldName));
    const Field &f = m_fields[fi];
    if (f.type == FieldType::Lookup)
        throw DbError(QStringLiteral("Поле %1 только для чтения.").arg(fieldName));
    if (f.type == FieldType::Blob) {
        setBlob(fieldName, v.isNull() ? QByteArray() : v.toByteArray());
        return;
    }
    m_buffer[fi] = typedValue(f, v);
    m_modified[fi] = 1;
    if (m_cur >= 0)
        emit rowUpdated(m_cur);
}

QByteArray Dataset::blob(const QString &fieldName) const
{
    return value(fieldName).toByteArray();
}

void Dataset::setBlob(const QString &fieldName, const QByteArray &data)
{
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(QStringLiteral("Набор данных %1 не в режиме правки.").arg(objectName()));
    const int fi = fieldIndex(fieldName);
    if (fi < 0 || m_fields[fi].type != FieldType::Blob)
        throw DbError(QStringLiteral("Поле %1 не хранит картинок.").arg(fieldName));
    m_blobBuffer.insert(fi, data);
    m_modified[fi] = 1;
}

void Dataset::loadBlobFromFile(const QString &fieldName, const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Не удалось прочитать файл %1.").arg(fileName));
    loadBlobFromStream(fieldName, f);
}

void Dataset::loadBlobFromStream(const QString &fieldName, QIODevice &device)
{
    setBlob(fieldName, device.readAll());
}

void Dataset::saveBlobToStream(const QString &fieldName, QIODevice &device) const
{
    const QByteArray b = blob(fieldName);
    if (device.write(b) != b.size())
        throw DbError(QStringLiteral("Не удалось записать картинку."));
}

void Dataset::insert()
{
    requireWritable();
    checkBrowse();
    // A detail row takes its master's value; without one it would be
    // written unlinked and never be shown again.
    const int link = m_master && !m_linkField.isEmpty() ? fieldIndex(m_linkField) : -1;
    QVariant linkValue;
    if (link >= 0) {
        if (m_master->isOpen() && m_master->m_cur >= 0 && m_master->m_state != State::Insert)
            linkValue = m_master->value(m_linkField);
        if (linkValue.isNull())
            throw DbError(
                QStringLiteral("Нельзя добавить запись в набор данных %1: в наборе данных "
                               "%2 нет сохранённой текущей записи.")
                    .arg(objectName(), m_master->objectName()));
    }
    fire(beforeInsert);
    fire(beforeScroll);
    m_buffer.assign(m_fields.size(), QVariant());
    m_modified.assign(m_fields.size(), 0);
    m_blobBuffer.clear();
    m_appending = false;
    if (link >= 0) {
        m_buffer[link] = convert(linkValue, m_fields[link].type);
        m_modified[link] = 1;
    }
    m_state = State::Insert;
    emit stateChanged();
    notifyDetails(); // the new row has no details yet
    fire(afterInsert);
    fire(afterScroll);
}

void Dataset::append()
{
    insert();
    m_appending = true;
}

void Dataset::edit()
{
    requireWritable();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_cur < 0)
        throw DbError(QStringLiteral("Набор данных %1 пуст.").arg(objectName()));
    fire(beforeEdit);
    m_buffer.assign(m_fields.size(), QVariant());
    m_modified.assign(m_fields.size(), 0);
    m_blobBuffer.clear();
    const int row = m_visible[m_cur];
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_fields[i].type != FieldType::Lookup && !m_fields[i].lazy)
            m_buffer[i] = m_cells[size_t(row) * m_stride + m_fields[i].column];
    m_state = State::Edit;
    emit stateChanged();
    fire(afterEdit);
}

void Dataset::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    fire(beforePost);

    QStringList columns;
    QVariantList values;
    for (int i = 0; i < int(m_fields.size()); ++i) {
        const Field &f = m_fields[i];
        if (!m_modified[i] || f.type == FieldType::Lookup)
            continue;
        QVariant v =
            f.type == FieldType::Blob
                ? (m_blobBuffer.value(i).isNull() ? QVariant() : QVariant(m_blobBuffer.value(i)))
                : m_buffer[i];
        if (f.type == FieldType::Text && f.size > 0 && characterCount(v.toString()) > f.size)
            throw DbError(QStringLiteral("Значение поля «%1» длиннее %2 символов: «%3».")
                              .arg(f.name)
                              .arg(f.size)
                              .arg(v.toString()));
        if (f.type == FieldType::Bool && !v.isNull())
            v = QVariant(v.toBool() ? 1 : 0);
        columns << quotedName(f.originColumn);
        values << v;
    }

    sqlite3 *db = m_connection->handle();
    if (m_state == State::Edit) {
        const int row = m_visible[m_cur];
        // What each detail follows, before and after: a changed link value
        // moves the detail too.
        QStringList linksBefore;
        for (const auto &d : m_details)
            linksBefore << (d ? keyOf(rowValue(row, d->m_linkField)) : QString());
        const QString ownLinkBefore = linkKey(row);
        if (!columns.isEmpty()) {
            QStringList sets;
            for (const QString &c : columns)
                sets << c + QStringLiteral(" = ?");
            Statement st(db, QStringLiteral("update %1 set %2 where rowid = ?")
                                 .arg(quotedName(m_originTable), sets.join(QStringLiteral(", "))));
            int i = 1;
            for (const QVariant &v : std::as_const(values))
                st.bind(i++, v);
            st.bind(i, m_cells[size_t(row) * m_stride]);
            const Connection::Stamp before = m_connection->changeStamp();
            st.step();
            followOwnWrite(before);
            if (sqlite3_changes(db) == 0)
                throw DbError(QStringLiteral("Запись набора данных %1 не найдена в файле %2: "
                                             "её удалили после того, как набор был открыт.")
                                  .arg(objectName(), m_connection->fileName()));
            reloadRow(row);
        }
        if (linkKey(row) != ownLinkBefore)
            m_linkIndexValid = false;
        m_state = State::Browse;
        m_buffer.clear();
        m_blobBuffer.clear();
        m_lookupIndex.clear();
        emit stateChanged();
        emit rowUpdated(m_cur);
        for (size_t k = 0; k < m_details.size(); ++k) {
            Dataset *d = m_details[k];
            if (d && d->isOpen() && keyOf(rowValue(row, d->m_linkField)) != linksBefore[int(k)])
                d->masterMoved();
        }
        for (Dataset *u : std::as_const(m_lookupUsers))
            if (u->isOpen())
                emit u->layoutReset();
        if (!columns.isEmpty())
            emit written();
        fire(afterPost);
        return;
    }

    // insert
    QString sql;
    if (columns.isEmpty()) {
        sql = QStringLiteral("insert into %1 default values").arg(quotedName(m_originTable));
    } else {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(quotedName(m_originTable), columns.join(QStringLiteral(", ")),
                       marks.join(QStringLiteral(", ")));
    }
    Statement st(db, sql);
    int i = 1;
    for (const QVariant &v : std::as_const(values))
        st.bind(i++, v);
    const Connection::Stamp before = m_connection->changeStamp();
    st.step();
    followOwnWrite(before);
    const qint64 rowid = sqlite3_last_insert_rowid(db);

    const int row = int(m_deleted.size());
    m_cells.grow(m_stride);
    m_deleted.push_back(0);
    m_cells[size_t(row) * m_stride] = QVariant(rowid);
    if (m_narrowed) // a new row stays shown, as after an insert into a read text
        m_narrowIds.insert(std::upper_bound(m_narrowIds.begin(), m_narrowIds.end(), rowid), rowid);
    reloadRow(row);
    int at = m_appending || m_cur < 0 ? int(m_visible.size()) : m_cur;
    m_visible.insert(m_visible.begin() + at, row);
    // The new row has the highest storage number: it goes last in its
    // bucket, where a full rebuild would put it too.
    if (m_linkIndexValid)
        m_linkIndex[linkKey(row)].push_back(row);
    m_lookupIndex.clear();
    m_state = State::Browse;
    m_buffer.clear();
    m_blobBuffer.clear();
    m_cur = at;
    m_bof = m_eof = false;
    emit stateChanged();
    afterRowsChanged();
    notifyDetails();
    emit currentChanged();
    emit written();
    fire(afterPost);
}

QString Dataset::linkKey(int row) const
{
    if (!m_master)
        return QString();
    const int link = fieldIndex(m_linkField);
    if (link < 0 || m_fields[link].column < 0)
        return QString();
    return keyOf(m_cells[size_t(row) * m_stride + m_fields[link].column]);
}

void Dataset::reloadRow(int row)
{
    QStringList cols;
    for (const Field &f : m_fields) {
        if (f.type == FieldType::Lookup)
            continue;
        if (f.lazy)
            cols << (f.type == FieldType::Blob
                         ? QStringLiteral("length(%1)").arg(quotedName(f.originColumn))
                         : QStringLiteral("typeof(%1) <> 'null'").arg(quotedName(f.originColumn)));
        else
            cols << quotedName(f.originColumn);
    }
    Statement st(m_connection->handle(),
                 QStringLiteral("select %1 from %2 where rowid = ?")
                     .arg(cols.join(QStringLiteral(", ")), quotedName(m_originTable)));
    st.bind(1, m_cells[size_t(row) * m_stride]);
    if (!st.step())
        return;
    int col = 0;
    for (const Field &f : m_fields) {
        if (f.type == FieldType::Lookup)
            continue;
        QVariant v = st.column(col++);
        if (f.lazy) {
            if (f.type == FieldType::Memo)
                v = v.toInt() ? QVariant(true) : QVariant();
        } else {
            v = convert(v, f.type);
        }
        m_cells[size_t(row) * m_stride + f.column] = v;
    }
}

void Dataset::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    fire(beforeCancel);
    // Leaving an insert returns to the row that was current before it.
    const bool wasInsert = m_state == State::Insert;
    if (wasInsert)
        fire(beforeScroll);
    m_state = State::Browse;
    m_buffer.clear();
    m_blobBuffer.clear();
    emit stateChanged();
    if (m_cur >= 0)
        emit rowUpdated(m_cur);
    if (wasInsert)
        notifyDetails();
    fire(afterCancel);
    if (wasInsert)
        fire(afterScroll);
}

void Dataset::remove()
{
    requireWritable();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_cur < 0)
        throw DbError(QStringLiteral("Набор данных %1 пуст.").arg(objectName()));
    fire(beforeDelete);
    fire(beforeScroll);
    const int row = m_visible[m_cur];
    Statement st(m_connection->handle(),
                 QStringLiteral("delete from %1 where rowid = ?").arg(quotedName(m_originTable)));
    st.bind(1, m_cells[size_t(row) * m_stride]);
    const Connection::Stamp before = m_connection->changeStamp();
    st.step();
    followOwnWrite(before);
    // Rebuilding the visible rows skips deleted ones: the link index stays
    // valid.
    m_deleted[row] = 1;
    m_visible.erase(m_visible.begin() + m_cur);
    m_lookupIndex.clear();
    m_cur = std::min(m_cur, int(m_visible.size()) - 1);
    // Only first/last and a failed next/prior set them, as the cursor
    // model the pages were written for has it; an empty set has both.
    m_bof = m_visible.empty();
    m_eof = m_visible.empty();
    afterRowsChanged();
    notifyDetails();
    emit currentChanged();
    emit written();
    fire(afterDelete);
    fire(afterScroll);
}

void Dataset::sortBy(const QString &fieldName, bool ascending)
{
    sortBy(fieldName.isEmpty() ? QVector<SortKey>() : QVector<SortKey>{{fieldName, ascending}});
}

void Dataset::sortBy(const QVector<SortKey> &keys)
{
    checkBrowse();
    m_sortKeys = keys;
    rebuildVisible();
    setCurrent(m_visible.empty() ? -1 : 0);
    afterRowsChanged();
}

} // namespace Kovri
