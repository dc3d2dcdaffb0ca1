/*
 * Shows the user's house plants sorted by the care due soonest, records waterings and feedings,
 * and edits a plant in a modal dialog. The window owns one dialog and reuses it: startNew() or
 * startEdit() fills the form, SaveClick() writes it to the database, and the window then reads the
 * list again. Changes made in the window end in fillList(), which rebuilds m_plants and the table
 * together, and then showCurrent(), which does the same for the history. Table rows and history
 * rows serve as indexes into those vectors, so each pair must be kept in step.
 */
#include "catalogues/myplantswindow.h"

#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/connection.h"
#include "data/datamodules.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Kovri {

using Care::DueState;
using Care::MyPlant;
using Care::SeasonDays;
using Care::Work;

namespace {

const QColor overdueRed(200, 0, 0);
// The dialog's date of an unknown acquisition.
const QDate noDate(1900, 1, 1);

// Makes a box for an interval in days in which 0 stands for no schedule: Qt shows the special text
// in place of the number at the minimum, so 0 reads "нет" and 7 reads "7 дн.". setValue() holds
// larger numbers to 365.
QSpinBox *daysBox(const char *name, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 365);
    box->setSpecialValueText(QStringLiteral("нет"));
    box->setSuffix(QStringLiteral(" дн."));
    return box;
}

// The reverse of the value_or(0) used when the boxes are filled: 0 becomes an empty optional, 7
// stays 7.
std::optional<int> daysOf(const QSpinBox *box)
{
    return box->value() > 0 ? std::optional<int>(box->value()) : std::nullopt;
}

// Words both seasons in one line. With 7 days in summer and nothing in winter it gives "весна–лето
// раз в 7 дн., осень–зима нет".
QString everyText(const SeasonDays &d)
{
    auto one = [](const std::optional<int> &n) {
        return n ? QStringLiteral("раз в %1 дн.").arg(*n) : QStringLiteral("нет");
    };
    return QStringLiteral("весна–лето %1, осень–зима %2")
        .arg(one(d.springSummer), one(d.autumnWinter));
}

// The earlier of the two due days that exist.
QDate firstDue(const MyPlant &p)
{
    // Validity is tested before the comparison because an invalid QDate sorts before any valid
    // one, so std::min alone would pick the missing day. When neither exists, the invalid f is
    // returned, which the sort in fillList() relies on.
    const QDate w = p.wateringDue(), f = p.feedingDue();
    if (!w.isValid())
        return f;
    if (!f.isValid())
        return w;
    return std::min(w, f);
}

} // namespace

// --- the dialog -------------------------------------------------------------

