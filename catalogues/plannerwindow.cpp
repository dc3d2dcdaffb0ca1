/*
 * Shows an aquarium list as a table and, beside it, what follows from it: shared water ranges,
 * layers, tank size, stocking level and conflicts. The list object is the source: counts and
 * removals go to it, its changed signal calls refresh(), and refresh() reads entries and records,
 * computes a plan and fills the widgets. The calculator's volume comes through a callback that is
 * asked again whenever its line is redrawn, so no copy of it is kept here. The litres the plan
 * needs must be stored before that line is redrawn, because it compares the two. Without a list
 * the methods that depend on it return early.
 */
#include "catalogues/plannerwindow.h"

#include "catalogues/myaquarium.h"
#include "catalogues/planner/stocking.h"
#include "catalogues/planner/waterchemistry.h"
#include "controls/messages.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Kovri {

namespace {

// Red text on the pale red background marks a table row in conflict; red alone marks a failed
// value in a label or a conflict line, green a good result.
const QColor conflictRed(200, 0, 0);
const QColor conflictBackground(255, 225, 225);
const QColor goodGreen(0, 130, 0);

// Starts from the label's present palette and replaces the text role alone. The colour stays until
// the next call, so callers pass the plain window colour when there is nothing to mark.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// Fixed to the Russian locale, so the decimal comma suits the Russian captions whatever the system
// uses: 112.5 gives "112,5 л".
QString litres(double value)
{
    return QLocale(QLocale::Russian, QLocale::Russia).toString(value, 'f', 1) +
           QStringLiteral(" л");
}

} // namespace

// --- the bar of one water value ------------------------------------------------------

namespace Planner {

RangeBar::RangeBar(Water water, QWidget *parent) : QWidget(parent), m_water(water)
{
    setMinimumWidth(220);
    // The width may grow with the window; the Fixed policy makes the height exactly what
    // sizeHint() gives.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The number of records changes the height of the hint, so the layout is told through
// updateGeometry(); update() alone would repaint at the old height.
void RangeBar::setRanges(const QVector<Range> &records, const CommonRange &common)
{
    m_records = records;
    m_common = common;
    updateGeometry();
    update();
}

QSize RangeBar::sizeHint() const
{
    // Four pixels a record, capped at twelve records so that a long list cannot stretch the
    // window: 3 records give 34 + 12 = 46 pixels, 12 or more give 82.
    const int lines = int(std::min<qsizetype>(m_records.size(), 12));
    return QSize(320, 34 + 4 * lines);
}

void RangeBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Range scale = waterScale(m_water);
    const double left = 8, right = width() - 8.0;
    // Maps a value linearly to a pixel. A value beyond the scale is clamped to its end, so nothing
    // is drawn outside the margins. In a widget 320 wide the ends are at 8 and 312 and the middle
    // of the scale at 160. The division needs a scale whose high is above its low.
    auto x = [&](double v) {
        const double t =
            (std::clamp(v, scale.low, scale.high) - scale.low) / (scale.high - scale.low);
        return left + t * (right - left);
    };
    const double axis = 22;
    // The scale with a tick at every step and its figure at the ends and middle.
    const double step = m_water == Water::Ph ? 1 : 5;
    p.setPen(palette().color(QPalette::WindowText));
    p.drawLine(QPointF(left, axis), QPointF(right, axis));
    QFont small = font();
    // A font set in pixels reports -1 points; the floor of 6 covers that as well as very small
    // fonts.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
    p.setFont(small);
    // The tolerance keeps the last tick when repeated adding of the step lands a hair above the
    // end of the scale.
    for (double v = scale.low; v <= scale.high + 1e-9; v += step) {
        p.drawLine(QPointF(x(v), axis - 3), QPointF(x(v), axis + 3));
        // A whole value written as "7,0" becomes "7", which keeps the figure within its 30 pixels.
        const QString figure = formatValue(m_water, v).replace(QStringLiteral(",0"), QString());
        p.drawText(QRectF(x(v) - 15, axis + 3, 30, 12), Qt::AlignHCenter | Qt::AlignTop, figure);
    }
    // The common range: a band above the axis.
    const double low = m_common.hasLow ? m_common.low : scale.low;
    // A side without a common limit runs to the end of the scale: a lone minimum gives a band from
    // it to the right end. With neither limit no band is drawn.
    const double high = m_common.hasHigh ? m_common.high : scale.high;
    if (m_common.hasLow || m_common.hasHigh) {
        const bool broken = m_common.isEmpty();
        // Sorting the ends makes a broken range drawable: a minimum of 7.5 with a maximum of 6.5
        // gives a red band from 6.5 to 7.5. The floor of 3 pixels in the width below keeps a range
        // of one single value visible.
        const double a = x(std::min(low, high)), b = x(std::max(low, high));
        QColor band = broken ? QColor(220, 40, 40) : QColor(60, 170, 80);
        p.setPen(Qt::NoPen);
        p.setBrush(band);
        p.drawRoundedRect(QRectF(a, 6, std::max(3.0, b - a), 12), 3, 3);
    }
    // Each record's range, thin, under the axis and its figures.
    p.setPen(QPen(QColor(120, 120, 120), 2));
    double y = axis + 18;
    for (const Range &r : m_records) {
        // A limit of 0 or less counts as not given. A record with neither limit is passed over
        // before y moves, so it leaves no gap among the lines.
        if (r.low <= 0 && r.high <= 0)
            continue;
        // With one limit given, the line runs to the end of the scale on the other side. Limits in
        // reverse order are turned round: low 8 and high 6 draw from 6 to 8.
        const double a = x(r.low > 0 ? std::min(r.low, r.high > 0 ? r.high : r.low) : scale.low);
        const double b = x(r.high > 0 ? std::max(r.high, r.low) : scale.high);
        p.drawLine(QPointF(a, y), QPointF(b, y));
        y += 4;
        // Stops when the next line would fall into the last two pixels; the records after it are
        // not drawn.
        if (y > height() - 2)
            break;
    }
}

} // namespace Planner

