/*
 * Checks how calendar records turn into the lines for today and for the coming days. Most cases go
 * through run(), which fills a RefreshInput with records, a fixed moment and an Easter rule and
 * passes it to refresh(); the expected lists are compared string by string, blanks included. The
 * steps behind it are also tested alone: comingLine words one line, orderComingLines sorts them,
 * weekdayRuleDate finds a weekday in a month and eventKind sorts the flags into kinds. The last
 * two tests call refresh() directly for the moon panel and for the callback made per record.
 */
#include "calendar/events.h"
#include "calendar/timezones.h"

#include <QtTest>

using namespace Kovri;

using namespace Kovri::Calendar;

using Records = QVector<CalendarRecord>;
// These declarations let the types serve as test columns. They stand outside the unnamed
// namespace, and before the first addColumn or QFETCH that needs them.
Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(Kovri::Calendar::EasterRule)
Q_DECLARE_METATYPE(Kovri::Calendar::LineForm)

namespace {

// Builds one record from literals. A null isoDate leaves data unset, which the tests use both for
// kinds that need no date and to check what an empty date means. opis is read as UTF-8 because the
// texts are Cyrillic.
CalendarRecord rec(const char *isoDate, int flag, const char *opis)
{
    CalendarRecord r;
    if (isoDate)
        r.data = QDate::fromString(QString::fromLatin1(isoDate), Qt::ISODate);
    r.opis = QString::fromUtf8(opis);
    r.flag = flag;
    return r;
}

// Suits Friday the 13th (flag 3) and the Easter flags, whose day is worked out without data.
CalendarRecord noDate(int flag, const char *opis)
{
    return rec(nullptr, flag, opis);
}

// The hour matters little to most rows; those near midnight pass their own to show that days are
// counted by date.
QDateTime at(int y, int m, int d, int h = 10, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Defaults to the moon rule, whereas a RefreshInput left without a rule gives the Orthodox Easter.
// A test that relies on the default of refresh() must therefore fill the input itself.
RefreshResult run(const Records &records, const QDateTime &now, EasterRule rule = EasterRule::Moon)
{
    RefreshInput input;
    input.records = records;
    input.now = now;
    input.easterRule = rule;
    // A fixed locale keeps the result from depending on the settings of the machine.
    input.locale = QLocale(QLocale::Russian, QLocale::Russia);
    return refresh(input);
}

const char *const fridayText = "Пятница, 13-е";

} // namespace

class TestEvents : public QObject
{
    Q_OBJECT

private slots:
    void comingLines_data();
    void comingLines();
    void refreshLists_data();
    void refreshLists();
    void orderingByDaysAhead();
    void weekdayRule_data();
    void weekdayRule();
    void kinds_data();
    void kinds();
    void refreshFillsMoonPanelAndSunWindow();
    void refreshLetsWindowBreathe();
};

// The blanks are part of the expected text, padding the words so that the lines stand in columns.
// The rows step through each change of wording: 1, 2, 3 to 4, 5 to 20, 21, 22 to 24 and 25 to 29.
void TestEvents::comingLines_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<LineForm>("form");
    QTest::addColumn<QString>("line");

