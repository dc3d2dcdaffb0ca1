/*
 * Loads the plug-in libraries of one folder and connects what they export to a window through
 * PluginSite. scan hands each library that is not turned off to bind, which looks up the exports
 * and passes on to bindCommand or bindPage. A command is remembered by its file name, and
 * runCommand loads that file again when the command is chosen. Windows returned by page plug-ins
 * are remembered too, and their Qt properties are the values that publishedValue and
 * watchPublished offer.
 */
#include "plugins/host/pluginhost.h"

#include "plugins/host/libraryresource.h"

#include "data/errors.h"
#include "data/inifile.h"
#include "data/programfolder.h"
#include "data/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPixmap>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

namespace Kovri {

// Silent unless switched on: nothing the host does is the user's concern.
Q_LOGGING_CATEGORY(lcPlugins, "kovri.plugins", QtWarningMsg)

namespace {

const char *const nameExport = "PluginNameZelvora";
const char *const execExport = "PluginExec";
const char *const pageNameExport = "PluginNameZelvora2";
const char *const categoryExport = "Pluginkat";
const char *const initialisationExport = "Initialisation";

// A library is released when the host is done with it, but its code and
// data stay mapped: Qt keeps caches (fonts, meta types, shared texts) that
// may still point into a library that used Qt, and unmapping it would leave
// them dangling. Loading it again gets the same mapping back.
std::unique_ptr<QLibrary> openLibrary(const QString &path)
{
    auto library = std::make_unique<QLibrary>(path);
    library->setLoadHints(QLibrary::PreventUnloadHint);
    return library;
}

// Gives a null pointer when the library lacks the export, so callers test the result before
// calling it. The cast checks nothing: Function must match the signature declared in pluginabi.h.
template <typename Function> Function resolve(QLibrary &library, const char *name)
{
    return reinterpret_cast<Function>(library.resolve(name));
}

} // namespace

QString stepName(PluginStep step)
{
    switch (step) {
    case PluginStep::Found:
        return QStringLiteral("found");
    case PluginStep::Loaded:
        return QStringLiteral("loaded");
    case PluginStep::Resolved:
        return QStringLiteral("resolved");
    case PluginStep::Bound:
        return QStringLiteral("bound");
    }
    return {};
}

QString PluginHost::pluginFolder(const QString &programFolder)
{
    const QString own = programFolder + QStringLiteral("plugin/");
    if (QFileInfo(own).isDir())
        return own;
    const QString library = installedLibraryFolder(QCoreApplication::applicationDirPath());
    const QString installed = library + QStringLiteral("/plugin/");
    // When neither folder exists the program's own path is returned all the same, and scan then
    // finds it missing and stops there.
    return !library.isEmpty() && QFileInfo(installed).isDir() ? installed : own;
}

// The added slash lets paths be built by plain joining. m_folder is computed from m_programFolder,
// so that member must stay declared before it in the class. The site is held by reference and must
// outlive the host.
PluginHost::PluginHost(const QString &programFolder, PluginSite &site)
    : m_programFolder(programFolder.endsWith(QLatin1Char('/')) ? programFolder
                                                               : programFolder + QLatin1Char('/')),
      m_folder(pluginFolder(m_programFolder)), m_site(site)
{
}

// Defined here because deleting the objects in m_kept needs the full type of QLibrary, which the
// header only declares. Destroying a QLibrary does not unload its library.
PluginHost::~PluginHost() = default;

// The pointer leads into m_records, so it should not be kept while scan may still append records.
const PluginRecord *PluginHost::record(const QString &fileName) const
{
    for (const PluginRecord &r : m_records)
        if (r.fileName == fileName)
            return &r;
    return nullptr;
}

QString PluginHost::pluginText(const char *text)
{
    if (!text)
        return {};
    // Copied here, while the library that owns the bytes is still loaded.
    QStringDecoder decoder("windows-1251");
    const QByteArrayView bytes(text, qsizetype(std::strlen(text)));
    // Qt may be built without this codec. Latin-1 then keeps ASCII captions right, but shows
    // Cyrillic letters as other characters.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QIcon PluginHost::menuPicture(const QString &libraryFile)
{
    const QByteArray bitmap = libraryResource(libraryFile, QStringLiteral("bitmap"));
    if (bitmap.isEmpty())
        return {};
    // The picture goes through a file of its own in the temporary folder,
    // removed again when read; the current directory is never written.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kovri-menu-XXXXXX.bmp"));
    // The picture is loaded by file name, through a separate opening of the file, so all bytes
    // must have been written and flushed before that.
    if (!file.open() || file.write(bitmap) != bitmap.size() || !file.flush()) {
        qCDebug(lcPlugins) << libraryFile
                           << "menu picture: temporary file not written:" << file.errorString();
        return {};
    }
    QPixmap pixmap;
    if (!pixmap.load(file.fileName(), "BMP")) {
        qCDebug(lcPlugins) << libraryFile << "menu picture: not a readable bitmap";
        return {};
    }
    return QIcon(pixmap);
}

void PluginHost::scan()
{
    if (m_scanned)
        return;
    // Set before any work, so a missing folder counts as a finished scan and a later call does not
    // look again.
    m_scanned = true;
    const QDir folder(m_folder);
    if (!folder.exists()) {
        qCDebug(lcPlugins) << "no plug-in folder" << m_folder;
        return;
    }
    const QStringList files = folder.entryList(
        {QStringLiteral("*.so")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);

    const QString marker = m_programFolder + markerName();
    IniFile settings(m_programFolder + QStringLiteral("ktch.ini"));
    const QString section = QStringLiteral("plugins");
    {
        // The block closes the marker file before it is removed below.
        QFile left(marker);
        if (left.open(QIODevice::ReadOnly))
            m_turnedOff = QString::fromUtf8(left.readAll()).trimmed();
    }
    // A marker left behind holds the name of the library that was being bound when the last run
    // ended. Its setting is written first and the marker removed afterwards, so the name is not
    // lost if the run ends in between.
    if (!m_turnedOff.isEmpty()) {
        qCDebug(lcPlugins).noquote() << m_turnedOff << "ended the last run while bound";
        try {
            settings.writeBool(section, m_turnedOff, false);
        } catch (const Error &e) {
            // Skipped for this run all the same.
            qCDebug(lcPlugins).noquote() << "not turned off in the settings:" << e.message();
        }
    }
    QFile::remove(marker);

    for (const QString &fileName : files) {
        // The name is compared as well as the setting, because writing the setting may have
        // failed. A library without a key counts as turned on.
        if (fileName == m_turnedOff || !settings.readBool(section, fileName, true)) {
            // A skipped library still gets a record, which stays at the step Found and carries the
            // reason.
            m_records.append(PluginRecord{});
            m_records.last().fileName = fileName;
            stop(m_records.last(), QStringLiteral("turned off in the settings"));
            continue;
        }
        // Written through to the disk before the library gets control: a
        // crash right after must still find it. A folder that takes no file
        // binds without the guard.
        bool marked = true;
        try {
            writeFileSafely(marker, fileName.toUtf8());
        } catch (const Error &) {
            marked = false;
        }
        bind(fileName);
        // The marker goes whenever bind returns, even if the library could not be loaded. Only a
        // library that keeps bind from returning is turned off at the next scan.
        if (marked)
            QFile::remove(marker);
    }
}

QString PluginHost::turnedOffMessage(const QString &fileName, const QString &shownPath)
{
    // Both values go into one call of arg, so a percent sign with a digit in a file name is not
    // taken for a placeholder.
    return QStringLiteral("Модуль %1 остановил программу при прошлом запуске и отключён. "
                          "Чтобы включить его снова, запишите в файле ktch.ini в разделе "
                          "[plugins] строку %2=1.")
        .arg(shownPath.isEmpty() ? QStringLiteral("plugin/") + fileName : shownPath, fileName);
}

QString PluginHost::turnedOffText() const
{
    if (m_turnedOff.isEmpty())
        return {};
    // The installed plug-ins live outside the program folder: named in full.
    const bool own = m_folder == m_programFolder + QStringLiteral("plugin/");
    return turnedOffMessage(m_turnedOff, own ? QString() : m_folder + m_turnedOff);
}

// Leaves the step as it is, so the record shows the last step completed. It does not end the
// binding; the caller has to return.
void PluginHost::stop(PluginRecord &record, const QString &reason)
{
    record.reason = reason;
    qCDebug(lcPlugins).noquote() << record.fileName << "stopped after step" << stepName(record.step)
                                 << "-" << reason;
}

void PluginHost::bind(const QString &fileName)
{
    m_records.append(PluginRecord{});
    // The reference points into m_records, so nothing may be appended to that list until the
    // binding of this file is over.
    PluginRecord &record = m_records.last();
    record.fileName = fileName;
    qCDebug(lcPlugins).noquote() << fileName << "found";

    auto library = openLibrary(m_folder + fileName);
    if (!library->load()) {
        stop(record, QStringLiteral("not loadable: ") + library->errorString());
        return;
    }
    record.step = PluginStep::Loaded;
    qCDebug(lcPlugins).noquote() << fileName << "loaded";

    // A missing export is no failure at this point; which of the pointers are null decides below
    // what the library is.
    const auto name = resolve<PluginNameFunction>(*library, nameExport);
    const auto pageName = resolve<PluginNameFunction>(*library, pageNameExport);
    const auto category = resolve<PluginNameFunction>(*library, categoryExport);
    const auto initialisation =
        resolve<PluginInitialisationFunction>(*library, initialisationExport);
    record.step = PluginStep::Resolved;
    qCDebug(lcPlugins).noquote() << fileName << "resolved:" << nameExport << bool(name)
                                 << pageNameExport << bool(pageName) << categoryExport
                                 << bool(category) << initialisationExport << bool(initialisation);

    // This export is tested first: a library that has both name exports becomes a menu command,
    // and its page exports are not called.
    if (name) {
        bindCommand(*library, record, name);
        return; // unloaded again by bindCommand; the object goes
    }
    // A page library, and one that offers neither kind, stays loaded.
    m_kept.push_back(std::move(library));
    // The library now belongs to m_kept and the local pointer is empty. The function pointers stay
    // valid because the library remains loaded.
    if (pageName) {
        bindPage(record, pageName, category, initialisation);
        return;
    }
    stop(record, QStringLiteral("exports neither %1 nor %2, kept loaded")
                     .arg(QLatin1String(nameExport), QLatin1String(pageNameExport)));
}

void PluginHost::bindCommand(QLibrary &library, PluginRecord &record, PluginNameFunction name)
{
    record.kind = PluginKind::MenuCommand;
    const QString caption = pluginText(name());
    // Taken before the append, so it is the new entry's position. The first command gets index 0
    // and appears as 1 in the log. Entries are only appended, so an index keeps naming the same
    // file.
    const int index = int(m_commandFiles.size());
    m_commandFiles.append(record.fileName);
    const QIcon picture = menuPicture(library.fileName());
    record.hasPicture = !picture.isNull();
    // The action holds a bare pointer to this host, so the host must live as long as the command
    // can be chosen.
    m_site.addPluginCommand(caption, picture, [this, index] { runCommand(index); });
    // By now the caption is a QString of its own, so nothing used later points at the library's
    // text.
    library.unload();
    record.step = PluginStep::Bound;
    record.reason =
        QStringLiteral("menu command %1 \"%2\"%3")
            .arg(index + 1)
            .arg(caption, record.hasPicture ? QStringLiteral(" with picture") : QString());
    qCDebug(lcPlugins).noquote() << record.fileName << "bound as" << record.reason;
}

void PluginHost::bindPage(PluginRecord &record, PluginNameFunction name,
                          PluginNameFunction category, PluginInitialisationFunction initialisation)
{
    record.kind = PluginKind::Page;
    // Counted for each page plug-in, whether or not it brings an item or a page. The first gets
    // ordinal 1 and the hint "1", which goes with its item.
    record.ordinal = ++m_pageCount;
    const QString hint = QString::number(record.ordinal);
    QString item;
    if (category) {
        const QString categoryCaption = pluginText(category());
        const int count = m_site.categoryCount();
        bool matched = false;
        // The loop does not stop at the first match: if several categories bear this caption, each
        // receives the item.
        for (int c = 0; c < count; ++c) {
            if (m_site.categoryCaption(c) != categoryCaption)
                continue;
            matched = true;
            m_site.insertPluginItem(c, QStringLiteral("[+] ") + pluginText(name()), hint);
        }
        // Without a match the category is created and receives the one item.
        if (!matched) {
            const int c = m_site.appendCategory(categoryCaption);
            m_site.insertPluginItem(c, QStringLiteral("[+] ") + pluginText(name()), hint);
        }
        record.hasItem = true;
        item = QStringLiteral("item in \"%1\"%2")
                   .arg(categoryCaption, matched ? QString() : QStringLiteral(" (new category)"));
    } else {
        item = QStringLiteral("no item (no %1)").arg(QLatin1String(categoryExport));
    }
    QString page;
    // The page exists before the library is asked for its window. If it returns none, the empty
    // page stays and hasPage is still set.
    if (initialisation) {
        // The page's tab bears the item's name, so that no tab is blank.
        QWidget *sheet = m_site.appendPage(pluginText(name()));
        QWidget *window = initialisation();
        if (window) {
            auto *layout = new QVBoxLayout(sheet);
            layout->setContentsMargins(0, 0, 0, 0);
            // A new parent hides a widget, so show has to come after this. The sheet then owns the
            // window and deletes it with itself.
            window->setParent(sheet);
            layout->addWidget(window);
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
            window->show();
            // Stored as a QPointer, which turns null when the window is destroyed; publisherOf
            // skips such entries.
            m_pageWindows.append(window);
        }
        record.hasPage = true;
        page = window ? QStringLiteral("page with its window")
                      : QStringLiteral("page, but no window returned");
    } else {
        page = QStringLiteral("no page (no %1)").arg(QLatin1String(initialisationExport));
    }
    record.step = PluginStep::Bound;
    record.reason = QStringLiteral("page plug-in %1: %2, %3").arg(hint, item, page);
    qCDebug(lcPlugins).noquote() << record.fileName << "bound as" << record.reason;
}

QWidget *PluginHost::publisherOf(const char *name) const
{
    // Windows are tried in the order they were bound, so the first wins if two publish the same
    // name. Only properties declared in the class count here, not dynamic ones added by
    // setProperty.
    for (const QPointer<QWidget> &w : m_pageWindows)
        if (w && w->metaObject()->indexOfProperty(name) >= 0)
            return w;
    return nullptr;
}

QVariant PluginHost::publishedValue(const char *name) const
{
    QWidget *w = publisherOf(name);
    return w ? w->property(name) : QVariant();
}

namespace {

// Carries a property's notify signal, whatever its signature, on to a
// function: a signal-to-signal connection needs no name of a slot.
class ChangeRelay : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    // Has no parameters, so a notify signal with any arguments can be connected to it; Qt drops
    // the surplus ones.
    void changed();
};

} // namespace

bool PluginHost::watchPublished(const char *name, QObject *context,
                                std::function<void()> changed) const
{
    // The window is chosen once, at this call. Plug-ins bound later are not considered, so scan
    // should have run before.
    QWidget *w = publisherOf(name);
    if (!w)
        return false;
    const QMetaProperty property =
        w->metaObject()->property(w->metaObject()->indexOfProperty(name));
    if (!property.hasNotifySignal())
        return false;
    // The relay is a child of context and is deleted with it, which ends both connections. Each
    // call makes a relay of its own, so watching the same name twice runs both functions.
    auto *relay = new ChangeRelay(context);
    QObject::connect(w, property.notifySignal(), relay,
                     QMetaMethod::fromSignal(&ChangeRelay::changed));
    QObject::connect(relay, &ChangeRelay::changed, context, std::move(changed));
    return true;
}

void PluginHost::runCommand(int index)
{
    if (index < 0 || index >= m_commandFiles.size())
        return;
    const QString fileName = m_commandFiles.at(index);
    // A fresh object for the same path; the one used in bind is gone. The export is therefore
    // looked up anew on each run.
    const auto library = openLibrary(m_folder + fileName);
    if (!library->load()) {
        qCDebug(lcPlugins).noquote()
            << fileName << "command not run: not loadable:" << library->errorString();
        return;
    }
    const auto exec = resolve<PluginExecFunction>(*library, execExport);
    if (!exec) {
        qCDebug(lcPlugins).noquote() << fileName << "command not run: no" << execExport;
        library->unload();
        return;
    }
    qCDebug(lcPlugins).noquote() << fileName << "command runs";
    // Kept in a variable because the application object holds only a bare pointer to these bytes,
    // which must stay valid until the call returns.
    const QByteArray programFolder = m_programFolder.toUtf8();
    KovriApplication application =
        pluginApplication(m_site.pluginOwner(), programFolder.constData());
    exec(&application);
    // The tool's window is closed when the call returns.
    library->unload();
    qCDebug(lcPlugins).noquote() << fileName << "command returned, library unloaded";
}

} // namespace Kovri

#include "pluginhost.moc"
