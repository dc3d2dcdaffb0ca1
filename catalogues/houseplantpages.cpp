/*
 * Builds the two houseplant pages and keeps them in step with two datasets: flora for the species
 * and pic for the varieties of the current species. Dataset signals lead to showSpecies and
 * picAfterScroll, which refill the memos, care boxes and photo. Typing in a care box goes the
 * other way, through careBoxEdited into flora, with m_showingSpecies separating a refill from an
 * edit. The filter replaces the query of flora and so affects both pages. Menu commands open the
 * host's record dialogs, or delete through the shared DeletionUndo.
 */
#include "catalogues/houseplantpages.h"

#include "catalogues/deletionundo.h"
#include "catalogues/houseplantdialog.h"
#include "catalogues/rules/houseplantfilter.h"
#include "catalogues/rules/recordedits.h"
#include "catalogues/varietydialog.h"
#include "controls/datasetgrid.h"
#include "controls/dbgridcolours.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/datamodules.h"
#include "data/dataset.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Kovri {

// Computed during static initialisation, so allSpeciesSql must not depend on static objects of
// other source files being ready. CheckBox6Click puts this query back when the filter is switched
// off.
const QString HouseplantPages::floraSql = Houseplants::allSpeciesSql();

namespace {

// Serves both as the placeholder of the name box and as an argument of speciesFilter; keep the two
// uses on this one constant.
const QString nameHint = QStringLiteral("Название");

// Shared by the species grids of both pages, so they show the same columns. The first string of
// each entry must be a field that the flora query returns, filtered or not.
std::vector<DbGridColumn> speciesColumns()
{
    return {{QStringLiteral("rus"), QStringLiteral("Название (рус.)"), 150},
            {QStringLiteral("lat"), QStringLiteral("Название (лат.)"), 150},
            {QStringLiteral("seme"), QStringLiteral("Семейство"), 120}};
}

QPlainTextEdit *readOnlyMemo(const char *name, QWidget *parent)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setReadOnly(true);
    return memo;
}

// The settings page of the houseplant grids' colours.
constexpr int appearanceTab = 16;

} // namespace

// The order of the build steps is fixed. The filter panel goes into the slot made by
// buildHouseplantsPage, and buildMenus needs the three grids and creates m_undo, which the watch
// calls below use. Without a module the constructor stops after building, so no dataset handler is
// connected.
HouseplantPages::HouseplantPages(HouseplantsModule *module, PageHost host, QObject *parent)
    : QObject(parent), m_module(module), m_host(std::move(host))
{
    setObjectName(QStringLiteral("FloraPages"));
    buildHouseplantsPage();
    buildCareTipsPage();
    buildFilterPanel();
    buildMenus();
    if (!m_module)
        return;

    m_undo->watch(m_module->flora, DBGridEh5);
    m_undo->watch(m_module->pic, DBGridEh6);
    m_module->pic->afterScroll = [this](Dataset &) { picAfterScroll(); };
    // The detail also changes without a scroll of its own (a master move,
    // a reopen, a post of a new photo).
    connect(m_module->pic, &Dataset::currentChanged, this, [this] { picAfterScroll(); });
    connect(m_module->pic, &Dataset::opened, this, [this] { picAfterScroll(); });
    // rowUpdated counts rows from 0 and recNo from 1, so with recNo 3 only index 2 is the current
    // row. Updates of other rows leave the photo and note alone.
    connect(m_module->pic, &Dataset::rowUpdated, this, [this](int index) {
        if (index == m_module->pic->recNo() - 1)
            picAfterScroll();
    });
    for (auto signal :
         {&Dataset::currentChanged, &Dataset::opened, &Dataset::closed, &Dataset::layoutReset})
        connect(m_module->flora, signal, this, [this] { showSpecies(); });
    // The same shift between index and recNo as for pic. An edit made in a care box also comes
    // back this way.
    connect(m_module->flora, &Dataset::rowUpdated, this, [this](int index) {
        if (index == m_module->flora->recNo() - 1)
            showSpecies();
    });
    // Sets the starting state by hand, because flora may have been opened before the connections
    // were made.
    showSpecies();
}

