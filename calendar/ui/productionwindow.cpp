/*
 * Draws the production calendar of one year as a single sheet and shows it in a dialog that can
 * print it, save it as PDF and take in new data files. ProductionSheet lays everything out in
 * fixed units of its own and scales them to whatever rectangle it is given, so the screen view,
 * the PDF and the print share one drawing. The dialog owns the calendar data and lends the view a
 * pointer to it; the spin box holds the year. New data must be read before the view is told to
 * show it, which readData does in that order.
 */
#include "calendar/ui/productionwindow.h"

#include "calendar/db/productionfile.h"
#include "controls/dialogfolders.h"
#include "controls/messages.h"
#include "data/safefile.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Kovri {

using namespace Kovri::Calendar;

namespace {

// The sheet in its own units.
constexpr double margin = 20;
// Space between neighbouring month columns; with the margins it fixes the column width. Four
// columns on a 1400 wide sheet give (1400 - 2*20 - 3*22) / 4 = 323.5, three on a 1000 wide one
// give (1000 - 40 - 44) / 3, about 305.3.
constexpr double gap = 22;
constexpr double monthsTop = 80;
constexpr double monthHeight = 245;
constexpr double nameHeight = 24;
constexpr double weekHeaderHeight = 20;
constexpr double cellHeight = 24;
constexpr double countsLine = 18;
constexpr double legendHeight = 30;
constexpr double tableHeader = 40;
constexpr double tableRow = 22;

// The month cells and the legend take their fills from the same constants, so a changed colour
// stays explained. offText also serves the weekend headings and the dialog's error note.
const QColor offFill(0xf6, 0xd3, 0xcf);
const QColor holidayFill(0xec, 0xa8, 0x9f);
const QColor offText(0x9c, 0x12, 0x12);
const QColor workedFill(0xcf, 0xe4, 0xc6);
const QColor shortFill(0xfb, 0xe9, 0xae);
const QColor lines(0x9a, 0xa4, 0xb4);

const char *const monthNames[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                  "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
// Monday first, matching QDate::dayOfWeek(), which counts from 1 for Monday: a day's column is
// dayOfWeek() - 1.
const char *const weekDays[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
const char *const quarterNames[] = {"I квартал", "II квартал", "III квартал", "IV квартал"};

// The size is in pixels, not points, so that it counts in sheet units and grows with the painter's
// scale; points would also depend on the resolution of the printer or PDF. Fractions are rounded,
// 12.5 to 13, and the lower limit of 1 is there because Qt refuses a pixel size of zero.
QFont sheetFont(double pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qMax(1, qRound(pixels)));
    f.setBold(bold);
    return f;
}

// Hours of a week of `weekHours`: a fifth of it a working day, an hour
// less on a shortened one, as the published calendars count them.
QString hours(const WorkCounts &c, int weekHours)
{
    // With 21 working days, one of them shortened, a 40-hour week gives 21*8 - 1 = 167, a 36-hour
    // week 21*7.2 - 1 = 150.2 and a 24-hour week 21*4.8 - 1 = 99.8. The shortened day costs a full
    // hour whatever the week's length.
    const double h = c.workingDays * weekHours / 5.0 - c.shortenedDays;
    QLocale russian(QLocale::Russian, QLocale::Russia);
    // Without this the yearly sums, which reach four digits, would be split by a separator.
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    // Whole hours are printed without a decimal, others with one. The comparison is approximate
    // because fifths have no exact binary form.
    return russian.toString(h, 'f', qFuzzyCompare(h, std::round(h)) ? 0 : 1);
}

// The last day is found as the day before the next month's first, which gets month lengths, leap
// years and December right without a table.
WorkCounts monthCounts(const ProductionCalendar &c, int year, int month)
{
    const QDate first(year, month, 1);
    return c.counts(first, first.addMonths(1).addDays(-1));
}

// The week row of a day within its month's grid, Monday first.
int weekRow(const QDate &d)
{
    // Empty cells before the 1st are counted as if they were days. In a month that begins on
    // Saturday firstColumn is 5, so the 2nd is in row (5 + 1) / 7 = 0 and the 31st in row (5 + 30)
    // / 7 = 5. Row 5 is the highest possible, hence the six rows kept for each month.
    const int firstColumn = QDate(d.year(), d.month(), 1).dayOfWeek() - 1;
    return (firstColumn + d.day() - 1) / 7;
}

} // namespace

// The number of columns is the only thing the orientation sets; width, rows and face sizes follow
// from it. Both 3 and 4 divide 12, so the month grid has no partly filled row.
ProductionSheet::ProductionSheet(const ProductionCalendar &calendar, int year, bool portrait)
    : m_calendar(calendar), m_year(year), m_columns(portrait ? 3 : 4)
{
}

// The full extent in sheet units, from which the scale is worked out. The terms of the height
// repeat the vertical order used in paint, so an added block must be counted in both: 1270 for the
// portrait sheet with four rows of months, 1025 for the other with three.
QSizeF ProductionSheet::size() const
{
    const double width = m_columns == 3 ? 1000 : 1400;
    const int rows = 12 / m_columns;
    const double height =
        monthsTop + rows * monthHeight + legendHeight + 10 + tableHeader + 5 * tableRow + margin;
    return QSizeF(width, height);
}

// The largest rectangle of the sheet's proportions inside `area`, centred across it. A 1400 by
// 1025 sheet in an area of 1120 by 808 is limited by the height: the scale is 808 / 1025, about
// 0.788, the width about 1104, and some 8 units stay free at each side.
QRectF ProductionSheet::fitted(const QRectF &area) const
{
    QSizeF s = size();
    s.scale(area.size(), Qt::KeepAspectRatio);
    // At the top of a page, as a print is read.
    return QRectF(QPointF(area.center().x() - s.width() / 2, area.top()), s);
}

// Top left corner of a month's block in sheet units, for months 1 to 12 filled row by row. With
// four columns June has index 5, so it stands in column 1 of row 1.
QPointF ProductionSheet::monthOrigin(int month) const
{
    const double columnWidth = (size().width() - 2 * margin - (m_columns - 1) * gap) / m_columns;
    const int index = month - 1;
    return QPointF(margin + (index % m_columns) * (columnWidth + gap),
                   monthsTop + (index / m_columns) * monthHeight);
}

// Where paintMonth puts the day, converted to the coordinates of `area`. The cell arithmetic is
// the same as there and must change together with it. The date should be of the sheet's year: only
// its month chooses the block, while its row and column come from the date's own year.
QRectF ProductionSheet::cellRect(const QDate &date, const QRectF &area) const
{
    const double columnWidth = (size().width() - 2 * margin - (m_columns - 1) * gap) / m_columns;
    const double cellWidth = columnWidth / 7;
    const QPointF origin = monthOrigin(date.month());
    const QRectF inSheet(origin.x() + (date.dayOfWeek() - 1) * cellWidth,
                         origin.y() + nameHeight + weekHeaderHeight + weekRow(date) * cellHeight,
                         cellWidth, cellHeight);
    const QRectF target = fitted(area);
    // One factor serves both directions, since fitted keeps the proportions.
    const double scale = target.width() / size().width();
    return QRectF(target.topLeft() + inSheet.topLeft() * scale, inSheet.size() * scale);
}

// Sets up sheet units on the caller's painter, draws the title, the months, the legend and the
// totals, and gives the painter back as it was. The helpers called from here rely on that
// transformation.
void ProductionSheet::paint(QPainter &p, const QRectF &area) const
{
    const QRectF target = fitted(area);
    p.save();
    // The shift comes before the scaling because the target's corner is in the caller's units; in
    // the other order it would be scaled too.
    p.translate(target.topLeft());
    p.scale(target.width() / size().width(), target.width() / size().width());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(QPointF(0, 0), size()), Qt::white);

