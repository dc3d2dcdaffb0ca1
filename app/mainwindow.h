#pragma once

#include "app/windowplacement.h"
#include "catalogues/pagehost.h"

#include "maintenance/gridcolours.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace Kovri {

class AboutBox;
class AquariumModule;
class CalendarModule;
class CategoryButtons;
class CompositionDialog;
class DiseaseDialog;
class FishDialog;
class HelpWindow;
class HouseplantDialog;
class HouseplantsModule;
class IngredientDialog;
class LoadingScreen;
class NotesWindow;
class PlantDialog;
class RecipeDialog;
class RecipeReportCommands;
class RecipesModule;
class SettingsWindow;
class SunWindow;
class VarietyDialog;
class HolidaysPage;
class AquariumListPage;
class DiseasePage;
class RecipesPage;
class ReferencesPage;
class HouseplantPages;
class MyAquarium;
class PlannerWindow;
class JournalWindow;
class MyPlantsWindow;
class TankUpkeepWindow;
class ReminderNotifier;
namespace Care {
class ReminderClock;
enum class DueKind;
} // namespace Care
class PluginHost;
class PluginSite;

// The status bar of the main window: five panels of fixed widths, counted
// from 0, each showing one text. A double click anywhere on the bar is
// reported.
class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int panelCount = 5;
    explicit StatusBar(QWidget *parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    QLabel *panel(int index) const { return m_panels[index]; }

    // The offer to bring a deleted record back, after the fourth panel: its
    // text («Запись «…» удалена») and the link "Вернуть"; hidden without one.
    void showUndo(const QString &text);
    void hideUndo();
    QLabel *UndoText = nullptr; // "StatusBar1UndoText"
    QLabel *UndoLink = nullptr; // "StatusBar1UndoLink"

signals:
    void doubleClicked();
    void undoRequested(); // "Вернуть"

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *m_panels[panelCount] = {};
    QWidget *m_undoBox = nullptr;
};

