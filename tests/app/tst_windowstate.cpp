// What the main window takes from the settings file at start: the grids'
// colours, and the size, place, maximised state and page it had when the
// program last closed, kept within the screen it opens on.

#include "programfolder.h"

#include "app/categorybuttons.h"
#include "app/windowplacement.h"
#include "catalogues/aquariumpages.h"
#include "catalogues/houseplantpages.h"
#include "catalogues/recipespage.h"
#include "controls/datasetgrid.h"
#include "data/inifile.h"
#include "tests/support/filerewrites.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

using namespace Kovri;
using namespace AppFixture;

namespace {

MainWindow *form1()
{
    return Run::form1();
}

// Finds the tab widget by its object name under the running window, so a Run must be started
// before this is called and the name must stay PageControl1.
QTabWidget *pages()
{
    return form1()->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
}

// Asked of the primary screen at each call, so the expectations built on it follow whatever screen
// the tests run on.
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Reads the colour from the settings file of the given folder, independently of the running
// program, so a test compares what a grid shows with what is on disk.
QColor settingColour(const ProgramFolder &folder, const char *key)
{
    qint64 value = 0;
    const QString text =
        IniFile(folder.file(QStringLiteral("ktch.ini"))).readString("vis", QLatin1String(key));
    // An entry that does not parse as a number gives an invalid QColor, not black.
    if (!IniFile::parseInt(text, &value))
        return QColor();
    return Kovri::colourFromValue(value);
}

} // namespace

