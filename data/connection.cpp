/*
 * Opens SQLite files and runs SQL on them, raising DbError with a Russian text when an opening or
 * a statement fails. Connection owns the handle and lends it to Statement, which compiles one
 * statement, binds values and steps through its rows. exec() splits a text, translates each piece
 * from the Jet dialect and runs it to its end, and Transaction brackets such calls with begin and
 * commit or rollback. Saved queries take the same path under an authorizer that limits what they
 * may do.
 */
#include "data/connection.h"

#include "data/unicodetext.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <optional>

#include <sqlite3.h>

namespace Kovri {

void SqliteCloser::operator()(sqlite3 *db) const
{
    // The v2 form tolerates statements that are still alive: SQLite then frees the connection when
    // the last of them is finalized.
    sqlite3_close_v2(db);
}

void StatementFinalizer::operator()(sqlite3_stmt *stmt) const
{
    sqlite3_finalize(stmt);
}

namespace {

// Part of the stored format in effect: a different count gives different keys, and existing files
// with a password would no longer open.
const int passwordIterations = 20000;

PasswordKeyFunction &passwordKeyFunction()
{
    // One replaceable function for the whole process; while it is empty, passwordHash() uses
    // passwordKey().
    static PasswordKeyFunction function;
    return function;
}

QByteArray passwordHash(const QString &password, const QByteArray &salt)
{
    // Creating a file and opening it both hash through here. A file made under one function opens
    // only under a function that gives the same bytes.
    if (const PasswordKeyFunction &f = passwordKeyFunction())
        return f(password, salt);
    return passwordKey(password, salt);
}

QString sqliteMessage(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("нет соединения");
}

// What went wrong, in the program's words, by SQLite's result code; SQLite's
// own English text and the statement go to the debug log only. A message
// raised by a trigger of the file is the file's own text and is kept.
QString sqliteReason(sqlite3 *db, int rc)
{
    const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    // The extended code is asked of the connection because rc itself is a primary code, which
    // cannot tell a trigger's message from other constraint failures.
    if (db && sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_TRIGGER)
        return detail;
    // The low byte of an extended code is its primary code: 266, a read error, gives 10,
    // SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_IOERR:
        return QStringLiteral("ошибка чтения или записи диска");
    case SQLITE_FULL:
        return QStringLiteral("на диске нет места");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("файл повреждён или не является базой данных");
    case SQLITE_CANTOPEN:
        return QStringLiteral("файл не открывается");
    case SQLITE_READONLY:
        return QStringLiteral("файл открыт только для чтения");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("нет прав на это действие");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("база занята другой программой");
    case SQLITE_NOMEM:
        return QStringLiteral("не хватает памяти");
    case SQLITE_TOOBIG:
        return QStringLiteral("значение слишком велико");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("запись не принята: значение длиннее поля или недопустимо");
    case SQLITE_MISMATCH:
        return QStringLiteral("значение не того типа");
    case SQLITE_SCHEMA:
        return QStringLiteral("устройство базы изменилось во время работы");
    case SQLITE_INTERRUPT:
        return QStringLiteral("действие прервано");
    default:
        break;
    }
    // SQLite reports a missing table or column with its general error code, so only the message
    // text tells it from a syntax error.
    if (detail.startsWith(QLatin1String("no such table")) ||
        detail.startsWith(QLatin1String("no such column")))
        return QStringLiteral("в файле нет нужной таблицы или столбца (это база другой программы "
                              "или другой версии)");
    return QStringLiteral("ошибка SQLite (код %1)").arg(rc);
}

// Notes the statement and SQLite's own words of a failure in the debug log.
void logFailure(sqlite3 *db, const QString &sql)
{
    // The statement is cut to 2000 characters to keep long scripts from flooding the log.
    qDebug("SQLite: %s; in: %s", db ? sqlite3_errmsg(db) : "no connection",
           qPrintable(sql.left(2000)));
}

// The file a statement works on, for its error messages.
QString databaseFile(sqlite3 *db)
{
    // SQLite gives an empty name for a temporary or in-memory database, hence the test of the
    // first character.
    const char *name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name && *name ? QString::fromUtf8(name) : QStringLiteral("(без файла)");
}

} // namespace

