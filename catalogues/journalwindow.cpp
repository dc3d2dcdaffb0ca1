/*
 * Keeps a journal of water tests on screen: an entry form, a table of the stored tests and a chart
 * of one measure over time. Showing the window, adding, removing and recording a water change all
 * end in refresh, which reads the journal into m_entries and rebuilds table and chart from that
 * copy. Table rows and m_entries share their indexes, so the two must be refilled together. A new
 * entry passes its checks before it is written, and the form is cleared only after that. Closing
 * with something typed goes through the same path and is refused if the entry cannot be written.
 */
#include "catalogues/journalwindow.h"

#include "catalogues/myaquarium.h"
#include "catalogues/planner/journalrecords.h"
#include "controls/dialogfolders.h"
#include "controls/messages.h"
#include "data/connection.h"
#include "data/datamodules.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace Kovri {

using Planner::Measure;

namespace {

const QColor alarmRed(200, 0, 0);

// The enum value is the index, so the names must stand in the order of Measure. A measure added
// without a name here would leave a null pointer at the end of the array.
QString editName(Measure m)
{
    static const char *const names[Planner::measureCount] = {
        "TempEdit",    "PhEdit",      "GhEdit",        "KhEdit",  "AmmoniaEdit",
        "NitriteEdit", "NitrateEdit", "PhosphateEdit", "IronEdit"};
    return QLatin1String(names[int(m)]);
}

QString caption(Measure m)
{
    const Planner::MeasureInfo &i = Planner::measureInfo(m);
    return i.unit.isEmpty() ? i.name : i.name + QStringLiteral(", ") + i.unit;
}

// Changes the text colour in a copy of the label's own palette, so its other colours stay as they
// were.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// The figures worked out of one test, as lines with their verdicts.
QStringList derivedLines(const Planner::Readings &r, bool *alarm)
{
    QStringList out;
    *alarm = false;
    // Only pH, KH, temperature and ammonia feed the derived figures; the other readings have no
    // influence on these lines or on the alarm.
    const QVector<Planner::Judged> judged =
        Planner::judgeReadings(r[size_t(Measure::Ph)], r[size_t(Measure::Kh)],
                               r[size_t(Measure::Temperature)], r[size_t(Measure::Ammonia)]);
    for (const Planner::Judged &j : judged) {
        // One verdict other than Safe is enough to raise the alarm for the whole test, and later
        // safe ones do not lower it again.
        out << j.text;
        *alarm = *alarm || j.verdict != Planner::Verdict::Safe;
    }
    return out;
}

} // namespace

