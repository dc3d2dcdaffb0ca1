/*
 * Picks the folder the program works in and, when none is ready, makes one from a template.
 * defaultProgramFolder tries the executable's folder, then the user's folder, and last has
 * copyProgramFolder build the user's folder under a temporary name and rename it into place.
 * There, a folder counts as usable only when the settings file lies in it. Failures travel back as
 * message text, and an Error raised by the settings file is caught and turned into the same.
 */
#include "data/programfolder.h"

#include "data/inifile.h"
#include "data/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace Kovri {

namespace {

const QString settingsName = QStringLiteral("ktch.ini");

// Drops trailing slashes but keeps the root: "/home/ann//" gives "/home/ann", and "/" stays "/".
// Callers append a slash and a name to the result, or compare it as a prefix.
QString withoutSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool copyTree(const QString &from, const QString &to, QString *error)
{
    if (!QDir().mkpath(to)) {
        *error = QStringLiteral("Не удалось создать папку %1").arg(to);
        return false;
    }
    const QDir source(from);
    // Hidden and system entries are asked for as well, so that the copy is whole. Links to folders
    // are not descended into.
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString copy = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (info.isDir() && !info.isSymLink()) {
            if (!QDir().mkpath(copy)) {
                *error = QStringLiteral("Не удалось создать папку %1").arg(copy);
                return false;
            }
            continue;
        }
        // QFile::copy refuses to overwrite, so a file already in that place has to go first.
        QFile::remove(copy);
        if (!QFile::copy(path, copy)) {
            *error = QStringLiteral("Не удалось скопировать %1 в %2").arg(path, copy);
            return false;
        }
        // The template is read-only; the user's copy must not be.
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner |
                                        QFileDevice::ReadOwner);
    }
    return true;
}

// Settings that name a folder: a path into the template moves with the copy.
struct PathKey
{
    const char *section;
    const char *key;
};
// Only these settings are rewritten by copyProgramFolder. A folder setting added later needs its
// pair here, or the copy would keep pointing into the template.
constexpr PathKey pathKeys[] = {{"first", "rar"}, {"copy", "copydir"}};

} // namespace

QString userProgramFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative value is ignored like an unset one, since it would name another folder with each
    // working directory.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return withoutSlash(base) + QStringLiteral("/kovri");
}

QString installedTemplateFolder(const QString &executableFolder)
{
    // From "/usr/bin" this gives "/usr/share/kovri". A folder there without the settings file
    // counts as no template.
    const QString folder = QDir::cleanPath(executableFolder + QStringLiteral("/../share/kovri"));
    return QFileInfo::exists(folder + QLatin1Char('/') + settingsName) ? folder : QString();
}

QString installedLibraryFolder(const QString &executableFolder)
{
    const QString folder = QDir::cleanPath(executableFolder + QStringLiteral("/../lib/kovri"));
    return QFileInfo(folder).isDir() ? folder : QString();
}

bool copyProgramFolder(const QString &templateFolder, const QString &target,
                       const QString &archiverFolder, QString *error)
{
    const QString to = withoutSlash(QDir::cleanPath(target));
    const QFileInfo targetInfo(to);
    const QString parent = targetInfo.absolutePath();
    if (!QDir().mkpath(parent)) {
        *error = QStringLiteral("Не удалось создать папку %1").arg(parent);
        return false;
    }
    // Built under one of the program's temporary names, so that what a killed
    // first start left is removed like any other leftover.
    removeStaleTemporaryFiles(parent);
    // Made beside the target, so that the final rename stays within one folder. Its destructor
    // removes the partial copy on each failed return below; after a successful rename the
    // temporary name is gone and nothing is left to remove.
    const TemporaryFolder building(to);
    if (!building.isValid()) {
        *error = QStringLiteral("Не удалось создать временную папку в %1").arg(parent);
        return false;
    }
    const QString temporary = building.path();
    auto fail = [error](const QString &why) {
        *error = why;
        return false;
    };
    QString why;
    if (!copyTree(templateFolder, temporary, &why))
        return fail(why);

    const QString from = withoutSlash(QDir::cleanPath(templateFolder));
    try {
        IniFile ini(temporary + QLatin1Char('/') + settingsName);
        QVector<IniFile::Entry> moved;
        for (const PathKey &k : pathKeys) {
            const QString section = QLatin1String(k.section), key = QLatin1String(k.key);
            const QString value = QDir::cleanPath(ini.readString(section, key));
            // With the template at "/usr/share/kovri", the value "/usr/share/kovri/copy" keeps its
            // tail from position 16, "/copy", and gets the target in front. The slash in the test
            // keeps a neighbour such as "/usr/share/kovri-old" from matching.
            if (value == from || value.startsWith(from + QLatin1Char('/')))
                moved.append({section, key, to + value.mid(from.size())});
        }
        if (!archiverFolder.isEmpty())
            moved.append({QStringLiteral("first"), QStringLiteral("rar"), archiverFolder});
        ini.writeStrings(moved);
    } catch (const Error &e) {
        return fail(e.message());
    }

    // An empty folder of the same name (made by hand, or by a desktop) gives way.
    if (QFileInfo(to).isDir())
        QDir().rmdir(to);
    // rmdir takes away only an empty folder. One with content stays and makes the rename fail, and
    // its settings file then decides between success and an error.
    if (!QDir().rename(temporary, to)) {
        if (QFileInfo::exists(to + QLatin1Char('/') + settingsName)) {
            // Another first start won the race: its folder is as good as ours.
            return true;
        }
        return fail(QStringLiteral("Не удалось создать папку %1: она уже есть и в ней нет %2")
                        .arg(to, settingsName));
    }
    return true;
}

QString findProgramFolder(QString *folder)
{
    if (folder->isEmpty()) {
        const ProgramFolder found = defaultProgramFolder(QCoreApplication::applicationDirPath());
        if (found.folder.isEmpty())
            return found.error;
        *folder = found.folder;
    }
    if (!QFileInfo(*folder).isDir())
        return QStringLiteral("нет папки %1").arg(*folder);
    return {};
}

ProgramFolder defaultProgramFolder(const QString &executableFolder)
{
    ProgramFolder result;
    const QString own = withoutSlash(executableFolder);
    // The settings file alone is not enough: a folder that cannot be written is passed over here,
    // but may still serve as the template further down.
    if (QFileInfo::exists(own + QLatin1Char('/') + settingsName) && isWritableFolder(own)) {
        result.folder = own;
        return result;
    }
    const QString user = userProgramFolder();
    // A user's folder that already exists is taken as it is, so a template installed later does
    // not overwrite what the user changed.
    if (QFileInfo::exists(user + QLatin1Char('/') + settingsName)) {
        result.folder = user;
        return result;
    }
    // An installed program is copied from its template; a read-only
    // portable folder from itself.
    QString templateFolder = installedTemplateFolder(own);
    if (templateFolder.isEmpty() && QFileInfo::exists(own + QLatin1Char('/') + settingsName))
        templateFolder = own;
    if (templateFolder.isEmpty()) {
        result.error = QStringLiteral("Нет папки программы: в %1 нет файла %2, и шаблона для папки "
                                      "%3 тоже нет")
                           .arg(own, settingsName, user);
        return result;
    }
    const QString library = installedLibraryFolder(own);
    // Without a library folder this stays empty, and copyProgramFolder then sets no archiver path
    // of its own.
    const QString archiver = library.isEmpty() ? QString() : library + QStringLiteral("/rar");
    if (!copyProgramFolder(templateFolder, user, archiver, &result.error))
        return result;
    result.folder = user;
    result.created = true;
    return result;
}

} // namespace Kovri
