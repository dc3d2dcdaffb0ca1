#include "calendar/ui/sunwindow.h"

#include "calendar/sun.h"
#include "controls/messages.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *field(QFormLayout *form, QWidget *parent, const char *name, const char *labelName,
                 const QString &caption, const QString &text)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(labelName));
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(60);
    form->addRow(label, edit);
    return edit;
}

} // namespace

TSun::TSun(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Sun"));
    setWindowTitle(QStringLiteral("Расчёт восхода и захода солнца"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *input = new QGroupBox(QStringLiteral(" Ввод "), this);
    input->setObjectName(QStringLiteral("GroupBoxInput"));
    auto *inputForm = new QFormLayout(input);
    EditB5 = field(inputForm, input, "EditB5", "LabelAtitude", QStringLiteral("Широта (град):"),
                   QStringLiteral("0"));
    EditL5 = field(inputForm, input, "EditL5", "LabelLongitude", QStringLiteral("Долгота (град):"),
                   QStringLiteral("0"));
    EditH = field(inputForm, input, "EditH", "LabelTimeZone", QStringLiteral("Часовая зона (час):"),
                  QStringLiteral("0"));

    const kovri::calendar::SunFields today = kovri::calendar::sunFieldsFor(QDate::currentDate());
    auto *calendar = new QGroupBox(QStringLiteral(" Календарь "), this);
    calendar->setObjectName(QStringLiteral("GroupBoxCalendar"));
    auto *calendarForm = new QFormLayout(calendar);
    EditD = field(calendarForm, calendar, "EditD", "LabelD", QStringLiteral("День:"), today.day);
    EditM = field(calendarForm, calendar, "EditM", "LabelM", QStringLiteral("Месяц:"), today.month);
    EditY = field(calendarForm, calendar, "EditY", "LabelY", QStringLiteral("Год:"), today.year);

    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));

    auto *calc = new QPushButton(QStringLiteral("&Вычислить"), this);
    calc->setObjectName(QStringLiteral("ButtonCalc1"));
    auto *clear = new QPushButton(QStringLiteral("&Очистить"), this);
    clear->setObjectName(QStringLiteral("ButtonClear"));
    connect(calc, &QPushButton::clicked, this,
            [this] { Kovri::runCommand(this, [this] { ButtonCalc1Click(); }); });
    connect(clear, &QPushButton::clicked, this, &TSun::ButtonClearClick);

    auto *groups = new QHBoxLayout;
    groups->addWidget(input);
    groups->addWidget(calendar);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(calc);
    buttons->addWidget(clear);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(ListBox, 1);
    layout->addLayout(buttons);
    resize(298, 220);
}

void TSun::ButtonCalc1Click()
{
    kovri::calendar::SunFields f;
    f.latitude = EditB5->text();
    f.longitude = EditL5->text();
    f.zone = EditH->text();
    f.day = EditD->text();
    f.month = EditM->text();
    f.year = EditY->text();
    const kovri::calendar::SunResult r = kovri::calendar::calculateSun(f);
    if (!r.ok()) {
        Kovri::showError(this, r.error);
        return;
    }
    ListBox->addItems(r.lines);
}

void TSun::ButtonClearClick()
{
    ListBox->clear();
}

QStringList TSun::lines() const
{
    QStringList out;
    for (int i = 0; i < ListBox->count(); ++i)
        out << ListBox->item(i)->text();
    return out;
}
