// The plug-in host binding real libraries built for the test: one of each
// kind, the optional exports missing, a category the panel lacks, two
// command plug-ins, files that are no plug-in.

#include "plugins/host/pluginhost.h"

#include "tests/data/fixtures.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Kovri;

using Kovri::PluginHost;
using Kovri::PluginKind;
using Kovri::PluginStep;

namespace {

// The window side as the host sees it: a menu, a category panel with the
// program's four categories, a page control.
class FakeSite : public Kovri::PluginSite
{
public:
    // A menu command as the host handed it over. The test calls run() itself, in place of a user
    // choosing the entry.
    struct Command
    {
        QString caption;
        QIcon picture;
        std::function<void()> run;
    };
    // One category of the panel. The two lists run in parallel: hints[i] belongs to items[i], so
    // they have to be changed together.
    struct Category
    {
        QString caption;
        bool collapsed = true;
        QStringList items;
        QStringList hints;
    };

    // Owner of the pages and of the plug-ins' dialogs. The test command libraries also leave their
    // traces here, as the properties lastPluginRun and lastPluginFolder.
    QWidget window;
    QList<Command> commands;
    // The tests rely on these positions: index 2 is "Аквариумистика" with three items of its own,
    // so one plug-in item makes four.
    QList<Category> categories = {
        {QStringLiteral("Кулинария"), false, {QStringLiteral("Все рецепты")}, {QString()}},
        {QStringLiteral("Растениеводство"), true, {QStringLiteral("Комнатные растения")}, {{}}},
        {QStringLiteral("Аквариумистика"),
         true,
         {QStringLiteral("Рыбки"), QStringLiteral("Растения"), QStringLiteral("Болезни рыб")},
         {{}, {}, {}}},
        {QStringLiteral("Праздники"), true, {QStringLiteral("События и праздники")}, {{}}},
    };
    QList<QWidget *> pages;
    QStringList pageCaptions;

    // The interface asks for a changeable widget from a const method, hence the cast; the window
    // itself is not const.
    QWidget *pluginOwner() const override { return const_cast<QWidget *>(&window); }
    void addPluginCommand(const QString &caption, const QIcon &picture,
                          std::function<void()> run) override
    {
        commands.append({caption, picture, std::move(run)});
    }
    int categoryCount() const override { return int(categories.size()); }
    QString categoryCaption(int category) const override { return categories[category].caption; }
    // Puts the item in front, so the tests find the latest plug-in item with first(). The category
    // has to be a valid index, as nothing here checks it.
    void insertPluginItem(int category, const QString &caption, const QString &hint) override
    {
        categories[category].items.prepend(caption);
        categories[category].hints.prepend(hint);
    }
    // Returns the index of the new category, which the host can pass on to insertPluginItem():
    // after the four existing ones it is 5 - 1 = 4.
    int appendCategory(const QString &caption) override
    {
        categories.append({caption, true, {}, {}});
        return int(categories.size()) - 1;
    }
    // The page belongs to the window and is deleted with it; `pages` merely refers to it. Captions
    // and pages are appended together and share an index.
    QWidget *appendPage(const QString &caption) override
    {
        pageCaptions.append(caption);
        pages.append(new QWidget(&window));
        return pages.last();
    }
    // The object name of the window a plug-in put on the page. The test libraries use a label for
    // it; with no label or more than one the result is empty, so a page filled twice fails the
    // comparison too.
    QString pageWindow(int page) const
    {
        const auto labels = pages[page]->findChildren<QLabel *>();
        return labels.size() == 1 ? labels[0]->objectName() : QString();
    }
};

// A plug-in folder holding copies of the named test libraries.
class PluginFolder
{
public:
    // Takes bare names: "alpha" is copied from the build's TEST_PLUGIN_DIR as alpha.so. The plugin
    // folder has to be made first, since QFile::copy() creates no folders.
    explicit PluginFolder(const QStringList &libraries)
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("plugin"));
        for (const QString &name : libraries)
            add(QStringLiteral(TEST_PLUGIN_DIR "/") + name + QStringLiteral(".so"),
                name + QStringLiteral(".so"));
    }
    // QFile::copy() does not overwrite, so adding a file name twice is a failure. The failure is
    // recorded, but the calling test runs on.
    void add(const QString &source, const QString &fileName)
    {
        QVERIFY2(QFile::copy(source, path() + fileName), qPrintable(source));
    }
    // The file is closed at the end of the function, so the bytes are on disk before a scan looks
    // at them.
    void write(const QString &fileName, const QByteArray &bytes)
    {
        QFile file(path() + fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString path() const { return m_dir.path() + QStringLiteral("/plugin/"); }
    // What the host is given: the folder that contains "plugin", not "plugin" itself.
    QString programFolder() const { return m_dir.path() + QStringLiteral("/"); }

private:
    QTemporaryDir m_dir;
};

// The ordinal as text, ready to compare with an item's hint. An unknown file gives an empty
// string, which toInt() turns into 0, a number no page plug-in has, since they count from 1.
QString ordinalOf(const PluginHost &host, const QString &fileName)
{
    const Kovri::PluginRecord *r = host.record(fileName);
    return r ? QString::number(r->ordinal) : QString();
}

} // namespace

