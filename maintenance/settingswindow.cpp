/*
 * Builds the settings dialog, in which a tree chooses the page of a tab widget whose bar is
 * hidden, and binds its controls to ktch.ini. The constructor makes the controls, opens the file
 * and loads them, and then creates the backup, exchange and update helpers, which read the current
 * state through lambdas. Applying goes from the path check through the save to the colour sink; a
 * failed path check stops the rest. Colour swatches are found by a number that is part of their
 * object name, so names and numbers are part of the wiring.
 */
#include "maintenance/settingswindow.h"

#include "calendar/db/calendarrecords.h"
#include "controls/inicheckbox.h"
#include "controls/inicontrol.h"
#include "controls/inilabelededit.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "data/inifile.h"
#include "data/objectnames.h"
#include "data/settingpaths.h"
#include "maintenance/archivecheck.h"
#include "maintenance/backupcopies.h"
#include "maintenance/backuppages.h"
#include "maintenance/exchangepages.h"
#include "maintenance/inicombobox.h"
#include "maintenance/updatepages.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace Kovri {

namespace {

// The selector's texts double as its values: ComboBox1Change() compares the current text with
// recipesItem, and the update helper chooses a database by passing such a text to
// setCurrentText().
const QString chooseDatabase = QStringLiteral("Выбрать БАЗУ");
const QString recipesItem = QStringLiteral("Рецепты");
const QString aquaItem = QStringLiteral("Аква");
const QString floraItem = QStringLiteral("Флора");

// Tree nodes in display order: text, depth, tab index.
struct Node
{
    const char *text;
    // Depth 0 is a top-level node. The greatest depth allowed is 3, because buildTree() keeps the
    // open parents in an array of four.
    int depth;
    // The index of the page in the tab widget, which is not the node's own position: «Таблица
    // растения» is node 9 and shows tab 15.
    int tab;
};

// A row's position here becomes the node number stored in its tree item. A parent has to stand
// before its children, and each tab index occurs once, which showEvent() relies on when it looks
// for the node of a tab.
const Node treeNodes[] = {
    {"Настройка программы", 0, 0},
    {"Запуск", 1, 1},
    {"Выход", 1, 2},
    {"Настройка интерфейса", 1, 3},
    {"Настройка окон", 2, 4},
    {"Настройка таблиц", 2, 5},
    {"Таблица Рецепт", 3, 6},
    {"Таблица ингредиенты", 3, 7},
    {"Таблица рыбки", 3, 8},
    {"Таблица растения", 3, 15},
    {"Таблица флора", 3, 16},
    {"Работа с базой", 0, 9},
    {"Резервное копирование", 1, 10},
    {"Восстановление", 1, 11},
    {"Загрузка базы", 1, 12},
    {"Выгрузка базы", 1, 13},
    {"Загрузка из интернета", 1, 14},
    {"Напоминания", 0, 17},
};
constexpr int nodeCount = int(sizeof treeNodes / sizeof treeNodes[0]);
// A tab index, compared with the index the tab widget reports.
constexpr int copyTab = 10;
// A position in treeNodes, not a tab: node 13 shows tab 11. A row inserted above «Восстановление»
// shifts it, and this number has to follow, or the rescan of the copies would run for another
// node.
constexpr int restoreNode = 13;

// The edits holding paths, numbers and addresses; a click on them never
// opens the colour dialog.
bool isPlainEdit(int number)
{
    // The numbers are those in the IniLabeledEdit object names: 1 is the archiver folder, 2 and 3
    // the backup folder, 4 the size limit, 19 to 21 the time zone, longitude and latitude, and 31
    // the update server. The swatches on the colour pages leave these numbers out.
    return (number >= 1 && number <= 4) || (number >= 19 && number <= 21) || number == 31;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    // Enter presses the focused button, as Space does.
    auto *b = new Kovri::FocusedEnterButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in an edit field
    // would press one of them.
    b->setAutoDefault(false);
    return b;
}

// The page is made without a parent; putting it into the tab widget gives it one, and with it an
// owner that deletes it.
QWidget *page(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    return w;
}

} // namespace

