// The search window as a user drives it: Ctrl+F on the main window, a text
// typed key by key, Enter on a result, Escape.

#include "programfolder.h"

#include "app/searchwindow.h"
#include "data/dataset.h"
#include "tests/support/keys.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace AppFixture;

class TestSearchWindow : public QObject
{
    Q_OBJECT

private:
    // The program started on `folder` with every database.
    static bool start(ProgramFolder &folder, Run &run)
    {
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        return run.start(folder.path(), {}, 1);
    }

    SearchWindow *openSearch(MainWindow *w)
    {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        QTest::keyClick(w, Qt::Key_F, Qt::ControlModifier);
        auto *search = w->findChild<SearchWindow *>(QStringLiteral("searchWindow"));
        if (!search || !search->isVisible() || !QTest::qWaitForWindowActive(search))
            return nullptr;
        return search;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void opensOnItsPage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("current");
        QTest::newRow("recipe") << "харчо" << int(MainWindow::AllRecipes) << "naz"
                                << "Харчо";
        QTest::newRow("ingredient") << "моркови" << int(MainWindow::References) << "naz"
                                    << "Морковь";
        QTest::newRow("fish by its Latin name") << "paracheirodon" << int(MainWindow::Fish) << "Rus"
                                                << "Неон";
        QTest::newRow("aquarium plant") << "anubias" << int(MainWindow::AquaPlants) << "Naz"
                                        << "Anubias nana";
        QTest::newRow("houseplant") << "монстеры" << int(MainWindow::Houseplants) << "rus"
                                    << "Монстера";
        QTest::newRow("calendar") << "космонавтики" << int(MainWindow::Holidays) << "opis"
                                  << "День космонавтики";
    }
    void opensOnItsPage()
    {
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, current);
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
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!search->isVisible());
        QCOMPARE(w->PageControl1->currentIndex(), page);
        const Instances &a = app();
        Dataset *d = page == MainWindow::AllRecipes    ? a.DataModule1->recept
                     : page == MainWindow::References  ? a.DataModule1->ingr
                     : page == MainWindow::Fish        ? a.DataM->a
                     : page == MainWindow::AquaPlants  ? a.DataM->rast
                     : page == MainWindow::Houseplants ? a.dataf->flora
                                                       : a.dates->ADOTable1;
        QCOMPARE(d->value(field).toString(), current);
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
        TestKeys::typeKeys(box, QStringLiteral("р"));
        // "Ароидные": a family of houseplants, "Арахис"-less kitchen: one group.
        QStringList groups;
        for (int i = 0; i < results->topLevelItemCount(); ++i)
            groups << results->topLevelItem(i)->text(0);
        QCOMPARE(groups, QStringList{"Семейства"});
        QTreeWidgetItem *first = results->topLevelItem(0)->child(0);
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

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
