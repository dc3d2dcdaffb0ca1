/*
 * Checks the Russian production calendar: which days of a year differ from the plain week, how
 * many working days and hours result, and how days are worded. Data rows keep the expected days as
 * "MM-DD" texts; a test takes differences(year), sifts it with a predicate and compares the two
 * lists in order. Years with a decree go through ProductionCalendar::shipped(), years judged by
 * the Labour Code alone through a default-constructed calendar. The last tests feed text to
 * read(): a good text adds a year, a bad one leaves its year unknown.
 */
#include "calendar/production.h"

#include <QtTest>

using namespace Kovri::Calendar;

namespace {

// SkipEmptyParts turns "" into an empty list, which equals what ofKind() returns when nothing
// matches. Without it "" would split into one empty string, and the years with no worked Saturday
// would fail.
QStringList days(const QString &monthDays)
{
    return monthDays.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The days of `kind` among the year's differing days, as "MM-DD".
QStringList ofKind(const ProductionCalendar &c, int year,
                   const std::function<bool(const ProductionDay &)> &pick)
{
    QStringList out;
    // The dates keep the order of differences(), and QCOMPARE on lists is sensitive to order, so
    // the expected texts must run through the year from January to December.
    for (const ProductionDay &d : c.differences(year)) {
        if (pick(d))
            out.append(d.date.toString(QStringLiteral("MM-dd")));
    }
    return out;
}

// Tests the day off alone, not the weekday. The expected lists leave out even the holidays 3 and 4
// January 2015, a Saturday and a Sunday, so the name holds because differences() does not report
// weekend days off.
bool weekdayOff(const ProductionDay &d)
{
    return d.isOff();
}

bool weekendWorked(const ProductionDay &d)
{
    return d.kind == WorkDay::MovedWorkingDay;
}

// A short day comes in two forms: a kind of its own, or a flag on a day of another kind. 2
// November 2024 is a worked Saturday and shortened as well, so it must pass both this and
// weekendWorked().
bool shortened(const ProductionDay &d)
{
    return d.kind == WorkDay::Shortened || d.shortened;
}

} // namespace

class TestProduction : public QObject
{
    Q_OBJECT

private slots:
    void yearsOfTheDecrees_data();
    void yearsOfTheDecrees();
    void yearWithoutData_data();
    void yearWithoutData();
    void pageTexts_data();
    void pageTexts();
    void listing();
    void newerDataAddsAYear();
    void badDataIsRefusedWhole_data();
    void badDataIsRefusedWhole();
};

void TestProduction::yearsOfTheDecrees_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("weekdaysOff");
    QTest::addColumn<QString>("weekendsWorked");
    QTest::addColumn<QString>("shortenedDays");
    QTest::addColumn<int>("workingDays");
    QTest::addColumn<int>("hours");

