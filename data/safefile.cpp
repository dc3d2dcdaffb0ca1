/*
 * Replaces files by way of a temporary neighbour, and clears away such neighbours when their
 * process is gone. A SafeFile goes through open, write and commit in that order; a failure on the
 * way ends in fail, which removes the temporary file and throws. The process id inside each
 * temporary name links the two halves: removeStaleTemporaryFiles reads it back to tell a dead
 * run's leftovers from files still being written.
 */
#include "data/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace Kovri {

#endif

namespace {

// isTemporaryFileName spells this marker and the suffix out again in its pattern. Change them
// together, or leftovers are no longer recognised.
const QString temporaryMarker = QStringLiteral(".kovri-");
const QString temporarySuffix = QStringLiteral(".tmp");

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    // The bytes the file system holds, whatever the locale of the process.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Syncs only what has already reached the system, so commit flushes the QFile first.
bool syncToDisk(QFile &file)
{
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// A rename is only durable once the folder's entry is on the disk as well.
void syncFolder(const QString &folder)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
    // A folder that cannot be opened is passed over without an error, because the rename has
    // already happened by then.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

QString resolved(const QString &target)
{
    const QFileInfo info(target);
    if (info.isSymLink()) {
        const QString to = info.symLinkTarget();
        if (!to.isEmpty())
            return to;
    }
    return target;
}

} // namespace

FileWriteError::FileWriteError(const QString &fileName, const QString &reason)
    : FileError(QStringLiteral("Не удалось записать файл %1: %2").arg(fileName, reason)),
      m_fileName(fileName), m_reason(reason)
{
}

// Codes not listed, including 0 and the EBADF and EEXIST used in this class, fall to the default
// branch and show the caller's fallback text.
QString writeFailureReason(int error, const QString &fallback)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("на диске не хватает места");
    case EFBIG:
        return QStringLiteral("файл больше допустимого размера");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case EROFS:
        return QStringLiteral("диск открыт только для чтения");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case ENOENT:
        return QStringLiteral("папка не найдена");
    case EISDIR:
        return QStringLiteral("на этом месте находится папка");
    default:
        return fallback.isEmpty() ? QStringLiteral("неизвестная ошибка") : fallback;
    }
}

QString temporaryFileName(const QString &target, qint64 processId)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tail;
    // The terminating zero is left out of the range, so the index runs from 0 to 61.
    for (int i = 0; i < 6; ++i)
        tail += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    const QFileInfo info(target);
    // For "/home/ann/ktch.ini" and process 4321 this gives a name like
    // "/home/ann/.ktch.ini.kovri-4321-aZ3k9Q.tmp".
    return info.path() + QStringLiteral("/.") + info.fileName() + temporaryMarker +
           QString::number(processId) + QLatin1Char('-') + tail + temporarySuffix;
}

bool isTemporaryFileName(const QString &fileName, qint64 *processId)
{
    // At most ten digits are accepted, so the number always fits the 64-bit id. It can still
    // exceed a 32-bit process id, which processIsRunning checks for.
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.kovri-([0-9]{1,10})-[A-Za-z0-9]{6}\\.tmp$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return false;
    if (processId)
        *processId = m.captured(1).toLongLong();
    return true;
}

bool processIsRunning(qint64 processId)
{
    // To kill(), zero and negative ids mean process groups, not one process.
    if (processId <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE h = ::OpenProcess(SYNCHRONIZE, FALSE, DWORD(processId));
    // Being refused access proves that the process exists.
    if (!h)
        return ::GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = ::WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    ::CloseHandle(h);
    return running;
#else
    if (processId > 0x7fffffff)
        return false;
    // Signal 0 delivers nothing and only tests for the process. EPERM means that it exists but
    // belongs to another user.
    return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
#endif
}

int removeStaleTemporaryFiles(const QString &folder)
{
    const qint64 self = QCoreApplication::applicationPid();
    QDir dir(folder);
    int removed = 0;
    const QStringList names = dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                            QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        QString own = name;
        // A database journal of a temporary file belongs to its file.
        for (const char *companion : {"-journal", "-wal", "-shm"}) {
            // "x.tmp-journal" is judged as "x.tmp", so a journal is kept or removed by its file's
            // owner. The removal below still uses the full name.
            if (own.endsWith(QLatin1String(companion))) {
                own.chop(int(qstrlen(companion)));
                break;
            }
        }
        qint64 owner = 0;
        // Files of this process and of living ones are kept. If a dead run's id has been given to
        // a new process, its leftovers wait for a later start.
        if (!isTemporaryFileName(own, &owner) || owner == self || processIsRunning(owner))
            continue;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        // A link to a folder is removed as a link, so the folder it points to keeps its content.
        const bool gone = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively()
                                                            : QFile::remove(path);
        if (gone)
            ++removed;
    }
    return removed;
}