MyPlantDialog::MyPlantDialog(HouseplantsModule *module, const ModalRuns &modal, QWidget *parent)
    : QDialog(parent), m_module(module), m_modal(modal)
{
    setObjectName(QStringLiteral("MyPlantDialog"));
    setWindowTitle(QStringLiteral("Моё растение"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    SpeciesBox = new QComboBox(this);
    SpeciesBox->setObjectName(QStringLiteral("SpeciesBox"));
    SpeciesBox->setMinimumContentsLength(28);
    form->addRow(QStringLiteral("Вид из справочника"), SpeciesBox);
    VarietyBox = new QComboBox(this);
    VarietyBox->setObjectName(QStringLiteral("VarietyBox"));
    form->addRow(QStringLiteral("Подвид"), VarietyBox);
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setMaxLength(50);
    NameEdit->setPlaceholderText(QStringLiteral("как вы его зовёте"));
    form->addRow(QStringLiteral("Своё название"), NameEdit);
    RoomEdit = new QLineEdit(this);
    RoomEdit->setObjectName(QStringLiteral("RoomEdit"));
    RoomEdit->setMaxLength(50);
    form->addRow(QStringLiteral("Комната"), RoomEdit);
    AcquiredEdit = new QDateEdit(this);
    AcquiredEdit->setObjectName(QStringLiteral("AcquiredEdit"));
    AcquiredEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The minimum doubles as "unknown": QDateEdit shows the special text at its minimum date, so
    // noDate reads "не указано". SaveClick() turns the same date back into an invalid QDate, so
    // the minimum and noDate must stay equal.
    AcquiredEdit->setMinimumDate(noDate);
    AcquiredEdit->setSpecialValueText(QStringLiteral("не указано"));
    AcquiredEdit->setCalendarPopup(true);
    form->addRow(QStringLiteral("Куплено"), AcquiredEdit);
    layout->addLayout(form);

    auto *care = new QGroupBox(QStringLiteral("Уход: через сколько дней"), this);
    auto *grid = new QGridLayout(care);
    grid->addWidget(new QLabel(QStringLiteral("весна–лето"), care), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("осень–зима"), care), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Полив"), care), 1, 0);
    WaterSummerBox = daysBox("WaterSummerBox", care);
    WaterWinterBox = daysBox("WaterWinterBox", care);
    grid->addWidget(WaterSummerBox, 1, 1);
    grid->addWidget(WaterWinterBox, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Подкормка"), care), 2, 0);
    FeedSummerBox = daysBox("FeedSummerBox", care);
    FeedWinterBox = daysBox("FeedWinterBox", care);
    grid->addWidget(FeedSummerBox, 2, 1);
    grid->addWidget(FeedWinterBox, 2, 2);
    SourceLabel = new QLabel(care);
    SourceLabel->setObjectName(QStringLiteral("SourceLabel"));
    SourceLabel->setWordWrap(true);
    grid->addWidget(SourceLabel, 3, 0, 1, 3);
    layout->addWidget(care);

    auto *photoRow = new QHBoxLayout;
    PhotoLabel = new QLabel(this);
    PhotoLabel->setObjectName(QStringLiteral("PhotoLabel"));
    PhotoLabel->setFixedSize(120, 90);
    PhotoLabel->setFrameShape(QFrame::StyledPanel);
    PhotoLabel->setAlignment(Qt::AlignCenter);
    photoRow->addWidget(PhotoLabel);
    PhotoButton = new QPushButton(QStringLiteral("Своё фото..."), this);
    PhotoButton->setObjectName(QStringLiteral("PhotoButton"));
    Kovri::connectCommand(PhotoButton, &QPushButton::clicked, this, [this] { choosePhoto(); });
    photoRow->addWidget(PhotoButton, 0, Qt::AlignTop);
    photoRow->addStretch(1);
    layout->addLayout(photoRow);
    NoteEdit = new QLineEdit(this);
    NoteEdit->setObjectName(QStringLiteral("NoteEdit"));
    NoteEdit->setPlaceholderText(QStringLiteral("заметка"));
    layout->addWidget(NoteEdit);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    SaveButton = new QPushButton(QStringLiteral("Сохранить"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    SaveButton->setDefault(true);
    // The dialog is accepted after a successful save alone; a refused one leaves the form open
    // with its contents.
    Kovri::connectCommand(SaveButton, &QPushButton::clicked, this, [this] {
        if (SaveClick())
            accept();
    });
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(true);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(SaveButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    // The signal also fires while code clears and refills the box, so m_filling tells those
    // changes from the user's. Without the test, opening a plant for editing would replace its own
    // intervals with those of the catalogue.
    connect(SpeciesBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            Kovri::runCommand(this, [this] { speciesChosen(true); });
    });
    // Marks the form as edited, which closeEvent() uses to decide whether to save. textEdited
    // comes from typing alone, but the combo box, date and spin box signals also fire on values
    // set by code, hence the m_filling test.
    auto changed = [this] {
        if (!m_filling)
            m_changed = true;
    };
    connect(VarietyBox, &QComboBox::currentIndexChanged, this, changed);
    for (QLineEdit *e : {NameEdit, RoomEdit, NoteEdit})
        connect(e, &QLineEdit::textEdited, this, changed);
    connect(AcquiredEdit, &QDateEdit::dateChanged, this, changed);
    for (QSpinBox *b : {WaterSummerBox, WaterWinterBox, FeedSummerBox, FeedWinterBox})
        connect(b, &QSpinBox::valueChanged, this, changed);
}

// Reads the catalogue again on each opening of the form and selects `current`. Both callers hold
// m_filling while it runs, so the selection signal does nothing and they call speciesChosen()
// themselves. The first row carries key 0, which SaveClick() refuses as no choice.
void MyPlantDialog::fillSpecies(qint64 current, const QString &goneName)
{
    m_species.clear();
    if (m_module && m_module->isOpen())
        m_species = Care::catalogueSpecies(*m_module->mainConnection());
    SpeciesBox->clear();
    SpeciesBox->addItem(QStringLiteral("— выберите вид —"), 0);
    for (const Care::SpeciesChoice &s : std::as_const(m_species))
        SpeciesBox->addItem(s.name, s.key);
    int at = SpeciesBox->findData(current);
    // A species the catalogue lost stays the plant's own.
    if (at < 0 && current > 0) {
        // The row carries the plant's old key, so saving without touching the box keeps the
        // species. The suffix is for display; SaveClick() does not take the name from this text.
        SpeciesBox->addItem(goneName + QStringLiteral(" (нет в справочнике)"), current);
        at = SpeciesBox->count() - 1;
    }
    SpeciesBox->setCurrentIndex(std::max(at, 0));
}

// Refills the varieties for the selected species and, if asked, copies its care intervals into the
// boxes. The form-opening methods pass false, since a new form starts empty and an edited plant
// has intervals of its own; a choice by the user passes true.
void MyPlantDialog::speciesChosen(bool takeIntervals)
{
    // The earlier flag is restored at the end instead of being cleared, because the call may come
    // from inside startNew() or startEdit(). There it stays true and the form is not marked as
    // changed; after a user's choice it returns to false and m_changed is set.
    const bool was = m_filling;
    m_filling = true;
    const qint64 key = SpeciesBox->currentData().toLongLong();
    VarietyBox->clear();
    VarietyBox->addItem(QStringLiteral("—"), 0);
    if (key > 0 && m_module && m_module->isOpen())
        for (const Care::VarietyChoice &v :
             Care::catalogueVarieties(*m_module->mainConnection(), key))
            VarietyBox->addItem(v.name, v.key);
    const auto it = std::find_if(m_species.cbegin(), m_species.cend(),
                                 [key](const Care::SpeciesChoice &s) { return s.key == key; });
    // With no catalogue entry for the key (the prompt row, or a species no longer there) the
    // intervals stay as they were. With an entry, a season it lacks is set to 0, so nothing is
    // left over from the species chosen before.
    if (takeIntervals && it != m_species.cend()) {
        WaterSummerBox->setValue(it->watering.springSummer.value_or(0));
        WaterWinterBox->setValue(it->watering.autumnWinter.value_or(0));
        FeedSummerBox->setValue(it->feeding.springSummer.value_or(0));
        FeedWinterBox->setValue(it->feeding.autumnWinter.value_or(0));
        SourceLabel->setText(it->watering.any() || it->feeding.any()
                                 ? QStringLiteral("Взято из советов по уходу; можно изменить.")
                                 : QStringLiteral("В советах по уходу сроков нет: укажите свои."));
    }
    m_filling = was;
    if (!m_filling)
        m_changed = true;
}

// Clears whatever the previous use of this same dialog left behind. m_plant must be reset too: an
// id kept from the last save would make SaveClick() overwrite that plant instead of adding one.
void MyPlantDialog::startNew(const QDate &today)
{
    m_filling = true;
    m_plant = MyPlant();
    m_plant.added = today;
    m_photo.clear();
    fillSpecies(0, QString());
    // The selection signal is ignored while filling, so the variety box has to be brought in line
    // with the species by this direct call.
    speciesChosen(false);
    for (QLineEdit *e : {NameEdit, RoomEdit, NoteEdit})
        e->clear();
    AcquiredEdit->setDate(noDate);
    for (QSpinBox *b : {WaterSummerBox, WaterWinterBox, FeedSummerBox, FeedWinterBox})
        b->setValue(0);
    SourceLabel->clear();
    showPhoto();
    setWindowTitle(QStringLiteral("Добавить растение в мои"));
    // Both flags are settled last, after every field has been set: the form now reacts to the user
    // and starts out as unchanged.
    m_filling = false;
    m_changed = false;
    SpeciesBox->setFocus();
}

// Loads a stored plant into the form and keeps a full copy in m_plant, so the caller's reference
// need not outlive the call. The species comes first, then its varieties, and then the plant's own
// variety can be looked up among them.
void MyPlantDialog::startEdit(const MyPlant &plant)
{
    m_filling = true;
    m_plant = plant;
    m_photo = plant.photo;
    fillSpecies(plant.species, plant.speciesName);
    speciesChosen(false);
    // A variety missing from the rows just read is added under its stored name, so that saving
    // does not drop it. The lookup is repeated because the new row now has an index; a plant
    // without a variety has key 0 and lands on "—".
    const int v = VarietyBox->findData(plant.variety);
    if (v < 0 && plant.variety > 0)
        VarietyBox->addItem(plant.varietyName, plant.variety);
    VarietyBox->setCurrentIndex(std::max(VarietyBox->findData(plant.variety), 0));
    NameEdit->setText(plant.name);
    RoomEdit->setText(plant.room);
    NoteEdit->setText(plant.note);
    AcquiredEdit->setDate(plant.acquired.isValid() ? plant.acquired : noDate);
    WaterSummerBox->setValue(plant.watering.springSummer.value_or(0));
    WaterWinterBox->setValue(plant.watering.autumnWinter.value_or(0));
    FeedSummerBox->setValue(plant.feeding.springSummer.value_or(0));
    FeedWinterBox->setValue(plant.feeding.autumnWinter.value_or(0));
    SourceLabel->clear();
    showPhoto();
    setWindowTitle(QStringLiteral("Изменить моё растение"));
    m_filling = false;
    m_changed = false;
    NameEdit->setFocus();
}

// Checks the form, builds the plant from it and writes it. It returns false without writing when
// no species is chosen, and also, after a message, when the database is closed or read-only.
bool MyPlantDialog::SaveClick()
{
    const qint64 species = SpeciesBox->currentData().toLongLong();
    if (species <= 0) {
        SpeciesBox->setFocus();
        return false;
    }
    if (!m_module || !m_module->isOpen() || m_module->mainConnection()->isReadOnly()) {
        Kovri::showError(this, QStringLiteral("База комнатных растений не открыта для записи: "
                                              "растение не сохранено."));
        return false;
    }
    // Starts from the stored plant, so that what the form does not show, such as its id and the
    // day it was added, is carried over.
    MyPlant p = m_plant;
    p.species = species;
    const auto it =
        std::find_if(m_species.cbegin(), m_species.cend(),
                     [species](const Care::SpeciesChoice &s) { return s.key == species; });
    // A species gone from the catalogue is not found here, and the plant then keeps the name it
    // came with.
    if (it != m_species.cend())
        p.speciesName = it->name;
    p.variety = VarietyBox->currentData().toLongLong();
    p.varietyName = p.variety > 0 ? VarietyBox->currentText() : QString();
    p.name = NameEdit->text().trimmed();
    p.room = RoomEdit->text().trimmed();
    p.note = NoteEdit->text().trimmed();
    p.acquired = AcquiredEdit->date() == noDate ? QDate() : AcquiredEdit->date();
    p.watering = {daysOf(WaterSummerBox), daysOf(WaterWinterBox)};
    p.feeding = {daysOf(FeedSummerBox), daysOf(FeedWinterBox)};
    p.photo = m_photo;
    Connection &c = *m_module->mainConnection();
    // An id above 0 means the plant is already stored and is updated; otherwise it is added and
    // takes the id that addMyPlant() returns, so that a second save would update the same plant.
    if (p.id > 0)
        Care::updateMyPlant(c, p);
    else
        p.id = Care::addMyPlant(c, p);
    // Set after the write: if that throws, m_plant still holds the old plant and m_changed still
    // says there is something to save.
    m_plant = p;
    m_changed = false;
    return true;
}

void MyPlantDialog::closeEvent(QCloseEvent *event)
{
    // What was typed is kept: a close saves it, unless no species makes it
    // a plant (then the dialog stays open to choose one).
    if (m_changed) {
        // Starts as false and takes its value from SaveClick() alone, so a close also stays
        // refused when the database cannot be written. "Отмена" is the way out then, as it is
        // wired to reject() and does not save.
        bool saved = false;
        Kovri::runCommand(this, [this, &saved] { saved = SaveClick(); });
        if (!saved) {
            event->ignore();
            return;
        }
        setResult(QDialog::Accepted);
    }
    QDialog::closeEvent(event);
}

// Puts the picture in m_photo alone; it becomes part of the plant in SaveClick(), so cancelling
// the dialog leaves the stored photo as it was.
void MyPlantDialog::choosePhoto()
{
    const QString file = m_modal.choose(this, pictureFileFilter(), QStringLiteral("myplantphoto"));
    if (file.isEmpty())
        return;
    m_photo = readPictureFile(file, PictureKind::Any);
    // Set by hand, since no input field signals a new picture; without it a close would lose a
    // photo that was the only change.
    m_changed = true;
    showPhoto();
}

void MyPlantDialog::showPhoto()
{
    showPicture(PhotoLabel, m_photo, PictureKind::Any);
    // The text is set after showPicture() so that it is what the label ends up showing.
    if (m_photo.isEmpty())
        PhotoLabel->setText(QStringLiteral("нет фото"));
}

// --- the window -------------------------------------------------------------

MyPlantsWindow::MyPlantsWindow(HouseplantsModule *module, const ModalRuns &modal, QWidget *parent)
    : CareWindow(module, parent), m_module(module), m_modal(modal)
{
    setObjectName(QStringLiteral("MyPlantsWindow"));
    setWindowTitle(QStringLiteral("Мои растения"));
    resize(900, 620);
    auto *layout = new QVBoxLayout(this);

    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);
    layout->addWidget(SummaryLabel);

    // The column order is relied on by fillList(), which writes name, species and room to columns
    // 0 to 2 and the two due days to 3 and 4.
    PlantList = new QTableWidget(0, 5, this);
    PlantList->setObjectName(QStringLiteral("PlantList"));
    PlantList->setHorizontalHeaderLabels({QStringLiteral("Растение"), QStringLiteral("Вид"),
                                          QStringLiteral("Комната"), QStringLiteral("Полив"),
                                          QStringLiteral("Подкормка")});
    PlantList->verticalHeader()->hide();
    PlantList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PlantList->setSelectionBehavior(QAbstractItemView::SelectRows);
    PlantList->setSelectionMode(QAbstractItemView::SingleSelection);
    PlantList->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    PlantList->horizontalHeader()->setStretchLastSection(true);
    connect(PlantList, &QTableWidget::currentCellChanged, this,
            [this] { Kovri::runCommand(this, [this] { showCurrent(); }); });
    // A double click gets to EditClick() even while EditButton is disabled. On a read-only
    // database the form then opens, and it is SaveClick() that refuses the write.
    connect(PlantList, &QTableWidget::cellDoubleClicked, this,
            [this] { Kovri::runCommand(this, [this] { EditClick(); }); });
    layout->addWidget(PlantList, 3);

    auto *buttons = new QHBoxLayout;
    // Builds one button of the row. The handler is a pointer to a member function, called on this
    // window through the command wrapper.
    auto button = [this, buttons](const char *name, const QString &caption,
                                  void (MyPlantsWindow::*handler)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(true);
        Kovri::connectCommand(b, &QPushButton::clicked, this,
                              [this, handler] { (this->*handler)(); });
        buttons->addWidget(b);
        return b;
    };
    AddButton = button("AddButton", QStringLiteral("Добавить..."), &MyPlantsWindow::AddClick);
    EditButton = button("EditButton", QStringLiteral("Изменить..."), &MyPlantsWindow::EditClick);
    RemoveButton = button("RemoveButton", QStringLiteral("Удалить"), &MyPlantsWindow::RemoveClick);
    buttons->addStretch(1);
    auto *dayLabel = new QLabel(QStringLiteral("Когда"), this);
    buttons->addWidget(dayLabel);
    CareDateEdit = new QDateEdit(this);
    setDayEdit(CareDateEdit);
    CareDateEdit->setObjectName(QStringLiteral("CareDateEdit"));
    CareDateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    CareDateEdit->setCalendarPopup(true);
    CareDateEdit->setToolTip(QStringLiteral("День, которым записать полив или подкормку"));
    dayLabel->setBuddy(CareDateEdit);
    buttons->addWidget(CareDateEdit);
    WateredButton =
        button("WateredButton", QStringLiteral("Полито"), &MyPlantsWindow::WateredClick);
    FedButton = button("FedButton", QStringLiteral("Подкормлено"), &MyPlantsWindow::FedClick);
    layout->addLayout(buttons);

    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *historyBox = new QGroupBox(QStringLiteral("История ухода"), split);
    auto *historyLayout = new QVBoxLayout(historyBox);
    HistoryList = new QListWidget(historyBox);
    HistoryList->setObjectName(QStringLiteral("HistoryList"));
    historyLayout->addWidget(HistoryList, 1);
    // Made apart from the lambda above, which would put it in the row of plant buttons instead of
    // under the history.
    RemoveCareButton = new QPushButton(QStringLiteral("Удалить запись"), historyBox);
    RemoveCareButton->setObjectName(QStringLiteral("RemoveCareButton"));
    RemoveCareButton->setAutoDefault(true);
    Kovri::connectCommand(RemoveCareButton, &QPushButton::clicked, this,
                          [this] { RemoveCareClick(); });
    historyLayout->addWidget(RemoveCareButton, 0, Qt::AlignLeft);
    auto *about = new QWidget(split);
    auto *aboutLayout = new QVBoxLayout(about);
    PhotoLabel = new QLabel(about);
    PhotoLabel->setObjectName(QStringLiteral("PhotoLabel"));
    PhotoLabel->setMinimumSize(200, 150);
    PhotoLabel->setAlignment(Qt::AlignCenter);
    PhotoLabel->setWordWrap(true);
    aboutLayout->addWidget(PhotoLabel, 1);
    ScheduleLabel = new QLabel(about);
    ScheduleLabel->setObjectName(QStringLiteral("ScheduleLabel"));
    ScheduleLabel->setWordWrap(true);
    aboutLayout->addWidget(ScheduleLabel);
    split->addWidget(historyBox);
    split->addWidget(about);
    layout->addWidget(split, 2);

    m_dialog = new MyPlantDialog(module, modal, this);
}

// The table row is used directly as an index into m_plants, so sorting the table on its own would
// pick the wrong plant. The pointer leads into that vector and dies when fillList() clears it, so
// callers that refill the list copy the id first.
const MyPlant *MyPlantsWindow::currentPlant() const
{
    const int row = PlantList->currentRow();
    return row >= 0 && row < m_plants.size() ? &m_plants[row] : nullptr;
}

// The id is passed by value, so it outlives the clearing of m_plants and the same plant is
// selected again after the reread.
void MyPlantsWindow::refresh()
{
    const MyPlant *current = currentPlant();
    fillList(current ? current->id : 0);
}

// Rereads the plants, sorts them, rebuilds the table and its summary, and selects the plant with
// id `keep`. Pass 0 when there is none to keep: the first row is then selected. A closed database
// gives an empty list.
void MyPlantsWindow::fillList(qint64 keep)
{
    m_plants.clear();
    if (m_module && m_module->isOpen())
        m_plants = Care::readMyPlants(*m_module->mainConnection());
    const QDate day = today();
    // What needs care soonest comes first; plants without a schedule last.
    std::stable_sort(m_plants.begin(), m_plants.end(), [](const MyPlant &a, const MyPlant &b) {
        // A plant with a due day goes before one without; two with due days compare by date. So 3
        // May, none and 1 May come out as 1 May, 3 May, none. Plants that tie keep the order in
        // which they were read.
        const QDate da = firstDue(a), db = firstDue(b);
        if (da.isValid() != db.isValid())
            return da.isValid();
        return da < db;
    });
    // Keeps currentCellChanged from running showCurrent() while the rows are half replaced. The
    // details are therefore brought up to date by the explicit call at the end.
    const QSignalBlocker block(PlantList);
    PlantList->setRowCount(int(m_plants.size()));
    // Row 0 is the fallback when `keep` is not found, and -1 leaves an empty table with no current
    // cell. The two counters count cares, not plants: one plant with both watering and feeding
    // overdue adds 2 to overdue.
    int overdue = 0, dueToday = 0, keepRow = m_plants.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_plants.size(); ++r) {
        const MyPlant &p = m_plants[r];
        if (p.id == keep)
            keepRow = r;
        PlantList->setItem(r, 0, new QTableWidgetItem(p.shownName()));
        QString species = p.speciesName;
        if (p.speciesGone)
            species += QStringLiteral(" (нет в справочнике)");
        PlantList->setItem(r, 1, new QTableWidgetItem(species));
        PlantList->setItem(r, 2, new QTableWidgetItem(p.room));
        int column = 3;
        // The order of this list decides the columns: watering goes to 3, feeding to 4.
        for (const QDate &due : {p.wateringDue(), p.feedingDue()}) {
            auto *item = new QTableWidgetItem(Care::dueText(due, day));
            item->setData(Qt::UserRole, due);
            switch (Care::dueState(due, day)) {
            case DueState::Overdue: {
                item->setForeground(overdueRed);
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                ++overdue;
                break;
            }
            case DueState::Today: {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
                ++dueToday;
                break;
            }
            default:
                break;
            }
            PlantList->setItem(r, column++, item);
        }
    }
    PlantList->resizeColumnsToContents();
    PlantList->setCurrentCell(keepRow, 0);
    if (m_plants.isEmpty())
        SummaryLabel->setText(QStringLiteral("Растений пока нет: нажмите «Добавить...» и выберите "
                                             "вид из справочника."));
    else if (overdue + dueToday == 0)
        SummaryLabel->setText(QStringLiteral("Сегодня ухода не требуется."));
    else
        SummaryLabel->setText(
            QStringLiteral("Сегодня: %1; просрочено: %2.").arg(dueToday).arg(overdue));
    const bool canWrite = writable();
    // Depends on write access alone, not on a plant being selected; the handlers check for the
    // current plant themselves and return when there is none.
    for (QPushButton *b :
         {AddButton, EditButton, RemoveButton, WateredButton, FedButton, RemoveCareButton})
        b->setEnabled(canWrite);
    AddButton->setToolTip(canWrite ? QString()
                                   : QStringLiteral("База комнатных растений не открыта для "
                                                    "записи"));
    showCurrent();
}

// Fills the lower half for the current plant. The history list and m_history are emptied together
// before anything else, so that with no plant selected no entry of the previous one can still be
// removed.
void MyPlantsWindow::showCurrent()
{
    HistoryList->clear();
    m_history.clear();
    const MyPlant *p = currentPlant();
    if (!p) {
        PhotoLabel->clear();
        ScheduleLabel->clear();
        return;
    }
    if (m_module && m_module->isOpen())
        m_history = Care::careHistory(*m_module->mainConnection(), p->id);
    for (const Care::CareEntry &e : std::as_const(m_history))
        HistoryList->addItem(QStringLiteral("%1 — %2").arg(
            e.day.toString(QStringLiteral("dd.MM.yyyy")),
            e.work == Work::Feeding ? QStringLiteral("подкормлено") : QStringLiteral("полито")));
    // This row has no entry behind it: it is row 0 while m_history is empty, and the range test in
    // RemoveCareClick() turns it away.
    if (m_history.isEmpty())
        HistoryList->addItem(QStringLiteral("Уход ещё не записан"));
    showPicture(PhotoLabel, p->photo, PictureKind::Any, QSize(260, 200));
    if (p->photo.isEmpty())
        PhotoLabel->setText(QStringLiteral("Своего фото нет: его можно добавить кнопкой "
                                           "«Изменить...»"));
    QStringList lines{QStringLiteral("Полив: %1").arg(everyText(p->watering)),
                      QStringLiteral("Подкормка: %1").arg(everyText(p->feeding))};
    if (p->acquired.isValid())
        lines
            << QStringLiteral("Куплено %1").arg(p->acquired.toString(QStringLiteral("dd.MM.yyyy")));
    if (p->speciesGone)
        lines << QStringLiteral("Вида «%1» больше нет в справочнике; растение и его уход "
                                "остаются.")
                     .arg(p->speciesName);
    // From here up, each optional line is added under its own condition, so the label has two
    // lines at least: the watering and the feeding schedule.
    if (!p->note.isEmpty())
        lines << p->note;
    ScheduleLabel->setText(lines.join(QLatin1Char('\n')));
}

void MyPlantsWindow::AddClick()
{
    m_dialog->startNew(today());
    m_modal.run(m_dialog);
    // The id, not the dialog's result, tells whether a plant was stored, which also covers a save
    // made by closing the window. When nothing was stored, the list is left alone and
    // careChanged() is not emitted.
    if (m_dialog->plant().id > 0) {
        fillList(m_dialog->plant().id);
        emit careChanged();
    }
}

void MyPlantsWindow::EditClick()
{
    const MyPlant *p = currentPlant();
    if (!p)
        return;
    // Copied because fillList() destroys the plant that p points to. The list is reread and
    // careChanged() emitted even after a cancel.
    const qint64 id = p->id;
    m_dialog->startEdit(*p);
    m_modal.run(m_dialog);
    fillList(id);
    emit careChanged();
}

void MyPlantsWindow::RemoveClick()
{
    const MyPlant *p = currentPlant();
    if (!p || !writable())
        return;
    if (!Kovri::askYesNo(this, QStringLiteral("Убрать «%1» из моих растений вместе с историей "
                                              "ухода?")
                                   .arg(p->shownName())))
        return;
    Care::removeMyPlant(*m_module->mainConnection(), p->id);
    // The removed plant cannot be selected again, so 0 is passed and the first remaining row
    // becomes current.
    fillList(0);
    emit careChanged();
}

// Shared by both care buttons: writes one entry for the current plant on the chosen day.
void MyPlantsWindow::record(Work work)
{
    const MyPlant *p = currentPlant();
    if (!p || !writable())
        return;
    // No upper bound on the edit itself: typing a day of last month passes
    // through dates after today on the way.
    if (CareDateEdit->date() > today()) {
        Kovri::showMessage(this, QStringLiteral("Уход записывается сегодняшним или прошедшим "
                                                "днём."));
        CareDateEdit->setFocus();
        return;
    }
    const qint64 id = p->id;
    Care::recordCare(*m_module->mainConnection(), id, work, CareDateEdit->date());
    // The new entry can move the due day and so the plant's place in the list; it is found again
    // by id, not by row.
    fillList(id);
    emit careChanged();
}

void MyPlantsWindow::WateredClick()
{
    record(Work::Watering);
}

void MyPlantsWindow::FedClick()
{
    record(Work::Feeding);
}

void MyPlantsWindow::RemoveCareClick()
{
    const int row = HistoryList->currentRow();
    const MyPlant *p = currentPlant();
    // The row must point at a real entry, and write access is checked here as well as through the
    // button's state.
    if (!p || row < 0 || row >= m_history.size() || !writable())
        return;
    const qint64 id = p->id;
    Care::removeCare(*m_module->mainConnection(), m_history[row].id);
    // Also rereads the history through showCurrent(), so m_history and its rows match again after
    // the removal.
    fillList(id);
    emit careChanged();
}

} // namespace Kovri
