// F1 where the user is: on each page of the main window, in each tab of the
// settings window and in the other windows, F1 opens the guide's section of
// that place, read from the demo folder's real help pages.
#include "programfolder.h"

#include "app/helptopics.h"
#include "app/helpwindow.h"
#include "app/noteswindow.h"
#include "app/pluginsite.h"
#include "calendar/ui/sunwindow.h"
#include "catalogues/cookwindow.h"
#include "catalogues/familieswindow.h"
#include "catalogues/houseplantfamilieswindow.h"
#include "catalogues/ingredientdialog.h"
#include "catalogues/recipeimportwindow.h"
#include "catalogues/rescaledialog.h"
#include "data/datamodules.h"
#include "plugins/aquarium/aquariumcalculator.h"
#include "plugins/tembral/holidayeditor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Kovri;
using namespace AppFixture;

namespace {

// Presses F1 on a chosen widget and checks which help page, and where it matters which part of it,
// comes up. Apart from the check of the page list, which reads the demo folder directly, a test
// gives a new Run its own program folder through start(), brings up the place to be tested, and
// lets titleAfterF1() or sectionAfterF1() send the key, read the help window and close it again.
// Tests with a _data slot do this once per row, so no program state passes from one row to the
// next.
const QString demoHelp = QStringLiteral(KOVRI_PROGRAM_DIR "/db/help/");

MainWindow *form1()
{
    return Run::form1();
}

// The help pages of the demo folder, copied into the test's program folder.
void copyHelp(ProgramFolder &folder)
{
    // The directory has to exist first, because QFile::copy() does not create missing directories.
    QDir(folder.path()).mkpath(QStringLiteral("db/help"));
    for (const QString &name : QDir(demoHelp).entryList({QStringLiteral("*.html")}, QDir::Files))
        QFile::copy(demoHelp + name, folder.file(QStringLiteral("db/help/") + name));
}

// The title of the help window that F1 on `widget` opened.
QString titleAfterF1(QWidget *widget)
{
    // The key goes to the widget that has just been given the focus, so the result depends on the
    // place asked about and not on where an earlier step left the focus.
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F1);
    QWidget *modal = QApplication::activeModalWidget();
    // While a modal window is up, the help is looked for among that window's direct children;
    // otherwise it is the one the main window holds. Looking in the main window during a modal
    // dialog would miss the help that belongs to the dialog.
    HelpWindow *help = modal ? modal->findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly)
                             : form1()->helpWindow();
    // A readable text is returned instead of failing here, so the caller's QCOMPARE fails and
    // prints it beside the expected title. The visibility test matters because a help window may
    // still exist after it was closed.
    if (!help || !help->isVisible())
        return QStringLiteral("(no help window)");
    const QString title = help->windowTitle();
    // Closed so that the next F1 has to bring the help up again; left open, it would pass the
    // visibility check above even if that F1 did nothing.
    help->close();
    return title;
}

// The title of the help window F1 on `widget` opened and the part of its
// page it shows: "title#part", or the title alone at the top of the page.
QString sectionAfterF1(QWidget *widget)
{
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_F1);
    QWidget *modal = QApplication::activeModalWidget();
    HelpWindow *help = modal ? modal->findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly)
                             : form1()->helpWindow();
    if (!help || !help->isVisible())
        return QStringLiteral("(no help window)");
    // The fragment is the part of the address after "#". A page opened at "import" gives its title
    // with "#import" added, and an empty fragment adds nothing, so an expected text without "#"
    // also proves that no part was asked for.
    const QString fragment = help->browser()->source().fragment();
    const QString section =
        help->windowTitle() + (fragment.isEmpty() ? QString() : QLatin1Char('#') + fragment);
    help->close();
    return section;
}

// Turns the names in the otherWindows rows into windows by their objectName. A window that has not
// been created is passed over, and an unknown name gives nullptr, which the caller checks. A new
// row there needs its window in this list too.
QWidget *windowNamed(const QString &name)
{
    const Instances &a = Kovri::app();
    for (QWidget *w : std::initializer_list<QWidget *>{a.Form6, a.Form14, a.Form18, a.Sun}) {
        if (w && w->objectName() == name)
            return w;
    }
    return nullptr;
}

} // namespace

