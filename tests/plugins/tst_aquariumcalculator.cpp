// The aquarium calculator as its user meets it: dimensions typed key by key,
// "Расчёт" pressed, the result labels read; and its tables on their own.

#include "plugins/aquarium/aquariumcalculator.h"
#include "plugins/aquarium/tankcalculation.h"

#include "controls/messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Kovri;

namespace Tank = Kovri::Tank;

namespace {

// Replaces a field's text the way a user does: select all, type.
void retype(QLineEdit *edit, const QString &text)
{
    // Each key goes to this widget, so its own key handling decides what the field accepts.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // The separate Delete matters for an empty `text`: keyClicks then sends nothing, and the field
    // must already be blank. The tests of an empty width and an empty rise depend on it.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Text of the label with that object name. A missing label gives "<no Label19>" instead of a null
// dereference, so a comparison fails with the name in its output.
QString label(const AquariumCalculator &w, const char *name)
{
    const auto *l = w.findChild<QLabel *>(QLatin1String(name));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// The result labels in the order a calculation writes them; tests index into this order. 0 and 1
// are the glass thickness of the walls and the bottom, 2 is the volume, 3 the heater, 4 to 6 the
// three lamp methods. Changing the order breaks the mid(4) of the tall tank test and the
// labelsRewritten counts.
QStringList resultLabels(const AquariumCalculator &w)
{
    QStringList texts;
    for (const char *name :
         {"Label11", "Label12", "Label19", "Label18", "Label16", "Label15", "Label22"})
        texts << label(w, name);
    return texts;
}

// A shown calculator with its input boxes and button looked up by object name. The pointers belong
// to `window` and live as long as it does. Each test builds its own, so it starts from the
// designed values and not from what an earlier test typed.
struct Calculator
{
    Calculator()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        length = window.findChild<QLineEdit *>(QStringLiteral("MaskEdit1"));
        width = window.findChild<QLineEdit *>(QStringLiteral("MaskEdit2"));
        height = window.findChild<QLineEdit *>(QStringLiteral("MaskEdit3"));
        rise = window.findChild<QLineEdit *>(QStringLiteral("MaskEdit4"));
        button = window.findChild<QPushButton *>(QStringLiteral("Button3"));
        QVERIFY(length && width && height && rise && button);
    }
    void press() { QTest::mouseClick(button, Qt::LeftButton); }
    // Leaves the temperature rise as it is, which is 5 degrees unless a test retypes it.
    void enterDimensions(const QString &l, const QString &w, const QString &h)
    {
        retype(length, l);
        retype(width, w);
        retype(height, h);
    }

    AquariumCalculator window;
    QLineEdit *length = nullptr;
    QLineEdit *width = nullptr;
    QLineEdit *height = nullptr;
    QLineEdit *rise = nullptr;
    QPushButton *button = nullptr;
};

} // namespace

// Qt Test runs the private slots in the order declared and calls a test once for each row of its
// _data slot.
class TestAquariumCalculator : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row. initialValues changes the default locale for the
    // whole process, and without this reset the later tests would expect a decimal point and could
    // meet a comma.
    void init() { QLocale::setDefault(QLocale::c()); }
    void layoutAsDesigned();
    void showsItselfOnceAfterSevenSeconds();
    void initialValues_data();
    void initialValues();
    void coefficients_data();
    void coefficients();
    void heaterCoefficient_data();
    void heaterCoefficient();
    void ratioOfExactly2_5OnThePage();
    void heaterOutsideItsRange_data();
    void heaterOutsideItsRange();
    void tallTankKeepsLampLabels();
    void largeVolumeInScientificNotation();
    void emptyFieldDoesNothing();
    void badInputKeepsWrittenLabels_data();
    void badInputKeepsWrittenLabels();
};

