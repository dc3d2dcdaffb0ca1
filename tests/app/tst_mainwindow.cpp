// The main window as the user drives it: the category panel, the page switch
// with its counts and pictures, menu commands and shortcuts, the notes window
// and the help window.

#include "categoryitems.h"
#include "programfolder.h"

#include "app/categorybuttons.h"
#include "app/helptopics.h"
#include "app/helpwindow.h"
#include "app/noteswindow.h"
#include "calendar/ui/holidayspage.h"
#include "catalogues/aquariumpages.h"
#include "catalogues/recipereportcommands.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace Kovri;

using namespace AppFixture;

namespace {

// Reaches the window through a static call, so the helpers below take no Run argument. The tests
// start their Run before they use it.
MainWindow *form1()
{
    return Run::form1();
}

// Panels 2 and 3 are the two that the tests read: panel 2 holds the first count of a category and
// panel 3 the second, or empty text where a category has no second count.
QString panel(int i)
{
    return form1()->StatusBar1->panelText(i);
}

// The pictures of the left panel that are not hidden, by name.
QStringList shownImages()
{
    // Asks isHidden, not isVisible: a label counts as shown unless it was hidden itself, so the
    // answer does not depend on whether the main window is on screen. The names come out in the
    // order of the list below, and the expected lists keep the same order, Image18 before Image19.
    QStringList out;
    for (const QLabel *l :
         {form1()->Image1, form1()->Image17, form1()->Image18, form1()->Image19, form1()->Image20})
        if (!l->isHidden())
            out << l->objectName();
    return out;
}

// Finds an action by its object name, at any depth below the main window. The result is null when
// no action bears the name, and most callers trigger it at once, so renaming an action means
// changing its name here in the tests too.
QAction *action(const char *name)
{
    return form1()->findChild<QAction *>(QLatin1String(name));
}

// The help file and a page for every section F1 can open.
void writeHelp(ProgramFolder &folder)
{
    // mkpath makes db as well if it is not there yet. The folder has to be filled before the Run
    // starts the program on it.
    QDir(folder.path()).mkpath(QStringLiteral("db/help"));
    folder.writeFile(QStringLiteral("db/help/kovri.html"), "<html><body>Соте</body></html>");
    for (const QString &page : HelpTopics::allPages())
        folder.writeFile(QStringLiteral("db/help/") + page, "<html><body>Раздел</body></html>");
}

using Click = QPair<int, int>;

} // namespace

// The tests that run the program declare a ProgramFolder first and a Run after it. Locals are
// destroyed in reverse order, so the program is gone before the folder it works in. Windows and
// state are then read through form1(), Kovri::app() and Kovri::state(), which stand for the
// program now running.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // A program folder with all four databases and one picture.
    void startFull(Run &run, ProgramFolder &folder, int startCategory = 1)
    {
        // Files come first, the start last, because start-up already looks for the pictures and
        // opens a page. The messages are checked to be empty at the end, so a test that later
        // counts one error knows that its own action caused it. startCategory counts from 1 while
        // clickItem counts categories from 0: 2 here opens Houseplants, which clickItem reaches
        // with category 1.
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        folder.addPicture(QStringLiteral("dish.jpg"));
        QVERIFY(run.start(folder.path(), {}, startCategory));
        QCOMPARE(run.messages.all(), QStringList());
    }

