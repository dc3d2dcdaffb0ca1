// A number as the user types it: either decimal mark in any locale, the
// locale's group separator, and nothing that is no finite number.
#include "data/typednumber.h"

#include <QtTest>

#include <optional>

using namespace Kovri;

// QtTest keeps column values as meta types, so the type is declared before addColumn and QFETCH
// use it.
Q_DECLARE_METATYPE(std::optional<double>)

class TestTypedNumber : public QObject
{
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<std::optional<double>>("number");
        // An empty optional stands for text that is refused, which keeps it apart from a typed 0.
        const std::optional<double> none;
        QTest::newRow("comma, Russian") << "6,8"
                                        << "ru_RU" << std::optional<double>(6.8);
        QTest::newRow("point, Russian") << "6.8"
                                        << "ru_RU" << std::optional<double>(6.8);
        // The comma is the group separator of the C locale, so reading by the locale alone could
        // drop it and give 68. A single comma counts as the decimal mark.
        QTest::newRow("comma, C") << "6,8"
                                  << "C" << std::optional<double>(6.8);
        QTest::newRow("point, C") << "6.8"
                                  << "C" << std::optional<double>(6.8);
        QTest::newRow("negative") << "-0,5"
                                  << "ru_RU" << std::optional<double>(-0.5);
        QTest::newRow("blanks around") << " 7 "
                                       << "ru_RU" << std::optional<double>(7);
        // The separator is a no-break space, written as an escape because it looks like a plain
        // blank in the source.
        QTest::newRow("Russian thousands")
            << QStringLiteral("1\u00a0234,5") << "ru_RU" << std::optional<double>(1234.5);
        // With two different marks it is unclear which one is decimal, so nothing is guessed.
        QTest::newRow("both marks") << "1,2.3"
                                    << "ru_RU" << none;
        QTest::newRow("a word") << QStringLiteral("много") << "ru_RU" << none;
        QTest::newRow("empty") << ""
                               << "ru_RU" << none;
        // Qt's own conversion may accept inf and nan as numbers, so the result has to be checked
        // for being finite.
        QTest::newRow("infinity") << "inf"
                                  << "ru_RU" << none;
        QTest::newRow("infinity, C") << "inf"
                                     << "C" << none;
        QTest::newRow("not a number") << "nan"
                                      << "ru_RU" << none;
        // The largest double is about 1.8e308, so 1e400 overflows and is refused instead of
        // becoming infinity.
        QTest::newRow("too large") << "1e400"
                                   << "C" << none;
    }

    void reads()
    {
        QFETCH(QString, typed);
        QFETCH(QString, locale);
        QFETCH(std::optional<double>, number);
        // Optionals are compared with ==, without the tolerance QCOMPARE has for plain doubles, so
        // 6,8 must give exactly the double 6.8.
        QCOMPARE(readTypedNumber(typed, QLocale(locale)), number);
    }
};

QTEST_GUILESS_MAIN(TestTypedNumber)
#include "tst_typednumber.moc"