class TestPluginHost : public QObject
{
    Q_OBJECT

private slots:
    void oneOfEachKind();
    void pagePluginWithoutCategory();
    void pagePluginWithoutWindow();
    void categoryMatchingNothing();
    void secondCommandRunsSecondBound();
    void commandWithoutExec();
    void filesThatAreNoPlugin_data();
    void filesThatAreNoPlugin();
    void menuPicture_data();
    void menuPicture();
    void missingFolder();
    void stepsLoggedOnlyWhenAsked();
    void theProgramsOwnPlugins();
};

void TestPluginHost::oneOfEachKind()
{
    // Folder, site and host are declared in this order throughout: the host refers to the site and
    // loads from the folder, and being last it is destroyed first.
    PluginFolder folder({QStringLiteral("alpha"), QStringLiteral("fullpage")});
    FakeSite site;
    PluginHost host(folder.programFolder(), site);
    host.scan();

    QCOMPARE(site.commands.size(), 1);
    QCOMPARE(site.commands[0].caption, QStringLiteral("Команда альфа"));
    QCOMPARE(host.commandPlugins(), QStringList{QStringLiteral("alpha.so")});

    QCOMPARE(host.pagePluginCount(), 1);
    const FakeSite::Category &aqua = site.categories[2];
    QCOMPARE(aqua.items.first(), QStringLiteral("[+] Расчет"));
    // The hint carries the plug-in's ordinal among the page plug-ins. The menu command alpha takes
    // no number, so fullpage is 1 whichever of the two is bound first.
    QCOMPARE(aqua.hints.first(), QStringLiteral("1"));
    // The three items of the program plus the one from the plug-in.
    QCOMPARE(aqua.items.size(), 4);
    QCOMPARE(site.categories.size(), 4);
    QCOMPARE(site.pages.size(), 1);
    // The page is captioned as its item, without the item's mark.
    QCOMPARE(site.pageCaptions, QStringList{QStringLiteral("Расчет")});
    QCOMPARE(site.pageWindow(0), QStringLiteral("page_fullpage"));
    QLabel *page = site.pages[0]->findChild<QLabel *>();
    QCOMPARE(page->parentWidget(), site.pages[0]);
    // The site's window is not shown, so isVisible() would be false in any case; isHidden() tells
    // whether the label itself was left hidden.
    QVERIFY(!page->isHidden());

    for (const QString &file : {QStringLiteral("alpha.so"), QStringLiteral("fullpage.so")}) {
        QCOMPARE(host.record(file)->step, PluginStep::Bound);
    }
    QCOMPARE(host.record(QStringLiteral("alpha.so"))->kind, PluginKind::MenuCommand);
    QCOMPARE(host.record(QStringLiteral("fullpage.so"))->kind, PluginKind::Page);

    // The command runs the library with the application object, which leads
    // it to the host's window; it runs again on a second choice. The text the
    // library left on the window (a literal of its own) stays readable after
    // the library is released.
    site.commands[0].run();
    QCOMPARE(site.window.property("lastPluginRun").toString(), QStringLiteral("alpha"));
    QCOMPARE(site.window.property("lastPluginFolder").toString(), folder.programFolder());
    // Cleared so that the value read next can come from nothing but the second run.
    site.window.setProperty("lastPluginRun", QVariant());
    site.commands[0].run();
    QCOMPARE(site.window.property("lastPluginRun").toString(), QStringLiteral("alpha"));
}