// The main window "Form1": the category panel and the picture area on the
// left, the page control with the program's eight pages on the right under
// the title strip, the main menu and the status bar.
//
// It is the first window the entry makes. Its creation sets the program
// folder, draws the start category, fills the picture list and unlocks the
// aquarium grids for "/fullcontrol"; its first show applies the settings,
// checks the size of the backup copies, runs the loading screen, marks the
// categories of missing databases and opens the start category. The window
// starts fully transparent and the loading screen fades it in.
//
// Main menu (objectName, caption, shortcut):
//   N1 "Файл": N2 "Настройки и управление " Ctrl+E, N3 "Выход" Ctrl+Q
//   N16 "Справка": GuideMenuAction "Как пользоваться справочником",
//       N17 "Словарь кулинарных терминов", N18 "О программе"
// F1 opens the guide's section of the window and page where the user is
// (HelpKey).
//   N19 "Управление": N20 "Свернуть", N21 "Скрыть/отобразить панель",
//       N22 "Сменить вид просмотра", N4 "Основные разделы" with
//       N5 "Кулинария" (N6 "Все рецепты", N7 "Справочники"),
//       N8 "Растениеводство" (N9 "Комнатные растения", N10 "Советы по уходу"),
//       N11 "Аквариумистика" (N12 "Рыбки", N13 "Растения", N14 "Болезни рыб"),
//       N15 "Праздники"
//   N23 "Примочки": the commands of the menu-command plug-ins
// The report commands of the category panel keep their shortcuts F3
// (PreviewAction) and Ctrl+P (PrintAction) on the whole window.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Page indexes of PageControl1.
    enum Page
    {
        AllRecipes = 0,
        References = 1,
        Houseplants = 2,
        CareAdvice = 3,
        Fish = 4,
        AquaPlants = 5,
        Diseases = 6,
        Holidays = 7
    };
    // Categories of CategoryButtons1.
    enum Category
    {
        Cooking = 0,
        PlantGrowing = 1,
        Aquarium = 2,
        HolidaysCategory = 3
    };

    static constexpr int cookingColour = 16771839;
    static constexpr int cookingTextColour = 4849738;
    static constexpr int plantGrowingColour = 16053492;
    static constexpr int aquariumColour = 15395839;
    static constexpr int holidaysColour = 16771839;
    static constexpr int regularButtonColour = 16316657;
    static constexpr int selectedButtonColour = 14544639;

    // The data modules and the recipe reports, made before this window; any
    // may be null.
    struct Modules
    {
        RecipesModule *recipes = nullptr;
        HouseplantsModule *houseplants = nullptr;
        AquariumModule *aquarium = nullptr;
        RecipeReportCommands *reports = nullptr;
    };
    // The windows and the calendar module, made after this window; start-up
    // hands them over once they are made (useWindows). Until then, and for
    // any left null, the commands that need one do without.
    struct Windows
    {
        SettingsWindow *settings = nullptr;
        NotesWindow *notes = nullptr;
        LoadingScreen *loading = nullptr;
        AboutBox *about = nullptr;
        RecipeDialog *recipeDialog = nullptr;
        CompositionDialog *compositionDialog = nullptr;
        IngredientDialog *ingredientDialog = nullptr;
        PlantDialog *plantDialog = nullptr;
        FishDialog *fishDialog = nullptr;
        DiseaseDialog *diseaseDialog = nullptr;
        HouseplantDialog *houseplantDialog = nullptr;
        VarietyDialog *varietyDialog = nullptr;
        CalendarModule *dates = nullptr;
        SunWindow *sun = nullptr;
    };

    // `programFolder` ends with "/"; `arguments` is the command line without
    // the program's own path.
    MainWindow(const QString &programFolder, const QStringList &arguments, const Modules &modules,
               QWidget *parent = nullptr);
    ~MainWindow() override;
    void useWindows(const Windows &windows);

    // The second status-bar panel: "Превышен размер копий" or nothing.
    void showCopiesStatus(const QString &text);

    // --- handlers, named after their control and event ---------------------
    void FormShow();     // the first show: settings, copies, loading screen, start page
    void FormActivate(); // every activation of the window
    void FormClose();    // copies at exit, apply the settings
    void FormResize();
    void PageControl1Change(); // the page switch
    void CategoryButtons1SelectedItemChange(int category, int item);
    void CategoryButtons1CategoryExpanded(int category);
    void CategoryButtons1Categories0Items0Click(); // "Все рецепты"
    void CategoryButtons1Categories0Items1Click(); // "Справочники"
    void CategoryButtons1Categories0Items2Click(); // "Предварительный просмотр"
    void CategoryButtons1Categories0Items3Click(); // "Печать..."
    void CategoryButtons1Categories1Items0Click(); // "Комнатные растения"
    void CategoryButtons1Categories1Items1Click(); // "Советы по уходу"
    void CategoryButtons1Categories2Items0Click(); // "Рыбки"
    void CategoryButtons1Categories2Items1Click(); // "Растения"
    void CategoryButtons1Categories2Items2Click(); // "Болезни рыб"
    void CategoryButtons1Categories3Items0Click(); // "События и праздники"
    void StatusBar1DblClick();                     // shows the notes
    void N2Click();                                // "Настройки и управление "
    void N3Click();                                // "Выход"
    void GuideClick(); // "Как пользоваться справочником": the guide's start page
    void N17Click();     // "Словарь кулинарных терминов": the help window
    void N18Click();     // "О программе"
    void N20Click();     // "Свернуть": the main window and the program's other windows
    void N21Click();     // "Скрыть/отобразить панель"
    void N22Click();     // "Сменить вид просмотра"
    void savePdfClick(); // "Сохранить рецепт в PDF...": the current recipe's report
    void Button7Click(); // houseplant page: "Советы по содержанию и разведению"
    // A command of "Примочки" has returned: the holidays page reads the
    // calendar table again, so that what a tool added there shows at once.
    void pluginCommandReturned();

    // --- the parts of the first show, in their order -------------------------
    bool noIbi() const;     // "/noibi" among the first three arguments
    void checkCopiesSize(); // the size check of the backup copies
    void markMissingDatabases();
    void showRecipeCounts();
    void openStartCategory();
    // The page kept from the last run, opened as its category item would;
    // false when none was kept or its database is missing.
    bool openLastPage();
    // The placement kept in ktch.ini at the last close, given before the
    // first show: the size and place moved into the screen the window now
    // falls on, the maximised state, and the page for the first show's end.
    void restorePlacement(const Kovri::WindowPlacement &placement);
    // As it is now, for the next start: kept when the window closes.
    Kovri::WindowPlacement placement() const;

    // --- state -----------------------------------------------------------------
    QString programFolder() const { return m_programFolder; }
    int alpha() const { return m_alpha; } // 0 transparent ... 255 opaque
    void setAlpha(int alpha);
    bool firstShowDone() const { return m_firstShowDone; }
    // A fixed state of the generator that draws the start category and the
    // recipe pictures (a test's, so that a run can be repeated); by default
    // it starts from the clock.
    void setRandomState(quint32 state) { m_random.seed(state); }
    bool fullControl() const { return m_fullControl; }
    // Expands one category as a click would: the others collapse, the
    // buttons take its colour (through CategoryButtons1CategoryExpanded).
    void expandCategory(int category);
    void openPage(int index); // makes the page current, without the page switch
    QString titleStripText() const;
    QColor titleStripColour() const;
    HelpWindow *helpWindow() const { return m_help; }
    // Opens `file` (relative to the program folder) in the help window, at
    // `anchor` when given; over a modal window in a help window of that
    // window's own, which the modal one leaves usable.
    void showHelp(const QString &file, const QString &anchor = QString());
    // Receives the colour pairs of the settings window's "применить".
    void applyColourPair(Kovri::ColourTarget target, const QStringList &columns,
                         const QColor &background, const QColor &text);
    // The colours a grid column took from the last "применить"; nothing
    // before the first one.
    struct ColumnColours
    {
        QColor background;
        QColor text;
    };
    std::optional<ColumnColours> columnColours(Kovri::ColourTarget target,
                                               const QString &column) const;

    // --- controls ----------------------------------------------------------------
    QWidget *Panel2 = nullptr; // the left panel
    CategoryButtons *CategoryButtons1 = nullptr;
    QLabel *Image1 = nullptr;  // recipes
    QLabel *Image17 = nullptr; // houseplants
    QLabel *Image18 = nullptr; // aquarium, upper
    QLabel *Image19 = nullptr; // aquarium, lower
    QLabel *Image20 = nullptr; // holidays
    QTabWidget *PageControl1 = nullptr;
    QLabel *Panel1 = nullptr; // the title strip
    StatusBar *StatusBar1 = nullptr;
    // the recipe pages
    RecipesPage *TabSheet1 = nullptr;
    ReferencesPage *TabSheet2 = nullptr;
    // the holidays page, which runs its own commands
    HolidaysPage *TabSheet9 = nullptr;
    QPushButton *Button7 = nullptr;
    // aquarium grids, read-only unless "/fullcontrol"
    QTableView *fishGrid = nullptr;  // DBGridEh3
    QTableView *plantGrid = nullptr; // DBGridEh4
    // the aquarium pages "Рыбки", "Растения" and "Болезни"
    AquariumListPage *fishPage = nullptr;
    AquariumListPage *aquaPlantPage = nullptr;
    DiseasePage *diseasePage = nullptr;
    QMenu *pluginMenu = nullptr; // N23 "Примочки"
    // The plug-ins bound at creation.
    Kovri::PluginHost *pluginHost() const { return m_plugins.get(); }

    // the two houseplant pages, their filter panel and commands
    HouseplantPages *floraPages = nullptr;
    // "Мой аквариум": the list of the fish and plant pages, made when first
    // asked for, and its planner window, made when first opened.
    Kovri::MyAquarium *myAquarium();
    void openPlanner();
    PlannerWindow *plannerWindow = nullptr;
    // "Журнал аквариума": the water tests, made when first opened.
    void openJournal();
    JournalWindow *journalWindow = nullptr;
    // "Мои растения": the user's own houseplants and their care, made when
    // first opened.
    void openMyPlants();
    void placeOverMiddle(QWidget *window);
    MyPlantsWindow *myPlantsWindow = nullptr;
    // "Уход за аквариумом": the tank's upkeep, made when first opened.
    void openTankUpkeep();
    TankUpkeepWindow *tankUpkeepWindow = nullptr;
    // The day's reminders: looked for when the first show has finished and
    // once a day after; the window or page of a reminder the user opens.
    void startReminders();
    void openDue(Kovri::Care::DueKind kind);
    Kovri::Care::ReminderClock *reminderClock() const { return m_reminders; }
    Kovri::ReminderNotifier *reminderNotifier() const { return m_notifier; }