void TestAquariumCalculator::layoutAsDesigned()
{
    AquariumCalculator w;
    QCOMPARE(w.objectName(), QStringLiteral("DLLForm"));
    QVERIFY(w.isHidden());
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("MaskEdit1"))->text(), QStringLiteral("1000"));
    // The leading zeros are only padding: the volume of 193.8 l in initialValues comes out only if
    // "0380" is read as 380 and "0510" as 510.
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("MaskEdit2"))->text(), QStringLiteral("0380"));
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("MaskEdit3"))->text(), QStringLiteral("0510"));
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("MaskEdit4"))->text(), QStringLiteral("05"));
    QCOMPARE(w.findChild<QPushButton *>(QStringLiteral("Button3"))->text(),
             QStringLiteral("Расчёт"));
    QCOMPARE(label(w, "Label20"), QStringLiteral("При повышении температуры на"));
    QCOMPARE(label(w, "Label21"), QStringLiteral("градусов"));
    QCOMPARE(label(w, "Label3"),
             QStringLiteral("Высота, мм (рабочая высота - уровень воды в аквариуме)"));
    // Nothing is calculated on construction, so results stay blank until the button or Enter.
    for (const QString &text : resultLabels(w))
        QCOMPARE(text, QString());
}

void TestAquariumCalculator::showsItselfOnceAfterSevenSeconds()
{
    AquariumCalculator w;
    auto *timer = w.findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 7000);
    QVERIFY(timer->isActive());
    QVERIFY(w.isHidden());
    // Calls the timer's slot directly instead of waiting seven seconds. The slot must both show
    // the window and stop the timer; a timer left running would fire again.
    w.Timer1Timer();
    QVERIFY(!w.isHidden());
    QVERIFY(!timer->isActive());
}

void TestAquariumCalculator::initialValues_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("volume");
    QTest::newRow("C locale") << QLocale::c() << QStringLiteral("Объём - 193.8 л");
    QTest::newRow("Russian locale")
        << QLocale(QLocale::Russian, QLocale::Russia) << QStringLiteral("Объём - 193,8 л");
}

void TestAquariumCalculator::initialValues()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, volume);
    // Set before the page is built, so that it applies both to construction and to the
    // calculation.
    QLocale::setDefault(locale);
    Calculator c;
    // Enter in a field calculates as the button does.
    c.height->setFocus();
    QTest::keyClick(c.height, Qt::Key_Return);

    // 1000 · 380 · 510 mm³ = 193.8 l.
    QCOMPARE(label(c.window, "Label19"), volume);
    // The heater figure agrees with the coefficient tested below: 0.07186 · 193.8 l · 5 degrees =
    // 69.6, shown as 70.
    QCOMPARE(label(c.window, "Label18"), QStringLiteral("Мощность = 70 Вт"));
    QCOMPARE(label(c.window, "Label16"),
             QStringLiteral("Способ 1 - 1 Вт на 1 см длины. Мощность = 100 Вт"));
    // Half of 193.8 l is 96.9, shown as 97. The "0.5" is fixed text and keeps its point in the
    // Russian locale too, unlike the calculated decimals.
    QCOMPARE(label(c.window, "Label15"),
             QStringLiteral("Способ 2 - 0.5 Вт на 1 литр. Мощность = 97 Вт"));
    QCOMPARE(label(c.window, "Label22"),
             QStringLiteral("Способ 3 - 30-50 лм на 1 литр. Мощность = 58 - 138 Вт"));
    // The expected texts below are written with a point, and every point in them is swapped for
    // the separator of the locale.
    const QString sep = locale.decimalPoint();
    // Front: L/H = 1.96 between the rows 1.5 and 2; bottom: L/W = 2.63.
    QCOMPARE(label(c.window, "Label11"),
             QStringLiteral("Толщина стенок аквариума = 9.1 мм      Прогиб = 0.4 мм")
                 .replace(QLatin1Char('.'), sep));
    // L/W = 2.63 lies between the rows 2.5 and 3, so beta = 0.6102 + 0.263 · 0.1032 = 0.6374. Then
    // √(0.6374 · 510³ · 0.00001 / 5.05) = 12.94, shown as 12.9.
    QCOMPARE(label(c.window, "Label12"),
             QStringLiteral("Толщина дна = 12.9 мм      Прогиб = 0.3 мм")
                 .replace(QLatin1Char('.'), sep));
}

