/*
 * Tests the sunrise and sunset window from the typed fields to the printed lines. fieldsFor()
 * builds the texts a user would enter, calculateSun() turns them into a heading, event lines and
 * an empty last line, and eventMinutes() reads times back out of those lines for comparison with
 * published ones. Other tests pin the exact text of special days, the input forms that are
 * accepted or refused, the path through moonPanel(), and the day number from Calendar(). A refused
 * field gives an error and no lines.
 */
#include "calendar/moon.h"
#include "calendar/sun.h"

#include <QtTest>

using namespace Kovri::Calendar;

namespace {

SunFields fieldsFor(const QString &lat, const QString &lon, const QString &zone, const QDate &date)
{
    // sunFieldsFor() fills day, month and year and sets latitude, longitude and zone to "0"; those
    // three are then overwritten, so the order matters.
    SunFields f = sunFieldsFor(date);
    f.latitude = lat;
    f.longitude = lon;
    f.zone = zone;
    return f;
}

// Minutes after midnight of the first line that begins with `prefix`, read from its "HH:MM"
// (each part padded with a space); -1 when there is none.
int eventMinutes(const QStringList &lines, const QString &prefix)
{
    for (const QString &line : lines) {
        if (line.startsWith(prefix)) {
            // Five characters hold the time, as in " 6:02": the left two give 6, the two after the
            // colon 2, together 362. Reading the parts by hand also accepts 24:00, which QTime
            // would refuse.
            const QString time = line.mid(prefix.size(), 5);
            return time.left(2).trimmed().toInt() * 60 + time.mid(3, 2).trimmed().toInt();
        }
    }
    return -1;
}

int clockMinutes(const QString &hhmm)
{
    // "H" takes an hour of one or two digits: "8:59" becomes 539. A text that doesn't parse gives
    // an invalid QTime, whose hour and minute are both −1, so the result is −61 and the comparison
    // fails by a wide margin.
    const QTime t = QTime::fromString(hhmm, QStringLiteral("H:mm"));
    return t.hour() * 60 + t.minute();
}

// This prefix and the next end in a space because eventMinutes() takes the time right after them.
const QString sunrise = QStringLiteral("Восход солнца в ");
const QString sunset = QStringLiteral("Заход солнца в ");
// From here on the texts are whole lines, not prefixes; the space at the end belongs to the text
// and is compared by exactLines().
const QString allDayUp = QStringLiteral("Солнце восходит весь день ");
const QString allDayDown = QStringLiteral("Солнце заходит весь день ");
const QString noSunset = QStringLiteral("В этот день солнце не заходит ");

} // namespace

// Lets SunFields be a column type of QTest tables. The macro must stand outside any namespace and
// before the first addColumn<SunFields>().
Q_DECLARE_METATYPE(Kovri::Calendar::SunFields)

class TestSun : public QObject
{
    Q_OBJECT

private slots:
    void knownTimes_data();
    void knownTimes();
    void exactLines_data();
    void exactLines();
    void decimalCommaOrPoint_data();
    void decimalCommaOrPoint();
    void fractionsOfDegreesCount();
    void moonPanelCopyGivesLocalTimes();
    void julianCalendarBefore1583();
    void dayNumber_data();
    void dayNumber();
    void badField_data();
    void badField();
    void windowDateFields();
};

