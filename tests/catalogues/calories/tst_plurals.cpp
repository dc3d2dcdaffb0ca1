// Numbers with the words they count: the three Russian forms, fractions,
// shortened unit names and words the program has no forms for.
#include "catalogues/calories/plurals.h"

#include <QtTest>

using namespace Kovri;

namespace {
// Supplies the decimal comma that the fraction rows expect, as in "0,5 щепотки".
const QLocale russian(QLocale::Russian, QLocale::Russia);
}

class TestPlurals : public QObject
{
    Q_OBJECT
private slots:
    // The last two digits decide before the last one does: 11 to 14 take порций, otherwise a final
    // 1 takes порция, a final 2 to 4 порции, and the rest, zero included, порций. So 22 gives
    // порции while 12 gives порций.
    void servings_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << qint64(1) << "1 порция";
        QTest::newRow("few") << qint64(2) << "2 порции";
        QTest::newRow("four") << qint64(4) << "4 порции";
        QTest::newRow("many") << qint64(5) << "5 порций";
        QTest::newRow("eleven") << qint64(11) << "11 порций";
        QTest::newRow("twelve") << qint64(12) << "12 порций";
        QTest::newRow("fourteen") << qint64(14) << "14 порций";
        QTest::newRow("twenty-one") << qint64(21) << "21 порция";
        QTest::newRow("twenty-two") << qint64(22) << "22 порции";
        // 111 leaves 11 when divided by 100, so a check against 11 alone, without the remainder,
        // would wrongly give порция here. 101 leaves 1 and keeps the singular.
        QTest::newRow("hundred eleven") << qint64(111) << "111 порций";
        QTest::newRow("hundred one") << qint64(101) << "101 порция";
        QTest::newRow("zero") << qint64(0) << "0 порций";
    }
    void servings()
    {
        QFETCH(qint64, number);
        QFETCH(QString, text);
        QCOMPARE(Plural::servings(number, russian), text);
    }

    void quantity_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::newRow("pinch, 1") << 1.0 << "щепотка"
                                  << "1 щепотка";
        QTest::newRow("pinch, 2") << 2.0 << "щепотка"
                                  << "2 щепотки";
        QTest::newRow("pinch, 5") << 5.0 << "щепотка"
                                  << "5 щепоток";
        // A fraction takes the genitive singular, which for these words is the form used after 2,
        // whatever its digits are: 0.5 and 1.5 both do so.
        QTest::newRow("pinch, half") << 0.5 << "щепотка"
                                     << "0,5 щепотки";
        QTest::newRow("bay leaf, 2") << 2.0 << "лист"
                                     << "2 листа";
        QTest::newRow("clove, 12") << 12.0 << "зубчик"
                                   << "12 зубчиков";
        QTest::newRow("glass, 1.5") << 1.5 << "стакан"
                                    << "1,5 стакана";
        QTest::newRow("glass, 21") << 21.0 << "стакан"
                                   << "21 стакан";
        // The unit may come in an inflected form, so the lookup has to find the word by any of its
        // forms, here the one used after 5, and then pick the form for 3.
        QTest::newRow("table in another form") << 3.0 << "граммов"
                                               << "3 грамма";
        QTest::newRow("capital kept") << 2.0 << "Пучок"
                                      << "2 Пучка";
        // A shortened name has no endings to change, so it follows whole numbers and fractions
        // unaltered.
        QTest::newRow("short name") << 2.0 << "шт."
                                    << "2 шт.";
        QTest::newRow("short names") << 0.5 << "ст. л."
                                     << "0,5 ст. л.";
        QTest::newRow("symbol") << 250.0 << "г"
                                << "250 г";
        QTest::newRow("symbol, fraction") << 1.25 << "кг"
                                          << "1,25 кг";
        QTest::newRow("no unit") << 3.0 << ""
                                 << "3";
        // Without known forms the word can't be inflected, so it stays as given and the number
        // moves behind a multiplication sign, which needs no agreement.
        QTest::newRow("unknown word, 2") << 2.0 << "жменя"
                                         << "жменя × 2";
        QTest::newRow("unknown word, half") << 0.5 << "жменя"
                                            << "жменя × 0,5";
        QTest::newRow("unknown word, 1") << 1.0 << "жменя"
                                         << "1 жменя";
        QTest::newRow("unknown word, 21") << 21.0 << "жменя"
                                          << "21 жменя";
        // 11 ends in 1 but doesn't take the singular, so the word can't simply follow it as it
        // does after 1 and 21.
        QTest::newRow("unknown word, 11") << 11.0 << "жменя"
                                          << "жменя × 11";
        QTest::newRow("blanks around") << 2.0 << " щепотка "
                                       << "2 щепотки";
    }
    void quantity()
    {
        QFETCH(double, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QCOMPARE(Plural::quantity(quantity, unit, russian), text);
    }

    // The locale sets only how the number is written; the word still follows the Russian rules,
    // hence a decimal point beside стакана.
    void otherLocale()
    {
        QCOMPARE(Plural::quantity(1.5, QStringLiteral("стакан"), QLocale::c()),
                 QStringLiteral("1.5 стакана"));
    }
};

QTEST_APPLESS_MAIN(TestPlurals)
#include "tst_plurals.moc"
