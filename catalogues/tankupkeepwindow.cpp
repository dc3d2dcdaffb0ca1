/*
 * Shows three kinds of tank work with their intervals, last dates and due dates, and records or
 * removes finished work. refresh() is the one place that fills the window: it reads the entries
 * from the database and the intervals from the settings file. The handlers that change something
 * write it first, then call refresh(), then emit upkeepChanged(), so listeners find the window up
 * to date. Table rows, DaysBoxes and boxNames share the index TankWork − 1, and the history's rows
 * match m_entries one for one.
 */
#include "catalogues/tankupkeepwindow.h"

#include "catalogues/care/careschedule.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "data/inifile.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Kovri {

using Care::TankWork;

namespace {

const QColor overdueRed(200, 0, 0);

// Object names of the spin boxes by TankWork − 1; the order must follow the enum's values.
const char *const boxNames[] = {"WaterChangeDaysBox", "FilterDaysBox", "WaterTestDaysBox"};

} // namespace

// Builds the widgets only; the intervals, dates and history stay unfilled until refresh() runs.
TankUpkeepWindow::TankUpkeepWindow(AquariumModule *module, const QString &settingsFile,
                                   QWidget *parent)
    : CareWindow(module, parent), m_module(module), m_settingsFile(settingsFile)
{
    setObjectName(QStringLiteral("TankUpkeepWindow"));
    setWindowTitle(QStringLiteral("Уход за аквариумом"));
    resize(640, 480);
    auto *layout = new QVBoxLayout(this);

    UpkeepList = new QTableWidget(3, 4, this);
    UpkeepList->setObjectName(QStringLiteral("UpkeepList"));
    UpkeepList->setHorizontalHeaderLabels({QStringLiteral("Работа"), QStringLiteral("Каждые"),
                                           QStringLiteral("Последний раз"),
                                           QStringLiteral("Когда снова")});
    UpkeepList->verticalHeader()->hide();
    UpkeepList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    UpkeepList->setSelectionMode(QAbstractItemView::NoSelection);
    UpkeepList->horizontalHeader()->setStretchLastSection(true);
    for (const TankWork w : Care::allTankWork) {
        // The works' values start at 1 and the table's rows at 0.
        const int row = int(w) - 1;
        UpkeepList->setItem(row, 0, new QTableWidgetItem(Care::tankWorkName(w)));
        auto *box = new QSpinBox(UpkeepList);
        box->setObjectName(QLatin1String(boxNames[row]));
        box->setRange(0, 365);
        // Qt shows this text in place of the number at the box's minimum, so it stands for 0 days
        // and depends on the range starting at 0.
        box->setSpecialValueText(QStringLiteral("не напоминать"));
        box->setSuffix(QStringLiteral(" дн."));
        // valueChanged also fires when refresh() sets the value in code; m_filling keeps that from
        // being taken for the user's edit.
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (!m_filling)
                Kovri::runCommand(this, [this] { scheduleChanged(); });
        });
        DaysBoxes[row] = box;
        UpkeepList->setCellWidget(row, 1, box);
        // refresh() writes into these cells without checking for null, so they have to exist from
        // the start.
        UpkeepList->setItem(row, 2, new QTableWidgetItem);
        UpkeepList->setItem(row, 3, new QTableWidgetItem);
    }
    UpkeepList->resizeColumnsToContents();
    // Must follow resizeColumnsToContents(), which would otherwise replace this width.
    UpkeepList->setColumnWidth(1, 150);
    // Fixes the table at its header plus three rows, taking the first row's height for each, and
    // leaves the spare height to the history.
    UpkeepList->setFixedHeight(UpkeepList->horizontalHeader()->sizeHint().height() +
                               3 * UpkeepList->rowHeight(0) + 4);
    layout->addWidget(UpkeepList);

    auto *buttons = new QHBoxLayout;
    auto *dayLabel = new QLabel(QStringLiteral("Когда"), this);
    buttons->addWidget(dayLabel);
    UpkeepDateEdit = new QDateEdit(this);
    setDayEdit(UpkeepDateEdit);
    UpkeepDateEdit->setObjectName(QStringLiteral("UpkeepDateEdit"));
    UpkeepDateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    UpkeepDateEdit->setCalendarPopup(true);
    dayLabel->setBuddy(UpkeepDateEdit);
    buttons->addWidget(UpkeepDateEdit);
    // Makes a button and appends it to the row, so the order of the calls, with the stretch
    // between them, is the order on screen.
    auto button = [this, buttons](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(true);
        buttons->addWidget(b);
        return b;
    };
    WaterChangedButton = button("WaterChangedButton", QStringLiteral("Вода подменена"));
    Kovri::connectCommand(WaterChangedButton, &QPushButton::clicked, this,
                          [this] { WaterChangedClick(); });
    FilterCleanedButton = button("FilterCleanedButton", QStringLiteral("Фильтр почищен"));
    Kovri::connectCommand(FilterCleanedButton, &QPushButton::clicked, this,
                          [this] { FilterCleanedClick(); });
    buttons->addStretch(1);
    JournalButton = button("JournalButton", QStringLiteral("Журнал аквариума..."));
    JournalButton->setToolTip(QStringLiteral("Тесты воды записываются в журнал"));
    connect(JournalButton, &QPushButton::clicked, this, &TankUpkeepWindow::journalRequested);
    layout->addLayout(buttons);

    auto *history = new QGroupBox(QStringLiteral("Что сделано"), this);
    auto *historyLayout = new QVBoxLayout(history);
    UpkeepHistory = new QListWidget(history);
    UpkeepHistory->setObjectName(QStringLiteral("UpkeepHistory"));
    historyLayout->addWidget(UpkeepHistory, 1);
    RemoveUpkeepButton = new QPushButton(QStringLiteral("Удалить запись"), history);
    RemoveUpkeepButton->setObjectName(QStringLiteral("RemoveUpkeepButton"));
    RemoveUpkeepButton->setAutoDefault(true);
    Kovri::connectCommand(RemoveUpkeepButton, &QPushButton::clicked, this,
                          [this] { RemoveUpkeepClick(); });
    historyLayout->addWidget(RemoveUpkeepButton, 0, Qt::AlignLeft);
    layout->addWidget(history, 1);
}

