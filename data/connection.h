#pragma once

#include "data/dberror.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Kovri {

struct SqliteCloser
{
    void operator()(sqlite3 *db) const;
};
struct StatementFinalizer
{
    void operator()(sqlite3_stmt *stmt) const;
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// One prepared statement with named parameters (":name" in the text).
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql);

    // Binds every parameter of the statement whose name (without the colon)
    // is a key of `params`; the others stay NULL.
    void bind(const QVariantMap &params);
    void bind(int index, const QVariant &value);
    // One step; true while there is a row.
    bool step();
    void reset();

    int columnCount() const;
    QVariant column(int i) const; // by the value's storage class
    sqlite3_stmt *handle() const { return m_stmt.get(); }
    QString sql() const { return m_sql; }

private:
    sqlite3 *m_db;
    StatementHandle m_stmt;
    QString m_sql;
};

// A connection to one database file. It opens only an existing file, never
// creates one, and checks the password that the file records (a salted hash:
// a check, not encryption). Every connection compares text case-insensitively
// for Cyrillic as well as Latin letters.
class Connection : public QObject
{
    Q_OBJECT
public:
    explicit Connection(const QString &name, QObject *parent = nullptr);
    ~Connection() override;

    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString fileName() const { return m_fileName; }
    void setPassword(const QString &password) { m_password = password; }
    QString password() const { return m_password; }

    // Throws DbError with a readable message when the file is missing, not a
    // database, damaged, locked by another program or the password is wrong;
    // the file is left untouched in every such case.
    void open();
    void close();
    bool isOpen() const { return bool(m_db); }
    // Open, but the file takes no changes (no write permission, a read-only
    // disk, or no owner's write bit): every write raises a DbError that says so.
    bool isReadOnly() const;
    sqlite3 *handle() const;

    // Runs one or more statements separated by ";" with named parameters.
    void exec(const QString &sql, const QVariantMap &params = {});
    QVariant scalar(const QString &sql, const QVariantMap &params = {});
    qint64 lastInsertRowId() const;
    int changes() const;
    // Moves on with every write to the file: through this connection, or a
    // commit by any other connection or process. Equal stamps mean the file
    // holds what it held.
    struct Stamp
    {
        qint64 ownWrites = -1;
        qint64 otherCommits = -1;
        bool operator==(const Stamp &o) const
        {
            return ownWrites == o.ownWrites && otherCommits == o.otherCommits;
        }
        bool operator!=(const Stamp &o) const { return !(*this == o); }
    };
    Stamp changeStamp() const;

    // Saved queries live in the file itself, in the table `savedqueries`.
    QString savedQuerySql(const QString &name);
    void runSavedQuery(const QString &name, const QVariantMap &params);

    // Creates a new database file (replacing none: fails if it exists) with
    // the given statements and the password recorded.
    // A fixed `salt` makes the file the same on every run (the demo folder).
    static void createDatabase(const QString &fileName, const QString &password,
                               const QStringList &statements, const QByteArray &salt = {});
    // Writes a compacted copy of the open database to `target`.
    void vacuumInto(const QString &target);
    // Copies the open database, consistently, to `target` (online backup).
    void backupTo(const QString &target);

    QString errorText() const;

signals:
    void aboutToClose();

private:
    void checkPassword();

    QString m_fileName;
    QString m_password;
    SqliteHandle m_db;
};

// Rolls back unless committed; as a scope guard around many writes.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

// The Jet dialect of the program's query texts in its SQLite form:
// "select top N ..." becomes "select ... limit N".
namespace JetSql {
QString toSqlite(const QString &jet);
}

// The key a password gives with a file's salt (PBKDF2 with SHA-256, 20,000
// rounds): what a password-protected file records and every opening checks.
// About 40 ms of work, on purpose.
QByteArray passwordKey(const QString &password, const QByteArray &salt);

// A stand-in for passwordKey in every check and every new file, while set
// (empty: passwordKey itself). The test programs set a memo of passwordKey,
// so that the many openings of one fixture file cost one derivation; the keys,
// and so the files, are the same as without it.
using PasswordKeyFunction =
    std::function<QByteArray(const QString &password, const QByteArray &salt)>;
void setPasswordKeyFunction(PasswordKeyFunction function);

// Splits a text of several statements at the semicolons outside quotes.
QStringList splitStatements(const QString &sql);

// The names of a table's columns, in their order; empty when there is no
// such table.
QStringList tableColumns(sqlite3 *db, const QString &table);

// A table or column name as SQL quotes it, in double quotes with a quote
// inside doubled, so that any name reads as that name and nothing more.
QString quotedName(const QString &name);

} // namespace Kovri
