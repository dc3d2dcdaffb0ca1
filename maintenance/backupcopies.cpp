#include "maintenance/backupcopies.h"

#include "data/dberror.h"
#include "data/safefile.h"
#include "maintenance/databasefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace Kovri::Backup {

namespace {

QString inFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

QString liveFile(const Settings &settings, const Database &db)
{
    return settings.programFolder + db.relativeFile;
}

QString passwordOf(const Settings &settings, const Database &db)
{
    return settings.password ? settings.password(db) : QString();
}

void tell(const std::function<void(const QString &)> &sink, const QString &text)
{
    if (sink)
        sink(text);
}

// Copies a file under a temporary name beside `target`'s folder; the copy is
// on the disk when this returns. Throws DbError.
void copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        QFile::remove(to);
        throw DbError(QStringLiteral("Не удалось скопировать %1 в %2.")
                          .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
    }
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
    DatabaseFile::sync(to);
}

} // namespace

const QList<Database> &databases()
{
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
    for (const Database &db : databases())
        if (fileName.startsWith(db.base, Qt::CaseSensitive))
            return &db;
    return nullptr;
}

CopyKind copyKind(const Database &db, const QString &fileName)
{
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
    return packedFileName.left(packedFileName.size() - 4) + QLatin1Char('.') + db.extension;
}

int nextCopyNumber(const QString &folder, const Database &db)
{
    int n = 1;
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
        const QFileInfoList files =
            dir.entryInfoList({mask.isEmpty() ? QStringLiteral("*") : mask},
                              QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo &f : files) {
            list.names << f.fileName();
            list.totalMb += double(f.size()) / 1024 / 1024;
        }
    }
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
    const double max = locale.toDouble(limit.trimmed(), &limitOk);
    const double shown = locale.toDouble(shownTotal.trimmed(), &shownOk);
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
        const QString part =
            DatabaseFile::partName(inFolder(folder, copyName(db, nextCopyNumber(folder, db))));
        DatabaseFile::writeCompact(source, part, password);
        // The rename never replaces a copy: when another program took the
        // number meanwhile, the next free one is taken.
        for (int attempt = 0; made.isEmpty(); ++attempt) {
            const QString target = inFolder(folder, copyName(db, nextCopyNumber(folder, db)));
            if (QFile::rename(part, target)) {
                DatabaseFile::sync(target);
                made = target;
            } else if (attempt >= 10) {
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
            const QFileInfo info(made);
            const QString packed =
                inFolder(folder, info.completeBaseName() + QStringLiteral(".rar"));
            if (runner)
                runner(archiver, {QStringLiteral("a"), QStringLiteral("-m5"), QStringLiteral("-df"),
                                  QStringLiteral("-ep"), QDir::toNativeSeparators(packed),
                                  QDir::toNativeSeparators(made)});
            tell(feedback.status, QStringLiteral("100%"));
            // The archiver deletes the plain copy only once the archive holds it.
            if (QFileInfo::exists(packed) && !QFileInfo::exists(made))
                made = packed;
        } else {
            tell(feedback.message, QStringLiteral("Не найден rar.exe"));
        }
    }
    tell(feedback.message, QStringLiteral("Копия базы создана..."));
    tell(feedback.status, QStringLiteral("..."));
    return made;
}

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
    const QString replacement = DatabaseFile::partName(live);
    try {
        if (!QFileInfo(copyPath).isFile())
            throw DbError(
                QStringLiteral("Не найдена копия %1.").arg(QDir::toNativeSeparators(copyPath)));
        QDir().mkpath(liveFolder);
        if (kind == CopyKind::Plain) {
            copyFile(copyPath, replacement);
        } else {
            // Unpacked beside the live file, in a folder of its own: nothing
            // of the backup folder is overwritten, and the rename stays on
            // one file system.
            QTemporaryDir unpackFolder(liveFolder + QStringLiteral("/.restore-XXXXXX"));
            if (!unpackFolder.isValid())
                throw DbError(QStringLiteral("Не удалось создать временную папку в %1.")
                                  .arg(QDir::toNativeSeparators(liveFolder)));
            const QString archiver = archiverFile(settings.archiverFolder);
            if (!QFileInfo::exists(archiver))
                throw DbError(QStringLiteral("Не найден rar.exe: копия %1 не распакована.")
                                  .arg(QDir::toNativeSeparators(copyPath)));
            if (runner)
                runner(archiver,
                       {QStringLiteral("e"), QStringLiteral("-y"),
                        QDir::toNativeSeparators(copyPath),
                        QDir::toNativeSeparators(unpackFolder.path()) + QDir::separator()});
            tell(feedback.status, QStringLiteral("100%"));
            const QString unpacked = QDir(unpackFolder.path()).filePath(unpackedName(*db, name));
            if (!QFileInfo::exists(unpacked))
                throw DbError(
                    QStringLiteral("Копия %1 не распаковалась: в ней нет файла %2.")
                        .arg(QDir::toNativeSeparators(copyPath), unpackedName(*db, name)));
            QFile::remove(replacement);
            if (!QFile::rename(unpacked, replacement))
                copyFile(unpacked, replacement);
        }
        try {
            DatabaseFile::verify(replacement, passwordOf(settings, *db), db->layout);
        } catch (const DbError &e) {
            throw DbError(QStringLiteral("Копия %1 не подходит для восстановления: %2")
                              .arg(QDir::toNativeSeparators(copyPath), e.message()));
        }
        DatabaseFile::replaceLive(replacement, live);
    } catch (const DbError &e) {
        QFile::remove(replacement);
        tell(feedback.status, QStringLiteral("..."));
        tell(feedback.error, e.message() + QStringLiteral("\nБаза данных осталась без изменений."));
        return false;
    }
    tell(feedback.message, QStringLiteral("База успешно восстановлена"));
    tell(feedback.status, QStringLiteral("..."));
    return true;
}

QString packFile(const Settings &settings, const Database &db)
{
    return settings.programFolder + QStringLiteral("db/") + db.base + QStringLiteral("_pack.") +
           db.extension;
}

bool compactLive(const Settings &settings, const Database &db, const Feedback &feedback)
{
    const QString live = liveFile(settings, db);
    const QString pack = packFile(settings, db);
    const QString password = passwordOf(settings, db);
    QFile::remove(pack); // a leftover of an earlier run
    try {
        DatabaseFile::copyCompact(live, pack, password);
        // Written by the engine from one read of the live file and already on
        // the disk; opening it once more checks its header, length and
        // password (a full integrity check would cost a third of the run).
        DatabaseFile::checkOpens(pack, password);
        DatabaseFile::replaceLive(pack, live);
    } catch (const DbError &e) {
        QFile::remove(pack);
        tell(feedback.error, e.message());
        return false;
    }
    tell(feedback.message, QStringLiteral("готово"));
    return true;
}

} // namespace Kovri::Backup