QByteArray passwordKey(const QString &password, const QByteArray &salt)
{
    // PBKDF2 with SHA-256, giving 32 bytes. The result depends on the UTF-8 form of the password,
    // the salt and the iteration count.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              passwordIterations, 32);
}

void setPasswordKeyFunction(PasswordKeyFunction function)
{
    passwordKeyFunction() = std::move(function);
}

// --- Statement -------------------------------------------------------------

Statement::Statement(sqlite3 *db, const QString &sql) : m_db(db), m_sql(sql)
{
    if (!db)
        throw DbError(QStringLiteral("Соединение с базой данных не открыто."));
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    // Only the first statement of the text is compiled, as no tail pointer is passed; a text with
    // several goes through splitStatements() first.
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr);
    // Owned before the result is examined, so the throw below leaks nothing.
    m_stmt.reset(stmt);
    if (rc != SQLITE_OK) {
        logFailure(db, sql);
        throw DbError(QStringLiteral("Ошибка в запросе к базе данных %1: %2.")
                          .arg(databaseFile(db), sqliteReason(db, rc)));
    }
}

void Statement::bind(int index, const QVariant &value)
{
    // Parameter indexes start at 1, whereas column() counts from 0. SQLite refuses to bind while a
    // statement is in the middle of its rows, so call reset() before binding new values.
    sqlite3_stmt *s = m_stmt.get();
    int rc = SQLITE_OK;
    if (value.isNull() || !value.isValid()) {
        rc = sqlite3_bind_null(s, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(s, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(s, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(s, index, value.toDouble());
            break;
        case QMetaType::QDate: {
            // Dates are stored as text such as 2024-03-05, which sorts in date order.
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as the local array is gone before
            // step() runs.
            const QByteArray t = value.toDate().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            // The time of day is dropped: 5 March 2024, 14:30 is bound as 2024-03-05, equal to the
            // plain date.
            const QByteArray t = value.toDateTime().date().toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray b = value.toByteArray();
            rc = sqlite3_bind_blob(s, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = value.toString().toUtf8();
            rc = sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) {
        logFailure(m_db, m_sql);
        throw DbError(QStringLiteral("Ошибка параметра запроса к базе данных %1: %2.")
                          .arg(databaseFile(m_db), sqliteReason(m_db, rc)));
    }
}

void Statement::bind(const QVariantMap &params)
{
    // Walks the statement's parameters, not the map, so surplus entries in the map are ignored. A
    // parameter without an entry keeps its earlier value, which is NULL on a fresh statement.
    sqlite3_stmt *s = m_stmt.get();
    const int n = sqlite3_bind_parameter_count(s);
    for (int i = 1; i <= n; ++i) {
        const char *raw = sqlite3_bind_parameter_name(s, i);
        // A bare "?" has no name and can only be bound by index.
        if (!raw)
            continue;
        // Skips the leading mark, so ":id" in the statement is looked up as "id".
        const QString name = QString::fromUtf8(raw + 1);
        // The name as written first: a bulk write binds thousands of times.
        const auto exact = params.constFind(name);
        if (exact != params.cend()) {
            bind(i, exact.value());
            continue;
        }
        // Jet ignores case in names, SQLite does not: ":Id" and ":id" are two parameters there,
        // and both find the entry "id" here.
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
                bind(i, it.value());
                break;
            }
        }
    }
}

bool Statement::step()
{
    // True means a row is ready for column(), false that the statement has finished. Statements
    // that return no rows also do their work here, so callers must step them at least once.
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Taken before the reset, while the connection still holds this failure's message. The reset
    // then ends the failed statement, so that it keeps no lock.
    const QString reason = sqliteReason(m_db, rc);
    logFailure(m_db, m_sql);
    sqlite3_reset(m_stmt.get());
    // What the user can act on, said in the program's words.
    if ((rc & 0xff) == SQLITE_READONLY)
        throw DbError(QStringLiteral("Изменения не сохранены: файл базы данных %1 открыт только "
                                     "для чтения.")
                          .arg(databaseFile(m_db)));
    if ((rc & 0xff) == SQLITE_FULL)
        throw DbError(QStringLiteral("Изменения не сохранены: на диске нет места для файла базы "
                                     "данных %1.")
                          .arg(databaseFile(m_db)));
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw DbError(
            QStringLiteral("База данных %1 занята другой программой.").arg(databaseFile(m_db)));
    throw DbError(QStringLiteral("Ошибка базы данных %1: %2.").arg(databaseFile(m_db), reason));
}

void Statement::reset()
{
    // Makes the statement ready to run again; the bound values stay until they are bound anew.
    sqlite3_reset(m_stmt.get());
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt.get());
}

QVariant Statement::column(int i) const
{
    sqlite3_stmt *s = m_stmt.get();
    // The type follows the stored value, not the column's declaration, so one column can yield
    // different types from row to row. The text and blob cases copy the bytes, since SQLite's
    // pointers do not outlast the next step. SQL NULL becomes an invalid QVariant.
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)),
                                          sqlite3_column_bytes(s, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(s, i)),
                                   sqlite3_column_bytes(s, i)));
    default:
        return QVariant();
    }
}