// --- the window ------------------------------------------------------------------

PlannerWindow::PlannerWindow(MyAquarium *list, QWidget *parent)
    : QWidget(parent, Qt::Window), m_list(list)
{
    setObjectName(QStringLiteral("PlannerWindow"));
    setWindowTitle(QStringLiteral("Мой аквариум"));
    resize(980, 620);

    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *caption = new QLabel(QStringLiteral("Рыбки и растения"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    left->addWidget(caption);
    PlannerList = new QTableWidget(0, 3, this);
    PlannerList->setObjectName(QStringLiteral("PlannerList"));
    PlannerList->setHorizontalHeaderLabels(
        {QStringLiteral("Название"), QStringLiteral("Что"), QStringLiteral("Сколько")});
    PlannerList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    PlannerList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    PlannerList->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    PlannerList->setColumnWidth(2, 80);
    PlannerList->verticalHeader()->hide();
    PlannerList->setSelectionBehavior(QAbstractItemView::SelectRows);
    PlannerList->setSelectionMode(QAbstractItemView::SingleSelection);
    PlannerList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *remove = new QAction(PlannerList);
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    // Works only while the table itself has the focus, so Delete pressed in a count box or a size
    // field still edits the text there instead of removing the row.
    remove->setShortcutContext(Qt::WidgetShortcut);
    Kovri::connectCommand(remove, &QAction::triggered, this, [this] { RemoveClick(); });
    PlannerList->addAction(remove);
    left->addWidget(PlannerList, 1);
    auto *buttons = new QHBoxLayout;
    RemoveButton = new QPushButton(QStringLiteral("Удалить"), this);
    RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    RemoveButton->setToolTip(QStringLiteral("Убрать выбранную строку из списка"));
    Kovri::connectCommand(RemoveButton, &QPushButton::clicked, this, [this] { RemoveClick(); });
    buttons->addWidget(RemoveButton);
    JournalButton = new QPushButton(QStringLiteral("Журнал аквариума..."), this);
    JournalButton->setObjectName(QStringLiteral("JournalButton"));
    JournalButton->setToolTip(QStringLiteral("Тесты воды этого аквариума и их графики"));
    connect(JournalButton, &QPushButton::clicked, this, &PlannerWindow::journalRequested);
    buttons->addWidget(JournalButton);
    UpkeepButton = new QPushButton(QStringLiteral("Уход за аквариумом..."), this);
    UpkeepButton->setObjectName(QStringLiteral("UpkeepButton"));
    UpkeepButton->setToolTip(QStringLiteral("Подмена воды, чистка фильтра, тесты: когда сделаны и "
                                            "когда снова"));
    connect(UpkeepButton, &QPushButton::clicked, this, &PlannerWindow::upkeepRequested);
    buttons->addWidget(UpkeepButton);
    buttons->addStretch(1);
    HelpButton = new QPushButton(QStringLiteral("Справка"), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setToolTip(QStringLiteral("Как планировщик считает (F1)"));
    connect(HelpButton, &QPushButton::clicked, this, &PlannerWindow::helpRequested);
    buttons->addWidget(HelpButton);
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // Unlike Delete, F1 works wherever the focus is in the window. The action has to be added to
    // the window below, or its shortcut would not be live.
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, &PlannerWindow::helpRequested);
    addAction(help);
    left->addLayout(buttons);
    auto *hint = new QLabel(QStringLiteral("Рыбки и растения попадают сюда командой «Добавить в "
                                           "аквариум» в контекстном меню страниц «Рыбки» и "
                                           "«Растения»."),
                            this);
    hint->setWordWrap(true);
    left->addWidget(hint);
    layout->addLayout(left, 2);

    auto *right = new QVBoxLayout;
    auto *water = new QGroupBox(QStringLiteral("Общие параметры воды"), this);
    auto *grid = new QGridLayout(water);
    for (Planner::Water w : Planner::allWater) {
        // The value serves as grid row and as index into RangeBars and RangeLabels, which have
        // four places each, so the values in allWater must stay within 0 to 3. refresh() uses the
        // same index.
        const int i = int(w);
        auto *name = new QLabel(Planner::waterName(w), water);
        name->setFont(bold);
        RangeBars[i] = new Planner::RangeBar(w, water);
        RangeBars[i]->setObjectName(QStringLiteral("RangeBar%1").arg(i));
        RangeLabels[i] = new QLabel(water);
        RangeLabels[i]->setObjectName(QStringLiteral("RangeLabel%1").arg(i));
        RangeLabels[i]->setWordWrap(true);
        RangeLabels[i]->setMinimumWidth(150);
        grid->addWidget(name, i, 0, Qt::AlignTop);
        grid->addWidget(RangeBars[i], i, 1);
        grid->addWidget(RangeLabels[i], i, 2, Qt::AlignTop);
    }
    grid->setColumnStretch(1, 1);
    right->addWidget(water);

    auto *layers = new QGroupBox(QStringLiteral("Слои обитания"), this);
    auto *layersLayout = new QVBoxLayout(layers);
    LayersLabel = new QLabel(layers);
    LayersLabel->setObjectName(QStringLiteral("LayersLabel"));
    LayersLabel->setWordWrap(true);
    layersLayout->addWidget(LayersLabel);
    right->addWidget(layers);

    auto *tank = new QGroupBox(QStringLiteral("Аквариум"), this);
    auto *tankLayout = new QVBoxLayout(tank);
    TankLabel = new QLabel(tank);
    TankLabel->setObjectName(QStringLiteral("TankLabel"));
    TankLabel->setFont(bold);
    TankLabel->setToolTip(QStringLiteral(
        "Наибольший минимальный объём рыбок списка; если рыбкам вместе нужно больше — "
        "по 1 литру на каждый сантиметр длины каждой рыбки"));
    CalculatorLabel = new QLabel(tank);
    CalculatorLabel->setObjectName(QStringLiteral("CalculatorLabel"));
    CalculatorLabel->setWordWrap(true);
    // Stays hidden until showCalculator() finds a volume source.
    CalculatorLabel->hide();
    tankLayout->addWidget(TankLabel);
    tankLayout->addWidget(CalculatorLabel);
    auto *size = new QHBoxLayout;
    size->addWidget(new QLabel(QStringLiteral("Объём, л"), tank));
    VolumeEdit = new QLineEdit(tank);
    VolumeEdit->setObjectName(QStringLiteral("VolumeEdit"));
    size->addWidget(VolumeEdit);
    size->addWidget(new QLabel(QStringLiteral("Длина, см"), tank));
    LengthEdit = new QLineEdit(tank);
    LengthEdit->setObjectName(QStringLiteral("LengthEdit"));
    size->addWidget(LengthEdit);
    tankLayout->addLayout(size);
    StockingLabel = new QLabel(tank);
    StockingLabel->setObjectName(QStringLiteral("StockingLabel"));
    StockingLabel->setWordWrap(true);
    StockingLabel->setToolTip(
        QStringLiteral("1 см взрослой рыбки на литр воды — 100 %; рыбка длиннее трети аквариума "
                       "не может в нём развернуться"));
    tankLayout->addWidget(StockingLabel);
    if (m_list) {
        // Loading the stored text writes nothing back: the signal connected below, textEdited,
        // reports the user's typing and not setText().
        VolumeEdit->setText(m_list->tankText("litry"));
        LengthEdit->setText(m_list->tankText("dlina"));
    }
    // Kept at every key, so that nothing typed is lost with the window.
    for (auto [edit, key] : {std::pair{VolumeEdit, "litry"}, std::pair{LengthEdit, "dlina"}})
        connect(edit, &QLineEdit::textEdited, this, [this, key = key](const QString &text) {
            // The text goes to the list as typed, before anyone parses it, so a half-written
            // number is kept too. The lambda has its own copy of the key pointer, which points to
            // a literal and so outlives the loop.
            Kovri::runCommand(this, [this, key, text] {
                if (m_list)
                    m_list->setTankText(key, text);
                // The tank's size has no part in the plan, so the stocking line alone is redrawn.
                showStocking();
            });
        });
    right->addWidget(tank);

    auto *conflicts = new QGroupBox(QStringLiteral("Конфликты"), this);
    auto *conflictsLayout = new QVBoxLayout(conflicts);
    ConflictList = new QListWidget(conflicts);
    ConflictList->setObjectName(QStringLiteral("ConflictList"));
    ConflictList->setWordWrap(true);
    ConflictList->setSelectionMode(QAbstractItemView::NoSelection);
    conflictsLayout->addWidget(ConflictList);
    MissingLabel = new QLabel(conflicts);
    MissingLabel->setObjectName(QStringLiteral("MissingLabel"));
    MissingLabel->setWordWrap(true);
    MissingLabel->hide();
    conflictsLayout->addWidget(MissingLabel);
    right->addWidget(conflicts, 1);
    layout->addLayout(right, 3);

    // Edits made in this window come back the same way: the table writes to the list and leaves
    // the redrawing to this signal.
    if (m_list)
        Kovri::connectCommand(m_list, &MyAquarium::changed, this, [this] { refresh(); });
}

// Takes effect at once. An empty function hides the calculator's line, while a function that
// returns nullopt keeps the line with a note that nothing has been calculated.
void PlannerWindow::setCalculatorVolume(VolumeSource source)
{
    m_volume = std::move(source);
    showCalculator();
}

// Needs no argument: showCalculator() asks the source for the new volume, and the stocking level
// follows, as it may rest on the same figure.
void PlannerWindow::calculatorChanged()
{
    showCalculator();
}

// The list is told to forget its records before refresh() asks for them; in the reverse order the
// window would be filled from the records held so far. Qt also sends this event when a minimised
// window is restored.
void PlannerWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The records may have been edited while the window was closed.
    if (m_list)
        m_list->forgetRecords();
    Kovri::runCommand(this, [this] { refresh(); });
}

bool PlannerWindow::event(QEvent *event)
{
    // Back from the calculator's page: its volume may be new.
    if (event->type() == QEvent::WindowActivate)
        showCalculator();
    // A key press arrives here when the focused child has not used it, so a child that handles
    // Escape itself keeps it. Returning true ends the event; the activation case above goes on to
    // the base class.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::event(event);
}

void PlannerWindow::RemoveClick()
{
    // Without a current row this is -1, which the check below turns into doing nothing. The Delete
    // shortcut needs that check, since it can fire with no row chosen.
    const int row = PlannerList->currentRow();
    if (!m_list || row < 0 || row >= m_list->entries().size())
        return;
    m_list->remove(row);
    // Keeps a line current so that Delete can be pressed repeatedly. After the last of three rows
    // is removed and the table refilled, min(2, 1) picks row 1; with an empty table the result is
    // -1, no current cell.
    PlannerList->setCurrentCell(std::min(row, PlannerList->rowCount() - 1), 0);
}

// Brings the table in line with the list, row i standing for entry i. It uses m_list unchecked, so
// the caller, refresh(), tests it first. Rows are rebuilt only when the lines differ; otherwise
// their items and boxes get new texts, counts and colours in place.
void PlannerWindow::fillList()
{
    const QVector<Planner::Entry> &entries = m_list->entries();
    const MyAquarium::Records &records = m_list->records();
    const Planner::Plan plan = Planner::plan(records.species);
    // The boxes stay while the lines do, so that a count being typed keeps
    // its box and its focus.
    bool sameLines = PlannerList->rowCount() == entries.size();
    // Lines are compared by the Latin name kept in each row's UserRole, not by the text shown,
    // which may carry a note. The loop stops at the first difference.
    for (int i = 0; sameLines && i < entries.size(); ++i)
        sameLines = PlannerList->item(i, 0) &&
                    PlannerList->item(i, 0)->data(Qt::UserRole).toString() == entries[i].latin;
    const int current = PlannerList->currentRow();
    if (!sameLines) {
        // The old items go before the row count changes, so the loop below starts from empty cells
        // and creates each item itself.
        PlannerList->clearContents();
        PlannerList->setRowCount(int(entries.size()));
    }
    for (int i = 0; i < entries.size(); ++i) {
        const Planner::Entry &e = entries[i];
        // entryOf gives the entry of each species found, so the search turns it round. If entry 1
        // of three has no record, entryOf is {0, 2}: entry 2 is found at species 1, and entry 1
        // gives -1, which shows the Latin name with a note and no conflicts.
        const int at = int(records.entryOf.indexOf(i));
        const QString name = at >= 0 ? records.species[at].name : e.latin;
        const QVector<Planner::Conflict> conflicts =
            at >= 0 ? plan.conflictsOf(name) : QVector<Planner::Conflict>();
        QStringList reasons;
        for (const Planner::Conflict &c : conflicts)
            reasons << c.reason;
        if (!sameLines) {
            auto *item = new QTableWidgetItem;
            item->setData(Qt::UserRole, e.latin);
            PlannerList->setItem(i, 0, item);
            PlannerList->setItem(i, 1, new QTableWidgetItem);
            if (e.fish) {
                auto *count = new QSpinBox(PlannerList);
                count->setObjectName(QStringLiteral("Count%1").arg(i));
                // Set before the signal is connected, so the step from the box's default 0 up to 1
                // is not reported as an edit.
                count->setRange(1, 9999);
                // The value is reported when the entry is finished, not at every digit: typing 12
                // does not first set a count of 1.
                count->setKeyboardTracking(false);
                count->setFrame(false);
                connect(count, &QSpinBox::valueChanged, this, [this, count](int value) {
                    if (m_filling)
                        return;
                    // The row is read back from the object name: "Count12" gives 12. It stays
                    // right because a change in the lines rebuilds the boxes with new names.
                    const int row = count->objectName().mid(5).toInt();
                    Kovri::runCommand(this, [this, row, value] { m_list->setCount(row, value); });
                });
                PlannerList->setCellWidget(i, 2, count);
            } else {
                PlannerList->setItem(i, 2, new QTableWidgetItem(QStringLiteral("—")));
            }
        }
        QTableWidgetItem *nameItem = PlannerList->item(i, 0);
        nameItem->setText(at >= 0 ? name : name + QStringLiteral(" (нет в каталоге)"));
        PlannerList->item(i, 1)->setText(e.fish ? QStringLiteral("рыбка")
                                                : QStringLiteral("растение"));
        // Plant rows have a dash instead of a box, so the cast gives null and they are passed
        // over.
        if (auto *count = qobject_cast<QSpinBox *>(PlannerList->cellWidget(i, 2))) {
            // setValue() emits valueChanged. The flag keeps that from being sent back to the list
            // as if the user had changed the count.
            m_filling = true;
            count->setValue(e.count);
            m_filling = false;
        }
        // Colours are set in both directions because the items are reused: a row whose conflict is
        // gone has to get its plain text, empty brush and empty tooltip back. The count column is
        // left as it is.
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem *item = PlannerList->item(i, c);
            item->setForeground(reasons.isEmpty() ? palette().color(QPalette::Text) : conflictRed);
            item->setBackground(reasons.isEmpty() ? QBrush() : QBrush(conflictBackground));
            item->setToolTip(reasons.join(QLatin1Char('\n')));
        }
    }
    // Rebuilding loses the current row, so it is restored by number and clamped to the new length.
    // If no row was current before, none is chosen.
    if (!sameLines && current >= 0 && PlannerList->rowCount() > 0)
        PlannerList->setCurrentCell(std::min(current, PlannerList->rowCount() - 1), 0);
    RemoveButton->setEnabled(!entries.isEmpty());
}