// The order of the steps matters. The controls exist before the file is opened, so nothing called
// from buildWindow() may use m_ini, and the helpers come last because they receive pointers to
// controls that the page builders have made.
SettingsWindow::SettingsWindow(const QString &programFolder, QWidget *parent)
    : QDialog(parent), m_programFolder(programFolder)
{
    setObjectName(ObjectNames::SettingsWindow);
    setWindowTitle(QStringLiteral("Настройки программы и работа с базой"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_colourChooser = [](QWidget *owner, const QColor &initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, owner);
        // An invalid colour means the dialog was cancelled; nullopt tells ColorD() to leave the
        // swatch's text alone.
        if (!c.isValid())
            return std::nullopt;
        return c;
    };

    buildWindow();

    // Folder and file name are joined without a separator, so m_programFolder has to end with one
    // already.
    m_ini = std::make_unique<IniFile>(m_programFolder + QStringLiteral("ktch.ini"));
    loadAll();

    m_tree->expandAll();
    // Loading puts the stored position into the hidden edit only. This call carries it over to the
    // visible list; while that list is empty, nothing is selected.
    showStoredTimeZone();
    // The signal comes from the application object, which outlives the window, so the connection
    // is kept for the destructor to cut.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { ActiveControlChange(now); });
    connectBackupCommands();
}

// No control holds this limit: it is read from the file at each call, so a changed key counts for
// the next command without a reload of the window.
qint64 SettingsWindow::unpackMb() const
{
    return Kovri::Backup::unpackLimitSetting(
        m_ini->readString(QStringLiteral("copy"), QStringLiteral("unpackmb")));
}

// The helper gets functions instead of values for whatever may change. copyDir() and rarFolder()
// read the edits when a command asks, so a folder that was typed but not yet applied is already
// used. The three connect methods call one another in a chain, backup, exchange, update, and the
// update step needs the exchange helper.
void SettingsWindow::connectBackupCommands()
{
    Kovri::BackupPages::Inputs inputs;
    inputs.programFolder = m_programFolder;
    inputs.backupFolder = [this] { return copyDir(); };
    inputs.archiverFolder = [this] { return rarFolder(); };
    inputs.pack = [this] { return packCopies(); };
    inputs.maxMb = [this] { return maxMb(); };
    // The helper names the key and the section is fixed here; the value comes from the file at
    // each request and is not kept in a control.
    inputs.password = [this](const QString &key) {
        return m_ini->readString(QStringLiteral("base"), key);
    };
    inputs.unpackMb = [this] { return unpackMb(); };
    Kovri::BackupPages::Controls controls;
    controls.selector = m_selector;
    controls.copies = m_copies;
    controls.total = m_copiesSize;
    controls.date = m_copyDate;
    controls.nothingChosen = m_nothingChosen;
    controls.copyStatus = m_copyStatus;
    controls.restoreStatus = m_restoreStatus;
    m_backup = new Kovri::BackupPages(this, controls, std::move(inputs));
    // Both signals are needed: the arrow keys change the current row without a click, and a click
    // on the row that is already current changes nothing. A click on another row therefore runs
    // the slot twice, which has to stay harmless.
    connect(m_copies, &QListWidget::itemClicked, this, &SettingsWindow::ListBox1Click);
    connect(m_copies, &QListWidget::currentItemChanged, this, &SettingsWindow::ListBox1Click);
    connectExchangeCommands();
}

// Completes m_exchangeControls, which the page builders have been filling since buildWindow(). The
// labels, bars and filter boxes in it are null before that, so the helper cannot be made earlier.
void SettingsWindow::connectExchangeCommands()
{
    Kovri::ExchangePages::Inputs inputs;
    inputs.programFolder = m_programFolder;
    inputs.archiverFolder = [this] { return rarFolder(); };
    inputs.password = [this](const QString &key) {
        return m_ini->readString(QStringLiteral("base"), key);
    };
    inputs.unpackMb = [this] { return unpackMb(); };
    m_exchangeControls.selector = m_selector;
    // Joins the buttons for packing, copying, restoring, deleting, importing and exporting that
    // the page builders put into the same list.
    m_exchangeControls.guarded << m_selector;
    m_exchangeControls.updated = m_rarGroup;
    m_exchange = new Kovri::ExchangePages(this, m_exchangeControls, std::move(inputs));
    connectUpdateCommands();
}

// Runs last in the chain, because it hands over m_exchange itself and two labels of the import
// page. The update helper changes the hidden server and list edits through the two setters, not
// through the file.
void SettingsWindow::connectUpdateCommands()
{
    Kovri::UpdatePages::Inputs inputs;
    inputs.programFolder = m_programFolder;
    inputs.archiverFolder = [this] { return rarFolder(); };
    inputs.bootstrap = [this] { return bootstrapAddress(); };
    inputs.server = [this] { return updateServer(); };
    inputs.setServer = [this](const QString &s) { m_serverUp->setText(s); };
    inputs.listPath = [this] { return updateList(); };
    inputs.setListPath = [this](const QString &s) { m_fileUp->setText(s); };
    inputs.showTab = [this](int tab) { m_pages->setCurrentIndex(tab); };
    // Starts the same import as the user's click. Button10Click() takes no argument, so the choice
    // travels through the selector, which the exchange helper was given. Setting the text also
    // runs ComboBox1Change(), which clears the export filters for a database other than the
    // recipes.
    inputs.importDatabase = [this](const QString &item) {
        m_selector->setCurrentText(item);
        Button10Click();
    };
    inputs.unpackMb = [this] { return unpackMb(); };
    inputs.exchange = m_exchange;
    m_updateControls.importStage = m_exchangeControls.importStage;
    m_updateControls.importRecord = m_exchangeControls.record;
    m_update = new Kovri::UpdatePages(this, m_updateControls, std::move(inputs));
}

void SettingsWindow::Button11Click()
{
    Kovri::runCommand(this, [this] { m_update->fetchList(); });
}

void SettingsWindow::Button13Click()
{
    Kovri::runCommand(this, [this] { m_update->downloadAll(); });
}

void SettingsWindow::Button14Click()
{
    Kovri::runCommand(this, [this] { m_update->applyUpdates(); });
}

void SettingsWindow::Button15Click()
{
    Kovri::runCommand(this, [this] { m_update->cancel(); });
}

void SettingsWindow::Button9Click()
{
    Kovri::runCommand(this, [this] { m_exchange->exportSelected(); });
}

void SettingsWindow::Button10Click()
{
    Kovri::runCommand(this, [this] { m_exchange->importSelected(); });
}

// The name and the module go on unchanged to the backup and exchange helpers. The update helper
// gets no module here; its imports go through Button10Click() and so through m_exchange.
void SettingsWindow::setDatabaseModule(const QString &base, DataModuleBase *module)
{
    m_backup->setModule(base, module);
    m_exchange->setModule(base, module);
}

void SettingsWindow::Button6Click()
{
    Kovri::runCommand(this, [this] { m_backup->compact(); });
}

void SettingsWindow::Button7Click()
{
    Kovri::runCommand(this, [this] { m_backup->restoreSelected(); });
}

void SettingsWindow::Button8Click()
{
    Kovri::runCommand(this, [this] { m_backup->deleteSelected(); });
}

void SettingsWindow::ListBox1Click()
{
    Kovri::runCommand(this, [this] { m_backup->showSelectedDate(); });
}

void SettingsWindow::rescanCopies()
{
    Kovri::runCommand(this, [this] { m_backup->rescan(); });
}

// The window's controls lose the focus while they are destroyed, after this
// window has stopped being a settings window: no handler may run then.
SettingsWindow::~SettingsWindow()
{
    disconnect(m_focusWatch);
}

// ---------------------------------------------------------------------------
// Layout

void SettingsWindow::buildWindow()
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 8, 4, 4);
    outer->setSpacing(4);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView2"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setFixedWidth(186);
    m_tree->setIndentation(10);
    outer->addWidget(m_tree);
    // The tree comes before m_pages, which TreeView2Click() uses. This works because filling the
    // tree makes no item current; a node must not be selected from code until the pages exist.
    buildTree();

    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    outer->addLayout(right, 1);

    m_title = label(QStringLiteral("Panel1"), QString(), this);
    m_title->setFrameShape(QFrame::Panel);
    m_title->setFrameShadow(QFrame::Raised);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFixedHeight(22);
    right->addWidget(m_title);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setDocumentMode(true);
    // The tree chooses the tab; a bar of seventeen buttons would only repeat it.
    m_pages->tabBar()->hide();
    right->addWidget(m_pages, 1);

    // Pages are made in the order their settings appear in ktch.ini: the
    // colour pages of the aquarium plants and houseplants before the
    // database pages. Their tab indexes stay as the tree expects.
    auto add = [this](QWidget *w, const QString &caption) {
        // Keeps the order of creation, which boundControls() walks when it loads and saves. It
        // differs from the tab order: the page «Файлы» is made twelfth but stands at index 9.
        m_pageOrder.push_back(w);
        m_pages->addTab(w, caption);
    };
    add(buildGeneralTab(), QStringLiteral("настройка программы"));
    add(buildCheckTab(m_copyDo, QStringLiteral("TabSheet2"), QStringLiteral("IniCheckBox1"),
                      QStringLiteral("run"), QStringLiteral("copydo")),
        QStringLiteral("Запуск"));
    {
        // The loading screen's pause; a settings file without the key
        // keeps it, as the program always did.
        QWidget *start = m_copyDo->parentWidget();
        m_splash = new IniCheckBox(QStringLiteral("SplashCheckBox"),
                                   QStringLiteral("Заставка при запуске"), QStringLiteral("run"),
                                   QStringLiteral("splash"), start);
        m_splash->setMissingKeyChecked(true);
        // Position 1 is below the copy check box at 0 and above the stretch. The cast holds
        // because buildCheckTab() gives its page a QVBoxLayout; another kind of layout there would
        // break this line.
        static_cast<QBoxLayout *>(start->layout())->insertWidget(1, m_splash);
    }
    add(buildCheckTab(m_copyPosle, QStringLiteral("TabSheet3"), QStringLiteral("IniCheckBox2"),
                      QStringLiteral("close"), QStringLiteral("copyposle")),
        QStringLiteral("Выход"));
    add(buildDescriptionColoursTab(), QStringLiteral("Интерфейс"));
    add(buildWindowsTab(), QStringLiteral("Окна"));
    {
        // The page of «Настройка таблиц» has no controls, but it takes index 5. Without it the
        // colour pages would move down by one and the tree would show the wrong ones.
        QWidget *tables = page(QStringLiteral("TabSheet6"));
        add(tables, QStringLiteral("Таблицы"));
    }
    // Each row is caption, background number, text number. The numbers do not always ascend: «Тип
    // блюда» has background 10 and text 9, so putting them in numeric order would swap its two
    // colours.
    add(buildColourTab(QStringLiteral("TabSheet7"), {{QStringLiteral("Название"), 5, 6},
                                                     {QStringLiteral("Кухня"), 7, 8},
                                                     {QStringLiteral("Тип блюда"), 10, 9}}),
        QStringLiteral("т1"));
    add(buildColourTab(QStringLiteral("TabSheet8"), {{QStringLiteral("Ингредиент"), 11, 12},
                                                     {QStringLiteral("Количество"), 13, 14},
                                                     {QStringLiteral("Единица"), 16, 15}}),
        QStringLiteral("т2"));
    add(buildColourTab(QStringLiteral("TabSheet9"), {{QStringLiteral("Латинское название"), 22, 23},
                                                     {QStringLiteral("Русское название"), 24, 25},
                                                     {QStringLiteral("Семейство"), 27, 26},
                                                     {QStringLiteral("Питание"), 28, 29},
                                                     {QStringLiteral("Температура"), 30, 32},
                                                     {QStringLiteral("pH"), 33, 34},
                                                     {QStringLiteral("Жесткость"), 35, 36}}),
        QStringLiteral("т3"));
    QWidget *aquaPlants = buildColourTab(QStringLiteral("TabSheet16"),
                                         {{QStringLiteral("Латинское название"), 37, 38},
                                          {QStringLiteral("Русское название"), 39, 40},
                                          {QStringLiteral("Семейство"), 42, 41},
                                          {QStringLiteral("Температура"), 45, 46},
                                          {QStringLiteral("pH"), 47, 48},
                                          {QStringLiteral("Жесткость"), 49, 50}});
    // This page gets index 9 for now and the next one index 10; the pages inserted below push both
    // to their final places.
    m_pageOrder.push_back(aquaPlants);
    m_pages->addTab(aquaPlants, QStringLiteral("таблица аква  растений"));
    QWidget *flora = buildColourTab(QStringLiteral("TabSheet17"),
                                    {{QStringLiteral("Латинское название"), 51, 52},
                                     {QStringLiteral("Русское название"), 53, 54},
                                     {QStringLiteral("Семейство"), 56, 55}});
    m_pageOrder.push_back(flora);
    m_pages->addTab(flora, QStringLiteral("табл флора"));
    // The first nine pages hold 0 to 8. Six insertions take 9 to 14 and push the aquarium plants
    // from 9 to 15 and the houseplants from 10 to 16; the reminders, added after them, become 17.
    // These are the tab numbers in treeNodes, so a new page here means new numbers there.
    int at = 9;
    auto insert = [this, &at](QWidget *w, const QString &caption) {
        m_pageOrder.push_back(w);
        m_pages->insertTab(at++, w, caption);
    };
    insert(buildFilesTab(), QStringLiteral("Файлы"));
    insert(buildCopyTab(), QStringLiteral("копирование"));
    insert(buildRestoreTab(), QStringLiteral("восстановление"));
    insert(buildImportTab(), QStringLiteral("загрузка"));
    insert(buildExportTab(), QStringLiteral("выгрузка"));
    insert(buildInternetTab(), QStringLiteral("Инет"));
    add(buildRemindersTab(), QStringLiteral("Напоминания"));
    // Catches a change to the copy page from the tree, from code or from the path check. The
    // signal stays silent when that page is already current, which is why showEvent() makes the
    // same check itself.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == copyTab)
            TabSheet11Show();
    });

    auto *bottom = new QHBoxLayout;
    m_selector = new QComboBox(this);
    m_selector->setObjectName(QStringLiteral("ComboBox1"));
    // Text may be typed, but typing adds no item to the list. Whatever differs from «Рецепты»
    // counts as another database in ComboBox1Change().
    m_selector->setEditable(true);
    m_selector->setInsertPolicy(QComboBox::NoInsert);
    m_selector->addItems({chooseDatabase, recipesItem, aquaItem, floraItem});
    m_selector->setMinimumWidth(130);
    connect(m_selector, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
    bottom->addWidget(m_selector);
    bottom->addStretch(1);
    m_apply = button(QStringLiteral("Button1"), QStringLiteral("применить"), this);
    m_close = button(QStringLiteral("Button2"), QStringLiteral("закрыть"), this);
    connect(m_apply, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { Button2Click(); });
    bottom->addWidget(m_apply);
    bottom->addWidget(m_close);
    right->addLayout(bottom);

    // Every labeled edit shares the click of the colour swatches.
    for (IniLabeledEdit *edit : findChildren<IniLabeledEdit *>())
        edit->lineEdit()->installEventFilter(this);

    // The items were added before the signal was connected, so the export filters get their first
    // state from this call.
    ComboBox1Change();
    setFixedSize(521, 338);
}

