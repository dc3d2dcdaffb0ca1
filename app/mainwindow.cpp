/*
 * Builds the main window with its eight fixed pages, and runs the program's start-up and shut-down
 * around it. The constructor needs no open database: it makes the widgets and scans the plug-ins,
 * and useWindows hands over the other windows before the first show. That show queues FormShow,
 * which applies the settings, runs the loading screen modally, binds the recipe pages and chooses
 * a page. Menu commands and category items share handlers that go through openPage, while
 * PageControl1Change brings pictures and counts up to date. Closing saves the notes first, then
 * makes the backup and stores settings and placement.
 */
#include "app/mainwindow.h"

#include "app/aboutbox.h"
#include "app/categorybuttons.h"
#include "app/globals.h"
#include "app/helptopics.h"
#include "app/helpwindow.h"
#include "app/loadingscreen.h"
#include "app/noteswindow.h"
#include "app/pluginsite.h"
#include "app/searchwindow.h"
#include "calendar/db/calendarrecords.h"
#include "calendar/ui/holidayspage.h"
#include "calendar/ui/sunwindow.h"
#include "catalogues/aquariumpages.h"
#include "catalogues/care/reminders.h"
#include "catalogues/houseplantpages.h"
#include "catalogues/journalwindow.h"
#include "catalogues/myaquarium.h"
#include "catalogues/myplantswindow.h"
#include "catalogues/plannerwindow.h"
#include "catalogues/recipereportcommands.h"
#include "catalogues/recipespage.h"
#include "catalogues/remindernotifier.h"
#include "catalogues/tankupkeepwindow.h"
#include "controls/accelerators.h"
#include "controls/datasetgrid.h"
#include "controls/fittedpicture.h"
#include "controls/hintwindow.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "data/inifile.h"
#include "data/objectnames.h"
#include "maintenance/backupcopies.h"
#include "maintenance/settingswindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Kovri {

namespace {

// The item of a page plug-in: "[+] " and its name, "+" as second character.
bool isPluginItem(const QString &caption)
{
    // The designed items have a letter in that place, which tells the two kinds apart. An empty or
    // one-character caption counts as no plug-in item.
    return caption.size() > 1 && caption.at(1) == QLatin1Char('+');
}

// These captions double as flags: markMissingDatabases puts them on a category, and
// openStartCategory and openLastPage compare a category's caption with them to see whether its
// database is there. Use the constants on both sides, or the comparison stops working.
const QString kitchenMissing = QStringLiteral("Рецепты... НЕТ БАЗЫ");
const QString floraMissing = QStringLiteral("Флора... НЕТ БАЗЫ");
const QString aquaMissing = QStringLiteral("Аква... НЕТ БАЗЫ");
const QString datesMissing = QStringLiteral("Праздники... НЕТ БАЗЫ");

// Pictures of the left panel beside the random recipe pictures; any of them
// may be missing.
const QString floraPicture = QStringLiteral("pics/houseplant.jpg");
const QString aquaPicture1 = QStringLiteral("pics/aquarium.jpg");
const QString aquaPicture2 = QStringLiteral("pics/aquarium2.jpg");
const QString datesPicture = QStringLiteral("pics/holiday.jpg");

// The panel is 7 pixels wider than the widest picture, so a picture scaled to pictureWidth fits
// into it uncut.
constexpr int panelWidth = 207;
constexpr int categoryPanelHeight = 229;
constexpr int titleStripHeight = 21;
constexpr int pictureWidth = 200;

QString targetKey(Kovri::ColourTarget target, const QString &column)
{
    // The target's number and the column in lower case, so a lookup ignores the case of the column
    // name: target 2 with "Name" gives "2/name". An empty column gives "2/", the key for colours
    // of the target as a whole.
    return QString::number(int(target)) + QLatin1Char('/') + column.toLower();
}

} // namespace

// --- status bar ----------------------------------------------------------------

namespace {

// A panel of the status bar: its designed width while the window has room,
// narrower when the user makes the window narrower.
class StatusPanel : public QLabel
{
public:
    StatusPanel(int width, QWidget *parent) : QLabel(parent), m_width(width)
    {
        // Preferred lets the layout go below the size hint, down to minimumSizeHint; a Fixed width
        // would keep the window from getting narrower than its panels.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // The width comes from the design and not from the text, so a longer or shorter text does not
    // shift the neighbouring panels.
    QSize sizeHint() const override { return {m_width, QLabel::sizeHint().height()}; }
    QSize minimumSizeHint() const override
    {
        // A panel can shrink to 40 pixels, whatever its text. With the label's own minimum a long
        // text would set a lower bound on the width of the whole window.
        return {qMin(m_width, 40), QLabel::minimumSizeHint().height()};
    }

private:
    int m_width;
};

} // namespace

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    setToolTip(QStringLiteral("двойной клик - показать \"заметки\""));
    // One width for each panel, so the list has to grow together with panelCount.
    static const int widths[panelCount] = {200, 200, 130, 130, 110};
    for (int i = 0; i < panelCount; ++i) {
        auto *label = new StatusPanel(widths[i], this);
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // The bar itself takes the double click and shows the hint.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The last panel has the stretch and takes whatever width the others leave.
        addWidget(label, i == panelCount - 1 ? 1 : 0);
        m_panels[i] = label;
    }
    // The undo offer is a text and a link in one box, so that both show and hide together.
    m_undoBox = new QWidget(this);
    m_undoBox->setObjectName(QStringLiteral("StatusBar1Undo"));
    auto *undo = new QHBoxLayout(m_undoBox);
    undo->setContentsMargins(4, 0, 4, 0);
    UndoText = new QLabel(m_undoBox);
    UndoText->setObjectName(QStringLiteral("StatusBar1UndoText"));
    // The text is shown as it is: a record's name that holds "<" or "&" must not be read as
    // markup.
    UndoText->setTextFormat(Qt::PlainText);
    UndoLink = new QLabel(QStringLiteral("<a href=\"undo\">Вернуть</a>"), m_undoBox);
    UndoLink->setObjectName(QStringLiteral("StatusBar1UndoLink"));
    UndoLink->setTextFormat(Qt::RichText);
    UndoLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    UndoLink->setToolTip(QStringLiteral("Вернуть удалённую запись (Ctrl+Z)"));
    undo->addWidget(UndoText);
    undo->addWidget(UndoLink);
    // Index panelCount - 1 puts the box before the last panel, between the fourth and the fifth.
    // It stays hidden until showUndo.
    insertWidget(panelCount - 1, m_undoBox);
    m_undoBox->hide();
    // The link's address is not looked at: following the link by mouse or keyboard asks for the
    // undo.
    connect(UndoLink, &QLabel::linkActivated, this, [this] { emit undoRequested(); });
}

void StatusBar::showUndo(const QString &text)
{
    // A new offer replaces the text of the one before; the bar shows one offer at a time.
    UndoText->setText(text);
    m_undoBox->show();
}

void StatusBar::hideUndo()
{
    UndoText->clear();
    m_undoBox->hide();
}

QString StatusBar::panelText(int panel) const
{
    // A panel number outside the range reads as an empty text here, and setPanelText ignores it,
    // so callers need no check of their own.
    return panel >= 0 && panel < panelCount ? m_panels[panel]->text() : QString();
}

