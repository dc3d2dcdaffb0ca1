#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// A look into a backup copy or exchange archive before the archiver unpacks
// it: such an archive holds one database, so one that holds more than one
// file, or a file larger than a limit, is refused before anything is
// written. The archive is read, never unpacked to the disk: its entries, and
// the bytes of the one file counted as they unpack in memory, up to the
// limit, so an archive that states smaller sizes than it holds is caught too.
namespace Kovri::Backup {

struct ArchiveContent
{
    QString error; // empty when the archive may be unpacked; else why not
    QString entry; // the bare name of its one file
    qint64 size = 0;
};

// The limit of what a copy or exchange archive may unpack to, in bytes:
// `settingMb` megabytes when that is above 0 (the setting copy/unpackmb),
// else ten times the live database file and at least 64 MiB.
qint64 unpackLimit(const QString &liveFile, qint64 settingMb = 0);
// The setting copy/unpackmb as written: a whole number of megabytes above
// 0, else 0 (the limit from the live file).
qint64 unpackLimitSetting(const QString &text);

// Reads the archive `archive` (any kind the archiver unpacks) and refuses it,
// with a message naming it, when it is no archive, holds no file or more
// than one, or when its file is larger than `limit` bytes.
ArchiveContent inspectArchive(const QString &archive, qint64 limit);

// What a downloaded update archive holds, looked at before the archiver
// unpacks it beside the done list in db/down.
struct UpdateArchiveContent
{
    QString error;       // empty when the archive may be unpacked; else why not
    QStringList entries; // its files, in the archive's order
};

// Reads the update archive `archive` and refuses it, with a message naming
// it, when it is no archive or holds no file, when an entry is anything but
// a plain file under one of the names of `allowed` (a folder in the name, a
// link, another name, a name twice), or when a file unpacks to more than
// the bytes `allowed` gives its name.
UpdateArchiveContent inspectUpdateArchive(const QString &archive,
                                          const QHash<QString, qint64> &allowed);

// Whether the file starts as an SQLite database does (a plain copy or
// exchange file rather than an archive of one).
bool isDatabaseFile(const QString &fileName);

} // namespace Kovri::Backup