    p.setPen(Qt::black);
    p.setFont(sheetFont(26, true));
    p.drawText(QRectF(0, 4, size().width(), 36), Qt::AlignCenter,
               QStringLiteral("Производственный календарь на %1 год").arg(m_year));
    p.setFont(sheetFont(14));
    // The decree's text is asked for only when the calendar knows the year; otherwise the line
    // tells the reader that the days follow the general rule alone.
    const QString source =
        m_calendar.knows(m_year)
            ? QStringLiteral("Переносы выходных дней: %1").arg(m_calendar.source(m_year))
            : QStringLiteral("Постановление о переносе выходных дней на %1 год неизвестно: дни "
                             "по правилу Трудового кодекса")
                  .arg(m_year);
    p.drawText(QRectF(0, 42, size().width(), 24), Qt::AlignCenter, source);

    for (int m = 1; m <= 12; ++m)
        paintMonth(p, m);

    // The legend.
    const double legendTop = monthsTop + (12 / m_columns) * monthHeight;
    p.setFont(sheetFont(13));
    const QList<QPair<QColor, QString>> legend{
        {holidayFill, QStringLiteral("праздничный день")},
        {offFill, QStringLiteral("выходной день")},
        {workedFill, QStringLiteral("рабочий день вместо выходного")},
        {shortFill, QStringLiteral("* сокращённый на час рабочий день")}};
    double x = margin;
    for (const auto &[colour, text] : legend) {
        const QRectF swatch(x, legendTop + 6, 18, 16);
        p.fillRect(swatch, colour);
        p.setPen(lines);
        p.drawRect(swatch);
        p.setPen(Qt::black);
        // Each entry is as wide as its text in the current font, so the font must be set before
        // the loop. The next entry starts after 24 units for the swatch and its space, the text,
        // and 30 units of separation.
        const double w = p.fontMetrics().horizontalAdvance(text);
        p.drawText(QRectF(x + 24, legendTop + 2, w + 4, 24), Qt::AlignVCenter | Qt::AlignLeft,
                   text);
        x += 24 + w + 30;
    }
    // The box height must match what paintTotals draws: a header and five rows, 40 + 5*22 = 150.
    // It ends one margin above the bottom of the sheet.
    paintTotals(p, QRectF(margin, legendTop + legendHeight + 10, size().width() - 2 * margin,
                          tableHeader + 5 * tableRow));
    p.restore();
}

