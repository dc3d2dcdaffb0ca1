#pragma once

#include "data/schema.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

// Numbered backup copies of the three catalogue databases, their list and
// total size, the restore of a copy and the compaction of a live database:
// the logic behind the settings window's tabs "копирование",
// "восстановление" and "Файлы" and behind the command-line tool kovri-db.
//
// A copy of the database with base name B and extension E is B_N.E in the
// backup folder, or B_N.rar when packed (N from 1, no leading zeros). Copies
// are written under a temporary name and renamed to B_N.E only when complete,
// so a half-written B_N.E never exists; no plain copy B.E is made on the way.
namespace Kovri::Backup {

// One of the three catalogue databases.
struct Database
{
    QString item;         // its entry in the database selector: "Рецепты"
    QString base;         // base name of the file and of its copies: "kitchen"
    QString extension;    // without the dot: "ktch"
    QString relativeFile; // the live file under the program folder
    QString passwordKey;  // key of section "base" in ktch.ini
    Schema::Database layout;

    QString fileName() const { return base + QLatin1Char('.') + extension; }
};

// The three databases in the selector's order.
const QList<Database> &databases();
// By the selector's exact text; null for "Выбрать БАЗУ" and any other text.
const Database *byItem(const QString &item);
// By the selector's text or the base name (kovri-db): "Рецепты" or "kitchen".
const Database *byName(const QString &name);
// The database a copy restores into, by the first characters of its bare
// file name, case-sensitively: "kitchen", "all", "flora". Null for others.
const Database *byCopyName(const QString &fileName);

enum class CopyKind
{
    Plain,  // the database's own extension
    Packed, // ".rar"
    Other   // anything else: restores nothing
};
// By the extension from the file name's last ".".
CopyKind copyKind(const Database &db, const QString &fileName);

QString copyName(const Database &db, int number);   // B_N.E
QString packedName(const Database &db, int number); // B_N.rar
// The file that a packed copy unpacks to: the name without ".rar" (its last
// four characters) followed by the database's extension.
QString unpackedName(const Database &db, const QString &packedFileName);

// The first N from 1 for which neither B_N.E nor B_N.rar is in the folder:
// gaps left by deleted copies are filled first.
int nextCopyNumber(const QString &folder, const Database &db);

// The files of a folder that match the masks (no folders, no subfolders;
// hidden and read-only files included), their bare names sorted as the list
// box shows them, and their total size in megabytes (bytes / 1024 / 1024).
struct CopyList
{
    QStringList names;
    double totalMb = 0;
};
const QStringList &copyMasks(); // "*.ktch", "*.rar", "*.mdb"
CopyList listCopies(const QString &folder, const QStringList &masks = copyMasks());

// The total as shown: fixed point, one decimal, the locale's separator, no
// grouping (99.96 shows as "100,0" in Russian).
QString formatTotal(double totalMb, const QLocale &locale);
// True when the total as shown is above the limit text, both read in the
// locale (the limit also with a decimal point, as a file written under
// another locale has it); a limit that is not a number sets no limit.
bool overLimit(const QString &shownTotal, const QString &limit, const QLocale &locale);

// Where the files are and how the archiver is found.
struct Settings
{
    QString programFolder;  // ends with "/"
    QString backupFolder;   // copy/copydir
    QString archiverFolder; // first/rar
    bool pack = false;      // copy/pack
    // copy/unpackmb: what a packed copy may unpack to, in megabytes; 0 takes
    // the limit from the live file (unpackLimit in archivecheck.h).
    qint64 unpackLimitMb = 0;
    // The password of a database (ktch.ini section "base").
    std::function<QString(const Database &)> password;
};

// The archiver's file in the folder that the setting names.
QString archiverFile(const QString &folder);

// Runs the archiver with its arguments (never through a shell) and returns
// when it has ended; false when it did not start or did not end with exit
// code 0. The window's runner also disables the window and shows the busy
// cursor.
using Runner = std::function<bool(const QString &program, const QStringList &arguments)>;

// The archiver's two command lines: "a -m5 -df -ep" packs `file` into
// `archive` under its bare name and deletes it once the archive holds it;
// "e -y" unpacks the files of `archive` into `folder`, replacing.
QStringList packArguments(const QString &archive, const QString &file);
QStringList unpackArguments(const QString &archive, const QString &folder);

// Packs `file` into `archive` with the archiver of `archiverFolder` (the
// command line "a -m5 -df -ep") and makes sure of the result before anything
// is replaced: the file is packed from a copy in a temporary folder beside
// the archive, the archiver must end with success, the new archive is
// unpacked again there ("e -y") and must hold exactly `file`, byte for byte,
// under its bare name. Only then is the new archive renamed over `archive`
// and `file` removed. Returns an empty text on success, else the reason; on
// failure `file` and an older `archive` stay as they were.
QString packChecked(const QString &archiverFolder, const Runner &runner, const QString &file,
                    const QString &archive);

// What the commands tell the user, in order.
struct Feedback
{
    std::function<void(const QString &)> message; // information
    std::function<void(const QString &)> error;   // a failure, the reason included
    std::function<void(const QString &)> status;  // "100%" after the archiver, "..." at the end
};

// "создать": the consistent copy B_N.E of the live database, packed to B_N.rar
// when packing is on and the archiver exists ("Не найден rar.exe" and B_N.E
// kept otherwise), then "Копия базы создана...". A copy that cannot be made
// is reported as an error and not as made. Returns the file made (B_N.E or
// B_N.rar, with its folder), empty on failure.
QString makeCopy(const Settings &settings, const Database &db, const Runner &runner,
                 const Feedback &feedback);

// "восстановить" of the copy `copyPath` (a file of the backup folder, or any
// path), into the database that byCopyName() gives for its name, which the
// caller has disconnected. A plain copy is copied beside the live file, a
// packed one unpacked beside it; that file is checked as the program checks
// a database at open (DatabaseFile::verify: every table and column, the
// password) and stripped of what the program does not make (triggers,
// views, other tables and indexes). Then the live file is kept as a copy of
// its own in the backup folder (the folder of `copyPath` when none is set),
// B_before-restore_YYYY-MM-DD.E, packed as the settings say, and only then
// is the checked file renamed over the live file. When anything fails the
// live file is left as it was.
// Returns true after "База успешно восстановлена" and the name of the copy
// of the former file; false after an error naming the file, or when the
// name or extension restores nothing.
bool restoreCopy(const Settings &settings, const QString &copyPath, const Runner &runner,
                 const Feedback &feedback);

// The name, without extension, of the copy a restore keeps of the live file
// on `day`: "kitchen_before-restore_2027-01-02", then "..._2" and so on when
// one of that day exists. It sorts beside the numbered copies and restores
// like them.
QString beforeRestoreName(const Database &db, const QDate &day, int number = 1);

// "упаковать базу" on the disconnected live database: a leftover "_pack"
// file (db/kitchen_pack.ktch) is removed, the live file compacted into a
// temporary name of this run beside it, that one checked and renamed over
// the live file.
// Returns true after "готово" with the database's name and the file's sizes
// before and after (compactionReport); false after the error's message, the
// live file unchanged and no "_pack" file left.
bool compactLive(const Settings &settings, const Database &db, const Feedback &feedback);
QString packFile(const Settings &settings, const Database &db); // its "_pack" file

// A file size as the messages give it: "812,0 КБ" under a megabyte, "12,3 МБ".
QString formatSize(qint64 bytes, const QLocale &locale);
// "готово", then the database by its selector name, its live file and the
// sizes: "База «Рецепты» (db/kitchen.ktch) сжата: было 12,3 МБ, стало 10,1 МБ."
QString compactionReport(const Database &db, const QString &liveFileName, qint64 before,
                         qint64 after, const QLocale &locale);

} // namespace Kovri::Backup
