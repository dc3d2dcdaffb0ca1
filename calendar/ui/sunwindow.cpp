#include "calendar/ui/sunwindow.h"

#include "calendar/ui/panelfont.h"
#include "controls/messages.h"
#include "data/objectnames.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <stdexcept>

namespace Kovri {

namespace {

// Client area and places of the designed window, in pixels.
constexpr int clientWidth = 298;
constexpr int clientHeight = 220;
constexpr int rowTop = 18;
constexpr int rowStep = 22;
constexpr int editHeight = 20;

QLineEdit *field(QWidget *box, int row, int editLeft, int editWidth, const char *name,
                 const char *labelName, const QString &caption, const QString &text)
{
    const int top = rowTop + row * rowStep;
    auto *label = new QLabel(caption, box);
    label->setObjectName(QLatin1String(labelName));
    label->setGeometry(8, top, editLeft - 10, editHeight);
    auto *edit = new QLineEdit(text, box);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(editLeft, top, editWidth, editHeight);
    label->setBuddy(edit);
    return edit;
}

} // namespace

SunWindow::SunWindow(QWidget *parent) : QDialog(parent)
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
    input->setGeometry(6, 2, 178, 88);
    EditB5 = field(input, 0, 118, 52, "EditB5", "LabelAtitude", QStringLiteral("Широта (град):"),
                   QStringLiteral("0"));
    EditL5 = field(input, 1, 118, 52, "EditL5", "LabelLongitude", QStringLiteral("Долгота (град):"),
                   QStringLiteral("0"));
    EditH = field(input, 2, 118, 52, "EditH", "LabelTimeZone",
                  QStringLiteral("Часовая зона (час):"), QStringLiteral("0"));

    const Kovri::Calendar::SunFields today = Kovri::Calendar::sunFieldsFor(QDate::currentDate());
    auto *calendar = new QGroupBox(QStringLiteral(" Календарь "), this);
    calendar->setObjectName(QStringLiteral("GroupBoxCalendar"));
    calendar->setGeometry(188, 2, 104, 88);
    EditD = field(calendar, 0, 52, 44, "EditD", "LabelD", QStringLiteral("День:"), today.day);
    EditM = field(calendar, 1, 52, 44, "EditM", "LabelM", QStringLiteral("Месяц:"), today.month);
    EditY = field(calendar, 2, 52, 44, "EditY", "LabelY", QStringLiteral("Год:"), today.year);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setGeometry(6, 94, 286, 94);

    ButtonCalc1 = new QPushButton(QStringLiteral("&Вычислить"), this);
    ButtonCalc1->setObjectName(QStringLiteral("ButtonCalc1"));
    ButtonCalc1->setGeometry(130, 192, 78, 24);
    ButtonClear = new QPushButton(QStringLiteral("&Очистить"), this);
    ButtonClear->setObjectName(QStringLiteral("ButtonClear"));
    ButtonClear->setGeometry(214, 192, 78, 24);
    ButtonCalc1->setAutoDefault(false);
    ButtonClear->setAutoDefault(false);
    Kovri::connectCommand(ButtonCalc1, &QPushButton::clicked, this, [this] { ButtonCalc1Click(); });
    connect(ButtonClear, &QPushButton::clicked, this, &SunWindow::ButtonClearClick);

    setFixedSize(clientWidth, clientHeight);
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

void SunWindow::setFields(const Kovri::Calendar::SunFields &f)
{
    EditB5->setText(f.latitude);
    EditL5->setText(f.longitude);
    EditH->setText(f.zone);
    EditD->setText(f.day);
    EditM->setText(f.month);
    EditY->setText(f.year);
}

void SunWindow::ButtonCalc1Click()
{
    const Kovri::Calendar::SunResult r = Kovri::Calendar::calculateSun(fields());
    if (!r.ok())
        throw Kovri::Error(r.error);
    ListBox->addItems(r.lines);
}

void SunWindow::ButtonClearClick()
{
    ListBox->clear();
}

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