void TestSun::knownTimes_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("rise");
    QTest::addColumn<QString>("set");

    // Published sunrise and sunset for the real places (upper limb at the horizon, standard
    // refraction), the zone's standard time; New York in July is given on its summer time. An
    // almanac's minute is rounded, so one minute either way is the most that may be allowed.
    QTest::newRow("Moscow, 2 January") << "55.7558"
                                       << "37.6173"
                                       << "3" << QDate(2027, 1, 2) << "8:59"
                                       << "16:08";
    QTest::newRow("St Petersburg, midsummer") << "59.9386"
                                              << "30.3141"
                                              << "3" << QDate(2027, 6, 22) << "3:35"
                                              << "22:26";
    QTest::newRow("Moscow, April") << "55.75"
                                   << "37.62"
                                   << "3" << QDate(2027, 4, 1) << "6:02"
                                   << "19:07";
    QTest::newRow("Moscow, midsummer") << "55.75"
                                       << "37.62"
                                       << "3" << QDate(2027, 6, 22) << "3:45"
                                       << "21:18";
    QTest::newRow("Moscow, midwinter") << "55.75"
                                       << "37.62"
                                       << "3" << QDate(2027, 12, 22) << "8:58"
                                       << "15:58";
    QTest::newRow("Murmansk, April") << "68.97"
                                     << "33.08"
                                     << "3" << QDate(2027, 4, 15) << "4:52"
                                     << "20:46";
    QTest::newRow("Murmansk, August") << "68.97"
                                      << "33.08"
                                      << "3" << QDate(2027, 8, 1) << "2:41"
                                      << "23:02";
    QTest::newRow("Murmansk, February") << "68.97"
                                        << "33.08"
                                        << "3" << QDate(2027, 2, 1) << "10:19"
                                        << "15:45";
    QTest::newRow("Kaliningrad, September") << "54.71"
                                            << "20.51"
                                            << "2" << QDate(2027, 9, 15) << "6:10"
                                            << "18:55";
    QTest::newRow("Vladivostok, March") << "43.12"
                                        << "131.89"
                                        << "10" << QDate(2027, 3, 20) << "7:17"
                                        << "19:24";
    QTest::newRow("Yakutsk, midsummer") << "62.03"
                                        << "129.73"
                                        << "9" << QDate(2027, 6, 21) << "2:30"
                                        << "22:16";
    QTest::newRow("Novosibirsk, October") << "55.03"
                                          << "82.92"
                                          << "7" << QDate(2027, 10, 10) << "7:47"
                                          << "18:43";
    QTest::newRow("New York, January") << "40.71"
                                       << "-74.01"
                                       << "-5" << QDate(2027, 1, 15) << "7:18"
                                       << "16:53";
    // Summer time comes in through the zone alone: −4 here against −5 in January. calculateSun()
    // gets a bare number and no time zone rules.
    QTest::newRow("New York, July") << "40.71"
                                    << "-74.01"
                                    << "-4" << QDate(2027, 7, 1) << "5:29"
                                    << "20:31";
    QTest::newRow("Reykjavik, March") << "64.15"
                                      << "-21.94"
                                      << "0" << QDate(2027, 3, 1) << "8:36"
                                      << "18:45";
    QTest::newRow("Rio de Janeiro, January") << "-22.91"
                                             << "-43.17"
                                             << "-3" << QDate(2027, 1, 15) << "5:20"
                                             << "18:43";
    QTest::newRow("Sydney, June") << "-33.87"
                                  << "151.21"
                                  << "10" << QDate(2027, 6, 21) << "7:00"
                                  << "16:54";
    QTest::newRow("Cape Town, December") << "-33.92"
                                         << "18.42"
                                         << "2" << QDate(2027, 12, 1) << "5:28"
                                         << "19:42";
}

void TestSun::knownTimes()
{
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(QString, zone);
    QFETCH(QDate, date);
    QFETCH(QString, rise);
    QFETCH(QString, set);

    const SunResult result = calculateSun(fieldsFor(lat, lon, zone, date));
    QVERIFY(result.ok());
    QCOMPARE(result.lines.size(), 4);
    // The prefixes are checked before the times: eventMinutes() answers −1 for a missing line, and
    // the failure would then show a large time error in place of the real cause.
    QVERIFY2(result.lines[1].startsWith(sunrise), qPrintable(result.lines[1]));
    QVERIFY2(result.lines[2].startsWith(sunset), qPrintable(result.lines[2]));
    const int riseError = eventMinutes(result.lines, sunrise) - clockMinutes(rise);
    const int setError = eventMinutes(result.lines, sunset) - clockMinutes(set);
    // The error is the computed minute less the published one, so 8:58 or 9:00 passes for 8:59 and
    // 8:57 fails.
    QVERIFY2(std::abs(riseError) <= 1, qPrintable(result.lines[1]));
    QVERIFY2(std::abs(setError) <= 1, qPrintable(result.lines[2]));
}