private slots:
    // Sets the locale that a QLocale made without arguments takes, so text formatted through it
    // does not follow the settings of the machine that runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // --- the page switch ------------------------------------------------------------

    void pageSwitch_data()
    {
        // Each click is a pair of category and item, both counted from 0, and the clicks of a row
        // are sent in their order. The other columns tell what must stand after the last of them.
        QTest::addColumn<QList<Click>>("clicks");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("panel2");
        QTest::addColumn<QString>("panel3");
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<int>("stripColour");

        // The expected counts are built from the fixture's own constants, so a change to the test
        // databases carries over to these texts.
        const QString recipes = QStringLiteral("Рецептов - %1").arg(recipeCount);
        const QString ingredients = QStringLiteral("Ингредиентов - %1").arg(ingredientCount);
        const QString houseplants = QStringLiteral("Растений - %1").arg(houseplantCount);
        const QString fish = QStringLiteral("Рыбок - %1").arg(fishCount);
        // The word is the same as for the houseplants; the two differ in number and place.
        // Houseplants are counted in panel 2, aquarium plants in panel 3.
        const QString aquaPlants = QStringLiteral("Растений - %1").arg(aquaPlantCount);
        // Ends with a space, to which the rows add the category, a dash and the item.
        const QString title = QStringLiteral("Zelvora 1.1.1.20 ");
        // The pictures go with the category, not with the page: both cooking pages expect Image1,
        // and the three aquarium pages the same pair.
        const QStringList recipeImages{"Image1"};
        const QStringList plantImages{"Image17"};
        const QStringList aquaImages{"Image18", "Image19"};

        // Page numbers run on from one category to the next: category 0 has pages 0 and 1,
        // category 1 has 2 and 3, category 2 has 4 to 6, and category 3 has 7. So the click {2, 2}
        // must lead to page 6.
        QTest::newRow("Все рецепты")
            << QList<Click>{{0, 0}} << 0 << recipes << ingredients << recipeImages
            << title + "Кулинария - Все рецепты" << MainWindow::cookingColour;
        QTest::newRow("Справочники")
            << QList<Click>{{0, 1}} << 1 << recipes << ingredients << recipeImages
            << title + "Кулинария - Справочники" << MainWindow::cookingColour;
        QTest::newRow("Комнатные растения")
            << QList<Click>{{1, 0}} << 2 << houseplants << QString() << plantImages
            << title + "Растениеводство - Комнатные растения" << MainWindow::plantGrowingColour;
        QTest::newRow("Советы по уходу")
            << QList<Click>{{1, 1}} << 3 << houseplants << QString() << plantImages
            << title + "Растениеводство - Советы по уходу" << MainWindow::plantGrowingColour;
        QTest::newRow("Рыбки") << QList<Click>{{2, 0}} << 4 << fish << aquaPlants << aquaImages
                               << title + "Аквариумистика - Рыбки" << MainWindow::aquariumColour;
        QTest::newRow("Растения") << QList<Click>{{2, 1}} << 5 << fish << aquaPlants << aquaImages
                                  << title + "Аквариумистика - Растения"
                                  << MainWindow::aquariumColour;
        QTest::newRow("Болезни рыб")
            << QList<Click>{{2, 2}} << 6 << fish << aquaPlants << aquaImages
            << title + "Аквариумистика - Болезни рыб" << MainWindow::aquariumColour;
        // The first click fills both counts and shows two pictures; the second must empty the
        // panels and leave Image20 alone. A switch that only added its own things would fail here.
        QTest::newRow("Растения, then События и праздники")
            << QList<Click>{{2, 1}, {3, 0}} << 7 << QString() << QString() << QStringList{"Image20"}
            << title + "Праздники - События и праздники" << MainWindow::holidaysColour;
        // Here the way leads back: panel 3, empty on the houseplants page, must get its ingredient
        // count again, and Image17 must give way to Image1.
        QTest::newRow("Комнатные растения, then Все рецепты")
            << QList<Click>{{1, 0}, {0, 0}} << 0 << recipes << ingredients << recipeImages
            << title + "Кулинария - Все рецепты" << MainWindow::cookingColour;
    }

    void pageSwitch()
    {
        QFETCH(QList<Click>, clicks);
        QFETCH(int, page);
        QFETCH(QString, panel2);
        QFETCH(QString, panel3);
        QFETCH(QStringList, images);
        QFETCH(QString, strip);
        QFETCH(int, stripColour);
        ProgramFolder folder;
        Run run;
        startFull(run, folder);
        // The clicks go through the category panel, so they run the whole switch, which a menu
        // command does not.
        for (const Click &c : clicks)
            clickItem(c.first, c.second);
        QCOMPARE(run.messages.all(), QStringList());
        QCOMPARE(form1()->PageControl1->currentIndex(), page);
        QCOMPARE(panel(2), panel2);
        QCOMPARE(panel(3), panel3);
        QCOMPARE(shownImages(), images);
        QCOMPARE(form1()->titleStripText(), strip);
        // The category colours are kept as integers and the strip answers with a QColor, so the
        // expected value is converted first.
        QCOMPARE(form1()->titleStripColour(), Kovri::toQColor(stripColour));
    }

    // Opening a page from the main menu leaves the counts and the picture of
    // the page before; a click on a tab runs the switch.
    void menuCommandDoesNotRunTheSwitch()
    {
        ProgramFolder folder;
        Run run;
        startFull(run, folder);
        const QString recipes = QStringLiteral("Рецептов - %1").arg(recipeCount);
        QCOMPARE(panel(2), recipes);

        action("N12")->trigger(); // "Основные разделы" > "Аквариумистика" > "Рыбки"
        // The page has changed although the count, the picture and the strip checked next have not
        // followed it. The enumerator is cast so that both sides are int.
        QCOMPARE(form1()->PageControl1->currentIndex(), int(MainWindow::Fish));
        QCOMPARE(panel(2), recipes);
        QCOMPARE(shownImages(), QStringList{"Image1"});
        // The strip holds the bare name and a space, without the version, category and item that a
        // switch writes there.
        QCOMPARE(form1()->titleStripText(), QStringLiteral("Zelvora "));

        action("N15")->trigger(); // "Праздники"
        QCOMPARE(form1()->PageControl1->currentIndex(), int(MainWindow::Holidays));
        QCOMPARE(panel(2), recipes);
        // The sunrise line is filled on this way too, without the switch. Its beginning alone is
        // compared, as the rest is a value this test does not set.
        QVERIFY(form1()->TabSheet9->Label39->text().startsWith(QStringLiteral("Восход солнца в ")));

        QTabBar *tabs = form1()->PageControl1->tabBar();
        // tabRect is in the tab bar's own coordinates, so the click is sent to the bar and not to
        // the page control.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(MainWindow::AquaPlants).center());
        QCOMPARE(form1()->PageControl1->currentIndex(), int(MainWindow::AquaPlants));
        // The tab's switch brings everything up to date at once: page 5 belongs to the aquarium,
        // so panel 2 goes from recipes to fish and the pair of aquarium pictures replaces Image1.
        QCOMPARE(panel(2), QStringLiteral("Рыбок - %1").arg(fishCount));
        QCOMPARE(shownImages(), (QStringList{"Image18", "Image19"}));
        QCOMPARE(run.messages.all(), QStringList());
    }

    void careAdviceButtonOpensTheSamePage()
    {
        ProgramFolder folder;
        Run run;
        // Start category 2 opens the program on the houseplants page, where Button7 stands. The
        // button must lead to page 3, the page that the panel's item {1, 1} opens.
        startFull(run, folder, 2);
        QCOMPARE(form1()->PageControl1->currentIndex(), int(MainWindow::Houseplants));
        QTest::mouseClick(form1()->Button7, Qt::LeftButton);
        QCOMPARE(form1()->PageControl1->currentIndex(), int(MainWindow::CareAdvice));
    }

    // --- the category panel ---------------------------------------------------------

    void expandingAquarium()
    {
        ProgramFolder folder;
        Run run;
        startFull(run, folder);
        CategoryButtons *c = form1()->CategoryButtons1;
        QVERIFY(!c->isCollapsed(MainWindow::Cooking));
        // The colours before any click are the base from which the two darker values below are
        // worked out.
        QCOMPARE(c->regularButtonColour(), MainWindow::regularButtonColour);
        QCOMPARE(c->selectedButtonColour(), MainWindow::selectedButtonColour);

        // A click in the middle of a category's heading opens it. One category is open at a time,
        // so Cooking, open since the start, has to close by itself.
        QTest::mouseClick(c, Qt::LeftButton, {}, c->categoryRect(MainWindow::Aquarium).center());
        QVERIFY(!c->isCollapsed(MainWindow::Aquarium));
        QVERIFY(c->isCollapsed(MainWindow::Cooking));
        QVERIFY(c->isCollapsed(MainWindow::PlantGrowing));
        QVERIFY(c->isCollapsed(MainWindow::HolidaysCategory));
        // Each of the three bytes loses its share with the fraction dropped. 15395839 is made of
        // 234, 235 and 255; 5 per cent takes 11, 11 and 12, which leaves 223, 224 and 243, and 223
        // * 65536 + 224 * 256 + 243 = 14672115.
        QCOMPARE(c->regularButtonColour(), 14672115);  // 15395839 darkened by 5 per cent
        // The same way, 15 per cent takes 35, 35 and 38 and leaves 199, 200 and 217, which make
        // 13093081.
        QCOMPARE(c->selectedButtonColour(), 13093081); // and by 15

        // Collapsing changes nothing else.
        QTest::mouseClick(c, Qt::LeftButton, {}, c->categoryRect(MainWindow::Aquarium).center());
        // The second click on the same heading closes it and does not open Cooking again. The
        // button colour stays at the aquarium's shade.
        QVERIFY(c->isCollapsed(MainWindow::Aquarium));
        QVERIFY(c->isCollapsed(MainWindow::Cooking));
        QCOMPARE(c->regularButtonColour(), 14672115);
    }

    void pageItemOfAPlugin_data()
    {
        // The hint is text, as the panel stores it with the item, and the page is the number it
        // must turn into: "1" gives 7 + 1 = 8.
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("page");
        QTest::newRow("hint 1: page 8") << "1" << 8;
        QTest::newRow("hint 2: page 9") << "2" << 9;
    }

    // An item "[+] " and a name opens page 7 + its hint; a plug-in page
    // leaves the pictures as they were and clears the counts.
    void pageItemOfAPlugin()
    {
        QFETCH(QString, hint);
        QFETCH(int, page);
        ProgramFolder folder;
        Run run;
        startFull(run, folder);
        MainWindow *f = form1();
        // The program's own pages take the indexes 0 to 7, so the two added tabs become 8 and 9.
        // They are added in this order because the hints rely on it, and both are there in either
        // row so that page 9 exists.
        f->PageControl1->addTab(new QLabel(QStringLiteral("калькулятор")), QString());
        f->PageControl1->addTab(new QLabel(QStringLiteral("ещё один")), QString());
        // Put in at position 0, the new item moves the three designed ones to positions 1 to 3,
        // which gives the four items counted below.
        f->CategoryButtons1->insertItem(MainWindow::Aquarium, 0,
                                        QStringLiteral("[+] Расчет аквариума"), {}, hint);
        QCOMPARE(f->CategoryButtons1->itemCount(MainWindow::Aquarium), 4);
        clickItem(MainWindow::Aquarium, 0);
        QCOMPARE(f->PageControl1->currentIndex(), page);
        QCOMPARE(f->titleStripText(),
                 QStringLiteral("Zelvora 1.1.1.20 Аквариумистика - [+] Расчет аквариума"));
        QCOMPARE(f->titleStripColour(), Kovri::toQColor(MainWindow::aquariumColour));
        QCOMPARE(shownImages(), QStringList{"Image1"});
        // Start-up had put the recipe and ingredient counts here, so empty text shows that the
        // switch cleared them, while Image1 above stayed.
        QCOMPARE(panel(2), QString());
        QCOMPARE(panel(3), QString());
        // The designed items keep their commands below the new one.
        clickItem(MainWindow::Aquarium, 1);
        // Fish was item 0 before the insertion and is item 1 now. It still opens its own page, so
        // commands follow the item and not its position.
        QCOMPARE(f->PageControl1->currentIndex(), int(MainWindow::Fish));
    }

    // --- pictures -------------------------------------------------------------------------

    void recipePictures_data()
    {
        // A row that expects a picture must name a good file first, and a row that expects errors
        // must name a broken one, because the test takes the first name of that list. The errors
        // column counts the messages of one draw.
        QTest::addColumn<QStringList>("good");
        QTest::addColumn<QStringList>("broken");
        QTest::addColumn<bool>("pictureShown");
        QTest::addColumn<int>("errors");
        QTest::newRow("one picture") << QStringList{"dish.jpg"} << QStringList{} << true << 0;
        // An empty folder is no error: nothing is drawn and nothing is reported.
        QTest::newRow("empty folder") << QStringList{} << QStringList{} << false << 0;
        QTest::newRow("one unreadable") << QStringList{} << QStringList{"broken.jpg"} << false << 1;
        QTest::newRow("a picture in capitals")
            << QStringList{"DISH.JPG"} << QStringList{} << true << 0;
    }

    void recipePictures()
    {
        QFETCH(QStringList, good);
        QFETCH(QStringList, broken);
        QFETCH(bool, pictureShown);
        QFETCH(int, errors);
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(Kitchen);
        for (const QString &name : good)
            folder.addPicture(name);
        // These files have a picture's name and plain text inside, so the program lists them and
        // fails only when it tries to load one.
        for (const QString &name : broken)
            folder.writeFile(QStringLiteral("pics/") + name, "not a picture");
        Run run;
        QVERIFY(run.start(folder.path(), {}, 1));
        // The list is made from file names alone, so an unreadable file is counted like a good
        // one.
        QCOMPARE(Kovri::state().pictures.size(), good.size() + broken.size());
        // Every switch to page 0 or 1 draws again: twice here, and once more.
        clickItem(MainWindow::Cooking, 1);
        // The broken file is the only one in its folder, so the random draw cannot miss it and
        // each of the three draws reports it: 1 * 3 = 3 messages. The other rows expect 0.
        QCOMPARE(run.messages.errors().size(), errors * 3);
        if (errors)
            QVERIFY(run.messages.errors().first().contains(broken.first()));
        QCOMPARE(!form1()->Image1->pixmap().isNull(), pictureShown);
        // The label carries the full path of the drawn file in a property, which tells which file
        // was used; the pixmap alone could not.
        if (pictureShown)
            QCOMPARE(form1()->Image1->property("pictureFile").toString(),
                     folder.file(QStringLiteral("pics/") + good.first()));
        // A failed picture stops the switch before the pictures are chosen;
        // start-up still ran to its end.
        QCOMPARE(form1()->windowTitle(), QStringLiteral("Zelvora 1.1.1.20"));
    }

    // The picture of each switch is drawn at random from the folder's; the
    // same state of the generator draws the same pictures, run after run.
    void recipePicturesFollowTheRandomState()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(Kitchen);
        // Four files, so that a draw has a real choice; with a single one the last check of this
        // test could not pass.
        const QStringList names{"a.jpg", "b.jpg", "c.jpg", "d.jpg"};
        for (const QString &name : names)
            folder.addPicture(name);
        QList<QStringList> drawn;
        // The Run lives inside the loop, so the program ends and starts anew for the second pass
        // on the same folder. Both passes must make the same clicks, since each draw moves the
        // generator on.
        for (int run = 0; run < 2; ++run) {
            Run program;
            QVERIFY(program.start(folder.path(), {}, 1));
            QStringList files;
            for (int i = 0; i < 12; ++i) {
                // i % 2 goes to and fro between the two cooking pages, 0, 1, 0, 1, and each of
                // these switches draws a picture.
                clickItem(MainWindow::Cooking, i % 2);
                files << QFileInfo(form1()->Image1->property("pictureFile").toString()).fileName();
            }
            QCOMPARE(program.messages.all(), QStringList());
            drawn << files;
        }
        // The order counts too: the two lists of twelve names must agree draw by draw.
        QCOMPARE(drawn[0], drawn[1]);
        // Drawn, not one picture over and over.
        QVERIFY2(QSet<QString>(drawn[0].cbegin(), drawn[0].cend()).size() > 1,
                 qPrintable(drawn[0].join(QLatin1Char(' '))));
    }

    void noPictureFolder()
    {
        ProgramFolder folder;
        folder.writeSettings();
        // The folder is taken away before the start. Neither its absence nor the lack of
        // databases, which this test does not make, may bring up a message; the list of pictures
        // is simply empty.
        QVERIFY(QDir(folder.file(QStringLiteral("pics"))).removeRecursively());
        Run run;
        QVERIFY(run.start(folder.path()));
        QCOMPARE(run.messages.all(), QStringList());
        QCOMPARE(Kovri::state().pictures, QStringList());
    }

    // --- menu commands and shortcuts -----------------------------------------------------

    void panelHideAndShow()
    {
        ProgramFolder folder;
        Run run;
        startFull(run, folder);
        MainWindow *f = form1();
        // One command does both: the first trigger hides the left panel, the second shows it.
        // Panel1 must match the width of the pages each time, so it has to be fitted anew in both
        // directions.
        action("N21")->trigger();
        QVERIFY(f->Panel2->isHidden());
        QCOMPARE(f->Panel1->width(), f->PageControl1->width());
        action("N21")->trigger();
        QVERIFY(!f->Panel2->isHidden());
        QCOMPARE(f->Panel1->width(), f->PageControl1->width());
    }

    // "Свернуть" minimises the program: the notes, always on top, and the
    // help window go down with the main window and come back with it.
    void minimiseTakesTheOtherWindows()
    {
        ProgramFolder folder;
        // Without a help file the help window would stay hidden and a message would come instead,
        // and there would be no second window to minimise.
        writeHelp(folder);
        Run run;
        startFull(run, folder);
        MainWindow *f = form1();
        NotesWindow *notes = Kovri::app().Form6;
        // Opens the notes by the status bar's handler and then the help by its menu command, so
        // that both are on screen before the program is minimised.
        f->StatusBar1DblClick();
        action("N17")->trigger();
        QVERIFY(notes->isVisible());
        QVERIFY(f->helpWindow()->isVisible());

        action("N20")->trigger();
        QVERIFY(f->isMinimized());
        QVERIFY(notes->isMinimized());
        QVERIFY(f->helpWindow()->isMinimized());
        // A window that was not shown stays hidden.
        QVERIFY(!Kovri::app().Form5->isVisible());

        // Only the main window is asked to come back; the notes and the help window must follow it
        // without a call of their own.
        f->showNormal();
        QVERIFY(!f->isMinimized());
        QVERIFY(!notes->isMinimized());
        QVERIFY(!f->helpWindow()->isMinimized());
        QVERIFY(notes->isVisible());
        QCOMPARE(run.messages.all(), QStringList());
    }

    // The window keeps the size it was given on every page, by the tab bar
    // both ways, and with the aquarium card view on and off.
    void windowKeepsItsSize_data()
    {
        QTest::addColumn<QSize>("size");
        // A default QSize is invalid, so the test skips the resize and keeps the size the window
        // has when first shown.
        QTest::newRow("as first shown") << QSize();
        QTest::newRow("made larger") << QSize(1000, 720);
        QTest::newRow("made narrower") << QSize(860, 640);
    }
    void windowKeepsItsSize()
    {
        QFETCH(QSize, size);
        ProgramFolder folder;
        Run run;
        startFull(run, folder);
        MainWindow *f = form1();
        f->show();
        if (size.isValid())
            f->resize(size);
        QCoreApplication::processEvents();
        // Read after the resize has been worked through, so it is the size the window really got,
        // which its layout may have made larger than asked.
        const QSize given = f->size();
        QTabBar *tabs = f->PageControl1->tabBar();
        // With eight tabs the order is 7, 6 down to 0 and then 1 up to 7. The second loop begins
        // at 1 because page 0 has just been visited, and a click there would change nothing.
        QList<int> order;
        for (int i = tabs->count() - 1; i >= 0; --i)
            order << i;
        for (int i = 1; i < tabs->count(); ++i)
            order << i;
        for (int page : order) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
            // Layout requests are posted as events. Without this the size would be compared before
            // a page that needs more room could have pushed the window wider.
            QCoreApplication::processEvents();
            QCOMPARE(f->PageControl1->currentIndex(), page);
            QVERIFY2(f->size() == given, qPrintable(tabs->tabText(page)));
            // Fish and aquarium plants are the pages with a card view; for the others the pointer
            // is null and the view check is skipped.
            AquariumListPage *aquarium = page == MainWindow::Fish         ? f->fishPage
                                         : page == MainWindow::AquaPlants ? f->aquaPlantPage
                                                                          : nullptr;
            if (!aquarium)
                continue;
            // The first click must turn the card view on and the second off again, so the page has
            // to start as a list. It is left as a list, which the second visit to the same page
            // relies on.
            for (bool card : {true, false}) {
                QTest::mouseClick(aquarium->ViewButton, Qt::LeftButton);
                QCoreApplication::processEvents();
                QCOMPARE(aquarium->isCardView(), card);
                QVERIFY2(f->size() == given, qPrintable(tabs->tabText(page)));
            }
        }
        QCOMPARE(run.messages.all(), QStringList());
    }

    void resizingFollowsThePages()
    {
        ProgramFolder folder;
        Run run;
        startFull(run, folder);
        MainWindow *f = form1();
        f->resize(1000, 720);
        // Waits for the width, as the resize may reach the pages a little later. Here the strip is
        // 5 pixels wider than the pages, and after the wait its height and place are read once.
        QTRY_COMPARE(f->Panel1->width(), f->PageControl1->width() + 5);
        QCOMPARE(f->Panel1->height(), 21);
        QCOMPARE(f->Panel1->y(), 0);
    }

    void shortcuts()
    {
        ProgramFolder folder;
        writeHelp(folder);
        Run run;
        startFull(run, folder);
        MainWindow *f = form1();
        f->activateWindow();
        // Shortcuts reach the active window only, so the key is sent once the window system has
        // really made this one active.
        QVERIFY(QTest::qWaitForWindowActive(f));

        QTest::keyClick(f, Qt::Key_E, Qt::ControlModifier);
        // The run keeps a list of the settings tabs it was shown, so a single 0 means that the
        // window opened once, on tab 0.
        QCOMPARE(run.settingsTabsShown, QList<int>{0}); // the tab last set
        // The settings window may have taken the activation, and the help window does so further
        // down; the main window must have it back before the next key.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));

        // F1 opens the section of the page shown.
        QTest::keyClick(f, Qt::Key_F1);
        QVERIFY(f->helpWindow() && f->helpWindow()->isVisible());
        // The expected name comes from the same table that serves F1, asked for the page now
        // shown, so the test checks that the key follows the table.
        QCOMPARE(f->helpWindow()->browser()->source().fileName(), HelpTopics::pageFor(f));
        f->helpWindow()->hide();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));

        // The spy has to be in place before the key is pressed, as it counts only the signals sent
        // after its making.
        QSignalSpy closed(f, &MainWindow::closed);
        QTest::keyClick(f, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(closed.count(), 1);

        // These two are compared as set on the actions and not pressed, so no preview or print
        // begins.
        QCOMPARE(action("PreviewAction")->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(action("PrintAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(run.messages.all(), QStringList());
    }

    void help_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("help file present") << true;
        QTest::newRow("help file missing") << false;
    }

    void help()
    {
        QFETCH(bool, present);
        ProgramFolder folder;
        if (present) {
            // Only the main help file is written here, since the menu command opens that one and
            // not a section.
            QDir(folder.path()).mkpath(QStringLiteral("db/help"));
            folder.writeFile(QStringLiteral("db/help/kovri.html"),
                             "<html><body><h1>Бланшировать</h1></body></html>");
        }
        Run run;
        startFull(run, folder);
        action("N17")->trigger();
        HelpWindow *help = form1()->helpWindow();
        // The window object exists in both rows; with the file missing it stays hidden.
        QVERIFY(help);
        QCOMPARE(help->isVisible(), present);
        if (present) {
            QCOMPARE(help->browser()->source().fileName(), QStringLiteral("kovri.html"));
            // A word from the body shows that the page was loaded, where the source name alone
            // would tell only what was asked for.
            QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("Бланшировать")));
            QCOMPARE(run.messages.all(), QStringList());
        } else {
            // One message and no more, and it names the path looked for, so that the user can see
            // which file is missing.
            QCOMPARE(run.messages.messages().size(), 1);
            QVERIFY(run.messages.messages().first().contains(QStringLiteral("db/help/kovri.html")));
        }
    }

    void aboutBox()
    {
        ProgramFolder folder;
        Run run;
        startFull(run, folder);
        action("N18")->trigger(); // shown modally, closed by the run
        AboutBox *about = Kovri::app().Form4;
        QCOMPARE(about->windowTitle(), QStringLiteral("О программе"));
        QVERIFY(about->findChild<QWidget *>(QStringLiteral("GroupBox1")));
        // At least the picture's width, the picture across it, and every line
        // of the group whole.
        about->show();
        QVERIFY(about->width() >= 263);
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Image1"))->width(), about->width());
        // The one program name with this build's version, and no contact
        // that the settings file does not give.
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Zelvora 1.1.1.20"));
        // The settings here give neither mail nor site, so the whole contact group must be hidden.
        // isVisibleTo answers for the box's own layout, whether or not the box is on screen.
        QVERIFY(!about->findChild<QWidget *>(QStringLiteral("GroupBox1"))->isVisibleTo(about));
        // A label passes if it is hidden, itself or through a parent, or if its text holds neither
        // of the two words.
        for (const QLabel *l : about->findChildren<QLabel *>())
            QVERIFY2(!l->isVisibleTo(about) || (!l->text().contains(QLatin1String("example")) &&
                                                !l->text().contains(QLatin1String("www"))),
                     qPrintable(l->text()));
        for (int i = 1; i <= 2; ++i) {
            auto *line = about->findChild<QLabel *>(QStringLiteral("Label%1").arg(i));
            QVERIFY(line);
            // A label smaller than its size hint would cut its text.
            QVERIFY2(line->width() >= line->sizeHint().width() &&
                         line->height() >= line->sizeHint().height(),
                     qPrintable(line->text()));
            // A label's geometry is in its parent's coordinates, so it is moved by the parent's
            // place in the box. A label at (10, 5) in a parent at (20, 30) is tested at (30, 35).
            QVERIFY(about->rect().contains(
                line->geometry().translated(line->parentWidget()->mapTo(about, QPoint(0, 0)))));
        }
        about->hide();
    }

    // Contacts that ktch.ini gives ([about] mail and site) show under
    // "Техподдержка"; one without the other shows alone.
    void aboutBoxContacts_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("site");
        QTest::newRow("both") << "help@recipes.test"
                              << "recipes.test";
        QTest::newRow("site only") << QString() << "recipes.test";
    }
    void aboutBoxContacts()
    {
        QFETCH(QString, mail);
        QFETCH(QString, site);
        ProgramFolder folder;
        // A key is the section and the name joined by a slash, so "about/mail" is mail under
        // [about]. In the second row the mail is written empty, and that must count as not given.
        folder.writeSettings({{"about/mail", mail}, {"about/site", site}});
        folder.makeDatabases(AllDatabases);
        Run run;
        QVERIFY(run.start(folder.path()));
        AboutBox *about = Kovri::app().Form4;
        about->show();
        QVERIFY(about->findChild<QWidget *>(QStringLiteral("GroupBox1"))->isVisible());
        const QLabel *mailLine = about->findChild<QLabel *>(QStringLiteral("Label3"));
        const QLabel *siteLine = about->findChild<QLabel *>(QStringLiteral("Label4"));
        QCOMPARE(mailLine->isVisible(), !mail.isEmpty());
        // The text is set even when the line is hidden; without a mail it is just the word before
        // it.
        QCOMPARE(mailLine->text(), QStringLiteral("Почта: ") + mail);
        QVERIFY(siteLine->isVisible());
        QCOMPARE(siteLine->text(), QStringLiteral("Сайт: ") + site);
        // A hidden line is passed over, as its width was not laid out to fit.
        for (const QLabel *line : {mailLine, siteLine})
            QVERIFY(!line->isVisible() || line->width() >= line->sizeHint().width());
        about->hide();
        // The prints carry the same site.
        QCOMPARE(Kovri::app().ALL->reportSite(), site);
    }

    // --- the notes window --------------------------------------------------------------------

    void textLines_data()
    {
        // Each row gives the bytes of a file, the lines read from it and the bytes written for
        // these lines. The last differs from the first where writing brings the file to one form.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("CR LF, last line ended")
            << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
        // Writing ends the last line too, so "a\r\nb" comes back two bytes longer.
        QTest::newRow("last line not ended")
            << QByteArray("a\r\nb") << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
        QTest::newRow("LF only") << QByteArray("a\nb\n") << QStringList{"a", "b"}
                                 << QByteArray("a\r\nb\r\n");
        QTest::newRow("empty lines kept")
            << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"}
            << QByteArray("a\r\n\r\nb\r\n");
        // No bytes mean no lines, not one empty line, and no lines write no bytes, not even a byte
        // order mark.
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QByteArray();
        QTest::newRow("Windows-1251") << QByteArray("\xcc\xf3\xea\xe0\r\n") << QStringList{"Мука"}
                                      << QByteArray("\xcc\xf3\xea\xe0\r\n");
        // Characters that Windows-1251 lacks are kept: the text goes as UTF-8
        // after a byte order mark, and such a file reads back the same.
        const QByteArray bom("\xef\xbb\xbf");
        QTest::newRow("a letter outside Windows-1251")
            << (bom + QStringLiteral("crème brûlée\r\nМука\r\n").toUtf8())
            << QStringList{"crème brûlée", "Мука"}
            << (bom + QStringLiteral("crème brûlée\r\nМука\r\n").toUtf8());
        QTest::newRow("a sign outside Windows-1251")
            << (bom + QStringLiteral("Купить \u2615\r\n").toUtf8())
            << QStringList{QStringLiteral("Купить \u2615")}
            << (bom + QStringLiteral("Купить \u2615\r\n").toUtf8());
        // The encoding follows the text and not the file it came from: every letter here exists in
        // Windows-1251, so the text is written in it and the mark is dropped.
        QTest::newRow("UTF-8 file, Windows-1251 text")
            << (bom + QByteArray("\xd0\x9c\xd1\x83\xd0\xba\xd0\xb0\r\n")) << QStringList{"Мука"}
            << QByteArray("\xcc\xf3\xea\xe0\r\n");
        // In Windows-1251 these three letters are the bytes EF BB BF, the same as the UTF-8 mark.
        // Written that way they would be taken for the mark at the next reading and lost, so such
        // text goes out as UTF-8 with a mark of its own.
        QTest::newRow("Windows-1251 text that begins like the mark")
            << (bom + QStringLiteral("п»ї\r\n").toUtf8()) << QStringList{"п»ї"}
            << (bom + QStringLiteral("п»ї\r\n").toUtf8());
    }

    void textLines()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, written);
        QCOMPARE(Kovri::readTextLines(file), lines);
        // Writes the expected lines and not those just read, so that a fault in reading cannot
        // hide one in writing.
        QCOMPARE(Kovri::writeTextLines(lines), written);
    }

    void notesSavedWhenHiddenAndAtExit()
    {
        ProgramFolder folder;
        QStringEncoder encode("windows-1251");
        folder.writeFile(QStringLiteral("mem.ini"),
                         encode(QStringLiteral("Купить муку\r\nи соль\r\n")));
        Run run;
        startFull(run, folder);
        NotesWindow *notes = Kovri::app().Form6;
        // The CR LF at the end of the file closes the last line and must not appear as an empty
        // third one.
        QCOMPARE(notes->Memo1->toPlainText(), QStringLiteral("Купить муку\nи соль"));
        QVERIFY(!notes->isVisible());

        QTest::mouseDClick(form1()->StatusBar1, Qt::LeftButton);
        QVERIFY(notes->isVisible());
        QVERIFY(notes->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(notes->size(), QSize(537, 298));

        notes->Memo1->appendPlainText(QStringLiteral("и яйца"));
        // The command in the notes' own menu hides the window and saves the text. The file is read
        // right after it, so the writing must be finished by the time the command returns.
        notes->PopupMenu1->findChild<QAction *>(QStringLiteral("N5"))->trigger();
        QVERIFY(!notes->isVisible());
        QFile mem(folder.file(QStringLiteral("mem.ini")));
        QVERIFY(mem.open(QIODevice::ReadOnly));
        // The type is written out so that the encoder's result becomes bytes here; they are
        // compared a second time below.
        const QByteArray expected = encode(QStringLiteral("Купить муку\r\nи соль\r\nи яйца\r\n"));
        QCOMPARE(mem.readAll(), expected);
        // The same QFile is opened again later, and open fails on a file that is still open.
        mem.close();

        // Hidden again without a change: the same file.
        QTest::mouseDClick(form1()->StatusBar1, Qt::LeftButton);
        notes->N5Click();
        QVERIFY(mem.open(QIODevice::ReadOnly));
        QCOMPARE(mem.readAll(), expected);
        mem.close();

        // Closing the program with changed notes open keeps them.
        QTest::mouseDClick(form1()->StatusBar1, Qt::LeftButton);
        notes->Memo1->appendPlainText(QStringLiteral("и хлеб"));
        // close returns true when the window accepts it. The changed notes are still open then, so
        // they must be saved on the way out and not only by their own command.
        QVERIFY(form1()->close());
        QVERIFY(mem.open(QIODevice::ReadOnly));
        QCOMPARE(mem.readAll(),
                 encode(QStringLiteral("Купить муку\r\nи соль\r\nи яйца\r\nи хлеб\r\n")));
        QCOMPARE(run.messages.all(), QStringList());
    }

    // "Заметки" in the menu "Управление" shows the notes, as the status
    // bar's double click does.
    void notesFromTheMenu()
    {
        ProgramFolder folder;
        Run run;
        startFull(run, folder);
        // The command is looked for inside this menu and not merely somewhere in the window, since
        // an action in no menu could not be reached by the user.
        QMenu *control = form1()->menuBar()->findChild<QMenu *>(QStringLiteral("N19"));
        QVERIFY(control);
        QAction *notesCommand = action("NotesMenuAction");
        QVERIFY(notesCommand);
        QVERIFY(control->actions().contains(notesCommand));
        // The ampersand marks the access key and is no part of the text the user reads.
        QCOMPARE(notesCommand->text().remove(QLatin1Char('&')), QStringLiteral("Заметки"));
        QVERIFY(!Kovri::app().Form6->isVisible());
        notesCommand->trigger();
        QVERIFY(Kovri::app().Form6->isVisible());
        QCOMPARE(run.messages.all(), QStringList());
    }

    // Changed notes that cannot be written when the program is closed: the
    // notes show and the user is asked; "Нет" keeps the program with its
    // window and the text, "Да" lets it end without them.
    void notesThatCannotBeWrittenAtExit_data()
    {
        QTest::addColumn<bool>("endWithout");
        QTest::newRow("stay") << false;
        QTest::newRow("end without the notes") << true;
    }
    void notesThatCannotBeWrittenAtExit()
    {
        QFETCH(bool, endWithout);
        ProgramFolder folder;
        // A folder with the file's name stands in its place, so the file cannot be opened for
        // writing, whatever rights the user has.
        QDir(folder.path()).mkdir(QStringLiteral("mem.ini"));
        Run run;
        startFull(run, folder);
        NotesWindow *notes = Kovri::app().Form6;
        action("NotesMenuAction")->trigger();
        // Typing marks the document as changed, which the close below depends on. The text is
        // Latin because QTest's keyClicks sends Latin-1 characters.
        QTest::keyClicks(notes->Memo1, QStringLiteral("eggs"));

        QString question;
        // Set before close(), since the question runs its own event loop inside that call and
        // nothing after it would be reached until the box is answered. The timer fires in that
        // loop and gives the answer.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // With no message box up, the question stays empty and the check after the close fails
            // with that empty text.
            if (!box)
                return;
            question = box->text();
            QWidget *wanted = box->button(endWithout ? QMessageBox::Yes : QMessageBox::No);
            // Tab to the answer, then Enter on it, as the keyboard does.
            auto focused = [box] { return box->focusWidget() ? box->focusWidget() : box; };
            // Stops after four steps, so a button that never takes the focus cannot keep the loop
            // going.
            for (int i = 0; i < 4 && box->focusWidget() != wanted; ++i)
                QTest::keyClick(focused(), Qt::Key_Tab);
            QTest::keyClick(focused(), Qt::Key_Return);
        });
        // Comes back after the answer: "Нет" makes it false and the window stays, "Да" makes it
        // true.
        const bool closed = form1()->close();
        QVERIFY2(question.contains(folder.file(QStringLiteral("mem.ini"))), qPrintable(question));
        QVERIFY(question.contains(QStringLiteral("Заметки не сохранены")));
        QCOMPARE(closed, endWithout);
        QCOMPARE(form1()->isVisible(), !endWithout);
        QVERIFY(notes->isVisible());
        QCOMPARE(notes->Memo1->toPlainText(), QStringLiteral("eggs"));
        // Staying leaves the text marked as changed, so it still counts as unsaved; ending without
        // the notes clears the mark. The text itself is kept in both cases.
        QCOMPARE(notes->Memo1->document()->isModified(), !endWithout);
    }

    // mem.ini cannot be written (a folder stands in its place): the error is
    // shown and the notes stay open.
    void notesThatCannotBeWritten()
    {
        ProgramFolder folder;
        QDir(folder.path()).mkdir(QStringLiteral("mem.ini"));
        Run run;
        startFull(run, folder);
        NotesWindow *notes = Kovri::app().Form6;
        // A folder in the file's place reads as empty notes, and startFull has already checked
        // that start-up reports nothing about it.
        QCOMPARE(notes->Memo1->toPlainText(), QString());
        form1()->StatusBar1DblClick();
        notes->Memo1->setPlainText(QStringLiteral("заметка"));
        // The same command that saves and hides in the good case. The write fails, so the window
        // must not be hidden, or the user would lose sight of text that is in no file.
        notes->N5Click();
        QCOMPARE(run.messages.errors().size(), 1);
        QVERIFY(run.messages.errors().first().contains(QStringLiteral("mem.ini")));
        QVERIFY(notes->isVisible());
    }
};

// Makes the application object and runs the private slots, initTestCase first. The moc file is
// included below because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
