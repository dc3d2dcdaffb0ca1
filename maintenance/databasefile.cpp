/*
 * Makes, checks and swaps in whole database files. A compact copy is written, flushed and then
 * renamed over its target; writeCompact, sync and replace are the links of that chain and
 * copyCompact runs it from end to end. verify and dropForeignObjects both compare a file with the
 * layout from Schema: the first reports what is lacking, the second removes what is surplus.
 * replaceLive does the final rename over a database that other programs may be using. No state is
 * kept between calls, and failures are thrown as DbError.
 */
#include "maintenance/databasefile.h"

#include "data/connection.h"
#include "data/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Kovri::DatabaseFile {

namespace {

#ifdef Q_OS_UNIX
// fsync needs a descriptor, so the path is opened only for the flush. The caller picks the flags
// because a folder is opened with O_DIRECTORY and a file without it.
void syncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
#endif

// A new or renamed file also changes its folder, and on POSIX systems that entry is sure to be on
// the disk only once the folder itself is flushed. Elsewhere this does nothing.
void syncFolderOf(const QString &fileName)
{
#ifdef Q_OS_UNIX
    syncPath(QFileInfo(fileName).absolutePath(), O_RDONLY | O_DIRECTORY);
#else
    Q_UNUSED(fileName);
#endif
}

} // namespace

QString partName(const QString &target)
{
    return temporaryFileName(target, QCoreApplication::applicationPid());
}

void sync(const QString &fileName)
{
#ifdef Q_OS_UNIX
    syncPath(fileName, O_RDONLY);
#endif
    syncFolderOf(fileName);
}

void replace(const QString &from, const QString &to)
{
    // The error_code form of rename does not throw, so a failure can be turned into a DbError that
    // names the target.
    std::error_code error;
    // std::filesystem::rename replaces an existing target in one step on
    // POSIX and on Windows alike (QFile::rename refuses an existing target).
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), error);
    if (error)
        throw DbError(QStringLiteral("Не удалось заменить файл %1: %2")
                          .arg(QDir::toNativeSeparators(to),
                               QString::fromLocal8Bit(error.message().c_str())));
    // The rename is done by now; the flush makes the new folder entry survive a power cut.
    syncFolderOf(to);
}

void writeCompact(const QString &source, const QString &target, const QString &password)
{
    // SQLite's VACUUM INTO refuses a target that exists and is not empty, so a leftover has to go
    // first.
    QFile::remove(target);
    try {
        // The connection lives inside the try block: when something throws, it is destroyed before
        // the handler removes the target, so it is no longer in use at that point.
        Connection c(QStringLiteral("copy"));
        c.setFileName(source);
        c.setPassword(password);
        c.open();
        c.vacuumInto(target);
        c.close();
        sync(target);
    } catch (...) {
        QFile::remove(target);
        throw;
    }
}