    // Each year as its decree and the Labour Code make it: the weekdays off (holidays, the
    // holidays moved from a weekend, the days off moved by the decree), the Saturdays worked, the
    // shortened days, and the published totals of working days and hours of a 40-hour week.
    QTest::newRow("2015")
        << 2015
        << "01-01 01-02 01-05 01-06 01-07 01-08 01-09 02-23 03-09 05-01 05-04 05-11 06-12 11-04"
        << ""
        << "04-30 05-08 06-11 11-03 12-31" << 247 << 1971;
    // A leap year with 20 February both worked and shortened. The hours follow from the other
    // figures: 247 days of 8 hours make 1976, less one hour for each of the two short days gives
    // 1974.
    QTest::newRow("2016") << 2016
                          << "01-01 01-04 01-05 01-06 01-07 01-08 02-22 02-23 03-07 03-08 05-02 "
                             "05-03 05-09 06-13 11-04"
                          << "02-20"
                          << "02-20 11-03" << 247 << 1974;
    QTest::newRow("2017")
        << 2017 << "01-02 01-03 01-04 01-05 01-06 02-23 02-24 03-08 05-01 05-08 05-09 06-12 11-06"
        << ""
        << "02-22 03-07 11-03" << 247 << 1973;
    QTest::newRow("2018") << 2018
                          << "01-01 01-02 01-03 01-04 01-05 01-08 02-23 03-08 03-09 04-30 05-01 "
                             "05-02 05-09 06-11 06-12 11-05 12-31"
                          << "04-28 06-09 12-29"
                          << "02-22 03-07 04-28 05-08 06-09 12-29" << 247 << 1970;
    QTest::newRow("2019")
        << 2019
        << "01-01 01-02 01-03 01-04 01-07 01-08 03-08 05-01 05-02 05-03 05-09 05-10 06-12 11-04"
        << ""
        << "02-22 03-07 04-30 05-08 06-11 12-31" << 247 << 1970;
    QTest::newRow("2020")
        << 2020
        << "01-01 01-02 01-03 01-06 01-07 01-08 02-24 03-09 05-01 05-04 05-05 05-11 06-12 11-04"
        << ""
        << "04-30 05-08 06-11 11-03 12-31" << 248 << 1979;
    QTest::newRow("2021") << 2021
                          << "01-01 01-04 01-05 01-06 01-07 01-08 02-22 02-23 03-08 05-03 05-10 "
                             "06-14 11-04 11-05 12-31"
                          << "02-20"
                          << "02-20 04-30 06-11 11-03" << 247 << 1972;
    QTest::newRow("2022")
        << 2022
        << "01-03 01-04 01-05 01-06 01-07 02-23 03-07 03-08 05-02 05-03 05-09 05-10 06-13 11-04"
        << "03-05"
        << "02-22 03-05 11-03" << 247 << 1973;
    QTest::newRow("2023")
        << 2023 << "01-02 01-03 01-04 01-05 01-06 02-23 02-24 03-08 05-01 05-08 05-09 06-12 11-06"
        << ""
        << "02-22 03-07 11-03" << 247 << 1973;
    // A worked Saturday is not shortened just for being moved: 27 April and 28 December stay full
    // days, 2 November loses an hour. The year has 262 weekdays; less the 17 off and plus the 3
    // Saturdays worked, that makes the 248 working days.
    QTest::newRow("2024") << 2024
                          << "01-01 01-02 01-03 01-04 01-05 01-08 02-23 03-08 04-29 04-30 05-01 "
                             "05-09 05-10 06-12 11-04 12-30 12-31"
                          << "04-27 11-02 12-28"
                          << "02-22 03-07 05-08 06-11 11-02" << 248 << 1979;
    QTest::newRow("2025") << 2025
                          << "01-01 01-02 01-03 01-06 01-07 01-08 02-24 03-10 05-01 05-02 05-09 "
                             "06-12 11-03 11-04 12-31"
                          << "11-01"
                          << "03-07 04-30 05-08 06-11 11-01" << 247 << 1971;
    QTest::newRow("2026")
        << 2026
        << "01-01 01-02 01-05 01-06 01-07 01-08 01-09 02-23 03-09 05-01 05-11 06-12 11-04 12-31"
        << ""
        << "04-30 05-08 06-11 11-03" << 247 << 1972;
}

void TestProduction::yearsOfTheDecrees()
{
    QFETCH(int, year);
    QFETCH(QString, weekdaysOff);
    QFETCH(QString, weekendsWorked);
    QFETCH(QString, shortenedDays);
    QFETCH(int, workingDays);
    QFETCH(int, hours);

    const ProductionCalendar c = ProductionCalendar::shipped();
    QVERIFY(c.knows(year));
    QVERIFY(c.source(year).startsWith(QStringLiteral("постановление")));
    QCOMPARE(ofKind(c, year, weekdayOff), days(weekdaysOff));
    QCOMPARE(ofKind(c, year, weekendWorked), days(weekendsWorked));
    QCOMPARE(ofKind(c, year, shortened), days(shortenedDays));
    const WorkCounts n = c.counts(QDate(year, 1, 1), QDate(year, 12, 31));
    QCOMPARE(n.workingDays, workingDays);
    QCOMPARE(n.hours40(), hours);
    // Both ends of the range count, and a day is either working or off, so the two must add up to
    // 365 or 366; a day lost or counted twice shows here.
    QCOMPARE(n.workingDays + n.offDays, QDate(year, 1, 1).daysInYear());
}