    const auto dated = LineForm::Dated;
    const auto easter = LineForm::EasterDated;
    const auto shortForm = LineForm::Short;
    // Tomorrow and the day after have words of their own and show no date, even in the dated form.
    QTest::newRow("1") << 1 << dated << "Завтра - Текст";
    QTest::newRow("2") << 2 << dated << "Послезавтра - Текст";
    QTest::newRow("1 short") << 1 << shortForm << "Завтра - Текст";
    QTest::newRow("2 short") << 2 << shortForm << "Послезавтра - Текст";
    // One-digit numbers take three blanks after them, two-digit ones fewer, which keeps the
    // following word in place.
    QTest::newRow("3") << 3 << dated << "Через 3   дня   - (01.02.2027)Текст";
    QTest::newRow("4") << 4 << dated << "Через 4   дня   - (01.02.2027)Текст";
    QTest::newRow("5") << 5 << dated << "Через 5   дней - (01.02.2027)Текст";
    QTest::newRow("9") << 9 << dated << "Через 9   дней - (01.02.2027)Текст";
    QTest::newRow("10") << 10 << dated << "Через 10 дней - (01.02.2027)Текст";
    QTest::newRow("19") << 19 << dated << "Через 19 дней - (01.02.2027)Текст";
    QTest::newRow("20") << 20 << dated << "Через 20 дней - (01.02.2027)Текст";
    // Russian grammar asks for the singular after 21, so the noun differs from both neighbours.
    QTest::newRow("21") << 21 << dated << "Через 21 день - (01.02.2027)Текст";
    // The dated form puts two blanks after 22, 23 and 24; the Easter and short forms below put
    // one. This difference is expected and must survive a change to the wording code.
    QTest::newRow("22") << 22 << dated << "Через 22  дня  - (01.02.2027)Текст";
    QTest::newRow("23") << 23 << dated << "Через 23  дня  - (01.02.2027)Текст";
    QTest::newRow("24") << 24 << dated << "Через 24  дня  - (01.02.2027)Текст";
    QTest::newRow("25") << 25 << dated << "Через 25 дней - (01.02.2027)Текст";
    QTest::newRow("29") << 29 << dated << "Через 29 дней - (01.02.2027)Текст";
    // Lines exist for 1 to 29 days only. Today (0) is worded elsewhere, and 30 is already too far,
    // so both give an empty string.
    QTest::newRow("0") << 0 << dated << "";
    QTest::newRow("30") << 30 << dated << "";
    QTest::newRow("3 Easter") << 3 << easter << "Через 3   дня   - (01.02.2027)Текст";
    QTest::newRow("21 Easter") << 21 << easter << "Через 21 день - (01.02.2027)Текст";
    QTest::newRow("22 Easter") << 22 << easter << "Через 22 дня  - (01.02.2027)Текст";
    QTest::newRow("24 Easter") << 24 << easter << "Через 24 дня  - (01.02.2027)Текст";
    QTest::newRow("25 Easter") << 25 << easter << "Через 25 дней - (01.02.2027)Текст";
    // The short form has the same padding for one-digit numbers but leaves out the date in
    // brackets.
    QTest::newRow("3 short") << 3 << shortForm << "Через 3   дня   - Текст";
    QTest::newRow("5 short") << 5 << shortForm << "Через 5   дней - Текст";
    QTest::newRow("20 short") << 20 << shortForm << "Через 20 дней - Текст";
    QTest::newRow("21 short") << 21 << shortForm << "Через 21 день - Текст";
    QTest::newRow("22 short") << 22 << shortForm << "Через 22 дня  - Текст";
    QTest::newRow("29 short") << 29 << shortForm << "Через 29 дней - Текст";
}

void TestEvents::comingLines()
{
    QFETCH(int, n);
    QFETCH(LineForm, form);
    QFETCH(QString, line);
    // The date string is passed in ready-made and does not follow from n, so the same 01.02.2027
    // appears in every dated row.
    QCOMPARE(comingLine(n, QStringLiteral("Текст"), QStringLiteral("01.02.2027"), form), line);
}