// The tests go from plain arithmetic to whole program runs. The placeWithin tests call the
// function on fixed rectangles, and the rewrite test uses a settings file without a window. The
// others prepare a program folder, start a Run in it and compare the window with that folder's
// ktch.ini. Settings and databases must be in place before the start, since the window is checked
// straight after it.
class TestWindowState : public QObject
{
    Q_OBJECT
private slots:
    // QLocale::setDefault affects QLocale objects constructed after it, so it is set before any
    // test starts the program.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void placeWithin_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("inside stays") << QRect(100, 50, 600, 400) << QRect(100, 50, 600, 400);
        // The width is kept and the left edge moves back until the right edge meets the area's:
        // 1024 - 600 = 424. The top of 100 already fits and stays.
        QTest::newRow("right of the screen")
            << QRect(1500, 100, 600, 400) << QRect(424, 100, 600, 400);
        // Here the height decides: 768 - 400 = 368, while the left stays at 100.
        QTest::newRow("below the screen") << QRect(100, 900, 600, 400) << QRect(100, 368, 600, 400);
        QTest::newRow("left of and above it")
            << QRect(-700, -500, 600, 400) << QRect(0, 0, 600, 400);
        // A rectangle too large both ways is first cut to the area, and at that size the corner
        // 0,0 is the one place left for it.
        QTest::newRow("larger than the screen")
            << QRect(200, 100, 1600, 1000) << QRect(0, 0, 1024, 768);
        // Both axes are moved independently: 1024 - 300 = 724 and 768 - 200 = 568.
        QTest::newRow("partly off") << QRect(900, 700, 300, 200) << QRect(724, 568, 300, 200);
    }
    void placeWithin()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, expected);
        QCOMPARE(Kovri::placeWithin(saved, QRect(0, 0, 1024, 768)), expected);
    }

    // The minimum wins over the area. The width 900 would be cut to 640 but is held at 700, and
    // the height 900 becomes 480, above its minimum of 300. Lining up the right edges would put
    // the left at 640 - 700 = -60; the expected left is 0, so the overhang is on the right.
    void placeWithinKeepsTheMinimum()
    {
        QCOMPARE(
            Kovri::placeWithin(QRect(50, 50, 900, 900), QRect(0, 0, 640, 480), QSize(700, 300)),
            QRect(0, 0, 700, 480));
    }

    // The colours of the settings are on the grids from the start, before
    // any "применить" (the recipe grids get their columns only once their
    // database is open).
    void gridColoursAtStart_data()
    {
        // Both keys are spelt out in each row because the text key cannot be derived from the
        // background key: col1 goes with font1, but rnazrus with fontrazrus.
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("backgroundKey");
        QTest::addColumn<QString>("textKey");
        QTest::newRow("recipes, name") << "recipes"
                                       << "naz"
                                       << "col1"
                                       << "font1";
        QTest::newRow("recipes, dish type") << "recipes"
                                            << "tipbl"
                                            << "col3"
                                            << "font3";
        QTest::newRow("composition, quantity") << "composition"
                                               << "kolvo"
                                               << "col5"
                                               << "font5";
        QTest::newRow("fish, Latin name") << "fish"
                                          << "Naz"
                                          << "ribnazlat"
                                          << "fontribnazlat";
        QTest::newRow("aquarium plants, Russian name") << "plants"
                                                       << "Rus"
                                                       << "rnazrus"
                                                       << "fontrazrus";
        QTest::newRow("houseplants, family") << "houseplants"
                                             << "seme"
                                             << "fsem"
                                             << "fontfnazsem";
    }
    void gridColoursAtStart()
    {
        QFETCH(QString, grid);
        QFETCH(QString, field);
        QFETCH(QString, backgroundKey);
        QFETCH(QString, textKey);
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        // Declared after the folder and so destroyed before it: the folder outlives the program
        // running in it.
        Run run;
        QVERIFY(run.start(folder.path()));
        MainWindow *f = form1();
        // Any name not listed here falls through to the houseplants grid, so a row for a further
        // grid needs its own branch.
        DatasetGrid *view = grid == QLatin1String("recipes")       ? f->TabSheet1->DBGridEh1
                            : grid == QLatin1String("composition") ? f->TabSheet1->DBGridEh2
                            : grid == QLatin1String("fish")        ? f->fishPage->grid
                            : grid == QLatin1String("plants")      ? f->aquaPlantPage->grid
                                                                   : f->floraPages->DBGridEh5;
        QVERIFY(view);
        QAbstractItemModel *model = view->model();
        // The colours are read from a cell of row 0, so the grid must have at least one record.
        QVERIFY(model->rowCount() > 0);
        int column = -1;
        // Columns are found by field name, ignoring case, as their position is not fixed here. The
        // column stays -1 when no field matches, and the next check then reports the field's name.
        for (int c = 0; c < model->columnCount(); ++c)
            if (view->datasetModel()->fieldAt(c).compare(field, Qt::CaseInsensitive) == 0)
                column = c;
        QVERIFY2(column >= 0, qPrintable(field));
        const QModelIndex cell = model->index(0, column);
        QCOMPARE(model->data(cell, Qt::BackgroundRole).value<QColor>(),
                 settingColour(folder, qPrintable(backgroundKey)));
        QCOMPARE(model->data(cell, Qt::ForegroundRole).value<QColor>(),
                 settingColour(folder, qPrintable(textKey)));
    }

    // The description is a text box, not a grid, so its colours are read from the palette (Base
    // behind the text, Text for the letters) and not from model roles.
    void recipeDescriptionColoursAtStart()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(Kitchen);
        Run run;
        QVERIFY(run.start(folder.path()));
        const QPalette palette = form1()->TabSheet1->DBMemo1->palette();
        QCOMPARE(palette.color(QPalette::Base), settingColour(folder, "col7"));
        QCOMPARE(palette.color(QPalette::Text), settingColour(folder, "font7"));
    }

    // Closed as the window manager closes it, then started again.
    void placementKeptAcrossStarts_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("page");
        QTest::newRow("normal, on the fish") << false << 2 << 0 << int(MainWindow::Fish);
        QTest::newRow("maximised, on the holidays") << true << 3 << 0 << int(MainWindow::Holidays);
        QTest::newRow("normal, on the care tips") << false << 1 << 1 << int(MainWindow::CareAdvice);
    }
    void placementKeptAcrossStarts()
    {
        QFETCH(bool, maximised);
        QFETCH(int, category);
        QFETCH(int, item);
        QFETCH(int, page);
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        const QRect a = available();
        // Lies wholly inside the available area, so clamping has no reason to move it at the next
        // start. On 1280 × 900 at the origin it is 1220 × 850 at 13,17, which leaves 47 free on
        // the right and 33 at the bottom.
        const QRect chosen(a.left() + 13, a.top() + 17, a.width() - 60, a.height() - 50);
        {
            // This run ends with the block, before the settings are read and the second run starts
            // on the same folder.
            Run run;
            QVERIFY(run.start(folder.path()));
            // Set before maximising, so that this rectangle becomes the normal geometry the window
            // goes back to.
            form1()->setGeometry(chosen);
            if (maximised)
                form1()->setWindowState(Qt::WindowMaximized);
            form1()->CategoryButtons1->clickItem(category, item);
            // Makes sure the item really led to the page; otherwise the later comparisons would be
            // about another page.
            QCOMPARE(pages()->currentIndex(), page);
            QVERIFY(form1()->close());
        }
        // Opened after the first run is gone, so it sees what closing left in the file.
        const IniFile ini(folder.file(QStringLiteral("ktch.ini")));
        QCOMPARE(ini.readString(QStringLiteral("window"), QStringLiteral("page")),
                 QString::number(page));
        QCOMPARE(ini.readBool(QStringLiteral("window"), QStringLiteral("maximized")), maximised);

        // Another start category, so that the page is the kept one.
        Run run;
        QVERIFY(run.start(folder.path(), {}, category == 0 ? 3 : 1));
        QCOMPARE(form1()->isMaximized(), maximised);
        // normalGeometry is the unmaximised rectangle in either state, so one comparison serves
        // all rows; geometry would give the maximised size in the second.
        QCOMPARE(form1()->normalGeometry(), chosen);
        QCOMPARE(pages()->currentIndex(), page);
        QCOMPARE(run.messages.all(), QStringList());
    }

    // Closing writes the whole placement as one rewrite of the settings
    // file, not one per key.
    void placementWrittenInOneRewrite()
    {
        ProgramFolder folder;
        folder.writeSettings();
        const QString path = folder.file(QStringLiteral("ktch.ini"));
        WindowPlacement p;
        p.normal = QRect(10, 20, 800, 600);
        p.maximized = true;
        p.page = 2;
        IniFile ini(path);
        // Created after writeSettings, so that preparing the file is not counted, and before the
        // write it has to see.
        FileRewrites seen(path);
        QVERIFY(seen.isValid());
        p.write(ini);
        QCOMPARE(seen.count(), 1);
        // Read through a new IniFile, so the values come from the file and not from the object
        // that wrote them.
        const WindowPlacement back = WindowPlacement::read(IniFile(path));
        QCOMPARE(back.normal, p.normal);
        QCOMPARE(back.maximized, true);
        QCOMPARE(back.page, 2);
    }

    // Kept on a larger screen (or another one, now gone): the window opens
    // whole within this screen.
    void placementClampedIntoTheScreen_data()
    {
        QTest::addColumn<QRect>("kept");
        const QRect a = available();
        // QRect::right is the last column inside the rectangle, so this one starts beyond it and
        // shares no pixel with the screen.
        QTest::newRow("beyond the right edge")
            << QRect(a.right() + 400, a.top() + 10, a.width() / 2, a.height() / 2);
        // Sticks out on all four sides: 300 on the left, 200 above, 900 - 300 = 600 on the right
        // and 700 - 200 = 500 below.
        QTest::newRow("larger than the screen")
            << QRect(a.left() - 300, a.top() - 200, a.width() + 900, a.height() + 700);
        QTest::newRow("below the screen")
            << QRect(a.left() + 20, a.bottom() + 900, a.width() / 2, a.height() / 2);
    }
    void placementClampedIntoTheScreen()
    {
        QFETCH(QRect, kept);
        ProgramFolder folder;
        folder.writeSettings({{"window/left", QString::number(kept.left())},
                              {"window/top", QString::number(kept.top())},
                              {"window/width", QString::number(kept.width())},
                              {"window/height", QString::number(kept.height())},
                              {"window/maximized", "0"}});
        folder.makeDatabases(AllDatabases);
        Run run;
        QVERIFY(run.start(folder.path()));
        const QRect shown = form1()->geometry();
        const QString where = QStringLiteral("%1,%2 %3x%4")
                                  .arg(shown.left())
                                  .arg(shown.top())
                                  .arg(shown.width())
                                  .arg(shown.height());
        // No smaller than the window can be; within the screen where it fits.
        const QSize minimum = form1()->minimumSizeHint();
        // The order matters: cut to the screen first, then raised to the minimum, so the minimum
        // wins if the two conflict. On 1280 × 900, a kept 2180 × 1600 becomes 1280 × 900; a kept
        // 640 × 450 with a minimum of 700 × 400 becomes 700 × 450.
        QCOMPARE(shown.size(), kept.size().boundedTo(available().size()).expandedTo(minimum));
        // Only the corner is required to be inside, as a window held at its minimum may be larger
        // than the screen.
        QVERIFY2(available().contains(shown.topLeft()), qPrintable(where));
        // The frame too, where it fits.
        const QRect frame = form1()->frameGeometry();
        QVERIFY2(available().contains(frame.topLeft()), qPrintable(where));
        // A client area as large as the screen leaves no room for a frame around it, so the far
        // edges are checked per axis, where the frame fits. Both right values are inclusive, so
        // equal means flush with the edge.
        if (frame.width() <= available().width())
            QVERIFY2(frame.right() <= available().right(), qPrintable(where));
        if (frame.height() <= available().height())
            QVERIFY2(frame.bottom() <= available().bottom(), qPrintable(where));
    }
};

// The application object exists before the test object runs, which the data functions that ask for
// the primary screen depend on.
QTEST_MAIN(TestWindowState)
#include "tst_windowstate.moc"