void SettingsWindow::buildTree()
{
    // Holds the latest item of each depth. «Таблица Рецепт» at depth 3 hangs under parents[2],
    // which is then «Настройка таблиц». A row may go at most one level deeper than the row before
    // it; otherwise it would take a null or an outdated parent.
    QTreeWidgetItem *parents[4] = {};
    for (int i = 0; i < nodeCount; ++i) {
        const Node &n = treeNodes[i];
        QTreeWidgetItem *item =
            n.depth == 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(parents[n.depth - 1]);
        item->setText(0, QString::fromUtf8(n.text));
        // The item remembers its position in treeNodes; TreeView2Click() and showEvent() read it
        // back, so captions can change freely.
        item->setData(0, Qt::UserRole, i);
        parents[n.depth] = item;
    }
    // A mouse click changes the current node on press and clicks on release:
    // the click handles it. Keys and programs change it with no button down.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (QApplication::mouseButtons() == Qt::NoButton)
            TreeView2Click();
    });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { TreeView2Click(); });
}

QWidget *SettingsWindow::buildGeneralTab()
{
    QWidget *w = page(QStringLiteral("TabSheet1"));
    auto *l = new QVBoxLayout(w);
    m_onTop = new IniCheckBox(QStringLiteral("IniCheckBox5"), QStringLiteral("поверх всех окон"),
                              QStringLiteral("global"), QStringLiteral("ontop"), w);
    l->addWidget(m_onTop);

    l->addWidget(label(QStringLiteral("Label1"), QStringLiteral("Часовой пояс"), w));
    m_timeZones = new QComboBox(w);
    m_timeZones->setObjectName(QStringLiteral("ComboBox2"));
    // The width follows a length of 20 characters instead of the longest zone name, so a long name
    // cannot widen the page of this fixed-size window. The full name goes into the tooltip.
    m_timeZones->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_timeZones->setMinimumContentsLength(20);
    l->addWidget(m_timeZones);
    // The key holds the position in the list; the user only sees the list.
    m_chas = new IniLabeledEdit(QStringLiteral("IniLabeledEdit19"), QStringLiteral("Часовой пояс"),
                                QStringLiteral("sun"), QStringLiteral("chas"), w);
    // Hidden, but still a bound child of the page. It carries the position between the file and
    // the list: ComboBox2Change() writes it and showStoredTimeZone() reads it.
    m_chas->hide();
    // The activated signal follows a choice by the user, not a setCurrentIndex() from code. With
    // currentIndexChanged, showing the stored zone would write the key again, and a list still
    // empty could disturb it.
    connect(m_timeZones, qOverload<int>(&QComboBox::activated), this,
            [this] { ComboBox2Change(); });
    // The loading screen fills the list after this window is made.
    connect(m_timeZones->model(), &QAbstractItemModel::rowsInserted, this,
            [this] { showStoredTimeZone(); });
    // Both connections belong to the model the box has now; if the box were given another model,
    // the stored zone would no longer be shown again when its rows change.
    connect(m_timeZones->model(), &QAbstractItemModel::modelReset, this,
            [this] { showStoredTimeZone(); });

    auto *place = new QHBoxLayout;
    m_long = new IniLabeledEdit(QStringLiteral("IniLabeledEdit20"), QStringLiteral("Долгота"),
                                QStringLiteral("sun"), QStringLiteral("long"), w);
    m_lat = new IniLabeledEdit(QStringLiteral("IniLabeledEdit21"), QStringLiteral("Широта"),
                               QStringLiteral("sun"), QStringLiteral("lat"), w);
    place->addWidget(m_long);
    place->addWidget(m_lat);
    l->addLayout(place);

    l->addWidget(label(QStringLiteral("Label2"), QStringLiteral("Расчёт Пасхи"), w));
    m_easter = new IniComboBox(QStringLiteral("IniComboBox1"), QStringLiteral("easter"),
                               QStringLiteral("rule"), w);
    m_easter->addValue(QStringLiteral("по фазам луны"), QStringLiteral("moon"));
    m_easter->addValue(QStringLiteral("православная"), QStringLiteral("orthodox"));
    m_easter->addValue(QStringLiteral("западная"), QStringLiteral("western"));
    m_easter->setDefaultIndex(1); // a missing or unknown rule reads as orthodox
    m_easter->setToolTip(QStringLiteral("по этому правилу считаются Пасха и праздники от неё"));
    l->addWidget(m_easter);
    l->addStretch(1);
    return w;
}

// The new box is handed out through the reference, so the caller's member is valid only after the
// return. That is why buildWindow() asks for m_copyDo's parent, which is this page, in a later
// statement.
QWidget *SettingsWindow::buildCheckTab(IniCheckBox *&box, const QString &pageName,
                                       const QString &name, const QString &section,
                                       const QString &key)
{
    QWidget *w = page(pageName);
    auto *l = new QVBoxLayout(w);
    box = new IniCheckBox(name, QStringLiteral("создавать копию базы"), section, key, w);
    l->addWidget(box);
    l->addStretch(1);
    return w;
}