// Each row gives records, a moment and an Easter rule, then the exact lists for today and the
// coming days. Flags from 100 to 1000 mean flag minus 100 days before Easter, so 107 is a week
// before; from 1001 on, flag minus 1000 days after it, so 1049 is 49 days after.
void TestEvents::refreshLists_data()
{
    QTest::addColumn<Records>("records");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<EasterRule>("rule");
    QTest::addColumn<QStringList>("today");
    QTest::addColumn<QStringList>("coming");

    const EasterRule moon = EasterRule::Moon;

    // The year 1900 in a fixed date plays no part: only day and month are used, and no anniversary
    // is counted for flags 1 and 5.
    QTest::newRow("fixed dates today, tomorrow, the day after")
        << Records{rec("1900-05-01", 5, "Праздник весны и труда"),
                   rec("1900-05-02", 1, "Второе мая"), rec("1900-05-03", 5, "Третье мая")}
        << at(2027, 5, 1) << moon << QStringList{"Сегодня - Праздник весны и труда"}
        << QStringList{"Завтра - Второе мая", "Послезавтра - Третье мая"};

    // Counted from 1 June, 4 June is 3 days ahead and 30 June is 29. 1 July would be 30 days
    // ahead, so L must not appear.
    QTest::newRow("every middle piece of a fixed date")
        << Records{rec("1900-06-04", 5, "A"), rec("1900-06-05", 5, "B"), rec("1900-06-06", 5, "C"),
                   rec("1900-06-10", 5, "D"), rec("1900-06-11", 5, "E"), rec("1900-06-21", 5, "F"),
                   rec("1900-06-22", 5, "G"), rec("1900-06-23", 5, "H"), rec("1900-06-25", 5, "I"),
                   rec("1900-06-26", 5, "J"), rec("1900-06-30", 5, "K"), rec("1900-07-01", 5, "L")}
        << at(2027, 6, 1) << moon << QStringList{}
        << QStringList{"Через 3   дня   - (04.06.2027)A", "Через 4   дня   - (05.06.2027)B",
                       "Через 5   дней - (06.06.2027)C",  "Через 9   дней - (10.06.2027)D",
                       "Через 10 дней - (11.06.2027)E",   "Через 20 дней - (21.06.2027)F",
                       "Через 21 день - (22.06.2027)G",   "Через 22  дня  - (23.06.2027)H",
                       "Через 24  дня  - (25.06.2027)I",  "Через 25 дней - (26.06.2027)J",
                       "Через 29 дней - (30.06.2027)K"};

    // Equal distances must not reorder the records, whatever their flags.
    QTest::newRow("two records on one day keep the data order")
        << Records{rec("1900-03-08", 1, "Международный женский день"),
                   rec("1900-03-08", 5, "Второй на тот же день")}
        << at(2027, 3, 1) << moon << QStringList{}
        << QStringList{"Через 7   дней - (08.03.2027)Международный женский день",
                       "Через 7   дней - (08.03.2027)Второй на тот же день"};

    // Flag 0 adds the count of years, 2027 - 1961 = 66; flag 5 on the same day adds none.
    QTest::newRow("two events today in data order")
        << Records{rec("1961-04-12", 0, "Полёт Гагарина"),
                   rec("1900-04-12", 5, "День космонавтики")}
        << at(2027, 4, 12) << moon
        << QStringList{"Сегодня - Полёт Гагарина(66 годовщина)", "Сегодня - День космонавтики"}
        << QStringList{};

    // Fixed dates are placed in the current year, so on 31 December the January ones lie in the
    // past and are not announced, though they are a day or two away.
    QTest::newRow("31 December announces nothing of January")
        << Records{rec("1900-01-01", 5, "Новый год"), rec("1900-01-02", 5, "Второе января"),
                   rec("1900-12-31", 5, "Канун Нового года")}
        << at(2027, 12, 31, 23, 30) << moon << QStringList{"Сегодня - Канун Нового года"}
        << QStringList{};

    // 30 January is 29 days ahead and is the last one shown; the 31st would be 30 days ahead. Five
    // minutes past midnight already counts as the new day.
    QTest::newRow("1 January covers January up to the 30th")
        << Records{rec("1900-01-01", 5, "Новый год"), rec("1900-01-02", 5, "Второе января"),
                   rec("1900-01-30", 5, "Тридцатое января"),
                   rec("1900-01-31", 5, "Тридцать первое")}
        << at(2027, 1, 1, 0, 5) << moon << QStringList{"Сегодня - Новый год"}
        << QStringList{"Завтра - Второе января", "Через 29 дней - (30.01.2027)Тридцатое января"};

    // A record with flag 3 has no date of its own: the day comes from the calendar, and its lines
    // use the short form without a date.
    QTest::newRow("Friday the 13th today")
        << Records{noDate(3, fridayText)} << at(2026, 3, 13) << moon
        << QStringList{"Сегодня - Пятница, 13-е"} << QStringList{};
    // From 20 February to 13 March 2026 is 8 + 13 = 21 days. The Friday the 13th of February has
    // passed and must not count.
    QTest::newRow("Friday the 13th in 21 days")
        << Records{noDate(3, fridayText)} << at(2026, 2, 20) << moon << QStringList{}
        << QStringList{"Через 21 день - Пятница, 13-е"};
    QTest::newRow("Friday the 13th in 24 days")
        << Records{noDate(3, fridayText)} << at(2026, 10, 20) << moon << QStringList{}
        << QStringList{"Через 24 дня  - Пятница, 13-е"};
    QTest::newRow("Friday the 13th tomorrow")
        << Records{noDate(3, fridayText)} << at(2026, 11, 12) << moon << QStringList{}
        << QStringList{"Завтра - Пятница, 13-е"};
    // 13 July 2027 is a Tuesday, and the next Friday the 13th, in August, is 31 days ahead and so
    // beyond the range.
    QTest::newRow("13th that is not a Friday") << Records{noDate(3, fridayText)} << at(2027, 7, 13)
                                               << moon << QStringList{} << QStringList{};
    // Counted from today, this kind looks past the end of the year.
    QTest::newRow("Friday the 13th of next January")
        << Records{noDate(3, fridayText)} << at(2016, 12, 31) << moon << QStringList{}
        << QStringList{"Через 13 дней - Пятница, 13-е"};

    // For flag 2 the date is a code: the month is the month, the day is the occurrence and the
    // year minus 1900 is the weekday. 1901-12-05 thus reads as December, fifth meaning last,
    // Monday, which is 27 December 2027.
    QTest::newRow("last Monday of December")
        << Records{rec("1901-12-05", 2, "Последний понедельник декабря")} << at(2027, 12, 10)
        << moon << QStringList{}
        << QStringList{"Через 17 дней - (27.12.2027)Последний понедельник декабря"};
    // 1907-11-03 reads as November, third, weekday 7, so the third Sunday.
    QTest::newRow("third Sunday of November")
        << Records{rec("1907-11-03", 2, "Третье воскресенье ноября")} << at(2027, 11, 1) << moon
        << QStringList{} << QStringList{"Через 20 дней - (21.11.2027)Третье воскресенье ноября"};

    // The count is the plain difference of years without a lower limit: 2027 - 1990 = 37, then 0
    // for the same year and -3 for 2030.
    QTest::newRow("anniversaries: past, this year, a later year")
        << Records{rec("1990-07-02", 0, "Свадьба"), rec("2027-07-05", 0, "Открытие"),
                   rec("2030-07-01", 0, "Будущее")}
        << at(2027, 7, 1) << moon << QStringList{"Сегодня - Будущее(-3 годовщина)"}
        << QStringList{"Завтра - Свадьба(37 годовщина)",
                       "Через 4   дня   - (05.07.2027)Открытие(0 годовщина)"};

    // An unset date counts as 30 December 1899, so the anniversary is 2027 - 1899 = 128. The
    // weekday rule gives 1 December from the same date, which has passed by the 20th, and hence
    // only two lines come out.
    QTest::newRow("empty data is 30 December 1899")
        << Records{noDate(1, "Без даты"), noDate(0, "Годовщина без даты"),
                   noDate(2, "Правило без даты")}
        << at(2027, 12, 20) << moon << QStringList{}
        << QStringList{"Через 10 дней - (30.12.2027)Без даты",
                       "Через 10 дней - (30.12.2027)Годовщина без даты(128 годовщина)"};
    // Read as a code, 30 December 1899 has occurrence 30 and weekday -1, the pair that
    // weekdayRule_data() expects to give the 1st of the month.
    QTest::newRow("weekday rule without data falls on 1 December")
        << Records{noDate(2, "Правило без даты")} << at(2027, 11, 30) << moon << QStringList{}
        << QStringList{"Завтра - Правило без даты"};

    // With no 29 February in 2027 the day moves back to the 28th, not on to 1 March.
    QTest::newRow("29 February in a common year")
        << Records{rec("2000-02-29", 0, "День рождения")} << at(2027, 2, 27) << moon
        << QStringList{} << QStringList{"Завтра - День рождения(27 годовщина)"};
    // In a leap year the real day is kept, so from the 27th it is two days ahead.
    QTest::newRow("29 February in a leap year")
        << Records{rec("2000-02-29", 0, "День рождения")} << at(2028, 2, 27) << moon
        << QStringList{} << QStringList{"Послезавтра - День рождения(28 годовщина)"};

    // Easter 2027 by the moon: 28 March.
    QTest::newRow("flag 100 and 1001 around Easter")
        << Records{noDate(101, "Великая суббота"), noDate(100, "Пасха"),
                   noDate(1001, "Светлый понедельник"), noDate(1049, "Троица")}
        << at(2027, 3, 27) << moon << QStringList{"Сегодня - Великая суббота"}
        << QStringList{"Завтра - Пасха", "Послезавтра - Светлый понедельник"};
    // Both records fall on 28 March, 23 days ahead, so the two paddings appear side by side.
    QTest::newRow("22 to 24 days: Easter kinds have one blank before")
        << Records{noDate(100, "Пасха"), rec("1900-03-28", 5, "Фиксированная дата")}
        << at(2027, 3, 5) << moon << QStringList{}
        << QStringList{"Через 23 дня  - (28.03.2027)Пасха",
                       "Через 23  дня  - (28.03.2027)Фиксированная дата"};
    // 900 days before 28 March 2027 is 9 October 2024; day and month are then placed in the
    // current year, giving 9 October 2027, 8 days ahead.
    QTest::newRow("flag 1000 is 900 days before Easter, in this year")
        << Records{noDate(1000, "За 900 дней до Пасхи")} << at(2027, 10, 1) << moon << QStringList{}
        << QStringList{"Через 8   дней - (09.10.2027)За 900 дней до Пасхи"};
    // Easter + 338 days is 29 February 2028; in 2027 it is placed on 28 February.
    QTest::newRow("Easter date on 29 February of another year")
        << Records{noDate(1338, "Через 338 дней после Пасхи")} << at(2027, 2, 20) << moon
        << QStringList{} << QStringList{"Через 8   дней - (28.02.2027)Через 338 дней после Пасхи"};

    // Orthodox Easter is 2 May 2027, so flag 107 falls on 25 April.
    QTest::newRow("Orthodox Easter")
        << Records{noDate(100, "Пасха"), noDate(107, "Вербное воскресенье")} << at(2027, 4, 25)
        << EasterRule::Orthodox << QStringList{"Сегодня - Вербное воскресенье"}
        << QStringList{"Через 7   дней - (02.05.2027)Пасха"};
    // By the moon Easter was on 28 March, so on 25 April both days have passed and both lists stay
    // empty. Only the rule differs from the row above.
    QTest::newRow("moon rule on the same day")
        << Records{noDate(100, "Пасха"), noDate(107, "Вербное воскресенье")} << at(2027, 4, 25)
        << EasterRule::Moon << QStringList{} << QStringList{};
    QTest::newRow("Western Easter")
        << Records{noDate(100, "Пасха"), noDate(107, "Вербное воскресенье")} << at(2027, 3, 21)
        << EasterRule::Western << QStringList{"Сегодня - Вербное воскресенье"}
        << QStringList{"Через 7   дней - (28.03.2027)Пасха"};

    // All four records are dated today, so only their flags can keep them out of the list.
    QTest::newRow("codes that are never shown")
        << Records{rec("1900-05-01", 4, "Код 4"), rec("1900-05-01", 6, "Код 6"),
                   rec("1900-05-01", 99, "Код 99"), rec("1900-05-01", -1, "Код -1")}
        << at(2027, 5, 1) << moon << QStringList{} << QStringList{};
}

