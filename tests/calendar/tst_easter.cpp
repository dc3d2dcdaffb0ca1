/*
 * Checks the Easter dates computed under three rules: Orthodox, Western and one based on the full
 * moon. Fixed tables compare easterSunday with known dates, first for 2024 to 2035 under all three
 * rules, then for single years from 1583 to 2285 under the two church rules. The moon rule is also
 * taken apart: moonEasterFullMoon picks the full moon, moonEaster the Sunday after it, and
 * isFullMoon confirms the choice day by day. A sweep over 1900 to 2100 then checks properties that
 * hold without a table.
 */
#include "calendar/easter.h"
#include "calendar/moon.h"

#include <QtTest>

using namespace Kovri;

using namespace Kovri::Calendar;

// Lets the enum travel through QVariant, which addColumn and QFETCH use for test data. The macro
// has to stand at global scope, before the first use of the type as a column.
Q_DECLARE_METATYPE(Kovri::Calendar::EasterRule)

class TestEaster : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first and then runs the plain slot once per
    // row, so the two names must match.
    void byRule_data();
    void byRule();
    void computusBeyondTheTable_data();
    void computusBeyondTheTable();
    void moonRule_data();
    void moonRule();
    void moonRuleIsASundayAfterAFullMoon();
    void invalidYears();
};

void TestEaster::byRule_data()
{
    // QFETCH finds a column by this name and checks its type, so a renamed or retyped column needs
    // the same change in byRule().
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("moon");
    QTest::addColumn<QDate>("orthodox");
    QTest::addColumn<QDate>("western");

    // Orthodox and Western dates as the churches publish them. In these years the moon rule
    // lands on the Western date.
    QTest::newRow("2024") << 2024 << QDate(2024, 3, 31) << QDate(2024, 5, 5) << QDate(2024, 3, 31);
    // All three rules meet on one Sunday in this year, as in 2028, 2031 and 2034.
    QTest::newRow("2025") << 2025 << QDate(2025, 4, 20) << QDate(2025, 4, 20) << QDate(2025, 4, 20);
    QTest::newRow("2026") << 2026 << QDate(2026, 4, 5) << QDate(2026, 4, 12) << QDate(2026, 4, 5);
    // The Orthodox date can fall far behind: here 28 March to 2 May is 35 days, five weeks.
    QTest::newRow("2027") << 2027 << QDate(2027, 3, 28) << QDate(2027, 5, 2) << QDate(2027, 3, 28);
    QTest::newRow("2028") << 2028 << QDate(2028, 4, 16) << QDate(2028, 4, 16) << QDate(2028, 4, 16);
    QTest::newRow("2029") << 2029 << QDate(2029, 4, 1) << QDate(2029, 4, 8) << QDate(2029, 4, 1);
    QTest::newRow("2030") << 2030 << QDate(2030, 4, 21) << QDate(2030, 4, 28) << QDate(2030, 4, 21);
    QTest::newRow("2031") << 2031 << QDate(2031, 4, 13) << QDate(2031, 4, 13) << QDate(2031, 4, 13);
    QTest::newRow("2032") << 2032 << QDate(2032, 3, 28) << QDate(2032, 5, 2) << QDate(2032, 3, 28);
    QTest::newRow("2033") << 2033 << QDate(2033, 4, 17) << QDate(2033, 4, 24) << QDate(2033, 4, 17);
    QTest::newRow("2034") << 2034 << QDate(2034, 4, 9) << QDate(2034, 4, 9) << QDate(2034, 4, 9);
    QTest::newRow("2035") << 2035 << QDate(2035, 3, 25) << QDate(2035, 4, 29) << QDate(2035, 3, 25);
}

void TestEaster::byRule()
{
    QFETCH(int, year);
    QFETCH(QDate, moon);
    QFETCH(QDate, orthodox);
    QFETCH(QDate, western);
    QCOMPARE(easterSunday(year, EasterRule::Moon), moon);
    QCOMPARE(easterSunday(year, EasterRule::Orthodox), orthodox);
    QCOMPARE(easterSunday(year, EasterRule::Western), western);
    // These two look at the table and not at the computation: a mistyped date that is no Sunday
    // fails here.
    QCOMPARE(orthodox.dayOfWeek(), 7);
    QCOMPARE(western.dayOfWeek(), 7);
}

// The rows carry no year column, since the test takes the year from the expected date.
void TestEaster::computusBeyondTheTable_data()
{
    QTest::addColumn<EasterRule>("rule");
    QTest::addColumn<QDate>("easter");

    QTest::newRow("first Gregorian Easter") << EasterRule::Western << QDate(1583, 4, 10);
    // Orthodox dates are expected in the Gregorian calendar. In 1583 the calendars were 10 days
    // apart, so Julian 31 March becomes 10 April, the same day as the Western feast.
    QTest::newRow("Julian 31 March 1583") << EasterRule::Orthodox << QDate(1583, 4, 10);
    QTest::newRow("earliest Western date 1818") << EasterRule::Western << QDate(1818, 3, 22);
    QTest::newRow("Western 1900") << EasterRule::Western << QDate(1900, 4, 15);
    // Julian 9 April plus 13 days is 22 April, a week after the Western date in the row above.
    QTest::newRow("Orthodox 1900, 13 days behind") << EasterRule::Orthodox << QDate(1900, 4, 22);
    QTest::newRow("latest Western date 1943") << EasterRule::Western << QDate(1943, 4, 25);
    QTest::newRow("Orthodox 1943") << EasterRule::Orthodox << QDate(1943, 4, 25);
    QTest::newRow("Western 2010") << EasterRule::Western << QDate(2010, 4, 4);
    QTest::newRow("Orthodox 2010") << EasterRule::Orthodox << QDate(2010, 4, 4);
    QTest::newRow("Western 2011") << EasterRule::Western << QDate(2011, 4, 24);
    QTest::newRow("Orthodox 2011") << EasterRule::Orthodox << QDate(2011, 4, 24);
    QTest::newRow("latest Western date 2038") << EasterRule::Western << QDate(2038, 4, 25);
    QTest::newRow("Western 2100") << EasterRule::Western << QDate(2100, 3, 28);
    // Julian 18 April 2100, the calendars 14 days apart from March 2100.
    QTest::newRow("Orthodox 2100, 14 days behind") << EasterRule::Orthodox << QDate(2100, 5, 2);
    QTest::newRow("earliest Western date 2285") << EasterRule::Western << QDate(2285, 3, 22);
}

