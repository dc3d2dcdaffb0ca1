/*
 * Shows the holidays page: a panel with moon, sun and working-day lines above the lists of today's
 * and coming events. refresh() is the centre: it gathers clock, settings and records into one
 * input, has Kovri::Calendar::refresh() compute the result, and spreads that over labels, picture
 * datasets, sun window and lists. The two pictures are drawn on a second path, the afterScroll
 * hooks set in bindPictures(). The sunrise and sunset labels are filled by showTodaysSun(), which
 * relies on the fields refresh() gave the sun window. The page also starts the .ics export and the
 * production calendar.
 */
#include "calendar/ui/holidayspage.h"

#include "calendar/production.h"
#include "calendar/skyday.h"

#include "calendar/db/calendarrecords.h"
#include "calendar/events.h"
#include "calendar/icalendar.h"
#include "calendar/ui/calendarexportdialog.h"
#include "calendar/ui/panelfont.h"
#include "calendar/ui/productionwindow.h"
#include "calendar/ui/sunwindow.h"
#include "controls/dialogfolders.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "data/dataset.h"
#include "data/safefile.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTextDocument>

namespace Kovri {

namespace {

// Places on the page and in the moon panel, in pixels.
constexpr int margin = 4;
constexpr int panelHeight = 220;
constexpr int leftColumn = 11;
// Image15 starts at 240, so a line ending at 11 + 226 = 237 leaves three pixels free.
constexpr int leftColumnWidth = 226; // up to the constellation picture
constexpr int rightColumn = 376;
constexpr int rightColumnWidth = 230; // up to the third column
constexpr int thirdColumn = rightColumn + rightColumnWidth + 10;
constexpr int labelHeight = 17;
constexpr int listLeft = 8;
constexpr int captionHeight = 15;
constexpr int todayCaptionTop = 226;
constexpr int todayListTop = 241;
constexpr int todayListHeight = 42; // three lines
const QColor navy(0, 0, 128);

// Undoes a change of a flag and a button however the refresh ends.
class RefreshGuard
{
public:
    RefreshGuard(bool &flag, QPushButton *button, QPlainTextEdit *list)
        : m_flag(flag), m_button(button), m_list(list)
    {
        m_flag = true;
        m_button->setEnabled(false);
    }
    // Runs on each way out of the scope, by return or by exception, so the button does not stay
    // disabled. The list is shown again here, although it is the caller that hides it.
    ~RefreshGuard()
    {
        m_flag = false;
        if (m_button)
            m_button->setEnabled(true);
        if (m_list)
            m_list->show();
    }
    RefreshGuard(const RefreshGuard &) = delete;
    RefreshGuard &operator=(const RefreshGuard &) = delete;

private:
    bool &m_flag;
    QPointer<QPushButton> m_button;
    QPointer<QPlainTextEdit> m_list;
};

// The panel's face, made smaller where the installed face is wider than the
// one the panel was drawn for, so that the longest line of the left column
// stays clear of the constellation picture.
QFont fittedPanelFont()
{
    const QString widest = QStringLiteral("Расстояние до луны 64,00 земных радиусов");
    QFont font = Kovri::Calendar::panelFont();
    // Each pass takes off a quarter point, so a face starting at 8 pt gets at most six passes,
    // down to 6.5. At that limit the loop ends even if the line is still wider than 226 pixels. A
    // font sized in pixels reports a point size of -1 and is left as it is.
    while (QFontMetrics(font).horizontalAdvance(widest) > leftColumnWidth &&
           font.pointSizeF() > 6.5)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

// The panel's background: white, fading to a pale evening blue at the
// bottom, with a thin frame.
QPixmap panelBackground(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient fade(0, 0, 0, size.height());
    fade.setColorAt(0, Qt::white);
    fade.setColorAt(0.6, Qt::white);
    fade.setColorAt(1, QColor(0xee, 0xf2, 0xfa));
    p.fillRect(pixmap.rect(), fade);
    p.setPen(QColor(0xc4, 0xcf, 0xe2));
    // A one-pixel pen draws the right and bottom edges one pixel outside the rectangle; without
    // the adjustment they would fall off the pixmap.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

// The current row's picture of a picture dataset; a null image when the set
// is empty or the bytes are no picture.
QImage currentPicture(Dataset &pictures)
{
    if (!pictures.isOpen() || pictures.currentRow() < 0)
        return QImage();
    return QImage::fromData(pictures.blob(QStringLiteral("blop")));
}

} // namespace

HolidaysPage::HolidaysPage(QWidget *parent) : HolidaysPage(Host(), parent) {}

// Places the widgets at fixed pixel positions without a layout, so fitToWidth() has to follow each
// change of the page's size. Nothing is calculated here: the panel's text labels stay empty until
// refresh() runs.
HolidaysPage::HolidaysPage(Host host, QWidget *parent)
    : QWidget(parent), m_host(std::move(host)), m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("TabSheet9"));
    setFont(fittedPanelFont());