// Works from top to bottom of the window and ends with showCalculator(), which depends on the
// litres stored on the way. Safe to call repeatedly, since each widget is set anew and nothing is
// added to what was there.
void PlannerWindow::refresh()
{
    if (!m_list)
        return;
    fillList();
    const MyAquarium::Records &records = m_list->records();
    const Planner::Plan plan = Planner::plan(records.species);
    for (Planner::Water w : Planner::allWater) {
        const int i = int(w);
        // One range for each species found in the catalogue, in the order of the records. Entries
        // without a record add nothing here and are named in MissingLabel instead.
        QVector<Planner::Range> ranges;
        for (const Planner::Species &s : records.species)
            ranges << s.water[size_t(w)];
        const Planner::CommonRange &common = plan.ranges[size_t(w)];
        RangeBars[i]->setRanges(ranges, common);
        RangeLabels[i]->setText(Planner::rangeText(w, common));
        setTextColour(RangeLabels[i],
                      common.isEmpty() ? conflictRed : palette().color(QPalette::WindowText));
    }
    const QString filled = Planner::layersText(plan.layersFilled);
    const QString empty = Planner::layersText(plan.layersEmpty);
    LayersLabel->setText(QStringLiteral("Заняты: %1\nСвободны: %2")
                             .arg(filled.isEmpty() ? QStringLiteral("нет") : filled,
                                  empty.isEmpty() ? QStringLiteral("нет") : empty));
    // Kept as a member because showCalculator() also runs without a new plan, for instance when
    // the window is activated. 0 means that no fish asks for a tank.
    m_tankLitres = plan.tankLitres;
    TankLabel->setText(plan.tankLitres > 0
                           ? QStringLiteral("Нужен аквариум не меньше %1 л (рыбок: %2)")
                                 .arg(plan.tankLitres)
                                 .arg(plan.fishKept)
                           : QStringLiteral("Рыбок в списке нет"));
    // Deletes the old lines, which the list widget owns. The items made below are given the widget
    // as parent and so are appended and owned by it.
    ConflictList->clear();
    // An empty list has no conflicts either, so it is told apart here: it gets a neutral line and
    // not the green one.
    if (plan.ok()) {
        auto *item =
            new QListWidgetItem(records.species.isEmpty() ? QStringLiteral("Список пуст")
                                                          : QStringLiteral("Конфликтов нет"),
                                ConflictList);
        item->setForeground(records.species.isEmpty() ? palette().color(QPalette::Text)
                                                      : goodGreen);
    }
    for (const Planner::Conflict &c : plan.conflicts) {
        auto *item = new QListWidgetItem(c.reason, ConflictList);
        item->setForeground(conflictRed);
    }
    // The text is set even when nothing is missing, as the label is hidden then.
    MissingLabel->setVisible(!records.missing.isEmpty());
    MissingLabel->setText(QStringLiteral("Нет в каталоге, в расчёт не вошли: ") +
                          records.missing.join(QStringLiteral(", ")));
    showCalculator();
}