// The number goes into the object name, by which colourSwatch() finds the edit again, and selects
// the key. It has to be one of the numbers in colourSwatches(): for another one colourKey() gives
// an empty key.
IniLabeledEdit *SettingsWindow::makeSwatch(int number, const QString &caption, QWidget *parent)
{
    auto *edit = new IniLabeledEdit(QStringLiteral("IniLabeledEdit%1").arg(number), caption,
                                    QStringLiteral("vis"), Kovri::colourKey(number), parent,
                                    IniLabeledEdit::LabelPosition::Left);
    if (caption.isEmpty())
        edit->editLabel()->hide();
    // The text is the bare colour number, so it is not for typing: it comes from the file or from
    // ColorD().
    edit->setReadOnly(true);
    edit->lineEdit()->setFixedWidth(60);
    edit->lineEdit()->setCursor(Qt::PointingHandCursor);
    edit->setToolTip(QStringLiteral("нажмите, чтобы выбрать цвет"));
    // The handler gets the number and looks the edit up from the window. Until the page has been
    // put into the window that search finds nothing and paintSwatch() returns without effect; the
    // values are loaded after that.
    connect(edit, &IniLabeledEdit::textChanged, this, [this, number] { paintSwatch(number); });
    return edit;
}

QWidget *SettingsWindow::buildDescriptionColoursTab()
{
    QWidget *w = page(QStringLiteral("TabSheet4"));
    auto *l = new QVBoxLayout(w);
    auto *box = new QGroupBox(QStringLiteral("Описание рецепта"), w);
    box->setObjectName(QStringLiteral("GroupBox2"));
    auto *row = new QHBoxLayout(box);
    row->addWidget(makeSwatch(17, QStringLiteral("Фон"), box));
    row->addWidget(makeSwatch(18, QStringLiteral("Шрифт"), box));
    row->addStretch(1);
    l->addWidget(box);
    l->addStretch(1);
    return w;
}

QWidget *SettingsWindow::buildWindowsTab()
{
    QWidget *w = page(QStringLiteral("TabSheet5"));
    auto *l = new QVBoxLayout(w);
    QLabel *hint = label(QStringLiteral("Label3"),
                         QStringLiteral("Окна программы запоминать нечего: их размеры и "
                                        "положение задаются при запуске."),
                         w);
    hint->setWordWrap(true);
    l->addWidget(hint);
    l->addStretch(1);
    return w;
}

QWidget *SettingsWindow::buildColourTab(const QString &name,
                                        const std::vector<std::tuple<QString, int, int>> &rows)
{
    QWidget *w = page(name);
    auto *grid = new QGridLayout(w);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("Столбец"), w), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Фон"), w), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Шрифт"), w), 0, 2);
    int r = 1;
    for (const auto &[caption, background, text] : rows) {
        grid->addWidget(new QLabel(caption, w), r, 0);
        grid->addWidget(makeSwatch(background, QString(), w), r, 1);
        grid->addWidget(makeSwatch(text, QString(), w), r, 2);
        ++r;
    }
    // Column 3 is empty and takes the spare width. After the loop r is one past the last row, 4
    // for three rows, so the stretch lies below the swatches and keeps them at the top.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(r, 1);
    return w;
}

QWidget *SettingsWindow::buildRemindersTab()
{
    QWidget *w = page(QStringLiteral("TabSheet18"));
    auto *l = new QVBoxLayout(w);
    const QString section = QStringLiteral("napominaniya");
    l->addWidget(label(QStringLiteral("RemindersLabel"),
                       QStringLiteral("При запуске и раз в день, каждое один раз за день:"), w));
    auto box = [&](const char *name, const QString &caption, const char *key, bool byDefault) {
        auto *b = new IniCheckBox(QLatin1String(name), caption, section, QLatin1String(key), w);
        // Says what an absent key means: the first three reminders are then on, and the one for
        // holidays and moved days off stays off.
        b->setMissingKeyChecked(byDefault);
        l->addWidget(b);
        return b;
    };
    box("RemindPlantsCheckBox", QStringLiteral("полив и подкормка моих растений"), "rasteniya",
        true);
    box("RemindTankCheckBox", QStringLiteral("уход за аквариумом"), "akvarium", true);
    box("RemindBirthdaysCheckBox", QStringLiteral("дни рождения и годовщины"), "dni", true);
    auto *ahead = new QHBoxLayout;
    ahead->addSpacing(20);
    ahead->addWidget(
        label(QStringLiteral("RemindDaysLabel"), QStringLiteral("за дней до них:"), w));
    // Neither this box nor the check boxes are kept in members; loading and saving reach them as
    // bound children of the page, so the right section and key are all they need.
    auto *days = new IniComboBox(QStringLiteral("RemindDaysBox"), section, QStringLiteral("za"), w);
    for (int n = 1; n <= 14; ++n)
        days->addValue(QString::number(n), QString::number(n));
    // Positions start at 0 and values at 1, so index 2 carries the value 3.
    days->setDefaultIndex(2); // three days unless set
    ahead->addWidget(days);
    ahead->addStretch(1);
    l->addLayout(ahead);
    box("RemindDaysOffCheckBox", QStringLiteral("завтрашние праздники и переносы выходных"),
        "vyhodnye", false);
    l->addStretch(1);
    return w;
}

QWidget *SettingsWindow::buildFilesTab()
{
    QWidget *w = page(QStringLiteral("TabSheet10"));
    auto *l = new QVBoxLayout(w);
    m_rarGroup = new QGroupBox(QStringLiteral("WinRar"), w);
    m_rarGroup->setObjectName(QStringLiteral("GroupBox1"));
    auto *row = new QHBoxLayout(m_rarGroup);
    // The edit holds a folder, not the program file: Button3Click() puts a folder in, and
    // pathProblem() derives the archiver's file from it.
    m_rar = new IniLabeledEdit(QStringLiteral("IniLabeledEdit1"), QStringLiteral("Путь к rar.exe"),
                               QStringLiteral("first"), QStringLiteral("rar"), m_rarGroup);
    QPushButton *browse = button(QStringLiteral("Button3"), QStringLiteral("..."), m_rarGroup);
    browse->setFixedWidth(28);
    connect(browse, &QPushButton::clicked, this, [this] { Button3Click(); });
    row->addWidget(m_rar, 1);
    row->addWidget(browse, 0, Qt::AlignBottom);
    l->addWidget(m_rarGroup);
    auto *packRow = new QHBoxLayout;
    QPushButton *pack = button(QStringLiteral("Button6"), QStringLiteral("упаковать базу"), w);
    m_exchangeControls.guarded << pack;
    connect(pack, &QPushButton::clicked, this, &SettingsWindow::Button6Click);
    packRow->addWidget(pack);
    packRow->addStretch(1);
    l->addLayout(packRow);
    l->addStretch(1);
    return w;
}

QWidget *SettingsWindow::buildCopyTab()
{
    QWidget *w = page(QStringLiteral("TabSheet11"));
    auto *l = new QVBoxLayout(w);
    auto *folder = new QHBoxLayout;
    m_copyDir = new IniLabeledEdit(QStringLiteral("IniLabeledEdit2"),
                                   QStringLiteral("Путь сохранения копий"), QStringLiteral("copy"),
                                   QStringLiteral("copydir"), w);
    QPushButton *browse = button(QStringLiteral("Button4"), QStringLiteral("..."), w);
    browse->setFixedWidth(28);
    connect(browse, &QPushButton::clicked, this, [this] { Button4Click(); });
    folder->addWidget(m_copyDir, 1);
    folder->addWidget(browse, 0, Qt::AlignBottom);
    l->addLayout(folder);

    m_pack = new IniCheckBox(QStringLiteral("IniCheckBox3"), QStringLiteral("Архивировать копии"),
                             QStringLiteral("copy"), QStringLiteral("pack"), w);
    l->addWidget(m_pack);
    m_ring = new IniCheckBox(QStringLiteral("IniCheckBox4"),
                             QStringLiteral("Предупреждать если размер превышает"),
                             QStringLiteral("repack"), QStringLiteral("ring"), w);
    l->addWidget(m_ring);
    m_maxMb = new IniLabeledEdit(
        QStringLiteral("IniLabeledEdit4"), QStringLiteral("Максимальный размер  копий в Мб"),
        QStringLiteral("repack"), QStringLiteral("maxmb"), w, IniLabeledEdit::LabelPosition::Left);
    m_maxMb->lineEdit()->setFixedWidth(60);
    auto *limit = new QHBoxLayout;
    limit->addSpacing(18);
    limit->addWidget(m_maxMb);
    limit->addStretch(1);
    l->addLayout(limit);

    auto *make = new QHBoxLayout;
    QPushButton *create = button(QStringLiteral("Button5"), QStringLiteral("создать"), w);
    m_exchangeControls.guarded << create;
    connect(create, &QPushButton::clicked, this, [this] { Button5Click(); });
    make->addWidget(create);
    m_copyStatus = label(QStringLiteral("Label49"), QStringLiteral("..."), w);
    make->addWidget(m_copyStatus);
    make->addStretch(1);
    l->addSpacing(6);
    l->addLayout(make);
    l->addStretch(1);
    return w;
}