void StatusBar::setPanelText(int panel, const QString &text)
{
    if (panel >= 0 && panel < panelCount)
        m_panels[panel]->setText(text);
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    QStatusBar::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// --- main window: creation --------------------------------------------------------

MainWindow::MainWindow(const QString &programFolder, const QStringList &arguments,
                       const Modules &modules, QWidget *parent)
    : QMainWindow(parent), m_programFolder(programFolder), m_arguments(arguments),
      m_modules(modules)
{
    setObjectName(ObjectNames::MainWindow);
    setWindowTitle(Kovri::state().title);
    // Designed fully transparent: the loading screen fades the window in.
    setAlpha(0);
    buildWindow();
    // The filter belongs to this window and goes with it. It hands over a bare page name, perhaps
    // with "#" and an anchor, while showHelp expects a path relative to the program folder; hence
    // the prefix.
    qApp->installEventFilter(new HelpKey(
        [this](const QString &page) { showHelp(QStringLiteral("db/help/") + page); }, this));

    // 1. The title strip shows the title and the version, still empty here.
    Panel1->setText(Kovri::state().title + Kovri::state().version);
    // 2. Every hint of the program is the graphic hint window.
    HintInstaller::install(programFolder);
    // 3. The start category, drawn with a generator started from the clock.
    m_random.seed(quint32(QDateTime::currentMSecsSinceEpoch()));
    // bounded(4) gives 0 to 3, so the result is 1 to 4, the four cases of openStartCategory.
    Kovri::state().startCategory = 1 + int(m_random.bounded(4));
    // 4. The program folder.
    Kovri::state().programFolder = programFolder;
    HintWindow::setProgramFolder(programFolder);
    // 5. Page 0, the title strip at the top edge.
    openPage(AllRecipes);
    placeTitleStrip();
    // 6. Plug-ins, then the picture list.
    scanPlugins();
    fillPictureList();
    // Every menu with its accelerator letters, the plug-ins' commands too.
    Kovri::assignAccelerators(menuBar());
    // 7. Every "/fullcontrol" unlocks the aquarium grids.
    for (const QString &arg : m_arguments)
        if (arg == QLatin1String("/fullcontrol"))
            unlockAquariumGrids();
}

// The help window is a child window and goes with the main window.
MainWindow::~MainWindow() = default;

void MainWindow::useWindows(const Windows &windows)
{
    // The pages were built in the constructor, before these windows were known. That works because
    // the callbacks of pageHost and buildHolidaysPage read m_windows when they are called, not
    // when they are made. FormShow reads it too, so this call has to come before the first show's
    // work.
    m_windows = windows;
}

void MainWindow::buildWindow()
{
    // The order below matters to the pages: StatusBar1 is made after them, so a page's constructor
    // must not use the status callback of its host.
    buildMenu();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    Panel2 = new QWidget(central);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedWidth(panelWidth);
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(white);
    auto *left = new QVBoxLayout(Panel2);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(4);
    CategoryButtons1 = new CategoryButtons(Panel2);
    CategoryButtons1->setMinimumHeight(categoryPanelHeight);
    QFont small = CategoryButtons1->font();
    small.setPointSize(8);
    CategoryButtons1->setFont(small);
    left->addWidget(CategoryButtons1, 0, Qt::AlignTop);
    // The pictures give way when the window is low: they shrink, the window
    // keeps its height.
    auto image = [this](const char *name) {
        // The five labels share one column of the panel. Which of them are visible is decided by
        // showImages on each page switch.
        auto *l = new Kovri::FittedPicture(Panel2);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setFixedWidth(panelWidth);
        return l;
    };
    Image1 = image("Image1");
    Image17 = image("Image17");
    Image18 = image("Image18");
    Image19 = image("Image19");
    Image20 = image("Image20");
    for (QLabel *l : {Image1, Image17, Image18, Image19, Image20})
        left->addWidget(l);
    left->addStretch(1);
    // Image1 stays visible, as it belongs to the recipe pages and the window starts on the first
    // of them.
    Image17->hide();
    Image18->hide();
    Image19->hide();
    Image20->hide();
    // Loaded once here and kept while hidden; Image1 gets its picture from showRandomRecipePicture
    // instead.
    loadPanelPicture(Image17, floraPicture);
    loadPanelPicture(Image18, aquaPicture1);
    loadPanelPicture(Image19, aquaPicture2);
    loadPanelPicture(Image20, datesPicture);
    row->addWidget(Panel2);

    // The pages, with the title strip lying over their top edge.
    auto *right = new QWidget(central);
    right->setObjectName(QStringLiteral("PagesArea"));
    auto *pagesLayout = new QVBoxLayout(right);
    // The strip is in no layout. This margin of 21 pixels leaves it room, and placeTitleStrip and
    // FormResize set its place and size by hand.
    pagesLayout->setContentsMargins(0, titleStripHeight, 0, 0);
    PageControl1 = new QTabWidget(right);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Eight tabs side by side in the window's width, as compact buttons.
    PageControl1->setStyleSheet(
        QStringLiteral("QTabBar { font-size: 7.5pt; }"
                       "QTabBar::tab { padding: 2px 3px; margin-right: 1px;"
                       " border: 1px solid #a8a8a8; border-radius: 2px; background: #ececec; }"
                       "QTabBar::tab:selected { background: white; border-color: #707070; }"));
    // The order is that of the page constants from AllRecipes to Holidays, and of the names in
    // buildPage. A page put in between has to be added in all three places, and in the table of
    // openLastPage.
    static const char *const captions[] = {"Все рецепты",     "Справочники", "Комнатные растения",
                                           "Советы по уходу", "Рыбки",       "Растения",
                                           "Болезни",         "Праздники"};
    // A page's tab index is its page constant, which the rest of the file relies on. Pages of
    // plug-ins come after Holidays.
    for (int i = 0; i <= Holidays; ++i)
        PageControl1->addTab(buildPage(i), QString::fromUtf8(captions[i]));
    pagesLayout->addWidget(PageControl1);
    // A page lays out in the room the window gives it: what its grids, cards
    // and panels would like never widens or heightens the window.
    PageControl1->setMinimumSize(360, 280);
    // Connected after the tabs are in place: adding the first tab to an empty QTabWidget already
    // emits currentChanged, and the page switch would run on a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        // Only the user's choice of a tab runs the page switch here.
        if (!m_openingPage)
            Kovri::runCommand(this, [this] { PageControl1Change(); });
    });

    Panel1 = new QLabel(right);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    Panel1->setAlignment(Qt::AlignCenter);
    QFont bold = Panel1->font();
    bold.setBold(true);
    Panel1->setFont(bold);
    // Siblings are stacked in the order they are made or raised; the strip has to lie above the
    // pages.
    Panel1->raise();
    row->addWidget(right, 1);
    setCentralWidget(central);

    StatusBar1 = new StatusBar(this);
    setStatusBar(StatusBar1);
    Kovri::connectCommand(StatusBar1, &StatusBar::doubleClicked, this,
                          [this] { StatusBar1DblClick(); });
    // The offer ties three parts together: pageHost's offerUndo fills in the owner and the action,
    // the bar shows the text, and the link below runs the action.
    m_undoOffer->bar = StatusBar1;
    Kovri::connectCommand(StatusBar1, &StatusBar::undoRequested, this, [offer = m_undoOffer] {
        // A copy: the page withdraws the offer while it runs.
        if (const std::function<void()> undo = offer->owner ? offer->undo : nullptr)
            undo();
    });

    // Filled before the signals are connected, so nothing the panel emits while it is set up
    // reaches a handler.
    buildCategories();
    connect(CategoryButtons1, &CategoryButtons::selectedItemChange, this, [this](int c, int i) {
        Kovri::runCommand(this, [this, c, i] { CategoryButtons1SelectedItemChange(c, i); });
    });
    connect(CategoryButtons1, &CategoryButtons::categoryExpanded, this, [this](int c) {
        Kovri::runCommand(this, [this, c] { CategoryButtons1CategoryExpanded(c); });
    });
    // openPage mutes the tab signal, so after an item has opened its page the panel's click is
    // what runs the page switch, with its pictures and counts.
    Kovri::connectCommand(CategoryButtons1, &CategoryButtons::clicked, this,
                          [this] { PageControl1Change(); });

    // Client area 790 x 667 below the menu.
    resize(790, 667 + menuBar()->sizeHint().height());
}