// Reloads everything shown. Without an open database the entries stay empty, yet the intervals
// still come from the settings file.
void TankUpkeepWindow::refresh()
{
    m_entries.clear();
    if (m_module && m_module->isOpen())
        m_entries = Care::readUpkeep(*m_module->mainConnection());
    const Care::TankSchedule schedule = Care::readTankSchedule(IniFile(m_settingsFile));
    // Taken once, so that all rows are judged against the same day.
    const QDate day = today();
    // Without this flag the first setValue() that changes a box would run scheduleChanged(), which
    // would save the boxes not yet filled over the stored intervals.
    m_filling = true;
    for (const TankWork w : Care::allTankWork) {
        const int row = int(w) - 1;
        DaysBoxes[row]->setValue(schedule.days(w));
        const QDate last = Care::lastDone(m_entries, w);
        // An invalid date means that the work has no entry.
        UpkeepList->item(row, 2)->setText(last.isValid()
                                              ? last.toString(QStringLiteral("dd.MM.yyyy"))
                                              : QStringLiteral("не записано"));
        const QDate due = Care::upkeepDue(last, schedule.days(w), day);
        QTableWidgetItem *next = UpkeepList->item(row, 3);
        next->setText(Care::dueText(due, day));
        const Care::DueState state = Care::dueState(due, day);
        // The cells are reused between refreshes, so the red has to be taken back with an empty
        // brush once the work is no longer overdue; the bold below is likewise set both ways.
        next->setForeground(state == Care::DueState::Overdue ? QBrush(overdueRed) : QBrush());
        QFont f = next->font();
        f.setBold(state == Care::DueState::Overdue || state == Care::DueState::Today);
        next->setFont(f);
    }
    m_filling = false;
    // Row n of the history must stay m_entries[n], since RemoveUpkeepClick() finds the entry by
    // row number; sorting or filtering only the list would remove the wrong one.
    UpkeepHistory->clear();
    for (const Care::UpkeepEntry &e : std::as_const(m_entries)) {
        QString line = QStringLiteral("%1 — %2").arg(e.day.toString(QStringLiteral("dd.MM.yyyy")),
                                                     Care::tankWorkName(e.work).toLower());
        if (e.fromJournal())
            line += QStringLiteral(" (журнал)");
        UpkeepHistory->addItem(line);
    }
    const bool canWrite = writable();
    for (QPushButton *b : {WaterChangedButton, FilterCleanedButton, RemoveUpkeepButton})
        b->setEnabled(canWrite);
}

// Saves the intervals of all three boxes, not just the changed one, because the schedule is
// written as a whole.
void TankUpkeepWindow::scheduleChanged()
{
    Care::TankSchedule s;
    for (const TankWork w : Care::allTankWork)
        s.setDays(w, DaysBoxes[int(w) - 1]->value());
    IniFile settings(m_settingsFile);
    Care::writeTankSchedule(settings, s);
    refresh();
    emit upkeepChanged();
}

// Shared by both work buttons. Does nothing when the window is not writable; a future day is
// refused with a message and leaves the data unchanged.
void TankUpkeepWindow::record(TankWork work)
{
    if (!writable())
        return;
    // Today itself passes; tomorrow is the first day refused.
    if (UpkeepDateEdit->date() > today()) {
        Kovri::showMessage(this, QStringLiteral("Работа записывается сегодняшним или прошедшим "
                                                "днём."));
        return;
    }
    Care::recordUpkeep(*m_module->mainConnection(), work, UpkeepDateEdit->date());
    refresh();
    emit upkeepChanged();
}

void TankUpkeepWindow::WaterChangedClick()
{
    record(TankWork::WaterChange);
}

void TankUpkeepWindow::FilterCleanedClick()
{
    record(TankWork::FilterCleaning);
}

void TankUpkeepWindow::RemoveUpkeepClick()
{
    const int row = UpkeepHistory->currentRow();
    // currentRow() is -1 when nothing is chosen.
    if (row < 0 || row >= m_entries.size() || !writable())
        return;
    // The journal's entries are removed in the journal.
    if (m_entries[row].fromJournal()) {
        Kovri::showMessage(this, QStringLiteral("Эта запись из журнала аквариума: удалите её "
                                                "там."));
        return;
    }
    Care::removeUpkeep(*m_module->mainConnection(), m_entries[row].id);
    // Replaces m_entries, so `row` no longer points to the removed entry from here on.
    refresh();
    emit upkeepChanged();
}

} // namespace Kovri
