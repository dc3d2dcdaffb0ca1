/*
 * Compares moonrise, moonset, the moon's lit share and civil twilight with almanac figures, then
 * checks the Russian lines built from the same kind of values. Times travel as optional minutes
 * after midnight: minutesOf() turns a table's text into them, near() compares within a tolerance,
 * and shown() words the value for a failure message. An unset value is a result in itself, a day
 * without that event, and must match on both sides. The first table tolerates small differences;
 * the second wants exact wording, including the texts for polar day, polar night and white night.
 */
#include "calendar/skyday.h"

#include <QDateTime>
#include <QtTest>

using namespace Kovri::Calendar;

namespace {

// Minutes after midnight of "H:MM"; unset for an empty text (no such event that day).
std::optional<int> minutesOf(const QString &hm)
{
    if (hm.isEmpty())
        return std::nullopt;
    const QStringList parts = hm.split(QLatin1Char(':'));
    // "4:33" gives 4 × 60 + 33 = 273. The text must hold a colon, since both parts are read.
    return parts[0].toInt() * 60 + parts[1].toInt();
}

QString shown(const std::optional<int> &m)
{
    // The reverse of minutesOf(): 65 is shown as 1:05, the minutes filled with a zero to two
    // digits.
    return m ? QStringLiteral("%1:%2").arg(*m / 60).arg(*m % 60, 2, 10, QLatin1Char('0'))
             : QStringLiteral("none");
}

// Within `tolerance` minutes of the table, or both without the event.
bool near(const std::optional<int> &got, const std::optional<int> &want, int tolerance)
{
    // An event on one side alone is a mismatch whatever the tolerance; past this point both values
    // are set and may be dereferenced.
    if (!got || !want)
        return !got && !want;
    // The difference does not wrap round midnight: 23:59 and 0:01 are 1438 minutes apart here, so
    // both sides must count from the same midnight.
    return std::abs(*got - *want) <= tolerance;
}

} // namespace

class TestSkyDay : public QObject
{
    Q_OBJECT

private slots:
    void againstTheAlmanac_data();
    void againstTheAlmanac();
    void lines_data();
    void lines();
};

void TestSkyDay::againstTheAlmanac_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("moonrise");
    QTest::addColumn<QString>("moonset");
    QTest::addColumn<int>("litAtNoon");
    QTest::addColumn<QString>("twilightBegins");
    QTest::addColumn<QString>("twilightEnds");

    // Almanac figures for 2027 in the zone's standard time: moonrise and moonset of the upper
    // limb with the standard refraction and the moon's parallax, the lit share at local noon,
    // civil twilight (the sun's centre 6° down; an evening's end after midnight is given on the
    // clock). An empty time is a day without that event.
    QTest::newRow("Moscow, 2 January") << "55.7558"
                                       << "37.6173" << 3 << QDate(2027, 1, 2) << "3:59"
                                       << "12:01" << 25 << "8:13"
                                       << "16:54";
    QTest::newRow("Moscow, April") << "55.7558"
                                   << "37.6173" << 3 << QDate(2027, 4, 1) << "4:33"
                                   << "12:23" << 29 << "5:24"
                                   << "19:45";
    // The moon sets at 5:59 and rises at 16:54: both events belong to the calendar day, and the
    // setting one ends a passage that began the day before.
    QTest::newRow("Vladivostok, March") << "43.12"
                                        << "131.89" << 10 << QDate(2027, 3, 20) << "16:54"
                                        << "5:59" << 93 << "6:49"
                                        << "19:52";
    QTest::newRow("Kaliningrad, September") << "54.71"
                                            << "20.51" << 2 << QDate(2027, 9, 15) << "18:24"
                                            << "5:31" << 100 << "5:33"
                                            << "19:32";
    QTest::newRow("Murmansk, polar night") << "68.97"
                                           << "33.08" << 3 << QDate(2027, 12, 15) << ""
                                           << "" << 96 << "10:15"
                                           << "15:10";
    // An empty twilight looks the same in a polar day and in the white night below; this table
    // can't tell them apart, lines() does by the wording.
    QTest::newRow("Murmansk, polar day") << "68.97"
                                         << "33.08" << 3 << QDate(2027, 6, 21) << ""
                                         << "" << 95 << ""
                                         << "";
    QTest::newRow("Moscow, no moonrise") << "55.7558"
                                         << "37.6173" << 3 << QDate(2027, 1, 27) << ""
                                         << "9:49" << 71 << "7:51"
                                         << "17:34";
    QTest::newRow("Moscow, no moonset") << "55.7558"
                                        << "37.6173" << 3 << QDate(2027, 1, 14) << "10:37"
                                        << "" << 35 << "8:06"
                                        << "17:11";
    QTest::newRow("Arkhangelsk, white night") << "64.54"
                                              << "40.54" << 3 << QDate(2027, 6, 21) << "0:26"
                                              << "3:28" << 95 << ""
                                              << "";
    QTest::newRow("St Petersburg, midsummer") << "59.9386"
                                              << "30.3141" << 3 << QDate(2027, 6, 23) << "0:04"
                                              << "8:20" << 84 << "1:51"
                                              << "0:10";
}