JournalWindow::JournalWindow(AquariumModule *module, MyAquarium *list, ModalRuns modal,
                             QWidget *parent)
    : QWidget(parent, Qt::Window), m_module(module), m_list(list), m_modal(std::move(modal))
{
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(QStringLiteral("Журнал аквариума"));
    auto *layout = new QVBoxLayout(this);

    // The date and the nine readings in two rows of five, captions above
    // the boxes, so that the window fits a screen of 1024 points across.
    auto *entry = new QGroupBox(QStringLiteral("Новая запись"), this);
    auto *grid = new QGridLayout(entry);
    const int perRow = 5;
    // Each field takes two grid rows, caption above box. Field 7, for instance, gives row 2 * (7 /
    // 5) = 2 and column 2, so its caption lies in row 2 and its box in row 3.
    auto place = [grid, entry](int field, const QString &title, QWidget *box) {
        const int row = 2 * (field / perRow), column = field % perRow;
        grid->addWidget(new QLabel(title, entry), row, column);
        grid->addWidget(box, row + 1, column);
    };
    WhenEdit = new QDateTimeEdit(QDateTime::currentDateTime(), entry);
    WhenEdit->setObjectName(QStringLiteral("WhenEdit"));
    WhenEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    WhenEdit->setCalendarPopup(true);
    place(0, QStringLiteral("Когда"), WhenEdit);
    for (const Measure m : Planner::allMeasures()) {
        const Planner::MeasureInfo &info = Planner::measureInfo(m);
        QLineEdit *edit = new QLineEdit(entry);
        edit->setObjectName(editName(m));
        edit->setToolTip(QStringLiteral("%1: от %2 до %3; пусто — не измеряли")
                             .arg(info.name, QLocale(QLocale::Russian).toString(info.low),
                                  QLocale(QLocale::Russian).toString(info.high)));
        edit->setMinimumWidth(60);
        // textEdited comes only from the user's typing, not from clear() or setText(), which is
        // why ClearClick has to call showDerived itself.
        connect(edit, &QLineEdit::textEdited, this, [this] { showDerived(); });
        connect(edit, &QLineEdit::returnPressed, this,
                [this] { Kovri::runCommand(this, [this] { AddClick(); }); });
        ValueEdits[int(m)] = edit;
        place(1 + int(m), caption(m), edit);
    }
    // First grid row under the fields. The date makes one field more than the measures, and the
    // division rounds up: with nine measures (9 + 5) / 5 = 2 rows of fields, two grid rows each,
    // so below is 4.
    const int below = 2 * ((Planner::measureCount + perRow) / perRow);
    grid->addWidget(new QLabel(QStringLiteral("Заметка (удобрение, новая рыбка…)"), entry), below,
                    0, 1, 2);
    NoteEdit = new QLineEdit(entry);
    NoteEdit->setObjectName(QStringLiteral("NoteEdit"));
    grid->addWidget(NoteEdit, below + 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    AddButton = new QPushButton(QStringLiteral("Записать"), entry);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    AddButton->setAutoDefault(true);
    Kovri::connectCommand(AddButton, &QPushButton::clicked, this, [this] { AddClick(); });
    ClearButton = new QPushButton(QStringLiteral("Очистить"), entry);
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    ClearButton->setAutoDefault(true);
    ClearButton->setToolTip(QStringLiteral("Забыть введённое, ничего не записывая"));
    Kovri::connectCommand(ClearButton, &QPushButton::clicked, this, [this] { ClearClick(); });
    WaterChangeButton = new QPushButton(QStringLiteral("Подмена воды..."), entry);
    WaterChangeButton->setObjectName(QStringLiteral("WaterChangeButton"));
    WaterChangeButton->setAutoDefault(true);
    Kovri::connectCommand(WaterChangeButton, &QPushButton::clicked, this,
                          [this] { WaterChangeClick(); });
    buttons->addWidget(AddButton);
    buttons->addWidget(ClearButton);
    buttons->addWidget(WaterChangeButton);
    buttons->addStretch(1);
    grid->addLayout(buttons, below + 1, 2, 1, perRow - 2);
    DerivedLabel = new QLabel(entry);
    DerivedLabel->setObjectName(QStringLiteral("DerivedLabel"));
    DerivedLabel->setWordWrap(true);
    grid->addWidget(DerivedLabel, below + 2, 0, 1, perRow);
    MessageLabel = new QLabel(entry);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    setTextColour(MessageLabel, alarmRed);
    MessageLabel->hide();
    grid->addWidget(MessageLabel, below + 3, 0, 1, perRow);
    layout->addWidget(entry);

    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    // Twelve columns for nine measures: the date in 0, the measures in 1 to 9, the water change in
    // 10 and the note in 11. fillList counts on the same layout.
    JournalList = new QTableWidget(0, 2 + Planner::measureCount + 1, left);
    JournalList->setObjectName(QStringLiteral("JournalList"));
    QStringList titles{QStringLiteral("Когда")};
    for (const Measure m : Planner::allMeasures())
        titles << Planner::measureInfo(m).name;
    titles << QStringLiteral("Подмена, %") << QStringLiteral("Заметка");
    JournalList->setHorizontalHeaderLabels(titles);
    JournalList->verticalHeader()->hide();
    JournalList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JournalList->setSelectionBehavior(QAbstractItemView::SelectRows);
    JournalList->setSelectionMode(QAbstractItemView::SingleSelection);
    JournalList->horizontalHeader()->setStretchLastSection(true);
    leftLayout->addWidget(JournalList, 1);
    auto *leftButtons = new QHBoxLayout;
    RemoveButton = new QPushButton(QStringLiteral("Удалить"), left);
    RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
    RemoveButton->setAutoDefault(true);
    Kovri::connectCommand(RemoveButton, &QPushButton::clicked, this, [this] { RemoveClick(); });
    leftButtons->addWidget(RemoveButton);
    leftButtons->addStretch(1);
    leftLayout->addLayout(leftButtons);

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto *chartBar = new QHBoxLayout;
    chartBar->addWidget(new QLabel(QStringLiteral("График"), right));
    ChartValue = new QComboBox(right);
    ChartValue->setObjectName(QStringLiteral("ChartValue"));
    for (const Measure m : Planner::allMeasures())
        ChartValue->addItem(caption(m), int(m));
    // Set before the signal is connected, because the handler draws into JournalChart, which is
    // not made yet. The index equals the enum value only while the items are added in enum order;
    // drawChart itself reads the item's data and not its index.
    ChartValue->setCurrentIndex(int(Measure::Ph));
    connect(ChartValue, &QComboBox::currentIndexChanged, this,
            [this] { Kovri::runCommand(this, [this] { drawChart(); }); });
    chartBar->addWidget(ChartValue, 1);
    PrintButton = new QPushButton(QStringLiteral("Печать..."), right);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setAutoDefault(true);
    Kovri::connectCommand(PrintButton, &QPushButton::clicked, this, [this] { printChart(); });
    SaveButton = new QPushButton(QStringLiteral("Сохранить..."), right);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    SaveButton->setToolTip(QStringLiteral("Сохранить график в PDF или PNG"));
    SaveButton->setAutoDefault(true);
    Kovri::connectCommand(SaveButton, &QPushButton::clicked, this, [this] { SaveClick(); });
    chartBar->addWidget(PrintButton);
    chartBar->addWidget(SaveButton);
    rightLayout->addLayout(chartBar);
    JournalChart = new QChartView(new QChart, right);
    JournalChart->setObjectName(QStringLiteral("JournalChart"));
    JournalChart->setRenderHint(QPainter::Antialiasing);
    JournalChart->setMinimumSize(360, 260);
    rightLayout->addWidget(JournalChart, 1);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    // A change in the planner's list can move the band but not the tests, so the chart is redrawn
    // without reading the journal again. Without a list the window works and the chart has no
    // band.
    if (m_list)
        Kovri::connectCommand(m_list, &MyAquarium::changed, this, [this] { drawChart(); });

    // Wide enough for the journal's columns beside the chart, but never wider
    // or taller than the screen leaves, less room for the window's frame.
    const QSize room = screen()->availableGeometry().size() - QSize(16, 48);
    // The minimum comes last and so wins over the screen. With 1024 by 768 points available, room
    // is 1008 by 720 and the window opens at that size, unless its contents need more.
    resize(QSize(1100, 720).boundedTo(room).expandedTo(minimumSizeHint()));
}

// The constructor leaves table and chart empty; they are first filled here. Each later show event
// reads the journal again, so changes made while the window was hidden turn up.
void JournalWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Kovri::runCommand(this, [this] { refresh(); });
}