void TestEvents::refreshLists()
{
    QFETCH(Records, records);
    QFETCH(QDateTime, now);
    QFETCH(EasterRule, rule);
    QFETCH(QStringList, today);
    QFETCH(QStringList, coming);

    const RefreshResult result = run(records, now, rule);
    QCOMPARE(result.today, today);
    QCOMPARE(result.coming, coming);
    // The flag for showing today's list must follow the list itself, set exactly when it has
    // lines.
    QCOMPARE(result.showToday, !today.isEmpty());
}

// Checks the sort through refresh() first and then on a hand-made list.
void TestEvents::orderingByDaysAhead()
{
    // Records come in ascending `data`, so an old anniversary comes before the fixed dates of
    // the same month; the coming list is ordered by days ahead, and within one day keeps that
    // order.
    const Records records{rec("1812-06-24", 0, "Годовщина A"), rec("1900-06-03", 5, "Праздник B"),
                          rec("1900-06-12", 5, "Праздник E"),  rec("1900-06-24", 1, "Праздник C"),
                          rec("1985-06-02", 0, "Юбилей D"),    rec("1990-06-12", 0, "Юбилей F")};
    const RefreshResult result = run(records, at(2027, 6, 1));
    // A, dated 1812, comes first in the data but falls on 24 June, 23 days ahead, so it moves
    // behind the nearer ones. On that day it stays ahead of C, and on 12 June E stays ahead of F.
    QCOMPARE(result.coming,
             (QStringList{"Завтра - Юбилей D(42 годовщина)", "Послезавтра - Праздник B",
                          "Через 11 дней - (12.06.2027)Праздник E",
                          "Через 11 дней - (12.06.2027)Юбилей F(37 годовщина)",
                          "Через 23  дня  - (24.06.2027)Годовщина A(215 годовщина)",
                          "Через 23  дня  - (24.06.2027)Праздник C"}));

    // The ordering itself: by the number after "Через ", one- and two-digit, stable.
    const QStringList shuffled{"Через 13 дней - x", "Через 3   дня   - a", "Послезавтра - p",
                               "Через 30 дней - z", "Завтра - t1",         "Через 3   дня   - b",
                               "Чужая строка",      "Завтра - t2",         "Через 1x - нет"};
    // Nine lines go in and seven come out: a line that starts with none of the known words, and
    // one whose number is broken as in 1x, are dropped. A line for 30 days is still sorted here,
    // although comingLine() gives none.
    QCOMPARE(orderComingLines(shuffled),
             (QStringList{"Завтра - t1", "Завтра - t2", "Послезавтра - p", "Через 3   дня   - a",
                          "Через 3   дня   - b", "Через 13 дней - x", "Через 30 дней - z"}));
}

