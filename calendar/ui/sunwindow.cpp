/*
 * Lays out a small fixed-size dialog, runs the sunrise calculation on its six text fields and
 * appends the resulting lines to a list. The fields hold raw text: fields() gathers them and
 * setFields() overwrites them, and checking is left to the calculation. ButtonCalc1Click() takes
 * the sun's lines first, adds the moon and twilight lines when place and date can be used, and
 * then lets the list grow to its longest line. m_clock supplies just the time of day for the moon
 * lines.
 */
#include "calendar/ui/sunwindow.h"

#include "calendar/skyday.h"
#include "calendar/ui/panelfont.h"
#include "controls/messages.h"
#include "data/objectnames.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace Kovri {

namespace {

constexpr int editHeight = 20;
// What a window manager's title bar takes beside the title: icon and buttons.
constexpr int titleButtons = 110;

// The form must already be installed on a widget, as formIn() does, because the label and the edit
// take their parent from form->parentWidget(). Both names are read as Latin-1, so they must stay
// plain ASCII.
QLineEdit *field(QFormLayout *form, int editWidth, const char *name, const char *labelName,
                 const QString &caption, const QString &text)
{
    QWidget *box = form->parentWidget();
    auto *label = new QLabel(caption, box);
    label->setObjectName(QLatin1String(labelName));
    auto *edit = new QLineEdit(text, box);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedSize(editWidth, editHeight);
    label->setBuddy(edit);
    form->addRow(label, edit);
    return edit;
}

// Passing the box to the constructor installs the layout on it, which is what lets field() find
// the box again.
QFormLayout *formIn(QGroupBox *box)
{
    auto *form = new QFormLayout(box);
    form->setContentsMargins(8, 4, 8, 6);
    form->setVerticalSpacing(2);
    return form;
}

} // namespace

