/*
 * Checks the path from a written care text to the words that tell when care is due. A text is read
 * into two optional intervals in days, one for spring and summer and one for autumn and winter;
 * these and the last day of care give the next due day, which is then worded relative to a given
 * today. An absent interval means no regular care in that season, and an invalid date means that
 * nothing is due. Each day is passed in explicitly, so the results don't depend on the clock.
 */
#include "catalogues/care/careschedule.h"

#include <QtTest>

using namespace Kovri::Care;

namespace {

// A data row accepts only values of its column's exact type; a bare std::nullopt has a type of its
// own, so it is wrapped here.
std::optional<int> none()
{
    return std::nullopt;
}

// A malformed string gives an invalid date rather than an error, and an invalid date means
// "nothing due" in these tests, so a typing slip can pass for a real case.
QDate day(const char *iso)
{
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

} // namespace

// Lets the test table store and fetch the optional intervals. The macro has to stand outside any
// namespace, before the columns that use the type.
Q_DECLARE_METATYPE(std::optional<int>)

// When care comes due: the intervals the catalogue's care texts state, and
// the next day of care across the change of season.
class TestCareSchedule : public QObject
{
    Q_OBJECT

private slots:
    // The demo catalogue's watering and feeding texts, as written there.
    void intervalsFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("summer");
        QTest::addColumn<std::optional<int>>("winter");
        // A month counts as 30 days and two weeks as 14. The stated winter interval is kept even
        // though the text also allows no feeding at all.
        QTest::newRow("every two weeks, monthly in winter")
            << QStringLiteral("С марта по сентябрь каждые две недели подкармливают жидким "
                              "удобрением для цветущих растений в половинной дозе. Зимой — раз в "
                              "месяц или совсем не подкармливают.")
            << std::optional<int>(14) << std::optional<int>(30);
        // 2–3 weeks gives 2 × 7 = 14, the earlier end. The winter sentence names its seasons but
        // no interval, so the summer one must not carry over.
        QTest::newRow("a range takes its shorter end, no feeding in winter")
            << QStringLiteral("С весны до конца лета раз в 2–3 недели дают универсальное жидкое "
                              "удобрение для декоративно-лиственных растений. Осенью и зимой не "
                              "подкармливают.")
            << std::optional<int>(14) << none();
        // The season word before each interval decides where it belongs, so splitting by sentences
        // alone would not be enough.
        QTest::newRow("both seasons in one sentence")
            << QStringLiteral("Поливают редко, только когда земля полностью просохнет на всю "
                              "глубину горшка. Летом это примерно раз в 10–14 дней, зимой в "
                              "прохладе — раз в месяц или реже. Лучше недолить, чем перелить.")
            << std::optional<int>(10) << std::optional<int>(30);
        QTest::newRow("days and weeks")
            << QStringLiteral("Поливают, когда земля просохла почти полностью. Летом примерно раз "
                              "в 7–10 дней, зимой в прохладе — раз в 3–4 недели.")
            << std::optional<int>(7) << std::optional<int>(21);
        QTest::newRow("a week without a count")
            << QStringLiteral("Летом воду наливают в воронку и меняют раз в неделю, субстрат "
                              "увлажняют умеренно. Зимой воронку держат почти сухой.")
            << std::optional<int>(7) << none();
        // Flowering isn't tied to a season here, so the one interval fills both halves of the
        // year.
        QTest::newRow("no season named: both")
            << QStringLiteral("Во время бутонизации и цветения раз в две недели удобрением для "
                              "цветущих растений. Избыток азота задерживает цветение.")
            << std::optional<int>(14) << std::optional<int>(14);
        QTest::newRow("the growing season")
            << QStringLiteral("В период роста раз в 2–3 недели удобрением для орхидей в "
                              "половинной дозе, по влажному субстрату. Во время цветения и зимой "
                              "подкармливают реже или делают перерыв.")
            << std::optional<int>(14) << none();
        // Autumn appears only as the end of the period, so it must not be read as the season of
        // the interval; 3 weeks give 21 days for summer alone.
        QTest::newRow("up to autumn names no winter")
            << QStringLiteral("С весны до осени раз в 3–4 недели удобрением для декоративно-"
                              "лиственных растений в половинной дозе.")
            << std::optional<int>(21) << none();
        QTest::newRow("only the winter said")
            << QStringLiteral("Умеренно, после просыхания земли, по краю горшка, не заливая "
                              "розетку. Зимой в прохладе — раз в месяц.")
            << none() << std::optional<int>(30);
        // The range 2–3 measures soil in centimetres; a number counts only as part of an interval
        // in time.
        QTest::newRow("no interval: when the soil dries")
            << QStringLiteral("Поливают, когда верхние 2–3 см почвы просохнут. Застой воды "
                              "опаснее засухи. Зимой поливают заметно реже.")
            << none() << none();
        QTest::newRow("times a season is no interval")
            << QStringLiteral("Два–три раза за лето удобрением для кактусов в половинной дозе.")
            << none() << none();
        // "Several" gives no number of days, and the 15–20 further on are minutes, so neither may
        // become an interval.
        QTest::newRow("several days is vague")
            << QStringLiteral("Удобно раз в несколько дней погружать горшок в воду на 15–20 "
                              "минут.")
            << none() << none();
        QTest::newRow("empty") << QString() << none() << none();
    }
    void intervalsFromText()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, summer);
        QFETCH(std::optional<int>, winter);
        // The test slot of the same name hides the free function inside the class, hence the full
        // qualification, as in the calls to nextDue and dueText below.
        const SeasonDays got = Kovri::Care::intervalsFromText(text);
        QCOMPARE(got.springSummer, summer);
        QCOMPARE(got.autumnWinter, winter);
    }

    // Watered weekly in spring–summer, fortnightly in autumn–winter; fed
    // fortnightly in spring–summer only.
    void nextDue_data()
    {
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("feeding");
        QTest::addColumn<QDate>("due");
        QTest::newRow("inside the summer") << day("2026-06-10") << false << day("2026-06-17");
        // Seven days lead to 4 September, already autumn, so the 14-day interval is counted from
        // the last watering instead and gives 11 September.
        QTest::newRow("into the winter, its interval counts")
            << day("2026-08-28") << false << day("2026-09-11");
        // The winter interval would lead to 6 March, and the summer one to 27 February, before
        // spring has begun. The due day is therefore the first of March.
        QTest::newRow("into the spring, due on its first day")
            << day("2027-02-20") << false << day("2027-03-01");
        QTest::newRow("winter across the new year")
            << day("2026-12-25") << false << day("2027-01-08");
        // The seven days include 29 February; in a common year the same count would end on 7
        // March.
        QTest::newRow("a leap February") << day("2028-02-28") << false << day("2028-03-06");
        // Fourteen days lead to 8 September, in a season without feeding, so the due day waits for
        // the first day of spring.
        QTest::newRow("feeding rests over the winter")
            << day("2026-08-25") << true << day("2027-03-01");
        QTest::newRow("feeding inside the summer")
            << day("2026-04-01") << true << day("2026-04-15");
    }
    void nextDue()
    {
        QFETCH(QDate, last);
        QFETCH(bool, feeding);
        QFETCH(QDate, due);
        const SeasonDays watering{7, 14};
        const SeasonDays fed{14, std::nullopt};
        QCOMPARE(Kovri::Care::nextDue(last, feeding ? fed : watering), due);
    }

    // Without an interval in either season there is no day to move on to, so the result is an
    // invalid date, which dueState in turn reports as None.
    void noScheduleNoDay()
    {
        QVERIFY(!Kovri::Care::nextDue(day("2026-06-10"), {}).isValid());
        QCOMPARE(dueState(QDate(), day("2026-06-10")), DueState::None);
    }

    // Today is fixed at 2 January 2027, so the overdue rows also count days across the new year:
    // 30 December is 3 days back. The words for days take the Russian plural forms.
    void dueText_data()
    {
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QString>("text");
        QTest::newRow("overdue one day") << day("2027-01-01") << "просрочено на 1 день";
        QTest::newRow("overdue three days") << day("2026-12-30") << "просрочено на 3 дня";
        QTest::newRow("overdue five days") << day("2026-12-28") << "просрочено на 5 дней";
        QTest::newRow("today") << day("2027-01-02") << "сегодня";
        QTest::newRow("tomorrow") << day("2027-01-03") << "завтра";
        // From the second day on the text adds the date, day before month, to the count: 7 − 2 = 5
        // days.
        QTest::newRow("later") << day("2027-01-07") << "через 5 дней (07.01)";
        QTest::newRow("none") << QDate() << "—";
    }
    void dueText()
    {
        QFETCH(QDate, due);
        QFETCH(QString, text);
        QCOMPARE(Kovri::Care::dueText(due, day("2027-01-02")), text);
    }
};

QTEST_GUILESS_MAIN(TestCareSchedule)
#include "tst_careschedule.moc"