int removeLeftovers(const QString &programFolder, const QString &backupFolder)
{
    const QDir program(programFolder);
    QStringList folders{program.path(), program.filePath(QStringLiteral("db")),
                        program.filePath(QStringLiteral("db/copy")),
                        program.filePath(QStringLiteral("db/down"))};
    // An empty path would mean the current folder to QDir, so an unset backup folder is left out.
    if (!backupFolder.trimmed().isEmpty())
        folders << backupFolder;
    int removed = 0;
    for (const QString &folder : std::as_const(folders))
        removed += removeStaleTemporaryFiles(folder);
    return removed;
}

TemporaryFolder::TemporaryFolder(const QString &target)
{
    const qint64 self = QCoreApplication::applicationPid();
    // A name that is taken, or a mkdir that fails, leads to another random name. After 20 attempts
    // the path stays empty, which isValid reports; nothing is thrown.
    for (int attempt = 0; attempt < 20 && m_path.isEmpty(); ++attempt) {
        const QString name = temporaryFileName(target, self);
        if (QFileInfo::exists(name))
            continue;
        if (QDir().mkdir(name))
            m_path = name;
    }
}

TemporaryFolder::~TemporaryFolder()
{
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
}

SafeFile::SafeFile(const QString &target) : m_target(target) {}

SafeFile::~SafeFile()
{
    cancel();
}

// Callers save errno before making other calls, which could change it. The temporary file is gone
// before the exception leaves.
void SafeFile::fail(int error, const QString &fallback)
{
    const QString reason = writeFailureReason(error, fallback);
    cancel();
    throw FileWriteError(m_target, reason);
}

void SafeFile::open()
{
    cancel();
    // The temporary file goes beside the file a link points to, not beside the link, so the rename
    // in commit stays within one folder.
    const QString real = resolved(m_target);
    if (QFileInfo(real).isDir())
        fail(EISDIR, QString());
    const qint64 self = QCoreApplication::applicationPid();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString name = temporaryFileName(real, self);
        auto file = std::make_unique<QFile>(name);
        errno = 0;
        // NewOnly makes creation fail if the name exists, so no other file is emptied. Unbuffered
        // lets a full disk show up in write rather than later.
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            m_temporary = name;
            m_file = std::move(file);
            return;
        }
        const int error = errno;
        // Only a name collision is worth another try; any other error would come back with the
        // next name too.
        if (error != EEXIST)
            fail(error, file->errorString());
    }
    fail(EEXIST, QStringLiteral("не удалось создать временный файл"));
}

void SafeFile::write(const char *data, qint64 size)
{
    if (!m_file)
        fail(EBADF, QStringLiteral("файл не открыт"));
    while (size > 0) {
        errno = 0;
        const qint64 done = m_file->write(data, size);
        // A write may take only part: of 1000 bytes with 600 done, 400 remain for the next round.
        // Zero counts as failure, since the loop would otherwise never end.
        if (done <= 0) {
            const int error = errno;
            fail(error, m_file->errorString());
        }
        data += done;
        size -= done;
    }
}

void SafeFile::commit()
{
    if (!m_file)
        fail(EBADF, QStringLiteral("файл не открыт"));
    errno = 0;
    // The content must be on the disk before the rename, or a power cut could leave the target's
    // name on an incomplete file.
    if (!m_file->flush() || !syncToDisk(*m_file)) {
        const int error = errno;
        fail(error, m_file->errorString());
    }
    m_file->close();
    if (m_file->error() != QFileDevice::NoError)
        fail(errno, m_file->errorString());
    m_file.reset();

    const QString real = resolved(m_target);
    const QFileInfo old(real);
    // Set before the rename, so the target never appears with other permissions. A new target
    // keeps those the temporary file was created with.
    if (old.exists())
        QFile::setPermissions(m_temporary, old.permissions());

    std::error_code ec;
    // This rename replaces an existing target in one step, whereas QFile::rename refuses to
    // overwrite.
    std::filesystem::rename(nativePath(m_temporary), nativePath(real), ec);
    if (ec)
        fail(ec.value(), QString::fromStdString(ec.message()));
    // The temporary name no longer exists; clearing it leaves the destructor's cancel nothing to
    // remove.
    m_temporary.clear();
    syncFolder(old.path());
}

void SafeFile::cancel()
{
    // The file is closed before it is removed, as Windows needs. Calling this again, or after
    // commit, does nothing.
    m_file.reset();
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}

void writeFileSafely(const QString &target, const QByteArray &bytes)
{
    // If a step throws, the destructor drops the temporary file while the exception passes to the
    // caller.
    SafeFile file(target);
    file.open();
    file.write(bytes);
    file.commit();
}

} // namespace Kovri