void MainWindow::buildMenu()
{
    // Adds one menu command. The handler runs through connectCommand like the buttons' handlers,
    // and the object name lets the action be found by name; an empty shortcut sets none.
    auto command = [this](QMenu *menu, const char *name, const QString &caption,
                          void (MainWindow::*handler)(), const QKeySequence &shortcut = {}) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty())
            a->setShortcut(shortcut);
        Kovri::connectCommand(a, &QAction::triggered, this,
                              [this, handler] { (this->*handler)(); });
        return a;
    };
    auto submenu = [](QMenu *parent, const char *name, const QString &caption) {
        QMenu *m = parent->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        // The menu and the action that stands for it in its parent are two objects. Both carry the
        // name, so a search for either type finds it.
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto topMenu = [this](const char *name, const QString &caption) {
        QMenu *m = menuBar()->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };

    QMenu *file = topMenu("N1", QStringLiteral("Файл"));
    command(file, "N2", QStringLiteral("Настройки и управление "), &MainWindow::N2Click,
            QKeySequence(Qt::CTRL | Qt::Key_E));
    // The holidays page's export, from whatever page shows.
    Kovri::addMenuCommand(file, "exportIcsMenuAction",
                          QStringLiteral("Экспорт в календарь (.ics)..."), this,
                          [this] { TabSheet9->exportIcsClick(); });
    command(file, "savePdfMenuAction", QStringLiteral("Сохранить рецепт в PDF..."),
            &MainWindow::savePdfClick);
    file->addSeparator();
    command(file, "N3", QStringLiteral("Выход"), &MainWindow::N3Click,
            QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *help = topMenu("N16", QStringLiteral("Справка"));
    command(help, "GuideMenuAction", QStringLiteral("Как пользоваться справочником"),
            &MainWindow::GuideClick);
    command(help, "N17", QStringLiteral("Словарь кулинарных терминов"), &MainWindow::N17Click);
    command(help, "N18", QStringLiteral("О программе"), &MainWindow::N18Click);

    QMenu *control = topMenu("N19", QStringLiteral("Управление"));
    command(control, "N20", QStringLiteral("Свернуть"), &MainWindow::N20Click);
    command(control, "N21", QStringLiteral("Скрыть/отобразить панель"), &MainWindow::N21Click);
    QAction *view =
        command(control, "N22", QStringLiteral("Сменить вид просмотра"), &MainWindow::N22Click);
    view->setToolTip(QStringLiteral("Для разделов аквариумистики"));
    view->setStatusTip(view->toolTip());
    command(control, "PlannerMenuAction", QStringLiteral("Мой аквариум..."),
            &MainWindow::openPlanner);
    command(control, "JournalMenuAction", QStringLiteral("Журнал аквариума..."),
            &MainWindow::openJournal);
    command(control, "MyPlantsMenuAction", QStringLiteral("Мои растения..."),
            &MainWindow::openMyPlants);
    command(control, "TankUpkeepMenuAction", QStringLiteral("Уход за аквариумом..."),
            &MainWindow::openTankUpkeep);
    // The status bar's double click is easy to miss: the menu shows the notes too.
    command(control, "NotesMenuAction", QStringLiteral("Заметки"), &MainWindow::StatusBar1DblClick);
    QMenu *sections = submenu(control, "N4", QStringLiteral("Основные разделы"));
    QMenu *cooking = submenu(sections, "N5", QStringLiteral("Кулинария"));
    command(cooking, "N6", QStringLiteral("Все рецепты"),
            &MainWindow::CategoryButtons1Categories0Items0Click);
    command(cooking, "N7", QStringLiteral("Справочники"),
            &MainWindow::CategoryButtons1Categories0Items1Click);
    QMenu *plants = submenu(sections, "N8", QStringLiteral("Растениеводство"));
    command(plants, "N9", QStringLiteral("Комнатные растения"),
            &MainWindow::CategoryButtons1Categories1Items0Click);
    command(plants, "N10", QStringLiteral("Советы по уходу"),
            &MainWindow::CategoryButtons1Categories1Items1Click);
    QMenu *aqua = submenu(sections, "N11", QStringLiteral("Аквариумистика"));
    command(aqua, "N12", QStringLiteral("Рыбки"),
            &MainWindow::CategoryButtons1Categories2Items0Click);
    command(aqua, "N13", QStringLiteral("Растения"),
            &MainWindow::CategoryButtons1Categories2Items1Click);
    command(aqua, "N14", QStringLiteral("Болезни рыб"),
            &MainWindow::CategoryButtons1Categories2Items2Click);
    command(sections, "N15", QStringLiteral("Праздники"),
            &MainWindow::CategoryButtons1Categories3Items0Click);

    pluginMenu = topMenu("N23", QStringLiteral("Примочки"));

    // F10 opens the menu bar on its first menu, as desktop programs do.
    auto *openMenuBar = new QAction(this);
    openMenuBar->setObjectName(QStringLiteral("MenuBarAction"));
    openMenuBar->setShortcut(QKeySequence(Qt::Key_F10));
    openMenuBar->setShortcutContext(Qt::WindowShortcut);
    // The action is in no menu, and a shortcut works only once its action has been added to a
    // widget. The same holds for the preview, print and search actions below.
    addAction(openMenuBar);
    connect(openMenuBar, &QAction::triggered, this, [this] {
        const QList<QAction *> menus = menuBar()->actions();
        // The first menu is looked up at the time of the key press, so it is whichever menu then
        // stands first.
        if (!menus.isEmpty())
            menuBar()->setActiveAction(menus.first());
    });

    // The report commands work from the whole window, whatever page shows.
    auto *preview = new QAction(QStringLiteral("Предварительный просмотр"), this);
    preview->setObjectName(QStringLiteral("PreviewAction"));
    preview->setShortcut(QKeySequence(Qt::Key_F3));
    Kovri::connectCommand(preview, &QAction::triggered, this,
                          [this] { CategoryButtons1Categories0Items2Click(); });
    addAction(preview);
    auto *print = new QAction(QStringLiteral("Печать..."), this);
    print->setObjectName(QStringLiteral("PrintAction"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Kovri::connectCommand(print, &QAction::triggered, this,
                          [this] { CategoryButtons1Categories0Items3Click(); });
    addAction(print);

    // One search over every catalogue, the calendar and the help: Ctrl+F and the
    // desktop's own find key, where that differs.
    auto *find = new QAction(QStringLiteral("Поиск..."), this);
    find->setObjectName(QStringLiteral("SearchAction"));
    // The desktop's list may have several keys or none. Ctrl+F is put in front when it is not
    // among them, which also makes it the key shown for the command.
    QList<QKeySequence> findKeys = QKeySequence::keyBindings(QKeySequence::Find);
    if (!findKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_F)))
        findKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_F));
    find->setShortcuts(findKeys);
    Kovri::connectCommand(find, &QAction::triggered, this, [this] {
        // The search window is made at the first search and found again by its object name
        // afterwards. The name here and the one the window carries have to agree, or each search
        // would make another window.
        auto *search = findChild<Kovri::SearchWindow *>(QStringLiteral("searchWindow"));
        if (!search)
            search = new Kovri::SearchWindow(this);
        search->start();
    });
    addAction(find);
}

void MainWindow::buildCategories()
{
    // Adds an item whose click runs a member function through runCommand. The inner lambda
    // captures the handler again because it outlives this call.
    auto item = [this](int category, const QString &caption, void (MainWindow::*handler)()) {
        CategoryButtons1->addItem(category, caption, [this, handler] {
            Kovri::runCommand(this, [this, handler] { (this->*handler)(); });
        });
    };
    // The order of these four calls gives the categories their indices, which have to match the
    // constants Cooking to HolidaysCategory used below and in the rest of the file.
    CategoryButtons1->addCategory(QStringLiteral("Кулинария"), cookingColour, cookingTextColour);
    CategoryButtons1->addCategory(QStringLiteral("Растениеводство"), plantGrowingColour);
    CategoryButtons1->addCategory(QStringLiteral("Аквариумистика"), aquariumColour);
    CategoryButtons1->addCategory(QStringLiteral("Праздники"), holidaysColour);
    // The categories get four, two, three and one items. markMissingDatabases removes just that
    // many when a database file is absent, so an item added here needs its count raised there.
    item(Cooking, QStringLiteral("Все рецепты"),
         &MainWindow::CategoryButtons1Categories0Items0Click);
    item(Cooking, QStringLiteral("Справочники"),
         &MainWindow::CategoryButtons1Categories0Items1Click);
    item(Cooking, QStringLiteral("Предварительный просмотр"),
         &MainWindow::CategoryButtons1Categories0Items2Click);
    item(Cooking, QStringLiteral("Печать..."), &MainWindow::CategoryButtons1Categories0Items3Click);
    item(PlantGrowing, QStringLiteral("Комнатные растения"),
         &MainWindow::CategoryButtons1Categories1Items0Click);
    item(PlantGrowing, QStringLiteral("Советы по уходу"),
         &MainWindow::CategoryButtons1Categories1Items1Click);
    item(Aquarium, QStringLiteral("Рыбки"), &MainWindow::CategoryButtons1Categories2Items0Click);
    item(Aquarium, QStringLiteral("Растения"), &MainWindow::CategoryButtons1Categories2Items1Click);
    item(Aquarium, QStringLiteral("Болезни рыб"),
         &MainWindow::CategoryButtons1Categories2Items2Click);
    item(HolidaysCategory, QStringLiteral("События и праздники"),
         &MainWindow::CategoryButtons1Categories3Items0Click);
    // As designed: cooking expanded, the rest collapsed, the designed colours.
    CategoryButtons1->setCollapsed(Cooking, false);
    CategoryButtons1->setButtonColours(regularButtonColour, selectedButtonColour);
}