// Computes the stocking level from the two size fields, falling back on the calculator for the
// volume. It runs at every key typed there, so it reads the fields directly.
void PlannerWindow::showStocking()
{
    if (!m_list)
        return;
    const std::optional<double> typed = Planner::readNumber(VolumeEdit->text());
    std::optional<double> litres = typed;
    // A number typed by the user wins, even one of 0 or less. The source is tested before the
    // call, because calling an empty std::function throws.
    if (!litres && m_volume)
        litres = m_volume();
    const std::optional<double> length = Planner::readNumber(LengthEdit->text());
    // The borrowed volume appears as a placeholder: with the field empty and 112.5 from the
    // calculator it shows "112,5" without becoming text that would be stored. Here the local
    // litres hides the helper of that name, so the number is formatted directly.
    VolumeEdit->setPlaceholderText(
        !typed && litres ? QLocale(QLocale::Russian, QLocale::Russia).toString(*litres, 'f', 1)
                         : QString());
    // An unreadable, zero or negative size is passed as 0.
    const Planner::Stocking s =
        Planner::stocking(m_list->records().species, litres && *litres > 0 ? *litres : 0,
                          length && *length > 0 ? *length : 0);
    QStringList lines{Planner::stockingText(s)};
    lines << s.tooLong;
    if (!s.unknown.isEmpty())
        lines << QStringLiteral("Размер не известен, не учтены: ") +
                     s.unknown.join(QStringLiteral(", "));
    StockingLabel->setText(lines.join(QLatin1Char('\n')));
    // Exactly 100 % keeps the plain colour; red starts above it, or with one fish that is too long
    // at whatever level.
    setTextColour(StockingLabel, s.percent > 100 || !s.tooLong.isEmpty()
                                     ? conflictRed
                                     : palette().color(QPalette::WindowText));
}

