/*
 * Makes numbered copies of the program's databases, lists, packs and restores them, and compacts a
 * live database in place. A new database file is built under a temporary name and takes its final
 * name only once it is complete; a restore also verifies it and keeps the old live file as a copy
 * first. Names carry the state between these steps: the start of a file name tells which database
 * a copy belongs to, and its extension whether it must be unpacked. The archiver is an outside
 * program started through the Runner the caller passes, and its work is judged largely by the
 * files it leaves. Failures travel as DbError and end in a feedback text or a returned message, so
 * callers look at the result.
 */
#include "maintenance/backupcopies.h"

#include "data/dberror.h"
#include "data/safefile.h"
#include "maintenance/archivecheck.h"
#include "maintenance/databasefile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace Kovri::Backup {

namespace {

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

QString liveFile(const Settings &settings, const Database &db)
{
    // Joined as plain text, so programFolder has to end with a separator; packFile relies on the
    // same.
    return settings.programFolder + db.relativeFile;
}

QString passwordOf(const Settings &settings, const Database &db)
{
    // The password callback may be unset; the database is then opened with an empty password.
    return settings.password ? settings.password(db) : QString();
}

void tell(const std::function<void(const QString &)> &sink, const QString &text)
{
    // Each sink of a Feedback is optional, and a text for an unset one is dropped.
    if (sink)
        sink(text);
}

// Copies a file under a temporary name beside `target`'s folder; the copy is
// on the disk when this returns. Throws DbError.
void copyFile(const QString &from, const QString &to)
{
    // QFile::copy refuses to write over an existing file, so a leftover under this name has to go
    // first.
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        QFile::remove(to);
        throw DbError(QStringLiteral("Не удалось скопировать %1 в %2.")
                          .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
    }
    // QFile::copy hands the source's permissions on, so the copy of a read-only file would be
    // read-only too. Adding the owner's write bit lets later steps, such as dropForeignObjects in
    // a restore, change the copy.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
    DatabaseFile::sync(to);
}

} // namespace

const QList<Database> &databases()
{
    // Built once and kept for the whole run, which is why byItem, byName and byCopyName can return
    // pointers into it. No base name may be the start of another, because byCopyName takes the
    // first entry whose base begins the file name.
    static const QList<Database> list = {
        {QStringLiteral("Рецепты"), QStringLiteral("kitchen"), QStringLiteral("ktch"),
         QStringLiteral("db/kitchen.ktch"), QStringLiteral("kitchen"), Schema::Database::Kitchen},
        {QStringLiteral("Аква"), QStringLiteral("all"), QStringLiteral("mdb"),
         QStringLiteral("db/all.mdb"), QStringLiteral("all"), Schema::Database::Aquarium},
        {QStringLiteral("Флора"), QStringLiteral("flora"), QStringLiteral("mdb"),
         QStringLiteral("db/flora.mdb"), QStringLiteral("flora"), Schema::Database::Flora},
    };
    return list;
}

const Database *byItem(const QString &item)
{
    for (const Database &db : databases())
        if (db.item == item)
            return &db;
    // Null for an unknown name, here and in the two lookups below; callers must test it before
    // use.
    return nullptr;
}

const Database *byName(const QString &name)
{
    for (const Database &db : databases())
        if (db.item == name || db.base == name)
            return &db;
    return nullptr;
}

const Database *byCopyName(const QString &fileName)
{
    // Only the start of the name counts, with case, so kitchen_3.ktch, kitchen_3.rar and the
    // copies named by beforeRestoreName all lead to the same database.
    for (const Database &db : databases())
        if (fileName.startsWith(db.base, Qt::CaseSensitive))
            return &db;
    return nullptr;
}

CopyKind copyKind(const Database &db, const QString &fileName)
{
    // The text after the last dot decides, compared with case: for the kitchen database
    // kitchen_2.ktch is Plain and kitchen_2.rar is Packed, while kitchen_2.RAR, kitchen_2.mdb and
    // a name without a dot are Other.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.mid(dot + 1);
    if (extension == db.extension)
        return CopyKind::Plain;
    if (extension == QLatin1String("rar"))
        return CopyKind::Packed;
    return CopyKind::Other;
}

QString copyName(const Database &db, int number)
{
    return QStringLiteral("%1_%2.%3").arg(db.base).arg(number).arg(db.extension);
}