void ProductionSheet::paintMonth(QPainter &p, int month) const
{
    const QPointF o = monthOrigin(month);
    const double columnWidth = (size().width() - 2 * margin - (m_columns - 1) * gap) / m_columns;
    const double cellWidth = columnWidth / 7;
    p.setPen(Qt::black);
    p.setFont(sheetFont(17, true));
    p.drawText(QRectF(o.x(), o.y(), columnWidth, nameHeight), Qt::AlignCenter,
               QString::fromUtf8(monthNames[month - 1]));
    p.setFont(sheetFont(12, true));
    for (int d = 0; d < 7; ++d) {
        p.setPen(d >= 5 ? offText : Qt::black);
        p.drawText(QRectF(o.x() + d * cellWidth, o.y() + nameHeight, cellWidth, weekHeaderHeight),
                   Qt::AlignCenter, QString::fromUtf8(weekDays[d]));
    }
    const QDate first(m_year, month, 1);
    // Stepping by date ends the loop at the first day of another month, so December stops at 1
    // January.
    for (QDate d = first; d.month() == month; d = d.addDays(1)) {
        const ProductionDay day = m_calendar.day(d);
        const QRectF cell(o.x() + (d.dayOfWeek() - 1) * cellWidth,
                          o.y() + nameHeight + weekHeaderHeight + weekRow(d) * cellHeight,
                          cellWidth, cellHeight);
        // Shortening can be the day's kind or a mark on a day of another kind; either one earns
        // the asterisk.
        const bool shortened = day.kind == WorkDay::Shortened || day.shortened;
        QColor fill;
        // The first match wins, so the order matters. A holiday gets its own colour before the
        // general test for days off, and a worked day off that is also shortened keeps its green
        // fill, with only the asterisk telling of the lost hour. An ordinary working day leaves
        // the colour invalid and its cell unfilled.
        if (day.kind == WorkDay::Holiday)
            fill = holidayFill;
        else if (day.isOff())
            fill = offFill;
        else if (day.kind == WorkDay::MovedWorkingDay)
            fill = workedFill;
        else if (shortened)
            fill = shortFill;
        // The fill is drawn one unit inside the cell, which leaves a white line of two units
        // between coloured neighbours.
        if (fill.isValid())
            p.fillRect(cell.adjusted(1, 1, -1, -1), fill);
        p.setPen(day.isOff() ? offText : Qt::black);
        p.setFont(sheetFont(15, day.kind == WorkDay::Holiday));
        p.drawText(cell, Qt::AlignCenter,
                   QString::number(d.day()) + (shortened ? QStringLiteral("*") : QString()));
    }
    const WorkCounts c = monthCounts(m_calendar, m_year, month);
    // Six week rows are allowed for even when the month needs fewer, so the counts of all months
    // in a row stand at the same height.
    const double countsTop = o.y() + nameHeight + weekHeaderHeight + 6 * cellHeight + 4;
    p.setPen(Qt::black);
    p.setFont(sheetFont(12.5));
    p.drawText(QRectF(o.x(), countsTop, columnWidth, countsLine), Qt::AlignCenter,
               QStringLiteral("Рабочих дней %1, выходных %2").arg(c.workingDays).arg(c.offDays));
    p.drawText(QRectF(o.x(), countsTop + countsLine, columnWidth, countsLine), Qt::AlignCenter,
               QStringLiteral("Часов (40/36/24 ч): %1 / %2 / %3")
                   .arg(hours(c, 40), hours(c, 36), hours(c, 24)));
}