    moonPanel = new QWidget(this);
    moonPanel->setObjectName(QStringLiteral("moonPanel"));
    moonPanel->setAutoFillBackground(true);
    QPalette white = moonPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::WindowText));
    moonPanel->setPalette(white);
    moonPanel->setGeometry(margin, margin, 560, panelHeight);

    // Made before the other children of the panel: later siblings are stacked above earlier ones,
    // so the background stays behind the labels, pictures and buttons.
    Image16 = new QLabel(moonPanel);
    Image16->setObjectName(QStringLiteral("Image16"));
    Image16->setScaledContents(true);
    Image16->setPixmap(panelBackground(QSize(600, panelHeight)));
    Image16->setGeometry(0, 0, 560, panelHeight);

    auto label = [this](const char *name, int left, int top, int width, bool isNavy) {
        auto *l = new QLabel(moonPanel);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(left, top, width, labelHeight);
        if (isNavy) {
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, navy);
            l->setPalette(pal);
        }
        return l;
    };
    Label27 = label("Label27", leftColumn, 23, leftColumnWidth, false);
    Label28 = label("Label28", leftColumn, 42, leftColumnWidth, false);
    Label29 = label("Label29", leftColumn, 61, leftColumnWidth, false);
    Label30 = label("Label30", leftColumn, 80, leftColumnWidth, false);
    Label35 = label("Label35", leftColumn, 99, leftColumnWidth, false);
    Label31 = label("Label31", leftColumn, 118, leftColumnWidth, false);
    Label26 = label("Label26", leftColumn, 137, leftColumnWidth, false);
    // The widths of this column and the third one are only starting values; fitToWidth() replaces
    // them.
    Label36 = label("Label36", rightColumn, 23, 180, true);
    Label37 = label("Label37", rightColumn, 39, 180, true);
    Label38 = label("Label38", rightColumn, 58, 180, true);
    Label39 = label("Label39", rightColumn, 77, 180, true);
    Label32 = label("Label32", rightColumn, 96, 180, true);
    Label33 = label("Label33", rightColumn, 115, 180, true);
    Label34 = label("Label34", rightColumn, 134, 180, true);

    moonRiseLabel = label("moonRiseLabel", thirdColumn, 23, 180, false);
    moonSetLabel = label("moonSetLabel", thirdColumn, 42, 180, false);
    moonLitLabel = label("moonLitLabel", thirdColumn, 61, 180, false);
    twilightLabel = label("twilightLabel", thirdColumn, 80, 180, false);
    workToday = label("workToday", thirdColumn, 115, 180, true);
    workTomorrow = label("workTomorrow", thirdColumn, 134, 180, true);
    workNext = label("workNext", thirdColumn, 153, 180, true);
    QFont boldLine = workToday->font();
    boldLine.setBold(true);
    workToday->setFont(boldLine);

    Image15 = new QLabel(moonPanel);
    Image15->setObjectName(QStringLiteral("Image15"));
    Image15->setToolTip(QStringLiteral("Созвездие луны"));
    Image15->setAlignment(Qt::AlignCenter);
    Image15->setGeometry(240, 51, 89, 105);
    Image14 = new QLabel(moonPanel);
    Image14->setObjectName(QStringLiteral("Image14"));
    Image14->setToolTip(QStringLiteral("Фаза луны"));
    Image14->setAlignment(Qt::AlignCenter);
    Image14->setGeometry(112, 157, 60, 60);

    Button5 = new QPushButton(QStringLiteral("Обновить"), moonPanel);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setGeometry(rightColumn, 182, 86, 25);
    Button6 = new QPushButton(QStringLiteral("Расчёт..."), moonPanel);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button6->setToolTip(QStringLiteral("Расчет солнца"));
    Button6->setGeometry(rightColumn + 92, 182, 86, 25);
    productionButton = new QPushButton(QStringLiteral("Производственный календарь..."), moonPanel);
    productionButton->setObjectName(QStringLiteral("productionButton"));
    productionButton->setGeometry(thirdColumn, 182, productionButton->sizeHint().width() + 8, 25);
    connect(productionButton, &QPushButton::clicked, this, &HolidaysPage::showProductionCalendar);

    Label24 = new QLabel(QStringLiteral("События - СЕГОДНЯ"), this);
    Label24->setObjectName(QStringLiteral("Label24"));
    Label24->setGeometry(listLeft, todayCaptionTop, 300, captionHeight);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setGeometry(listLeft, todayListTop, 540, todayListHeight);
    Label23 = new QLabel(QStringLiteral("События и приметы - очень скоро..."), this);
    Label23->setObjectName(QStringLiteral("Label23"));
    Label23->setGeometry(listLeft, comingCaptionTop, 300, captionHeight);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setGeometry(listLeft, comingListTop, 540, 250);
    for (QPlainTextEdit *list : {Memo1, Memo2})
        list->document()->setDocumentMargin(2);
    QFont bold = Label23->font();
    bold.setBold(true);
    Label23->setFont(bold);
    Label24->setFont(bold);

    exportIcsAction = new QAction(QStringLiteral("Экспорт в календарь (.ics)..."), this);
    exportIcsAction->setObjectName(QStringLiteral("exportIcsAction"));
    addAction(exportIcsAction);
    // An ActionsContextMenu lists just the widget's own actions, so the panel needs them added as
    // well as the page.
    moonPanel->addAction(exportIcsAction);
    productionAction = new QAction(QStringLiteral("Производственный календарь..."), this);
    productionAction->setObjectName(QStringLiteral("productionAction"));
    addAction(productionAction);
    moonPanel->addAction(productionAction);
    connect(productionAction, &QAction::triggered, this, &HolidaysPage::showProductionCalendar);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    moonPanel->setContextMenuPolicy(Qt::ActionsContextMenu);
    addExportToMenu(Memo1);
    addExportToMenu(Memo2);

    Kovri::connectCommand(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    Kovri::connectCommand(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    Kovri::connectCommand(exportIcsAction, &QAction::triggered, this, [this] { exportIcsClick(); });
}

void HolidaysPage::Button5Click()
{
    // Each host callback may be unset; refresh() then gets a null pointer or default Settings and
    // leaves out the steps that need the missing object.
    refresh(m_host.programFolder, m_host.dates ? m_host.dates() : nullptr,
            m_host.settings ? m_host.settings() : Settings(), m_host.sun ? m_host.sun() : nullptr);
}

void HolidaysPage::Button6Click()
{
    if (SunWindow *sun = m_host.sun ? m_host.sun() : nullptr)
        sun->showModalOver(window());
}

void HolidaysPage::exportIcsClick()
{
    exportCalendar(m_host.programFolder,
                   (m_host.settings ? m_host.settings() : Settings()).easterRule);
}

void HolidaysPage::showTodaysSun()
{
    if (SunWindow *sun = m_host.sun ? m_host.sun() : nullptr) {
        // The calculation must run before lines() is read. It works on the fields the sun window
        // holds at that moment, so refresh() has to have set them first.
        sun->ButtonCalc1Click();
        showSunLines(sun->lines());
    }
}

void HolidaysPage::rereadCalendar()
{
    CalendarModule *dates = m_host.dates ? m_host.dates() : nullptr;
    if (!dates || !dates->primeti->isOpen())
        return;
    // refresh() takes its records from this dataset, so without the requery it would list the rows
    // as they were last read.
    dates->primeti->requery();
    Button5Click();
}

// The lists keep their own menu (copy, select all) with the export below it.
void HolidaysPage::addExportToMenu(QPlainTextEdit *list)
{
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &pos) {
        // The caller owns this menu. popup() returns at once, so the menu cannot live on the stack
        // and deletes itself on closing instead. addAction() does not take ownership, so
        // exportIcsAction survives and serves each new menu.
        QMenu *menu = list->createStandardContextMenu(pos);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addAction(exportIcsAction);
        // A scroll area reports the position in viewport coordinates, hence the mapping from the
        // viewport and not from the list.
        menu->popup(list->viewport()->mapToGlobal(pos));
    });
}