void TestAquariumCalculator::coefficients_data()
{
    QTest::addColumn<bool>("front");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("beta");

    // A ratio under the first row takes that row's values; nothing is extrapolated downwards.
    QTest::newRow("front, below the table") << true << 0.3 << 0.003 << 0.085;
    QTest::newRow("front, first row") << true << 0.5 << 0.003 << 0.085;
    QTest::newRow("front, halfway 1 to 1.5") << true << 1.25 << 0.032 << 0.21;
    QTest::newRow("front, exactly 2.5") << true << 2.5 << 0.063 << 0.35;
    QTest::newRow("front, exactly 3") << true << 3.0 << 0.067 << 0.37;
    // Past the last row both coefficients jump to 3.0, from 0.067 and 0.37 at exactly 3. The row
    // for 3 itself still counts as inside the table.
    QTest::newRow("front, above 3") << true << 3.01 << 3.0 << 3.0;
    QTest::newRow("bottom, below the table") << false << 0.8 << 0.077 << 0.453;
    QTest::newRow("bottom, exactly 2.5") << false << 2.5 << 0.111 << 0.6102;
    // Linear interpolation: halfway between the rows, alpha is (0.111 + 0.1335) / 2 = 0.12225 and
    // beta is (0.6102 + 0.7134) / 2 = 0.6618.
    QTest::newRow("bottom, halfway 2.5 to 3") << false << 2.75 << 0.12225 << 0.6618;
    QTest::newRow("bottom, exactly 3") << false << 3.0 << 0.1335 << 0.7134;
    QTest::newRow("bottom, above 3") << false << 4.0 << 3.0 << 3.0;
}

void TestAquariumCalculator::coefficients()
{
    QFETCH(bool, front);
    QFETCH(double, ratio);
    QFETCH(double, alpha);
    QFETCH(double, beta);
    const Tank::PaneCoefficients c =
        front ? Tank::frontCoefficients(ratio) : Tank::bottomCoefficients(ratio);
    // qFuzzyCompare is relative and suits these values because none is zero. On failure 17 digits
    // are printed, enough to tell any two doubles apart.
    QVERIFY2(qFuzzyCompare(c.alpha, alpha), qPrintable(QString::number(c.alpha, 'g', 17)));
    QVERIFY2(qFuzzyCompare(c.beta, beta), qPrintable(QString::number(c.beta, 'g', 17)));
}

void TestAquariumCalculator::heaterCoefficient_data()
{
    QTest::addColumn<double>("litres");
    QTest::addColumn<double>("k");
    QTest::newRow("193.8 l") << 193.8 << 0.07186;
    QTest::newRow("10 l, first included") << 10.0 << 0.3;
    // A boundary volume belongs to the interval that starts there.
    QTest::newRow("25 l, next interval") << 25.0 << 0.2;
    QTest::newRow("399 l") << 399.0 << 0.045125;
    // The range is 10 ≤ litres < 400 and the coefficient outside it is 0, so it drops from about
    // 0.045 just below 400 straight to 0.
    QTest::newRow("400 l") << 400.0 << 0.0;
    QTest::newRow("9.9 l") << 9.9 << 0.0;
}

void TestAquariumCalculator::heaterCoefficient()
{
    QFETCH(double, litres);
    QFETCH(double, k);
    // QCOMPARE's tolerance for doubles is relative, so against an expected 0 it would allow no
    // rounding; adding 1 to both sides makes it practically absolute.
    QCOMPARE(Tank::heaterCoefficient(litres) + 1, k + 1); // fuzzy also around 0
}

