#include "app/startup.h"

#include "app/aboutbox.h"
#include "app/globals.h"
#include "app/loadingscreen.h"
#include "app/mainwindow.h"
#include "app/noteswindow.h"
#include "app/runninginstance.h"
#include "app/version.h"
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
#include "catalogues/recipespage.h"
#include "catalogues/rules/modulerules.h"
#include "catalogues/varietydialog.h"
#include "controls/dialogfolders.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "data/inifile.h"
#include "data/safefile.h"
#include "data/settingpaths.h"
#include "maintenance/backuppages.h"
#include "maintenance/exchangepages.h"
#include "maintenance/settingswindow.h"
#include "maintenance/updatepages.h"
#include "plugins/host/pluginhost.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QTabWidget>

#include <memory>
#include <vector>

namespace Kovri {

namespace {

// Owns what the entry made, in the order of making; freed back to front.
std::vector<std::unique_ptr<QObject>> &made()
{
    static std::vector<std::unique_ptr<QObject>> objects;
    return objects;
}

template <typename T, typename... Args> T *make(Args &&...args)
{
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T *p = object.get();
    made().push_back(std::move(object));
    return p;
}

} // namespace

bool checkPreconditions(const QString &programFolder)
{
    if (!QFileInfo(PluginHost::pluginFolder(programFolder) + QStringLiteral("web.so")).isFile())
        return false;
    if (!QFileInfo(programFolder + QStringLiteral("ktch.ini")).isFile()) {
        showMessage(nullptr, noSettingsMessage);
        return false;
    }
    return true;
}

void createModulesAndWindows(const QString &programFolder, const QStringList &arguments)
{
    Instances &a = app();
    DialogFolders::useProgramFolder(programFolder);

    // The passwords of the three catalogue databases are settings; the
    // calendar database has none.
    const IniFile settings(programFolder + QStringLiteral("ktch.ini"));
    auto password = [&settings](const char *key) {
        return settings.readString(QStringLiteral("base"), QLatin1String(key));
    };

    a.DataModule1 = make<RecipesModule>();
    a.DataModule1->setPassword(password("kitchen"));
    a.dataf = make<HouseplantsModule>();
    a.dataf->setPassword(password("flora"));
    a.DataM = make<AquariumModule>();
    a.DataM->setPassword(password("all"));
    // What every post of their records does, whichever window posts them.
    installRules(*a.DataModule1);
    installRules(*a.dataf);
    installRules(*a.DataM);
    a.ALL = make<RecipeReportCommands>();
    // The prints carry the one program name and this build's version; a
    // site only when the settings file names a real one.
    a.ALL->setReportFooting(state().title.trimmed() + QLatin1Char(' ') + versionString(),
                            settings.readString(QStringLiteral("about"), QStringLiteral("site")));
    a.ALL->setSettingsFile(programFolder + QStringLiteral("ktch.ini"));
    a.Form1 = make<MainWindow>(programFolder, arguments,
                               MainWindow::Modules{a.DataModule1, a.dataf, a.DataM, a.ALL});
    // The card prints the recipes ticked on the shopping list.
    a.ALL->setShoppingList([form1 = a.Form1]() -> const ShoppingListWindow * {
        return form1->TabSheet1 ? form1->TabSheet1->madeShoppingList() : nullptr;
    });
    a.Form5 = make<SettingsWindow>(programFolder);
    a.Form5->setColourSink([form1 = a.Form1](ColourTarget target, const QStringList &columns,
                                             const QColor &background, const QColor &text) {
        form1->applyColourPair(target, columns, background, text);
    });
    // Restores and compactions disconnect and connect these modules again.
    a.Form5->setDatabaseModule(QStringLiteral("kitchen"), a.DataModule1);
    a.Form5->setDatabaseModule(QStringLiteral("all"), a.DataM);
    a.Form5->setDatabaseModule(QStringLiteral("flora"), a.dataf);
    // An import of fish or houseplants shows their page.
    QObject::connect(
        a.Form5->exchangePages(), &ExchangePages::pageWanted, a.Form1, [form1 = a.Form1](int page) {
            if (auto *pages = form1->findChild<QTabWidget *>(QStringLiteral("PageControl1")))
                pages->setCurrentIndex(page);
        });
    QObject::connect(a.Form5->backupPages(), &BackupPages::copiesStatus, a.Form1,
                     [form1 = a.Form1](const QString &text) { form1->showCopiesStatus(text); });
    // Every activation of the main window asks the update server for a new
    // version; the status bar tells when there is one.
    QObject::connect(a.Form1, &MainWindow::activated, a.Form5->updatePages(),
                     &UpdatePages::checkNewVersion);
    QObject::connect(a.Form5->updatePages(), &UpdatePages::newVersionFound, a.Form1,
                     [form1 = a.Form1](const QString &server) {
                         form1->StatusBar1->setPanelText(0,
                                                         QStringLiteral("Найдена новая версия "));
                         form1->StatusBar1->setPanelText(1, server);
                     });
    a.Form6 = make<NotesWindow>(programFolder);
    a.Form3 =
        make<LoadingScreen>(programFolder, LoadingScreen::Parts{a.DataModule1, a.dataf, a.DataM,
                                                                nullptr, a.Form1, a.Form5});
    a.Form4 = make<AboutBox>(programFolder);
    a.Form6->centreOn(a.Form1);
    a.Form4->centreOn(a.Form1);
    a.Form2 = make<PlantDialog>(a.DataM);
    a.Form9 = make<RecipeDialog>();
    a.Form10 = make<CompositionDialog>();
    a.Form11 = make<IngredientDialog>();
    a.Form12 = make<FishDialog>(a.DataM);
    a.Form14 = make<FamiliesWindow>(a.DataM);
    a.Form2->setFamiliesWindow(a.Form14);
    a.Form12->setFamiliesWindow(a.Form14);
    a.Form15 = make<DiseaseDialog>(a.DataM);
    a.Form16 = make<HouseplantDialog>(a.dataf);
    a.Form17 = make<VarietyDialog>(a.dataf);
    a.Form18 = make<HouseplantFamiliesWindow>(a.dataf);
    a.Form16->setFamiliesWindow(a.Form18);
    a.dates = make<CalendarModule>();
    // The holidays page shows the calendar pictures from the moment they open.
    a.Form1->TabSheet9->bindPictures(*a.dates);
    a.Sun = make<SunWindow>();
    a.Form3->setCalendar(a.dates);
    // What the main window's commands and pages use, made after it.
    MainWindow::Windows windows;
    windows.settings = a.Form5;
    windows.notes = a.Form6;
    windows.loading = a.Form3;
    windows.about = a.Form4;
    windows.recipeDialog = a.Form9;
    windows.compositionDialog = a.Form10;
    windows.ingredientDialog = a.Form11;
    windows.plantDialog = a.Form2;
    windows.fishDialog = a.Form12;
    windows.diseaseDialog = a.Form15;
    windows.houseplantDialog = a.Form16;
    windows.varietyDialog = a.Form17;
    windows.dates = a.dates;
    windows.sun = a.Sun;
    a.Form1->useWindows(windows);
}

QStringList createdNames()
{
    QStringList names;
    for (const auto &object : made())
        names << object->objectName();
    return names;
}

void destroyModulesAndWindows()
{
    auto &objects = made();
    while (!objects.empty())
        objects.pop_back();
    app() = Instances();
    state() = ProgramState();
    DialogFolders::useProgramFolder(QString());
}

void removeStaleTemporaries(const QString &programFolder)
{
    removeLeftovers(
        programFolder,
        settingPathFromStored(programFolder,
                              IniFile(programFolder + QStringLiteral("ktch.ini"))
                                  .readString(QStringLiteral("copy"), QStringLiteral("copydir"))));
}

bool startProgram(const QString &programFolder, const QStringList &arguments)
{
    if (!checkPreconditions(programFolder))
        return false;
    removeStaleTemporaries(programFolder);
    ProgramState &s = state();
    s.title = QStringLiteral("Zelvora ");
    s.helpFile = QStringLiteral("db/help/kovri.html");
    messageTitle() = s.title.trimmed();
    // The interface is Russian, so are its numbers ("1 815 ккал", "2,5 л"),
    // whatever the system's locale; widgets take the default as they are made.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    createModulesAndWindows(programFolder, arguments);
    // Where the window was when the program last closed.
    app().Form1->restorePlacement(WindowPlacement::read(*app().Form5->iniFile()));
    app().Form1->show();
    return true;
}

int runProgram(const QString &programFolder, const QStringList &arguments)
{
    // The main window's closing ends the loop, whatever other window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    RunningInstance instance(programFolder);
    if (instance.handOverToRunning())
        return 0;
    if (startProgram(programFolder, arguments)) {
        instance.listen([] {
            if (MainWindow *main = app().Form1) {
                if (main->isMinimized())
                    main->showNormal();
                main->raise();
                main->activateWindow();
            }
        });
        // exit, not quit: quit asks every window to close first and the
        // notes window may refuse, which would leave a process whose only
        // window is gone. A closed main window no longer takes hand-overs.
        QObject::connect(app().Form1, &MainWindow::closed, &instance,
                         &RunningInstance::stopListening);
        QObject::connect(
            app().Form1, &MainWindow::closed, qApp, [] { QCoreApplication::exit(0); },
            Qt::QueuedConnection);
        QApplication::exec();
        // Notes typed since they were last kept go to mem.ini, as closing
        // the notes window would have done.
        if (NotesWindow *notes = app().Form6)
            notes->saveIfChanged();
    }
    // The windows go while the application object still exists: left to the
    // end of the process they would outlive it and crash the exit.
    destroyModulesAndWindows();
    return 0;
}

} // namespace Kovri
