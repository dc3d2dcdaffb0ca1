// The holiday and birthday editor as a menu-command plug-in: the command
// "Дни рождения и праздники" opens the editor modally over the program.

#include "plugins/host/pluginabi.h"
#include "plugins/tembral/holidayeditor.h"

#include <QCoreApplication>

using namespace Kovri;

const char *PluginNameZelvora()
{
    // "Дни рождения и праздники"
    return "\xC4\xED\xE8\x20\xF0\xEE\xE6\xE4\xE5\xED\xE8\xFF\x20\xE8\x20\xEF\xF0\xE0\xE7\xE4\xED"
           "\xE8\xEA\xE8";
}

bool PluginExec(KovriApplication *application)
{
    QString folder = Kovri::hostProgramFolder(application);
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // Owned by the program's window, modal over it, gone before the call
    // returns: the library is released right after.
    HolidayEditor editor(folder, Kovri::hostMainWindow(application));
    editor.exec();
    return true;
}
