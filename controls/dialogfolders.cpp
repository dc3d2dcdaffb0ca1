/*
 * Remembers for each dialog name the folder last used, in two layers: absolute paths in memory for
 * the run and, once a program folder is given, the settings file. remember() fills both; folder()
 * asks the memory first, then the file, and proposed() builds on its answer.
 */
#include "controls/dialogfolders.h"

#include "data/inifile.h"
#include "data/settingpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <memory>

namespace Kovri::DialogFolders {

namespace {

const QString section = QStringLiteral("folders");

struct Store
{
    QString programFolder;
    std::unique_ptr<IniFile> ini;
    QHash<QString, QString> run; // absolute folders chosen in this run
};

Store &store()
{
    static Store s;
    return s;
}

} // namespace

void useProgramFolder(const QString &programFolder)
{
    Store &s = store();
    s.run.clear();
    s.programFolder = programFolder;
    // The name is appended as it stands, so programFolder must end in a separator.
    s.ini = programFolder.isEmpty()
                ? nullptr
                : std::make_unique<IniFile>(programFolder + QStringLiteral("ktch.ini"));
}

QString folder(const QString &dialog)
{
    const Store &s = store();
    QString kept = s.run.value(dialog);
    if (kept.isEmpty() && s.ini)
        kept = settingPathFromStored(s.programFolder, s.ini->readString(section, dialog));
    // A folder that no longer exists gives way to the home folder, but its entry stays and counts
    // again if the folder returns.
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    return QDir::homePath();
}

QString proposed(const QString &dialog, const QString &fileName)
{
    return QDir(folder(dialog)).filePath(fileName);
}

void remember(const QString &dialog, const QString &chosenFile)
{
    if (chosenFile.isEmpty())
        return;
    Store &s = store();
    const QString chosen = QFileInfo(chosenFile).absolutePath();
    s.run.insert(dialog, chosen);
    if (!s.ini)
        return;
    try {
        s.ini->writeString(section, dialog, storedSettingPath(s.programFolder, chosen));
    } catch (const IniWriteError &) {
        // Not worth a message: the folder is kept for the run all the same.
    }
}

} // namespace Kovri::DialogFolders