void TestAquariumCalculator::ratioOfExactly2_5OnThePage()
{
    Calculator c;
    // L/H = 2.5 and L/W = 2.5: both panes take their table row itself.
    c.enterDimensions(QStringLiteral("1250"), QStringLiteral("500"), QStringLiteral("500"));
    c.press();
    // Front: √(0.35·500³·0.00001/5.05) = 9.308; bottom: √(0.6102·…) = 12.29.
    QVERIFY2(label(c.window, "Label11")
                 .startsWith(QStringLiteral("Толщина стенок аквариума = 9.3 мм      Прогиб = ")),
             qPrintable(label(c.window, "Label11")));
    // Only the thickness is compared here; the deflection of the bottom is left open.
    QVERIFY2(label(c.window, "Label12")
                 .startsWith(QStringLiteral("Толщина дна = 12.3 мм      Прогиб = ")),
             qPrintable(label(c.window, "Label12")));
    // Deflection of the front: 0.063·0.005·500⁴ / (69000·9.308³) = 0.36.
    QVERIFY(label(c.window, "Label11").endsWith(QStringLiteral("Прогиб = 0.4 мм")));
}

void TestAquariumCalculator::heaterOutsideItsRange_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("power");
    // Outside the coefficient's range the page still shows the volume and a power of 0, with no
    // special text.
    QTest::newRow("400 litres") << "1000"
                                << "400"
                                << "1000"
                                << "Объём - 400.0 л"
                                << "Мощность = 0 Вт";
    QTest::newRow("2000 litres") << "2000"
                                 << "1000"
                                 << "1000"
                                 << "Объём - 2000.0 л"
                                 << "Мощность = 0 Вт";
    QTest::newRow("8 litres") << "200"
                              << "100"
                              << "400"
                              << "Объём - 8.0 л"
                              << "Мощность = 0 Вт";
    // The last volume with a heater figure: 0.045125 · 399 l · 5 degrees = 90.02, shown as 90.
    QTest::newRow("just under 400 litres") << "1000"
                                           << "399"
                                           << "1000"
                                           << "Объём - 399.0 л"
                                           << "Мощность = 90 Вт";
}

void TestAquariumCalculator::heaterOutsideItsRange()
{
    QFETCH(QString, length);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, volume);
    QFETCH(QString, power);
    Calculator c;
    c.enterDimensions(length, width, height);
    c.press();
    QCOMPARE(label(c.window, "Label19"), volume);
    QCOMPARE(label(c.window, "Label18"), power);
}

void TestAquariumCalculator::tallTankKeepsLampLabels()
{
    Calculator c;
    c.press();
    // Skips the two glass labels, the volume and the heater, leaving the three lamp labels.
    const QStringList lamps = resultLabels(c.window).mid(4);
    QCOMPARE(lamps[0], QStringLiteral("Способ 1 - 1 Вт на 1 см длины. Мощность = 100 Вт"));

    // One millimetre above the 600 mm limit for the lamp methods. The length changes as well, so
    // lamps calculated again would show 200 W instead of 100.
    retype(c.height, QStringLiteral("0601"));
    retype(c.length, QStringLiteral("2000"));
    c.press();
    // 2000 · 380 · 601 mm³ = 456.76 l. The new volume proves that the calculation ran, so the
    // unchanged lamps are due to the height.
    QCOMPARE(label(c.window, "Label19"), QStringLiteral("Объём - 456.8 л"));
    QCOMPARE(resultLabels(c.window).mid(4), lamps);

    // At 600 exactly the lamps are computed again.
    retype(c.height, QStringLiteral("600"));
    c.press();
    QCOMPARE(label(c.window, "Label16"),
             QStringLiteral("Способ 1 - 1 Вт на 1 см длины. Мощность = 200 Вт"));
}

void TestAquariumCalculator::largeVolumeInScientificNotation()
{
    Calculator c;
    // Exactly 10000 l is the first volume tested in scientific form; 4999 mm gives 9998 l and
    // keeps the plain one.
    c.enterDimensions(QStringLiteral("5000"), QStringLiteral("2000"), QStringLiteral("1000"));
    c.press();
    QCOMPARE(label(c.window, "Label19"), QStringLiteral("Объём - 1.000E+04 л"));
    c.enterDimensions(QStringLiteral("4999"), QStringLiteral("2000"), QStringLiteral("1000"));
    c.press();
    QCOMPARE(label(c.window, "Label19"), QStringLiteral("Объём - 9998.0 л"));
}