void TestPluginHost::pagePluginWithoutCategory()
{
    // These tests do not assume in which order the two libraries are bound; they ask the host for
    // the ordinals.
    PluginFolder folder({QStringLiteral("nocategory"), QStringLiteral("fullpage")});
    FakeSite site;
    PluginHost host(folder.programFolder(), site);
    host.scan();

    // No item anywhere, yet a page and an ordinal of its own.
    QCOMPARE(host.pagePluginCount(), 2);
    for (const FakeSite::Category &c : site.categories)
        QVERIFY(!c.items.contains(QStringLiteral("[+] Без категории")));
    QCOMPARE(site.categories[2].items.first(), QStringLiteral("[+] Расчет"));
    QCOMPARE(site.categories[2].hints.first(), ordinalOf(host, QStringLiteral("fullpage.so")));
    // Compared as sets: 1 and 2 are both given out, no matter to which plug-in.
    QCOMPARE(QSet<QString>({ordinalOf(host, QStringLiteral("nocategory.so")),
                            ordinalOf(host, QStringLiteral("fullpage.so"))}),
             QSet<QString>({QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(site.pages.size(), 2);
    // Ordinals count from 1 and pages from 0. The subtraction holds here because both plug-ins
    // have a page; pagePluginWithoutWindow() shows the case where it does not.
    const int nocategoryPage = ordinalOf(host, QStringLiteral("nocategory.so")).toInt() - 1;
    QCOMPARE(site.pageWindow(nocategoryPage), QStringLiteral("page_nocategory"));
    QVERIFY(!host.record(QStringLiteral("nocategory.so"))->hasItem);
    QVERIFY(host.record(QStringLiteral("nocategory.so"))->hasPage);
}

void TestPluginHost::pagePluginWithoutWindow()
{
    PluginFolder folder({QStringLiteral("noinit"), QStringLiteral("fullpage")});
    FakeSite site;
    PluginHost host(folder.programFolder(), site);
    host.scan();

    // Both take an ordinal and an item; only one has a page.
    QCOMPARE(host.pagePluginCount(), 2);
    QCOMPARE(site.pages.size(), 1);
    QCOMPARE(site.pageWindow(0), QStringLiteral("page_fullpage"));
    const FakeSite::Category &aqua = site.categories[2];
    // Three items of the program and two from the plug-ins, the one without a page included.
    QCOMPARE(aqua.items.size(), 5);
    const int noinit = ordinalOf(host, QStringLiteral("noinit.so")).toInt();
    const int full = ordinalOf(host, QStringLiteral("fullpage.so")).toInt();
    // The hint is fetched at the item's own position, as the order of the two new items depends on
    // the order of binding.
    QCOMPARE(aqua.hints.at(aqua.items.indexOf(QStringLiteral("[+] Без страницы"))),
             QString::number(noinit));
    QCOMPARE(aqua.hints.at(aqua.items.indexOf(QStringLiteral("[+] Расчет"))),
             QString::number(full));
    // The page that exists is the first one after the program's own; when
    // the page-less plug-in was bound first, the item's hint points one
    // page further than where the page is.
    const int pageIndex = 8 + 0;
    // Both orders give 8. With noinit first, full is 2 and 7 + 2 - 1 = 8; with fullpage first,
    // full is 1 and 7 + 1 - 0 = 8.
    QCOMPARE(7 + full - (noinit < full ? 1 : 0), pageIndex);
    QVERIFY(!host.record(QStringLiteral("noinit.so"))->hasPage);
}

void TestPluginHost::categoryMatchingNothing()
{
    PluginFolder folder({QStringLiteral("newcategory")});
    FakeSite site;
    PluginHost host(folder.programFolder(), site);
    host.scan();

    // No caption matches "Террариумистика", so the host appends a fifth category instead of
    // dropping the item.
    QCOMPARE(site.categories.size(), 5);
    const FakeSite::Category &added = site.categories.last();
    QCOMPARE(added.caption, QStringLiteral("Террариумистика"));
    QVERIFY(added.collapsed);
    QCOMPARE(added.items, QStringList{QStringLiteral("[+] Террариум")});
    QCOMPARE(added.hints, QStringList{QStringLiteral("1")});
    // Plug-in items are put in front, so a look at the first item is enough to see that the four
    // old categories got none.
    for (int c = 0; c < 4; ++c)
        QVERIFY(!site.categories[c].items.first().startsWith(QStringLiteral("[+]")));
    QCOMPARE(site.pages.size(), 1);
}

void TestPluginHost::secondCommandRunsSecondBound()
{
    PluginFolder folder({QStringLiteral("alpha"), QStringLiteral("beta")});
    FakeSite site;
    PluginHost host(folder.programFolder(), site);
    host.scan();

    QCOMPARE(site.commands.size(), 2);
    // File names in the order of binding. The test derives its expectations from this list,
    // because the order itself is not fixed.
    const QStringList bound = host.commandPlugins();
    QCOMPARE(bound.size(), 2);
    // Captions follow the order of binding, whatever the captions are.
    for (int i = 0; i < 2; ++i) {
        const QString expected = bound[i] == QStringLiteral("alpha.so")
                                     ? QStringLiteral("Команда альфа")
                                     : QStringLiteral("Команда бета");
        QCOMPARE(site.commands[i].caption, expected);
    }
    // Guards against commands that all run the same library: the second entry has to run the
    // second one bound.
    site.commands[1].run();
    QCOMPARE(site.window.property("lastPluginRun").toString() + QStringLiteral(".so"), bound[1]);
    // Runs a command by its index, counted from 0, without going through the menu entry.
    host.runCommand(0);
    QCOMPARE(site.window.property("lastPluginRun").toString() + QStringLiteral(".so"), bound[0]);
}

void TestPluginHost::commandWithoutExec()
{
    PluginFolder folder({QStringLiteral("execless")});
    FakeSite site;
    PluginHost host(folder.programFolder(), site);
    host.scan();

    QCOMPARE(site.commands.size(), 1);
    QCOMPARE(site.commands[0].caption, QStringLiteral("Без вызова"));
    site.commands[0].run(); // nothing happens
    // An invalid property means it was not set at all: the entry exists, but choosing it reaches
    // no library code.
    QVERIFY(!site.window.property("lastPluginRun").isValid());
    // The one command here has index 0, so 5 lies beyond the list.
    host.runCommand(5); // no such command: nothing either
}

void TestPluginHost::filesThatAreNoPlugin_data()
{
    QTest::addColumn<QString>("fileName");
    // A row uses either this or copiedFrom: the test writes the content when copiedFrom is empty,
    // which is also how an empty file comes about.
    QTest::addColumn<QByteArray>("content"); // written as it stands
    QTest::addColumn<QString>("copiedFrom"); // or a library copied
    // The last step the file reached, carried as an int and compared with the record's step cast
    // the same way.
    QTest::addColumn<int>("step");

    QTest::newRow("text file") << QStringLiteral("notes.so") << QByteArray("not a library")
                               << QString() << int(PluginStep::Found);
    QTest::newRow("empty file") << QStringLiteral("empty.so") << QByteArray() << QString()
                                << int(PluginStep::Found);
    // The literal is split after \x7f because E is a hexadecimal digit and would be read as part
    // of the escape. The length 7 is given explicitly: one byte, the three letters and three more
    // bytes.
    QTest::newRow("truncated library") << QStringLiteral("half.so")
                                       << QByteArray("\x7f"
                                                     "ELF\x02\x01\x01",
                                                     7)
                                       << QString() << int(PluginStep::Found);
    // A real library that loads, so it gets as far as Resolved, but its exports make it neither a
    // command nor a page.
    QTest::newRow("web.so") << QStringLiteral("web.so") << QByteArray()
                            << QStringLiteral(KOVRI_PROGRAM_DIR "/plugin/web.so")
                            << int(PluginStep::Resolved);
}

void TestPluginHost::filesThatAreNoPlugin()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, copiedFrom);
    QFETCH(int, step);

    // A working plug-in beside the odd file shows that the scan goes on after a file it cannot
    // use.
    PluginFolder folder({QStringLiteral("fullpage")});
    if (copiedFrom.isEmpty())
        folder.write(fileName, content);
    else
        folder.add(copiedFrom, fileName);
    FakeSite site;
    PluginHost host(folder.programFolder(), site);
    host.scan();

    const Kovri::PluginRecord *r = host.record(fileName);
    // A file that is no plug-in still leaves a record, with the step it stopped at and a reason;
    // just the window shows nothing of it.
    QVERIFY(r);
    QCOMPARE(int(r->step), step);
    QCOMPARE(r->kind, PluginKind::None);
    QVERIFY(!r->reason.isEmpty());
    // Skipped without trace in the window; the others bind as ever.
    QCOMPARE(site.commands.size(), 0);
    QCOMPARE(site.categories.size(), 4);
    QCOMPARE(host.pagePluginCount(), 1);
    QCOMPARE(site.pages.size(), 1);
    // The odd file uses up no ordinal: fullpage is still 1.
    QCOMPARE(site.categories[2].hints.first(), QStringLiteral("1"));
}

void TestPluginHost::menuPicture_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("picture");
    // This row and the next differ in the case of the resource name, and both yield a picture. The
    // last two rows yield none, yet their commands still have to appear.
    QTest::newRow("resource \"bitmap\"") << QStringLiteral("alpha") << true;
    QTest::newRow("resource \"Bitmap\"") << QStringLiteral("beta") << true;
    QTest::newRow("resource that is no bitmap") << QStringLiteral("badpicture") << false;
    QTest::newRow("no resource") << QStringLiteral("execless") << false;
}