void HolidaysPage::setFileChooser(FileChooser chooser)
{
    m_chooseFile = std::move(chooser);
}

// Returns the path of the written file, or an empty text after a cancel or a reported error.
// Unreadable production data and a failed write have been shown to the user by then, so the caller
// need not report them. The whole content is built in memory before the target is touched.
QString HolidaysPage::exportCalendar(const QString &programFolder,
                                     Kovri::Calendar::EasterRule easterRule)
{
    using namespace Kovri::Calendar;
    CalendarExportDialog dialog(m_clock().date().year(), this);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const int year = dialog.year();
    const ExportKinds kinds = dialog.kinds();

    // The production calendar's data only when its days go out; a file of
    // the folder that cannot be read stops the export before the file is
    // asked for, since its days would go out as the built-in ones.
    QString productionError;
    const ProductionCalendar production =
        kinds.testFlag(ExportKind::Production)
            ? productionCalendarFor(programFolder, &productionError)
            : ProductionCalendar();
    if (!productionError.isEmpty()) {
        Kovri::showError(this, QStringLiteral("%1\nКалендарь не записан: исправьте файл или "
                                              "снимите отметку «Производственный календарь».")
                                   .arg(productionError));
        return QString();
    }

    const QString suggested = DialogFolders::proposed(QStringLiteral("ics"),
                                                      QStringLiteral("Праздники %1.ics").arg(year));
    const QString file = m_chooseFile
                             ? m_chooseFile(this, suggested)
                             : QFileDialog::getSaveFileName(
                                   this, QStringLiteral("Экспорт в календарь"), suggested,
                                   QStringLiteral("Календарь iCalendar (*.ics);;Все файлы (*)"));
    if (file.isEmpty())
        return QString();
    // Called as soon as a file is chosen, so the choice is remembered even when the write below
    // fails.
    DialogFolders::remember(QStringLiteral("ics"), file);

    // Read afresh, so that records added since the start of the program go out too.
    const QVector<CalendarEvent> events =
        calendarEvents(readCalendarRecords(programFolder), year, easterRule, kinds, &production);
    const QByteArray bytes =
        icsCalendar(events, exportStamp(), QStringLiteral("Праздники %1").arg(year));

    // Written beside the target and renamed over it: an old file is never
    // left half overwritten.
    try {
        Kovri::writeFileSafely(file, bytes);
    } catch (const Kovri::FileWriteError &e) {
        Kovri::showError(this, e.message());
        return QString();
    }
    Kovri::showMessage(this, QStringLiteral("Событий в файле: %1\n%2")
                                 .arg(events.size())
                                 .arg(QDir::toNativeSeparators(file)));
    return file;
}