QWidget *SettingsWindow::buildRestoreTab()
{
    QWidget *w = page(QStringLiteral("TabSheet12"));
    auto *l = new QVBoxLayout(w);
    m_copyDir2 =
        new IniLabeledEdit(QStringLiteral("IniLabeledEdit3"), QStringLiteral("Путь хранения копий"),
                           QStringLiteral("copy"), QStringLiteral("copydir"), w);
    l->addWidget(m_copyDir2);
    // Both edits hold the one key: what is typed into one shows in the other.
    connect(m_copyDir, &IniLabeledEdit::textEdited, m_copyDir2, &IniLabeledEdit::setText);
    // textEdited follows typing but not setText(), so the two connections do not call each other
    // in a loop. The price is that code which sets one edit has to set the other as well, as
    // Button4Click() does.
    connect(m_copyDir2, &IniLabeledEdit::textEdited, m_copyDir, &IniLabeledEdit::setText);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    m_copies = new QListWidget(w);
    m_copies->setObjectName(QStringLiteral("ListBox1"));
    // Rows are placed by their text as they come in, so a row's number does not tell when it was
    // added.
    m_copies->setSortingEnabled(true);
    left->addWidget(m_copies, 1);
    m_copyDate = label(QStringLiteral("Label18"), QString(), w);
    left->addWidget(m_copyDate);
    middle->addLayout(left, 1);

    auto *side = new QVBoxLayout;
    auto *size = new QHBoxLayout;
    size->addWidget(label(QStringLiteral("Label16"), QStringLiteral("Размер копий"), w));
    m_copiesSize = label(QStringLiteral("Label17"), QStringLiteral("0"), w);
    QPalette red = m_copiesSize->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_copiesSize->setPalette(red);
    size->addWidget(m_copiesSize);
    size->addStretch(1);
    side->addLayout(size);
    QPushButton *restore = button(QStringLiteral("Button7"), QStringLiteral("восстановить"), w);
    connect(restore, &QPushButton::clicked, this, &SettingsWindow::Button7Click);
    QPushButton *remove = button(QStringLiteral("Button8"), QStringLiteral("удалить ..."), w);
    connect(remove, &QPushButton::clicked, this, &SettingsWindow::Button8Click);
    for (QPushButton *b : {restore, remove}) {
        m_exchangeControls.guarded << b;
        side->addWidget(b);
    }
    m_nothingChosen = label(QStringLiteral("Label12"), QString(), w);
    side->addWidget(m_nothingChosen);
    side->addStretch(1);
    middle->addLayout(side);
    l->addLayout(middle, 1);
    m_restoreStatus = label(QStringLiteral("Label50"), QStringLiteral("..."), w);
    l->addWidget(m_restoreStatus);
    return w;
}

QWidget *SettingsWindow::buildImportTab()
{
    QWidget *w = page(QStringLiteral("TabSheet13"));
    auto *top = new QVBoxLayout(w);
    auto *run = new QHBoxLayout;
    QPushButton *load = button(QStringLiteral("Button10"), QStringLiteral("загрузить"), w);
    // One button serves both helpers: it is the update helper's import button and also stands in
    // the exchange helper's guarded list.
    m_updateControls.import = load;
    m_exchangeControls.guarded << load;
    connect(load, &QPushButton::clicked, this, &SettingsWindow::Button10Click);
    run->addWidget(load);
    run->addStretch(1);
    top->addLayout(run);
    auto *rename = new QCheckBox(QStringLiteral("Переименовывать при совпадении"), w);
    rename->setObjectName(QStringLiteral("CheckBox3"));
    m_exchangeControls.rename = rename;
    top->addWidget(rename);
    auto *l = new QHBoxLayout;
    top->addLayout(l, 1);
    auto *left = new QVBoxLayout;
    m_exchangeControls.importStage = label(QStringLiteral("Label23"), QString(), w);
    m_exchangeControls.record = label(QStringLiteral("Label24"), QString(), w);
    m_exchangeControls.part = label(QStringLiteral("Label25"), QString(), w);
    for (QLabel *l :
         {m_exchangeControls.importStage, m_exchangeControls.record, m_exchangeControls.part})
        left->addWidget(l);
    auto *progress = new QProgressBar(w);
    progress->setObjectName(QStringLiteral("ProgressBar2"));
    m_exchangeControls.importBar = progress;
    progress->setValue(0);
    progress->setTextVisible(false);
    left->addWidget(progress);
    left->addStretch(1);
    l->addLayout(left, 1);

    auto *counters = new QFrame(w);
    counters->setObjectName(QStringLiteral("Panel2"));
    counters->setFrameShape(QFrame::StyledPanel);
    counters->setMinimumWidth(130);
    auto *cl = new QVBoxLayout(counters);
    // Six labels, Label29 to Label34, enter the list in display order, so the position in the list
    // is the label's number less 29.
    for (int n = 29; n <= 34; ++n) {
        m_exchangeControls.counters << label(QStringLiteral("Label%1").arg(n), QString(), counters);
        cl->addWidget(m_exchangeControls.counters.last());
    }
    cl->addStretch(1);
    l->addWidget(counters);
    return w;
}

QWidget *SettingsWindow::buildExportTab()
{
    QWidget *w = page(QStringLiteral("TabSheet14"));
    auto *l = new QVBoxLayout(w);
    l->addWidget(label(QStringLiteral("Label5"),
                       QStringLiteral("? выгрузка всех данных внесенных\n"
                                      "(измененных) за выбранный период"),
                       w));
    auto *period = new QHBoxLayout;
    auto dateEdit = [w](const QString &name) {
        // Both dates start at the day the window is built, so the period is that single day until
        // the user changes it.
        auto *date = new QDateEdit(QDate::currentDate(), w);
        date->setObjectName(name);
        date->setCalendarPopup(true);
        return date;
    };
    period->addWidget(label(QStringLiteral("Label6"), QStringLiteral("с"), w));
    m_exchangeControls.from = dateEdit(QStringLiteral("DateTimePicker1"));
    period->addWidget(m_exchangeControls.from);
    period->addWidget(label(QStringLiteral("Label7"), QStringLiteral("по"), w));
    m_exchangeControls.to = dateEdit(QStringLiteral("DateTimePicker2"));
    period->addWidget(m_exchangeControls.to);
    period->addStretch(1);
    l->addLayout(period);

    auto *grid = new QGridLayout;
    int row = 0;
    // The row decides which members a pass fills: row 0 sets the cuisine pair and row 1 the dish
    // pair. A third entry in this list would overwrite the dish pair, because the test only asks
    // whether the row is 0.
    for (auto [box, lookup, caption] :
         {std::tuple{"CheckBox1", "DBLookupComboboxEh1", "Тип кухни"},
          std::tuple{"CheckBox2", "DBLookupComboboxEh2", "Тип блюда"}}) {
        auto *check = new QCheckBox(QString::fromUtf8(caption), w);
        check->setObjectName(QString::fromLatin1(box));
        // Filled from the recipes module's cuisines and dish types.
        auto *combo = new LookupComboBox(w);
        combo->setEmptyChoice(true);
        combo->setObjectName(QString::fromLatin1(lookup));
        combo->setToolTip(QString::fromUtf8(caption));
        // Disabled until its check box is ticked, and the check box itself can be ticked only
        // while the selector says «Рецепты».
        combo->setEnabled(false);
        grid->addWidget(check, row, 0);
        grid->addWidget(combo, row, 1);
        (row == 0 ? m_exchangeControls.byCuisine : m_exchangeControls.byDish) = check;
        (row == 0 ? m_exchangeControls.cuisine : m_exchangeControls.dish) = combo;
        ++row;
    }
    grid->setColumnStretch(1, 1);
    l->addLayout(grid);
    // toggled also follows a setChecked() from code, where clicked would not. So when
    // ComboBox1Change() unticks a box, the lookup beside it is disabled too.
    connect(m_exchangeControls.byCuisine, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(m_exchangeControls.byDish, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });

    auto *run = new QHBoxLayout;
    QPushButton *unload = button(QStringLiteral("Button9"), QStringLiteral("Выгрузить"), w);
    m_exchangeControls.guarded << unload;
    connect(unload, &QPushButton::clicked, this, &SettingsWindow::Button9Click);
    run->addWidget(unload);
    m_exchangeControls.exportStage = label(QStringLiteral("Label10"), QString(), w);
    run->addWidget(m_exchangeControls.exportStage, 1);
    l->addLayout(run);
    auto *progress = new QProgressBar(w);
    progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_exchangeControls.exportBar = progress;
    progress->setValue(0);
    progress->setTextVisible(false);
    l->addWidget(progress);
    l->addStretch(1);
    return w;
}

