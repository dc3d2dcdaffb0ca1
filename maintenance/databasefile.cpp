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
void syncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
#endif

void syncFolderOf(const QString &fileName)
{
#ifdef Q_OS_UNIX
    syncPath(QFileInfo(fileName).absolutePath(), O_RDONLY | O_DIRECTORY);
#else
    Q_UNUSED(fileName);
#endif
}

QStringList layoutTables(Schema::Database layout)
{
    static const QRegularExpression createTable(
        QStringLiteral("^\\s*create\\s+table\\s+\"?([^\"\\s(]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // A file from before a table was added is still a whole one: the
    // program adds that table when it opens the file.
    const QStringList later = Schema::addedTables(layout);
    QStringList tables;
    for (const QString &statement : Schema::statements(layout)) {
        const QRegularExpressionMatch m = createTable.match(statement);
        if (m.hasMatch() && !later.contains(m.captured(1)))
            tables << m.captured(1);
    }
    return tables;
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
    std::error_code error;
    // std::filesystem::rename replaces an existing target in one step on
    // POSIX and on Windows alike (QFile::rename refuses an existing target).
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), error);
    if (error)
        throw DbError(QStringLiteral("Не удалось заменить файл %1: %2")
                          .arg(QDir::toNativeSeparators(to),
                               QString::fromLocal8Bit(error.message().c_str())));
    syncFolderOf(to);
}

void writeCompact(const QString &source, const QString &target, const QString &password)
{
    QFile::remove(target);
    try {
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
    if (verdict != QLatin1String("ok"))
        throw DbError(QStringLiteral("Файл %1 повреждён: %2").arg(shown, verdict));

    QSet<QString> present;
    Statement st(c.handle(), QStringLiteral("select name from sqlite_master where type='table'"));
    while (st.step())
        present.insert(st.column(0).toString().toLower());
    QStringList missing;
    for (const QString &table : layoutTables(layout))
        if (!present.contains(table.toLower()))
            missing << table;
    if (!missing.isEmpty())
        throw DbError(QStringLiteral("В файле %1 нет таблиц этой базы: %2")
                          .arg(shown, missing.join(QStringLiteral(", "))));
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
    sync(replacement);
    replace(replacement, live);
    if (lock)
        sqlite3_exec(lock.get(), "rollback", nullptr, nullptr, nullptr);
}

} // namespace Kovri::DatabaseFile
