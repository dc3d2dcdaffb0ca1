/*
 * Builds the aquarium catalogue pages, one class serving fish and plants and another the diseases,
 * and keeps each in step with the current record of its dataset. A move in the list leads through
 * followCurrentRecord() to afterScroll(), which fills the texts, decodes the stored picture and
 * hands the same bytes to the record dialog. On the fish and plant page the filter panel and the
 * tank's check box feed runFilter(), which narrows the list, while showAll() restores it. Work
 * that may throw is run through connectCommand or runCommand.
 */
#include "catalogues/aquariumpages.h"

#include "catalogues/aquariumrecorddialog.h"
#include "catalogues/deletionundo.h"
#include "catalogues/diseasedialog.h"
#include "catalogues/fishdialog.h"
#include "catalogues/myaquarium.h"
#include "catalogues/plantdialog.h"
#include "catalogues/rules/aquariumfilter.h"
#include "controls/datasetgrid.h"
#include "controls/fittedpicture.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/datamodules.h"
#include "data/dberror.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace Kovri {

namespace Aquarium {

// Throws DbError with the decoder's message when the bytes are no picture of the accepted kind, so
// callers deal with an empty field first and drop the old photo before calling. Fish and plants
// accept JPEG only, diseases bitmaps as well.
QImage decodePhoto(const QByteArray &bytes, bool bitmapToo)
{
    // Decoded no larger than the page's photo ever grows.
    const DecodedPicture picture = decodePicture(
        bytes, bitmapToo ? PictureKind::JpegOrBitmap : PictureKind::Jpeg, QSize(1024, 1024));
    if (!picture.ok())
        throw DbError(picture.problem);
    return picture.image;
}

} // namespace Aquarium

namespace {

constexpr int photoWidth = 260;
constexpr int photoHeight = 195;

// A water box takes a number as typed: up to two digits, then a decimal
// part after "," or "." (pH 6,5); anything else is refused at the key.
QLineEdit *waterFilterBox(QWidget *parent, const char *name, const QString &hint)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // Five characters is the longest text the pattern below allows, as in "12,34".
    e->setMaxLength(5);
    // The whole pattern is optional so that the box can be emptied again. "24", "6,5" and "7."
    // pass; "245" and ",5" are refused. The box owns the validator.
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([0-9]{1,2}([.,][0-9]{0,2})?)?")), e));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00,00")) + 14);
    e->setToolTip(hint);
    return e;
}

// The page shows the current record of `list` again on every move, when the
// list closes, and when a change of the current record is saved (a new
// photo); the edits on the way there do not count.
void followCurrentRecord(QWidget *page, Dataset *list, const std::function<void()> &show)
{
    // Showing a record can throw on a bad picture, and runCommand keeps that inside the slot. With
    // the page as context object the connections end when the page is destroyed.
    const auto run = [page, show] { Kovri::runCommand(page, show); };
    QObject::connect(list, &Dataset::currentChanged, page, run);
    QObject::connect(list, &Dataset::closed, page, run);
    QObject::connect(list, &Dataset::rowUpdated, page, [list, run](int index) {
        // recNo() counts from 1 and the index from 0, so record 3 answers to index 2. The state
        // test leaves out updates that arrive while the record is still being edited.
        if (index == list->recNo() - 1 && list->state() == Dataset::State::Browse)
            run();
    });
}

} // namespace

// --- the fish and plant pages -------------------------------------------------------