void TestSun::exactLines_data()
{
    QTest::addColumn<SunFields>("fields");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("minutes below 10")
        << fieldsFor("55.75", "37.62", "3", QDate(2027, 4, 1))
        << QStringList{"Широта: 55.75 Долгота: 37.62 Зона: 3 Дата: 1/4/2027",
                       "Восход солнца в  6:02, азимут 80.9", "Заход солнца в 19:07, азимут 279.5",
                       ""};
    // A sign and a leading zero are accepted in the zone, and the heading repeats "+03" as typed.
    // With no event to print, the list shrinks to three lines: heading, notice and the empty one.
    QTest::newRow("polar day") << fieldsFor("68.97", "33.08", "+03", QDate(2027, 6, 21))
                               << QStringList{
                                      "Широта: 68.97 Долгота: 33.08 Зона: +03 Дата: 21/6/2027",
                                      allDayUp, ""};
    QTest::newRow("polar night") << fieldsFor("68.97", "33.08", "3", QDate(2027, 12, 21))
                                 << QStringList{
                                        "Широта: 68.97 Долгота: 33.08 Зона: 3 Дата: 21/12/2027",
                                        allDayDown, ""};
    // One event can happen without the other: the sun comes up at 1:38 and stays up past midnight,
    // its sunset being the 0:01 of the next row. The notice takes the place of the sunset line.
    QTest::newRow("sunrise without sunset")
        << fieldsFor("68.97", "33.08", "3", QDate(2027, 5, 19))
        << QStringList{"Широта: 68.97 Долгота: 33.08 Зона: 3 Дата: 19/5/2027",
                       "Восход солнца в  1:38, азимут 12.7", noSunset, ""};
    // The night before the polar day: the sun sets after midnight and rises again an hour and a
    // half later, almost due north; the azimuth below 10 is padded to four characters.
    QTest::newRow("sunset before sunrise")
        << fieldsFor("68.97", "33.08", "3", QDate(2027, 5, 20))
        << QStringList{"Широта: 68.97 Долгота: 33.08 Зона: 3 Дата: 20/5/2027",
                       "Заход солнца в  0:01, азимут 349.9", "Восход солнца в  1:26, азимут  9.9",
                       ""};
    // On the equator at 93°W with the clock of Greenwich the sun sets about midnight: in late
    // October the day opens with the previous evening's sunset just after 0:00 and ends with
    // one in the last half minute of hour 23, written as hour 24.
    QTest::newRow("hour 24") << fieldsFor("0", "-93", "0", QDate(2027, 10, 21))
                             << QStringList{"Широта: 0 Долгота: -93 Зона: 0 Дата: 21/10/2027",
                                            "Заход солнца в  0:00, азимут 259.5",
                                            "Восход солнца в 11:53, азимут 100.7",
                                            "Заход солнца в 24:00, азимут 259.1", ""};
}

void TestSun::exactLines()
{
    QFETCH(SunFields, fields);
    QFETCH(QStringList, lines);
    const SunResult result = calculateSun(fields);
    QVERIFY(result.ok());
    // Comparing the whole list covers the order as well: events come by time of day, so sunset may
    // precede sunrise, and the list runs from three lines without events to five with two sunsets.
    QCOMPARE(result.lines, lines);
}

void TestSun::decimalCommaOrPoint_data()
{
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");

    QTest::newRow("point") << "55.75"
                           << "37.62";
    QTest::newRow("comma") << "55,75"
                           << "37,62";
    QTest::newRow("one of each") << "55,75"
                                 << "37.62";
    // The blanks and the extra zero stay in the heading but don't change the number: " 55,750 "
    // still means 55.75.
    QTest::newRow("blanks and a trailing zero") << " 55,750 "
                                                << " 37.62";
}