QWidget *MainWindow::buildPage(int index)
{
    // One name for each page constant, so index has to lie between 0 and Holidays. The names skip
    // from TabSheet7 to TabSheet9.
    static const char *const names[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                                        "TabSheet5", "TabSheet6", "TabSheet7", "TabSheet9"};
    QWidget *page = nullptr;
    switch (index) {
    case AllRecipes:
    case References:
        page = buildRecipesPage(index);
        break;
    case Houseplants:
        page = buildHouseplantsPage();
        break;
    case CareAdvice:
        page = buildFloraPages()->careTipsPage();
        break;
    case Fish:
        page = buildAquariumPage(true);
        break;
    case AquaPlants:
        page = buildAquariumPage(false);
        break;
    case Diseases:
        page = buildDiseasePage();
        break;
    case Holidays:
        page = buildHolidaysPage();
        break;
    default:
        page = new QWidget;
        break;
    }
    page->setObjectName(QLatin1String(names[index]));
    return page;
}

PageHost MainWindow::pageHost()
{
    // Gives the pages what they need of the main window without their knowing its class. Each call
    // makes a fresh set of callbacks, all of them working on the same window, so it does not
    // matter which page got which set.
    PageHost host;
    host.status = [this](int panel, const QString &text) { StatusBar1->setPanelText(panel, text); };
    // Before useWindows, and in a program without a settings window, the request does nothing.
    host.openSettings = [this](int tab) {
        if (SettingsWindow *settings = m_windows.settings)
            settings->showOnTab(tab);
    };
    // Each dialog is fetched at the moment of use, so a page has to expect null as long as
    // useWindows has not set it.
    host.recipeDialog = [this] { return m_windows.recipeDialog; };
    host.compositionDialog = [this] { return m_windows.compositionDialog; };
    host.ingredientDialog = [this] { return m_windows.ingredientDialog; };
    host.fishDialog = [this] { return m_windows.fishDialog; };
    host.plantDialog = [this] { return m_windows.plantDialog; };
    host.diseaseDialog = [this] { return m_windows.diseaseDialog; };
    host.houseplantDialog = [this] { return m_windows.houseplantDialog; };
    host.varietyDialog = [this] { return m_windows.varietyDialog; };
    host.myAquarium = [this] { return myAquarium(); };
    host.openPlanner = [this] { openPlanner(); };
    host.showHelp = [this](const QString &page) { showHelp(QStringLiteral("db/help/") + page); };
    host.offerUndo = [offer = m_undoOffer](QObject *owner, const QString &text,
                                           std::function<void()> undo) {
        // One offer exists at a time: a deletion on a second page takes the place of the first
        // page's offer, whose record can then no longer be brought back through the bar.
        offer->owner = owner;
        offer->undo = std::move(undo);
        if (offer->bar)
            offer->bar->showUndo(text);
    };
    host.withdrawUndo = [offer = m_undoOffer](QObject *owner) {
        // Only the page that made the current offer can withdraw it. If page A offers, then page
        // B, a late withdrawal by A leaves B's offer standing.
        if (offer->owner != owner)
            return;
        offer->owner.clear();
        // Dropping the function also frees whatever it has captured for the undo.
        offer->undo = nullptr;
        if (offer->bar)
            offer->bar->hideUndo();
    };
    return host;
}

Kovri::MyAquarium *MainWindow::myAquarium()
{
    // Made on first use and shared from then on: the pages, the planner and the journal work on
    // this same object, so a change made through one is there for the others.
    if (!m_myAquarium)
        m_myAquarium =
            new MyAquarium(m_modules.aquarium, m_programFolder + QStringLiteral("ktch.ini"), this);
    return m_myAquarium;
}

void MainWindow::openPlanner()
{
    // All of this runs at the first opening only. Later calls just bring the window back, so the
    // place and size the user gave it are kept.
    if (!plannerWindow) {
        plannerWindow = new PlannerWindow(myAquarium(), this);
        connect(plannerWindow, &PlannerWindow::journalRequested, this, &MainWindow::openJournal);
        connect(plannerWindow, &PlannerWindow::upkeepRequested, this, &MainWindow::openTankUpkeep);
        connect(plannerWindow, &PlannerWindow::helpRequested, this,
                [this] { showHelp(QStringLiteral("db/help/planner.html")); });
        // Over the main window's middle, inside the screen.
        const QRect area = screen()->availableGeometry();
        // At most the free screen less 20 by 60 pixels, which leaves room for the window's frame:
        // on a free area of 1366 x 728 that is 1346 x 668.
        QRect place(QPoint(), plannerWindow->size().boundedTo(area.size() - QSize(20, 60)));
        place.moveCenter(frameGeometry().center());
        place.moveTop(std::max(place.top(), area.top() + 30));
        place.moveLeft(std::clamp(place.left(), area.left(), area.right() - place.width()));
        plannerWindow->resize(place.size());
        plannerWindow->move(place.topLeft());
        // The aquarium calculator's volume beside the planner's tank, when
        // that plug-in is there.
        if (QWidget *calculator = m_plugins ? m_plugins->publisherOf("volume") : nullptr) {
            // The calculator is held by a QPointer because the planner keeps this function and
            // could outlive the plug-in's window. A calculator that has gone, or a volume of 0 or
            // less, counts as no volume.
            plannerWindow->setCalculatorVolume([calculator = QPointer<QWidget>(calculator)] {
                const double litres = calculator ? calculator->property("volume").toDouble() : 0;
                return litres > 0 ? std::optional<double>(litres) : std::nullopt;
            });
            m_plugins->watchPublished("volume", plannerWindow,
                                      [planner = plannerWindow] { planner->calculatorChanged(); });
        }
    }
    plannerWindow->show();
    plannerWindow->raise();
    plannerWindow->activateWindow();
}

void MainWindow::openJournal()
{
    // Made once, with the same MyAquarium the planner uses. pageHost() does not set modal, so the
    // journal receives that member's default value.
    if (!journalWindow)
        journalWindow = new JournalWindow(m_modules.aquarium, myAquarium(), pageHost().modal, this);
    journalWindow->show();
    journalWindow->raise();
    journalWindow->activateWindow();
}

void MainWindow::placeOverMiddle(QWidget *window)
{
    // Over the main window's middle, inside the screen, as the planner.
    const QRect area = screen()->availableGeometry();
    QRect place(QPoint(), window->size().boundedTo(area.size() - QSize(20, 60)));
    place.moveCenter(frameGeometry().center());
    // At least 30 pixels below the top of the free area, so that the title bar can be grasped even
    // when the main window sits at the upper edge.
    place.moveTop(std::max(place.top(), area.top() + 30));
    // std::clamp needs its lower bound not to exceed the upper one. The width limit above sees to
    // that: with an area from 0 to 1365 and a width of 1346 the bounds are 0 and 19.
    place.moveLeft(std::clamp(place.left(), area.left(), area.right() - place.width()));
    window->resize(place.size());
    window->move(place.topLeft());
}

void MainWindow::openMyPlants()
{
    if (!myPlantsWindow) {
        myPlantsWindow = new MyPlantsWindow(m_modules.houseplants, {}, this);
        // Placed once, when it is made; opened again, the window stands where the user left it.
        placeOverMiddle(myPlantsWindow);
    }
    myPlantsWindow->show();
    myPlantsWindow->raise();
    myPlantsWindow->activateWindow();
}

void MainWindow::openTankUpkeep()
{
    if (!tankUpkeepWindow) {
        tankUpkeepWindow = new TankUpkeepWindow(m_modules.aquarium,
                                                m_programFolder + QStringLiteral("ktch.ini"), this);
        // The journal opens from here as from the planner, and both lead to the one journal
        // window.
        connect(tankUpkeepWindow, &TankUpkeepWindow::journalRequested, this,
                &MainWindow::openJournal);
        placeOverMiddle(tankUpkeepWindow);
    }
    tankUpkeepWindow->show();
    tankUpkeepWindow->raise();
    tankUpkeepWindow->activateWindow();
}

HouseplantPages *MainWindow::buildFloraPages()
{
    // Both houseplant pages come from one object; whichever page is built
    // first makes it.
    if (floraPages)
        return floraPages;
    floraPages = new HouseplantPages(m_modules.houseplants, pageHost(), this);
    // The picture command of the reference page aims at the variety grid
    // once the mouse has moved over it.
    connect(floraPages, &HouseplantPages::varietyGridEntered, this, [this] {
        if (TabSheet2)
            TabSheet2->setPhotoTarget(RecipesPage::VarietyGrid);
    });
    return floraPages;
}

