/*
 * Compares the carbon dioxide and free ammonia computed from a water test with figures worked out
 * beforehand, then checks the sentence and verdict given for a figure and the parsing of typed
 * readings. Calculation and verdict are tested apart: the *Value functions take a finished figure,
 * so rows can sit right at a threshold, and judgesFromTheTest() joins both steps. Enum values pass
 * through the tables as ints and are cast back where needed. Nothing is shared between the slots,
 * and their order is free.
 */
#include "catalogues/planner/waterchemistry.h"

#include <QtTest>

using namespace Kovri::Planner;

// The two figures worked out of a water test, their verdicts at the
// thresholds, and the check of a typed value.
class TestWaterChemistry : public QObject
{
    Q_OBJECT

private slots:
    void carbonDioxide_data()
    {
        QTest::addColumn<double>("ph");
        QTest::addColumn<double>("kh");
        QTest::addColumn<double>("co2");
        // 3 × KH × 10^(7 − pH), worked out by hand.
        QTest::newRow("pH 7: three times KH") << 7.0 << 5.0 << 15.0;
        QTest::newRow("pH 7, KH 1") << 7.0 << 1.0 << 3.0;
        // 3 × 3 × 10^(7 − 6) = 90: a step of one in pH is a factor of ten.
        QTest::newRow("one pH lower, ten times more") << 6.0 << 3.0 << 90.0;
        QTest::newRow("one pH higher, a tenth") << 8.0 << 12.0 << 3.6;
        // 3 × 4 × 10^0.2 = 12 × 1.58489 = 19.0187; the same test serves again in the verdicts
        // below.
        QTest::newRow("pH 6,8, KH 4") << 6.8 << 4.0 << 19.0187;
        QTest::newRow("pH 6,5, KH 2") << 6.5 << 2.0 << 18.9737;
        QTest::newRow("pH 7,5, KH 10") << 7.5 << 10.0 << 9.4868;
        // The product is 0 whatever the pH, so with no KH the result is exactly 0.
        QTest::newRow("no carbonates, no CO2 figure") << 6.5 << 0.0 << 0.0;
    }
    void carbonDioxide()
    {
        QFETCH(double, ph);
        QFETCH(double, kh);
        QFETCH(double, co2);
        // The expected figures are written to four decimals, so an absolute tolerance of 0.001
        // allows for their rounding. The function is qualified because this slot has the same name
        // and would hide it.
        QVERIFY2(qAbs(Kovri::Planner::carbonDioxide(ph, kh) - co2) < 1e-3,
                 qPrintable(QString::number(Kovri::Planner::carbonDioxide(ph, kh))));
    }