// --- Connection ------------------------------------------------------------

Connection::Connection(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

Connection::~Connection() = default;

Connection::Stamp Connection::changeStamp() const
{
    // Two counters are needed because each sees only half: total_changes counts rows written
    // through this connection, and data_version moves only when another connection commits.
    // Callers compare stamps for equality. A closed connection gives the default stamp.
    if (!m_db)
        return {};
    Stamp s;
    s.ownWrites = sqlite3_total_changes64(m_db.get());
    // Asking starts a reading, so another connection's commit shows at once.
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), "pragma data_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        s.otherCommits = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return s;
}

sqlite3 *Connection::handle() const
{
    // The statement-running methods get the handle here, so using a closed connection ends in a
    // DbError instead of a null pointer.
    if (!m_db)
        throw DbError(QStringLiteral("Соединение %1 с базой данных не открыто.").arg(objectName()));
    return m_db.get();
}

bool Connection::isReadOnly() const
{
    // SQLite answers 1 for read-only, 0 for writable and -1 for an unknown name; a closed
    // connection counts as not read-only.
    return m_db && sqlite3_db_readonly(m_db.get(), "main") == 1;
}

void Connection::open()
{
    if (m_db)
        return;
    // Tested first so that a missing file or a folder gets its own message instead of SQLite's
    // general one.
    const QFileInfo info(m_fileName);
    if (!info.exists() || !info.isFile())
        throw DbError(QStringLiteral("Не найден файл базы данных %1.").arg(m_fileName));

    sqlite3 *raw = nullptr;
    const QByteArray path = QFile::encodeName(m_fileName);
    // A file without its owner's write bit is read-only, as the read-only
    // attribute is on Windows, whoever runs the program.
    const bool writable = info.permissions() & QFileDevice::WriteOwner;
    // Without the create flag SQLite never makes a new file here. NOMUTEX leaves out its locking
    // of the connection, so two threads must not use this connection at the same time.
    const int rc = sqlite3_open_v2(
        path.constData(), &raw,
        (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually returns a handle even when opening fails, and it must be closed too; from
    // here on each throw does that.
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) {
        logFailure(raw, QStringLiteral("open"));
        throw DbError(QStringLiteral("Не удалось открыть базу данных %1: %2.")
                          .arg(m_fileName, sqliteReason(raw, rc)));
    }
    // A locked file is retried for up to 2000 milliseconds before the busy error appears.
    sqlite3_busy_timeout(raw, 2000);
    // Keeps result codes primary, so plain comparisons such as rc == SQLITE_BUSY in step() hold.
    sqlite3_extended_result_codes(raw, 0);

    // Reading the schema is what tells a database from any other file.
    sqlite3_stmt *probe = nullptr;
    // sqlite3_open_v2 does not read the content, so a text file would open without complaint; this
    // first query fails with SQLITE_NOTADB.
    int prc = sqlite3_prepare_v2(raw, "select count(*) from sqlite_master", -1, &probe, nullptr);
    if (prc == SQLITE_OK)
        prc = sqlite3_step(probe);
    // Must be read before the finalize, which ends the row.
    const bool noTables = prc == SQLITE_ROW && sqlite3_column_int(probe, 0) == 0;
    sqlite3_finalize(probe);
    if (noTables) // an empty file opens as an empty database: not one of ours
        throw DbError(QStringLiteral("Файл %1 не является базой данных.").arg(m_fileName));
    if (prc != SQLITE_ROW) {
        if (prc == SQLITE_BUSY || prc == SQLITE_LOCKED)
            throw DbError(
                QStringLiteral("База данных %1 заблокирована другой программой.").arg(m_fileName));
        if (prc == SQLITE_NOTADB)
            throw DbError(QStringLiteral("Файл %1 не является базой данных.").arg(m_fileName));
        logFailure(raw, QStringLiteral("select count(*) from sqlite_master"));
        throw DbError(QStringLiteral("Файл базы данных %1 повреждён: %2.")
                          .arg(m_fileName, sqliteReason(raw, prc)));
    }
    // A truncated file still has an intact first page; its header tells how
    // long the file must be.
    sqlite3_stmt *pages = nullptr;
    qint64 pageCount = 0, pageSize = 0;
    if (sqlite3_prepare_v2(raw, "pragma page_count", -1, &pages, nullptr) == SQLITE_OK &&
        sqlite3_step(pages) == SQLITE_ROW)
        pageCount = sqlite3_column_int64(pages, 0);
    sqlite3_finalize(pages);
    if (sqlite3_prepare_v2(raw, "pragma page_size", -1, &pages, nullptr) == SQLITE_OK &&
        sqlite3_step(pages) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(pages, 0);
    sqlite3_finalize(pages);
    if (pageCount * pageSize > info.size())
        throw DbError(QStringLiteral("Файл базы данных %1 повреждён: он короче, чем должен быть.")
                          .arg(m_fileName));

    // A page cache of 8 MB: the static cursors' first fetch reads a table
    // once, in order, and the system's file cache holds it already; a larger
    // cache only held a second copy of it (64 MB at the opening of 100,000
    // recipes). The filter indexes and the details' rows fit.
    sqlite3_exec(raw, "pragma cache_size = -8192", nullptr, nullptr, nullptr);
    UnicodeText::install(raw);
    // Handed over before the password check, because checkPassword() works through scalar() and so
    // needs handle(). If the check throws, the handle is taken back and the connection counts as
    // closed.
    m_db = std::move(db);
    try {
        checkPassword();
    } catch (...) {
        m_db.reset();
        throw;
    }
}

void Connection::checkPassword()
{
    sqlite3 *db = m_db.get();
    const QVariant hasTable = scalar(QStringLiteral(
        "select count(*) from sqlite_master where type='table' and name='dbsecurity'"));
    if (hasTable.toInt() == 0)
        return; // a file without a password
    Statement st(db, QStringLiteral("select salt, hash from dbsecurity"));
    // A password table without a row is treated like no password at all.
    if (!st.step())
        return;
    const QByteArray salt = st.column(0).toByteArray();
    const QByteArray hash = st.column(1).toByteArray();
    if (passwordHash(m_password, salt) != hash) {
        if (m_password.isEmpty())
            throw DbError(QStringLiteral("База данных %1 защищена паролем, а пароль не задан.")
                              .arg(m_fileName));
        throw DbError(QStringLiteral("Неверный пароль базы данных %1.").arg(m_fileName));
    }
}

void Connection::close()
{
    if (!m_db)
        return;
    // Sent while the handle is still valid, so that receivers can let go of their statements
    // first.
    emit aboutToClose();
    m_db.reset();
}

void Connection::exec(const QString &sql, const QVariantMap &params)
{
    // Each piece is compiled only after the one before has run, so a later one can use a table
    // made earlier. The same map serves all of them. Nothing is rolled back here: if the third
    // piece fails, the first two stand unless a Transaction surrounds the call.
    for (const QString &part : splitStatements(sql)) {
        Statement st(handle(), JetSql::toSqlite(part));
        st.bind(params);
        while (st.step()) {
        }
    }
}

QVariant Connection::scalar(const QString &sql, const QVariantMap &params)
{
    Statement st(handle(), JetSql::toSqlite(sql));
    st.bind(params);
    // Null stands both for no row and for a NULL in the first column; further rows are not read.
    return st.step() ? st.column(0) : QVariant();
}

qint64 Connection::lastInsertRowId() const
{
    // Belongs to the connection as a whole, so read it straight after the insert, before another
    // insert replaces it.
    return sqlite3_last_insert_rowid(handle());
}

int Connection::changes() const
{
    // Counts the rows of the latest insert, update or delete; a select in between leaves it
    // unchanged.
    return sqlite3_changes(handle());
}

QString Connection::savedQuerySql(const QString &name)
{
    const QVariant sql =
        scalar(QStringLiteral("select sql from savedqueries where name = :name"), {{"name", name}});
    // An entry whose text is NULL is reported in the same way as a missing one.
    if (sql.isNull())
        throw DbError(QStringLiteral("В базе данных %1 нет сохранённого запроса «%2».")
                          .arg(m_fileName, name));
    return sql.toString();
}

namespace {

// What a saved query may do. Its text comes from the database file, which may
// be a copy or an exchange file made anywhere: it reads and deletes rows of
// its own file and does nothing else — no attaching, pragmas, extensions,
// schema changes or transactions of its own.
struct SavedQueryRules
{
    bool dataStatement = false; // the statement reads or deletes rows
    bool refused = false;       // it asked for something not allowed
};

bool ownDatabase(const char *database)
{
    // SQLite passes a null name where no database is concerned. Attached files carry other names
    // and fail this test.
    return !database || qstrcmp(database, "main") == 0 || qstrcmp(database, "temp") == 0;
}

bool ownTable(const char *database, const char *table)
{
    // The first 7 characters are compared without regard to case, so SQLite's own tables,
    // sqlite_sequence for one, stay out of reach.
    return ownDatabase(database) && !(table && qstrnicmp(table, "sqlite_", 7) == 0);
}

int savedQueryAuthorizer(void *context, int action, const char *a, const char *b,
                         const char *database, const char *)
{
    auto *rules = static_cast<SavedQueryRules *>(context);
    bool allowed = false;
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_DELETE:
        rules->dataStatement = true;
        allowed = action == SQLITE_SELECT || ownTable(database, a);
        break;
    case SQLITE_READ:
        // The schema may be read (sqlite_master) but not outside the file.
        allowed = ownDatabase(database);
        break;
    case SQLITE_RECURSIVE:
        allowed = true;
        break;
    case SQLITE_FUNCTION:
        allowed = !b || qstricmp(b, "load_extension") != 0;
        break;
    default:
        break;
    }
    // Denial makes the compilation fail like any other error, so the flag records that the rules
    // were the cause.
    if (!allowed)
        rules->refused = true;
    return allowed ? SQLITE_OK : SQLITE_DENY;
}

// Installs the rules on a connection for the life of the guard.
class SavedQueryGuard
{
public:
    explicit SavedQueryGuard(sqlite3 *db) : m_db(db)
    {
        sqlite3_set_authorizer(m_db, savedQueryAuthorizer, &rules);
    }
    ~SavedQueryGuard() { sqlite3_set_authorizer(m_db, nullptr, nullptr); }
    SavedQueryGuard(const SavedQueryGuard &) = delete;
    SavedQueryGuard &operator=(const SavedQueryGuard &) = delete;

    // Passed to SQLite by address, so the guard must stay in place while installed, which is why
    // it cannot be copied.
    SavedQueryRules rules;

private:
    sqlite3 *m_db;
};

} // namespace

void Connection::runSavedQuery(const QString &name, const QVariantMap &params)
{
    // Fetched before the guard exists, so the rules apply to the query's own text alone.
    const QString sql = savedQuerySql(name);
    const QString refusal =
        QStringLiteral("Сохранённый запрос «%1» базы данных %2 не выполнен: он делает то, что "
                       "запросу этой базы не позволено (подключает другие файлы, меняет "
                       "настройки или устройство базы).")
            .arg(name, m_fileName);
    // Opened before the guard and committed after it, because the authorizer would deny begin and
    // commit. On an exception the guard goes first, which leaves the rollback free to run. SQLite
    // does not nest transactions, so the caller must not have one open.
    Transaction tr(*this);
    {
        SavedQueryGuard guard(handle());
        for (const QString &part : splitStatements(sql)) {
            // Cleared for each piece, so an earlier select cannot vouch for a later statement.
            guard.rules = {};
            // The optional lets just the compilation stand inside the try block; errors from
            // binding and stepping keep their own messages.
            std::optional<Statement> st;
            try {
                st.emplace(handle(), JetSql::toSqlite(part));
            } catch (const DbError &) {
                if (guard.rules.refused)
                    throw DbError(refusal);
                throw;
            }
            // A statement that neither reads nor deletes rows (VACUUM INTO
            // asks the rules nothing) is none of a saved query's business.
            if (guard.rules.refused || !guard.rules.dataStatement) {
                qDebug("saved query %s refused: %s", qPrintable(name), qPrintable(part));
                throw DbError(refusal);
            }
            st->bind(params);
            // The guard is still in force here, since SQLite may compile a statement again while
            // stepping if the schema has changed.
            while (st->step()) {
            }
        }
    }
    tr.commit();
}

void Connection::createDatabase(const QString &fileName, const QString &password,
                                const QStringList &statements, const QByteArray &fixedSalt)
{
    // Besides protecting an existing file, this makes the removal in the catch block below right:
    // the file there is the one made here.
    if (QFileInfo::exists(fileName))
        throw DbError(QStringLiteral("Файл %1 уже существует.").arg(fileName));
    sqlite3 *raw = nullptr;
    const QByteArray path = QFile::encodeName(fileName);
    const int rc = sqlite3_open_v2(path.constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqliteHandle db(raw);
    if (rc != SQLITE_OK) {
        logFailure(raw, QStringLiteral("create"));
        throw DbError(QStringLiteral("Не удалось создать базу данных %1: %2.")
                          .arg(fileName, sqliteReason(raw, rc)));
    }
    UnicodeText::install(raw);
    auto run = [&](const QString &sql, const QVariantMap &params = {}) {
        // Each string must be a single statement in SQLite's own dialect, as neither
        // splitStatements() nor toSqlite() is applied.
        Statement st(raw, sql);
        st.bind(params);
        while (st.step()) {
        }
    };
    try {
        // One transaction for tables, rows and password, so there is a single commit at the end
        // instead of one per statement.
        run(QStringLiteral("begin"));
        for (const QString &s : statements)
            run(s);
        if (!password.isEmpty()) {
            QByteArray salt = fixedSalt;
            if (salt.isEmpty()) {
                // 16 bytes are filled as 4 random 32-bit numbers. A caller's fixed salt makes the
                // stored hash repeatable.
                salt.resize(16);
                QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
            }
            run(QStringLiteral("create table dbsecurity (salt blob, hash blob)"));
            run(QStringLiteral("insert into dbsecurity values (:salt, :hash)"),
                {{"salt", salt}, {"hash", passwordHash(password, salt)}});
        }
        run(QStringLiteral("commit"));
    } catch (...) {
        // Closed before the removal, because Windows does not delete an open file; closing also
        // drops the unfinished transaction.
        db.reset();
        QFile::remove(fileName);
        throw;
    }
}

void Connection::vacuumInto(const QString &target)
{
    // VACUUM INTO refuses a target that already has content. It also cannot run inside a
    // transaction.
    QFile::remove(target);
    Statement st(handle(), QStringLiteral("vacuum into :target"));
    st.bind({{"target", target}});
    // Stepped directly rather than through step(), so that a failure can remove the partial file
    // and name both files.
    const int rc = sqlite3_step(st.handle());
    if (rc == SQLITE_DONE)
        return;
    const QString reason = sqliteReason(handle(), rc);
    logFailure(handle(), st.sql());
    sqlite3_reset(st.handle());
    QFile::remove(target);
    throw DbError(QStringLiteral("Не удалось записать сжатую копию базы данных %1 в %2: %3.")
                      .arg(m_fileName, target, reason));
}

void Connection::backupTo(const QString &target)
{
    // The copy grows under a temporary name, so a failed backup leaves an earlier target as it
    // was.
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    sqlite3 *raw = nullptr;
    const QByteArray path = QFile::encodeName(temp);
    if (sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        throw DbError(QStringLiteral("Не удалось создать файл %1.").arg(target));
    }
    SqliteHandle dest(raw);
    sqlite3_backup *b = sqlite3_backup_init(raw, "main", handle(), "main");
    // -1 copies all pages in one call; success is SQLITE_DONE, not SQLITE_OK. A null backup object
    // means the start itself failed.
    int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
    if (b)
        sqlite3_backup_finish(b);
    // The file must be closed before it is removed or renamed, which Windows refuses while it is
    // open.
    dest.reset();
    if (rc != SQLITE_DONE) {
        QFile::remove(temp);
        throw DbError(QStringLiteral("Не удалось скопировать базу данных в %1.").arg(target));
    }
    // QFile::rename() does not overwrite, so the old target has to go first.
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        throw DbError(QStringLiteral("Не удалось записать файл %1.").arg(target));
    }
}

QString Connection::errorText() const
{
    return sqliteMessage(m_db.get());
}

// --- Transaction -----------------------------------------------------------

Transaction::Transaction(Connection &connection) : m_connection(connection)
{
    m_connection.exec(QStringLiteral("begin"));
}

Transaction::~Transaction()
{
    if (!m_done) {
        // A destructor must not throw, least of all while another exception is passing; a rollback
        // can fail when SQLite has already rolled back by itself.
        try {
            m_connection.exec(QStringLiteral("rollback"));
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_connection.exec(QStringLiteral("commit"));
    // Set only after success, so a commit that throws is still followed by a rollback in the
    // destructor.
    m_done = true;
}

// --- Dialect ---------------------------------------------------------------

QString JetSql::toSqlite(const QString &jet)
{
    // "select top 5 name from fish order by name;" becomes "select name from fish order by name
    // limit 5". Only a TOP at the start of the text is translated, with a DISTINCT before it kept;
    // other text comes back unchanged.
    static const QRegularExpression top(
        QStringLiteral("^(\\s*select\\s+(?:distinct\\s+)?)top\\s+(\\d+)\\s+"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = top.match(jet);
    if (!m.hasMatch())
        return jet;
    QString rest = jet.mid(m.capturedEnd());
    // The closing semicolon and spaces must go, or the limit would land behind the end of the
    // statement.
    while (!rest.isEmpty() && (rest.endsWith(QLatin1Char(';')) || rest.back().isSpace()))
        rest.chop(1);
    return m.captured(1) + rest + QStringLiteral(" limit ") + m.captured(2);
}

QStringList splitStatements(const QString &sql)
{
    QStringList out;
    QString current;
    // Holds the character that ends the current quotation, null outside one. In "delete from a
    // where n = 'x;y'; select 1" the first semicolon is therefore text and the second a separator,
    // giving two statements. A doubled quote, as in 'it''s', closes and reopens at once and so
    // comes through intact.
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The last statement needs no semicolon; blank pieces are dropped here as above.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

QStringList tableColumns(sqlite3 *db, const QString &table)
{
    QStringList out;
    Statement s(db, QStringLiteral("pragma table_info(%1)").arg(quotedName(table)));
    while (s.step())
        out << s.column(1).toString();
    return out;
}

QString quotedName(const QString &name)
{
    QString n = name;
    // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the name early.
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

} // namespace Kovri