QWidget *MainWindow::buildRecipesPage(int index)
{
    RecipesModule *kitchen = m_modules.recipes;
    if (index == AllRecipes) {
        TabSheet1 = new RecipesPage(kitchen, pageHost());
        TabSheet1->setProgramFolder(m_programFolder);
        return TabSheet1;
    }
    TabSheet2 = new ReferencesPage(kitchen, pageHost());
    // Photo target 2: the houseplant variety grid takes the file.
    connect(TabSheet2, &ReferencesPage::varietyPhotoChosen, this, [this](const QString &file) {
        // Tested when the signal arrives. This page is built before the houseplant pages, so
        // floraPages is still null while the connection is made.
        if (floraPages)
            floraPages->loadVarietyPhoto(file);
    });
    return TabSheet2;
}

void MainWindow::attachRecipePages()
{
    // The recipe pages bind to the module once the loading screen has opened it.
    if (TabSheet1)
        TabSheet1->attach();
    if (TabSheet2)
        TabSheet2->attach();
}

QWidget *MainWindow::buildHouseplantsPage()
{
    QWidget *page = buildFloraPages()->houseplantsPage();
    // The button belongs to the houseplant pages. It is kept here as well, since its click changes
    // the page, which is the main window's business.
    Button7 = floraPages->Button7;
    Kovri::connectCommand(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    return page;
}

QWidget *MainWindow::buildAquariumPage(bool fish)
{
    AquariumModule *aquarium = m_modules.aquarium;
    // One builder serves both list pages. The conditional expressions below choose which pair of
    // members takes the new page and its grid.
    auto *page = new AquariumListPage(fish ? AquariumListPage::Fish : AquariumListPage::Plants,
                                      aquarium, pageHost());
    (fish ? fishPage : aquaPlantPage) = page;
    (fish ? fishGrid : plantGrid) = page->grid;
    connect(page, &AquariumListPage::countsChanged, this, &MainWindow::showAquariumCounts);
    return page;
}

QWidget *MainWindow::buildDiseasePage()
{
    diseasePage = new DiseasePage(m_modules.aquarium, pageHost());
    return diseasePage;
}

void MainWindow::showAquariumCounts()
{
    // Other pages keep their own counts; the page switch shows these on the
    // way in.
    const AquariumModule *aquarium = m_modules.aquarium;
    const int page = PageControl1->currentIndex();
    // Fish, AquaPlants and Diseases follow one another, so the two comparisons cover all three
    // aquarium pages. A table that is not open leaves its panel as it was.
    if (!aquarium || page < Fish || page > Diseases)
        return;
    if (aquarium->a->isOpen())
        StatusBar1->setPanelText(2, QStringLiteral("Рыбок - %1").arg(aquarium->a->recordCount()));
    if (aquarium->rast->isOpen())
        StatusBar1->setPanelText(
            3, QStringLiteral("Растений - %1").arg(aquarium->rast->recordCount()));
}

QWidget *MainWindow::buildHolidaysPage()
{
    HolidaysPage::Host host;
    host.programFolder = m_programFolder;
    host.dates = [this] { return m_windows.dates; };
    host.sun = [this] { return m_windows.sun; };
    // The refresh and the export read the place, the zone and the Easter
    // rule from the settings window's fields.
    host.settings = [this] {
        HolidaysPage::Settings settings;
        // Without a settings window the values stay at the defaults of HolidaysPage::Settings.
        if (const SettingsWindow *form5 = m_windows.settings) {
            settings.chas = form5->timeZoneIndex();
            settings.lat = form5->latitude();
            settings.lon = form5->longitude();
            settings.easterRule = form5->easterRule();
        }
        return settings;
    };
    // The callbacks are moved into the page, so host must not be used after this line.
    TabSheet9 = new HolidaysPage(std::move(host));
    return TabSheet9;
}

void MainWindow::scanPlugins()
{
    // The plug-ins of plugin/ are bound here, before any database is open and
    // before the settings window exists: a page plug-in's window is made now.
    m_pluginSite = std::make_unique<MainWindowPluginSite>(*this);
    m_plugins = std::make_unique<Kovri::PluginHost>(m_programFolder, *m_pluginSite);
    m_plugins->scan();
    // The main window has not been shown yet at this point, so the message stands without a
    // parent.
    if (!m_plugins->turnedOff().isEmpty())
        Kovri::showMessage(nullptr, m_plugins->turnedOffText());
    Kovri::state().kind1Plugins = m_plugins->commandPlugins();
    Kovri::state().kind2Count = m_plugins->pagePluginCount();
}

void MainWindow::pluginCommandReturned()
{
    Kovri::runCommand(this, [this] { TabSheet9->rereadCalendar(); });
}

void MainWindow::fillPictureList()
{
    const QDir pics(m_programFolder + QStringLiteral("pics"));
    // File names without the folder, read once at start; showRandomRecipePicture puts "pics/" in
    // front. Pictures added while the program runs are not drawn, and a folder that does not exist
    // gives an empty list.
    Kovri::state().pictures = pics.entryList(
        {QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
}

void MainWindow::unlockAquariumGrids()
{
    m_fullControl = true;
    fishPage->setFullControl();
    aquaPlantPage->setFullControl();
}

void MainWindow::loadPanelPicture(QLabel *image, const QString &relativeFile)
{
    QPixmap pixmap;
    // Wide pictures are brought down to 200 pixels with their proportions kept, so 800 x 600
    // becomes 200 x 150. Narrower ones stay as they are, since enlarging would blur them. A file
    // that does not load leaves the label without a picture.
    if (pixmap.load(m_programFolder + relativeFile))
        image->setPixmap(pixmap.width() > pictureWidth
                             ? pixmap.scaledToWidth(pictureWidth, Qt::SmoothTransformation)
                             : pixmap);
}

// --- first show, activation, closing ------------------------------------------------

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_firstShowStarted)
        return;
    // Later shows skip all of this: FormShow itself shows the window again when it changes the
    // stay-on-top flag, and must not be queued a second time.
    m_firstShowStarted = true;
    const QScreen *s = screen();
    // Centred on the screen unless restorePlacement has set a place or the window starts
    // maximised.
    if (s && !m_placed && !isMaximized())
        move(s->availableGeometry().center() - rect().center());
    // A kept place with the frame known now: the title bar stays in reach.
    if (s && m_placed && !isMaximized()) {
        const QRect frame = frameGeometry();
        const QRect inside = Kovri::placeWithin(frame, s->availableGeometry(), frame.size());
        if (inside.topLeft() != frame.topLeft())
            move(inside.topLeft());
    }
    // The first show's work runs once the window is on the screen.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void MainWindow::FormShow()
{
    SettingsWindow *settings = m_windows.settings;
    // 1. The settings are applied unless "/noibi" is among the first three
    //    arguments.
    if (settings && !noIbi())
        Kovri::runCommand(this, [settings] { settings->apply(); });
    // 2. Copies at start: the database selector still reads "Выбрать БАЗУ",
    //    so the command makes no copy.
    if (settings && settings->copyAtStart())
        Kovri::runCommand(this, [settings] { settings->makeBackup(); });
    // 3. The size of the backup copies.
    Kovri::runCommand(this, [this] { checkCopiesSize(); });
    // 4. On top of all other windows, or a normal window.
    const bool onTop = settings && settings->onTop();
    // Changing a window flag hides the window, so it has to be shown again. The comparison spares
    // the user that blink when the flag is already right.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        show();
    }
    // 5. The loading screen opens the databases and fades out.
    if (m_windows.loading)
        m_windows.loading->exec();
    // 6. to 10.
    Kovri::runCommand(this, [this] { markMissingDatabases(); });
    // exec() has returned because the fade-out closed the loading screen; its T3 goes on fading
    // this window in whenever the event loop runs. Each step from here on has a runCommand of its
    // own, so an error in one does not keep the next from running.
    Kovri::runCommand(this, [this] { attachRecipePages(); });
    Kovri::runCommand(this, [this] { showRecipeCounts(); });
    Kovri::runCommand(this, [this] {
        // The page of the last session goes first. The drawn start category is the fallback when
        // there was none or it cannot be opened.
        if (!openLastPage())
            openStartCategory();
    });
    // Needed because openPage mutes the tab signal: without this call the page chosen above would
    // show no matching pictures or counts.
    Kovri::runCommand(this, [this] { PageControl1Change(); });
    setWindowTitle(Kovri::state().title + Kovri::state().version);
    m_firstShowDone = true;
    Kovri::runCommand(this, [this] { startReminders(); });
    emit firstShowFinished();
}

void MainWindow::startReminders()
{
    // One clock and one notifier for the whole run, even if this is called again.
    if (m_reminders)
        return;
    const QString folder = m_programFolder;
    // The modules live as long as the program.
    auto collect = [folder, modules = m_modules](const QDate &today) {
        auto connection = [](Kovri::DataModuleBase *m) {
            // A module that is absent or whose database did not open gives a null connection, so
            // its kind of reminder has no source while the others still work.
            return m && m->isOpen() ? m->mainConnection() : nullptr;
        };
        // The file is read anew for each collection, so a changed reminder setting counts from the
        // next one on without a restart.
        const Care::ReminderSettings settings =
            Care::readReminderSettings(IniFile(folder + QStringLiteral("ktch.ini")));
        return Care::dueWith(connection(modules.houseplants), connection(modules.aquarium), folder,
                             today, settings, nullptr);
    };
    m_notifier = new ReminderNotifier(this);
    connect(m_notifier, &ReminderNotifier::openRequested, this, &MainWindow::openDue);
    m_reminders = new Care::ReminderClock(collect, folder + QStringLiteral("ktch.ini"), this);
    connect(m_reminders, &Care::ReminderClock::remind, m_notifier, &ReminderNotifier::show);
    // Started last, with both connections made, so that a reminder raised straight away already
    // has someone to show it.
    m_reminders->start();
}

void MainWindow::openDue(Care::DueKind kind)
{
    // Plants and tank have windows of their own. Birthdays and days off are on the holidays page,
    // so those two fall out of the switch and bring up the main window instead.
    switch (kind) {
    case Care::DueKind::Plants:
        openMyPlants();
        return;
    case Care::DueKind::Tank:
        openTankUpkeep();
        return;
    case Care::DueKind::Birthdays:
    case Care::DueKind::DaysOff:
        break;
    }
    showNormal();
    raise();
    activateWindow();
    CategoryButtons1Categories3Items0Click();
}

bool MainWindow::noIbi() const
{
    // Looks at no more than three arguments: with two given the loop ends at 2, and a "/noibi" in
    // fourth place is not seen.
    for (int i = 0; i < qMin(3, int(m_arguments.size())); ++i)
        if (m_arguments[i] == QLatin1String("/noibi"))
            return true;
    return false;
}

void MainWindow::checkCopiesSize()
{
    SettingsWindow *settings = m_windows.settings;
    if (!settings)
        return;
    QListWidget *list = settings->copiesList();
    QLabel *label = settings->copiesSizeLabel();
    // Only the plain recipes copies count here; the restore tab's rescan
    // lists all three kinds.
    const Kovri::Backup::CopyList copies =
        Kovri::Backup::listCopies(settings->copyDir(), {QStringLiteral("*.ktch")});
    list->clear();
    list->addItems(copies.names);
    const QLocale locale;
    // The same locale formats the total here and is handed to overLimit below, which has to read
    // the number back from this text. With two different locales a decimal comma could be misread.
    const QString shown = Kovri::Backup::formatTotal(copies.totalMb, locale);
    label->setText(shown);
    // The comparison is made on the total as shown. A limit that is not a
    // number sets no limit: no warning, and start-up goes on.
    if (Kovri::Backup::overLimit(shown, settings->maxMb(), locale) && settings->warnOnSize()) {
        settings->showOnTab(11);
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, QColor(255, 0, 0));
        label->setPalette(red);
    } else {
        // Within the limit the settings open on their first tab. The branch above has already
        // shown the window on the tab with the sizes.
        settings->setStartTab(0);
    }
}