AquariumListPage::AquariumListPage(Kind kind, AquariumModule *module, PageHost host,
                                   QWidget *parent)
    : QWidget(parent), m_kind(kind), m_host(std::move(host))
{
    const bool fish = kind == Fish;
    // The datasets are taken only when there is a module. The page is built either way, and its
    // commands test m_list before they use it.
    if (module) {
        m_list = fish ? module->a : module->rast;
        m_families = fish ? module->sem : module->Semrast;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    // Upper area: card and grid.
    m_upper = new QWidget(this);
    m_upper->setObjectName(fish ? QStringLiteral("Panel36") : QStringLiteral("Panel37"));
    auto *upperLayout = new QHBoxLayout(m_upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    Card = new QWidget(m_upper);
    Card->setObjectName(fish ? QStringLiteral("FishCard") : QStringLiteral("PlantCard"));
    m_cardLayout = new QVBoxLayout(Card);
    auto *form = new QFormLayout;
    // The order and number of these captions must match the values fillCard() builds, since they
    // are paired by index: seven lines for fish, six for plants, which have no feed.
    QStringList captions{QStringLiteral("Название лат."), QStringLiteral("Название рус."),
                         QStringLiteral("Семейство")};
    if (fish)
        captions << QStringLiteral("Корм");
    captions << QStringLiteral("Темп. min       max") << QStringLiteral("pH")
             << QStringLiteral("Жесткость");
    for (const QString &caption : captions) {
        auto *value = new QLabel(Card);
        // The size is read before the label is appended, so the names count from CardValue0.
        value->setObjectName(QStringLiteral("CardValue%1").arg(m_cardValues.size()));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A long name is cut rather than widening the page.
        value->setMinimumWidth(60);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        form->addRow(caption, value);
        m_cardValues << value;
    }
    m_cardLayout->addLayout(form);
    m_cardLayout->addStretch(1);
    // The page starts in grid view; isCardView() reads this hidden state, and no separate flag is
    // kept.
    Card->hide();
    upperLayout->addWidget(Card);

    grid = new DatasetGrid(m_upper);
    grid->setColumnFitting(true);
    grid->setObjectName(fish ? QStringLiteral("DBGridEh3") : QStringLiteral("DBGridEh4"));
    // The order matters beyond looks: setFullControl() reveals the hidden columns by position, so
    // they must stay behind the visible ones. A visible column added here shifts the number it
    // starts from.
    std::vector<DbGridColumn> columns{
        DbGridColumn(QStringLiteral("Naz"), QStringLiteral("Название (лат)"), 170),
        DbGridColumn(QStringLiteral("Rus"), QStringLiteral("Русское название"), 150),
        DbGridColumn(QStringLiteral("semmm"), QStringLiteral("Семейство"), 110)};
    if (fish)
        columns.push_back(DbGridColumn(QStringLiteral("pitanie"), QStringLiteral("Корм"), 80));
    const char *water[][2] = {{"GHSodm", "Жесткость|min"},  {"GHSod", "Жесткость|max"},
                              {"PHSodm", "pH|min"},         {"PHSod", "pH|max"},
                              {"Tsodm", "Температура|min"}, {"Tsod", "Температура|max"}};
    // Field names are ASCII and may be read as Latin-1, but the titles are Cyrillic and have to be
    // decoded as UTF-8.
    for (const auto &w : water)
        columns.push_back(DbGridColumn(QLatin1String(w[0]), QString::fromUtf8(w[1]), 46));
    if (fish) {
        const char *more[][2] = {{"Razmer", "Размер"},
                                 {"Let", "Лет"},
                                 {"razmnog", "Икромечущая"},
                                 {"hish", "Хищная"},
                                 {"stay", "Стайная"},
                                 {"sloy", "Слой обитания"},
                                 {"KHSod", ""},
                                 {"KHSodm", ""},
                                 {"V", "Объем воды"},
                                 {"www", "Ссылка"},
                                 {"WWWpic", "Ссылка картинки"}};
        for (const auto &m : more)
            columns.push_back(DbGridColumn(QLatin1String(m[0]), QString::fromUtf8(m[1])).hidden());
    } else {
        columns.push_back(DbGridColumn(QStringLiteral("www"), QStringLiteral("Ссылка")).hidden());
        columns.push_back(
            DbGridColumn(QStringLiteral("wwwpic"), QStringLiteral("Ссылка картинки")).hidden());
    }
    grid->setColumns(std::move(columns));
    // Editing in the grid stays off until setFullControl() turns it on.
    grid->setReadOnly(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFooterVisible(true);
    grid->setFooterCurrentValue(QStringLiteral("Naz"), QStringLiteral("Rus"));
    grid->setDataset(m_list);
    upperLayout->addWidget(grid, 1);

    ViewButton = new QPushButton(QStringLiteral(">>>"), m_upper);
    ViewButton->setObjectName(fish ? QStringLiteral("Button8") : QStringLiteral("Button9"));
    ViewButton->setToolTip(QStringLiteral("Сменить вид"));
    ViewButton->setFixedSize(30, 20);
    // The row marks are kept at least as wide as the button, which placeViewButton() lays over the
    // corner above them.
    grid->verticalHeader()->setMinimumWidth(30);
    Kovri::connectCommand(ViewButton, &QPushButton::clicked, this, [this] { ViewButtonClick(); });
    // The button is in no layout, so eventFilter() watches both widgets and puts it back when
    // either moves or changes size.
    m_upper->installEventFilter(this);
    grid->installEventFilter(this);
    layout->addWidget(m_upper, 3);

    // Lower area: filter panel, name line and description, photo.
    auto *lower = new QWidget(this);
    lower->setObjectName(fish ? QStringLiteral("Panel38") : QStringLiteral("Panel41"));
    m_lowerLayout = new QHBoxLayout(lower);
    m_lowerLayout->setContentsMargins(0, 0, 0, 0);

    FilterPanel = new QWidget(lower);
    FilterPanel->setObjectName(fish ? QStringLiteral("Panel39") : QStringLiteral("Panel40"));
    auto *filterLayout = new QGridLayout(FilterPanel);
    FilterCheckBox = new QCheckBox(QStringLiteral("Включить фильтр"), FilterPanel);
    FilterCheckBox->setObjectName(QStringLiteral("CheckBox1"));
    NameEdit = new QLineEdit(QStringLiteral("Название"), FilterPanel);
    NameEdit->setObjectName(QStringLiteral("Edit1"));
    NameEdit->setPlaceholderText(QStringLiteral("Название"));
    NameEdit->installEventFilter(this);
    FamilyLookup = new LookupComboBox(FilterPanel);
    FamilyLookup->setObjectName(QStringLiteral("DBLookupComboboxEh1"));
    FamilyLookup->setToolTip(QStringLiteral("Семейство"));
    FamilyLookup->setListSource(m_families, QStringLiteral("sem"), QStringLiteral("semm"));
    // Set before keyValueChanged is connected below, so building the page does not run the filter.
    FamilyLookup->setKeyValue(-1);
    TemperatureEdit = waterFilterBox(FilterPanel, "Edit2", QStringLiteral("Температура воды"));
    PhEdit = waterFilterBox(FilterPanel, "Edit3", QStringLiteral("Кислотность (pH)"));
    HardnessEdit = waterFilterBox(FilterPanel, "Edit4", QStringLiteral("Жесткость"));
    HideFilterButton = new QPushButton(QStringLiteral(">"), FilterPanel);
    HideFilterButton->setObjectName(QStringLiteral("Button1"));
    HideFilterButton->setToolTip(QStringLiteral("скрыть"));
    HideFilterButton->setFixedWidth(24);
    filterLayout->addWidget(FilterCheckBox, 0, 0, 1, 3);
    filterLayout->addWidget(HideFilterButton, 0, 3);
    filterLayout->addWidget(NameEdit, 1, 0, 1, 4);
    filterLayout->addWidget(FamilyLookup, 2, 0, 1, 4);
    auto *waterRow = new QHBoxLayout;
    waterRow->addWidget(new QLabel(QStringLiteral("t°"), FilterPanel));
    waterRow->addWidget(TemperatureEdit);
    waterRow->addWidget(new QLabel(QStringLiteral("pH"), FilterPanel));
    waterRow->addWidget(PhEdit);
    waterRow->addWidget(new QLabel(QStringLiteral("dGH"), FilterPanel));
    waterRow->addWidget(HardnessEdit);
    waterRow->addStretch(1);
    filterLayout->addLayout(waterRow, 3, 0, 1, 4);
    TankCheckBox = new QCheckBox(QStringLiteral("подходит к моему аквариуму"), FilterPanel);
    TankCheckBox->setObjectName(QStringLiteral("TankCheckBox"));
    TankCheckBox->setToolTip(
        QStringLiteral("Только те, чьи диапазоны воды пересекаются с общими диапазонами списка "
                       "«Мой аквариум»"));
    filterLayout->addWidget(TankCheckBox, 4, 0, 1, 4);
    filterLayout->setRowStretch(5, 1);
    FilterPanel->setFixedWidth(230);
    FilterPanel->hide();
    m_lowerLayout->addWidget(FilterPanel);
    // The name box is in this loop although it was given the filter above; Qt then only moves the
    // filter to the front, and each event still arrives once.
    for (QLineEdit *e : {NameEdit, TemperatureEdit, PhEdit, HardnessEdit})
        e->installEventFilter(this);
    Kovri::connectCommand(FamilyLookup, &KeyedComboBox::keyValueChanged, this,
                          [this] { runFilter(); });
    // The signal is clicked and not toggled: a setChecked() in code, as in FilterOffClick(), must
    // not run the command.
    Kovri::connectCommand(FilterCheckBox, &QCheckBox::clicked, this,
                          [this] { FilterCheckBoxClick(); });
    Kovri::connectCommand(HideFilterButton, &QPushButton::clicked, this,
                          [this] { HideFilterClick(); });
    Kovri::connectCommand(TankCheckBox, &QCheckBox::clicked, this, [this] { TankCheckBoxClick(); });
    // The list's fish and plants narrow the list anew as the list changes.
    if (MyAquarium *tank = offered(m_host.myAquarium))
        connect(tank, &MyAquarium::changed, this, [this] {
            // A change of the tank matters to the list only while the tank's check box is on;
            // otherwise no query is run.
            if (TankCheckBox->isChecked())
                Kovri::runCommand(this, [this] { runFilter(); });
        });

    auto *text = new QVBoxLayout;
    NameLabel = new QLabel(lower);
    NameLabel->setObjectName(fish ? QStringLiteral("Label40") : QStringLiteral("Label41"));
    QFont big = NameLabel->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 2);
    NameLabel->setFont(big);
    NameLabel->setMinimumWidth(60); // a long name is cut rather than widening the page
    Memo = new QPlainTextEdit(lower);
    Memo->setObjectName(fish ? QStringLiteral("DBMemo1") : QStringLiteral("DBMemo2"));
    Memo->setReadOnly(true);
    text->addWidget(NameLabel);
    text->addWidget(Memo, 1);
    m_lowerLayout->addLayout(text, 1);

    // The photo shrinks with a narrow window instead of widening it.
    Photo = new FittedPicture(lower);
    Photo->setObjectName(fish ? QStringLiteral("Image21") : QStringLiteral("Image22"));
    Photo->setToolTipDuration(-1);
    Photo->setAlignment(Qt::AlignCenter);
    Photo->setMaximumSize(photoWidth, photoHeight);
    // Hidden until afterScroll() finds a record that has a picture.
    Photo->hide();
    m_lowerLayout->addWidget(Photo);
    layout->addWidget(lower, 2);

    Popup = new QMenu(this);
    Popup->setObjectName(fish ? QStringLiteral("PopupMenu3") : QStringLiteral("PopupMenu4"));
    Kovri::addMenuCommand(Popup, "Add", QStringLiteral("Добавить..."), this,
                          [this] { AddClick(); });
    Kovri::addMenuCommand(Popup, "Edit", QStringLiteral("Редактировать..."), this,
                          [this] { EditClick(); });
    Kovri::addMenuCommand(Popup, "Delete", QStringLiteral("Удалить"), this,
                          [this] { DeleteClick(); });
    // One object does the deleting and the restoring for this page; it adds its own command to the
    // menu here and is given the dataset to watch further down.
    m_undo = new DeletionUndo(this, m_host);
    m_undo->addMenuCommand(Popup, this);
    QMenu *filter = Popup->addMenu(QStringLiteral("Фильтр"));
    filter->setObjectName(QStringLiteral("Filter"));
    Kovri::addMenuCommand(filter, "FilterShow", QStringLiteral("Показать"), this,
                          [this] { FilterShowClick(); });
    Kovri::addMenuCommand(filter, "FilterOff", QStringLiteral("Отключить"), this,
                          [this] { FilterOffClick(); });
    Kovri::addMenuCommand(Popup, "Photo", QStringLiteral("Добавить (изменить) фото"), this,
                          [this] { PhotoClick(); });
    Popup->addSeparator();
    Kovri::addMenuCommand(Popup, "AddToTank", QStringLiteral("Добавить в аквариум"), this,
                          [this] { AddToTankClick(); });
    Kovri::addMenuCommand(Popup, "OpenPlanner", QStringLiteral("Мой аквариум..."), this,
                          [this] { OpenPlannerClick(); });
    Popup->addSeparator();
    Kovri::addMenuCommand(Popup, "Appearance", QStringLiteral("Настроить внешний вид"), this,
                          [this] { AppearanceClick(); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { Popup->popup(grid->viewport()->mapToGlobal(at)); });

    if (m_list) {
        followCurrentRecord(this, m_list, [this] { afterScroll(); });
        // The three signals have the same signature, which is what allows one loop to connect them
        // all to countsChanged.
        for (auto signal : {&Dataset::opened, &Dataset::layoutReset, &Dataset::stateChanged})
            connect(m_list, signal, this, &AquariumListPage::countsChanged);
        m_undo->watch(m_list, grid);
    }
}

// The result goes straight into the SQL text of runFilter() and showAll(), so it has to remain a
// fixed name and never something typed.
QString AquariumListPage::table() const
{
    return m_kind == Fish ? QStringLiteral("a") : QStringLiteral("rast");
}

// May be null when the host offers no dialog, and every caller checks for that.
AquariumRecordDialog *AquariumListPage::dialog() const
{
    if (m_kind == Fish)
        return offered(m_host.fishDialog);
    return offered(m_host.plantDialog);
}

// Does nothing when there is no dialog, so afterScroll() can call it for every record.
void AquariumListPage::setDialogPicture(const QByteArray &bytes)
{
    if (auto *d = qobject_cast<AquariumRecordDialog *>(dialog()))
        d->setPicture(bytes);
}

void AquariumListPage::setFullControl()
{
    const auto editable = QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed;
    grid->setReadOnly(false);
    grid->setEditTriggers(editable);
    // The first hidden column: three name columns, the feed and six water columns make 10 for
    // fish; plants have no feed and make 9. The number must follow the column list in the
    // constructor.
    const int from = m_kind == Fish ? 10 : 9;
    const auto &columns = grid->datasetModel()->columns();
    for (int c = from; c < int(columns.size()); ++c)
        grid->setColumnVisible(columns[size_t(c)].field, true);
}

// isHidden() tells whether the card itself was hidden, whereas isVisible() would also be false
// while the page is not on the screen.
bool AquariumListPage::isCardView() const
{
    return !Card->isHidden();
}

// There is a single photo widget, and it moves between the card and the lower area. It is taken
// out of its old layout, given the new parent and size rules, and put into the new layout, in both
// directions.
void AquariumListPage::setCardView(bool card)
{
    if (card) {
        // The card takes the room its lines ask for and the grid the rest;
        // the window itself never grows for the card.
        Card->show();
        m_lowerLayout->removeWidget(Photo);
        Photo->setParent(Card);
        Photo->setMinimumSize(0, 0);
        // The fixed limits of the lower area are lifted, or the photo could not grow with the
        // card.
        Photo->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        Photo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Index 1 lies between the form and the stretch that closes the card.
        m_cardLayout->insertWidget(1, Photo, 1);
        ViewButton->setText(QStringLiteral("<<<"));
    } else {
        Card->hide();
        m_cardLayout->removeWidget(Photo);
        Photo->setParent(m_lowerLayout->parentWidget());
        Photo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The limits of the lower area come back; the card view had lifted them.
        Photo->setMaximumSize(photoWidth, photoHeight);
        m_lowerLayout->addWidget(Photo);
        ViewButton->setText(QStringLiteral(">>>"));
    }
    // Re-parenting hides a widget: the photo shows again when it has one.
    Photo->setVisible(!m_photo.isNull());
    // The photo is scaled anew from the full decoded image, since the room for it depends on the
    // view just chosen. Scaling the shown pixmap instead would lose quality at every switch.
    showPhoto(m_photo);
    // The layout is worked out at once, because placeViewButton() reads the grid's position, which
    // would otherwise still be that of the old view.
    m_upper->layout()->activate();
    placeViewButton();
}

void AquariumListPage::placeViewButton()
{
    // In the grid's corner above the row marks, which are as wide as the
    // button: it covers no title.
    const int frame = grid->frameWidth();
    // At least 20 high, else as high as the titles: a title row of 34 gives 34, one of 16 gives
    // 20.
    const int height = std::max(20, grid->horizontalHeader()->height());
    ViewButton->setFixedSize(grid->verticalHeader()->width(), height);
    ViewButton->move(grid->x() + frame, grid->y() + frame);
    // The button and the grid are siblings, and the one on top gets the clicks.
    ViewButton->raise();
}

void AquariumListPage::ViewButtonClick()
{
    setCardView(!isCardView());
}

// Without the database the commands do nothing, and so does editing on an
// empty list: the category already says there is no data.
void AquariumListPage::AddClick()
{
    if (!m_list || !m_list->isOpen())
        return;
    if (AquariumRecordDialog *d = dialog()) {
        // Mode and modal runner are set before every run, because the same dialog also serves
        // EditClick() and keeps what it was last given.
        d->setMode(RecordDialog::Add);
        d->setModalRuns(m_host.modal);
        m_host.modal.run(d);
    }
}

// Unlike adding, editing needs a current record, so an empty list ends it as well.
void AquariumListPage::EditClick()
{
    if (!m_list || !m_list->isOpen() || m_list->isEmpty())
        return;
    if (AquariumRecordDialog *d = dialog()) {
        d->setMode(RecordDialog::Edit);
        d->setModalRuns(m_host.modal);
        m_host.modal.run(d);
    }
}

void AquariumListPage::DeleteClick()
{
    if (m_list && m_list->isOpen() && !m_list->isEmpty())
        m_undo->removeCurrent(*m_list, {QStringLiteral("Naz"), QStringLiteral("Rus")});
}

void AquariumListPage::UndoDeleteClick()
{
    m_undo->undo();
}

void AquariumListPage::FilterShowClick()
{
    FilterPanel->show();
}

// With the panel's filter on, click() unticks it and FilterCheckBoxClick() reloads the list. With
// only the tank's box on, showAll() is called directly. With both off nothing is reloaded.
void AquariumListPage::FilterOffClick()
{
    // As a click would: the list goes back to every record, the tank's
    // narrowing off too.
    const bool byTank = TankCheckBox->isChecked();
    // Unticked before the click below, so that the click's handler finds both boxes off and shows
    // every record. This call does not emit clicked and runs no command of its own.
    TankCheckBox->setChecked(false);
    if (FilterCheckBox->isChecked())
        FilterCheckBox->click();
    else if (byTank)
        showAll();
}

void AquariumListPage::HideFilterClick()
{
    FilterPanel->hide();
}

void AquariumListPage::PhotoClick()
{
    if (!m_list || !m_list->isOpen() || m_list->isEmpty())
        return;
    const QString file = m_host.modal.choose(this, pictureFileFilter());
    // An empty name means that the user cancelled.
    if (file.isEmpty())
        return;
    // Only JPEG is taken, the one kind afterScroll() decodes for this page. The saved change comes
    // back through rowUpdated, which shows the new photo.
    storePictureFile(*m_list, QStringLiteral("pic"), file, PictureKind::Jpeg);
}

void AquariumListPage::AppearanceClick()
{
    if (m_host.openSettings)
        m_host.openSettings(m_kind == Fish ? 8 : 15);
}

// Builds the query from what the panel and the tank hold at this moment and narrows the list with
// it. When neither is switched on it returns without touching the list, so going back to all
// records is left to the callers through showAll().
void AquariumListPage::runFilter()
{
    if (!m_list || !m_list->hasDatabase())
        return;
    Aquarium::FilterInput input;
    input.name = NameEdit->text();
    // No chosen family gives 0, and the -1 set at the start is passed on as it is; neither is a
    // family to filter by.
    input.family = FamilyLookup->keyValue().isValid() ? FamilyLookup->keyValue().toInt() : 0;
    input.temperature = Aquarium::waterBoxValue(TemperatureEdit->text());
    input.ph = Aquarium::waterBoxValue(PhEdit->text());
    input.hardness = Aquarium::waterBoxValue(HardnessEdit->text());
    MyAquarium *tank = offered(m_host.myAquarium);
    // The tank counts only if its box is ticked and the host offers one.
    const bool byTank = TankCheckBox->isChecked() && tank;
    if (!FilterCheckBox->isChecked() && !byTank)
        return;
    // The tank's ranges narrow the list also while the panel's filter is off.
    if (!FilterCheckBox->isChecked())
        input = Aquarium::FilterInput();
    const Aquarium::TankFilter filter =
        byTank ? Aquarium::tankFilter(tank->plan()) : Aquarium::TankFilter();
    // A null pointer says that the tank takes no part, which is different from passing an empty
    // tank filter.
    const Aquarium::FilterQuery q =
        Aquarium::filterQuery(table(), input, byTank ? &filter : nullptr);
    m_list->narrow(q.sql, q.params);
}

void AquariumListPage::showAll()
{
    if (!m_list || !m_list->hasDatabase())
        return;
    // The list is closed before its statement is replaced and opened again after it. Closing also
    // runs the page's refresh, so the texts and the photo of the old record go.
    m_list->close();
    m_list->setSql(Aquarium::unfilteredSql(table()));
    m_list->open();
}

// The box has already changed when clicked arrives. Ticked, runFilter() applies the panel.
// Unticked with the tank's box still on, it narrows by the tank alone. With both off it returns at
// once and showAll() brings back every record.
void AquariumListPage::FilterCheckBoxClick()
{
    runFilter();
    if (!FilterCheckBox->isChecked() && !TankCheckBox->isChecked())
        showAll();
}

// The counterpart of FilterCheckBoxClick(): unticking the tank leaves the panel's filter in force
// if that is on, and otherwise shows everything.
void AquariumListPage::TankCheckBoxClick()
{
    runFilter();
    if (!FilterCheckBox->isChecked() && !TankCheckBox->isChecked())
        showAll();
}

void AquariumListPage::AddToTankClick()
{
    MyAquarium *tank = offered(m_host.myAquarium);
    if (!tank || !m_list || !m_list->isOpen() || m_list->isEmpty())
        return;
    // The tank is handed the Latin name, so a record where it is blank cannot be added and is
    // passed over.
    const QString latin = m_list->text(QStringLiteral("Naz")).trimmed();
    if (latin.isEmpty())
        return;
    const bool fish = m_kind == Fish;
    // Only fish are asked for "stay": the test for fish comes first, so the field is not looked up
    // in the plant list.
    const bool schooling = fish && m_list->value(QStringLiteral("stay")).toBool();
    tank->add(fish, latin, Aquarium::countAdded(fish, schooling));
}

void AquariumListPage::OpenPlannerClick()
{
    if (m_host.openPlanner)
        m_host.openPlanner();
}

// Scales a copy for the screen and leaves m_photo at full size. A null image empties the widget.
void AquariumListPage::showPhoto(const QImage &image)
{
    if (image.isNull()) {
        Photo->clear();
        return;
    }
    // In the card the photo's present size counts, but never less than the lower area's in either
    // direction: 100 by 300 becomes 260 by 300. Without that floor a widget not laid out yet would
    // give a tiny picture.
    const QSize room = isCardView() ? Photo->size().expandedTo(QSize(photoWidth, photoHeight))
                                    : QSize(photoWidth, photoHeight);
    // The shape is kept: 1024 by 768 fills 260 by 195 exactly, while 600 by 800 becomes 146 by
    // 195.
    Photo->setPixmap(
        QPixmap::fromImage(image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Writes empty texts when there is no open list or no record, so nothing of the previous record
// remains.
void AquariumListPage::fillCard()
{
    const bool any = m_list && m_list->isOpen() && !m_list->isEmpty();
    auto field = [&](const char *name) {
        return any ? DatasetModel::valueText(m_list->value(QLatin1String(name))) : QString();
    };
    // Joins minimum and maximum with a wide gap, to stand under the "min       max" of the
    // caption: 22 and 26 are shown as "22          26".
    auto pair = [&](const char *low, const char *high) {
        return any ? field(low) + QStringLiteral("          ") + field(high) : QString();
    };
    QStringList values{field("Naz"), field("Rus"), field("semmm")};
    if (m_kind == Fish)
        values << field("pitanie");
    values << pair("Tsodm", "Tsod") << pair("PHSodm", "PHSod") << pair("GHSodm", "GHSod");
    // Safe by index only while the constructor makes one label for each of these values; a line
    // added here needs its caption there.
    for (int i = 0; i < values.size(); ++i)
        m_cardValues[i]->setText(values[i]);
    NameLabel->setText(field("Naz"));
    Memo->setPlainText(field("memo"));
}

// Shows the current record. The texts come first, so a picture that cannot be decoded still leaves
// the card and the description of the right record on the page.
void AquariumListPage::afterScroll()
{
    fillCard();
    const bool any = m_list && m_list->isOpen() && !m_list->isEmpty();
    const QByteArray bytes = any ? m_list->blob(QStringLiteral("pic")) : QByteArray();
    // The two tables spell this field differently, as the hidden columns of the grid do.
    const QString source =
        any ? m_list->text(m_kind == Fish ? QStringLiteral("WWWpic") : QStringLiteral("wwwpic"))
            : QString();
    Photo->setToolTip(source.isEmpty() ? QString() : QStringLiteral("Источник: ") + source);
    // A record without a picture hides the photo and also empties the dialog's, which would
    // otherwise keep the picture of the record before.
    if (bytes.isEmpty()) {
        m_photo = QImage();
        Photo->clear();
        Photo->hide();
        setDialogPicture(QByteArray());
        return;
    }
    // The old photo is dropped before decoding, which may throw; otherwise it would stay beside
    // the new record's texts, and a change of view would draw it again from m_photo.
    m_photo = QImage();
    Photo->clear();
    m_photo = Aquarium::decodePhoto(bytes, false);
    showPhoto(m_photo);
    Photo->show();
    // The dialog gets the stored bytes and not the decoded image, which may have been made
    // smaller.
    setDialogPicture(bytes);
}

// Only looks on: the result is that of the base class, so the boxes and the grid still handle
// their events themselves.
bool AquariumListPage::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_upper || watched == grid) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeViewButton();
    // Every press of the mouse empties the box, not just the first one; the placeholder then shows
    // the caption.
    if (watched == NameEdit && event->type() == QEvent::MouseButtonPress)
        NameEdit->clear();
    if (event->type() == QEvent::KeyRelease && (watched == NameEdit || watched == TemperatureEdit ||
                                                watched == PhEdit || watched == HardnessEdit)) {
        // On release of a key the box already holds the new text, so the list narrows as one
        // types. runFilter() returns at once while both check boxes are off. An error must not
        // leave an event filter, hence runCommand.
        Kovri::runCommand(this, [this] { runFilter(); });
    }
    return QWidget::eventFilter(watched, event);
}

void AquariumListPage::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, then the button is set again for the new size.
    QWidget::resizeEvent(event);
    placeViewButton();
}

// --- the disease page -------------------------------------------------------------

DiseasePage::DiseasePage(AquariumModule *module, PageHost host, QWidget *parent)
    : QWidget(parent), m_host(std::move(host))
{
    // As on the fish and plant page, the list is taken only from an existing module, and every
    // command checks it.
    if (module)
        m_list = module->Bol;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *upper = new QHBoxLayout;
    DBGridEh5 = new DatasetGrid(this);
    DBGridEh5->setColumnFitting(true);
    DBGridEh5->setObjectName(QStringLiteral("DBGridEh5"));
    DBGridEh5->setColumns({DbGridColumn(QStringLiteral("Naz"), QStringLiteral("Болезнь"), 300),
                           DbGridColumn(QStringLiteral("www"), QStringLiteral("Ссылка")).hidden()});
    DBGridEh5->setReadOnly(true);
    DBGridEh5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh5->setDataset(m_list);
    upper->addWidget(DBGridEh5, 1);
    Photo = new QLabel(this);
    Photo->setObjectName(QStringLiteral("Image23"));
    Photo->setAlignment(Qt::AlignCenter);
    // The fixed size gives afterScroll() a constant room to scale into, and pictures of different
    // shapes do not shift the page.
    Photo->setFixedSize(320, 240);
    Photo->setFrameShape(QFrame::StyledPanel);
    upper->addWidget(Photo, 0, Qt::AlignTop);
    layout->addLayout(upper, 3);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("DBMemo3"));
    Memo->setReadOnly(true);
    layout->addWidget(Memo, 2);

    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("PopupMenu5"));
    Kovri::addMenuCommand(Popup, "Add", QStringLiteral("Добавить"), this, [this] { AddClick(); });
    Kovri::addMenuCommand(Popup, "Edit", QStringLiteral("Изменить..."), this,
                          [this] { EditClick(); });
    Kovri::addMenuCommand(Popup, "Delete", QStringLiteral("Удалить"), this,
                          [this] { DeleteClick(); });
    m_undo = new DeletionUndo(this, m_host);
    m_undo->addMenuCommand(Popup, this);
    Kovri::addMenuCommand(Popup, "Photo", QStringLiteral("Добавить фото"), this,
                          [this] { PhotoClick(); });
    DBGridEh5->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh5, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { Popup->popup(DBGridEh5->viewport()->mapToGlobal(at)); });
    // Without a dataset there is nothing to follow or to delete from, so neither connection is
    // made.
    if (m_list) {
        followCurrentRecord(this, m_list, [this] { afterScroll(); });
        m_undo->watch(m_list, DBGridEh5);
    }
}