void TestPluginHost::menuPicture()
{
    QFETCH(QString, library);
    QFETCH(bool, picture);

    PluginFolder folder({library});
    QTemporaryDir current;
    // A temporary folder of this test's own: other tests running beside it
    // make menu pictures in the shared one.
    QTemporaryDir temporary;
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    // QDir::tempPath() reads TMPDIR on Unix, so this has to be set before the scan, and the
    // leftovers have to be listed before it is set back.
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    const QString before = QDir::currentPath();
    // An empty folder as the current one, so that any file written there by the scan shows up. It
    // is set back before the first check, because a failing QCOMPARE leaves the function at once.
    QDir::setCurrent(current.path());
    FakeSite site;
    PluginHost host(folder.programFolder(), site);
    host.scan();
    QDir::setCurrent(before);
    const QStringList left =
        QDir(QDir::tempPath()).entryList({QStringLiteral("kovri-menu-*")}, QDir::Files);
    qputenv("TMPDIR", tmpBefore);

    QCOMPARE(site.commands.size(), 1);
    // A missing or unusable picture costs the command its icon and nothing else.
    QCOMPARE(!site.commands[0].picture.isNull(), picture);
    if (picture)
        QCOMPARE(site.commands[0].picture.availableSizes().value(0), QSize(16, 16));
    // Nothing is written into the current directory.
    QCOMPARE(QDir(current.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(left, QStringList());
}

void TestPluginHost::missingFolder()
{
    QTemporaryDir dir;
    FakeSite site;
    // The temporary folder has no "plugin" folder inside; the scan then ends with no records and
    // leaves the panel as it was.
    PluginHost host(dir.path(), site);
    host.scan();
    QVERIFY(host.records().isEmpty());
    QCOMPARE(site.commands.size(), 0);
    QCOMPARE(site.categories.size(), 4);
}

namespace {
// Where captureMessage() writes. A message handler is a plain function without a context of its
// own, so the log is reached through this pointer; null means that nothing is kept.
QStringList *capturedLog = nullptr;
// Keeps the messages of the host's category and drops the rest, so output from Qt or the platform
// cannot disturb the comparison.
void captureMessage(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (capturedLog && qstrcmp(context.category, "kovri.plugins") == 0)
        capturedLog->append(message);
}
} // namespace

void TestPluginHost::stepsLoggedOnlyWhenAsked()
{
    QStringList log;
    capturedLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    // Each call builds a fresh folder, site and host, so the two scans differ in nothing but the
    // logging rule.
    auto scanOnce = [] {
        PluginFolder folder({QStringLiteral("alpha")});
        folder.write(QStringLiteral("notes.so"), "not a library");
        FakeSite site;
        PluginHost host(folder.programFolder(), site);
        host.scan();
    };

    scanOnce();
    // A copy made before the rule is switched on; the second scan appends to `log` and leaves this
    // list as it is.
    const QStringList silent = log;

    QLoggingCategory::setFilterRules(QStringLiteral("kovri.plugins.debug=true"));
    scanOnce();
    // Rules, handler and pointer are put back before the checks. A failing check returns early and
    // would otherwise leave capturedLog pointing to a list that is gone.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    capturedLog = nullptr;

    QCOMPARE(silent, QStringList());
    // Joined into one text, since the files may be scanned in either order and the checks ask just
    // whether a line occurs.
    const QString all = log.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("alpha.so found")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("alpha.so loaded")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("alpha.so resolved")), qPrintable(all));
    // The log counts commands from 1, while runCommand() counts from 0.
    QVERIFY2(all.contains(QStringLiteral("alpha.so bound as menu command 1")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("notes.so stopped after step found - not loadable")),
             qPrintable(all));
}