void MainWindow::showCopiesStatus(const QString &text)
{
    StatusBar1->setPanelText(1, text);
}

void MainWindow::markMissingDatabases()
{
    struct Missing
    {
        const char *file;
        int category;
        const QString &caption;
        int items;
    };
    // Each row has the file, its category, the caption that marks it as absent, and the number of
    // items buildCategories gave the category.
    const Missing table[] = {{AquariumModule::fileName, Aquarium, aquaMissing, 3},
                             {RecipesModule::fileName, Cooking, kitchenMissing, 4},
                             {HouseplantsModule::fileName, PlantGrowing, floraMissing, 2},
                             {CalendarModule::fileName, HolidaysCategory, datesMissing, 1}};
    for (const Missing &m : table) {
        if (QFileInfo::exists(m_programFolder + QLatin1String(m.file)))
            continue;
        CategoryButtons1->setCollapsed(m.category, true);
        CategoryButtons1->setCategoryCaption(m.category, m.caption);
        // The designed items go; an item that a page plug-in put at the top
        // needs no database and stays.
        int removed = 0;
        // The index moves on past a plug-in's item only, because removing an item brings the next
        // one to the same index. With a plug-in's item at 0 and four designed ones, i goes to 1
        // and index 1 is removed four times.
        for (int i = 0; removed < m.items && i < CategoryButtons1->itemCount(m.category);) {
            if (isPluginItem(CategoryButtons1->itemCaption(m.category, i))) {
                ++i;
                continue;
            }
            CategoryButtons1->removeItem(m.category, i);
            ++removed;
        }
    }
}

void MainWindow::showRecipeCounts()
{
    const RecipesModule *kitchen = m_modules.recipes;
    // When the recipes are not open the panels keep their text, so no count of 0 is shown.
    if (!kitchen || !kitchen->isOpen())
        return;
    StatusBar1->setPanelText(2,
                             QStringLiteral("Рецептов - %1").arg(kitchen->recept->recordCount()));
    StatusBar1->setPanelText(3,
                             QStringLiteral("Ингредиентов - %1").arg(kitchen->ingr->recordCount()));
}