void PlannerWindow::showCalculator()
{
    // Comes before the early returns, since the stocking level must be redrawn with or without a
    // calculator.
    showStocking();
    if (!m_volume) {
        CalculatorLabel->hide();
        return;
    }
    CalculatorLabel->show();
    const std::optional<double> volume = m_volume();
    if (!volume) {
        CalculatorLabel->setText(QStringLiteral("Калькулятор: расчёта ещё не было (страница "
                                                "«Расчет аквариума»)"));
        setTextColour(CalculatorLabel, palette().color(QPalette::WindowText));
        return;
    }
    QString text = QStringLiteral("Калькулятор: ") + litres(*volume);
    QColor colour = palette().color(QPalette::WindowText);
    // The tolerance counts a computed 59.9999999999 as 60. With 60 litres needed, 60 is enough and
    // green, while 54.5 is short by 5,5 л and red. With nothing needed the volume stands alone in
    // the plain colour.
    if (m_tankLitres > 0 && *volume + 1e-9 >= m_tankLitres) {
        text += QStringLiteral(" — хватает");
        colour = goodGreen;
    } else if (m_tankLitres > 0) {
        text += QStringLiteral(" — мало, не хватает %1").arg(litres(m_tankLitres - *volume));
        colour = conflictRed;
    }
    CalculatorLabel->setText(text);
    setTextColour(CalculatorLabel, colour);
}

} // namespace Kovri
