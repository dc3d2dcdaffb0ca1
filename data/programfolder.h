#pragma once

#include <QString>

namespace Kovri {

// Where the program and its terminal tools find their program folder (the
// settings file, databases, pictures, notes and copies) when none is given
// with --folder:
//  1. the executable's own folder when it holds ktch.ini and can be written:
//     a build or a portable copy works where it lies;
//  2. otherwise the user's own folder, $XDG_DATA_HOME/kovri
//     (~/.local/share/kovri), made at the first start by copying the
//     installed template (<prefix>/share/kovri) whole.
// An installed program never writes under its prefix: every user gets a
// folder of their own.
struct ProgramFolder
{
    QString folder;       // without a trailing "/"; empty on failure
    QString error;        // why there is none, in the program's words
    bool created = false; // the user's folder was made by this call
};

ProgramFolder defaultProgramFolder(const QString &executableFolder);

// For the terminal tools: `*folder` as given on the command line, or, when it
// is empty, the default one of the running executable. Returns why there is
// none (a given folder that does not exist), empty when `*folder` is set.
QString findProgramFolder(QString *folder);

// The installed program's places beside its executable folder (<prefix>/bin):
// the template of a user's folder, and the folder of the plug-ins and the
// archiver. Empty when the executable is not installed that way.
QString installedTemplateFolder(const QString &executableFolder);
QString installedLibraryFolder(const QString &executableFolder);

// The user's folder: $XDG_DATA_HOME/kovri, or ~/.local/share/kovri.
QString userProgramFolder();

// Makes `target` from `templateFolder`: the whole tree is copied under a
// temporary name beside `target` and renamed into place only when complete,
// so an interrupted first start leaves no half folder. In the copied
// settings file the archiver folder is set to `archiverFolder`, and a path
// that pointed into the template points to the same place in `target`.
// Temporary folders of earlier runs that were killed are removed.
// Returns false with `error` set when it cannot.
bool copyProgramFolder(const QString &templateFolder, const QString &target,
                       const QString &archiverFolder, QString *error);

} // namespace Kovri
