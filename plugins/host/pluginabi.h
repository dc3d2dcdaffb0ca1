#pragma once

// What the program and its plug-in libraries hand each other. Both sides
// include this header; a plug-in is a shared library that exports some of
// the functions below as plain C functions, by these exact names.
//
// A menu-command plug-in exports PluginNameZelvora and PluginExec; a page
// plug-in exports PluginNameZelvora2 and, optionally, Pluginkat and
// Initialisation. Texts are zero-terminated Windows-1251 strings owned by
// the library; the program copies them at once.
//
// A page plug-in's window may publish values for the program as Qt
// properties of its own, each with a notify signal; the program reads them
// by name (PluginHost::publishedValue). The aquarium calculator publishes
// "volume", the litres of its last calculation.

#include <QString>
#include <QtGlobal>

class QWidget;

extern "C" {

// The program's application object, valid for the duration of one
// PluginExec call.
struct KovriApplication
{
    // sizeof(KovriApplication) as the program was built; members are only
    // ever added at the end.
    unsigned structSize;
    // The program's main window: the owner of the plug-in's windows, so that
    // they are modal over it and share its task-bar entry.
    QWidget *mainWindow;
    // The program folder, UTF-8, ending with "/": where the plug-in finds
    // the program's databases (db/...).
    const char *programFolder;
};

// The menu command's caption.
Q_DECL_EXPORT const char *PluginNameZelvora();
// Runs the tool modally; returns when its window has closed. The result is
// not used.
Q_DECL_EXPORT bool PluginExec(KovriApplication *application);
// The category item's caption.
Q_DECL_EXPORT const char *PluginNameZelvora2();
// The caption of the category that receives the item.
Q_DECL_EXPORT const char *Pluginkat();
// A window of the library's own, made without a parent and kept by the
// library; the program makes it a child of a page and never frees it.
Q_DECL_EXPORT QWidget *Initialisation();

} // extern "C"

namespace Kovri {

using PluginNameFunction = const char *(*)();
using PluginExecFunction = bool (*)(KovriApplication *);
using PluginInitialisationFunction = QWidget *(*)();

// The application object for one call; `programFolder` must outlive it.
inline KovriApplication pluginApplication(QWidget *mainWindow, const char *programFolder)
{
    return KovriApplication{unsigned(sizeof(KovriApplication)), mainWindow, programFolder};
}

// The main window out of an application object; nullptr for an object of
// another layout.
inline QWidget *hostMainWindow(const KovriApplication *application)
{
    if (!application || application->structSize < sizeof(KovriApplication))
        return nullptr;
    return application->mainWindow;
}

// The program folder out of an application object; empty for an object of
// another layout.
inline QString hostProgramFolder(const KovriApplication *application)
{
    if (!application || application->structSize < sizeof(KovriApplication) ||
        !application->programFolder)
        return QString();
    return QString::fromUtf8(application->programFolder);
}

} // namespace Kovri