void TestSkyDay::againstTheAlmanac()
{
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(int, zone);
    QFETCH(QDate, date);
    QFETCH(QString, moonrise);
    QFETCH(QString, moonset);
    QFETCH(int, litAtNoon);
    QFETCH(QString, twilightBegins);
    QFETCH(QString, twilightEnds);

    // The fields are filled by position: latitude, longitude, zone. The first two are both
    // doubles, so swapping them would still compile.
    const SkyPlace place{lat.toDouble(), lon.toDouble(), zone};
    const MoonDay moon = moonDay(date, place);
    QVERIFY2(near(moon.rise, minutesOf(moonrise), 2), qPrintable(shown(moon.rise)));
    QVERIFY2(near(moon.set, minutesOf(moonset), 2), qPrintable(shown(moon.set)));
    const int lit = moonLitPercent(QDateTime(date, QTime(12, 0)), zone);
    QVERIFY2(std::abs(lit - litAtNoon) <= 1, qPrintable(QString::number(lit)));
    const Twilight t = civilTwilight(date, place);
    // An evening's end after midnight is counted on past 1440, while the table gives the clock:
    // 1450 becomes 10, the 0:10 of the St Petersburg row. An unset end stays unset.
    const std::optional<int> ends = t.ends ? std::optional<int>(*t.ends % 1440) : std::nullopt;
    QVERIFY2(near(t.begins, minutesOf(twilightBegins), 2), qPrintable(shown(t.begins)));
    QVERIFY2(near(ends, minutesOf(twilightEnds), 2), qPrintable(shown(ends)));
}

void TestSkyDay::lines_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QStringList>("lines");

    // This place and date are also in the almanac table, but the times are compared as text here,
    // so a shift of one minute that passes there fails in this test.
    QTest::newRow("Moscow, no moonrise")
        << "55.7558"
        << "37.6173" << QDate(2027, 1, 27)
        << QStringList{"Луна в этот день не восходит", "Заход луны в 9:49",
                       "Освещённость луны 71 %", "Гражданские сумерки с 7:51 до 17:34"};
    QTest::newRow("Moscow, no moonset")
        << "55.7558"
        << "37.6173" << QDate(2027, 1, 14)
        << QStringList{"Восход луны в 10:37", "Луна в этот день не заходит",
                       "Освещённость луны 35 %", "Гражданские сумерки с 8:06 до 17:11"};
    QTest::newRow("twilight ends after midnight")
        << "59.9386"
        << "30.3141" << QDate(2027, 6, 23)
        << QStringList{"Восход луны в 0:04", "Заход луны в 8:20", "Освещённость луны 84 %",
                       "Гражданские сумерки с 1:51 до 0:10"};
    QTest::newRow("white night") << "64.54"
                                 << "40.54" << QDate(2027, 6, 21)
                                 << QStringList{"Восход луны в 0:26", "Заход луны в 3:28",
                                                "Освещённость луны 95 %",
                                                "Гражданские сумерки всю ночь: белая ночь"};
    QTest::newRow("polar day") << "68.97"
                               << "33.08" << QDate(2027, 6, 21)
                               << QStringList{"Луна в этот день не восходит",
                                              "Луна в этот день не заходит",
                                              "Освещённость луны 95 %",
                                              "Гражданские сумерки не наступают: полярный день"};
    QTest::newRow("polar night, noon twilight")
        << "68.97"
        << "33.08" << QDate(2027, 12, 15)
        << QStringList{"Луна в этот день не восходит", "Луна в этот день не заходит",
                       "Освещённость луны 96 %", "Гражданские сумерки с 10:15 до 15:10"};
    // Twilight is missing here for the opposite reason to the white night: the sun stays more than
    // 6° down even at noon, so the text must name the polar night. The moon's lines are left out
    // of the check.
    QTest::newRow("deep polar night")
        << "78.22"
        << "15.65" << QDate(2027, 12, 21)
        << QStringList{"", "", "",
                       "Гражданские сумерки не наступают: полярная ночь, солнце весь "
                       "день ниже 6° под горизонтом"};
}

void TestSkyDay::lines()
{
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(QDate, date);
    QFETCH(QStringList, lines);
    // Noon is the moment for the lit share, the same as in the almanac test, which is why the
    // percentages agree with its table.
    const QStringList got = moonAndTwilightLines(date, SkyPlace{lat.toDouble(), lon.toDouble(), 3},
                                                 QDateTime(date, QTime(12, 0)));
    // QCOMPARE leaves the function on failure, so a shorter list stops here before the loop
    // indexes four lines. Their order is fixed: moonrise, moonset, lit share, twilight.
    QCOMPARE(got.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // An empty expectation leaves the line to the table above.
        if (!lines[i].isEmpty())
            QCOMPARE(got[i], lines[i]);
    }
}

QTEST_APPLESS_MAIN(TestSkyDay)
#include "tst_skyday.moc"