QString packedName(const Database &db, int number)
{
    return QStringLiteral("%1_%2.rar").arg(db.base).arg(number);
}

QString unpackedName(const Database &db, const QString &packedFileName)
{
    // Cuts the last four characters without looking at them, so the name must already be known to
    // end in ".rar", as copyKind finds for Packed. For the kitchen database kitchen_2.rar gives
    // kitchen_2.ktch.
    return packedFileName.left(packedFileName.size() - 4) + QLatin1Char('.') + db.extension;
}

int nextCopyNumber(const QString &folder, const Database &db)
{
    int n = 1;
    // A number is free only when neither the plain nor the packed file has it; otherwise packing a
    // new copy would run into an older archive of the same name. The lowest gap is taken: with
    // kitchen_1.ktch and kitchen_3.rar present the result is 2, so a higher number does not mean a
    // newer copy.
    while (QFileInfo::exists(inFolder(folder, copyName(db, n))) ||
           QFileInfo::exists(inFolder(folder, packedName(db, n))))
        ++n;
    return n;
}

const QStringList &copyMasks()
{
    static const QStringList masks = {QStringLiteral("*.ktch"), QStringLiteral("*.rar"),
                                      QStringLiteral("*.mdb")};
    return masks;
}

CopyList listCopies(const QString &folder, const QStringList &masks)
{
    CopyList list;
    // An empty setting names no folder (not the current one).
    if (folder.trimmed().isEmpty())
        return list;
    const QDir dir(folder);
    for (const QString &mask : masks) {
        // An empty mask stands for every file. Each mask is searched on its own, so a file that
        // matches two masks is listed and counted twice; the masks of copyMasks do not overlap.
        const QFileInfoList files =
            dir.entryInfoList({mask.isEmpty() ? QStringLiteral("*") : mask},
                              QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &f : files) {
            list.names << f.fileName();
            list.totalMb += double(f.size()) / 1024 / 1024;
        }
    }
    // Names that differ only in case are ordered by the exact comparison, which keeps the order
    // the same on each run. Numbers sort as text, so kitchen_10.rar comes before kitchen_2.rar.
    std::sort(list.names.begin(), list.names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return list;
}

QString formatTotal(double totalMb, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(totalMb, 'f', 1);
}

bool overLimit(const QString &shownTotal, const QString &limit, const QLocale &locale)
{
    bool limitOk = false;
    bool shownOk = false;
    double max = locale.toDouble(limit.trimmed(), &limitOk);
    // A file written under another locale may hold a decimal point.
    if (!limitOk)
        max = QLocale::c().toDouble(
            QString(limit.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')), &limitOk);
    const double shown = locale.toDouble(shownTotal.trimmed(), &shownOk);
    // The comparison uses the rounded text the user sees: against a limit of 100, a total of
    // 100.04 shown with one decimal as 100.0 is not over, and 100.06 shown as 100.1 is. A limit or
    // total that does not read as a number never counts as exceeded.
    return limitOk && shownOk && shown > max;
}

QString archiverFile(const QString &folder)
{
#ifdef Q_OS_WIN
    return folder + QStringLiteral("/rar.exe");
#else
    return folder + QStringLiteral("/rar");
#endif
}

QStringList packArguments(const QString &archive, const QString &file)
{
    // The switch -df deletes the file once it is archived, so its disappearance serves as the sign
    // of success in packBeside and packChecked. The switch -ep stores the bare name without
    // folders, which is the name looked for after unpacking.
    return {QStringLiteral("a"),
            QStringLiteral("-m5"),
            QStringLiteral("-df"),
            QStringLiteral("-ep"),
            QDir::toNativeSeparators(archive),
            QDir::toNativeSeparators(file)};
}

QStringList unpackArguments(const QString &archive, const QString &folder)
{
    // The folder with its separator: the archiver takes it for a folder.
    QString target = QDir::toNativeSeparators(folder);
    if (!target.endsWith(QDir::separator()))
        target += QDir::separator();
    // The command e unpacks without the stored folders, so files land directly in `target`, and -y
    // answers the archiver's questions so that it does not stop to wait for a user.
    return {QStringLiteral("e"), QStringLiteral("-y"), QDir::toNativeSeparators(archive), target};
}

namespace {

// The packing of a copy `made` of `folder` into the archive of its name
// there; the archiver deletes the copy only once the archive holds it.
// Returns the archive, or `made` when the packing failed and kept it.
QString packBeside(const QString &archiver, const Runner &runner, const QString &folder,
                   const QString &made)
{
    const QString packed =
        inFolder(folder, QFileInfo(made).completeBaseName() + QStringLiteral(".rar"));
    if (runner)
        runner(archiver, packArguments(packed, made));
    // The runner's result is not used: the archive counts only when it exists and the copy is
    // gone. In the other cases, an unset runner included, the path of the plain copy is returned.
    return QFileInfo::exists(packed) && !QFileInfo::exists(made) ? packed : made;
}

// The SHA-1 of a file's bytes, empty when it cannot be read.
QByteArray hashOf(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&f))
        return {};
    return hash.result();
}

} // namespace

// Returns an empty string on success, else the reason as text. `file` is deleted only at the very
// end, so each failure before that leaves it in place.
QString packChecked(const QString &archiverFolder, const Runner &runner, const QString &file,
                    const QString &archive)
{
    const QString archiver = archiverFile(archiverFolder);
    if (!QFileInfo::exists(archiver))
        return QStringLiteral("не найден rar.exe");
    if (!runner)
        return QStringLiteral("архиватор не запущен");
    const QString name = QFileInfo(file).fileName();
    const QByteArray expected = hashOf(file);
    // A SHA-1 result has 20 bytes even for an empty file, so an empty one can only mean that the
    // reading failed.
    if (expected.isEmpty())
        return QStringLiteral("не удалось прочитать файл %1").arg(QDir::toNativeSeparators(file));
    const TemporaryFolder work(archive);
    if (!work.isValid())
        return QStringLiteral("не удалось создать временную папку в %1")
            .arg(QDir::toNativeSeparators(QFileInfo(archive).absolutePath()));
    const QDir folder(work.path());
    const QString staged = folder.filePath(name);
    const QString packed = folder.filePath(QFileInfo(archive).fileName());
    // The archiver deletes what it packs, so it is given a copy; the original must outlive the
    // check of the archive.
    if (!QFile::copy(file, staged))
        return QStringLiteral("не удалось скопировать файл %1 во временную папку")
            .arg(QDir::toNativeSeparators(file));
    const bool ran = runner(archiver, packArguments(packed, staged));
    if (!ran)
        return QStringLiteral("архиватор завершился с ошибкой");
    if (!QFileInfo(packed).isFile() || QFileInfo::exists(staged))
        return QStringLiteral("архиватор не записал архив");

    // The archive is read back before it replaces anything.
    const QString check = folder.filePath(QStringLiteral("check"));
    if (!QDir().mkdir(check))
        return QStringLiteral("не удалось создать временную папку в %1")
            .arg(QDir::toNativeSeparators(work.path()));
    // The result of this run is ignored because the contents of the folder decide: exactly one
    // file, under the expected name and with the hash taken before packing. A cut-off file fails
    // on the hash, an extra one on the list.
    runner(archiver, unpackArguments(packed, check));
    const QStringList inside =
        QDir(check).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (inside != QStringList{name} || hashOf(QDir(check).filePath(name)) != expected)
        return QStringLiteral("записанный архив не содержит файла %1 целиком").arg(name);
    try {
        DatabaseFile::replace(packed, archive);
    } catch (const DbError &e) {
        return e.message();
    }
    // Reached only after the checked archive has taken its place; removing the source any earlier
    // could lose the only good copy.
    QFile::remove(file);
    return QString();
}

// Returns the path of the copy, plain or packed, or an empty string after the error has been
// reported. Packing comes after the copy is finished, so a missing or failing archiver still
// leaves a usable plain copy.
QString makeCopy(const Settings &settings, const Database &db, const Runner &runner,
                 const Feedback &feedback)
{
    const QString folder = settings.backupFolder;
    QString made;
    try {
        if (!QDir().mkpath(folder))
            throw DbError(QStringLiteral("Не удалось создать папку для копий %1.")
                              .arg(QDir::toNativeSeparators(folder)));
        // A copy left half-written by a killed run is never listed; its
        // file goes now.
        removeStaleTemporaryFiles(folder);
        const QString source = liveFile(settings, db);
        const QString password = passwordOf(settings, db);
        // The number only serves to form the temporary name here. Writing can take a while, so the
        // final number is worked out again at the rename.
        const QString part =
            DatabaseFile::partName(inFolder(folder, copyName(db, nextCopyNumber(folder, db))));
        DatabaseFile::writeCompact(source, part, password);
        // The rename never replaces a copy: when another program took the
        // number meanwhile, the next free one is taken.
        for (int attempt = 0; made.isEmpty(); ++attempt) {
            const QString target = inFolder(folder, copyName(db, nextCopyNumber(folder, db)));
            if (QFile::rename(part, target)) {
                DatabaseFile::sync(target);
                // A non-empty `made` ends the loop.
                made = target;
            } else if (attempt >= 10) {
                // Attempts run from 0 to 10, so the eleventh failed rename gives up. The bound
                // also ends the loop when the rename fails for a reason that another number cannot
                // cure.
                QFile::remove(part);
                throw DbError(QStringLiteral("Не удалось записать копию %1.")
                                  .arg(QDir::toNativeSeparators(target)));
            }
        }
    } catch (const DbError &e) {
        tell(feedback.error, e.message());
        return QString();
    }

    if (settings.pack) {
        const QString archiver = archiverFile(settings.archiverFolder);
        if (QFileInfo::exists(archiver)) {
            made = packBeside(archiver, runner, folder, made);
            tell(feedback.status, QStringLiteral("100%"));
        } else {
            tell(feedback.message, QStringLiteral("Не найден rar.exe"));
        }
    }
    tell(feedback.message, QStringLiteral("Копия базы создана..."));
    tell(feedback.status, QStringLiteral("..."));
    return made;
}

QString beforeRestoreName(const Database &db, const QDate &day, int number)
{
    // The first copy of a day has no number, the second ends in _2. The name starts with the base,
    // so byCopyName recognizes it and it can be restored like an ordinary copy.
    QString name = db.base + QStringLiteral("_before-restore_") + day.toString(Qt::ISODate);
    if (number > 1)
        name += QLatin1Char('_') + QString::number(number);
    return name;
}

namespace {

// The live file as a copy of its own in `folder`, packed when the settings
// ask for it: the way back from a restore. Returns the file made, empty when
// there is no live file. Throws DbError when no copy could be made.
QString keepLiveFile(const Settings &settings, const Database &db, const QString &folder,
                     const Runner &runner)
{
    const QString live = liveFile(settings, db);
    if (!QFileInfo::exists(live))
        return QString();
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("Не удалось создать папку для копий %1.")
                          .arg(QDir::toNativeSeparators(folder)));
    const QDate today = QDate::currentDate();
    // As in nextCopyNumber, the plain and the packed name must both be unused, since the copy may
    // be packed under the same base name.
    auto free = [&](int n) {
        const QString base = inFolder(folder, beforeRestoreName(db, today, n));
        return !QFileInfo::exists(base + QLatin1Char('.') + db.extension) &&
               !QFileInfo::exists(base + QStringLiteral(".rar"));
    };
    const QString part = DatabaseFile::partName(inFolder(folder, db.fileName()));
    try {
        DatabaseFile::writeCompact(live, part, passwordOf(settings, db));
    } catch (const DbError &) {
        // A live file that does not open (often the reason to restore) is
        // kept byte for byte.
        copyFile(live, part);
    }
    QString made;
    // Taken numbers are skipped without a try, and a failed rename moves on to the next number.
    // Only a rename that fails past number 1000 gives up and removes the temporary file.
    for (int n = 1; made.isEmpty(); ++n) {
        if (!free(n))
            continue;
        const QString target =
            inFolder(folder, beforeRestoreName(db, today, n) + QLatin1Char('.') + db.extension);
        if (QFile::rename(part, target)) {
            DatabaseFile::sync(target);
            made = target;
        } else if (n > 1000) {
            QFile::remove(part);
            throw DbError(QStringLiteral("Не удалось записать копию %1.")
                              .arg(QDir::toNativeSeparators(target)));
        }
    }
    const QString archiver = archiverFile(settings.archiverFolder);
    if (settings.pack && runner && QFileInfo::exists(archiver))
        made = packBeside(archiver, runner, folder, made); // a failed packing keeps the copy
    return made;
}

} // namespace

