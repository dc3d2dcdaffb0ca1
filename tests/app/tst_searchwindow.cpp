// The search window as a user drives it: Ctrl+F on the main window, a text
// typed key by key, Enter on a result, Escape.

#include "programfolder.h"

#include "app/categorybuttons.h"
#include "app/helpwindow.h"
#include "app/searchwindow.h"
#include "data/dataset.h"
#include "tests/support/helppages.h"
#include "tests/support/keys.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

using namespace AppFixture;

// Drives the program through real key events and checks where the search leads. The cases share no
// data of their own: a slot builds a ProgramFolder and a Run, starts the program through start(),
// gets the window from openSearch(), then types into its line edit and reads the result tree.
// Slots ending in _data supply the rows, and the slot of the same name restarts the program for
// each row. Widgets are found by object name, so renaming searchWindow, searchText or
// searchResults turns the lookups into null pointers.
class TestSearchWindow : public QObject
{
    Q_OBJECT

private:
    // The program started on `folder` with every database.
    static bool start(ProgramFolder &folder, Run &run)
    {
        // Settings and databases have to be on disk before run.start(), which reads the folder.
        // The last argument is the start category; 1 is the recipes.
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        return run.start(folder.path(), {}, 1);
    }

    // Returns null on failure instead of asserting: QVERIFY leaves with a plain return, which a
    // function with a return value cannot use. Callers therefore check the pointer before touching
    // it.
    SearchWindow *openSearch(MainWindow *w)
    {
        w->activateWindow();
        // Qt matches window shortcuts against the active window, so Ctrl+F sent before the
        // activation could be lost.
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
        // Looked up with no wait after the key, so the window must exist in the main window's
        // object tree as soon as the key has been handled.
        auto *search = w->findChild<SearchWindow *>(QStringLiteral("searchWindow"));
        if (!search || !search->isVisible() || !QTest::qWaitForWindowActive(search))
            return nullptr;
        return search;
    }

private slots:
    // Runs once before the cases. Default-constructed QLocale objects take this locale from here
    // on, whatever the machine is set to.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void opensOnItsPage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("panel"); // the category panel's selected item
        QTest::newRow("recipe") << "харчо" << int(MainWindow::AllRecipes) << "naz"
                                << "Харчо"
                                << "Кулинария: Все рецепты";
        // "моркови" is not a prefix of "Морковь", so a plain comparison with the start of naz
        // could not satisfy this row.
        QTest::newRow("ingredient") << "моркови" << int(MainWindow::References) << "naz"
                                    << "Морковь"
                                    << "Кулинария: Справочники";
        // The typed text and the checked field differ on purpose: a Latin word is typed, and the
        // record is recognised by its Russian name in Rus.
        QTest::newRow("fish by its Latin name") << "paracheirodon" << int(MainWindow::Fish) << "Rus"
                                                << "Неон"
                                                << "Аквариумистика: Рыбки";
        QTest::newRow("aquarium plant") << "anubias" << int(MainWindow::AquaPlants) << "Naz"
                                        << "Anubias nana"
                                        << "Аквариумистика: Растения";
        QTest::newRow("houseplant") << "монстеры" << int(MainWindow::Houseplants) << "rus"
                                    << "Монстера"
                                    << "Растениеводство: Комнатные растения";
        // The typed word is the second one of the expected text, so a match at the beginning of
        // opis alone would not do.
        QTest::newRow("calendar") << "космонавтики" << int(MainWindow::Holidays) << "opis"
                                  << "День космонавтики"
                                  << "Праздники: События и праздники";
    }
    void opensOnItsPage()
    {
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, current);
        QFETCH(QString, panel);
        // Locals are destroyed in reverse order, so the run goes before the folder it was started
        // on. Keep the folder declared first.
        ProgramFolder folder;
        Run run;
        QVERIFY(start(folder, run));
        MainWindow *w = run.form1();
        SearchWindow *search = openSearch(w);
        QVERIFY(search);
        auto *box = search->findChild<QLineEdit *>(QStringLiteral("searchText"));
        TestKeys::typeKeys(box, text);
        auto *results = search->findChild<QTreeWidget *>(QStringLiteral("searchResults"));
        QVERIFY(results->topLevelItemCount() > 0);
        // Return goes to the line edit, not to the tree, and no row is picked beforehand: typing
        // and Enter must be enough to open a result.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!search->isVisible());
        QCOMPARE(w->PageControl1->currentIndex(), page);
        const Instances &a = app();
        // Chooses the dataset behind the expected page. A page not named here falls through to the
        // calendar table, so a new row for another page needs its own branch.
        Dataset *d = page == MainWindow::AllRecipes    ? a.DataModule1->recept
                     : page == MainWindow::References  ? a.DataModule1->ingr
                     : page == MainWindow::Fish        ? a.DataM->a
                     : page == MainWindow::AquaPlants  ? a.DataM->rast
                     : page == MainWindow::Houseplants ? a.dataf->flora
                                                       : a.dates->ADOTable1;
        // Reads the current record, which shows that the dataset was moved to the hit and not
        // merely that the page was switched.
        QCOMPARE(d->value(field).toString(), current);
        // The panel follows the page: its category open, the page's item selected.
        const CategoryButtons *buttons = w->CategoryButtons1;
        const int c = buttons->selectedCategory();
        QCOMPARE(buttons->categoryCaption(c) + QStringLiteral(": ") +
                     buttons->itemCaption(c, buttons->selectedIndex()),
                 panel);
        QVERIFY(!buttons->isCollapsed(c));
    }

    // A help page or a term of the dictionary opens in the help window, at
    // the term.
    void opensHelp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("anchor");
        QTest::newRow("a term") << "бланширования"
                                << "kovri.html"
                                << "term1";
        // A page hit has no anchor. The null QString compares equal to the empty fragment of the
        // URL.
        QTest::newRow("a page") << "жесткость"
                                << "guide-fish.html" << QString();
    }
    void opensHelp()
    {
        QFETCH(QString, text);
        QFETCH(QString, page);
        QFETCH(QString, anchor);
        ProgramFolder folder;
        // The pages are written before the start so that the program finds them in its folder.
        QVERIFY(TestHelp::writeHelpPages(folder.file(QStringLiteral("db/help"))));
        Run run;
        QVERIFY(start(folder, run));
        MainWindow *w = run.form1();
        SearchWindow *search = openSearch(w);
        QVERIFY(search);
        TestKeys::typeKeys(search->findChild<QLineEdit *>(QStringLiteral("searchText")), text);
        auto *results = search->findChild<QTreeWidget *>(QStringLiteral("searchResults"));
        // The tree's top level holds categories, so the typed word may occur in just one category
        // of the test data.
        QCOMPARE(results->topLevelItemCount(), 1);
        QTest::keyClick(search->findChild<QLineEdit *>(QStringLiteral("searchText")),
                        Qt::Key_Return);
        QVERIFY(!search->isVisible());
        HelpWindow *help = w->helpWindow();
        QVERIFY(help && help->isVisible());
        // The source is a full URL inside the test's folder, whose path varies; the file name and
        // the fragment are compared separately.
        QCOMPARE(QFileInfo(help->browser()->source().toLocalFile()).fileName(), page);
        QCOMPARE(help->browser()->source().fragment(), anchor);
    }

    // Nothing from one letter; from the second, grouped by category with
    // the found words in bold.
    void resultsFromTheSecondLetter()
    {
        ProgramFolder folder;
        Run run;
        QVERIFY(start(folder, run));
        SearchWindow *search = openSearch(run.form1());
        QVERIFY(search);
        auto *box = search->findChild<QLineEdit *>(QStringLiteral("searchText"));
        auto *results = search->findChild<QTreeWidget *>(QStringLiteral("searchResults"));
        TestKeys::typeKeys(box, QStringLiteral("а"));
        QCOMPARE(results->topLevelItemCount(), 0);
        // Adds to the "а" already in the box, so the query is now "ар".
        TestKeys::typeKeys(box, QStringLiteral("р"));
        // "Ароидные": a family of houseplants, "Арахис"-less kitchen: one group.
        QStringList groups;
        for (int i = 0; i < results->topLevelItemCount(); ++i)
            groups << results->topLevelItem(i)->text(0);
        QCOMPARE(groups, QStringList{"Семейства"});
        QTreeWidgetItem *first = results->topLevelItem(0)->child(0);
        // A plain tree item would show the tags as text, so the name sits in a QLabel set on the
        // item. The whole word is bold although two of its letters were typed.
        auto *name = qobject_cast<QLabel *>(results->itemWidget(first, 0));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("<b>Ароидные</b>"));
    }

    void escapeGoesBack()
    {
        ProgramFolder folder;
        Run run;
        QVERIFY(start(folder, run));
        MainWindow *w = run.form1();
        // Taken before the search opens. "харчо" has a hit, so Escape is pressed with a result at
        // hand and must not open it.
        const int page = w->PageControl1->currentIndex();
        SearchWindow *search = openSearch(w);
        QVERIFY(search);
        auto *box = search->findChild<QLineEdit *>(QStringLiteral("searchText"));
        TestKeys::typeKeys(box, QStringLiteral("харчо"));
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(!search->isVisible());
        QCOMPARE(w->PageControl1->currentIndex(), page);
    }
};

// The class is declared in a .cpp file, so moc's output has to be included below it for the
// Q_OBJECT parts to link.
QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