HouseplantPages::~HouseplantPages()
{
    if (!m_module)
        return;
    // afterScroll is a plain callback that captures this, so it must be cleared here or the
    // dataset would call into a destroyed object. The signal connections need no such step, as Qt
    // drops them with their receiver. The module must still be alive at this point.
    m_module->pic->afterScroll = nullptr;
}

// --- building ---------------------------------------------------------------------

void HouseplantPages::buildHouseplantsPage()
{
    // Made without a parent; the page belongs to no widget until it is placed in one.
    TabSheet3 = new QWidget;
    auto *layout = new QVBoxLayout(TabSheet3);

    auto *top = new QSplitter(Qt::Horizontal, TabSheet3);
    auto *left = new QWidget(top);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    DBGridEh5 = new DatasetGrid(left);
    DBGridEh5->setColumnFitting(true);
    DBGridEh5->setObjectName(QStringLiteral("DBGridEh5"));
    DBGridEh5->setColumns(speciesColumns());
    DBGridEh5->setReadOnly(true);
    leftLayout->addWidget(DBGridEh5, 1);
    m_filterSlot3 = new QVBoxLayout;
    leftLayout->addLayout(m_filterSlot3);

    auto *right = new QWidget(top);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    DBGridEh6 = new DatasetGrid(right);
    DBGridEh6->setColumnFitting(true);
    DBGridEh6->setObjectName(QStringLiteral("DBGridEh6"));
    DBGridEh6->setColumns({{QStringLiteral("naz"), QStringLiteral("Название вида"), 200}});
    DBGridEh6->setReadOnly(true);
    // With tracking on, move events arrive without a button held down. They go to the viewport,
    // not to the grid itself, so the event filter is installed there to emit varietyGridEntered.
    DBGridEh6->setMouseTracking(true);
    DBGridEh6->viewport()->setMouseTracking(true);
    m_varietyViewport = DBGridEh6->viewport();
    m_varietyViewport->installEventFilter(this);
    // Runs for each cell painted, and row is the row being drawn, not the current one. It
    // therefore asks isNullAt for that row and does not load the photo. The column name and text
    // colour are left unused.
    DBGridEh6->setCellColourRule([this](int row, const QString &, QColor &background, QColor &) {
        const bool photo = m_module && !m_module->pic->isNullAt(row, QStringLiteral("pic"));
        background = colourFromWindowsValue(photo ? withPhotoColour : withoutPhotoColour);
    });
    rightLayout->addWidget(DBGridEh6, 1);
    Image21 = new QLabel(right);
    Image21->setObjectName(QStringLiteral("Image21"));
    Image21->setToolTip(QStringLiteral("Фото растений"));
    Image21->setAlignment(Qt::AlignCenter);
    Image21->setMinimumSize(220, 180);
    Image21->setFrameShape(QFrame::StyledPanel);
    rightLayout->addWidget(Image21, 1);
    top->addWidget(left);
    top->addWidget(right);
    top->setStretchFactor(0, 3);
    top->setStretchFactor(1, 2);
    layout->addWidget(top, 3);

    DBMemo1 = readOnlyMemo("DBMemo1", TabSheet3);
    layout->addWidget(DBMemo1, 2);
    DBMemo2 = readOnlyMemo("DBMemo2", TabSheet3);
    DBMemo2->setMaximumHeight(80);
    // The note's place stays when a variety has none, so the grids and the
    // filter above do not move under the pointer.
    QSizePolicy keepPlace = DBMemo2->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    DBMemo2->setSizePolicy(keepPlace);
    DBMemo2->hide();
    layout->addWidget(DBMemo2);
    Button7 = new QPushButton(QStringLiteral("Советы по содержанию и разведению"), TabSheet3);
    Button7->setObjectName(QStringLiteral("Button7"));
    layout->addWidget(Button7, 0, Qt::AlignRight);

    // Both grids follow the module's own datasets, so moving in a grid moves the record that the
    // memos, photo and commands work on.
    if (m_module) {
        DBGridEh5->setDataset(m_module->flora);
        DBGridEh6->setDataset(m_module->pic);
    }
}