    void freeAmmonia_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("ph");
        QTest::addColumn<double>("temperature");
        QTest::addColumn<double>("pka");
        QTest::addColumn<double>("nh3");
        // pKa = 0,09018 + 2729,92 / (273,15 + T); NH3 = total / (10^(pKa − pH) + 1).
        // The shares agree with the published tables (0,57 % at pH 7 and
        // 25 °C, 5,4 % at pH 8, 28 % at pH 9 and 20 °C).
        QTest::newRow("pH 7, 25 °C") << 1.0 << 7.0 << 25.0 << 9.24638 << 0.0056386;
        QTest::newRow("pH 8, 25 °C") << 1.0 << 8.0 << 25.0 << 9.24638 << 0.0536623;
        QTest::newRow("pH 9, 20 °C") << 1.0 << 9.0 << 20.0 << 9.40255 << 0.2835549;
        // Colder water raises the pKa, here to 9.73143, and so lowers the share: about a third of
        // that at 25 °C for the same pH.
        QTest::newRow("cold water holds less") << 1.0 << 7.0 << 10.0 << 9.73143 << 0.0018525;
        QTest::newRow("half a milligram, pH 7,6, 26 °C")
            << 0.5 << 7.6 << 26.0 << 9.21577 << 0.0118251;
        QTest::newRow("two milligrams, pH 7,8, 25 °C")
            << 2.0 << 7.8 << 25.0 << 9.24638 << 0.0690854;
        QTest::newRow("a little, pH 8,5, 28 °C") << 0.25 << 8.5 << 28.0 << 9.15516 << 0.0452877;
        // The share falls so fast with pH that 3 mg/l at pH 6.5 give less free ammonia than 1 mg/l
        // at pH 7 and 25 °C.
        QTest::newRow("acid water, much ammonia") << 3.0 << 6.5 << 24.0 << 9.27719 << 0.0050027;
        QTest::newRow("no ammonia") << 0.0 << 8.0 << 25.0 << 9.24638 << 0.0;
    }
    void freeAmmonia()
    {
        QFETCH(double, total);
        QFETCH(double, ph);
        QFETCH(double, temperature);
        QFETCH(double, pka);
        QFETCH(double, nh3);
        // The pKa is checked first, so a failure tells whether the temperature step or the share
        // is wrong.
        QVERIFY(qAbs(ammoniaPka(temperature) - pka) < 1e-5);
        const double got = Kovri::Planner::freeAmmonia(total, ph, temperature);
        // Eight digits are printed, as the default six could hide a difference near the tolerance.
        QVERIFY2(qAbs(got - nh3) < 1e-6, qPrintable(QString::number(got, 'g', 8)));
    }

    void carbonDioxideVerdicts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("verdict");
        const int safe = int(Verdict::Safe), warning = int(Verdict::Warning),
                  danger = int(Verdict::Dangerous);
        // The figure is rounded to the one decimal shown before it is judged: 9.94 becomes 9.9 and
        // stays below 10. Too little is still Safe, since the verdict is about the fish and the
        // text about the plants.
        QTest::newRow("little") << 9.94 << "CO2 9,9 мг/л — мало для растений" << safe;
        // Judged as written: 9,96 is shown as 10,0 and is what plants want.
        QTest::newRow("just under ten, written ten")
            << 9.96 << "CO2 10,0 мг/л — норма для растений" << safe;
        QTest::newRow("plants' range") << 19.0187 << "CO2 19,0 мг/л — норма для растений" << safe;
        // Rounds to 30.0, which still belongs to the plants' range; 30.06 in the next row rounds
        // to 30.1 and leaves it.
        QTest::newRow("thirty is still fine")
            << 30.04 << "CO2 30,0 мг/л — норма для растений" << safe;
        QTest::newRow("above thirty")
            << 30.06 << "CO2 30,1 мг/л — много, рыбам тяжело дышать" << warning;
        // The upper bound belongs to the warning: 40.0 is not yet dangerous, 40.1 is.
        QTest::newRow("forty") << 40.0 << "CO2 40,0 мг/л — много, рыбам тяжело дышать" << warning;
        QTest::newRow("above forty") << 40.1 << "CO2 40,1 мг/л — опасно для рыб" << danger;
        QTest::newRow("ninety") << 90.0 << "CO2 90,0 мг/л — опасно для рыб" << danger;
    }
    void carbonDioxideVerdicts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(int, verdict);
        // The text is compared before the verdict, so a wrong rounding shows up as the sentence it
        // produced.
        const Judged j = judgeCarbonDioxideValue(value);
        QCOMPARE(j.text, text);
        QCOMPARE(int(j.verdict), verdict);
    }

    void freeAmmoniaVerdicts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("verdict");
        const int safe = int(Verdict::Safe), warning = int(Verdict::Warning),
                  danger = int(Verdict::Dangerous);
        QTest::newRow("none") << 0.0 << "NH3 0,000 мг/л — безопасно" << safe;
        QTest::newRow("under the long-term limit")
            << 0.01949 << "NH3 0,019 мг/л — безопасно" << safe;
        // Three decimals are shown, and the limit itself already counts as harmful: 0.01951
        // becomes 0.020 and warns, while 0.01949 becomes 0.019 and does not. That differs from
        // carbon dioxide, where 30.0 and 40.0 still belong to the milder side.
        QTest::newRow("written as the limit")
            << 0.01951 << "NH3 0,020 мг/л — вредно, если держится долго" << warning;
        QTest::newRow("under the danger")
            << 0.0494 << "NH3 0,049 мг/л — вредно, если держится долго" << warning;
        // Rounds to 0.050, and reaching that value is enough for Dangerous; unrounded it would
        // still be below.
        QTest::newRow("written as the danger") << 0.04951 << "NH3 0,050 мг/л — опасно" << danger;
        QTest::newRow("pH 8, 25 °C, 1 mg/l") << 0.0536623 << "NH3 0,054 мг/л — опасно" << danger;
    }
    void freeAmmoniaVerdicts()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(int, verdict);
        const Judged j = judgeFreeAmmoniaValue(value);
        QCOMPARE(j.text, text);
        QCOMPARE(int(j.verdict), verdict);
    }

    void judgesFromTheTest()
    {
        // Also pins the order of arguments: pH then KH here, and total ammonia, pH and temperature
        // below. All are numbers, so a swap would compile.
        QCOMPARE(judgeCarbonDioxide(6.8, 4).text,
                 QStringLiteral("CO2 19,0 мг/л — норма для растений"));
        QCOMPARE(judgeFreeAmmonia(1, 8, 25).text, QStringLiteral("NH3 0,054 мг/л — опасно"));
    }

    void typedValues_data()
    {
        QTest::addColumn<int>("measure");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        // Three measures cover the forms of the message: pH has no unit, the temperature and NO3
        // have one.
        const int ph = int(Measure::Ph), t = int(Measure::Temperature), no3 = int(Measure::Nitrate);
        QTest::newRow("Russian separator") << ph << "6,8" << true << 6.8 << "";
        QTest::newRow("a point too") << ph << "6.8" << true << 6.8 << "";
        QTest::newRow("blanks around") << t << " 25 " << true << 25.0 << "";
        // The bounds belong to the range, so 11 is accepted for a pH from 3 to 11.
        QTest::newRow("the range's bound") << ph << "11" << true << 11.0 << "";
        // An empty field gives neither a value nor a message, so callers can tell "not measured"
        // from a mistake, which has a message.
        QTest::newRow("nothing typed is no reading") << ph << "" << false << 0.0 << "";
        QTest::newRow("a slip of the finger")
            << ph << "68" << false << 0.0 << "pH: от 3 до 11, а не 68";
        QTest::newRow("too warm") << t << "45" << false << 0.0
                                  << "Температура: от 0 до 40 °C, а не 45";
        // The minus sign is read as part of a number, so the complaint is about the range and not
        // about the form.
        QTest::newRow("below zero")
            << no3 << "-1" << false << 0.0 << "NO3: от 0 до 500 мг/л, а не -1";
        QTest::newRow("not a number")
            << ph << "6,8,1" << false << 0.0 << "pH: нужно число, а не «6,8,1»";
        QTest::newRow("letters") << t << "25C" << false << 0.0
                                 << "Температура: нужно число, а не «25C»";
        // A general number parser would accept this as 100, well inside 0 to 500, so the form has
        // to be refused before the range is checked.
        QTest::newRow("an exponent is no reading")
            << no3 << "1e2" << false << 0.0 << "NO3: нужно число, а не «1e2»";
    }
    void typedValues()
    {
        QFETCH(int, measure);
        QFETCH(QString, typed);
        QFETCH(bool, hasValue);
        QFETCH(double, value);
        QFETCH(QString, message);
        // Starts with a value no row expects: if the function left its output alone when the text
        // is empty or refused, hasValue would be true and the row would fail.
        std::optional<double> got = 99.0;
        QCOMPARE(checkMeasure(Measure(measure), typed, &got), message);
        QCOMPARE(got.has_value(), hasValue);
        // Reading an empty optional is undefined, and the rows without a value carry 0 just to
        // fill the column.
        if (hasValue)
            QCOMPARE(*got, value);
    }
};

// Runs without an application object, which these plain calculations do not need.
QTEST_APPLESS_MAIN(TestWaterChemistry)
#include "tst_waterchemistry.moc"