// Draws the table of quarters and year into `box`, texts first and rules over them. The vertical
// rules run to the bottom of the box while the horizontal ones follow the rows, so the two meet
// only if the box has the height given by paint.
void ProductionSheet::paintTotals(QPainter &p, const QRectF &box) const
{
    const QStringList heads{QString(),
                            QStringLiteral("Календарных\nдней"),
                            QStringLiteral("Рабочих\nдней"),
                            QStringLiteral("Выходных и\nпраздничных"),
                            QStringLiteral("Часов при\n40-часовой неделе"),
                            QStringLiteral("Часов при\n36-часовой неделе"),
                            QStringLiteral("Часов при\n24-часовой неделе")};
    // The row names take 16 percent and the six number columns share the rest equally. In a box
    // 1360 wide that is 217.6 and (1360 - 217.6) / 6 = 190.4.
    const double first = box.width() * 0.16;
    const double other = (box.width() - first) / (heads.size() - 1);
    auto column = [&](int i) { return i == 0 ? box.left() : box.left() + first + (i - 1) * other; };
    auto width = [&](int i) { return i == 0 ? first : other; };
    p.setPen(Qt::black);
    // The narrower page's columns take a smaller face.
    p.setFont(sheetFont(m_columns == 3 ? 10.5 : 12, true));
    for (int i = 0; i < heads.size(); ++i)
        p.drawText(QRectF(column(i), box.top(), width(i), tableHeader), Qt::AlignCenter, heads[i]);
    QList<QPair<QString, WorkCounts>> rows;
    for (int q = 0; q < 4; ++q) {
        // Quarters begin in months 1, 4, 7 and 10. For q = 1 the range is 1 April to 30 June, the
        // end again found as the day before the next start.
        const QDate from(m_year, q * 3 + 1, 1);
        rows.append({QString::fromUtf8(quarterNames[q]),
                     m_calendar.counts(from, from.addMonths(3).addDays(-1))});
    }
    // The year is counted from the calendar itself, not added up from the quarters. It has to stay
    // the last row, because the loop below sets the last one in bold.
    rows.append(
        {QStringLiteral("Год"), m_calendar.counts(QDate(m_year, 1, 1), QDate(m_year, 12, 31))});
    for (int r = 0; r < rows.size(); ++r) {
        const double top = box.top() + tableHeader + r * tableRow;
        const WorkCounts &c = rows[r].second;
        const QStringList cells{rows[r].first,
                                QString::number(c.calendarDays),
                                QString::number(c.workingDays),
                                QString::number(c.offDays),
                                hours(c, 40),
                                hours(c, 36),
                                hours(c, 24)};
        p.setFont(sheetFont(13, r == rows.size() - 1));
        for (int i = 0; i < cells.size(); ++i)
            p.drawText(QRectF(column(i) + (i == 0 ? 6 : 0), top, width(i), tableRow),
                       (i == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, cells[i]);
    }
    p.setPen(lines);
    // One rule more than there are rows: the first lies under the header and the last closes the
    // table. The top edge of the header is drawn separately.
    for (int r = 0; r <= rows.size(); ++r) {
        const double y = box.top() + tableHeader + r * tableRow;
        p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    }
    p.drawLine(QPointF(box.left(), box.top()), QPointF(box.right(), box.top()));
    for (int i = 0; i <= heads.size(); ++i) {
        const double x = i == heads.size() ? box.right() : column(i);
        p.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    }
}

// ---------------------------------------------------------------------------

ProductionYearView::ProductionYearView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("productionView"));
    setMinimumSize(560, 400);
}

// Keeps the pointer, so the calendar must outlive its use here or be replaced by another call. The
// repaint is requested even for an unchanged year, because the data behind the same pointer may
// have been read anew.
void ProductionYearView::show(const ProductionCalendar *calendar, int year)
{
    m_calendar = calendar;
    m_year = year;
    update();
}

QSize ProductionYearView::sizeHint() const
{
    return QSize(1120, 808);
}