signals:
    // The window has closed: the message loop is to end.
    void closed();
    // The first show has run to its end (the fade-in may still go on).
    void firstShowFinished();
    // The window has become the program's active window.
    void activated();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildWindow();
    void buildMenu();
    void buildCategories();
    QWidget *buildPage(int index);
    QWidget *buildHolidaysPage();
    QWidget *buildRecipesPage(int index);
    void attachRecipePages();
    QWidget *buildHouseplantsPage();
    // What every catalogue page is given: status texts, the settings window, the dialogs.
    PageHost pageHost();
    HouseplantPages *buildFloraPages();
    QWidget *buildAquariumPage(bool fish);
    QWidget *buildDiseasePage();
    void showAquariumCounts();
    void scanPlugins();
    void fillPictureList();
    void unlockAquariumGrids();
    void rebuildIngredientStrip();
    void removeIngredientStrip();
    void clearIngredientFilter();
    void showRandomRecipePicture();
    void showImages(std::initializer_list<QLabel *> shown);
    void loadPanelPicture(QLabel *image, const QString &relativeFile);
    void placeTitleStrip();

    QString m_programFolder;
    QStringList m_arguments;
    Modules m_modules;
    Windows m_windows;
    QRandomGenerator m_random;
    int m_alpha = 0;
    bool m_firstShowStarted = false;
    bool m_firstShowDone = false;
    bool m_fullControl = false;
    bool m_closing = false;
    bool m_openingPage = false;
    int m_lastPage = -1;   // the page to open at the first show's end
    bool m_placed = false; // a kept size and place: the first show leaves them
    int m_ingredientStripCount = 0;
    QColor m_titleColour;
    HelpWindow *m_help = nullptr;
    QHash<QString, ColumnColours> m_columnColours; // "<target>/<column>"
    QList<QPointer<QWidget>> m_minimisedWithMe; // by "Свернуть", restored with this window
    // The page whose deleted record the status bar offers back, and how;
    // shared with the pages' hosts, which may outlive this window's members
    // while the window's children go.
    struct UndoOffer
    {
        QPointer<QObject> owner;
        std::function<void()> undo;
        QPointer<StatusBar> bar;
    };
    std::shared_ptr<UndoOffer> m_undoOffer = std::make_shared<UndoOffer>();
    std::unique_ptr<Kovri::PluginSite> m_pluginSite;
    std::unique_ptr<Kovri::PluginHost> m_plugins;
    Kovri::MyAquarium *m_myAquarium = nullptr;
    Kovri::Care::ReminderClock *m_reminders = nullptr;
    Kovri::ReminderNotifier *m_notifier = nullptr;
};

} // namespace Kovri