void HolidaysPage::showProductionCalendar()
{
    // Uses the folder stored by refresh(), which keeps it even when it then stops for want of the
    // calendar file.
    ProductionWindow window(m_programFolder, m_clock().date().year(), this);
    window.resize(window.sizeHint().boundedTo(window.screen()->availableSize() - QSize(40, 60)));
    window.exec();
}

void HolidaysPage::setClock(Clock clock)
{
    // An empty clock is replaced by the system's, so m_clock can be called elsewhere without a
    // test.
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

// Clears the lists, collects the input and calculates, then hands the result out. `dates` and
// `sun` may be null: without `dates` no records go into the calculation and the pictures stay as
// they were, and without `sun` no window receives the new fields.
void HolidaysPage::refresh(const QString &programFolder, CalendarModule *dates,
                           const Settings &settings, SunWindow *sun)
{
    // processEvents() below lets clicks through during the calculation, so a second call can
    // arrive before the first has ended. It is dropped, not queued.
    if (m_refreshing)
        return;
    m_programFolder = programFolder;
    // Folder and name are joined without adding a separator. When the file is missing, the lists
    // and the panel keep their previous contents.
    if (!QFileInfo::exists(programFolder + QLatin1String(CalendarModule::fileName))) {
        Memo1->show();
        return;
    }
    // Needs a name: an unnamed guard would be destroyed at the end of this statement and would
    // clear the flag before the work began.
    const RefreshGuard guard(m_refreshing, Button5, Memo1);
    Memo1->hide();
    Memo1->clear();
    Memo2->clear();

    Kovri::Calendar::RefreshInput in;
    // Read once, so that the calculation and the sky and working-day lines belong to the same day
    // even around midnight.
    in.now = m_clock();
    in.easterRule = settings.easterRule;
    in.chas = settings.chas;
    in.lat = settings.lat;
    in.lon = settings.lon;
    in.locale = Kovri::Calendar::programLocale();
    if (dates && dates->primeti->isOpen())
        in.records = Kovri::Calendar::recordsOf(*dates->primeti);
    // The window stays responsive during a long list.
    in.beforeEachRecord = [] { QCoreApplication::processEvents(); };
    const Kovri::Calendar::RefreshResult result = Kovri::Calendar::refresh(in);

    showMoonPanel(result.moon);
    // Only the row is moved here; drawing the picture is left to sourAfterScroll(), reached
    // through the hook from bindPictures().
    if (dates && dates->sour->isOpen())
        dates->sour->setRecNo(result.moon.phasePicture);
    if (dates && dates->znak->isOpen())
        dates->znak->setRecNo(result.moon.zodiacPicture);
    if (sun)
        sun->setFields(result.moon.sunFields);
    showSkyAndWork(programFolder, result.moon, in.now);

    for (const QString &line : result.today)
        Memo2->appendPlainText(line);
    for (const QString &line : result.coming)
        Memo1->appendPlainText(line);
    Memo1->moveCursor(QTextCursor::Start);
    Memo2->moveCursor(QTextCursor::Start);
    placeLists(result.showToday);
}

// Label38 and Label39 are not set here. They belong to showSunLines(), so after a refresh they
// keep their old text until that runs.
void HolidaysPage::showMoonPanel(const Kovri::Calendar::MoonPanel &p)
{
    Label26->setText(p.phaseLabel);
    Label27->setText(p.ageLabel);
    Label28->setText(p.distanceLabel);
    Label29->setText(p.latitudeLabel);
    Label30->setText(p.longitudeLabel);
    Label31->setText(p.moonConstellationLabel);
    Label32->setText(p.sunConstellationLabel);
    Label33->setText(p.sunLongitudeLabel);
    Label34->setText(p.sunInConstellationLabel);
    Label35->setText(p.moonInConstellationLabel);
    Label36->setText(p.zoneLabel);
    Label37->setText(p.placeLabel);
}

void HolidaysPage::showSkyAndWork(const QString &programFolder,
                                  const Kovri::Calendar::MoonPanel &panel, const QDateTime &now)
{
    using namespace Kovri::Calendar;
    // The place and the zone that the sun window was given.
    const std::optional<SkyPlace> place = skyPlaceOf(panel.sunFields);
    // Without a usable place the list is empty, and value(i) returns an empty text past its end,
    // so the four labels are cleared and do not keep lines of an earlier refresh. Line i goes to
    // label i, so skyLabels must follow the order in which moonAndTwilightLines() returns its
    // lines.
    const QStringList sky = place ? moonAndTwilightLines(now.date(), *place, now) : QStringList();
    const QList<QLabel *> skyLabels{moonRiseLabel, moonSetLabel, moonLitLabel, twilightLabel};
    for (int i = 0; i < skyLabels.size(); ++i) {
        skyLabels[i]->setText(sky.value(i));
        skyLabels[i]->setToolTip(sky.value(i));
    }

    QString error;
    const ProductionCalendar work = productionCalendarFor(programFolder, &error);
    const QDate today = now.date();
    QString todayText = QStringLiteral("Сегодня: ") + ProductionCalendar::dayText(work.day(today));
    if (!work.knows(today.year()))
        todayText += QStringLiteral(" (постановление на %1 год неизвестно)").arg(today.year());
    workToday->setText(todayText);
    workToday->setToolTip(todayText);
    workTomorrow->setText(QStringLiteral("Завтра: ") +
                          ProductionCalendar::dayText(work.day(today.addDays(1))));
    QString next;
    // Starts at 2 because today and tomorrow have lines of their own, and stops at the first day
    // that is neither an ordinary working day nor a weekend. From 20 December it looks at 22
    // December to 18 January; if nothing turns up, the line stays empty.
    for (int n = 2; n <= 29 && next.isEmpty(); ++n) {
        const ProductionDay d = work.day(today.addDays(n));
        if (d.kind != WorkDay::Working && d.kind != WorkDay::Weekend)
            next = d.date.toString(QStringLiteral("dd.MM")) + QStringLiteral(": ") +
                   ProductionCalendar::dayText(d);
    }
    // An error message takes the place of the next special day, while the lines for today and
    // tomorrow still show what work.day() returned.
    workNext->setText(error.isEmpty() ? next : error);
    workNext->setToolTip(workNext->text());
}

// Moves the coming events up into the place of today's list when that is hidden. fitToWidth() must
// come after the moves, because it derives the height of Memo1 from its top edge.
void HolidaysPage::placeLists(bool showToday)
{
    if (showToday) {
        Label24->show();
        Memo2->show();
        Label23->move(listLeft, comingCaptionTop);
        Memo1->move(listLeft, comingListTop);
    } else {
        Label24->hide();
        Memo2->hide();
        Label23->move(Label24->pos());
        Memo1->move(Memo2->pos());
    }
    fitToWidth();
}

void HolidaysPage::showSunLines(const QStringList &lines)
{
    if (lines.size() < 3)
        return;
    // The labels show the sunset and the sunrise line of the first
    // calculation in the list (heading, event lines, an empty line). On an
    // ordinary day these are its lines 3 and 2. Where the sun sets before it
    // rises, or does not rise or set at all, each label still gets its own
    // event, and a message line ("Солнце восходит весь день ") stands in for
    // an event that does not happen.
    QString rise, set;
    QStringList messages;
    // Skips the heading at 0 and ends at the empty line that closes the first calculation, so
    // later ones in the list are not read.
    for (int i = 1; i < lines.size() && !lines.at(i).isEmpty(); ++i) {
        const QString &line = lines.at(i);
        // The moon's lines of the calculation have labels of their own.
        if (Kovri::Calendar::isMoonOrTwilightLine(line))
            continue;
        if (line.startsWith(QStringLiteral("Восход солнца в ")))
            rise = rise.isEmpty() ? line : rise;
        else if (line.startsWith(QStringLiteral("Заход солнца в ")))
            set = set.isEmpty() ? line : set;
        else
            messages << line;
    }
    // Sunrise takes its message first. With a sunset line and one message, the message goes to
    // Label39 and the sunset to Label38.
    if (rise.isEmpty() && !messages.isEmpty())
        rise = messages.takeFirst();
    if (set.isEmpty() && !messages.isEmpty())
        set = messages.takeFirst();
    Label38->setText(set);
    Label39->setText(rise);
}

void HolidaysPage::sourAfterScroll(Dataset &sour)
{
    const QImage image = currentPicture(sour);
    if (image.isNull()) {
        Image14->clear();
        return;
    }
    // Shown transparent: the colour of the bottom-left pixel is the
    // background.
    QPixmap pixmap = QPixmap::fromImage(image);
    // QImage counts rows from the top, so height() - 1 is the bottom one. Only pixels of exactly
    // this colour become transparent; close shades stay visible.
    const QColor background = image.pixelColor(0, image.height() - 1);
    pixmap.setMask(pixmap.createMaskFromColor(background, Qt::MaskInColor));
    Image14->setPixmap(pixmap);
}

void HolidaysPage::znakAfterScroll(Dataset &znak)
{
    const QImage image = currentPicture(znak);
    if (image.isNull()) {
        Image15->clear();
        return;
    }
    // Kept in proportion: a picture larger than its place is scaled down.
    QPixmap pixmap = QPixmap::fromImage(image);
    // The place is 89 x 105: a picture of 178 x 100 becomes 89 x 50, while a smaller one keeps its
    // size and is centred by the label.
    if (pixmap.width() > Image15->width() || pixmap.height() > Image15->height())
        pixmap = pixmap.scaled(Image15->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image15->setPixmap(pixmap);
}

void HolidaysPage::bindPictures(CalendarModule &dates)
{
    // The hooks are stored in the datasets and can outlive the page. The QPointer becomes null
    // when the page is deleted, and the call is then skipped.
    QPointer<HolidaysPage> page(this);
    dates.sour->afterScroll = [page](Dataset &d) {
        if (page)
            page->sourAfterScroll(d);
    };
    dates.znak->afterScroll = [page](Dataset &d) {
        if (page)
            page->znakAfterScroll(d);
    };
}

void HolidaysPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToWidth();
}

// Left edges are fixed and only sizes follow the page. At a width of 900 the panel gets 892, the
// third column 892 - 616 - 2 = 274 and the lists 884.
void HolidaysPage::fitToWidth()
{
    const int w = width();
    moonPanel->resize(w - 2 * margin, panelHeight);
    Image16->resize(moonPanel->size());
    for (QLabel *l : {Label36, Label37, Label38, Label39, Label32, Label33, Label34})
        l->resize(rightColumnWidth, labelHeight);
    // In a panel narrower than 618 pixels the difference is negative; it becomes 0, and the third
    // column's labels take no width.
    const int thirdWidth = qMax(0, moonPanel->width() - thirdColumn - 2);
    for (QLabel *l : {moonRiseLabel, moonSetLabel, moonLitLabel, twilightLabel, workToday,
                      workTomorrow, workNext})
        l->resize(thirdWidth, labelHeight);
    const int listWidth = qMax(0, w - 2 * listLeft);
    Memo2->resize(listWidth, todayListHeight);
    // Fills the page down to its lower margin. With today's list hidden and a page 600 high, that
    // is 600 - 241 - 4 - 2 = 353; on a very low page the list still keeps 40.
    Memo1->resize(listWidth, qMax(40, height() - Memo1->y() - margin - 2));
}

} // namespace Kovri