QWidget *SettingsWindow::buildInternetTab()
{
    QWidget *w = page(QStringLiteral("TabSheet15"));
    auto *l = new QHBoxLayout(w);
    auto *left = new QVBoxLayout;
    QPushButton *fetch =
        button(QStringLiteral("Button11"), QStringLiteral("Загрузить список обновлений"), w);
    connect(fetch, &QPushButton::clicked, this, &SettingsWindow::Button11Click);
    left->addWidget(fetch);
    auto *offers = new QListWidget(w);
    offers->setObjectName(QStringLiteral("ListBox2"));
    m_updateControls.offers = offers;
    left->addWidget(offers, 1);
    auto *buttons = new QHBoxLayout;
    QPushButton *download = button(QStringLiteral("Button13"), QStringLiteral("Загрузить"), w);
    // This window does not enable the download and cancel buttons itself; it hands them to the
    // update helper in this state.
    download->setEnabled(false);
    QPushButton *cancel = button(QStringLiteral("Button15"), QStringLiteral("прервать"), w);
    cancel->setEnabled(false);
    QPushButton *update = button(QStringLiteral("Button14"), QStringLiteral("Обновить"), w);
    connect(download, &QPushButton::clicked, this, &SettingsWindow::Button13Click);
    connect(cancel, &QPushButton::clicked, this, &SettingsWindow::Button15Click);
    connect(update, &QPushButton::clicked, this, &SettingsWindow::Button14Click);
    m_updateControls.fetch = fetch;
    m_updateControls.download = download;
    m_updateControls.update = update;
    m_updateControls.cancel = cancel;
    buttons->addWidget(download);
    buttons->addWidget(cancel);
    buttons->addWidget(update);
    left->addLayout(buttons);
    m_updateControls.status = label(QStringLiteral("Label45"), QString(), w);
    m_updateControls.file = label(QStringLiteral("Label52"), QString(), w);
    left->addWidget(m_updateControls.status);
    left->addWidget(m_updateControls.file);
    l->addLayout(left, 1);
    auto *progress = new QProgressBar(w);
    progress->setObjectName(QStringLiteral("ProgressBar3"));
    m_updateControls.bar = progress;
    progress->setOrientation(Qt::Vertical);
    progress->setValue(0);
    progress->setTextVisible(false);
    l->addWidget(progress);

    auto *timer = new QTimer(w);
    timer->setObjectName(QStringLiteral("Timer1"));
    m_updateControls.timer = timer;
    // The timer is neither started nor connected here; it goes to the update helper with an
    // interval of half a second.
    timer->setInterval(500);
    // Kept by the update; the user never edits them.
    m_fileUp = new IniLabeledEdit(QStringLiteral("edit1"), QStringLiteral("ФайлЛист"),
                                  QStringLiteral("inet"), QStringLiteral("fileup"), w);
    // The hidden edit is still bound: a path that the update helper sets through setListPath stays
    // in its text and reaches the file at the next save. The server edit below works the same way.
    m_fileUp->hide();
    m_serverUp = new IniLabeledEdit(QStringLiteral("IniLabeledEdit31"), QStringLiteral("Сервер"),
                                    QStringLiteral("inet"), QStringLiteral("serverup"), w);
    m_serverUp->hide();
    return w;
}

// ---------------------------------------------------------------------------
// Loading, saving, colours

QList<IIniControl *> SettingsWindow::boundControls() const
{
    // The page control keeps its pages in no fixed order among its children
    // (showing a page raises it), so the pages are walked as they were made.
    QList<IIniControl *> out;
    for (QWidget *p : m_pageOrder)
        out += iniControlsOf(p);
    // Picks up bound controls that lie outside the pages. The search also meets those on the pages
    // again, and the contains() test keeps them from being loaded or saved twice.
    for (IIniControl *c : iniControlsOf(const_cast<SettingsWindow *>(this))) {
        if (!out.contains(c))
            out.append(c);
    }
    return out;
}

void SettingsWindow::loadAll()
{
    for (IIniControl *c : boundControls()) {
        c->SetIniFile(m_ini.get());
        c->LoadValue();
    }
    // Taken after the load, so the folders that came from the file count as unchanged in
    // checkPathFields().
    rememberCheckedPaths();
}

std::vector<SettingsWindow::PathField> SettingsWindow::pathFields() const
{
    // The flag chooses the test in pathProblem(): true asks for the archiver's file in the folder,
    // false for a folder that can be written to.
    return {{m_rar, true}, {m_copyDir, false}, {m_copyDir2, false}};
}

void SettingsWindow::rememberCheckedPaths()
{
    m_checkedPaths.clear();
    for (const PathField &f : pathFields())
        m_checkedPaths.insert(f.edit, f.edit->text());
}

// Returns an empty string when nothing is wrong, otherwise the first problem found, worded to
// follow the edit's caption in the message. Existence is tested first, since the later tests mean
// nothing for a missing folder.
QString SettingsWindow::pathProblem(const PathField &field) const
{
    const QString folder = settingPathFromStored(m_programFolder, field.edit->text());
    if (folder.isEmpty())
        return QString(); // no archiver, no copies: said when a command needs them
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    if (!info.isDir())
        return QStringLiteral("папка «%1» не найдена").arg(shown);
    if (field.archiver) {
        const QFileInfo archiver(Backup::archiverFile(folder));
        if (!archiver.isFile())
            return QStringLiteral("в папке «%1» нет %2").arg(shown, archiver.fileName());
    } else if (!info.isWritable()) {
        return QStringLiteral("в папку «%1» нельзя записывать").arg(shown);
    }
    return QString();
}