void HouseplantPages::buildCareTipsPage()
{
    TabSheet4 = new QWidget;
    auto *layout = new QHBoxLayout(TabSheet4);
    auto *left = new QWidget(TabSheet4);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    DBGridEh7 = new DatasetGrid(left);
    DBGridEh7->setColumnFitting(true);
    DBGridEh7->setObjectName(QStringLiteral("DBGridEh7"));
    DBGridEh7->setColumns(speciesColumns());
    DBGridEh7->setReadOnly(true);
    leftLayout->addWidget(DBGridEh7, 1);
    m_filterSlot4 = new QVBoxLayout;
    leftLayout->addLayout(m_filterSlot4);
    layout->addWidget(left, 2);

    struct Box
    {
        const char *caption;
        const char *hint;
    };
    // In the order of RecordEdits::careFields.
    static const Box boxes[RecordEdits::careFieldCount] = {
        {"Температура", "Температура воздуха в помещении"},
        {"Удобрение", "Удобрение почвы"},
        {"Свет", "Освещенность"},
        {"Влажность", "Влажность воздуха          "},
        {"Полив", ""},
        {"Размножение", ""},
        {"Пересадка", ""}};
    auto *tips = new QWidget(TabSheet4);
    auto *grid = new QGridLayout(tips);
    grid->setContentsMargins(0, 0, 0, 0);
    // Index i ties together the caption, the box and the care field, so the three orders must
    // agree. The first six topics fill rows 0 to 2 in pairs: topic 5 goes to row 2, column 1, and
    // topic 6 takes the whole of row 3.
    for (int i = 0; i < RecordEdits::careFieldCount; ++i) {
        auto *cell = new QWidget(tips);
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(2);
        auto *caption = new QLabel(QString::fromUtf8(boxes[i].caption), cell);
        // Object names follow from the index: topic 0 gets Label60 and DBMemo3, topic 6 gets
        // Label66 and DBMemo9.
        caption->setObjectName(QStringLiteral("Label%1").arg(60 + i));
        caption->setToolTip(QString::fromUtf8(boxes[i].hint));
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        careBoxes[i] = new QPlainTextEdit(cell);
        careBoxes[i]->setObjectName(QStringLiteral("DBMemo%1").arg(3 + i));
        // Lines break between words, and a box stays wide enough for them.
        careBoxes[i]->setWordWrapMode(QTextOption::WordWrap);
        careBoxes[i]->setMinimumWidth(150);
        // textChanged also fires when showSpecies sets the text, so careBoxEdited has to tell the
        // two apart by m_showingSpecies.
        connect(careBoxes[i], &QPlainTextEdit::textChanged, this, [this, i] { careBoxEdited(i); });
        cellLayout->addWidget(caption);
        cellLayout->addWidget(careBoxes[i]);
        // Two columns; the last topic spans both.
        if (i == 6)
            grid->addWidget(cell, 3, 0, 1, 2);
        else
            grid->addWidget(cell, i / 2, i % 2);
    }
    layout->addWidget(tips, 3);

    // The same dataset as DBGridEh5, so the pages share one current species, and choosing a row on
    // one page selects it on the other.
    if (m_module)
        DBGridEh7->setDataset(m_module->flora);
}