// The order protects the live file: the replacement is built and verified beside it, the old
// database is kept as a copy, and only the last step inside the outer try touches it. A name that
// belongs to no database or has another extension returns false with no feedback at all.
bool restoreCopy(const Settings &settings, const QString &copyPath, const Runner &runner,
                 const Feedback &feedback)
{
    const QString name = QFileInfo(copyPath).fileName();
    const Database *db = byCopyName(name);
    if (!db)
        return false;
    const CopyKind kind = copyKind(*db, name);
    if (kind == CopyKind::Other)
        return false;

    const QString live = liveFile(settings, *db);
    const QString liveFolder = QFileInfo(live).absolutePath();
    // Named before the try so that the outer catch can remove it whichever step failed.
    const QString replacement = DatabaseFile::partName(live);
    QString kept;
    QStringList dropped;
    try {
        if (!QFileInfo(copyPath).isFile())
            throw DbError(
                QStringLiteral("Не найдена копия %1.").arg(QDir::toNativeSeparators(copyPath)));
        QDir().mkpath(liveFolder);
        if (kind == CopyKind::Plain) {
            // Works on a duplicate because the next steps alter the file and move it away; the
            // user's copy stays as it is.
            copyFile(copyPath, replacement);
        } else {
            // Unpacked beside the live file, in a folder of its own: nothing
            // of the backup folder is overwritten, and the rename stays on
            // one file system.
            const TemporaryFolder unpackFolder(live);
            if (!unpackFolder.isValid())
                throw DbError(QStringLiteral("Не удалось создать временную папку в %1.")
                                  .arg(QDir::toNativeSeparators(liveFolder)));
            const QString archiver = archiverFile(settings.archiverFolder);
            if (!QFileInfo::exists(archiver))
                throw DbError(QStringLiteral("Не найден rar.exe: копия %1 не распакована.")
                                  .arg(QDir::toNativeSeparators(copyPath)));
            // Refused before the archiver writes a byte.
            const ArchiveContent content =
                inspectArchive(copyPath, unpackLimit(live, settings.unpackLimitMb));
            // With no limit set, a live file of 5 MiB allows 64 MiB and one of 20 MiB allows 200
            // MiB. A missing live file counts as size 0 and also gives 64 MiB, so a restore works
            // when the database is gone.
            if (!content.error.isEmpty())
                throw DbError(content.error);
            // An unset runner gives false as well, but it skips the disk space message below and
            // ends at the check for the unpacked file.
            const bool unpackedWell =
                runner && runner(archiver, unpackArguments(copyPath, unpackFolder.path()));
            tell(feedback.status, QStringLiteral("100%"));
            // The expected name comes from the archive's own file name, not from the entry found
            // inside: kitchen_5.rar must hold kitchen_5.ktch, so an archive renamed by hand is
            // refused.
            const QString unpacked = QDir(unpackFolder.path()).filePath(unpackedName(*db, name));
            // A failing archiver is most often a full disk: the free space
            // tells the user whether it was.
            if (!unpackedWell && runner) {
                const QStorageInfo volume(liveFolder);
                throw DbError(
                    QStringLiteral("Копия %1 не распаковалась: архиватор не смог записать её в "
                                   "%2 (свободно %3 МБ).")
                        .arg(QDir::toNativeSeparators(copyPath),
                             QDir::toNativeSeparators(liveFolder),
                             QString::number(volume.bytesAvailable() / (1024 * 1024))));
            }
            if (!QFileInfo::exists(unpacked))
                throw DbError(
                    QStringLiteral("Копия %1 не распаковалась: в ней нет файла %2.")
                        .arg(QDir::toNativeSeparators(copyPath), unpackedName(*db, name)));
            // QFile::rename does not overwrite, so the target name must be free. The file has to
            // leave unpackFolder here, before that object goes out of scope.
            QFile::remove(replacement);
            if (!QFile::rename(unpacked, replacement))
                copyFile(unpacked, replacement);
        }
        try {
            // Both steps work on the temporary file, so a copy with the wrong layout or password
            // is turned down while the live database is still in use unchanged. The inner catch
            // adds the name of the copy to the message.
            DatabaseFile::verify(replacement, passwordOf(settings, *db), db->layout);
            dropped = DatabaseFile::dropForeignObjects(replacement, db->layout);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("Копия %1 не подходит для восстановления: %2")
                              .arg(QDir::toNativeSeparators(copyPath), e.message()));
        }
        // The way back: the live file kept beside the copies before it goes.
        const QString folder = settings.backupFolder.trimmed().isEmpty()
                                   ? QFileInfo(copyPath).absolutePath()
                                   : settings.backupFolder;
        // If the old database cannot be kept, the restore stops here, since replacing it would
        // leave no way back.
        try {
            kept = keepLiveFile(settings, *db, folder, runner);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("Прежняя база не сохранена, поэтому копия %1 не "
                                         "восстановлена: %2")
                              .arg(QDir::toNativeSeparators(copyPath), e.message()));
        }
        try {
            DatabaseFile::replaceLive(replacement, live);
        } catch (const DbError &) {
            // The restore did not take place, so the copy just made of the live file has no
            // purpose. The error goes on to the outer catch, which reports it.
            QFile::remove(kept);
            throw;
        }
    } catch (const DbError &e) {
        // Every failure of the steps above ends here. The temporary file may not exist yet, in
        // which case the removal does nothing.
        QFile::remove(replacement);
        tell(feedback.status, QStringLiteral("..."));
        tell(feedback.error, e.message() + QStringLiteral("\nБаза данных осталась без изменений."));
        return false;
    }
    QString text = QStringLiteral("База успешно восстановлена");
    // `kept` is empty when there was no live file before the restore, and the note about the
    // former database is then left out.
    if (!kept.isEmpty())
        text += QStringLiteral("\nПрежняя база сохранена в копии %1: её можно восстановить так же.")
                    .arg(QFileInfo(kept).fileName());
    if (!dropped.isEmpty())
        text += QStringLiteral("\nИз копии убраны объекты, которых программа не создаёт "
                               "(триггеры, представления, таблицы): %1.")
                    .arg(dropped.size());
    tell(feedback.message, text);
    tell(feedback.status, QStringLiteral("..."));
    return true;
}