bool SettingsWindow::checkPathFields()
{
    // Only what was typed or chosen since the last load or apply is checked:
    // a folder the file names and that is missing for now (an unplugged
    // disk) is no reason to refuse the other settings at start or exit.
    // The edit on the page shown first: the two backup-folder edits hold the
    // same text, and the message names the one the user is looking at.
    std::vector<PathField> fields = pathFields();
    // An edit on a page that is not current is not visible. With the restore page open, the order
    // archiver, copy page, restore page becomes restore page, archiver, copy page; the stable sort
    // leaves the other two as they were.
    std::stable_sort(fields.begin(), fields.end(), [](const PathField &a, const PathField &b) {
        return a.edit->isVisible() && !b.edit->isVisible();
    });
    for (const PathField &f : fields) {
        // Both sides are brought to the stored form first, so an absolute path and the relative
        // spelling of the same folder count as equal and cause no check.
        if (storedSettingPath(m_programFolder, f.edit->text()) ==
            storedSettingPath(m_programFolder, m_checkedPaths.value(f.edit)))
            continue;
        const QString problem = pathProblem(f);
        if (problem.isEmpty())
            continue;
        // isAncestorOf() finds the page at any depth; the archiver edit, for example, sits in a
        // group box and not directly on its page. The page is brought up before the focus is set,
        // so the user sees the edit the message is about.
        for (int tab = 0; tab < m_pages->count(); ++tab)
            if (m_pages->widget(tab)->isAncestorOf(f.edit))
                m_pages->setCurrentIndex(tab);
        f.edit->setFocus();
        Kovri::showMessage(
            this,
            QStringLiteral("%1: %2. Настройки не сохранены.").arg(f.edit->caption(), problem));
        // Leaves the texts and the remembered paths as they are, so the next apply checks the same
        // edit again.
        return false;
    }
    // Stored as the file keeps them: relative inside the program folder.
    for (const PathField &f : pathFields())
        f.edit->setText(storedSettingPath(m_programFolder, f.edit->text()));
    return true;
}

// Gives up at the first control that throws, shows one message and returns false; the controls
// after it are not saved in this run.
bool SettingsWindow::saveAll()
{
    try {
        for (IIniControl *c : boundControls()) {
            c->SetIniFile(m_ini.get());
            c->SaveValue();
        }
    } catch (const IniWriteError &e) {
        // Every later key would fail the same way: one message is enough.
        Kovri::showError(this, e.message());
        return false;
    } catch (const std::exception &e) {
        Kovri::showError(this, QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Goes through the pairs in the order of colourPairs(). Both texts of a pair are parsed before the
// sink is called, so a column does not get a new background without its text colour.
void SettingsWindow::applyColours()
{
    for (const Kovri::ColourPair &pair : Kovri::colourPairs()) {
        qint64 values[2] = {};
        const int numbers[2] = {pair.backgroundSwatch, pair.textSwatch};
        IniLabeledEdit *swatches[2] = {colourSwatch(numbers[0]), colourSwatch(numbers[1])};
        // A colour the file does not have leaves the column as it is.
        if (!swatches[0] || !swatches[1] || swatches[0]->text().trimmed().isEmpty() ||
            swatches[1]->text().trimmed().isEmpty())
            continue;
        for (int i = 0; i < 2; ++i) {
            IniLabeledEdit *swatch = swatches[i];
            if (!Kovri::parseColourValue(swatch->text(), &values[i])) {
                Kovri::showError(this,
                                 QStringLiteral("Цвет «%1» (vis, %2) не является целым числом")
                                     .arg(swatch->text(), swatch->KeyName()));
                // Ends the whole run, not just this pair: the pairs before it have already reached
                // the sink and keep their new colours, and those after it are not applied.
                return;
            }
        }
        paintSwatch(pair.backgroundSwatch);
        paintSwatch(pair.textSwatch);
        // The swatches are painted even when no sink is set; only the passing on to the grids
        // depends on it.
        if (m_colourSink)
            m_colourSink(pair.target, pair.columns, Kovri::colourFromValue(values[0]),
                         Kovri::colourFromValue(values[1]));
    }
}

void SettingsWindow::paintSwatch(int number)
{
    IniLabeledEdit *swatch = colourSwatch(number);
    if (!swatch)
        return;
    qint64 value = 0;
    // An empty or unreadable value clears the style, so a faulty text can be read instead of
    // staying hidden under the colour painted before.
    if (!Kovri::parseColourValue(swatch->text(), &value)) {
        swatch->lineEdit()->setStyleSheet(QString());
        return;
    }
    // Background and text alike: the swatch shows the colour, not the number.
    const QString name = Kovri::colourFromValue(value).name();
    // The text "255" has red 255 in its low byte and no green or blue, so the name is "#ff0000";
    // "65280" gives "#00ff00". Selection colours are set as well, or selecting the text would
    // reveal the number.
    swatch->lineEdit()->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %1; selection-background-color: %1; "
                       "selection-color: %1; }")
            .arg(name));
}

void SettingsWindow::apply()
{
    // Applying runs from a button's signal, and an exception must not travel on through Qt's event
    // loop; both handlers turn it into a message here.
    try {
        if (!checkPathFields())
            return;
        // After a failed save the old remembered paths stay, so changed folders are checked again
        // next time. The colours are still applied: the grids then show what the swatches hold,
        // although the file may not.
        if (saveAll())
            rememberCheckedPaths();
        applyColours();
    } catch (const std::exception &e) {
        Kovri::showError(this, QString::fromUtf8(e.what()));
    } catch (...) {
        Kovri::showError(this, QStringLiteral("Не удалось применить настройки"));
    }
}

// ---------------------------------------------------------------------------
// Handlers

void SettingsWindow::Button1Click()
{
    apply();
}

void SettingsWindow::Button2Click()
{
    // Neither saves nor reloads: texts that were not applied stay in the controls.
    close();
}

void SettingsWindow::Button3Click()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Папка WinRar..."), dialogStart(rarFolder()));
    // A cancelled dialog returns an empty string and the edit keeps its text. A chosen folder is
    // only put into its stored form here; whether the archiver is in it is checked on apply.
    if (!folder.isEmpty())
        m_rar->setText(storedSettingPath(m_programFolder, folder));
}

void SettingsWindow::Button4Click()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Папка для сохранения копий..."), dialogStart(copyDir()));
    if (folder.isEmpty())
        return;
    m_copyDir->setText(storedSettingPath(m_programFolder, folder));
    // The textEdited connections do not react to setText(), so the second edit is set by hand.
    // Otherwise the two would save different texts under one key, and the later one would win.
    m_copyDir2->setText(m_copyDir->text());
}

QString SettingsWindow::dialogStart(const QString &folder) const
{
    // A folder that is not there yet: its program folder, not the home folder.
    return QFileInfo(folder).isDir() ? folder : m_programFolder;
}

void SettingsWindow::Button5Click()
{
    makeBackup();
}

void SettingsWindow::makeBackup()
{
    Kovri::runCommand(this, [this] { m_backup->makeCopy(); });
}

void SettingsWindow::showOnStartTab()
{
    // Modal: the call returns when the window is closed. The page comes from m_startTab, which
    // showEvent() puts in place.
    exec();
}

int SettingsWindow::tabOfNode(int node)
{
    // Node 13 gives tab 11. A number outside the table gives -1, which the tab widget ignores, so
    // the current page stays.
    return node >= 0 && node < nodeCount ? treeNodes[node].tab : -1;
}

void SettingsWindow::TreeView2Click()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const int node = item->data(0, Qt::UserRole).toInt();
    // The node "Восстановление" rescans the copies before its tab shows.
    if (node == restoreNode)
        rescanCopies();
    m_pages->setCurrentIndex(tabOfNode(node));
}

void SettingsWindow::ComboBox1Change()
{
    const bool recipes = m_selector->currentText() == recipesItem;
    // Unticking a box comes before disabling it, so its toggled signal also switches off the
    // lookup. Back at «Рецепты» the boxes can be used again but stay unticked.
    for (QCheckBox *box : {m_exchangeControls.byCuisine, m_exchangeControls.byDish}) {
        if (!recipes)
            box->setChecked(false);
        box->setEnabled(recipes);
    }
}

void SettingsWindow::ComboBox2Change()
{
    const int index = m_timeZones->currentIndex();
    if (index < 0)
        return;
    // The key holds a position, not a name: choosing the third zone stores "2". A zone inserted
    // into or moved within the list would therefore change what stored settings mean.
    m_chas->setText(QString::number(index));
    m_timeZones->setToolTip(m_timeZones->itemText(index));
}

void SettingsWindow::CheckBox1Click()
{
    m_exchangeControls.cuisine->setEnabled(m_exchangeControls.byCuisine->isChecked());
}

void SettingsWindow::CheckBox2Click()
{
    m_exchangeControls.dish->setEnabled(m_exchangeControls.byDish->isChecked());
}

void SettingsWindow::TabSheet11Show()
{
    if (QFileInfo::exists(Backup::archiverFile(rarFolder()))) {
        m_pack->setToolTip(QString());
        return;
    }
    // Clears the box on screen; the key in the file follows at the next save. Once the archiver is
    // found, the tooltip goes away, but the box is not ticked again.
    m_pack->setChecked(false);
    m_pack->setToolTip(QStringLiteral("не найден rar.exe"));
}