void MainWindow::openStartCategory()
{
    // The number was drawn in the constructor. A category whose caption says that its database is
    // absent opens nothing, and the window stays on the page it already shows.
    switch (Kovri::state().startCategory) {
    case 1:
        if (CategoryButtons1->itemCount(Cooking) > 1 &&
            CategoryButtons1->categoryCaption(Cooking) != kitchenMissing) {
            CategoryButtons1Categories0Items0Click();
            expandCategory(Cooking);
        }
        break;
    case 2:
        if (CategoryButtons1->itemCount(PlantGrowing) > 1 &&
            CategoryButtons1->categoryCaption(PlantGrowing) != floraMissing) {
            CategoryButtons1Categories1Items0Click();
            expandCategory(PlantGrowing);
        }
        break;
    case 3:
        if (CategoryButtons1->categoryCaption(Aquarium) != aquaMissing) {
            CategoryButtons1Categories2Items0Click();
            expandCategory(Aquarium);
        }
        break;
    case 4:
        if (CategoryButtons1->categoryCaption(HolidaysCategory) != datesMissing) {
            CategoryButtons1Categories3Items0Click();
            expandCategory(HolidaysCategory);
        }
        break;
    default:
        break;
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    // The main window has come back from the task bar: the windows that N20Click sent down with it
    // follow.
    if (event->type() == QEvent::WindowStateChange && !isMinimized() &&
        !m_minimisedWithMe.isEmpty()) {
        // The list is emptied as it is taken, so a later change of state finds nothing to restore
        // twice.
        const QList<QPointer<QWidget>> windows = std::exchange(m_minimisedWithMe, {});
        // A window deleted in the meantime has a null pointer here, and one the user has already
        // brought back is left alone.
        for (QWidget *w : windows)
            if (w && w->isMinimized())
                w->showNormal();
    }
}

void MainWindow::FormActivate()
{
    // The update server is asked for a new version (wired at start-up).
    emit activated();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Notes that cannot be written keep the program, and a window, open
    // unless the user lets them go.
    NotesWindow *notes = m_windows.notes;
    // Asked before m_closing is set: when the user decides to stay, the next attempt to close
    // starts from the beginning.
    if (!m_closing && notes && !notes->saveBeforeExit()) {
        event->ignore();
        return;
    }
    if (!m_closing) {
        // Set before FormClose, whose messages run an event loop of their own. A second close
        // request arriving then must not start another backup.
        m_closing = true;
        FormClose();
    }
    event->accept();
    emit closed();
}

void MainWindow::FormClose()
{
    SettingsWindow *settings = m_windows.settings;
    // The placement is written to the settings window's file, so without that window there is
    // nothing to store it in either.
    if (!settings)
        return;
    // Both steps end in a message at worst; closing always goes on.
    if (settings->copyAtExit())
        Kovri::runCommand(this, [settings] { settings->makeBackup(); });
    Kovri::runCommand(this, [settings] { settings->apply(); });
    // Where the window is, for the next start. A file that cannot be
    // written has just been told by the apply.
    try {
        placement().write(*settings->iniFile());
    } catch (const std::exception &) {
    }
}

void MainWindow::restorePlacement(const Kovri::WindowPlacement &placement)
{
    // Has to be called before the first show: showEvent reads m_placed to decide whether to centre
    // the window, and FormShow uses m_lastPage through openLastPage.
    m_lastPage = placement.page;
    if (placement.normal.isValid()) {
        // The screen may have changed since: the one the window falls on
        // now, else the main one.
        const QScreen *s = QGuiApplication::screenAt(placement.normal.center());
        if (!s)
            s = QGuiApplication::primaryScreen();
        // Without any screen the kept geometry is dropped and m_placed stays false.
        if (s) {
            setGeometry(
                Kovri::placeWithin(placement.normal, s->availableGeometry(), minimumSizeHint()));
            m_placed = true;
        }
    }
    // Comes after the geometry, so that the window knows its normal size and returns to it when
    // the user ends the maximised state.
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

Kovri::WindowPlacement MainWindow::placement() const
{
    Kovri::WindowPlacement p;
    p.maximized = isMaximized();
    // A maximised or full-screen window gives the size it would return to. Storing the
    // screen-filling one would leave the next start without a sensible normal size.
    p.normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    p.page = PageControl1->currentIndex();
    return p;
}

bool MainWindow::openLastPage()
{
    // The value is used up: a second call finds -1 and returns false.
    const int page = std::exchange(m_lastPage, -1);
    // A kept page may no longer exist. If page 9 was a plug-in's and that plug-in has gone, the
    // count is lower now and the caller falls back to the start category.
    if (page < 0 || page >= PageControl1->count())
        return false;
    if (page > Holidays) {
        openPage(page); // a plug-in's page
        return true;
    }
    struct Home
    {
        int category;
        const QString &missing;
    };
    // Indexed by the page constant, 0 to Holidays: recipes and references, the two houseplant
    // pages, the three aquarium pages, the holidays. Pages beyond have returned above.
    const Home homes[] = {{Cooking, kitchenMissing},    {Cooking, kitchenMissing},
                          {PlantGrowing, floraMissing}, {PlantGrowing, floraMissing},
                          {Aquarium, aquaMissing},      {Aquarium, aquaMissing},
                          {Aquarium, aquaMissing},      {HolidaysCategory, datesMissing}};
    const Home &home = homes[page];
    // The caption shows that the page's database is absent, so the page would be empty.
    if (CategoryButtons1->categoryCaption(home.category) == home.missing)
        return false;
    // The holidays page goes through its click handler, which also fills in the sun's lines; the
    // other pages need no more than the switch.
    if (page == Holidays)
        CategoryButtons1Categories3Items0Click();
    else
        openPage(page);
    expandCategory(home.category);
    return true;
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
    // The pages take their new size after this event; follow them.
    QTimer::singleShot(0, this, [this] { FormResize(); });
}

void MainWindow::FormResize()
{
    // The strip follows the width of the pages, with 5 pixels more to cover their right edge. It
    // is in no layout, so nothing else would resize it.
    Panel1->resize(PageControl1->width() + 5, titleStripHeight);
}

void MainWindow::placeTitleStrip()
{
    Panel1->move(0, 0);
    Panel1->resize(PageControl1->width() + 5, titleStripHeight);
    Panel1->raise();
}

void MainWindow::setAlpha(int alpha)
{
    // Kept even where opacity is not shown, because the loading screen reads alpha() back to find
    // its next step and would otherwise not reach the end of the fade-in. Values outside 0 to 255
    // are brought to the nearest end.
    m_alpha = qBound(0, alpha, 255);
    if (Kovri::showsOpacity())
        setWindowOpacity(m_alpha / 255.0);
}

// --- page switch and categories -----------------------------------------------------------

void MainWindow::openPage(int index)
{
    // While the flag is up the currentChanged handler does nothing. A caller that wants the
    // pictures and counts renewed has to run PageControl1Change itself, as FormShow does.
    m_openingPage = true;
    PageControl1->setCurrentIndex(index);
    m_openingPage = false;
}

void MainWindow::PageControl1Change()
{
    // Lets the newly chosen page paint before the slower work below. The index is read afterwards,
    // because events handled here may change the page once more.
    QCoreApplication::processEvents();
    const int page = PageControl1->currentIndex();

    // The ingredient strip exists on the first page only and needs the recipes file; on every
    // other page it is taken away.
    if (page == AllRecipes &&
        QFileInfo::exists(m_programFolder + QLatin1String(RecipesModule::fileName)))
        rebuildIngredientStrip();
    else
        removeIngredientStrip();

    if (page == AllRecipes || page == References) {
        // Both recipe pages start without an ingredient filter, so a filter set on an earlier
        // visit does not carry over.
        clearIngredientFilter();
        if (m_modules.recipes && m_modules.recipes->isOpen()) {
            StatusBar1->setPanelText(
                2, QStringLiteral("Рецептов - %1").arg(m_modules.recipes->recept->recordCount()));
            StatusBar1->setPanelText(
                3, QStringLiteral("Ингредиентов - %1").arg(m_modules.recipes->ingr->recordCount()));
        }
        showRandomRecipePicture();
        showImages({Image1});
    }
    if (page == Houseplants || page == CareAdvice) {
        showImages({Image17});
        if (m_modules.houseplants && m_modules.houseplants->isOpen())
            StatusBar1->setPanelText(
                2,
                QStringLiteral("Растений - %1").arg(m_modules.houseplants->flora->recordCount()));
        // The houseplants have one count. The other panel is cleared, or it would still show the
        // ingredients or fish-tank plants of the page before.
        StatusBar1->setPanelText(3, QString());
    }
    if (page >= Fish) {
        // Both panels are cleared first and filled again on the aquarium pages, so the holidays
        // page and the plug-ins' pages are left without a count from elsewhere.
        StatusBar1->setPanelText(2, QString());
        StatusBar1->setPanelText(3, QString());
        if (page <= Diseases) {
            showImages({Image18, Image19});
            if (m_modules.aquarium && m_modules.aquarium->a->isOpen())
                StatusBar1->setPanelText(
                    2, QStringLiteral("Рыбок - %1").arg(m_modules.aquarium->a->recordCount()));
            if (m_modules.aquarium && m_modules.aquarium->rast->isOpen())
                StatusBar1->setPanelText(
                    3,
                    QStringLiteral("Растений - %1").arg(m_modules.aquarium->rast->recordCount()));
        }
    }
    if (page == Holidays)
        showImages({Image20});
    // Plug-in pages leave the pictures as they are.
}

void MainWindow::showImages(std::initializer_list<QLabel *> shown)
{
    // Hidden first, so the panel never holds the old and the new pictures at
    // once.
    for (QLabel *l : {Image1, Image17, Image18, Image19, Image20})
        if (std::find(shown.begin(), shown.end(), l) == shown.end())
            l->hide();
    for (QLabel *l : shown)
        l->show();
}

void MainWindow::showRandomRecipePicture()
{
    const QStringList &pictures = Kovri::state().pictures;
    // With no pictures at all Image1 keeps what it has.
    if (pictures.isEmpty())
        return;
    const QString file = m_programFolder + QStringLiteral("pics/") +
                         pictures.at(int(m_random.bounded(quint32(pictures.size()))));
    QPixmap pixmap;
    // The list dates from the start of the program, so a file may have gone since. The exception
    // ends the page switch and is reported by the runCommand or connectCommand it was called
    // through.
    if (!pixmap.load(file))
        throw Kovri::FileError(QStringLiteral("Не удалось загрузить рисунок %1").arg(file));
    Image1->setPixmap(pixmap.width() > pictureWidth
                          ? pixmap.scaledToWidth(pictureWidth, Qt::SmoothTransformation)
                          : pixmap);
    Image1->setProperty("pictureFile", file);
}

void MainWindow::rebuildIngredientStrip()
{
    // The strip is built from the recipes module, so the page has to be bound to it first.
    attachRecipePages();
    if (TabSheet1)
        TabSheet1->rebuildStrip();
}

void MainWindow::removeIngredientStrip()
{
    if (TabSheet1)
        TabSheet1->removeStrip();
    for (int n = 1; n <= m_ingredientStripCount; ++n) {
        QWidget *w = findChild<QWidget *>(QStringLiteral("timage%1").arg(n));
        if (!w)
            break;
        delete w;
    }
    m_ingredientStripCount = 0;
}

void MainWindow::clearIngredientFilter()
{
    attachRecipePages();
    if (TabSheet2)
        TabSheet2->clearIngredientFilter();
}

void MainWindow::CategoryButtons1SelectedItemChange(int category, int item)
{
    const QString caption = CategoryButtons1->itemCaption(category, item);
    // A page plug-in's item, "[+] " and its name, opens page 7 + its hint.
    if (isPluginItem(caption)) {
        bool ok = false;
        const int ordinal = CategoryButtons1->itemHint(category, item).toInt(&ok);
        // The first plug-in's page follows Holidays, so a hint of "1" opens page 8. A hint that is
        // not a number leaves the page as it is, and the title is still set.
        if (ok)
            openPage(Holidays + ordinal);
    }
    const Kovri::ProgramState &s = Kovri::state();
    // Title and version, then the category and the item, in the form "Кулинария - Все рецепты".
    // The category's caption is read from the panel, so it shows as it stands there now.
    Panel1->setText(s.title + s.version + QLatin1Char(' ') +
                    CategoryButtons1->categoryCaption(category) + QStringLiteral(" - ") + caption);
    m_titleColour = Kovri::toQColor(CategoryButtons1->categoryColour(category));
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, m_titleColour);
    Panel1->setPalette(pal);
}

void MainWindow::CategoryButtons1CategoryExpanded(int category)
{
    // Opening one category closes the others, so no more than one is open. The buttons then take
    // two darker shades of that category's own colour.
    for (int c = 0; c < CategoryButtons1->categoryCount(); ++c)
        if (c != category)
            CategoryButtons1->setCollapsed(c, true);
    const int colour = CategoryButtons1->categoryColour(category);
    CategoryButtons1->setButtonColours(Kovri::darkerColour(colour, 5),
                                       Kovri::darkerColour(colour, 15));
}

void MainWindow::expandCategory(int category)
{
    CategoryButtons1->setCollapsed(category, false);
}

QString MainWindow::titleStripText() const
{
    return Panel1->text();
}

QColor MainWindow::titleStripColour() const
{
    return m_titleColour;
}

void MainWindow::CategoryButtons1Categories0Items0Click()
{
    openPage(AllRecipes);
}

void MainWindow::CategoryButtons1Categories0Items1Click()
{
    openPage(References);
}

void MainWindow::CategoryButtons1Categories0Items2Click()
{
    // The number of servings comes from the recipes page even when another page shows, because F3
    // works from the whole window. Without a reports object the command does nothing; printing and
    // the PDF follow the same pattern.
    if (RecipeReportCommands *all = m_modules.reports)
        all->previewRecipe(this, m_modules.recipes, TabSheet1->servingsChoice());
}

void MainWindow::CategoryButtons1Categories0Items3Click()
{
    if (RecipeReportCommands *all = m_modules.reports)
        all->printRecipe(this, m_modules.recipes, TabSheet1->servingsChoice());
}

void MainWindow::savePdfClick()
{
    if (RecipeReportCommands *all = m_modules.reports)
        all->saveRecipePdf(this, m_modules.recipes, TabSheet1->servingsChoice());
}

void MainWindow::CategoryButtons1Categories1Items0Click()
{
    openPage(Houseplants);
}

void MainWindow::CategoryButtons1Categories1Items1Click()
{
    openPage(CareAdvice);
}

void MainWindow::CategoryButtons1Categories2Items0Click()
{
    openPage(Fish);
}

void MainWindow::CategoryButtons1Categories2Items1Click()
{
    openPage(AquaPlants);
}

void MainWindow::CategoryButtons1Categories2Items2Click()
{
    openPage(Diseases);
}

void MainWindow::CategoryButtons1Categories3Items0Click()
{
    // The sun's lines of the refresh's day for the configured place, then
    // the page.
    TabSheet9->showTodaysSun();
    openPage(Holidays);
}

void MainWindow::Button7Click()
{
    openPage(CareAdvice);
}

// --- menu commands ---------------------------------------------------------------------

void MainWindow::StatusBar1DblClick()
{
    if (NotesWindow *notes = m_windows.notes)
        notes->show();
}

void MainWindow::N2Click()
{
    if (SettingsWindow *settings = m_windows.settings)
        settings->showOnStartTab();
}

void MainWindow::N3Click()
{
    close();
}

void MainWindow::GuideClick()
{
    showHelp(QStringLiteral("db/help/") + HelpTopics::startPage());
}

void MainWindow::N17Click()
{
    showHelp(Kovri::state().helpFile);
}

void MainWindow::showHelp(const QString &file, const QString &anchor)
{
    // One help window for the whole program, made when first asked for;
    // over a modal window one of that window's own, which it leaves usable.
    QWidget *modal = QApplication::activeModalWidget();
    HelpWindow *help = nullptr;
    // Input to other windows is blocked while a modal window shows, so a help window belonging to
    // the main window could not be used then.
    if (modal && modal != this) {
        // Direct children only, so a help window belonging to something deeper inside is not taken
        // for this one's. A help window already open over the modal one is used again.
        help = modal->findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
        if (!help) {
            help = new HelpWindow(modal);
            // Freed when it is closed, and the next request makes a new one. The main window's own
            // help window is kept instead, together with the page it shows.
            help->setAttribute(Qt::WA_DeleteOnClose);
        }
    } else {
        if (!m_help)
            m_help = new HelpWindow(this);
        help = m_help;
    }
    // The name is taken relative to the program folder and may end in "#" and an anchor, which
    // open() splits off when no anchor is given separately.
    help->open(m_programFolder + file, anchor);
}

void MainWindow::N18Click()
{
    if (AboutBox *about = m_windows.about)
        about->exec();
}

void MainWindow::N20Click()
{
    // The whole program goes down to the task bar, the notes (always on top)
    // and the help window too; they come back with the main window.
    m_minimisedWithMe.clear();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // A window the user had already minimised is left out of the list, so it stays down when
        // the main window comes back.
        if (w == this || !w->isVisible() || w->isMinimized())
            continue;
        if (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog)
            continue; // pop-ups and hints
        m_minimisedWithMe.append(w);
        w->showMinimized();
    }
    showMinimized();
}