// Weekdays run from 1 for Monday to 7 for Sunday, as in QDate. Occurrences 1 to 4 count from the
// start of the month and 5 means the last one.
void TestEvents::weekdayRule_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QDate>("date");

    QTest::newRow("first Monday of May") << 2027 << 5 << 1 << 1 << QDate(2027, 5, 3);
    // 1 May 2027 is a Saturday, so the first occurrence may be the 1st itself.
    QTest::newRow("first Saturday is the 1st") << 2027 << 5 << 1 << 6 << QDate(2027, 5, 1);
    QTest::newRow("fourth Thursday of November") << 2027 << 11 << 4 << 4 << QDate(2027, 11, 25);
    // December 2027 has only four Mondays, the 6th, 13th, 20th and 27th, so 5 must pick the last
    // and not look for a fifth.
    QTest::newRow("last Monday of December") << 2027 << 12 << 5 << 1 << QDate(2027, 12, 27);
    QTest::newRow("last Friday is the 31st") << 2027 << 12 << 5 << 5 << QDate(2027, 12, 31);
    QTest::newRow("last Sunday of February") << 2027 << 2 << 5 << 7 << QDate(2027, 2, 28);
    // The last day of the month depends on the year: 2028 has a 29 February, and it is a Tuesday.
    QTest::newRow("last Tuesday of a leap February") << 2028 << 2 << 5 << 2 << QDate(2028, 2, 29);
    // Occurrences outside 1 to 5 give the 1st whatever the weekday, even the impossible -1.
    QTest::newRow("occurrence 30 is the 1st") << 2027 << 12 << 30 << -1 << QDate(2027, 12, 1);
    QTest::newRow("occurrence 0 is the 1st") << 2027 << 3 << 0 << 3 << QDate(2027, 3, 1);
    // With a valid occurrence the weekday must lie in 1 to 7, or there is no date at all.
    QTest::newRow("weekday 0 has no date") << 2027 << 3 << 2 << 0 << QDate();
    QTest::newRow("weekday 8, last, has no date") << 2027 << 3 << 5 << 8 << QDate();
}