QString packFile(const Settings &settings, const Database &db)
{
    // For the kitchen database this is db/kitchen_pack.ktch under the program folder, beside the
    // live file.
    return settings.programFolder + QStringLiteral("db/") + db.base + QStringLiteral("_pack.") +
           db.extension;
}

// The unit changes at 1048576 bytes: one byte less still shows as 1024.0 in kilobytes, while
// 1572864 bytes show as 1.5 in megabytes.
QString formatSize(qint64 bytes, const QLocale &locale)
{
    // Under a megabyte the tenths of a megabyte would all read "0,0".
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 КБ").arg(formatTotal(double(bytes) / 1024, locale));
    return QStringLiteral("%1 МБ").arg(formatTotal(double(bytes) / 1024 / 1024, locale));
}

QString compactionReport(const Database &db, const QString &liveFileName, qint64 before,
                         qint64 after, const QLocale &locale)
{
    // All four values go in through a single arg call, so a percent sign with a digit inside a
    // file name is not taken for a placeholder.
    return QStringLiteral("готово\nБаза «%1» (%2) сжата: было %3, стало %4.")
        .arg(db.item, QDir::toNativeSeparators(liveFileName), formatSize(before, locale),
             formatSize(after, locale));
}

bool compactLive(const Settings &settings, const Database &db, const Feedback &feedback)
{
    const QString live = liveFile(settings, db);
    const QString pack = packFile(settings, db);
    const QString password = passwordOf(settings, db);
    QFile::remove(pack); // a leftover of an earlier run
    // Measured now because after the replacement the same path holds the compact file, whose size
    // is read for the report.
    const qint64 before = QFileInfo(live).size();
    // The compact file goes under a temporary name of this run, never under
    // the "_pack" name itself: one a killed run left is known as a leftover.
    const QString part = DatabaseFile::partName(pack);
    try {
        // Writing and checking touch only the temporary file; an error in either skips
        // replaceLive, and the live database stays as it was.
        DatabaseFile::writeCompact(live, part, password);
        // Written by the engine from one read of the live file and already on
        // the disk; opening it once more checks its header, length and
        // password (a full integrity check would cost a third of the run).
        DatabaseFile::checkOpens(part, password);
        DatabaseFile::replaceLive(part, live);
    } catch (const DbError &e) {
        QFile::remove(part);
        tell(feedback.error, e.message());
        return false;
    }
    tell(feedback.message,
         compactionReport(db, db.relativeFile, before, QFileInfo(live).size(), QLocale()));
    return true;
}

} // namespace Kovri::Backup