void TestProduction::yearWithoutData_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("weekdaysOff");
    QTest::addColumn<QString>("shortenedDays");
    QTest::addColumn<int>("workingDays");

    // Only the Code: a holiday on a weekend gives the next working day off, the New Year days
    // excepted; the working day right before a holiday is shortened (31 December before the
    // next 1 January too). 2015 without its decree keeps 3 and 4 January as plain weekend days.
    QTest::newRow("2015 without its decree")
        << 2015 << "01-01 01-02 01-05 01-06 01-07 01-08 02-23 03-09 05-01 05-11 06-12 11-04"
        << "04-30 05-08 06-11 11-03 12-31" << 249;
    // In 2027 the 1st of May is a Saturday, the 9th a Sunday and 12 June a Saturday, so 3 May, 10
    // May and 14 June are off. 2 and 3 January fall on a weekend too but give no extra day.
    QTest::newRow("2027")
        << 2027 << "01-01 01-04 01-05 01-06 01-07 01-08 02-23 03-08 05-03 05-10 06-14 11-04"
        << "02-22 04-30 06-11 11-03 12-31" << 249;
    // Before 2005 the holidays were others: 2 May, 7 November and 12 December, and no
    // 23 February before 2002; then the New Year days moved like the rest.
    QTest::newRow("1999") << 1999
                          << "01-01 01-04 01-07 03-08 05-03 05-04 05-10 06-14 11-08 11-09 12-13"
                          << "01-06 04-30 06-11 12-31" << 250;
}

void TestProduction::yearWithoutData()
{
    QFETCH(int, year);
    QFETCH(QString, weekdaysOff);
    QFETCH(QString, shortenedDays);
    QFETCH(int, workingDays);

    // A calendar built this way holds no decrees, which lets 2015 be tested by the Code alone
    // although the shipped data knows that year.
    const ProductionCalendar c;
    QVERIFY(!c.knows(year));
    QCOMPARE(ofKind(c, year, weekdayOff), days(weekdaysOff));
    QCOMPARE(ofKind(c, year, weekendWorked), QStringList());
    QCOMPARE(ofKind(c, year, shortened), days(shortenedDays));
    QCOMPARE(c.counts(QDate(year, 1, 1), QDate(year, 12, 31)).workingDays, workingDays);
    // For a year without a decree the listing closes with this notice, not with the year's totals
    // as in listing().
    QVERIFY(c.listing(year).last().startsWith(
        QStringLiteral("Постановление о переносе выходных дней на %1 год неизвестно").arg(year)));
}

void TestProduction::pageTexts_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");

    QTest::newRow("moved day off") << QDate(2024, 4, 29) << "выходной день";
    // The date in brackets is the day that became free in exchange: 27 April is worked and 29
    // April is off.
    QTest::newRow("worked Saturday") << QDate(2024, 4, 27) << "рабочий день (перенесён с 29.04)";
    QTest::newRow("worked and shortened")
        << QDate(2024, 11, 2) << "рабочий день (перенесён с 30.04), сокращённый";
    QTest::newRow("shortened") << QDate(2024, 5, 8) << "сокращённый рабочий день";
    QTest::newRow("holiday") << QDate(2024, 6, 12) << "выходной день";
    QTest::newRow("Sunday") << QDate(2024, 6, 16) << "выходной день";
    QTest::newRow("weekday") << QDate(2024, 6, 17) << "рабочий день";
}

void TestProduction::pageTexts()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(ProductionCalendar::dayText(ProductionCalendar::shipped().day(date)), text);
}