void MainWindow::N21Click()
{
    Panel2->setVisible(!Panel2->isVisible());
    // Without this the layout would take in the change only at a later event, and the strip below
    // would be sized by the old width of the pages.
    centralWidget()->layout()->activate();
    Panel1->resize(PageControl1->width(), titleStripHeight);
}

void MainWindow::N22Click()
{
    // Both aquarium pages follow the fish page: card view when its card is
    // hidden, else table view.
    const bool card = !fishPage->isCardView();
    fishPage->setCardView(card);
    aquaPlantPage->setCardView(card);
}

// --- colours ------------------------------------------------------------------------------

void MainWindow::applyColourPair(Kovri::ColourTarget target, const QStringList &columns,
                                 const QColor &background, const QColor &text)
{
    // Kept per column; the catalogue grids paint their columns from here.
    if (TabSheet1 && target == Kovri::ColourTarget::Recipes)
        TabSheet1->DBGridEh1->setColumnColours(columns, background, text);
    if (TabSheet1 && target == Kovri::ColourTarget::Composition)
        TabSheet1->DBGridEh2->setColumnColours(columns, background, text);
    if (fishPage && target == Kovri::ColourTarget::Fish)
        fishPage->grid->setColumnColours(columns, background, text);
    if (aquaPlantPage && target == Kovri::ColourTarget::AquaPlants)
        aquaPlantPage->grid->setColumnColours(columns, background, text);
    if (floraPages && target == Kovri::ColourTarget::Houseplants)
        floraPages->DBGridEh5->setColumnColours(columns, background, text);
    if (floraPages && target == Kovri::ColourTarget::Houseplants2)
        floraPages->DBGridEh7->setColumnColours(columns, background, text);
    // The description is a text field and not a grid, so it takes the pair through its palette as
    // a whole, whatever columns are named.
    if (TabSheet1 && target == Kovri::ColourTarget::RecipeDescription) {
        QPalette palette = TabSheet1->DBMemo1->palette();
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Text, text);
        TabSheet1->DBMemo1->setPalette(palette);
    }
    // An empty list means the target as a whole. It is kept under the key without a column, and
    // the loop below then has nothing to do.
    if (columns.isEmpty())
        m_columnColours.insert(targetKey(target, QString()), {background, text});
    for (const QString &column : columns)
        m_columnColours.insert(targetKey(target, column), {background, text});
}

std::optional<MainWindow::ColumnColours> MainWindow::columnColours(Kovri::ColourTarget target,
                                                                   const QString &column) const
{
    // Looks for exactly this column. A pair set for the whole target is not used as a fallback; it
    // is found by asking with an empty column.
    const auto it = m_columnColours.constFind(targetKey(target, column));
    if (it == m_columnColours.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace Kovri