void TestEvents::weekdayRule()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, occurrence);
    QFETCH(int, weekday);
    QFETCH(QDate, date);
    // An absent result becomes a null QDate, which equals the QDate() in the rows without a date.
    QCOMPARE(weekdayRuleDate(year, month, occurrence, weekday).value_or(QDate()), date);
}

// Kinds are stored as int, which spares a metatype declaration for EventKind.
void TestEvents::kinds_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("kind");

    QTest::newRow("0") << 0 << int(EventKind::Anniversary);
    QTest::newRow("1") << 1 << int(EventKind::FixedDate);
    QTest::newRow("5") << 5 << int(EventKind::FixedDate);
    QTest::newRow("2") << 2 << int(EventKind::WeekdayRule);
    QTest::newRow("3") << 3 << int(EventKind::FridayThe13th);
    // 100 and 1000 are the two ends of the range before Easter, 1001 starts the range after it,
    // and 99 below is just outside.
    QTest::newRow("100") << 100 << int(EventKind::BeforeEaster);
    QTest::newRow("1000") << 1000 << int(EventKind::BeforeEaster);
    QTest::newRow("1001") << 1001 << int(EventKind::AfterEaster);
    QTest::newRow("4") << 4 << int(EventKind::Ignored);
    QTest::newRow("6") << 6 << int(EventKind::Ignored);
    QTest::newRow("99") << 99 << int(EventKind::Ignored);
    QTest::newRow("-1") << -1 << int(EventKind::Ignored);
}

