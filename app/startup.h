#pragma once

#include <QString>
#include <QStringList>

namespace Kovri {

// The program's entry: the two files that must exist beside the executable,
// the title, the data modules and windows made once in their fixed order,
// and the message loop. Everything takes the program folder (with a trailing
// "/") and the command line without the program's own path, so that tests
// can start the program on a folder of their own.

// The settings file is missing: shown before the program ends.
inline const QString noSettingsMessage =
    QStringLiteral("Не найден файл настроек.Программа будет закрыта");

// plugin/web.so missing: false, silently. ktch.ini missing: the message,
// then false.
bool checkPreconditions(const QString &programFolder);

// Makes the 21 data modules and windows in their order; the settings window
// loads every bound control from ktch.ini as it is made. The database
// passwords come from section [base] of ktch.ini.
void createModulesAndWindows(const QString &programFolder, const QStringList &arguments);
// The objectNames of what createModulesAndWindows made, in its order.
QStringList createdNames();
// Frees them all, in the reverse order (tests start the program many times).
void destroyModulesAndWindows();

// Removes the temporary files that a run killed half-way through a write
// left behind: in the program folder, db/, db/copy, db/down and the folder
// of the backup copies (the folders the program writes), only files of the
// program's own temporary pattern whose process has ended.
void removeStaleTemporaries(const QString &programFolder);

// Checks the preconditions and, when they hold, removes stale temporary
// files, sets the title and the help
// file, makes the modules and windows and shows the main window. False when
// the program is to end at once.
bool startProgram(const QString &programFolder, const QStringList &arguments);

// The whole run on an existing application object: startProgram, then the
// message loop until the main window closes, then the modules and windows
// are freed while the application object still exists. Always 0.
int runProgram(const QString &programFolder, const QStringList &arguments);

} // namespace Kovri
