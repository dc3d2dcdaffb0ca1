// The category panel's colours without a window: a colour made darker by a
// percentage, as the settings' colour numbers hold it.

#include "app/categorybuttons.h"

#include <QtTest>

// Each row hands one packed colour and a percentage to darkerColour() and compares the whole
// number that comes back, so the rows together fix its rounding and its limits.
class TestCategoryColours : public QObject
{
    Q_OBJECT

private slots:
    void darkerColour_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("darker");
        QTest::newRow("aquarium by 5") << 15395839 << 5 << 14672115;
        QTest::newRow("aquarium by 15") << 15395839 << 15 << 13093081;
        QTest::newRow("by 0: unchanged") << 15395839 << 0 << 15395839;
        QTest::newRow("below 0: unchanged") << 15395839 << -7 << 15395839;
        QTest::newRow("above 100 counts as 100") << 15395839 << 250 << 0;
        QTest::newRow("white by 50, integer division") << 16777215 << 50 << 0x808080;
        // What is taken off a channel is rounded down, not what is kept: 255 * 1 / 100 is 2, which
        // leaves 253, while 255 * 99 / 100 would give 252.
        QTest::newRow("pure red by 1") << 255 << 1 << 253;
    }

    void darkerColour()
    {
        QFETCH(int, colour);
        QFETCH(int, percent);
        QFETCH(int, darker);
        QCOMPARE(Kovri::darkerColour(colour, percent), darker);
    }
};

QTEST_GUILESS_MAIN(TestCategoryColours)
#include "tst_categorycolours.moc"