void TestEaster::computusBeyondTheTable()
{
    QFETCH(EasterRule, rule);
    QFETCH(QDate, easter);
    QCOMPARE(easterSunday(easter.year(), rule), easter);
}

// fullOn21 says whether 21 March itself counts as a full moon, which separates the years where
// that moon is skipped from the ordinary ones.
void TestEaster::moonRule_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("fullOn21");
    QTest::addColumn<QDate>("fullMoon");
    QTest::addColumn<QDate>("easter");

    // A full moon on 21 March alone is passed over: Easter waits for the April full moon, a
    // month after the Western date.
    QTest::newRow("full moon on 21 March, 1970")
        << 1970 << true << QDate(1970, 4, 20) << QDate(1970, 4, 26);
    // 20 April 1989 is a Thursday, so Easter follows three days later.
    QTest::newRow("full moon on 21 March, 1989")
        << 1989 << true << QDate(1989, 4, 20) << QDate(1989, 4, 23);
    // 2008: the full moon of 21 March is passed over, and the next falls on Sunday 20 April:
    // a week more.
    QTest::newRow("21 March, then a Sunday, 2008")
        << 2008 << true << QDate(2008, 4, 20) << QDate(2008, 4, 27);
    // The phase window covers 21 and 22 March 2027: the 22nd counts.
    QTest::newRow("full on 21 and 22 March, 2027")
        << 2027 << true << QDate(2027, 3, 22) << QDate(2027, 3, 28);
    // A full moon on a Sunday does not make that Sunday Easter: 19 April moves on to the 26th, the
    // longest gap of 7 days.
    QTest::newRow("full moon on a Sunday, 1981")
        << 1981 << false << QDate(1981, 4, 19) << QDate(1981, 4, 26);
    // 22 March is the first day on which a full moon is accepted, so this is the lower edge of the
    // search.
    QTest::newRow("full moon on Sunday 22 March, 2065")
        << 2065 << false << QDate(2065, 3, 22) << QDate(2065, 3, 29);
    // The shortest gap: full moon on Saturday the 16th, Easter the next day.
    QTest::newRow("full moon on a Saturday, 2022")
        << 2022 << false << QDate(2022, 4, 16) << QDate(2022, 4, 17);
}

void TestEaster::moonRule()
{
    QFETCH(int, year);
    QFETCH(bool, fullOn21);
    QFETCH(QDate, fullMoon);
    QFETCH(QDate, easter);
    QCOMPARE(isFullMoon(year, 3, 21), fullOn21);
    QCOMPARE(moonEasterFullMoon(year), fullMoon);
    QVERIFY(isFullMoon(fullMoon.year(), fullMoon.month(), fullMoon.day()));
    // No full moon between 22 March and the one found.
    for (QDate d(year, 3, 22); d < fullMoon; d = d.addDays(1))
        QVERIFY2(!isFullMoon(d.year(), d.month(), d.day()), qPrintable(d.toString()));
    QCOMPARE(moonEaster(year), easter);
    // The general entry point must agree with the direct call for the moon rule.
    QCOMPARE(easterSunday(year, EasterRule::Moon), easter);
}

// Easter must be a Sunday 1 to 7 days after the full moon, never the same day. Both Easters
// compared at the end are Sundays, so their distance is a multiple of 7 and the limit of 35 admits
// five weeks.
void TestEaster::moonRuleIsASundayAfterAFullMoon()
{
    for (int year = 1900; year <= 2100; ++year) {
        const QDate fullMoon = moonEasterFullMoon(year);
        const QDate easter = moonEaster(year);
        QVERIFY(fullMoon >= QDate(year, 3, 22));
        QCOMPARE(easter.dayOfWeek(), 7);
        const qint64 gap = fullMoon.daysTo(easter);
        QVERIFY2(gap >= 1 && gap <= 7, qPrintable(QString::number(year)));
        // The moon rule never strays more than a lunation from the Western Easter.
        QVERIFY(std::abs(westernEaster(year).daysTo(easter)) <= 35);
    }
}

// Years below 1 must give an invalid QDate, which callers can test with isValid(), and not a
// computed day.
void TestEaster::invalidYears()
{
    QVERIFY(!orthodoxEaster(0).isValid());
    QVERIFY(!westernEaster(-5).isValid());
}

QTEST_APPLESS_MAIN(TestEaster)
#include "tst_easter.moc"
