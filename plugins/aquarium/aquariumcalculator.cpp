/*
 * Builds a form of three tank sizes and a temperature rise, and turns them into lines of text
 * about glass, volume, heater and lamps. A click on the button, or Enter in a box, runs one pass
 * that reads the sizes, refuses bad ones and then writes the labels from top to bottom. The
 * formulas come from the Tank functions; this code supplies their arguments in millimetres and
 * words the results. A bad entry leaves the pass as an InputError, so whatever was written before
 * the throw stays on show. The volume is the one result kept as a number, and a signal tells
 * listeners when it changes.
 */
#include "plugins/aquarium/aquariumcalculator.h"

#include "controls/messages.h"
#include "controls/windowlook.h"
#include "plugins/aquarium/tankcalculation.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace Kovri {

namespace {

// Stops the calculation with the text the user sees.
class InputError : public std::runtime_error
{
public:
    // The text is held twice: the base class gets it as UTF-8 for what(), while message() returns
    // the original QString and needs no decoding.
    explicit InputError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The number in a field, read in the user's locale (a point also serves as
// the separator).
double numberIn(const QLineEdit *field, const QString &what)
{
    const QString text = field->text().trimmed();
    bool ok = false;
    // The user's locale goes first and wins when both readings are possible: "1.000" is a thousand
    // where the point groups digits. With a decimal comma, "12,5" is read here, while "12.5" falls
    // through to the C locale.
    double value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        throw InputError(QString::fromUtf8("%1: «%2» — не число.").arg(what, field->text()));
    return value;
}

// A size of zero or less is no tank: the box is selected for retyping once
// the message is read.
void requirePositive(QLineEdit *field, double value, const QString &what)
{
    // Tested as "above zero" rather than "not below", so a NaN, which fails every comparison, is
    // refused too.
    if (value > 0)
        return;
    field->setFocus();
    field->selectAll();
    throw InputError(QString::fromUtf8("%1 должна быть больше нуля.").arg(what));
}

QLabel *resultLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The starting texts are plain ASCII, and their leading zeros do not matter: "0380" is read as
// 380.
QLineEdit *field(const char *name, const char *text, int width, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(width);
    return edit;
}

} // namespace

AquariumCalculator::AquariumCalculator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DLLForm"));
    setWindowFlag(Qt::FramelessWindowHint);
    resize(394, 421);
    Kovri::setWhiteSmallFace(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    auto *inputs = new QGridLayout;
    inputs->setHorizontalSpacing(8);
    MaskEdit1 = field("MaskEdit1", "1000", 60, this);
    MaskEdit2 = field("MaskEdit2", "0380", 60, this);
    MaskEdit3 = field("MaskEdit3", "0510", 60, this);
    const QString captions[] = {
        QStringLiteral("Длина, мм"), QStringLiteral("Ширина, мм"),
        QStringLiteral("Высота, мм (рабочая высота - уровень воды в аквариуме)")};
    // Runs parallel to captions: index i gives the box, its caption, the grid row and the label
    // name, so both arrays must keep the same order.
    QLineEdit *const edits[] = {MaskEdit1, MaskEdit2, MaskEdit3};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(captions[i], this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setBuddy(edits[i]);
        inputs->addWidget(edits[i], i, 0);
        inputs->addWidget(label, i, 1);
    }
    inputs->setColumnStretch(1, 1);
    layout->addLayout(inputs);

    Button3 = new QPushButton(QStringLiteral("Расчёт"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setDefault(true);
    Button3->setAutoDefault(true);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(Button3);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);

    // Boxes stack in the order of the calls. Each gets a QVBoxLayout, which the cast for the
    // heater row relies on.
    auto group = [this, layout](const char *name, const QString &caption) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(QLatin1String(name));
        auto *inner = new QVBoxLayout(box);
        inner->setSpacing(4);
        layout->addWidget(box);
        return box;
    };
    // Appends its grey note at the end of the box, so it has to be called after the box's result
    // labels are added.
    auto credit = [](QGroupBox *box, const QString &text) {
        auto *label = new QLabel(text, box);
        label->setObjectName(box->objectName() + QStringLiteral("Credit"));
        label->setWordWrap(true);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
        label->setPalette(p);
        box->layout()->addWidget(label);
    };

    GroupBox1 =
        group("GroupBox1",
              QStringLiteral("Расчет толщины стекла аквариума без ребер жесткости и стяжек "));
    Label11 = resultLabel("Label11", GroupBox1);
    Label12 = resultLabel("Label12", GroupBox1);
    GroupBox1->layout()->addWidget(Label11);
    GroupBox1->layout()->addWidget(Label12);
    credit(GroupBox1,
           QStringLiteral("Стекло как пластина, опертая по краям, под давлением воды; "
                          "допустимое напряжение 5,05 Н/мм², модуль упругости 69000 Н/мм²."));

    GroupBox3 =
        group("GroupBox3",
              QStringLiteral("Расчет мощности обогревателя для аквариумов от 10 до 400 литров "));
    auto *riseRow = new QHBoxLayout;
    Label20 = new QLabel(QStringLiteral("При повышении температуры на"), GroupBox3);
    Label20->setObjectName(QStringLiteral("Label20"));
    MaskEdit4 = field("MaskEdit4", "05", 30, GroupBox3);
    Label20->setBuddy(MaskEdit4);
    Label21 = new QLabel(QStringLiteral("градусов"), GroupBox3);
    Label21->setObjectName(QStringLiteral("Label21"));
    riseRow->addWidget(Label20);
    riseRow->addWidget(MaskEdit4);
    riseRow->addWidget(Label21);
    riseRow->addStretch();
    // QGroupBox::layout() returns a plain QLayout, which has no addLayout(); the cast is valid
    // because group() made this layout.
    static_cast<QVBoxLayout *>(GroupBox3->layout())->addLayout(riseRow);
    Label19 = resultLabel("Label19", GroupBox3);
    Label18 = resultLabel("Label18", GroupBox3);
    GroupBox3->layout()->addWidget(Label19);
    GroupBox3->layout()->addWidget(Label18);
    credit(GroupBox3,
           QStringLiteral("Мощность = подъём температуры × коэффициент объёма × объём."));

    GroupBox2 = group("GroupBox2",
                      QStringLiteral("Расчет мощности лампы для аквариумов высотой менее 60 см"));
    Label16 = resultLabel("Label16", GroupBox2);
    Label15 = resultLabel("Label15", GroupBox2);
    Label22 = resultLabel("Label22", GroupBox2);
    for (QLabel *label : {Label16, Label15, Label22})
        GroupBox2->layout()->addWidget(label);
    credit(GroupBox2, QStringLiteral("Оценки по трём практическим правилам."));
    layout->addStretch();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(7000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Nothing in this class catches an InputError, so the click goes through runCommand; connected
    // directly, Button3Click would let it escape into Qt's event loop.
    connect(Button3, &QPushButton::clicked, this,
            [this] { Kovri::runCommand(this, [this] { Button3Click(); }); });
    // Enter works through click(), so it takes the same guarded path as the mouse.
    for (QLineEdit *edit : {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4})
        connect(edit, &QLineEdit::returnPressed, Button3, &QPushButton::click);

    FormCreate();
}

void AquariumCalculator::FormCreate()
{
    Timer1->start();
}

void AquariumCalculator::Timer1Timer()
{
    // The timer repeats, so it is stopped at its first tick; otherwise a window hidden later would
    // be shown again at the next one.
    setVisible(true);
    Timer1->stop();
}

void AquariumCalculator::Button3Click()
{
    // Looks at the raw text: a box holding only blanks gets past this and is refused by numberIn.
    // The rise is not tested here, so an empty one ends in a message.
    if (MaskEdit1->text().isEmpty() || MaskEdit2->text().isEmpty() || MaskEdit3->text().isEmpty())
        return;
    calculate();
}

void AquariumCalculator::calculate()
{
    using namespace Kovri::Tank;
    const double length = numberIn(MaskEdit1, QStringLiteral("Длина"));
    const double width = numberIn(MaskEdit2, QStringLiteral("Ширина"));
    const double height = numberIn(MaskEdit3, QStringLiteral("Высота"));
    // Every size before any result; a tank that cannot be leaves no results
    // on show, not even those of the tank before.
    if (!(length > 0 && width > 0 && height > 0))
        for (QLabel *label : {Label11, Label12, Label19, Label18, Label16, Label15, Label22})
            label->clear();
    // Checked in reading order, so with several bad sizes the first one gets the focus and the
    // message. Past these three lines the divisions by height and width cannot meet a zero.
    requirePositive(MaskEdit1, length, QStringLiteral("Длина"));
    requirePositive(MaskEdit2, width, QStringLiteral("Ширина"));
    requirePositive(MaskEdit3, height, QStringLiteral("Высота"));

    // The coefficients depend on the pane's proportions: 1000 by 510 mm gives a ratio of about
    // 1.96. The thickness must come before the deflection, which takes it as an argument.
    const PaneCoefficients front = frontCoefficients(length / height);
    const double frontThickness = thickness(front, height);
    Label11->setText(QStringLiteral("Толщина стенок аквариума = ") + formatMeasure(frontThickness) +
                     QStringLiteral(" мм") + QStringLiteral("      Прогиб = ") +
                     formatMeasure(deflection(front, height, frontThickness)) +
                     QStringLiteral(" мм"));

    // The proportions are now length to width, 1000 / 380 or about 2.63, but the load still comes
    // from the water height, so height is passed on.
    const PaneCoefficients bottom = bottomCoefficients(length / width);
    const double bottomThickness = thickness(bottom, height);
    Label12->setText(QStringLiteral("Толщина дна = ") + formatMeasure(bottomThickness) +
                     QStringLiteral(" мм") + QStringLiteral("      Прогиб = ") +
                     formatMeasure(deflection(bottom, height, bottomThickness)) +
                     QStringLiteral(" мм"));

    // The qualifier is needed: inside the class a bare volume would find the member function, not
    // the one in Tank.
    const double litres = Tank::volume(length, height, width);
    Label19->setText(QStringLiteral("Объём - ") + formatMeasure(litres) + QStringLiteral(" л"));
    // Stored before the signal, so a slot that calls volume() sees the new value. Repeating the
    // same sizes gives the same number and no signal.
    if (m_volume != litres) {
        m_volume = litres;
        emit volumeChanged();
    }

    // Read only now, so a bad rise still leaves the glass results shown and the volume published.
    const double rise = numberIn(MaskEdit4, QStringLiteral("Повышение температуры"));
    Label18->setText(QStringLiteral("Мощность = ") +
                     formatPower(rise * heaterCoefficient(litres) * litres) +
                     QStringLiteral(" Вт"));

    if (height <= 600) {
        // Millimetres to centimetres at one watt each: 1000 mm gives 100 W.
        Label16->setText(QStringLiteral("Способ 1 - 1 Вт на 1 см длины. Мощность = ") +
                         formatPower(length / 10) + QStringLiteral(" Вт"));
        Label15->setText(QStringLiteral("Способ 2 - 0.5 Вт на 1 литр. Мощность = ") +
                         formatPower(litres * 0.5) + QStringLiteral(" Вт"));
        // Lumens divided by 100 or 70 become watts, so the divisors act as lumens per watt. The
        // low end pairs the lesser light with the larger divisor, which makes the range widest:
        // 200 litres give 60 W to about 143 W.
        Label22->setText(QStringLiteral("Способ 3 - 30-50 лм на 1 литр. Мощность = ") +
                         formatPower(litres * 30 / 100) + QStringLiteral(" - ") +
                         formatPower(litres * 50 / 70) + QStringLiteral(" Вт"));
    }
}

} // namespace Kovri