void TestSun::decimalCommaOrPoint()
{
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    const SunResult reference = calculateSun(fieldsFor("55.75", "37.62", "3", QDate(2027, 4, 1)));
    const SunResult result = calculateSun(fieldsFor(lat, lon, "3", QDate(2027, 4, 1)));
    QVERIFY(result.ok());
    // The heading repeats the text as typed; the events are those of the same place.
    QCOMPARE(result.lines.first(), QStringLiteral("Широта: ") + lat + QStringLiteral(" Долгота: ") +
                                       lon + QStringLiteral(" Зона: 3 Дата: 1/4/2027"));
    QCOMPARE(result.lines.mid(1), reference.lines.mid(1));
}

void TestSun::fractionsOfDegreesCount()
{
    // Murmansk lies at 68.97°N: cut to 68° its August sunrise came twenty minutes late.
    const SunResult exact = calculateSun(fieldsFor("68.97", "33.08", "3", QDate(2027, 8, 1)));
    // The longitude is cut as well, from 33.08 to 33, but that counts for little: at 4 minutes per
    // degree it shifts sunrise by about 0.3 of a minute. The rest of the gap comes from the
    // latitude, which matters strongly this far north in summer.
    const SunResult whole = calculateSun(fieldsFor("68", "33", "3", QDate(2027, 8, 1)));
    QCOMPARE(exact.lines[1], QStringLiteral("Восход солнца в  2:41, азимут 25.2"));
    QVERIFY(eventMinutes(whole.lines, sunrise) - eventMinutes(exact.lines, sunrise) > 15);
}

void TestSun::moonPanelCopyGivesLocalTimes()
{
    // The holidays page fills the sun window from the settings: Moscow typed as 55.75 and
    // 37.62 with the zone "(UTC+03:00)". The sun must rise near 6:01 and set near 19:06 local
    // time on 1 April 2027, not an hour early.
    const MoonSettings settings{QStringLiteral("(UTC+03:00) Москва, Санкт-Петербург"),
                                QStringLiteral("55.75"), QStringLiteral("37.62")};
    // The sun fields must come out ready for calculateSun(): the zone as a whole number taken from
    // the "(UTC+03:00)" text, and the day whole although 1.4 is passed, since a day with decimals
    // is refused (see badField_data()).
    const MoonPanel panel = moonPanel(2027, 4, 1.4, 91.4, settings, QLocale::c());
    const SunResult result = calculateSun(panel.sunFields);
    QVERIFY(result.ok());
    QCOMPARE(result.lines.size(), 4);
    QCOMPARE(result.lines[1], QStringLiteral("Восход солнца в  6:02, азимут 80.9"));
    QCOMPARE(result.lines[2], QStringLiteral("Заход солнца в 19:07, азимут 279.5"));
}

void TestSun::julianCalendarBefore1583()
{
    // 1 April 1500 of the Julian calendar is 10 April 1500 of the Gregorian one; the published
    // times for Moscow that day are 5:39 and 19:24.
    SunFields f = fieldsFor("55.75", "37.62", "3", QDate(2027, 4, 1));
    // The year is put in as text over a date of 2027: QDate counts in the Gregorian calendar
    // throughout, while day 1 and month 4 are to be read as Julian by the code under test.
    f.year = QStringLiteral("1500");
    const SunResult result = calculateSun(f);
    QVERIFY(result.ok());
    QVERIFY(std::abs(eventMinutes(result.lines, sunrise) - clockMinutes("5:39")) <= 10);
    QVERIFY(std::abs(eventMinutes(result.lines, sunset) - clockMinutes("19:24")) <= 10);
    // 1 April of a Gregorian year is nine days earlier in the spring: a later sunrise.
    const SunResult gregorian = calculateSun(fieldsFor("55.75", "37.62", "3", QDate(2027, 4, 1)));
    // About 6:02 against 5:39 is 23 minutes, well over the 15 asked for. If both years were read
    // as Gregorian, the two sunrises would nearly agree.
    QVERIFY(eventMinutes(gregorian.lines, sunrise) > eventMinutes(result.lines, sunrise) + 15);
}