// An empty dimension stops the calculation silently. An empty temperature rise, by contrast, is
// reported as not a number, as the last row of the next test shows.
void TestAquariumCalculator::emptyFieldDoesNothing()
{
    Kovri::MessageRecorder messages;
    Calculator c;
    retype(c.width, QString());
    c.press();
    QCOMPARE(messages.all(), QStringList());
    for (const QString &text : resultLabels(c.window))
        QCOMPARE(text, QString());
}

// Two kinds of refusal: text that is not a number keeps the old labels, while a size of zero or
// less blanks them all. The expected message tells the test which kind a row is.
void TestAquariumCalculator::badInputKeepsWrittenLabels_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("labelsRewritten"); // in the order they are written
    QTest::addColumn<QString>("message");

    QTest::newRow("length not a number") << "MaskEdit1"
                                         << "12a" << 0 << "Длина: «12a» — не число.";
    QTest::newRow("width not a number") << "MaskEdit2"
                                        << "x" << 0 << "Ширина: «x» — не число.";
    QTest::newRow("height of zero") << "MaskEdit3"
                                    << "0" << 0 << "Высота должна быть больше нуля.";
    // The check is on the value, not the text, so "000" is refused like "0".
    QTest::newRow("width of zero") << "MaskEdit2"
                                   << "000" << 0 << "Ширина должна быть больше нуля.";
    QTest::newRow("length of zero") << "MaskEdit1"
                                    << "0" << 0 << "Длина должна быть больше нуля.";
    QTest::newRow("negative length") << "MaskEdit1"
                                     << "-1000" << 0 << "Длина должна быть больше нуля.";
    QTest::newRow("negative width") << "MaskEdit2"
                                    << "-380" << 0 << "Ширина должна быть больше нуля.";
    QTest::newRow("negative height") << "MaskEdit3"
                                     << "-510" << 0 << "Высота должна быть больше нуля.";
    // The rise is read only after the two glass labels and the volume are written, hence 3. The
    // heater needs it, and the lamps after the heater are not reached.
    QTest::newRow("rise not a number") << "MaskEdit4"
                                       << "5 5" << 3 << "Повышение температуры: «5 5» — не число.";
    QTest::newRow("rise empty") << "MaskEdit4"
                                << "" << 3 << "Повышение температуры: «» — не число.";
}

void TestAquariumCalculator::badInputKeepsWrittenLabels()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, labelsRewritten);
    QFETCH(QString, message);

    Kovri::MessageRecorder messages;
    Calculator c;
    // A good calculation first fills every label, so that kept, rewritten and blanked ones can be
    // told apart.
    c.press();
    const QStringList before = resultLabels(c.window);
    // A new tank, so that every label written again changes.
    retype(c.length, QStringLiteral("800"));
    // In the rows for the length this replaces the 800 just typed, which does no harm: those rows
    // expect no label to be rewritten.
    retype(c.window.findChild<QLineEdit *>(field), text);
    c.press();

    // Exactly one error: the calculation stops at the first bad field.
    QCOMPARE(messages.errors(), QStringList{message});
    // A refused size is left selected in its box, ready to be typed over.
    auto *box = c.window.findChild<QLineEdit *>(field);
    if (message.endsWith(QStringLiteral("больше нуля."))) {
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), text);
    }
    const QStringList after = resultLabels(c.window);
    // A tank that cannot be shows no results at all, not the last tank's.
    if (message.endsWith(QStringLiteral("больше нуля."))) {
        // One empty string for each label. labelsRewritten plays no part in these rows.
        QCOMPARE(after, QStringList(after.size(), QString()));
        return;
    }
    for (int i = 0; i < after.size(); ++i) {
        // With a count of 3, labels 0 to 2 must differ from the first tank's, and 3 to 6 must
        // still be the old ones.
        if (i < labelsRewritten)
            QVERIFY2(after[i] != before[i], qPrintable(after[i]));
        else
            QCOMPARE(after[i], before[i]);
    }
}

// Supplies main() with a QApplication, which widgets need. The moc include that follows is
// required because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestAquariumCalculator)
#include "tst_aquariumcalculator.moc"