void copyCompact(const QString &source, const QString &target, const QString &password)
{
    const QString part = partName(target);
    // Stands outside the try block because writeCompact removes its own unfinished file. Its
    // connection to `source` is closed when it returns, which is what lets `target` be the source
    // itself.
    writeCompact(source, part, password);
    try {
        replace(part, target);
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

void verify(const QString &fileName, const QString &password, Schema::Database layout)
{
    const QString shown = QDir::toNativeSeparators(fileName);
    Connection c(QStringLiteral("check"));
    c.setFileName(fileName);
    c.setPassword(password);
    c.open(); // missing, not a database, damaged header, wrong password
    QString verdict;
    try {
        verdict = c.scalar(QStringLiteral("pragma integrity_check(1)")).toString();
    } catch (const DbError &e) {
        throw DbError(QStringLiteral("Файл %1 повреждён: %2").arg(shown, e.message()));
    }
    if (verdict != QLatin1String("ok")) {
        // SQLite's verdict is English and technical: the log keeps it, the
        // user reads what it means.
        qDebug("integrity check of %s: %s", qPrintable(shown), qPrintable(verdict.left(2000)));
        // A verdict such as "CHECK constraint failed in recept" yields "recept" as the captured
        // table, and the user is told which table holds values its columns do not accept. Any
        // other verdict gets the general message.
        static const QRegularExpression check(QStringLiteral("^CHECK constraint failed in (\\S+)"));
        const QRegularExpressionMatch m = check.match(verdict);
        throw DbError(m.hasMatch()
                          ? QStringLiteral("Файл %1 повреждён: в таблице %2 есть значения, "
                                           "которых её столбцы не допускают (текст длиннее "
                                           "поля).")
                                .arg(shown, m.captured(1))
                          : QStringLiteral("Файл %1 повреждён: он не прошёл проверку "
                                           "целостности.")
                                .arg(shown));
    }

    // The tables and columns the data modules read when they open the file;
    // a table added to the layout later may be missing (the program adds it).
    const QStringList later = Schema::addedTables(layout);
    // Both lists are filled over the whole layout before anything is thrown, so the message names
    // all the gaps at once. Missing tables are reported ahead of missing columns.
    QStringList missingTables, missingColumns;
    for (const auto &[table, columns] : Schema::objects(layout).tables) {
        QStringList present;
        // table_info gives a row per column with the name in column 1, and no rows for a table
        // that does not exist; an empty list therefore means the table is missing.
        Statement st(c.handle(), QStringLiteral("pragma table_info(\"%1\")").arg(table));
        while (st.step())
            present << st.column(1).toString();
        if (present.isEmpty()) {
            if (!later.contains(table))
                missingTables << table;
            continue;
        }
        // SQLite compares column names without regard to case, so `Naz` in the file satisfies
        // `naz` in the layout.
        for (const QString &column : columns)
            if (!present.contains(column, Qt::CaseInsensitive))
                missingColumns << table + QLatin1Char('.') + column;
    }
    if (!missingTables.isEmpty())
        throw DbError(QStringLiteral("В файле %1 нет таблиц этой базы: %2")
                          .arg(shown, missingTables.join(QStringLiteral(", "))));
    if (!missingColumns.isEmpty())
        throw DbError(QStringLiteral("В файле %1 нет столбцов этой базы: %2")
                          .arg(shown, missingColumns.join(QStringLiteral(", "))));
    // A file of the program records the hash of its password; one without
    // it would open with any password at all.
    if (!password.isEmpty()) {
        // The order matters: counting the rows of a `dbsecurity` that does not exist would be an
        // SQL error, so the second query runs only after the first has found the table.
        const bool recorded =
            c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' "
                                    "and name = 'dbsecurity'"))
                    .toInt() > 0 &&
            c.scalar(QStringLiteral("select count(*) from dbsecurity")).toInt() > 0;
        if (!recorded)
            throw DbError(QStringLiteral("В файле %1 нет записи пароля базы данных: он открылся "
                                         "бы с любым паролем.")
                              .arg(shown));
    }
}