void TestSun::dayNumber_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("day");
    QTest::addColumn<double>("julianDate");

    // Julian dates turn at noon, which is why midnight ends in .5 and noon is a whole number.
    QTest::newRow("epoch 2000") << 2000 << 1 << 1.0 << 2451544.5;
    QTest::newRow("noon") << 2000 << 1 << 1.5 << 2451545.0;
    QTest::newRow("leap day 2000") << 2000 << 2 << 29.0 << 2451603.5;
    QTest::newRow("first Gregorian year") << 1583 << 1 << 1.0 << 2299238.5;
    // The next row lies 11 days on, as 15 − 4. In the Gregorian calendar the 15th followed this
    // day directly and would be 2299160.5.
    QTest::newRow("last Julian day") << 1582 << 10 << 4.0 << 2299159.5;
    // Before 1583 every date is Julian, also the ten days the reform skipped.
    QTest::newRow("15 October 1582 read as Julian") << 1582 << 10 << 15.0 << 2299170.5;
    // 1500 is a leap year in the Julian calendar but not in the Gregorian one. From 1 January,
    // 2268932.5, it is 31 + 28 = 59 days to 29 February, which gives 2268991.5.
    QTest::newRow("Julian leap day 1500") << 1500 << 2 << 29.0 << 2268991.5;
    QTest::newRow("1 January 1500") << 1500 << 1 << 1.0 << 2268932.5;
}

void TestSun::dayNumber()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(double, day);
    QFETCH(double, julianDate);
    // Calendar() takes the day first, then month and year, the reverse of the table's columns. The
    // numeric types convert into each other, so a swap would compile.
    const DayNumber n = Calendar(day, month, year);
    QCOMPARE(n.J + n.F, julianDate);
    QVERIFY(n.F >= 0 && n.F < 1);
}

void TestSun::badField_data()
{
    QTest::addColumn<SunFields>("fields");
    QTest::addColumn<QString>("text");

    SunFields f = fieldsFor("55.75", "37.62", "", QDate(2027, 4, 1));
    QTest::newRow("empty zone") << f << "";
    f = fieldsFor("север", "37.62", "3", QDate(2027, 4, 1));
    QTest::newRow("latitude not a number") << f << "север";
    // The zone is a count of whole hours: 3.5 is refused, not rounded.
    f = fieldsFor("55.75", "37.62", "3.5", QDate(2027, 4, 1));
    QTest::newRow("zone with decimals") << f << "3.5";
    f = fieldsFor("55.75", "37.62", "3", QDate(2027, 4, 1));
    f.day = QStringLiteral("1.5");
    QTest::newRow("day with decimals") << f << "1.5";
    f = fieldsFor("55.75", "", "3", QDate(2027, 4, 1));
    QTest::newRow("empty longitude") << f << "";
}

void TestSun::badField()
{
    QFETCH(SunFields, fields);
    QFETCH(QString, text);
    const SunResult result = calculateSun(fields);
    QVERIFY(!result.ok());
    QVERIFY(result.lines.isEmpty());
    // The message must quote the offending text between « and », which for an empty field means
    // the pair with nothing inside.
    QVERIFY2(result.error.contains(QStringLiteral("«") + text + QStringLiteral("»")),
             qPrintable(result.error));
}

void TestSun::windowDateFields()
{
    const SunFields f = sunFieldsFor(QDate(2027, 3, 5));
    QCOMPARE(f.day, QStringLiteral("5"));
    QCOMPARE(f.month, QStringLiteral("3"));
    QCOMPARE(f.year, QStringLiteral("2027"));
    // Zeros, not empty texts: calculateSun() refuses an empty zone or longitude.
    QCOMPARE(f.latitude, QStringLiteral("0"));
    QCOMPARE(f.longitude, QStringLiteral("0"));
    QCOMPARE(f.zone, QStringLiteral("0"));
}

// The tests need no application object. The .moc file must be included after the class because a
// Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_APPLESS_MAIN(TestSun)
#include "tst_sun.moc"