// An empty list is no obstacle here, since the first disease has to be added somehow; the list
// only has to be open.
void DiseasePage::AddClick()
{
    if (!m_list || !m_list->isOpen())
        return;
    if (DiseaseDialog *d = offered(m_host.diseaseDialog)) {
        d->setMode(RecordDialog::Add);
        d->setModalRuns(m_host.modal);
        m_host.modal.run(d);
    }
}

void DiseasePage::EditClick()
{
    if (!m_list || !m_list->isOpen() || m_list->isEmpty())
        return;
    // The host may offer no dialog, and the command then ends quietly.
    if (DiseaseDialog *d = offered(m_host.diseaseDialog)) {
        d->setMode(RecordDialog::Edit);
        d->setModalRuns(m_host.modal);
        m_host.modal.run(d);
    }
}

void DiseasePage::DeleteClick()
{
    if (m_list && m_list->isOpen() && !m_list->isEmpty())
        m_undo->removeCurrent(*m_list, {QStringLiteral("Naz"), QStringLiteral("Rus")});
}

void DiseasePage::UndoDeleteClick()
{
    m_undo->undo();
}

void DiseasePage::PhotoClick()
{
    if (!m_list || !m_list->isOpen() || m_list->isEmpty())
        return;
    const QString file = m_host.modal.choose(this, pictureFileFilter());
    if (file.isEmpty())
        return;
    // The disease takes its change stamp as every post of it does.
    storePictureFile(*m_list, QStringLiteral("blop"), file, PictureKind::JpegOrBitmap);
}

// The disease page's counterpart of the fish page's refresh: description first, then picture and
// dialog. The label is emptied but stays in place when there is no picture.
void DiseasePage::afterScroll()
{
    const bool any = m_list && m_list->isOpen() && !m_list->isEmpty();
    Memo->setPlainText(any ? m_list->text(QStringLiteral("memo")) : QString());
    const QByteArray bytes = any ? m_list->blob(QStringLiteral("blop")) : QByteArray();
    DiseaseDialog *dialog = offered(m_host.diseaseDialog);
    // Cleared before decoding, so that a picture that fails to decode does not leave the previous
    // disease's photo standing.
    Photo->clear();
    if (bytes.isEmpty()) {
        if (dialog)
            dialog->setPicture(QByteArray());
        return;
    }
    // Bitmaps are allowed here because PhotoClick() stores them too; the two must accept the same
    // kinds.
    const QImage image = Aquarium::decodePhoto(bytes, true);
    // Fitted into 320 by 240 with its shape kept: a square of 640 becomes 240 by 240, centred by
    // the label.
    Photo->setPixmap(QPixmap::fromImage(
        image.scaled(Photo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    if (dialog)
        dialog->setPicture(bytes);
}

} // namespace Kovri