void SettingsWindow::ActiveControlChange(QWidget *now)
{
    // The application reports focus changes of its other windows too, and null when the focus
    // leaves it. Both are ignored, so m_colourField keeps the last edit focused in this window.
    if (!now || now->window() != this)
        return;
    QWidget *control = now;
    // The edit inside a labeled edit stands for it.
    if (auto *owner = qobject_cast<IniLabeledEdit *>(now->parentWidget());
        owner && owner->lineEdit() == now)
        control = owner;
    const QString name = control->objectName();
    // "IniLabeledEdit" has 14 characters, so mid(14) leaves the number: "IniLabeledEdit17" gives
    // 17. Renaming these edits would break both this and colourSwatch().
    if (name.startsWith(QLatin1String("IniLa")))
        m_colourField = name.mid(14).toInt();
}

void SettingsWindow::ColorD()
{
    // The number comes from the last focus change, not from the click itself, so
    // ActiveControlChange() has to run before this method.
    const int number = m_colourField;
    if (isPlainEdit(number))
        return;
    IniLabeledEdit *swatch = colourSwatch(number);
    if (!swatch)
        return;
    // A swatch without a readable number opens the chooser at black.
    const std::optional<QColor> current = swatchColour(number);
    if (m_colourChooser) {
        if (const std::optional<QColor> chosen =
                m_colourChooser(this, current.value_or(Qt::black))) {
            // Written back as decimal text with red in the lowest byte, so pure blue becomes
            // 16711680. The file and the grids change only when the settings are applied.
            swatch->setText(QString::number(Kovri::valueFromColour(*chosen)));
            paintSwatch(number);
        }
    }
    m_apply->setEnabled(true);
}

bool SettingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        auto *edit = qobject_cast<QLineEdit *>(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The press records which edit was meant and the release opens the chooser, provided the
        // pointer is still inside the edit; dragging out before letting go cancels. The filter
        // sits on the plain edits as well, and ColorD() turns those away.
        if (edit && mouse->button() == Qt::LeftButton) {
            // The click focuses the edit first, as the focus rule expects,
            // even when the window is not the active one.
            if (event->type() == QEvent::MouseButtonPress)
                ActiveControlChange(edit);
            else if (edit->rect().contains(mouse->position().toPoint()))
                ColorD();
        }
    }
    // The click is only observed here and still goes on to the edit.
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Showing

QString SettingsWindow::mainCaption() const
{
    // The main window's title is looked for by object name first, then taken from the parent's
    // window, and last from m_programTitle, so a caption can be found with or without a parent.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->objectName() == QLatin1String("Form1"))
            return w->windowTitle();
    }
    if (parentWidget())
        return parentWidget()->window()->windowTitle();
    return m_programTitle;
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    // Clears what an earlier import left in the counters, so that old figures do not look like a
    // new result.
    for (QLabel *l : std::as_const(m_exchangeControls.counters))
        l->clear();
    for (QLabel *l :
         {m_exchangeControls.importStage, m_exchangeControls.record, m_exchangeControls.part})
        l->clear();
    // Each show begins at this tab, not at the page that was open when the window was last closed.
    const int tab = m_startTab;
    // Mark the node of the tab without running its click (the rescan).
    for (int node = 0; node < nodeCount; ++node) {
        // Searches from tab to node: tab 10 is found at node 12. The first hit ends the search.
        if (treeNodes[node].tab != tab)
            continue;
        QTreeWidgetItemIterator it(m_tree);
        for (; *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toInt() == node) {
                // Blocks the tree's signals just for this change of the current item; the blocker
                // goes out of scope right after it, so later selections are handled as usual.
                const QSignalBlocker block(m_tree);
                m_tree->setCurrentItem(*it);
                break;
            }
        }
        break;
    }
    m_pages->setCurrentIndex(tab);
    if (tab == copyTab)
        TabSheet11Show(); // shown again on the same tab: still checked
    m_title->setText(mainCaption());
    if (!parentWidget()) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != this && w->objectName() == QLatin1String("Form1") && w->isVisible()) {
                // Centres this window on the main one. A main window of 1000 by 700 at (100, 100)
                // has its centre at (599, 449); the centre of this 521 by 338 window is (260,
                // 168), so it moves to (339, 281).
                move(w->geometry().center() - rect().center());
                break;
            }
        }
    }
    // Called after the move: QDialog places a dialog by itself when it has not been moved yet, and
    // the position above would otherwise not be respected.
    QDialog::showEvent(event);
}

void SettingsWindow::showStoredTimeZone()
{
    qint64 index = -1;
    // Text that is no number, a negative number and a position beyond the list all end as -1, no
    // selection. Rows may arrive in steps: the text "5" selects nothing while there are five rows
    // and is found once the sixth is in.
    if (!IniFile::parseInt(m_chas->text(), &index) || index < 0 || index >= m_timeZones->count())
        index = -1;
    // Chosen by the program, not the user: the key stays as it is.
    m_timeZones->setCurrentIndex(int(index));
    m_timeZones->setToolTip(index >= 0 ? m_timeZones->itemText(int(index)) : QString());
}

// ---------------------------------------------------------------------------
// Settings as the controls hold them

bool SettingsWindow::onTop() const
{
    // This and the following getters report the state of the controls, applied or not, so until a
    // save the file may say something else.
    return m_onTop->isChecked();
}
bool SettingsWindow::copyAtStart() const
{
    return m_copyDo->isChecked();
}
bool SettingsWindow::splashAtStart() const
{
    return m_splash->isChecked();
}
bool SettingsWindow::copyAtExit() const
{
    return m_copyPosle->isChecked();
}
bool SettingsWindow::packCopies() const
{
    return m_pack->isChecked();
}
bool SettingsWindow::warnOnSize() const
{
    return m_ring->isChecked();
}
QString SettingsWindow::maxMb() const
{
    // The text as typed, not tested for being a number; the user of the value has to parse it.
    return m_maxMb->text();
}
QString SettingsWindow::copyDir() const
{
    // Reads the edit of the copy page alone, which suffices as long as both backup-folder edits
    // hold the same text. The stored form may be relative, so it is resolved against the program
    // folder.
    return settingPathFromStored(m_programFolder, m_copyDir->text());
}
QString SettingsWindow::rarFolder() const
{
    return settingPathFromStored(m_programFolder, m_rar->text());
}
QString SettingsWindow::latitude() const
{
    return m_lat->text();
}
QString SettingsWindow::longitude() const
{
    return m_long->text();
}
QString SettingsWindow::timeZoneIndex() const
{
    return m_chas->text();
}
QString SettingsWindow::updateServer() const
{
    return m_serverUp->text();
}
QString SettingsWindow::bootstrapAddress() const
{
    // No control of the window holds this key, so it is read from the file at each call.
    return m_ini->readString(QStringLiteral("inet"), QStringLiteral("bootup"));
}

QString SettingsWindow::updateList() const
{
    return m_fileUp->text();
}

Kovri::Calendar::EasterRule SettingsWindow::easterRule() const
{
    return Kovri::Calendar::easterRuleFromSetting(m_easter->value());
}

IniLabeledEdit *SettingsWindow::colourSwatch(int number) const
{
    // The number is tested before the search, because plain edits share the naming:
    // "IniLabeledEdit19" is the time zone, and without the test it could be painted or given a
    // colour number. The search goes down into the pages.
    if (!Kovri::isColourSwatch(number))
        return nullptr;
    return findChild<IniLabeledEdit *>(QStringLiteral("IniLabeledEdit%1").arg(number));
}

std::optional<QColor> SettingsWindow::swatchColour(int number) const
{
    IniLabeledEdit *swatch = colourSwatch(number);
    qint64 value = 0;
    // A missing swatch and an unreadable text give the same answer, so callers cannot tell the two
    // apart.
    if (!swatch || !Kovri::parseColourValue(swatch->text(), &value))
        return std::nullopt;
    return Kovri::colourFromValue(value);
}

} // namespace Kovri
