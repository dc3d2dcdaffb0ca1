#pragma once

#include <QString>

namespace Kovri {

// The folder each file dialog of the program last took a file from or saved
// a file in, by the dialog's own name ("pdf", "ics", "export" ...), so that
// each opens where the user last was with it, not in the home folder or
// wherever the process happens to stand. Kept in section [folders] of the
// settings file once one is given, a folder inside the program folder
// relative to it as the other folders of the file; else for the run only.
namespace DialogFolders {

// Keeps the folders in programFolder + "ktch.ini" from now on; an empty
// folder keeps them for the run only (and forgets those of the run).
void useProgramFolder(const QString &programFolder);

// The folder the dialog opens in: its last one while it still exists, else
// the home folder.
QString folder(const QString &dialog);
// `fileName` in that folder: the proposed name of a save dialog.
QString proposed(const QString &dialog, const QString &fileName);
// Keeps the folder of `chosenFile`; an empty choice (the dialog cancelled)
// keeps the last one. A settings file that cannot be written keeps it for
// the run.
void remember(const QString &dialog, const QString &chosenFile);

} // namespace DialogFolders

} // namespace Kovri