void JournalWindow::refresh()
{
    // Emptied first, so that a closed or absent database leaves an empty table and chart instead
    // of the tests read earlier.
    m_entries.clear();
    const bool open = m_module && m_module->isOpen();
    if (open)
        m_entries = Planner::readJournal(*m_module->mainConnection());
    // A file that takes no changes would lose every test at close.
    const bool writable = open && !m_module->mainConnection()->isReadOnly();
    // These three write to the database and follow its state as of the last refresh. ClearButton
    // touches only the form and stays enabled.
    for (QPushButton *b : {AddButton, WaterChangeButton, RemoveButton})
        b->setEnabled(writable);
    AddButton->setToolTip(writable ? QString()
                                   : QStringLiteral("База аквариума не открыта для записи"));
    fillList();
    drawChart();
}

QString JournalWindow::shown(const Planner::JournalEntry &e) const
{
    return e.when.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

void JournalWindow::fillList()
{
    JournalList->setRowCount(int(m_entries.size()));
    // Row r always shows m_entries[r]; RemoveClick uses the row number to find the entry's id, so
    // sorting or filtering the table alone would remove the wrong test.
    for (int r = 0; r < m_entries.size(); ++r) {
        const Planner::JournalEntry &e = m_entries[r];
        JournalList->setItem(r, 0, new QTableWidgetItem(shown(e)));
        for (const Measure m : Planner::allMeasures()) {
            // A measure that was not taken leaves its cell blank, which keeps it apart from a
            // measured zero.
            const auto v = e.value(m);
            JournalList->setItem(
                r, 1 + int(m), new QTableWidgetItem(v ? Planner::formatMeasure(m, *v) : QString()));
        }
        // Four significant digits with a Russian decimal comma: a share of 33.3333 is shown as
        // 33,33.
        JournalList->setItem(
            r, 1 + Planner::measureCount,
            new QTableWidgetItem(e.waterChange
                                     ? QLocale(QLocale::Russian).toString(*e.waterChange, 'g', 4)
                                     : QString()));
        bool alarm = false;
        // The derived figures are worked out anew from the stored values at every filling. They
        // share the last column with the user's own note, which goes first, and an alarm colours
        // the whole cell.
        QStringList note = derivedLines(e.values, &alarm);
        if (!e.note.isEmpty())
            note.prepend(e.note);
        auto *noteItem = new QTableWidgetItem(note.join(QStringLiteral("; ")));
        if (alarm)
            noteItem->setForeground(alarmRed);
        JournalList->setItem(r, 2 + Planner::measureCount, noteItem);
    }
    JournalList->resizeColumnsToContents();
    if (!m_entries.isEmpty())
        JournalList->scrollToBottom();
}

// Builds a complete new chart for the chosen measure from m_entries and swaps it in at the end.
// While the points are added it gathers the extremes of time and value, and the axes and the band
// are sized from these.
void JournalWindow::drawChart()
{
    const Measure m = Measure(ChartValue->currentData().toInt());
    // Kept in a member because band() reports it to callers; it holds nothing when there is no
    // planner list or the list gives no range for this measure.
    m_band = m_list ? Planner::chartBand(m, m_list->plan()) : std::nullopt;
    auto *chart = new QChart;
    chart->setTitle(caption(m));
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *line = new QLineSeries(chart);
    line->setName(Planner::measureInfo(m).name);
    auto *inside = new QScatterSeries(chart);
    inside->setName(QStringLiteral("в диапазоне"));
    inside->setMarkerSize(8);
    auto *outside = new QScatterSeries(chart);
    outside->setName(QStringLiteral("вне диапазона"));
    outside->setMarkerSize(10);
    outside->setColor(alarmRed);
    double low = 0, high = 0;
    qint64 first = 0, last = 0;
    bool any = false;
    for (const Planner::JournalEntry &e : m_entries) {
        const auto v = e.value(m);
        if (!v)
            continue;
        const qint64 x = e.when.toMSecsSinceEpoch();
        line->append(double(x), *v);
        // The limits themselves count as inside: with a band of 6.5 to 7.5 a reading of 7.5 is in
        // and 7.6 is out. Without a band every point goes to the inside series.
        const bool out = m_band && (*v < m_band->low || *v > m_band->high);
        (out ? outside : inside)->append(double(x), *v);
        // The first point sets all four extremes, so their starting zeros never enter the
        // comparison. Readings of 7.4 and 7.0 give 7.0 to 7.4, not 0 to 7.4.
        low = any ? std::min(low, *v) : *v;
        high = any ? std::max(high, *v) : *v;
        first = any ? std::min(first, x) : x;
        last = any ? std::max(last, x) : x;
        any = true;
    }
    // With no reading to show, the axes still need a range: the last seven days and the limits of
    // the measure itself.
    if (!any) {
        const QDateTime now = QDateTime::currentDateTime();
        first = now.addDays(-7).toMSecsSinceEpoch();
        last = now.toMSecsSinceEpoch();
        low = Planner::measureInfo(m).low;
        high = Planner::measureInfo(m).high;
    }
    // A single test would give a time axis of no width. Anything spanning under a day gets twelve
    // hours more on each side, so one test at noon is drawn in the middle of a 24-hour axis.
    if (last - first < 24 * 3600 * 1000LL) {
        first -= 12 * 3600 * 1000LL;
        last += 12 * 3600 * 1000LL;
    }
    // The band is an area between two flat lines from first to last, so it has to be built after
    // those were widened, or it would stop short of the chart's edges.
    if (m_band) {
        auto *upper = new QLineSeries(chart);
        auto *lower = new QLineSeries(chart);
        upper->append(double(first), m_band->high);
        upper->append(double(last), m_band->high);
        lower->append(double(first), m_band->low);
        lower->append(double(last), m_band->low);
        auto *band = new QAreaSeries(upper, lower);
        band->setName(QStringLiteral("подходит рыбам и растениям: %1–%2")
                          .arg(Planner::formatMeasure(m, m_band->low),
                               Planner::formatMeasure(m, m_band->high)));
        band->setColor(QColor(120, 200, 120, 90));
        band->setBorderColor(QColor(60, 150, 60));
        // Added before the line and the points so that they are drawn over the band. The chart
        // takes ownership of the series, which was made without a parent.
        chart->addSeries(band);
        // The value range grows to take in the band, so that it is visible in full even when all
        // readings lie on one side of it.
        low = std::min(low, m_band->low);
        high = std::max(high, m_band->high);
    }
    chart->addSeries(line);
    chart->addSeries(inside);
    chart->addSeries(outside);
    auto *x = new QDateTimeAxis(chart);
    x->setFormat(QStringLiteral("dd.MM"));
    x->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
    auto *y = new QValueAxis(chart);
    // A tenth of the spread, but at least 0.1, so that equal readings do not give an axis of no
    // height. A spread of 0 to 40 gets a margin of 4 and runs from -4 to 44.
    const double margin = std::max((high - low) * 0.1, 0.1);
    y->setRange(low - margin, high + margin);
    y->setLabelFormat(QStringLiteral("%.1f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // A series can be attached only to axes its chart already has, so this follows both addSeries
    // and addAxis. A series left out would not be scaled to the axes shown.
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // The title names the value: the line needs no entry of its own, and
    // the band's entry has the room to say its range in full.
    for (QLegendMarker *marker : chart->legend()->markers(line))
        marker->setVisible(false);
    // setChart gives up ownership of the chart it replaces, so the old one is fetched first and
    // deleted once the view no longer uses it. Otherwise each redraw would leak a chart.
    QChart *old = JournalChart->chart();
    JournalChart->setChart(chart);
    delete old;
}

// Blanks count as nothing typed, and so does a changed date: only a reading or a note makes
// closeEvent try to write an entry.
bool JournalWindow::hasTyped() const
{
    for (const QLineEdit *e : ValueEdits)
        if (!e->text().trimmed().isEmpty())
            return true;
    return !NoteEdit->text().trimmed().isEmpty();
}

// Works on whatever is valid so far. A box with an error is treated as not measured and gives no
// message while the user is still typing; AddClick reports it.
void JournalWindow::showDerived()
{
    Planner::Readings r{};
    for (const Measure m : Planner::allMeasures()) {
        std::optional<double> v;
        if (Planner::checkMeasure(m, ValueEdits[int(m)]->text(), &v).isEmpty())
            r[size_t(m)] = v;
    }
    bool alarm = false;
    DerivedLabel->setText(derivedLines(r, &alarm).join(QStringLiteral("    ")));
    // The normal colour is taken from the window and not from the label, whose own palette may
    // still hold the red of an earlier alarm.
    setTextColour(DerivedLabel, alarm ? alarmRed : palette().color(QPalette::WindowText));
}

bool JournalWindow::AddClick()
{
    Planner::JournalEntry e;
    e.when = WhenEdit->dateTime();
    QStringList messages;
    QLineEdit *firstWrong = nullptr;
    bool any = false;
    // All boxes are checked before anything is reported, so the user sees every error at once; the
    // focus goes to the first wrong box.
    for (const Measure m : Planner::allMeasures()) {
        const QString error =
            Planner::checkMeasure(m, ValueEdits[int(m)]->text(), &e.values[size_t(m)]);
        if (!error.isEmpty()) {
            messages << error;
            if (!firstWrong)
                firstWrong = ValueEdits[int(m)];
        }
        any = any || e.values[size_t(m)].has_value();
    }
    e.note = NoteEdit->text().trimmed();
    // A note alone is enough for an entry, as is a single reading. The hint is kept for a form
    // with neither and is not added to other errors.
    if (messages.isEmpty() && !any && e.note.isEmpty())
        messages << QStringLiteral("Введите хотя бы одно значение или заметку");
    // Set on every attempt, so that a message left from the one before disappears once the values
    // are right.
    MessageLabel->setText(messages.join(QLatin1Char('\n')));
    MessageLabel->setVisible(!messages.isEmpty());
    if (!messages.isEmpty()) {
        if (firstWrong) {
            firstWrong->setFocus();
            firstWrong->selectAll();
        }
        return false;
    }
    // Disabling AddButton does not cover this: Enter in a box and closing the window come here
    // too. What was typed stays in the form, since nothing has been cleared yet.
    if (!m_module || !m_module->isOpen() || m_module->mainConnection()->isReadOnly()) {
        MessageLabel->setText(QStringLiteral("База аквариума не открыта для записи: запись не "
                                             "сделана"));
        MessageLabel->show();
        return false;
    }
    // The form is cleared only after the write and so keeps its contents if the write does not
    // complete. Clearing also makes hasTyped false, which lets the window close afterwards.
    Planner::addJournalEntry(*m_module->mainConnection(), e);
    ClearClick();
    refresh();
    return true;
}

void JournalWindow::ClearClick()
{
    for (QLineEdit *e : ValueEdits)
        e->clear();
    NoteEdit->clear();
    MessageLabel->hide();
    // The date moves on to the present, so the next entry does not carry the time of the last one
    // unless the user sets it.
    WhenEdit->setDateTime(QDateTime::currentDateTime());
    showDerived();
}

void JournalWindow::RemoveClick()
{
    // currentRow is -1 when no line is chosen. The row serves as an index into m_entries, hence
    // the check against its size.
    const int row = JournalList->currentRow();
    if (row < 0 || row >= m_entries.size() || !m_module || !m_module->isOpen())
        return;
    Planner::removeJournalEntry(*m_module->mainConnection(), m_entries[row].id);
    refresh();
    // refresh rebuilds the table, so the place is restored by number: after removing row 2 the
    // line that moved up into it is current. Removing row 4 of rows 0 to 4 leaves four lines, and
    // min(4, 3) picks the new last one.
    if (JournalList->rowCount() > 0)
        JournalList->setCurrentCell(std::min(row, JournalList->rowCount() - 1), 0);
}

// Asks for the share of water changed and the fresh water's values, shows the outcome while they
// are typed, and on acceptance writes that outcome as a journal entry. The starting point is the
// latest readings in m_entries, so the journal must have been read before.
void JournalWindow::WaterChangeClick()
{
    if (!m_module || !m_module->isOpen())
        return;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("WaterChangeDialog"));
    dialog.setWindowTitle(QStringLiteral("Подмена воды"));
    auto *grid = new QGridLayout(&dialog);
    grid->addWidget(new QLabel(QStringLiteral("Сколько воды заменить, %"), &dialog), 0, 0);
    auto *share = new QLineEdit(QStringLiteral("30"), &dialog);
    share->setObjectName(QStringLiteral("ShareEdit"));
    grid->addWidget(share, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Свежая вода:"), &dialog), 1, 0, 1, 2);
    // tap[i] always belongs to tapMeasures[i]; the grid rows, the checks and the object names all
    // go by this shared index.
    const Measure tapMeasures[] = {Measure::Temperature, Measure::Gh, Measure::Kh,
                                   Measure::Nitrate};
    QLineEdit *tap[4] = {};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(caption(tapMeasures[i]), &dialog), 2 + i, 0);
        tap[i] = new QLineEdit(&dialog);
        tap[i]->setObjectName(QStringLiteral("Tap") + editName(tapMeasures[i]));
        grid->addWidget(tap[i], 2 + i, 1);
    }
    auto *result = new QLabel(&dialog);
    result->setObjectName(QStringLiteral("WaterChangeResult"));
    result->setWordWrap(true);
    grid->addWidget(result, 6, 0, 1, 2);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Записать"));
    box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    grid->addWidget(box, 7, 0, 1, 2);
    const Planner::Readings tank = Planner::latestReadings(m_entries);
    // Filled by compute and written after the dialog closes, so it has to outlive the run of the
    // dialog.
    Planner::JournalEntry after;
    // Works the result out as it is typed; false while something is wrong.
    auto compute = [&]() {
        const std::optional<double> percent = Planner::readNumber(share->text());
        // Zero is refused, as nothing would be changed, while 100 is allowed as a complete change.
        if (!percent || *percent <= 0 || *percent > 100) {
            result->setText(QStringLiteral("Доля подмены: от 0 до 100 %"));
            return false;
        }
        // Starts with nothing measured, and only the four boxes can fill it, so the other measures
        // of the fresh water stay unknown.
        Planner::Readings fresh{};
        for (int i = 0; i < 4; ++i) {
            const QString error = Planner::checkMeasure(tapMeasures[i], tap[i]->text(),
                                                        &fresh[size_t(tapMeasures[i])]);
            if (!error.isEmpty()) {
                result->setText(error);
                return false;
            }
        }
        // Reached only when the share and all four boxes are right; after a failure the entry
        // keeps its last good result, which is why a true return must come before it is written.
        after = Planner::afterWaterChange(tank, fresh, *percent, QDateTime::currentDateTime());
        QStringList lines;
        for (const Measure m : tapMeasures) {
            const auto v = after.value(m);
            if (v)
                lines << QStringLiteral("%1 %2").arg(Planner::measureInfo(m).name,
                                                     Planner::formatMeasure(m, *v));
        }
        result->setText(QStringLiteral("После подмены: ") +
                        (lines.isEmpty() ? QStringLiteral("значения воды в журнале и свежей "
                                                          "воды не известны")
                                         : lines.join(QStringLiteral(", "))));
        return true;
    };
    // The first run shows a result, or that none is known, before anything has been typed.
    compute();
    for (QLineEdit *e : {share, tap[0], tap[1], tap[2], tap[3]})
        connect(e, &QLineEdit::textEdited, &dialog, [&compute] { compute(); });
    // OK computes once more instead of accepting directly: wrong input keeps the dialog open with
    // its message, and the entry gets the final values and the moment of acceptance.
    connect(box, &QDialogButtonBox::accepted, &dialog, [&] {
        if (compute())
            dialog.accept();
    });
    connect(box, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The handlers refer to local variables of this method, so the dialog must be finished by the
    // time run returns.
    m_modal.run(&dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    Planner::addJournalEntry(*m_module->mainConnection(), after);
    refresh();
}

void JournalWindow::closeEvent(QCloseEvent *event)
{
    // What was typed is written, or the window stays open to have it mended
    // or cleared.
    if (hasTyped()) {
        // Starts as false, so a command that ends before the assignment counts as not written and
        // the window stays open with the text in it.
        bool written = false;
        Kovri::runCommand(this, [this, &written] { written = AddClick(); });
        if (!written) {
            event->ignore();
            return;
        }
    }
    QWidget::closeEvent(event);
}

bool JournalWindow::saveChart(const QString &fileName)
{
    // The suffix is compared without regard to case, so chart.PDF is a PDF too. Anything other
    // than pdf takes the PNG path below.
    if (QFileInfo(fileName).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        QPdfWriter pdf(fileName);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setTitle(windowTitle());
        QPainter p;
        if (!p.begin(&pdf))
            return false;
        JournalChart->render(&p);
        // Ended by hand while the writer still exists, so that the result of finishing the page
        // can be returned.
        return p.end();
    }
    // Takes the chart as a picture at its present size on screen, so the window's size decides the
    // PNG's resolution; the PDF is drawn afresh on a landscape A4 page.
    return JournalChart->grab().save(fileName, "PNG");
}

void JournalWindow::SaveClick()
{
    const QString pdf = QStringLiteral("PDF (*.pdf)");
    const QString png = QStringLiteral("PNG (*.png)");
    // PDF is the starting choice, and the dialog is given the address of this string to report
    // another. It matters only for a name without a suffix: with PNG chosen, "chart" becomes
    // "chart.png", while "chart.pdf" stays a PDF.
    QString selected = pdf;
    QString name = m_modal.chooseSave(
        this, QStringLiteral("Сохранить график"),
        DialogFolders::proposed(QStringLiteral("chart"), QStringLiteral("график.pdf")),
        pdf + QStringLiteral(";;") + png, &selected);
    // An empty name means the user backed out, and neither the folder nor any file is touched.
    if (name.isEmpty())
        return;
    // A name without an ending takes the chosen kind's.
    if (QFileInfo(name).suffix().isEmpty())
        name += selected == png ? QStringLiteral(".png") : QStringLiteral(".pdf");
    DialogFolders::remember(QStringLiteral("chart"), name);
    if (!saveChart(name))
        Kovri::showError(
            this,
            QStringLiteral("Не удалось записать файл %1").arg(QDir::toNativeSeparators(name)));
}

void JournalWindow::printChart()
{
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    m_modal.run(&dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    // The painter is made only after the dialog is accepted, since beginning to paint starts the
    // print job. Declared after the printer, it is destroyed first and so ends the job while the
    // printer still exists.
    QPainter p(&printer);
    JournalChart->render(&p);
}

} // namespace Kovri