void TestProduction::listing()
{
    const QStringList lines = ProductionCalendar::shipped().listing(2024);
    QCOMPARE(lines.mid(0, 3), (QStringList{"2024-01-01 выходной\tНовогодние каникулы",
                                           "2024-01-02 выходной\tНовогодние каникулы",
                                           "2024-01-03 выходной\tНовогодние каникулы"}));
    QVERIFY(lines.contains("2024-04-27 рабочий\tперенос выходного на 29.04.2024"));
    QVERIFY(lines.contains("2024-04-29 выходной\tперенос выходного с 27.04.2024"));
    QVERIFY(
        lines.contains("2024-05-10 выходной\tперенос праздника 06.01.2024 (Новогодние каникулы)"));
    QVERIFY(lines.contains("2024-05-08 сокращённый\tпредпраздничный день"));
    QVERIFY(lines.contains(
        "2024-11-02 рабочий\tперенос выходного на 30.04.2024, предпраздничный день"));
    // The listing ends with 17 lines of totals: twelve months, four quarters and the year. Counted
    // from the end, January is therefore at 17 and the first quarter at 5, and a new closing line
    // would shift both. The quarter's hours are 57 × 8 − 2 = 454, the 2 for the short days 22
    // February and 7 March.
    QCOMPARE(lines.at(lines.size() - 17), QStringLiteral("Январь: календарных дней 31, рабочих 17, "
                                                         "выходных и праздничных 14, часов при "
                                                         "40-часовой неделе 136"));
    QCOMPARE(lines.at(lines.size() - 5),
             QStringLiteral("I квартал: календарных дней 91, рабочих 57, "
                            "выходных и праздничных 34, часов при "
                            "40-часовой неделе 454"));
    QCOMPARE(lines.last(), QStringLiteral("Год: календарных дней 366, рабочих 248, выходных и "
                                          "праздничных 118, часов при 40-часовой неделе 1979"));
}

void TestProduction::newerDataAddsAYear()
{
    ProductionCalendar c = ProductionCalendar::shipped();
    QVERIFY(!c.knows(2027));
    const QDate monday(2027, 1, 4);
    QString error;
    QVERIFY(
        c.read(QStringLiteral("2027: постановление на пробу\n2027-01-02 > 2027-05-04\n"), &error));
    QVERIFY(c.knows(2027));
    QCOMPARE(c.day(QDate(2027, 5, 4)).kind, WorkDay::MovedDayOff);
    QCOMPARE(c.day(monday).kind, WorkDay::Holiday);
    // The known years stay.
    QVERIFY(c.knows(2024));
    QCOMPARE(c.day(QDate(2024, 4, 27)).kind, WorkDay::MovedWorkingDay);
}

void TestProduction::badDataIsRefusedWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    // A Sunday can't receive a moved day off, and 3 January 2027 is one. The error counts lines
    // from 1 and quotes the refused line.
    QTest::newRow("move to a Sunday") << "2027: x\n2027-01-02 > 2027-01-03\n"
                                      << "строка 2 не читается: 2027-01-02 > 2027-01-03";
    QTest::newRow("day of another year") << "2027: x\n2028-01-01 сокращённый\n"
                                         << "строка 2 не читается: 2028-01-01 сокращённый";
    QTest::newRow("no year line first") << "2027-04-30 сокращённый\n"
                                        << "строка 1 не читается: 2027-04-30 сокращённый";
    QTest::newRow("a word") << "2027: x\nпеременка\n"
                            << "строка 2 не читается: переменка";
}

void TestProduction::badDataIsRefusedWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    ProductionCalendar c;
    QString e;
    QVERIFY(!c.read(text, &e));
    QCOMPARE(e, error);
    // The heading "2027: x" is well formed in three of the rows, yet the year must stay unknown:
    // one unreadable line throws away the lines read before it.
    QVERIFY(!c.knows(2027));
}

QTEST_APPLESS_MAIN(TestProduction)
#include "tst_production.moc"
