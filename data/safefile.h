#pragma once

#include "data/errors.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <stdexcept>

namespace Kovri {

// Writing a file so that a failure never destroys the one it replaces.
//
// Every file the program writes (the settings, the notes, backup copies,
// exchange files, the done list of the update) goes through SafeFile or
// writeFileSafely:
//  - the new content is written to a temporary file beside the target, every
//    write checked, then flushed and synced to the disk, and only then renamed
//    over the target in one step;
//  - any failure on the way (a full disk, a file-size limit, a folder that
//    refuses files) raises FileWriteError and removes the temporary file: the
//    old file stays byte for byte as it was;
//  - the temporary file carries a name the program recognises as its own
//    (".<target name>.kovri-<process id>-<six letters>.tmp"), so that one left
//    behind by a run that was killed is removed at the next start
//    (removeStaleTemporaryFiles), and no listing by a mask such as "*.ktch"
//    or "*.jpg" ever takes it for a real file.

// A file that could not be written. message() names the file and the
// reason in the program's words:
// "Не удалось записать файл <path>: <reason>".
class FileWriteError : public FileError
{
public:
    FileWriteError(const QString &fileName, const QString &reason);
    QString fileName() const { return m_fileName; }
    QString reason() const { return m_reason; }

private:
    QString m_fileName;
    QString m_reason;
};

// The reason of the last failed file operation (from the C library's errno)
// in the program's words; `fallback` when it has no text of its own.
QString writeFailureReason(int error, const QString &fallback);

// A file written under a temporary name and put in place by commit().
// Destroying it before commit() removes the temporary file and leaves the
// target untouched.
class SafeFile
{
public:
    // `target` is the file to replace or create; a symbolic link is followed,
    // so the file it points to is replaced and the link stays.
    explicit SafeFile(const QString &target);
    ~SafeFile();
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    QString target() const { return m_target; }

    // Creates the temporary file, empty, beside the target.
    void open();
    // Appends bytes; a short or failed write raises FileWriteError.
    void write(const char *data, qint64 size);
    void write(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }

    // The temporary file's path, for a writer that fills the file by name
    // (SQLite's backup, the archiver); open() first, commit() afterwards.
    QString temporaryPath() const { return m_temporary; }

    // Flushes and syncs the temporary file, gives it the old file's
    // permissions and renames it over the target.
    void commit();
    // Drops the temporary file; the target is left as it was.
    void cancel();

private:
    [[noreturn]] void fail(int error, const QString &fallback);

    QString m_target;
    QString m_temporary;
    std::unique_ptr<QFile> m_file;
};

// The whole content of `target` replaced by `bytes` through a SafeFile.
void writeFileSafely(const QString &target, const QByteArray &bytes);

// A new temporary name for `target`, in its folder; the file is not made.
QString temporaryFileName(const QString &target, qint64 processId);
// Whether a file name (without its folder) is one of the program's
// temporary names; `processId` receives the process that made it.
bool isTemporaryFileName(const QString &fileName, qint64 *processId = nullptr);
// Removes, in `folder` only (not below it), what runs that no longer live
// left under the program's temporary names: files, folders with all they
// hold, and the database journals beside such a file ("<name>-journal",
// "-wal", "-shm"). The program and kovri-db call it at start for each folder
// they write (removeLeftovers). Returns how many names were removed.
int removeStaleTemporaryFiles(const QString &folder);

// removeStaleTemporaryFiles in every folder the program and kovri-db write:
// the program folder, its db, db/copy and db/down, and the backup folder
// (when set). Both call it as they start. Returns how many names went.
int removeLeftovers(const QString &programFolder, const QString &backupFolder);

// A folder under one of the program's temporary names beside `target`
// (made at once, with this process's id), removed with what it holds when
// this goes; one a killed run left goes with removeStaleTemporaryFiles.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const QString &target);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;
    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }

private:
    QString m_path;
};
// Whether a process with this id is running on this computer.
bool processIsRunning(qint64 processId);

} // namespace Kovri