void TestEvents::kinds()
{
    QFETCH(int, flag);
    QFETCH(int, kind);
    QCOMPARE(int(eventKind(flag)), kind);
}

// Fills the input by hand, without a rule, a second time with a bad time zone.
void TestEvents::refreshFillsMoonPanelAndSunWindow()
{
    const QStringList &zones = timeZoneNames();
    RefreshInput input;
    input.now = at(2027, 4, 1, 12, 0);
    // chas holds a position in the list of zones, as text. Looking it up by name keeps the test
    // valid if the list is reordered.
    input.chas =
        QString::number(zones.indexOf(QStringLiteral("(UTC+03:00) Москва, Санкт-Петербург")));
    input.lat = QStringLiteral("55.75");
    input.lon = QStringLiteral("37.62");
    input.locale = QLocale(QLocale::Russian);
    const RefreshResult result = refresh(input);

    // No rule given: the Orthodox Easter, that of the calendar's feasts.
    QCOMPARE(result.easter, QDate(2027, 5, 2));
    QCOMPARE(result.moon.zoneLabel, QStringLiteral("Часовой пояс +03:00"));
    QCOMPARE(result.moon.placeLabel, QStringLiteral("Широта - 55.75 Долгота - 37.62"));
    QCOMPARE(result.moon.ageLabel, QStringLiteral("Возраст луны: 26-й лунный день"));
    QCOMPARE(result.moon.sunConstellationLabel, QStringLiteral("Солнце в созвездии Овна"));
    // The sun window gets the zone as sign and hours only, while the label above shows minutes
    // too.
    QCOMPARE(result.moon.sunFields.zone, QStringLiteral("+03"));
    QCOMPARE(result.moon.sunFields.longitude, QStringLiteral("37.62"));
    QCOMPARE(result.moon.sunFields.day, QStringLiteral("1"));
    QCOMPARE(result.moon.sunFields.month, QStringLiteral("4"));
    QCOMPARE(result.moon.sunFields.year, QStringLiteral("2027"));
    // No records were given, so there is nothing to show for today.
    QVERIFY(!result.showToday);

    // A position outside the list leaves a usable sun zone and a complete refresh.
    input.chas = QStringLiteral("9999");
    input.records = Records{rec("1900-04-01", 5, "День смеха")};
    const RefreshResult broken = refresh(input);
    // The label keeps its text with a trailing blank and no zone after it, and the sun zone falls
    // back to 0.
    QCOMPARE(broken.moon.zoneLabel, QStringLiteral("Часовой пояс "));
    QCOMPARE(broken.moon.sunFields.zone, QStringLiteral("0"));
    QCOMPARE(broken.today, QStringList{"Сегодня - День смеха"});
}

void TestEvents::refreshLetsWindowBreathe()
{
    RefreshInput input;
    input.now = at(2027, 4, 1);
    // One record of a shown kind, one with the ignored flag 4 and one Friday the 13th: the
    // callback must come for each, whether or not a line results.
    input.records = Records{rec("1900-04-02", 5, "a"), rec("1900-04-03", 4, "b"), noDate(3, "c")};
    int calls = 0;
    // The lambda holds calls by reference, which is valid because refresh() runs while the
    // variable is in scope.
    input.beforeEachRecord = [&calls] { ++calls; };
    refresh(input);
    QCOMPARE(calls, 3);
}

QTEST_APPLESS_MAIN(TestEvents)
#include "tst_events.moc"
