// The entry and the start-up: the two files that must exist, the databases
// and the start category, the command line, the size check of the backup
// copies, the loading screen's timers, and closing.

#include "programfolder.h"

#include "app/categorybuttons.h"
#include "app/noteswindow.h"
#include "app/version.h"
#include "calendar/timezones.h"
#include "calendar/ui/holidayspage.h"
#include "calendar/ui/sunwindow.h"
#include "catalogues/compositiondialog.h"
#include "catalogues/diseasedialog.h"
#include "catalogues/familieswindow.h"
#include "catalogues/fishdialog.h"
#include "catalogues/houseplantdialog.h"
#include "catalogues/houseplantfamilieswindow.h"
#include "catalogues/ingredientdialog.h"
#include "catalogues/plantdialog.h"
#include "catalogues/recipedialog.h"
#include "catalogues/recipereportcommands.h"
#include "catalogues/varietydialog.h"
#include "controls/hintwindow.h"
#include "controls/inilabelededit.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace Kovri;

using namespace AppFixture;

namespace {

// Goes through the static Run::form1(), so it may be called only once a start has created the main
// window.
QString panel(int i)
{
    return Run::form1()->StatusBar1->panelText(i);
}

// Captions in index order. A category whose database is missing keeps its place and changes its
// caption, so positions stay comparable between rows.
QStringList captions(const CategoryButtons *c)
{
    QStringList out;
    for (int i = 0; i < c->categoryCount(); ++i)
        out << c->categoryCaption(i);
    return out;
}

// Parallel to captions(): entry i belongs to the same category, with 0 for one that has lost its
// items.
QList<int> itemCounts(const CategoryButtons *c)
{
    QList<int> out;
    for (int i = 0; i < c->categoryCount(); ++i)
        out << c->itemCount(i);
    return out;
}

// The expanded categories, by index.
QList<int> expanded(const CategoryButtons *c)
{
    QList<int> out;
    for (int i = 0; i < c->categoryCount(); ++i)
        if (!c->isCollapsed(i))
            out << i;
    return out;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The user's number format: one decimal shown with a comma.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void versionReadsAsFourNumbers()
    {
        QCOMPARE(Kovri::versionString(), QStringLiteral("1.1.1.20"));
        // Two 16-bit numbers share each 32-bit word, the first in the high half: 65537 is 1 and 1,
        // and 65556 in the next line is 1 and 20, which read together give 1.1.1.20.
        QCOMPARE(Kovri::fileVersion().fileVersionMS, (1u << 16) | 1u);
        QCOMPARE(Kovri::fileVersion().fileVersionLS, (1u << 16) | 20u);
        // The last part is the largest 16-bit value: 0x0004FFFF splits into 4 and 65535. Treating
        // the halves as signed would print -1.
        QCOMPARE(Kovri::versionString({0x00020003, 0x0004FFFF}), QStringLiteral("2.3.4.65535"));
    }

    // --- the two files beside the executable ----------------------------------

    void preconditions_data()
    {
        QTest::addColumn<bool>("webPlugin");
        QTest::addColumn<bool>("settings");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("both present") << true << true << true << none;
        QTest::newRow("no web.so") << false << true << false << none;
        // The empty message list is what proves the order. A missing ktch.ini alone gives a
        // message, so with both files absent silence means that the plug-in check ended the start
        // first.
        QTest::newRow("neither: the plug-in is checked first") << false << false << false << none;
        QTest::newRow("no ktch.ini")
            << true << false << false << QStringList{Kovri::noSettingsMessage};
    }

    void preconditions()
    {
        QFETCH(bool, webPlugin);
        QFETCH(bool, settings);
        QFETCH(bool, starts);
        QFETCH(QStringList, messages);
        ProgramFolder folder;
        if (settings)
            folder.writeSettings();
        // ProgramFolder supplies the plug-in by itself, so its absence has to be made by removal,
        // while the settings file is absent until writeSettings() is called.
        if (!webPlugin)
            QFile::remove(folder.file(QStringLiteral("plugin/web.so")));
        {
            Run run;
            QCOMPARE(run.start(folder.path()), starts);
            QCOMPARE(run.messages.all(), messages);
            if (!starts) {
                // A refused start must stop before anything is created. topLevelWidgets() lists
                // hidden windows too, so a window made but not shown would also fail here.
                QVERIFY(!Kovri::app().Form1);
                QVERIFY(QApplication::topLevelWidgets().isEmpty());
            }
        }
    }

    void modulesAndWindowsInTheirOrder()
    {
        ProgramFolder folder;
        folder.writeSettings();
        Run run;
        QVERIFY(run.start(folder.path()));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. The list is the creation order, so moving a module or window in the start-up
        // means changing it here and in the instance list below.
        QCOMPARE(
            Kovri::createdNames(),
            (QStringList{"DataModule1", "dataf",  "DataM",  "ALL",    "Form1",  "Form5",  "Form6",
                         "Form3",       "Form4",  "Form2",  "Form9",  "Form10", "Form11", "Form12",
                         "Form14",      "Form15", "Form16", "Form17", "Form18", "dates",  "Sun"}));
        const Kovri::Instances &a = Kovri::app();
        // Same order as the names above. Comparing object names with createdNames() ties each
        // pointer to its entry, so two pointers swapped in Instances would show.
        const QList<const QObject *> instances{
            a.DataModule1, a.dataf,  a.DataM,  a.ALL,    a.Form1,  a.Form5,  a.Form6,
            a.Form3,       a.Form4,  a.Form2,  a.Form9,  a.Form10, a.Form11, a.Form12,
            a.Form14,      a.Form15, a.Form16, a.Form17, a.Form18, a.dates,  a.Sun};
        QStringList names;
        // A missing instance becomes "(none)" in the list, so the comparison reports its position
        // instead of the test crashing on a null pointer.
        for (const QObject *o : instances)
            names << (o ? o->objectName() : QStringLiteral("(none)"));
        QCOMPARE(names, Kovri::createdNames());
        // The main window is the one shown; the graphic hints are installed
        // on the program folder.
        QVERIFY(a.Form1->isVisible());
        QVERIFY(HintInstaller::instance());
        QCOMPARE(HintWindow::programFolder(), folder.path());
        QCOMPARE(Kovri::state().programFolder, folder.path());
        QCOMPARE(Kovri::state().title, QStringLiteral("Zelvora "));
        QCOMPARE(Kovri::state().helpFile, QStringLiteral("db/help/kovri.html"));
    }

    void executableWithoutPluginEndsSilently_data()
    {
        // With the plug-in gone the state of ktch.ini must make no difference, not even a message
        // for the missing one.
        QTest::addColumn<bool>("settings");
        QTest::newRow("ktch.ini present") << true;
        QTest::newRow("ktch.ini missing too") << false;
    }

    // The real executable: no window and no message, so it ends by itself,
    // with exit code 0. A message box would keep it waiting.
    void executableWithoutPluginEndsSilently()
    {
        QFETCH(bool, settings);
        ProgramFolder folder;
        if (settings)
            folder.writeSettings();
        QFile::remove(folder.file(QStringLiteral("plugin/web.so")));
        const QString exe = folder.file(QStringLiteral("kovri"));
        // The program looks for its files beside the executable, so the binary is copied into the
        // test folder rather than run from the build folder. QFile::copy keeps the execute
        // permission.
        QVERIFY(QFile::copy(QStringLiteral(KOVRI_PROGRAM_DIR "/kovri"), exe));
        QProcess p;
        // Not the user's own folder of an installed program, if there is one.
        QTemporaryDir home;
        // Starts from the full environment, because the child still needs variables such as the
        // display and library paths, and replaces just the data folder. The temporary folder must
        // outlive the process, so it is a local of the whole case.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        p.setProcessEnvironment(env);
        p.start(exe, {});
        // A waiting message box shows up as a timeout here. On that failure the QProcess
        // destructor kills the child, so it doesn't outlive the test.
        QVERIFY(p.waitForFinished(15000));
        // Checked before the exit code, which is meaningful only after a normal exit.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }

    // --- databases and the start category -----------------------------------------

    void allDatabasesMissing_data()
    {
        QTest::addColumn<int>("startCategory");
        // The start category counts from 1, while the categories of the button panel count from 0.
        for (int c = 1; c <= 4; ++c)
            QTest::newRow(qPrintable(QStringLiteral("start category %1").arg(c))) << c;
    }

    void allDatabasesMissing()
    {
        QFETCH(int, startCategory);
        ProgramFolder folder;
        folder.writeSettings();
        Run run;
        QVERIFY(run.start(folder.path(), {}, startCategory));
        QCOMPARE(run.messages.all(), QStringList());
        MainWindow *f = Run::form1();
        // With no database there is nothing to fall back to, so the four start categories must
        // give the same picture: four renamed, empty and closed categories, page 0 and an empty
        // status bar.
        QCOMPARE(captions(f->CategoryButtons1),
                 (QStringList{"Рецепты... НЕТ БАЗЫ", "Флора... НЕТ БАЗЫ", "Аква... НЕТ БАЗЫ",
                              "Праздники... НЕТ БАЗЫ"}));
        QCOMPARE(itemCounts(f->CategoryButtons1), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(expanded(f->CategoryButtons1), QList<int>());
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        for (int i = 0; i < StatusBar::panelCount; ++i)
            QCOMPARE(panel(i), QString());
        QCOMPARE(f->windowTitle(), QStringLiteral("Zelvora 1.1.1.20"));
        // The start returns before the main window has faded in. Waiting here shows that the
        // screens run to their end without a single open database.
        QVERIFY(run.waitForFadeIn());
    }

    void startCategory_data()
    {
        QTest::addColumn<int>("startCategory");
        QTest::addColumn<int>("databases");
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("expandedCategories");
        QTest::addColumn<int>("regularColour");
        QTest::addColumn<QString>("panel2");
        QTest::addColumn<QString>("panel3");
        const QString recipes = QStringLiteral("Рецептов - %1").arg(recipeCount);
        const QString ingredients = QStringLiteral("Ингредиентов - %1").arg(ingredientCount);
        // QTest requires a streamed value to have exactly the type of its column, so the mask and
        // the colour are first put into int variables.
        const int all = AllDatabases;
        const int designed = MainWindow::regularButtonColour;

        QTest::newRow("1, recipes present")
            << 1 << all << 0 << QList<int>{0} << designed << recipes << ingredients;
        // The one row without a fallback target: page 0 is shown, but its category lost its items
        // and stays closed, and both count panels are empty.
        QTest::newRow("1, recipes missing")
            << 1 << (all & ~Kitchen) << 0 << QList<int>{} << designed << QString() << QString();
        // Start category 2 opens panel category 1 and page 2. The buttons take a darker shade of
        // the category's colour, and panel 3 stays empty because this category has one count to
        // show.
        QTest::newRow("2, houseplants present")
            << 2 << all << 2 << QList<int>{1}
            << Kovri::darkerColour(MainWindow::plantGrowingColour, 5)
            << QStringLiteral("Растений - %1").arg(houseplantCount) << QString();
        // Clearing one bit of the mask removes one database. The start then falls back to the
        // recipes: page 0, category 0 open, the designed colour and the recipes' two counts, just
        // as for start category 1.
        QTest::newRow("2, houseplants missing")
            << 2 << (all & ~Flora) << 0 << QList<int>{0} << designed << recipes << ingredients;
        QTest::newRow("3, aquarium present")
            << 3 << all << 4 << QList<int>{2} << Kovri::darkerColour(MainWindow::aquariumColour, 5)
            << QStringLiteral("Рыбок - %1").arg(fishCount)
            << QStringLiteral("Растений - %1").arg(aquaPlantCount);
        QTest::newRow("3, aquarium missing: page 0 as designed")
            << 3 << (all & ~Aqua) << 0 << QList<int>{0} << designed << recipes << ingredients;
        // The calendar has a page and a colour of its own but no record counts, so both panels
        // must be empty here, not left with another category's text.
        QTest::newRow("4, calendar present")
            << 4 << all << 7 << QList<int>{3} << Kovri::darkerColour(MainWindow::holidaysColour, 5)
            << QString() << QString();
        QTest::newRow("4, calendar missing")
            << 4 << (all & ~Dates) << 0 << QList<int>{0} << designed << recipes << ingredients;
    }

    void startCategory()
    {
        QFETCH(int, startCategory);
        QFETCH(int, databases);
        QFETCH(int, page);
        QFETCH(QList<int>, expandedCategories);
        QFETCH(int, regularColour);
        QFETCH(QString, panel2);
        QFETCH(QString, panel3);
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(databases);
        folder.addPicture(QStringLiteral("dish.jpg"));
        Run run;
        QVERIFY(run.start(folder.path(), {}, startCategory));
        QCOMPARE(run.messages.all(), QStringList());
        MainWindow *f = Run::form1();
        QCOMPARE(f->PageControl1->currentIndex(), page);
        QCOMPARE(expanded(f->CategoryButtons1), expandedCategories);
        QCOMPARE(f->CategoryButtons1->regularButtonColour(), regularColour);
        QCOMPARE(panel(2), panel2);
        QCOMPARE(panel(3), panel3);
        // The title strip keeps the title alone until the user chooses an
        // item; the caption shows the version read by the loading screen.
        QCOMPARE(f->titleStripText(), QStringLiteral("Zelvora "));
        QCOMPARE(f->windowTitle(), QStringLiteral("Zelvora 1.1.1.20"));
        // Sunrise and sunset depend on the day of the run, so only the fixed beginning of each
        // label is compared. On a failure QVERIFY2 prints the whole text.
        if (page == MainWindow::Holidays) {
            QVERIFY2(f->TabSheet9->Label39->text().startsWith(QStringLiteral("Восход солнца в ")),
                     qPrintable(f->TabSheet9->Label39->text()));
            QVERIFY2(f->TabSheet9->Label38->text().startsWith(QStringLiteral("Заход солнца в ")),
                     qPrintable(f->TabSheet9->Label38->text()));
        }
    }

    void missingDatabaseRemovesItsItems_data()
    {
        QTest::addColumn<int>("databases");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("items");
        // The reference for the rows below: 4, 2, 3 and 1 items. A missing database turns its own
        // count into 0 and leaves the neighbours' captions and counts as they are here.
        QTest::newRow("all present")
            << int(AllDatabases)
            << QStringList{"Кулинария", "Растениеводство", "Аквариумистика", "Праздники"}
            << QList<int>{4, 2, 3, 1};
        QTest::newRow("aquarium missing")
            << int(AllDatabases & ~Aqua)
            << QStringList{"Кулинария", "Растениеводство", "Аква... НЕТ БАЗЫ", "Праздники"}
            << QList<int>{4, 2, 0, 1};
        // The first and last categories are missing at once, so a removal that shifted the indexes
        // of the remaining ones would show.
        QTest::newRow("recipes and calendar missing")
            << int(Flora | Aqua)
            << QStringList{"Рецепты... НЕТ БАЗЫ", "Растениеводство", "Аквариумистика",
                           "Праздники... НЕТ БАЗЫ"}
            << QList<int>{0, 2, 3, 0};
    }

    void missingDatabaseRemovesItsItems()
    {
        QFETCH(int, databases);
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, items);
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(databases);
        Run run;
        QVERIFY(run.start(folder.path(), {}, 1));
        // The fetched variable captions hides the helper of the same name, so the helper needs the
        // leading colons.
        QCOMPARE(::captions(Run::form1()->CategoryButtons1), captions);
        QCOMPARE(itemCounts(Run::form1()->CategoryButtons1), items);
    }

    // An ingredient picture that does not decode, in the recipe shown first:
    // every database opens, the strip shows the other pictures, and the user
    // is told once.
    void badIngredientPictureStopsNothing()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        {
            // Two kinds of picture are stored: plain text bytes that no image format accepts for
            // "Говядина", and a real 24 by 16 bitmap for "Капуста". The second shows that the loop
            // over the strip goes on after the first one fails.
            QImage image(24, 16, QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            QByteArray bitmap;
            QBuffer buffer(&bitmap);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "BMP");
            // Writes to the database directly, past the program's own checks. The enclosing block
            // destroys this connection before run.start() opens the same file.
            Kovri::Connection c(QStringLiteral("fixture"));
            c.setFileName(folder.file(QLatin1String(Kovri::RecipesModule::fileName)));
            c.setPassword(Fixture::kitchenPassword);
            c.open();
            c.exec(QStringLiteral("update ingr set pic = :p where naz = 'Говядина'"),
                   {{QStringLiteral("p"), QByteArray("stored without a check")}});
            c.exec(QStringLiteral("update ingr set pic = :p where naz = 'Капуста'"),
                   {{QStringLiteral("p"), bitmap}});
        }
        Run run;
        QVERIFY(run.start(folder.path(), {}, 1));
        const Kovri::Instances &a = Kovri::app();
        QVERIFY(a.DataModule1->isOpen());
        QVERIFY(a.dataf->isOpen());
        QVERIFY(a.DataM->isOpen());
        QVERIFY(a.dates->isOpen());
        // Comparing the whole list checks the wording and also that the good picture and the other
        // databases added no error.
        QCOMPARE(run.messages.errors(),
                 QStringList{QStringLiteral("Рисунок ингредиента \"Говядина\" не читается. "
                                            "Изображение не является рисунком.")});
        QCOMPARE(::captions(Run::form1()->CategoryButtons1),
                 (QStringList{"Кулинария", "Растениеводство", "Аквариумистика", "Праздники"}));
        QWidget *strip = Run::form1()->findChild<QWidget *>(QStringLiteral("Panel35"));
        QVERIFY(strip);
        // The labels are numbered by position in the strip, so the unreadable picture still takes
        // the first place and the cabbage keeps the second.
        auto *beef = strip->findChild<QLabel *>(QStringLiteral("timage1"));
        auto *cabbage = strip->findChild<QLabel *>(QStringLiteral("timage2"));
        QVERIFY(beef && cabbage);
        QCOMPARE(beef->toolTip(), QStringLiteral("Говядина"));
        // The failed picture leaves an empty label that still carries its tooltip, so the user can
        // tell which ingredient it stands for.
        QVERIFY(beef->pixmap().isNull());
        QCOMPARE(cabbage->toolTip(), QStringLiteral("Капуста"));
        QCOMPARE(cabbage->pixmap().size(), QSize(24, 16));
        QVERIFY(run.waitForFadeIn());
        // Counted again after the fade-in: the events handled meanwhile could load the strip a
        // second time and must not repeat the message.
        QCOMPARE(run.messages.errors().size(), 1);
    }

    // A database file that takes no changes: said once at start, in the
    // program's words; the program starts as usual.
    void readOnlyDatabaseToldAtStart()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        const QString flora = folder.file(QLatin1String(Kovri::HouseplantsModule::fileName));
        // The file stays readable, so the database opens; only the write permission is gone. This
        // has to come after makeDatabases(), which writes the file.
        QVERIFY(QFile::setPermissions(flora, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        Run run;
        QVERIFY(run.start(folder.path(), {}, 1));
        QCOMPARE(run.messages.all(),
                 QStringList{QStringLiteral("Файл базы данных %1 открыт только для чтения: "
                                            "изменения в нём не сохранятся.")
                                 .arg(flora)});
        // Being read-only is no reason to leave the module closed.
        QVERIFY(Kovri::app().dataf->isOpen());
        QVERIFY(run.waitForFadeIn());
        QCOMPARE(run.messages.all().size(), 1);
    }

    void wrongPasswordStillFadesIn()
    {
        ProgramFolder folder;
        // Overrides are keyed as "section/key". The database itself is made with the fixture's
        // password, so the one given here cannot open it.
        folder.writeSettings({{"base/kitchen", "not the password"}});
        folder.makeDatabases(AllDatabases);
        Run run;
        QVERIFY(run.start(folder.path(), {}, 1));
        // One error for the one closed database: the modules opened later must neither repeat it
        // nor fail because of it.
        QCOMPARE(run.messages.errors().size(), 1);
        // Only the recipes stay closed: the other databases open after them.
        QVERIFY(!Kovri::app().DataModule1->isOpen());
        QVERIFY(Kovri::app().dataf->isOpen());
        QVERIFY(Kovri::app().DataM->isOpen());
        QVERIFY(Kovri::app().dates->isOpen());
        // The recipe count would stand in this panel; with the recipes closed it must stay empty
        // and not show a zero.
        QCOMPARE(panel(2), QString());
        QVERIFY(run.waitForFadeIn());
    }

    // --- command line -------------------------------------------------------------

    void noibi_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("applied");
        QTest::newRow("none") << QStringList{} << true;
        // The rows mark the limits of the check: the switch counts in the first three places, in
        // exactly this spelling. In fourth place, in capitals or with a blank at the end it is
        // ignored, and the settings are applied as usual.
        QTest::newRow("first") << QStringList{"/noibi"} << false;
        QTest::newRow("second") << QStringList{"x", "/noibi"} << false;
        QTest::newRow("third") << QStringList{"x", "y", "/noibi"} << false;
        QTest::newRow("fourth") << QStringList{"x", "y", "z", "/noibi"} << true;
        QTest::newRow("in capitals") << QStringList{"/NOIBI"} << true;
        QTest::newRow("with a blank") << QStringList{"/noibi "} << true;
    }

    // Applying writes every bound value back, so a key the file lacked
    // appears; and it hands the colours to the main window's grids.
    void noibi()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, applied);
        ProgramFolder folder;
        // The second argument names keys to leave out of the file, which makes the later write
        // visible: "ontop=0" can appear only if the program put it there.
        folder.writeSettings({}, {"global/ontop"});
        Run run;
        QVERIFY(run.start(folder.path(), arguments));
        QCOMPARE(run.messages.all(), QStringList());
        QCOMPARE(folder.settingsText().contains(QStringLiteral("ontop=0")), applied);
        // The second trace of applying. Without it the grid has no colours for the column, and the
        // optional is empty.
        QCOMPARE(Run::form1()
                     ->columnColours(Kovri::ColourTarget::Fish, QStringLiteral("Naz"))
                     .has_value(),
                 applied);
    }

    void fullControl_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("unlocked");
        QTest::newRow("none") << QStringList{} << false;
        // Unlike /noibi this switch works in any of the tested places, the fifth included, but it
        // is just as strict about case. Given twice it still unlocks, so it sets the mode rather
        // than toggling it.
        QTest::newRow("once") << QStringList{"/fullcontrol"} << true;
        QTest::newRow("twice") << QStringList{"/fullcontrol", "/noibi", "/fullcontrol"} << true;
        QTest::newRow("fifth place") << QStringList{"a", "b", "c", "d", "/fullcontrol"} << true;
        QTest::newRow("in capitals") << QStringList{"/FULLCONTROL"} << false;
    }

    void fullControl()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, unlocked);
        ProgramFolder folder;
        folder.writeSettings();
        Run run;
        QVERIFY(run.start(folder.path(), arguments));
        MainWindow *f = Run::form1();
        QCOMPARE(f->fullControl(), unlocked);
        const QTableView *fish = f->findChild<QTableView *>(QStringLiteral("DBGridEh3"));
        const QTableView *plants = f->findChild<QTableView *>(QStringLiteral("DBGridEh4"));
        QVERIFY(fish && plants);
        // Locked, the grids accept no edit at all; unlocked, any trigger will do, since the test
        // asks only for a value other than NoEditTriggers.
        QCOMPARE(fish->editTriggers() != QAbstractItemView::NoEditTriggers, unlocked);
        QCOMPARE(plants->editTriggers() != QAbstractItemView::NoEditTriggers, unlocked);
        QCOMPARE(fish->model()->columnCount(), 21);
        // The columns from 10 to 20 belong to the full control mode. They remain in the model
        // either way and are merely hidden, so column numbers don't depend on the mode.
        for (int c = 0; c < 21; ++c)
            QCOMPARE(fish->isColumnHidden(c), c >= 10 && !unlocked);
        QCOMPARE(plants->model()->columnCount(), 11);
        // The same rule for the plants: of the 11 columns, 9 and 10 are hidden unless unlocked.
        for (int c = 0; c < 11; ++c)
            QCOMPARE(plants->isColumnHidden(c), c >= 9 && !unlocked);
    }

    // --- the size of the backup copies ----------------------------------------------

    void copiesSize_data()
    {
        QTest::addColumn<QList<qint64>>("copies"); // sizes of *.ktch files
        QTest::addColumn<QString>("maxmb");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("warning");
        const qint64 mb = 1024 * 1024;
        // The limit is compared with the size as shown, not with the exact one: 10.04 MB is over
        // 10, but it is shown as 10,0, and 10,0 is not above 10.
        QTest::newRow("10.04 MB against 10") << QList<qint64>{qint64(10.04 * mb)} << "10"
                                             << "1"
                                             << "10,0" << false;
        // The sizes are added up: 5242880 and 5347738 bytes make 10590618, a little over 10.1 MB.
        // The conversion to qint64 cuts the fraction off, and the added byte lifts the sum back
        // over 10.1.
        QTest::newRow("shown as 10,1 against 10")
            << QList<qint64>{5 * mb, qint64(5.1 * mb) + 1} << "10"
            << "1"
            << "10,1" << true;
        // The same total of 10590618 bytes in one file. Exactly it is over 10.1 MB, but shown and
        // limit are equal, so no warning. The limit is read with a decimal comma.
        QTest::newRow("shown as 10,1 against 10,1")
            << QList<qint64>{qint64(10.1 * mb) + 1} << "10,1"
            << "1"
            << "10,1" << false;
        // repack/ring set to 0 turns the warning off; the size is still worked out and shown.
        QTest::newRow("over the limit, warning off") << QList<qint64>{11 * mb} << "10"
                                                     << "0"
                                                     << "11,0" << false;
        // A limit that is no number, or is empty as in the next row, means no limit: it must not
        // be taken as 0, which 11 MB would exceed.
        QTest::newRow("limit not a number") << QList<qint64>{11 * mb} << "десять"
                                            << "1"
                                            << "11,0" << false;
        QTest::newRow("limit empty") << QList<qint64>{11 * mb} << ""
                                     << "1"
                                     << "11,0" << false;
        QTest::newRow("no copies") << QList<qint64>{} << "10"
                                   << "1"
                                   << "0,0" << false;
        // Fixed-point: no space between the thousands.
        QTest::newRow("1234,5 against 2000") << QList<qint64>{qint64(1234.5 * mb)} << "2000"
                                             << "1"
                                             << "1234,5" << false;
        // With a separator between the thousands the shown text could not be read back as a number
        // for the comparison, and this row would lose its warning.
        QTest::newRow("1234,5 against 1000") << QList<qint64>{qint64(1234.5 * mb)} << "1000"
                                             << "1"
                                             << "1234,5" << true;
    }

    void copiesSize()
    {
        QFETCH(QList<qint64>, copies);
        QFETCH(QString, maxmb);
        QFETCH(QString, ring);
        QFETCH(QString, shown);
        QFETCH(bool, warning);
        ProgramFolder folder;
        folder.writeSettings({{"repack/maxmb", maxmb}, {"repack/ring", ring}});
        QStringList names;
        for (int i = 0; i < copies.size(); ++i) {
            names << QStringLiteral("kitchen_%1.ktch").arg(i + 1);
            // The names are collected in the order in which the list is expected to show them,
            // kitchen_1.ktch before kitchen_2.ktch.
            folder.makeSizedFile(QStringLiteral("copies/") + names.last(), copies[i]);
        }
        // Neither a folder named like a copy nor another kind of file counts.
        QDir(folder.copiesFolder()).mkdir(QStringLiteral("folder.ktch"));
        // Large enough to be noticed: counted by mistake, these 50 MB would change the shown size
        // in each row and push the small ones over their limit.
        folder.makeSizedFile(QStringLiteral("copies/all_1.rar"), 50 * 1024 * 1024);

        Run run;
        QVERIFY(run.start(folder.path()));
        QCOMPARE(run.messages.all(), QStringList());
        SettingsWindow *settings = Kovri::app().Form5;
        QCOMPARE(settings->copiesSizeLabel()->text(), shown);
        QStringList listed;
        for (int i = 0; i < settings->copiesList()->count(); ++i)
            listed << settings->copiesList()->item(i)->text();
        QCOMPARE(listed, names);
        // The settings window is asked for tab 11 once when the limit is exceeded and not at all
        // otherwise. The run records the request, so the test needs no visible window.
        QCOMPARE(run.settingsTabsShown, warning ? QList<int>{11} : QList<int>{});
        QCOMPARE(settings->startTab(), warning ? 11 : 0);
        // The colour is checked in the warning rows alone, because the normal text colour comes
        // from the style.
        if (warning)
            QCOMPARE(settings->copiesSizeLabel()->palette().color(QPalette::WindowText),
                     QColor(255, 0, 0));
        // Start-up went on to its end all the same.
        QCOMPARE(Run::form1()->windowTitle(), QStringLiteral("Zelvora 1.1.1.20"));
    }

    void emptyCopyFolderSetting()
    {
        ProgramFolder folder;
        // A limit of 0 with nothing to count is the border case: 0,0 is not greater than 0, so no
        // warning may come.
        folder.writeSettings({{"copy/copydir", ""}, {"repack/maxmb", "0"}});
        Run run;
        QVERIFY(run.start(folder.path()));
        QCOMPARE(run.messages.all(), QStringList());
        QCOMPARE(Kovri::app().Form5->copiesList()->count(), 0);
        QCOMPARE(Kovri::app().Form5->copiesSizeLabel()->text(), QStringLiteral("0,0"));
        QCOMPARE(run.settingsTabsShown, QList<int>());
    }

    void backupAtStartMakesNoCopy()
    {
        ProgramFolder folder;
        // The folder has all its databases, so there would be something to copy; the start must
        // still leave the copy folder without files and say nothing.
        folder.writeSettings({{"run/copydo", "1"}});
        folder.makeDatabases(AllDatabases);
        Run run;
        QVERIFY(run.start(folder.path()));
        QCOMPARE(run.messages.all(), QStringList());
        QCOMPARE(QDir(folder.copiesFolder()).entryList(QDir::Files), QStringList());
    }

    void onTop_data()
    {
        QTest::addColumn<QString>("ontop");
        QTest::addColumn<bool>("stays");
        QTest::newRow("on") << "1" << true;
        QTest::newRow("off") << "0" << false;
        // Text that is no number counts as off and gives no message.
        QTest::newRow("not a number") << "да" << false;
    }

    void onTop()
    {
        QFETCH(QString, ontop);
        QFETCH(bool, stays);
        ProgramFolder folder;
        folder.writeSettings({{"global/ontop", ontop}});
        Run run;
        QVERIFY(run.start(folder.path()));
        // The masked flags are a QFlags value, and QCOMPARE needs the same type on both sides,
        // hence the cast.
        QCOMPARE(bool(Run::form1()->windowFlags() & Qt::WindowStaysOnTopHint), stays);
        // Qt hides a window whose flags are changed, so setting the stay-on-top flag has to be
        // followed by showing the window again.
        QVERIFY(Run::form1()->isVisible());
    }

    // --- the loading screen ------------------------------------------------------------

    // Every database builds its search index at the opening when it has
    // none, and the status line says so for each, the calendar's too.
    void searchIndexingTold()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        Run run;
        QStringList told;
        // The handler calls the hooks of the modules itself, so the text of the status line can be
        // checked without an index being built at that moment.
        run.onLoaded = [&](LoadingScreen *screen) {
            const Kovri::Instances &a = Kovri::app();
            const std::pair<const char *, Kovri::DataModuleBase *> modules[] = {
                {"recipes", a.DataModule1},
                {"houseplants", a.dataf},
                {"aquarium", a.DataM},
                {"calendar", a.dates}};
            for (const auto &[name, module] : modules) {
                // Cleared before each module, so a text left by the previous one cannot pass for
                // its own. A module without the hook ends up with an empty text after its name.
                screen->Label1->clear();
                if (module && module->beforeSearchIndexing)
                    module->beforeSearchIndexing();
                told << QLatin1String(name) + QStringLiteral(": ") + screen->Label1->text();
            }
            // This handler replaces the usual one, so it has to end the pause itself.
            screen->T1Timer();
        };
        QVERIFY(run.start(folder.path()));
        const QString text = QStringLiteral("Построение указателя для поиска...");
        QCOMPARE(told, (QStringList{"recipes: " + text, "houseplants: " + text, "aquarium: " + text,
                                    "calendar: " + text}));
    }

    void loadingScreen()
    {
        ProgramFolder folder;
        folder.writeSettings({{"sun/chas", "7"}});
        folder.makeDatabases(AllDatabases);
        Run run;
        // Other cases run with the times that Run sets; this one checks the real ones, so it steps
        // through the timers by hand instead of waiting for them.
        run.timings = LoadingScreen::Timings(); // the program's own
        int fadeOutTicks = 0;
        int fadeInTicks = 0;
        QList<int> progress;
        QStringList labels;
        bool pauseRunning = false;
        bool screenHiddenAfterFade = false;
        run.onLoaded = [&](LoadingScreen *screen) {
            pauseRunning = screen->T1->isActive() && screen->T1->interval() == 4500;
            progress << screen->ProgressBar1->value();
            labels << screen->Label1->text();
            // The timer is stopped before its handler is called directly. Left running, it could
            // fire again later and repeat the step.
            screen->T1->stop();
            screen->T1Timer();
            progress << screen->ProgressBar1->value();
            labels << screen->Label1->text();
            // Every tick by hand, before the timers get a chance to fire.
            screen->T2->stop();
            // The limit of 100 keeps a fade that never ends from hanging the test. The count then
            // fails the comparison with 26.
            while (screen->isVisible() && fadeOutTicks < 100) {
                ++fadeOutTicks;
                screen->T2Timer();
            }
            screenHiddenAfterFade = screen->alpha() == 0;
            progress << screen->ProgressBar1->value();
            // The end of the fade-out starts the next timer, and the main window is still fully
            // transparent at that moment. Inside the lambda a failed check returns from the lambda
            // only; the case itself goes on.
            QVERIFY(screen->T3->isActive());
            QCOMPARE(Run::form1()->alpha(), 0);
            while (screen->T3->isActive() && fadeInTicks < 100) {
                ++fadeInTicks;
                screen->T3Timer();
            }
            progress << screen->ProgressBar1->value();
        };
        QVERIFY(run.start(folder.path()));
        QCOMPARE(run.messages.all(), QStringList());
        LoadingScreen *screen = Kovri::app().Form3;
        QVERIFY(pauseRunning);
        // Qt's ordinary coarse timers may be off by about 5 percent, which would be up to 225 ms
        // on a pause of 4500 ms.
        QCOMPARE(screen->T1->timerType(), Qt::PreciseTimer);
        QCOMPARE(screen->T2->interval(), 10);
        QCOMPARE(screen->T3->interval(), 10);
        // The four stages in turn: 35 when the work is done, 45 after the pause, 97 when the
        // screen has faded out, 100 when the main window has faded in. A change in the fade steps
        // shows here and in the tick counts.
        QCOMPARE(progress, (QList<int>{35, 45, 97, 100}));
        QCOMPARE(labels, (QStringList{"Загрузка..", "Загрузка..."}));
        // At 10 ms a tick this makes about 260 ms for the fade-out, and the 36 ticks below about
        // 360 ms for the fade-in.
        QCOMPARE(fadeOutTicks, 26);
        QCOMPARE(fadeInTicks, 36);
        QVERIFY(screenHiddenAfterFade);
        QCOMPARE(Run::form1()->alpha(), 255);
        QCOMPARE(screen->size(), QSize(263, 130));
        QVERIFY(screen->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(screen->windowFlags() & Qt::WindowStaysOnTopHint);

        // What the work of the screen left behind.
        QCOMPARE(Kovri::state().version, QStringLiteral("1.1.1.20"));
        QVERIFY(QFileInfo(folder.file(QStringLiteral("db/copy"))).isDir());
        QVERIFY(QFileInfo(folder.file(QStringLiteral("db/down"))).isDir());
        // The modules are of different classes, so the list names the common base type; the
        // compiler could not deduce one from the four pointers.
        for (const DataModuleBase *m : std::initializer_list<const DataModuleBase *>{
                 Kovri::app().DataModule1, Kovri::app().dataf, Kovri::app().DataM,
                 Kovri::app().dates})
            QVERIFY2(m->isOpen(), qPrintable(m->objectName()));
        const QComboBox *zones = Kovri::app().Form5->timeZoneList();
        QStringList listed;
        for (int i = 0; i < zones->count(); ++i)
            listed << zones->itemText(i);
        // The stored setting is an index into this list, so the order must match timeZoneNames().
        // A name inserted in the middle would move the users' stored zones.
        QCOMPARE(listed, Kovri::Calendar::timeZoneNames());
        // Filling the list is no choice of the user: the stored zone stays.
        QCOMPARE(zones->currentIndex(), 7);
        QCOMPARE(Kovri::app().Form5->timeZoneIndex(), QStringLiteral("7"));
    }

    // Only its own fade-out closes the screen: Escape or a close request
    // leaves it showing, and the modal show goes on.
    void loadingScreenIgnoresCloseRequests_data()
    {
        QTest::addColumn<bool>("escape"); // else a close request
        QTest::newRow("Escape") << true;
        QTest::newRow("close request") << false;
    }

    void loadingScreenIgnoresCloseRequests()
    {
        QFETCH(bool, escape);
        ProgramFolder folder;
        folder.writeSettings();
        Run run;
        bool visibleAfterRequest = false;
        run.onLoaded = [&](LoadingScreen *screen) {
            // Both requests reach the screen during its pause. The result goes into a variable and
            // is checked after start(), where a failure ends the case itself.
            if (escape)
                QTest::keyClick(screen, Qt::Key_Escape);
            else
                screen->close();
            visibleAfterRequest = screen->isVisible();
            // Ends the pause for the close request. In the Escape row the key has already done so,
            // which means that this handler also runs once after the pause is over.
            screen->T1Timer();
        };
        QVERIFY(run.start(folder.path()));
        QVERIFY(visibleAfterRequest);
        // Shows that the ignored request left the rest of the sequence intact: the screen still
        // fades out by itself and the main window comes in.
        QVERIFY(run.waitForFadeIn());
        QVERIFY(!Kovri::app().Form3->isVisible());
    }

    // The pause ends by its own timer and never early: the timer is precise,
    // so a pause of 4.5 s lasts 4.5 s and the shorter one given here (for a
    // quick test) is kept to the millisecond as well.
    void pauseEndsByItsTimer()
    {
        ProgramFolder folder;
        folder.writeSettings();
        Run run;
        const int pauseMs = 600;
        run.timings.pauseMs = pauseMs;
        // An empty handler, in place of the usual one, leaves the timer alone.
        run.onLoaded = [](LoadingScreen *) {}; // the pause runs to its end
        // Started before run.start(), so the loading is measured too. That is why only the lower
        // limit is checked: the total may be longer by any amount, but never shorter than the
        // pause.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(run.start(folder.path()));
        QVERIFY2(clock.elapsed() >= pauseMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(Kovri::app().Form3->T1->timerType(), Qt::PreciseTimer);
        QVERIFY(!Kovri::app().Form3->isVisible());
        QVERIFY(run.waitForFadeIn());
        // The fade-in timer has to stop itself at the end, or it would go on ticking behind the
        // main window.
        QVERIFY(!Kovri::app().Form3->T3->isActive());
    }

    // A key or a click on the screen ends the pause at once; the fade-out
    // follows as after the timer.
    void pauseEndsByKeyOrClick_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Space") << "space";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("click") << "click";
    }
    void pauseEndsByKeyOrClick()
    {
        QFETCH(QString, how);
        ProgramFolder folder;
        folder.writeSettings();
        Run run;
        // Ten minutes: if the key or click had no effect, the start would hang here rather than
        // pass by the timer.
        run.timings.pauseMs = 600000; // far beyond the test: only the user ends it
        // The flags begin with the values that fail the checks, so a handler that was never called
        // cannot look like a success.
        bool pauseBefore = false;
        bool pauseAfter = true;
        bool fadingOut = false;
        run.onLoaded = [&](LoadingScreen *screen) {
            pauseBefore = screen->T1->isActive();
            if (how == QLatin1String("space"))
                QTest::keyClick(screen, Qt::Key_Space);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(screen, Qt::Key_Escape);
            else
                QTest::mouseClick(screen->Image1, Qt::LeftButton, {}, QPoint(100, 60));
            // Read straight after the event, with no event loop in between: the input itself must
            // stop the pause and start the fade-out.
            pauseAfter = screen->T1->isActive();
            fadingOut = screen->T2->isActive();
        };
        QVERIFY(run.start(folder.path()));
        QVERIFY(pauseBefore);
        QVERIFY(!pauseAfter);
        QVERIFY(fadingOut);
        // At least 45, the value set at the end of the pause. The fade-out may have moved it
        // further by the time start() returns.
        QCOMPARE(Kovri::app().Form3->ProgressBar1->value() >= 45, true);
        QVERIFY(run.waitForFadeIn());
    }

    // "Заставка при запуске" on the start tab: on when the file lacks the
    // key; off, the screen fades out as soon as its work is done.
    void splashSetting_data()
    {
        QTest::addColumn<QString>("value"); // empty: no key in the file
        QTest::addColumn<bool>("pause");
        QTest::newRow("missing key") << QString() << true;
        QTest::newRow("on") << "1" << true;
        QTest::newRow("off") << "0" << false;
    }
    void splashSetting()
    {
        QFETCH(QString, value);
        QFETCH(bool, pause);
        ProgramFolder folder;
        // The row for the missing key writes the settings without an override, so the default is
        // what gets tested.
        if (value.isEmpty())
            folder.writeSettings();
        else
            folder.writeSettings({{"run/splash", value}});
        Run run;
        run.timings.pauseMs = 600000;
        // Begins as the opposite of the expected value, so the comparison fails if the handler is
        // never called.
        bool pauseRunning = !pause;
        run.onLoaded = [&](LoadingScreen *screen) {
            pauseRunning = screen->T1->isActive();
            // With the splash off the pause is not running and the screen goes on by itself. With
            // it on, the ten-minute pause has to be ended here.
            if (pauseRunning)
                screen->T1Timer();
        };
        QVERIFY(run.start(folder.path()));
        QCOMPARE(pauseRunning, pause);
        QVERIFY(run.waitForFadeIn());
        auto *box = Kovri::app().Form5->findChild<QCheckBox *>(QStringLiteral("SplashCheckBox"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Заставка при запуске"));
        QCOMPARE(box->isChecked(), pause);
        // The apply at the first show writes it back like every setting.
        QVERIFY(folder.settingsText().contains(
            QStringLiteral("splash=%1").arg(pause ? QLatin1Char('1') : QLatin1Char('0'))));
    }

    void timeZoneNotANumber()
    {
        ProgramFolder folder;
        folder.writeSettings({{"sun/chas", "Москва"}});
        Run run;
        QVERIFY(run.start(folder.path()));
        QCOMPARE(run.messages.all(), QStringList());
        // Nothing is selected for a text that is no index, yet the text itself is kept as it was,
        // so writing the settings back does not replace the user's value.
        QCOMPARE(Kovri::app().Form5->timeZoneList()->currentIndex(), -1);
        QCOMPARE(Kovri::app().Form5->timeZoneIndex(), QStringLiteral("Москва"));
    }

    // --- closing -------------------------------------------------------------------------

    void closingAppliesTheSettings()
    {
        ProgramFolder folder;
        folder.writeSettings({{"close/copyposle", "1"}});
        folder.makeDatabases(AllDatabases);
        Run run;
        // With /noibi the start applies nothing, which leaves the closing as the one step that
        // writes the settings.
        QVERIFY(run.start(folder.path(), {"/noibi"}));
        // The spy has to be connected before close(), since it records only the signals sent after
        // its creation.
        QSignalSpy closed(Run::form1(), &MainWindow::closed);
        // A value changed during the run reaches the file on closing.
        Kovri::app()
            .Form5->findChild<IniLabeledEdit *>(QStringLiteral("IniLabeledEdit4"))
            ->setText(QStringLiteral("33"));
        // close() returns true only if the window accepted the event, so a refusal is seen here
        // before the signal is counted.
        QVERIFY(Run::form1()->close());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(run.messages.all(), QStringList());
        QVERIFY(folder.settingsText().contains(QStringLiteral("maxmb=33")));
        QCOMPARE(QDir(folder.copiesFolder()).entryList(QDir::Files), QStringList());
    }

    // The whole run, as the executable makes it: the windows and modules are
    // gone when it returns, while the application object still exists (left
    // to the end of the process they would crash the exit).
    void wholeRunFreesEverything()
    {
        ProgramFolder folder;
        folder.writeSettings({}, {"global/ontop"});
        folder.makeDatabases(AllDatabases);
        // Used here for collecting the messages; the program is started by runProgram() below and
        // not through run.start().
        Run run;
        QTimer closer;
        // runProgram() blocks in its event loop, so the closing has to come from a timer inside
        // it. The window does not exist at the first ticks, hence the null check, and it is closed
        // only after its first show has been completed.
        QObject::connect(&closer, &QTimer::timeout, [] {
            MainWindow *f = Kovri::app().Form1;
            if (f && f->firstShowDone() && f->isVisible())
                f->close();
        });
        closer.start(5);
        // Should the window not close, the loop ends all the same.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
        guard.start(30000);
        QCOMPARE(Kovri::runProgram(folder.path(), {"/noibi"}), 0);
        // A single-shot timer is inactive once it has fired. Still active, it proves that the
        // window's closing ended the loop and not the guard.
        QVERIFY(guard.isActive());
        QCOMPARE(run.messages.all(), QStringList());
        // Read after the return: the list of created names has been emptied, and the pointers
        // below are null rather than dangling.
        QCOMPARE(Kovri::createdNames(), QStringList());
        QVERIFY(!Kovri::app().Form1);
        QVERIFY(!Kovri::app().DataModule1);
        // Closing applied the settings before the windows went.
        QVERIFY(folder.settingsText().contains(QStringLiteral("ontop=0")));
    }

    // A settings file that cannot be written, whoever runs the test: the
    // folder goes away once the settings window has read it.
    void unwritableSettingsFile()
    {
        ProgramFolder folder;
        folder.writeSettings();
        // The last character of the path is cut off before the suffix is added. Behind a closing
        // separator the suffix would name an entry inside the folder, and a folder cannot be
        // renamed into itself.
        const QString moved = folder.path().chopped(1) + QStringLiteral("-moved");
        Run run;
        // Called directly because it returns before the first show is done, which leaves a moment
        // to move the folder: the settings have been read but not yet written.
        QVERIFY(Kovri::startProgram(folder.path(), {}));
        QVERIFY(QDir().rename(folder.path(), moved));
        // Only stored here and checked after the folder is back in place. A QVERIFY at this point
        // would leave the case at once, with the folder still under its other name.
        const bool started = QTest::qWaitFor([] { return Run::form1()->firstShowDone(); }, 20000);
        // The loading screen made db/copy and db/down on the old path again.
        QDir(folder.path()).removeRecursively();
        // The rename needs the old name to be free, which is why the folders made again in the
        // meantime are removed first.
        QVERIFY(QDir().rename(moved, folder.path()));
        QVERIFY(started);
        // The apply at start failed with its message; start-up went on.
        QCOMPARE(run.messages.errors().size(), 1);
        QVERIFY2(run.messages.errors().first().startsWith(
                     QStringLiteral("Не удалось записать файл настроек")),
                 qPrintable(run.messages.errors().first()));
        QCOMPARE(Run::form1()->windowTitle(), QStringLiteral("Zelvora 1.1.1.20"));

        // Closing goes on past the same failure.
        QVERIFY(QDir().rename(folder.path(), moved));
        QSignalSpy closed(Run::form1(), &MainWindow::closed);
        // Drops the message from the start, so the count of one below belongs to the closing
        // alone.
        run.messages.clear();
        const bool closedOk = Run::form1()->close();
        // Moved back before any check for the same reason as above. The failed write gives one
        // message and must not keep the window open.
        QVERIFY(QDir().rename(moved, folder.path()));
        QVERIFY(closedOk);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(run.messages.errors().size(), 1);
    }
};

// One QApplication serves the slots one after another, so whatever a case leaves in the global
// instances would be met by the next.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
