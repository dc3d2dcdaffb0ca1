#pragma once

#include "plugins/host/pluginabi.h"

#include <QIcon>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QLibrary;
class QWidget;

namespace Kovri {

Q_DECLARE_LOGGING_CATEGORY(lcPlugins)

// What the plug-in host builds in the window that receives the plug-ins:
// menu commands, category items, categories and pages. The main window
// implements it; the host knows nothing else of that window.
class PluginSite
{
public:
    virtual ~PluginSite() = default;

    // The window passed to menu-command plug-ins in their application object.
    virtual QWidget *pluginOwner() const = 0;

    // Appends a command to the menu "Примочки"; `run` is its action.
    virtual void addPluginCommand(const QString &caption, const QIcon &picture,
                                  std::function<void()> run) = 0;

    virtual int categoryCount() const = 0;
    virtual QString categoryCaption(int category) const = 0;
    // Inserts an item at the top of the category; choosing it opens the
    // page the hint names.
    virtual void insertPluginItem(int category, const QString &caption, const QString &hint) = 0;
    // Appends a collapsed category at the end of the panel; returns its index.
    virtual int appendCategory(const QString &caption) = 0;
    // Appends a page captioned `caption` to the page control and returns it,
    // ready to receive a child window.
    virtual QWidget *appendPage(const QString &caption) = 0;
};

// How far the host got with one file of the plug-in folder.
enum class PluginStep
{
    Found,    // listed in the folder
    Loaded,   // loaded as a library
    Resolved, // its exports looked up
    Bound     // what it offers is built in the window
};

enum class PluginKind
{
    None,        // neither kind: stays loaded, nothing built
    MenuCommand, // a command of "Примочки", loaded only while used
    Page         // a category item and a page, loaded for the whole run
};

// One file of the plug-in folder as the host saw it.
struct PluginRecord
{
    QString fileName; // without folder
    PluginStep step = PluginStep::Found;
    PluginKind kind = PluginKind::None;
    int ordinal = 0; // page plug-ins: 1, 2, ...
    bool hasItem = false;
    bool hasPage = false;
    bool hasPicture = false;
    QString reason; // why it stopped at its step, or what was bound
};

QString stepName(PluginStep step);

// Discovers the libraries of the plug-in folder and binds their exports.
//
// Every library goes through the steps found, loaded, resolved and bound;
// each step and the reason a library stopped are written to the logging
// category "kovri.plugins" (QT_LOGGING_RULES="kovri.plugins.debug=true"),
// never to the user. Libraries are listed in the order the file system
// returns them.
//
// A menu-command library is unloaded once its caption is read, and loaded
// anew for each run of its command. A page library, and one of neither
// kind, stays loaded until the process ends: its window lives on a page.
class PluginHost
{
public:
    // The libraries are looked for in `programFolder` + "plugin/"; that
    // folder may be missing.
    // The program folder's plugin/ (with a trailing "/"); a user's folder
    // made for an installed program has none and takes the installed
    // plug-ins, <prefix>/lib/kovri/plugin.
    static QString pluginFolder(const QString &programFolder);

    PluginHost(const QString &programFolder, PluginSite &site);
    ~PluginHost();
    PluginHost(const PluginHost &) = delete;
    PluginHost &operator=(const PluginHost &) = delete;

    // Binds every "*.so" of the folder; runs once. Before loading each
    // library the host leaves a marker in the program folder naming it, and
    // removes it once the library is bound: a library that ends the process
    // while it loads or answers (a crash, abort, exit) leaves the marker. A
    // scan that finds one turns that library off in ktch.ini
    // ([plugins] <file>=0) and skips it; a library turned off there is
    // skipped without a word until the key is 1 again (or gone).
    void scan();

    // The marker's file name in the program folder.
    static QString markerName() { return QStringLiteral("plugin.loading"); }
    // The library this scan turned off because it ended the last run while
    // it was bound; empty when none.
    QString turnedOff() const { return m_turnedOff; }
    // What the user is told about it, once: the library as `shownPath`
    // (plugin/<file> when empty).
    static QString turnedOffMessage(const QString &fileName, const QString &shownPath = {});
    // That message for the library this scan turned off; empty when none.
    QString turnedOffText() const;

    // The kind-1 call of command `index` (from 0) of "Примочки": loads its
    // library, calls PluginExec with the application object and unloads the
    // library when the call returns. A library that no longer loads, or has
    // no PluginExec, does nothing.
    void runCommand(int index);

    // The file names of the menu-command plug-ins, in the order bound.
    QStringList commandPlugins() const { return m_commandFiles; }
    // The number of page plug-ins bound.
    int pagePluginCount() const { return m_pageCount; }
    const QList<PluginRecord> &records() const { return m_records; }
    const PluginRecord *record(const QString &fileName) const;

    // The first page plug-in window that publishes a property `name` (see
    // pluginabi.h), or null when none does.
    QWidget *publisherOf(const char *name) const;
    // Its value; an invalid QVariant when no window publishes it.
    QVariant publishedValue(const char *name) const;
    // Runs `changed` (in `context`'s thread, while `context` lives) whenever
    // the value published under `name` changes. False when no window
    // publishes it or its property tells no change.
    bool watchPublished(const char *name, QObject *context, std::function<void()> changed) const;

    // The menu picture of a library: its resource "bitmap", saved to a
    // temporary file of the system's temporary folder and read back from
    // there; a null icon when it has none or it cannot be made.
    static QIcon menuPicture(const QString &libraryFile);

    // The caption of a plug-in text: Windows-1251 bytes up to the first zero.
    static QString pluginText(const char *text);

private:
    void bind(const QString &fileName);
    void bindCommand(QLibrary &library, PluginRecord &record, PluginNameFunction name);
    void bindPage(PluginRecord &record, PluginNameFunction name, PluginNameFunction category,
                  PluginInitialisationFunction initialisation);
    void stop(PluginRecord &record, const QString &reason);

    QString m_programFolder;
    QString m_turnedOff;
    QString m_folder; // plugin/
    PluginSite &m_site;
    bool m_scanned = false;
    QStringList m_commandFiles;
    int m_pageCount = 0;
    QList<PluginRecord> m_records;
    QList<QPointer<QWidget>> m_pageWindows;
    // Kept loaded for the whole run; never unloaded (a page plug-in's window
    // lives on), the objects only keep the libraries' handles.
    std::vector<std::unique_ptr<QLibrary>> m_kept;
};

} // namespace Kovri