void TestPluginHost::theProgramsOwnPlugins()
{
    PluginFolder folder({});
    for (const char *name : {"tembral.so", "aquarium.so", "web.so"})
        folder.add(QStringLiteral(KOVRI_PROGRAM_DIR "/plugin/") + QLatin1String(name),
                   QLatin1String(name));
    // The db folder stands beside "plugin" in the program folder; the holiday editor opens its
    // calendar from there when the command runs.
    QDir(folder.programFolder()).mkdir(QStringLiteral("db"));
    Fixture::make(Schema::Database::Calendar,
                  folder.programFolder() + QStringLiteral("db/date.mdb"), QString(),
                  {"insert into dates (data, opis, flag) values (null, 'Пасха', 100)"});
    FakeSite site;
    PluginHost host(folder.programFolder(), site);
    host.scan();

    // Of the three libraries one becomes a command and one a page; web.so binds as neither.
    QCOMPARE(site.commands.size(), 1);
    QCOMPARE(site.commands[0].caption, QStringLiteral("Дни рождения и праздники"));
    QVERIFY(site.commands[0].picture.isNull());
    QCOMPARE(site.categories[2].items.first(), QStringLiteral("[+] Расчет аквариума"));
    QCOMPARE(site.categories[2].hints.first(), QStringLiteral("1"));
    QCOMPARE(site.pages.size(), 1);
    QWidget *calculator = site.pages[0]->findChild<QWidget *>(QStringLiteral("DLLForm"));
    QVERIFY(calculator);
    QCOMPARE(calculator->parentWidget(), site.pages[0]);
    // The calculator publishes the volume of its last calculation for the
    // planner: none before, the tank's litres after "Расчёт".
    QCOMPARE(host.publisherOf("volume"), calculator);
    // A name that no plug-in publishes gives a null publisher and an invalid value, unlike the
    // volume before a calculation, which is a valid 0.
    QVERIFY(!host.publisherOf("depth"));
    QVERIFY(!host.publishedValue("depth").isValid());
    QCOMPARE(host.publishedValue("volume").toDouble(), 0.0);
    // The planner is told of every new calculation.
    QObject watcher;
    int changes = 0;
    // True when there is a publisher to watch; for an unknown name the call returns false and
    // connects nothing.
    QVERIFY(host.watchPublished("volume", &watcher, [&changes] { ++changes; }));
    QVERIFY(!host.watchPublished("depth", &watcher, [] {}));
    auto *calculate = calculator->findChild<QPushButton *>(QStringLiteral("Button3"));
    QVERIFY(calculate);
    calculate->click();
    // QCOMPARE compares doubles with a small tolerance, so the result need not match to the last
    // bit.
    QCOMPARE(host.publishedValue("volume").toDouble(), 193.8);
    QCOMPARE(changes, 1);
    QCOMPARE(host.record(QStringLiteral("web.so"))->kind, PluginKind::None);

    // The editor runs modally over the host's window and is closed as the
    // window manager closes it; the call returns after that.
    site.window.show();
    QString seen;
    // Has to be set before run(), which blocks until the dialog is closed. The timer fires inside
    // the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, &site.window, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen = modal->objectName() + QLatin1Char('/') + modal->windowTitle();
        // A wrong owner is written into `seen` and so fails the comparison below; a QVERIFY in
        // here would leave just the lambda, before the dialog is closed, and run() would not
        // return.
        if (modal->parentWidget() != &site.window)
            seen += QStringLiteral(" (not owned by the host)");
        modal->close();
    });
    site.commands[0].run();
    QCOMPARE(seen, QStringLiteral("Formss/Редактирование праздников и дней рождения"));
    QVERIFY(!QApplication::activeModalWidget());
    // Run once more: loaded anew, it opens again.
    seen.clear();
    // A single-shot timer fires once, so the second run needs one of its own; `seen` was cleared
    // so that the first run's text cannot pass for this one.
    QTimer::singleShot(0, &site.window, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            seen = modal->objectName();
            modal->close();
        }
    });
    site.commands[0].run();
    QCOMPARE(seen, QStringLiteral("Formss"));
    // Paints at once instead of at the next pass of the event loop, after the plug-in has been run
    // and closed twice.
    site.window.repaint();
}

// Each test program has its own main() from this macro, so the two test files are built as
// separate programs.
QTEST_MAIN(TestPluginHost)
#include "tst_pluginhost.moc"