void HouseplantPages::buildFilterPanel()
{
    Panel36 = new QFrame(TabSheet3);
    Panel36->setObjectName(QStringLiteral("Panel36"));
    Panel36->setFrameShape(QFrame::StyledPanel);
    // A row for each box, so that the panel is narrow enough for the care
    // tips' page and the name box still shows a whole name.
    auto *layout = new QGridLayout(Panel36);
    layout->setContentsMargins(4, 2, 4, 2);
    CheckBox6 = new QCheckBox(QStringLiteral("Включить фильтр"), Panel36);
    CheckBox6->setObjectName(QStringLiteral("CheckBox6"));
    Edit5 = new QLineEdit(Panel36);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setPlaceholderText(nameHint);
    Edit5->setToolTip(QStringLiteral("Название рус/лат"));
    // Brings the presses and key releases of the name box to eventFilter, which clears the box or
    // runs the filter.
    Edit5->installEventFilter(this);
    DBLookupComboboxEh5 = new LookupComboBox(Panel36);
    DBLookupComboboxEh5->setObjectName(QStringLiteral("DBLookupComboboxEh5"));
    DBLookupComboboxEh5->setToolTip(QStringLiteral("Семейство"));
    DBLookupComboboxEh5->setMinimumWidth(120);
    Edit5->setMinimumWidth(120);
    if (m_module)
        DBLookupComboboxEh5->setListSource(m_module->sem, QStringLiteral("naz"),
                                           QStringLiteral("sem"));
    Button8 = new QPushButton(QStringLiteral(">"), Panel36);
    Button8->setObjectName(QStringLiteral("Button8"));
    Button8->setToolTip(QStringLiteral("скрыть"));
    Button8->setFixedWidth(28);
    layout->addWidget(CheckBox6, 0, 0, Qt::AlignLeft);
    layout->addWidget(Button8, 0, 1, Qt::AlignRight);
    layout->addWidget(Edit5, 1, 0, 1, 2);
    layout->addWidget(DBLookupComboboxEh5, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    // The panel starts on the houseplants page, hidden; showFilterOn moves it between the two
    // slots.
    m_filterSlot3->addWidget(Panel36);
    Panel36->hide();

    QWidget *owner = TabSheet3;
    // Connected to clicked, not toggled: setChecked would change the box without running the
    // handler, while click() runs it. switchFilterOff relies on this.
    connect(CheckBox6, &QCheckBox::clicked, this,
            [this, owner] { Kovri::runCommand(owner, [this] { CheckBox6Click(); }); });
    connect(DBLookupComboboxEh5, &KeyedComboBox::keyValueChanged, this,
            [this, owner] { Kovri::runCommand(owner, [this] { DBLookupComboboxEh5Change(); }); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
}

void HouseplantPages::buildMenus()
{
    PopupMenu5 = new QMenu(DBGridEh5);
    PopupMenu5->setObjectName(QStringLiteral("PopupMenu5"));
    Kovri::addMenuCommand(PopupMenu5, nullptr, QStringLiteral("Добавить вид растений"), TabSheet3,
                          [this] { addSpecies(); });
    Kovri::addMenuCommand(PopupMenu5, nullptr, QStringLiteral("Изменить..."), TabSheet3,
                          [this] { editSpecies(); });
    Kovri::addMenuCommand(PopupMenu5, nullptr, QStringLiteral("Удалить"), TabSheet3,
                          [this] { deleteSpecies(); });
    // Made at this point so that its command follows "Удалить" in the species menu. The variety
    // menu adds a command of the same object below, so both grids share one undo.
    m_undo = new DeletionUndo(TabSheet3, m_host);
    m_undo->addMenuCommand(PopupMenu5, TabSheet3);
    QMenu *filter5 = PopupMenu5->addMenu(QStringLiteral("Фильтр"));
    Kovri::addMenuCommand(filter5, nullptr, QStringLiteral("Показать"), TabSheet3,
                          [this] { showFilterOn(TabSheet3); });
    Kovri::addMenuCommand(filter5, nullptr, QStringLiteral("Выключить"), TabSheet3,
                          [this] { switchFilterOff(); });
    PopupMenu5->addSeparator();
    Kovri::addMenuCommand(PopupMenu5, nullptr, QStringLiteral("Настроить внешний вид"), TabSheet3,
                          [this] {
                              // The host may leave this callback unset, and calling an empty one
                              // would fail.
                              if (m_host.openSettings)
                                  m_host.openSettings(appearanceTab);
                          });

    PopupMenu6 = new QMenu(DBGridEh6);
    PopupMenu6->setObjectName(QStringLiteral("PopupMenu6"));
    Kovri::addMenuCommand(PopupMenu6, nullptr, QStringLiteral("Добавить подвид"), TabSheet3,
                          [this] { addVariety(); });
    Kovri::addMenuCommand(PopupMenu6, nullptr, QStringLiteral("Изменить..."), TabSheet3,
                          [this] { editVariety(); });
    Kovri::addMenuCommand(PopupMenu6, nullptr, QStringLiteral("Удалить"), TabSheet3,
                          [this] { deleteVariety(); });
    m_undo->addMenuCommand(PopupMenu6, TabSheet3);
    Kovri::addMenuCommand(PopupMenu6, nullptr, QStringLiteral("Добавить фото..."), TabSheet3,
                          [this] { addVarietyPhoto(); });

    // This menu has only the filter commands; species are added, edited and deleted from the other
    // page.
    PopupMenu7 = new QMenu(DBGridEh7);
    PopupMenu7->setObjectName(QStringLiteral("PopupMenu7"));
    QMenu *filter7 = PopupMenu7->addMenu(QStringLiteral("Фильтр"));
    Kovri::addMenuCommand(filter7, nullptr, QStringLiteral("Показать"), TabSheet4,
                          [this] { showFilterOn(TabSheet4); });
    Kovri::addMenuCommand(filter7, nullptr, QStringLiteral("Отключить"), TabSheet4,
                          [this] { switchFilterOff(); });

    for (auto [grid, menu] : {std::pair{DBGridEh5, PopupMenu5}, std::pair{DBGridEh6, PopupMenu6},
                              std::pair{DBGridEh7, PopupMenu7}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // Plain copies, because C++17 does not let a lambda capture structured bindings. Captured
        // by value, they remain valid after the loop ends.
        QMenu *m = menu;
        DatasetGrid *g = grid;
        // For a scrolling view the position comes in viewport coordinates, so it is mapped from
        // the viewport; mapping from the grid would shift the menu by the header and frame.
        connect(grid, &QWidget::customContextMenuRequested, this,
                [m, g](const QPoint &at) { m->popup(g->viewport()->mapToGlobal(at)); });
    }
}

bool HouseplantPages::eventFilter(QObject *watched, QEvent *event)
{
    // A press empties the name box but leaves the list as it is; the query runs again on the next
    // key release. Events are watched, not consumed, so the box still handles them itself.
    if (watched == Edit5) {
        if (event->type() == QEvent::MouseButtonPress)
            Edit5->clear();
        else if (event->type() == QEvent::KeyRelease)
            Kovri::runCommand(TabSheet3, [this] { Edit5KeyUp(); });
    } else if (watched == m_varietyViewport && event->type() == QEvent::MouseMove) {
        // Compared by address only: the grid may be half-way through its
        // destruction when its viewport's last events arrive.
        emit varietyGridEntered();
    }
    return QObject::eventFilter(watched, event);
}

// --- what the current records show ---------------------------------------------------

void HouseplantPages::showSpecies()
{
    // The boxes are filled from the record, which is no edit of it.
    m_showingSpecies = true;
    // There is no null check because the constructor calls and connects this method only when a
    // module exists.
    Dataset *flora = m_module->flora;
    const bool current = flora->isOpen() && !flora->isEmpty();
    // With no current species the description and the care boxes are emptied, so nothing of the
    // previous record stays on show.
    DBMemo1->setPlainText(current ? flora->text(QStringLiteral("memo")) : QString());
    for (int i = 0; i < RecordEdits::careFieldCount; ++i) {
        const QString text =
            current ? flora->text(QLatin1String(RecordEdits::careFields[i])) : QString();
        // Text that already matches is left alone. While the user types, the edit comes back here
        // through rowUpdated, and setPlainText would send the cursor to the start and drop the
        // box's undo history.
        if (careBoxes[i]->toPlainText() != text)
            careBoxes[i]->setPlainText(text);
        // Without a current record the boxes are locked, as typed text would have no row to go to.
        careBoxes[i]->setReadOnly(!current);
    }
    m_showingSpecies = false;
}

void HouseplantPages::careBoxEdited(int index)
{
    // Ignores changes that come from filling the boxes; otherwise merely moving to another species
    // would write to its record.
    if (m_showingSpecies || !m_module)
        return;
    Kovri::runCommand(TabSheet4, [this, index] {
        m_showingSpecies = true; // the edit buffer echoes back through rowUpdated
        // Each change of text is passed on at once, so the record follows the typing and there is
        // no separate save step on this page.
        RecordEdits::setCareText(*m_module->flora, index, careBoxes[index]->toPlainText());
        m_showingSpecies = false;
    });
    // Reset again out here because an exception in setCareText skips the reset inside the command.
    // A flag left true would make the page ignore further typing until the next showSpecies.
    m_showingSpecies = false;
}

void HouseplantPages::picAfterScroll()
{
    if (!m_module)
        return;
    Dataset *pic = m_module->pic;
    // May be null when the host offers no variety dialog, hence the checks before each use. The
    // dialog shows the same photo as the page.
    VarietyDialog *form17 = offered(m_host.varietyDialog);
    const bool current = pic->isOpen() && !pic->isEmpty();
    const QByteArray bytes = current ? pic->blob(QStringLiteral("pic")) : QByteArray();
    // Both pictures are cleared before decoding, so a variety with no photo or an unreadable one
    // does not keep the photo of the previous variety.
    Image21->clear();
    if (form17)
        form17->setPicture(QByteArray());
    if (!bytes.isEmpty()) {
        // Limits the decoding size to between 64x64 and 640x480, each side on its own. A label of
        // 900x300 gives 640x300, and one of 40x500 gives 64x480. The lower limit keeps the size
        // usable while the label is still very small.
        const QSize room = Image21->size().boundedTo(QSize(640, 480)).expandedTo(QSize(64, 64));
        const DecodedPicture picture = decodePicture(bytes, PictureKind::Jpeg, room);
        if (!picture.ok()) {
            // Told once each time the record becomes current, though several
            // notifications of the move arrive.
            const QVariant kod = pic->value(QStringLiteral("kod"));
            // If variety 12 has a broken photo, the first notification shows the message and
            // stores 12, and the later ones stay silent. Moving to a variety that shows properly
            // or has no photo resets the key, so a return to 12 reports it again.
            if (kod != m_reportedKod)
                Kovri::showError(TabSheet3, picture.problem == notJpegText
                                                ? QStringLiteral("Фото не в формате JPEG.")
                                                : picture.problem);
            m_reportedKod = kod;
            // Leaves early to keep m_reportedKod, which the normal end of the method resets; the
            // note is still shown.
            return finishNote();
        } else {
            Image21->setPixmap(QPixmap::fromImage(picture.image));
            // The dialog gets the stored bytes, not the image decoded to fit this page.
            if (form17)
                form17->setPicture(bytes);
        }
    }
    m_reportedKod = QVariant();
    finishNote();
}

void HouseplantPages::finishNote()
{
    // Both ways out of picAfterScroll end here, after its null check on the module. An empty note
    // hides the box, and so does a missing record.
    Dataset *pic = m_module->pic;
    const bool current = pic->isOpen() && !pic->isEmpty();
    const QString note = current ? pic->text(QStringLiteral("memo")) : QString();
    DBMemo2->setPlainText(note);
    DBMemo2->setVisible(!note.isEmpty());
}

// --- the filter -------------------------------------------------------------------------

void HouseplantPages::runFilter()
{
    // Typing a name or choosing a family while the box is unchecked changes nothing in the list;
    // the values take effect once the filter is switched on.
    if (!m_module || !m_module->flora->hasDatabase() || !CheckBox6->isChecked())
        return;
    // Both conditions are read afresh from the controls on each run, with -1 passed when no family
    // is chosen.
    const FilterQuery q =
        Houseplants::speciesFilter(Edit5->text(), DBLookupComboboxEh5->keyInt(-1), nameHint);
    m_module->flora->narrow(q.sql, q.params);
}

void HouseplantPages::Edit5KeyUp()
{
    runFilter();
}

void HouseplantPages::DBLookupComboboxEh5Change()
{
    runFilter();
}

void HouseplantPages::CheckBox6Click()
{
    // Does the work when the box has just been checked and returns at once when it has been
    // unchecked; the block below handles that second case.
    runFilter();
    if (!CheckBox6->isChecked() && m_module && m_module->flora->hasDatabase()) {
        Dataset *flora = m_module->flora;
        // The dataset is closed before its query is replaced and then opened again. Its closed and
        // opened signals reach showSpecies, which empties the boxes and fills them from the new
        // current row.
        flora->close();
        flora->setSql(floraSql);
        flora->open();
    }
}

void HouseplantPages::Button8Click()
{
    // Hides the panel only. CheckBox6 keeps its state, so a filter that is on continues to narrow
    // the list.
    Panel36->hide();
}

void HouseplantPages::showFilterOn(QWidget *page)
{
    // Any page other than TabSheet4 gets the slot of the houseplants page.
    QVBoxLayout *slot = page == TabSheet4 ? m_filterSlot4 : m_filterSlot3;
    // The panel is moved only when it sits on the other page. setParent hides a widget, so show()
    // has to come after the move.
    if (Panel36->parentWidget() != slot->parentWidget()) {
        Panel36->setParent(slot->parentWidget());
        slot->addWidget(Panel36);
    }
    Panel36->show();
}

void HouseplantPages::switchFilterOff()
{
    // As a click would: the list goes back to every species.
    if (CheckBox6->isChecked())
        CheckBox6->click();
}

// --- commands ---------------------------------------------------------------------------

template <typename Dialog>
Dialog *HouseplantPages::dialog(const std::function<Dialog *()> &offer) const
{
    // The modal runs are handed over at each opening, not once, so a replacement made through
    // host() reaches the dialog as well.
    Dialog *dialog = offered(offer);
    if (dialog)
        dialog->setModalRuns(m_host.modal);
    return dialog;
}

bool HouseplantPages::runDialog(RecordDialog *dialog, RecordDialog::Mode mode)
{
    if (!dialog)
        return false;
    // The mode must be set before the dialog runs, because it is read when the dialog is shown.
    // The result tells whether there was a dialog to run, not whether a record was saved.
    dialog->setMode(mode);
    m_host.modal.run(dialog);
    return true;
}

// Without the database the commands do nothing, and so does editing on an
// empty list; a variety needs its species.
void HouseplantPages::addSpecies()
{
    // Asks for an open dataset, not a filled one, so that the first species can be added to an
    // empty list.
    if (!m_module || !m_module->flora->isOpen())
        return;
    runDialog(dialog(m_host.houseplantDialog), RecordDialog::Add);
}

void HouseplantPages::editSpecies()
{
    if (!m_module || m_module->flora->isEmpty())
        return;
    runDialog(dialog(m_host.houseplantDialog), RecordDialog::Edit);
}

void HouseplantPages::deleteSpecies()
{
    // Deletes through m_undo and not directly on the dataset, which is what lets undoDelete bring
    // the row back.
    if (m_module && !m_module->flora->isEmpty())
        m_undo->removeCurrent(*m_module->flora, {QStringLiteral("rus"), QStringLiteral("lat")});
}

void HouseplantPages::addVariety()
{
    // pic may be empty here, since this is how a species gets its first variety, but flora must
    // have a current species for it to belong to.
    if (!m_module || !m_module->pic->isOpen() || m_module->flora->isEmpty())
        return;
    runDialog(dialog(m_host.varietyDialog), RecordDialog::Add);
}

void HouseplantPages::editVariety()
{
    if (!m_module || m_module->pic->isEmpty())
        return;
    runDialog(dialog(m_host.varietyDialog), RecordDialog::Edit);
}

void HouseplantPages::deleteVariety()
{
    if (m_module && !m_module->pic->isEmpty())
        m_undo->removeCurrent(*m_module->pic, {QStringLiteral("naz")});
}

void HouseplantPages::undoDelete()
{
    // Works for both grids, because species and varieties are deleted through this same object.
    m_undo->undo();
}

void HouseplantPages::addVarietyPhoto()
{
    const QString file =
        m_host.modal.choose(TabSheet3, pictureFileFilter(), QStringLiteral("varietyphoto"));
    // An empty name means that no file was chosen. The checks for a module and a current variety
    // are in loadVarietyPhoto, which is public and can be called with a file name directly.
    if (!file.isEmpty())
        loadVarietyPhoto(file);
}

void HouseplantPages::loadVarietyPhoto(const QString &fileName)
{
    if (!m_module)
        return;
    Dataset *pic = m_module->pic;
    if (pic->isEmpty())
        return;
    storePictureFile(*pic, QStringLiteral("pic"), fileName, PictureKind::Jpeg);
    // Refreshes the page and the variety dialog from the stored record, so what they show is the
    // photo as saved, not the chosen file. If storing throws, this step is skipped.
    picAfterScroll();
}

} // namespace Kovri