SunWindow::SunWindow(QWidget *parent)
    : QDialog(parent), m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(ObjectNames::SunWindow);
    setWindowTitle(QStringLiteral("Расчёт восхода и захода солнца"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(Kovri::Calendar::panelFont());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *input = new QGroupBox(QStringLiteral(" Ввод "), this);
    input->setObjectName(QStringLiteral("GroupBoxInput"));
    QFormLayout *inputForm = formIn(input);
    EditB5 = field(inputForm, 52, "EditB5", "LabelAtitude", QStringLiteral("Широта (град):"),
                   QStringLiteral("0"));
    EditL5 = field(inputForm, 52, "EditL5", "LabelLongitude", QStringLiteral("Долгота (град):"),
                   QStringLiteral("0"));
    EditH = field(inputForm, 52, "EditH", "LabelTimeZone", QStringLiteral("Часовая зона (час):"),
                  QStringLiteral("0"));

    // Today's date is read once, when the window is built; a window kept open past midnight keeps
    // the old day until setFields() or the user changes it.
    const Kovri::Calendar::SunFields today = Kovri::Calendar::sunFieldsFor(QDate::currentDate());
    auto *calendar = new QGroupBox(QStringLiteral(" Календарь "), this);
    calendar->setObjectName(QStringLiteral("GroupBoxCalendar"));
    QFormLayout *calendarForm = formIn(calendar);
    EditD = field(calendarForm, 44, "EditD", "LabelD", QStringLiteral("День:"), today.day);
    EditM = field(calendarForm, 44, "EditM", "LabelM", QStringLiteral("Месяц:"), today.month);
    EditY = field(calendarForm, 44, "EditY", "LabelY", QStringLiteral("Год:"), today.year);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    // A calculation's nine lines or so, and the start of the next.
    ListBox->setFixedHeight(174);

    ButtonCalc1 = new QPushButton(QStringLiteral("&Вычислить"), this);
    ButtonCalc1->setObjectName(QStringLiteral("ButtonCalc1"));
    ButtonClear = new QPushButton(QStringLiteral("&Очистить"), this);
    ButtonClear->setObjectName(QStringLiteral("ButtonClear"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a field would
    // press one of them.
    ButtonCalc1->setAutoDefault(false);
    ButtonClear->setAutoDefault(false);
    // The calculation can throw, so it goes through connectCommand; clearing the list has nothing
    // to report and uses a plain connect.
    Kovri::connectCommand(ButtonCalc1, &QPushButton::clicked, this, [this] { ButtonCalc1Click(); });
    connect(ButtonClear, &QPushButton::clicked, this, &SunWindow::ButtonClearClick);

    // The window is as large as its contents: the boxes with their captions,
    // the result lines and the title.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(4);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(input);
    boxes->addWidget(calendar);
    layout->addLayout(boxes);
    layout->addWidget(ListBox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonCalc1);
    buttons->addWidget(ButtonClear);
    layout->addLayout(buttons);
    // The layout holds the dialog at its size hint, so the window can be widened only through its
    // contents, here the list's minimum width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Room for the title beside the window manager's buttons.
    QFont title = font();
    title.setBold(true);
    // Measured in bold, the wider case, so that the caption is not cut short.
    ListBox->setMinimumWidth(QFontMetrics(title).horizontalAdvance(windowTitle()) + titleButtons);
}

Kovri::Calendar::SunFields SunWindow::fields() const
{
    Kovri::Calendar::SunFields f;
    f.latitude = EditB5->text();
    f.longitude = EditL5->text();
    f.zone = EditH->text();
    f.day = EditD->text();
    f.month = EditM->text();
    f.year = EditY->text();
    return f;
}

// Changes just the fields: no calculation is started and the list keeps its lines.
void SunWindow::setFields(const Kovri::Calendar::SunFields &f)
{
    EditB5->setText(f.latitude);
    EditL5->setText(f.longitude);
    EditH->setText(f.zone);
    EditD->setText(f.day);
    EditM->setText(f.month);
    EditY->setText(f.year);
}

// Throws before the list is touched when the calculation reports an error, so a failed run leaves
// the earlier results as they were.
void SunWindow::ButtonCalc1Click()
{
    const Kovri::Calendar::SunResult r = Kovri::Calendar::calculateSun(fields());
    if (!r.ok())
        throw Kovri::Error(r.error);
    QStringList lines = r.lines;
    // The moon and the twilight of the same place, zone and day, before the
    // calculation's closing empty line.
    const std::optional<Kovri::Calendar::SkyPlace> place = Kovri::Calendar::skyPlaceOf(fields());
    // Text that is no number becomes 0, which makes the date invalid, and the moon and twilight
    // lines are then left out.
    const QDate date(EditY->text().trimmed().toInt(), EditM->text().trimmed().toInt(),
                     EditD->text().trimmed().toInt());
    if (place && date.isValid() && !lines.isEmpty()) {
        // The date comes from the fields and only the time from the clock.
        const QDateTime moment(date, m_clock().time());
        const QStringList sky = Kovri::Calendar::moonAndTwilightLines(date, *place, moment);
        // Each insertion goes before the last line and lengthens the list by one, which keeps the
        // order: "a", "" with "x", "y" becomes "a", "x", "y", "".
        for (int i = 0; i < sky.size(); ++i)
            lines.insert(lines.size() - 1, sky.at(i));
    }
    ListBox->addItems(lines);
    // The list widens for its longest line; the window follows it.
    const int widest = ListBox->sizeHintForColumn(0) + 2 * ListBox->frameWidth() +
                       ListBox->verticalScrollBar()->sizeHint().width();
    // The width only ever grows; clearing the list does not narrow the window again. With a column
    // of 400, a frame of 1 and a scroll bar of 17 the list needs 419.
    if (widest > ListBox->minimumWidth())
        ListBox->setMinimumWidth(widest);
}

void SunWindow::setClock(std::function<QDateTime()> clock)
{
    // An empty function puts the system clock back, so m_clock can be called without a check.
    m_clock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}

void SunWindow::ButtonClearClick()
{
    ListBox->clear();
}

// Returns only when the dialog is closed. A frame centred at (500, 400) and a dialog of 300 by 360
// give the position (350, 220).
void SunWindow::showModalOver(QWidget *over)
{
    if (over) {
        const QRect frame = over->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    exec();
}

QStringList SunWindow::lines() const
{
    QStringList out;
    for (int i = 0; i < ListBox->count(); ++i)
        out << ListBox->item(i)->text();
    return out;
}

} // namespace Kovri