class TestHelpKey : public QObject
{
    Q_OBJECT

private:
    // Brings the program up to the point where F1 can be tried. Settings, databases and help pages
    // are written before run.start(), so the program finds them in its folder from the beginning.
    void start(Run &run, ProgramFolder &folder)
    {
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        copyHelp(folder);
        QVERIFY(run.start(folder.path()));
        // A widget receives the keyboard focus only in the active window, so the tests wait for
        // activation before the helpers call setFocus().
        form1()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1()));
    }

private slots:
    // Runs once before the other slots, so the programs they start take Russian as the default
    // locale whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // Every section F1 can open is a page of the help folder, and a part of
    // a page is a heading's anchor there.
    void everySectionIsAPage()
    {
        const QStringList sections = HelpTopics::allSections();
        // Without a lower limit, an empty list would skip the loop below and pass.
        QVERIFY(sections.size() > 15);
        for (const QString &section : sections) {
            // Splits "page#part" at the first "#": field 0 is the file name and the rest is the
            // anchor, which is empty for a section that names a whole page.
            const QString page = section.section(QLatin1Char('#'), 0, 0);
            const QString part = section.section(QLatin1Char('#'), 1);
            QFile file(demoHelp + page);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page));
            // The anchor is searched for as exact bytes, so a heading marked with an id, or with
            // another attribute before name, does not count as found.
            if (!part.isEmpty())
                QVERIFY2(
                    file.readAll().contains(QStringLiteral("<a name=\"%1\">").arg(part).toUtf8()),
                    qPrintable(section));
        }
        // removeDuplicates() keeps the first of equal entries, so the comparison with the
        // untouched list fails as soon as one page is listed twice.
        QStringList pages = HelpTopics::allPages();
        pages.removeDuplicates();
        QCOMPARE(pages, HelpTopics::allPages());
    }

    void pagesOfTheMainWindow_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("title");
        QTest::newRow("recipes") << int(MainWindow::AllRecipes) << "Страница «Все рецепты»";
        QTest::newRow("references") << int(MainWindow::References) << "Страница «Справочники»";
        QTest::newRow("houseplants")
            << int(MainWindow::Houseplants) << "Страница «Комнатные растения»";
        QTest::newRow("care tips") << int(MainWindow::CareAdvice) << "Страница «Советы по уходу»";
        QTest::newRow("fish") << int(MainWindow::Fish) << "Страница «Рыбки»";
        QTest::newRow("plants") << int(MainWindow::AquaPlants) << "Страница «Растения»";
        QTest::newRow("diseases") << int(MainWindow::Diseases) << "Страница «Болезни»";
        QTest::newRow("holidays") << int(MainWindow::Holidays) << "Страница «Праздники»";
    }

    void pagesOfTheMainWindow()
    {
        QFETCH(int, page);
        QFETCH(QString, title);
        // The folder is declared before the run on purpose of order: locals are destroyed in
        // reverse, so the program goes before the folder it works in.
        ProgramFolder folder;
        Run run;
        start(run, folder);
        auto *tabs = form1()->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        QVERIFY(tabs);
        tabs->tabBar()->setCurrentIndex(page);
        // QTabBar ignores an index it does not have, and F1 would then be tried on the page that
        // was already open; this catches an enumerator that does not match a tab.
        QCOMPARE(tabs->currentIndex(), page);
        QCOMPARE(titleAfterF1(tabs->currentWidget()), title);
        QCOMPARE(run.messages.all(), QStringList());
    }

    // Some nodes share a page, such as backup and restore, and titleAfterF1() leaves the fragment
    // out, so these rows prove the page and not the place within it.
    void tabsOfTheSettings_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("title");
        QTest::newRow("program") << "Настройка программы"
                                 << "Окно «Настройки программы и работа с базой»";
        QTest::newRow("tables") << "Таблица рыбки"
                                << "Окно «Настройки программы и работа с базой»";
        QTest::newRow("backup") << "Резервное копирование"
                                << "Резервные копии, восстановление и сжатие";
        QTest::newRow("restore") << "Восстановление"
                                 << "Резервные копии, восстановление и сжатие";
        QTest::newRow("import") << "Загрузка базы"
                                << "Файлы обмена: выгрузка и загрузка";
        QTest::newRow("export") << "Выгрузка базы"
                                << "Файлы обмена: выгрузка и загрузка";
        QTest::newRow("update") << "Загрузка из интернета"
                                << "Обновление из интернета";
    }

    void tabsOfTheSettings()
    {
        QFETCH(QString, node);
        QFETCH(QString, title);
        ProgramFolder folder;
        Run run;
        start(run, folder);
        // The test's start-up closes the settings window as soon as it shows,
        // so its tree is driven where it stands.
        auto *tree = Kovri::app().Form5->findChild<QTreeWidget *>(QStringLiteral("TreeView2"));
        QVERIFY(tree);
        // The search goes through all levels of the tree, and the caption must match one item
        // exactly; with two matches it would be unclear which tab the row stands for.
        const QList<QTreeWidgetItem *> items =
            tree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(items.size(), 1);
        tree->setCurrentItem(items.first());
        QCOMPARE(titleAfterF1(tree), title);
    }

    void otherWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("notes") << "Form6"
                               << "Другие окна программы";
        QTest::newRow("families") << "Form14"
                                  << "Другие окна программы";
        QTest::newRow("houseplant families") << "Form18"
                                             << "Другие окна программы";
        QTest::newRow("sun") << "Sun"
                             << "Страница «Праздники»";
    }

    void otherWindows()
    {
        QFETCH(QString, window);
        QFETCH(QString, title);
        ProgramFolder folder;
        Run run;
        start(run, folder);
        QWidget *w = windowNamed(window);
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // focusWidget() is null when no child of the window has taken the focus; the key then goes
        // to the window itself.
        QCOMPARE(titleAfterF1(w->focusWidget() ? w->focusWidget() : w), title);
        w->close();
    }

    // Over a modal window the help comes up in a window the modal one leaves
    // usable, and goes when it closes.
    void overAModalWindow()
    {
        ProgramFolder folder;
        Run run;
        start(run, folder);
        QDialog *dialog = Kovri::app().Form11;
        // open() returns at once, whereas exec() would hold the test in its own event loop until
        // the dialog closed.
        dialog->open();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(titleAfterF1(dialog), QStringLiteral("Другие окна программы"));
        // The title above was read from a child of the dialog; this shows that the main window got
        // no help window of its own along the way.
        QCOMPARE(form1()->helpWindow(), nullptr);
        dialog->reject();
    }

    // The planner keeps its own F1: its page of how it counts.
    void plannerKeepsItsPage()
    {
        ProgramFolder folder;
        Run run;
        start(run, folder);
        form1()->findChild<QAction *>(QStringLiteral("PlannerMenuAction"))->trigger();
        QWidget *planner = form1()->findChild<QWidget *>(QStringLiteral("PlannerWindow"));
        QVERIFY(planner && planner->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(planner));
        QCOMPARE(titleAfterF1(planner), QStringLiteral("Мой аквариум — планировщик"));
    }

    // The windows the main window's commands open, each with its section.
    void windowsOfTheCommands_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("title");
        QTest::newRow("journal") << "JournalMenuAction"
                                 << "JournalWindow"
                                 << "Журнал аквариума";
        QTest::newRow("search") << "SearchAction"
                                << "searchWindow"
                                << "Поиск по всему справочнику";
    }

    void windowsOfTheCommands()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        QFETCH(QString, title);
        ProgramFolder folder;
        Run run;
        start(run, folder);
        auto *command = form1()->findChild<QAction *>(action);
        QVERIFY(command);
        command->trigger();
        // Looked up after the trigger, and from the main window: a separate window with a parent
        // is still found among that parent's children.
        QWidget *w = form1()->findChild<QWidget *>(window);
        QVERIFY(w && w->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(titleAfterF1(w->focusWidget() ? w->focusWidget() : w), title);
        w->close();
    }

    // The recipe import, a modal window of the recipes page's menu.
    void recipeImport()
    {
        ProgramFolder folder;
        Run run;
        start(run, folder);
        // The window has a parent but lives on the stack. Declared after the run, it is destroyed
        // first and takes itself off the parent's list of children, so the parent does not delete
        // it a second time.
        RecipeImportWindow window(Kovri::app().DataModule1->mainConnection(), form1());
        window.open();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(sectionAfterF1(window.EditSource),
                 QStringLiteral("Страница «Все рецепты»#import"));
        // The call is made through QDialog, where reject() is public; as it is virtual, an
        // override in the window still runs.
        static_cast<QDialog &>(window).reject();
    }

    // The windows of the recipes page open their sections of the calorie
    // page, where servings and what to cook are told.
    void windowsOfTheRecipesPage()
    {
        ProgramFolder folder;
        Run run;
        start(run, folder);
        RescaleDialog rescale(form1());
        rescale.open();
        QVERIFY(QTest::qWaitForWindowActive(&rescale));
        QCOMPARE(sectionAfterF1(rescale.findChild<QWidget *>(QStringLiteral("EditAmount"))),
                 QStringLiteral("Калорийность и список покупок#servings"));
        // Dismissed before the next window comes up, because sectionAfterF1() looks for the help
        // under whatever window is modal at that moment.
        static_cast<QDialog &>(rescale).reject();
        CookWindow cook(form1());
        cook.show();
        cook.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&cook));
        QCOMPARE(sectionAfterF1(cook.findChild<QWidget *>(QStringLiteral("EditFind"))),
                 QStringLiteral("Калорийность и список покупок#cook"));
        cook.close();
    }

    // The calculator on the page it adds to the main window: F1 on the page
    // opens its section, in one of its parts that part's.
    void calculatorPage()
    {
        ProgramFolder folder;
        Run run;
        start(run, folder);
        MainWindowPluginSite site(*form1());
        QWidget *sheet = site.appendPage(QStringLiteral("Расчет аквариума"));
        // The sheet owns the calculator and the layout, so neither is deleted here.
        auto *calculator = new AquariumCalculator(sheet);
        (new QVBoxLayout(sheet))->addWidget(calculator);
        auto *tabs = form1()->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        tabs->setCurrentWidget(sheet);
        calculator->show();
        // The tab bar lies outside the sheet, so here the section has to follow from the current
        // page. The two fields after it lie inside the calculator: the first gives the top of the
        // page, the other its own part.
        QCOMPARE(sectionAfterF1(tabs->tabBar()), QStringLiteral("Расчёт аквариума"));
        QCOMPARE(sectionAfterF1(calculator->MaskEdit1), QStringLiteral("Расчёт аквариума"));
        QCOMPARE(sectionAfterF1(calculator->MaskEdit4), QStringLiteral("Расчёт аквариума#heater"));
    }

    // The holiday editor opens the section of the kind of event chosen.
    void holidayEditorKinds_data()
    {
        // The number picks the radio button to click, and 0 clicks none: 3 clicks RadioButton3 and
        // expects the part "easter".
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("section");
        QTest::newRow("none chosen") << 0 << "Редактор праздников и дней рождения";
        QTest::newRow("anniversary") << 1 << "Редактор праздников и дней рождения#anniversary";
        QTest::newRow("every year") << 2 << "Редактор праздников и дней рождения#yearly";
        QTest::newRow("from Easter") << 3 << "Редактор праздников и дней рождения#easter";
        QTest::newRow("a weekday") << 4 << "Редактор праздников и дней рождения#weekday";
    }

    void holidayEditorKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, section);
        ProgramFolder folder;
        Run run;
        start(run, folder);
        HolidayEditor editor(folder.path(), form1());
        editor.open();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        // F1 is pressed on the same field in each row, after the click, so a difference in the
        // section can come only from the chosen kind and not from the focused widget.
        QWidget *at = editor.findChild<QWidget *>(QStringLiteral("Memo1"));
        if (kind) {
            auto *button = editor.findChild<QWidget *>(QStringLiteral("RadioButton%1").arg(kind));
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(sectionAfterF1(at), section);
        editor.reject();
    }

    // "Справка" opens the guide's start page; the dictionary keeps its place.
    void helpMenu()
    {
        ProgramFolder folder;
        Run run;
        start(run, folder);
        form1()->findChild<QAction *>(QStringLiteral("GuideMenuAction"))->trigger();
        QCOMPARE(form1()->helpWindow()->windowTitle(),
                 QStringLiteral("Как пользоваться справочником"));
        QCOMPARE(form1()->helpWindow()->browser()->source().fileName(),
                 QStringLiteral("guide.html"));
        // The help is still open on the guide here, so this also checks that a second command
        // changes the page of a help window already in use.
        form1()->findChild<QAction *>(QStringLiteral("N17"))->trigger();
        QCOMPARE(form1()->helpWindow()->windowTitle(),
                 QStringLiteral("Словарь кулинарных терминов"));
    }
};

QTEST_MAIN(TestHelpKey)
#include "tst_helpkey.moc"