// The place of a day in the widget's coordinates, an empty rectangle before a calendar is set. It
// must build the sheet with the same orientation as paintEvent, or the places would not match the
// picture.
QRectF ProductionYearView::cellRect(const QDate &date) const
{
    if (!m_calendar)
        return QRectF();
    return ProductionSheet(*m_calendar, m_year, false).cellRect(date, QRectF(rect()));
}

// The whole widget is cleared first, because the fitted sheet usually leaves strips at the sides
// or below.
void ProductionYearView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_calendar)
        ProductionSheet(*m_calendar, m_year, false).paint(p, QRectF(rect()));
}

// ---------------------------------------------------------------------------

ProductionWindow::ProductionWindow(const QString &programFolder, int year, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ProductionCalendar"));
    setWindowTitle(QStringLiteral("Производственный календарь"));
    m_programFolder = programFolder;

    auto *yearLabel = new QLabel(QStringLiteral("&Год:"), this);
    productionYear = new QSpinBox(this);
    productionYear->setObjectName(QStringLiteral("productionYear"));
    // The range is set before the value, since a spin box limits a value to the range it has at
    // that moment, 0 to 99 by default.
    productionYear->setRange(1992, 2100);
    productionYear->setValue(qBound(1992, year, 2100));
    yearLabel->setBuddy(productionYear);
    productionNote = new QLabel(this);
    productionNote->setObjectName(QStringLiteral("productionNote"));
    productionNote->setWordWrap(true);
    QPalette warn = productionNote->palette();
    warn.setColor(QPalette::WindowText, offText);
    productionNote->setPalette(warn);

    productionView = new ProductionYearView(this);
    productionPrint = new QPushButton(QStringLiteral("&Печать..."), this);
    productionPrint->setObjectName(QStringLiteral("productionPrint"));
    productionPdf = new QPushButton(QStringLiteral("&Сохранить в PDF..."), this);
    productionPdf->setObjectName(QStringLiteral("productionPdf"));
    productionLoad = new QPushButton(QStringLiteral("&Загрузить постановление..."), this);
    productionLoad->setObjectName(QStringLiteral("productionLoad"));
    productionLoad->setToolTip(QStringLiteral("Файл переносов выходных дней новых лет в формате "
                                              "db/production.txt"));
    // Loading copies data into the program folder, so it is offered only when there is one;
    // loadDecree makes the same test for direct calls.
    productionLoad->setEnabled(!programFolder.isEmpty());
    productionClose = new QPushButton(QStringLiteral("&Закрыть"), this);
    productionClose->setObjectName(QStringLiteral("productionClose"));
    // Buttons in a QDialog are auto-default, so Enter in the year field would press one of them,
    // for instance open the print preview.
    for (QPushButton *b : {productionPrint, productionPdf, productionLoad, productionClose})
        b->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(yearLabel);
    top->addWidget(productionYear);
    top->addStretch(1);
    top->addWidget(productionPrint);
    top->addWidget(productionPdf);
    top->addWidget(productionLoad);
    top->addWidget(productionClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(productionNote);
    layout->addWidget(productionView, 1);

    // Connected only after the starting year is set, so that showYear first runs from readData,
    // when the calendar has been filled.
    connect(productionYear, qOverload<int>(&QSpinBox::valueChanged), this,
            &ProductionWindow::showYear);
    connect(productionPrint, &QPushButton::clicked, this, &ProductionWindow::printPreview);
    connect(productionPdf, &QPushButton::clicked, this, [this] { savePdf(); });
    connect(productionLoad, &QPushButton::clicked, this, [this] { loadDecree(); });
    connect(productionClose, &QPushButton::clicked, this, &QDialog::accept);
    readData();
}

// Reads the calendar again and refreshes the note and the sheet. The member is assigned in place,
// so the pointer held by the view stays valid. The old error is cleared first, because the branch
// without a folder does not touch it.
void ProductionWindow::readData()
{
    m_readError.clear();
    // Without a folder (no refresh yet) the built-in data alone.
    m_calendar = m_programFolder.isEmpty() ? ProductionCalendar::shipped()
                                           : productionCalendarFor(m_programFolder, &m_readError);
    // The data file's fault, said where the sheet is looked at.
    productionNote->setText(m_readError.isEmpty()
                                ? QString()
                                : QStringLiteral("Файл не прочитан, показаны встроенные данные: ") +
                                      m_readError);
    productionNote->setVisible(!m_readError.isEmpty());
    // Called directly, since the spin box sends no signal when its value stays the same.
    showYear(productionYear->value());
}

// The chooser replaces the platform's open dialog and receives the starting folder; an empty
// function brings the dialog back.
void ProductionWindow::setOpenChooser(FileChooser chooser)
{
    m_chooseOpen = std::move(chooser);
}

// Returns the years the chosen file brought. The list is empty without a program folder, after a
// cancel or when the installation failed; in the last case the error is shown and the data on
// screen stays as it was.
QList<int> ProductionWindow::loadDecree()
{
    if (m_programFolder.isEmpty())
        return {};
    const QString folder = DialogFolders::folder(QStringLiteral("production"));
    const QString file =
        m_chooseOpen ? m_chooseOpen(this, folder)
                     : QFileDialog::getOpenFileName(
                           this, QStringLiteral("Загрузить постановление"), folder,
                           QStringLiteral("Производственный календарь (*.txt);;Все файлы (*)"));
    if (file.isEmpty())
        return {};
    // Remembered as soon as a file is chosen, so the next dialog starts there even if this file is
    // then refused.
    DialogFolders::remember(QStringLiteral("production"), file);
    const ProductionInstall installed = installProductionFile(m_programFolder, file);
    if (!installed.error.isEmpty()) {
        Kovri::showError(this, installed.error);
        return {};
    }
    readData();
    // The sheet turns to the newest year the file brought.
    productionYear->setValue(installed.years.last());
    Kovri::showMessage(
        this,
        QStringLiteral("Производственный календарь дополнен: %1.").arg(yearsText(installed.years)));
    return installed.years;
}

int ProductionWindow::year() const
{
    return productionYear->value();
}

// Reached from the spin box and from readData. It hands over the address of the window's own
// calendar, never a temporary.
void ProductionWindow::showYear(int year)
{
    productionView->show(&m_calendar, year);
}

// For saving a PDF; unlike the open chooser this one receives a proposed file name, not only a
// folder.
void ProductionWindow::setFileChooser(FileChooser chooser)
{
    m_chooseFile = std::move(chooser);
}

namespace {

// Draws the portrait sheet on one page; the PDF and the print both come through here. The device's
// width and height cover the area inside the page margins. On A4 with 12 mm margins at 300 dots
// per inch that is about 2197 dots across, so the 1000 unit sheet is enlarged about 2.2 times and
// its height of 1270 units still fits.
void paintPage(QPagedPaintDevice &device, const ProductionCalendar &calendar, int year)
{
    QPainter p(&device);
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    ProductionSheet(calendar, year, true).paint(p, page);
}

} // namespace

// Builds the document in memory for the year now in the spin box, without touching a file.
QByteArray ProductionWindow::pdfBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The inner block ends the writer's life before the bytes are returned and while the buffer
    // still exists, so the document is complete.
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(QStringLiteral("Производственный календарь на %1 год").arg(year()));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        // Title, page layout and resolution are all set before painting starts, because the
        // painter takes the page's size from them.
        pdf.setResolution(300);
        paintPage(pdf, m_calendar, year());
    }
    return bytes;
}