QStringList dropForeignObjects(const QString &fileName, Schema::Database layout)
{
    const Schema::Objects &own = Schema::objects(layout);
    // `dbsecurity` is added by hand so that the password record is kept along with the layout's
    // tables. Names are held in lower case and looked up the same way.
    QSet<QString> ownTables{QStringLiteral("dbsecurity")};
    for (const auto &table : own.tables)
        ownTables.insert(table.first.toLower());
    QSet<QString> ownIndexes;
    for (const QString &index : own.indexes)
        ownIndexes.insert(index.toLower());

    // A bare handle: none of the program's functions, so nothing in the file
    // can call into them on the way out.
    sqlite3 *raw = nullptr;
    const QByteArray path = QFile::encodeName(fileName);
    const int rc = sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite usually returns a handle even when opening fails, and it has to be closed too; so it
    // is handed over before the result is looked at.
    SqliteHandle db(raw);
    if (rc != SQLITE_OK)
        throw DbError(
            QStringLiteral("Не удалось открыть файл %1: %2")
                .arg(QDir::toNativeSeparators(fileName), QString::fromUtf8(sqlite3_errmsg(raw))));
    struct Foreign
    {
        QString type, name;
    };
    // The names are collected first and dropped afterwards: SQLite will not drop a table while a
    // query on the same connection is still reading. The inner block ends that query.
    QList<Foreign> foreign;
    {
        // Triggers first, so that none of them sees the rest go.
        Statement st(
            raw, QStringLiteral("select type, name from sqlite_master where name not like "
                                "'sqlite\\_%' escape '\\' order by case type when 'trigger' then "
                                "0 when 'view' then 1 when 'index' then 2 else 3 end, rowid"));
        while (st.step()) {
            const QString type = st.column(0).toString();
            const QString name = st.column(1).toString();
            // Only tables and indexes can belong to the layout, so a trigger or a view is foreign
            // whatever its name.
            const bool ours =
                (type == QLatin1String("table") && ownTables.contains(name.toLower())) ||
                (type == QLatin1String("index") && ownIndexes.contains(name.toLower()));
            if (!ours)
                foreign.append({type, name});
        }
    }
    if (foreign.isEmpty())
        return {};
    QStringList dropped;
    // All drops go into one transaction, so the file loses either every foreign object or none.
    QString sql = QStringLiteral("begin;");
    for (const Foreign &f : std::as_const(foreign)) {
        QString quoted = f.name;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        // Doubled quotes keep a name like a"b inside its identifier. Both values go into a single
        // arg() call, so a "%2" within a name is not taken for a placeholder. `if exists` lets a
        // drop pass when an earlier one already took the object along.
        sql += QStringLiteral("drop %1 if exists \"%2\";").arg(f.type, quoted);
        dropped << f.name;
    }
    sql += QStringLiteral("commit;");
    char *error = nullptr;
    if (sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        // sqlite3_exec stops at the first failing statement, before the `commit`, so the
        // transaction may still be open and is taken back here.
        sqlite3_exec(raw, "rollback", nullptr, nullptr, nullptr);
        throw DbError(QStringLiteral("Не удалось убрать из файла %1 чужие объекты: %2")
                          .arg(QDir::toNativeSeparators(fileName), reason));
    }
    return dropped;
}

void checkOpens(const QString &fileName, const QString &password)
{
    Connection c(QStringLiteral("check"));
    c.setFileName(fileName);
    c.setPassword(password);
    c.open();
}

void replaceLive(const QString &replacement, const QString &live)
{
    sqlite3 *raw = nullptr;
    SqliteHandle lock;
    if (QFileInfo::exists(live)) {
        const QByteArray path = QFile::encodeName(live);
        if (sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            lock.reset(raw);
            // Waits up to two seconds for the lock, so that a short write by another program does
            // not make the replacement fail.
            sqlite3_busy_timeout(raw, 2000);
            const int rc = sqlite3_exec(raw, "begin exclusive", nullptr, nullptr, nullptr);
            // A live file that is no database (the reason to restore it, often)
            // takes no lock and is simply replaced.
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                throw DbError(QStringLiteral("База данных %1 занята другой программой; она "
                                             "осталась без изменений.")
                                  .arg(QDir::toNativeSeparators(live)));
        } else {
            sqlite3_close_v2(raw);
        }
    }
    // Flushed before the rename: otherwise a power cut could leave the live name pointing at
    // content that never reached the disk.
    sync(replacement);
    replace(replacement, live);
    // Released only after the rename, so no other program can start writing to the old file in
    // between. The transaction wrote nothing; the rollback merely ends it.
    if (lock)
        sqlite3_exec(lock.get(), "rollback", nullptr, nullptr, nullptr);
}

} // namespace Kovri::DatabaseFile