// Returns the file written, or an empty string after a cancel or a failed write. The folder is
// remembered before writing, so it is kept even when the write fails.
QString ProductionWindow::savePdf()
{
    const QString suggested = DialogFolders::proposed(
        QStringLiteral("pdf"), QStringLiteral("Производственный календарь %1.pdf").arg(year()));
    const QString file =
        m_chooseFile
            ? m_chooseFile(this, suggested)
            : QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить в PDF"), suggested,
                                           QStringLiteral("Документ PDF (*.pdf);;Все файлы (*)"));
    if (file.isEmpty())
        return QString();
    DialogFolders::remember(QStringLiteral("pdf"), file);
    // Only a write error is turned into a message here; an exception of another type passes on to
    // the caller.
    try {
        Kovri::writeFileSafely(file, pdfBytes());
    } catch (const Kovri::FileWriteError &e) {
        Kovri::showError(this, e.message());
        return QString();
    }
    return file;
}

// The printer is declared before the preview that uses it, so it is destroyed after it.
void ProductionWindow::printPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    printer.setDocName(QStringLiteral("Производственный календарь %1").arg(year()));
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("productionPreview"));
    // The preview asks for the page again whenever its settings change, so the drawing goes to the
    // printer passed in and is fitted anew to its current page size and orientation. The sheet
    // itself stays the three-column one.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *target) { paintPage(*target, m_calendar, year()); });
    preview.exec();
}

} // namespace Kovri
