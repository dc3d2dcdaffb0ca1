/*
 * Checks the moon panel from its arithmetic up to the finished labels. Small tests pin the
 * age-based phases, the day number, the sun's longitude, the zodiac sectors and the degree format
 * at their bounds. The panel tests then call moonPanel, which takes the date, a fractional day,
 * the day of the year, the place settings and a locale, and returns numbers, texts and picture
 * indexes together. The date and the day of the year are separate arguments, so a caller has to
 * keep them in step; some rows vary them apart on purpose.
 */
#include "calendar/moon.h"

#include <QtTest>

using namespace Kovri;

using namespace Kovri::Calendar;

namespace {

// The offset is cut from this text by position: after the four characters "(UTC" come six for the
// label, +03:00, of which the sun window takes the first three, +03.
const QString moscowZone = QStringLiteral("(UTC+03:00) Москва, Санкт-Петербург");

} // namespace

class TestMoon : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its rows by name: phase_data() runs before phase(), so the two
    // must be renamed together.
    void phase_data();
    void phase();
    void lunarDayOfAge_data();
    void lunarDayOfAge();
    void dayNumber_data();
    void dayNumber();
    void phaseSearch_data();
    void phaseSearch();
    void sunLongitudeOfDay_data();
    void sunLongitudeOfDay();
    void constellation_data();
    void constellation();
    void sector_data();
    void sector();
    void degreesMinutesSeconds_data();
    void degreesMinutesSeconds();
    void moonLongitudeOutsideTurn_data();
    void moonLongitudeOutsideTurn();
    void panelTexts();
    void panelDistanceFollowsLocale_data();
    void panelDistanceFollowsLocale();
    void panelCopiesPlaceIntoSunWindow_data();
    void panelCopiesPlaceIntoSunWindow();
};

// The rows sit on and beside the bounds because these are not all closed on the same side. New
// moon ends just before 1.15, full moon begins only above 13.85 and ends before 15, and both
// quarters leave out their end points.
void TestMoon::phase_data()
{
    QTest::addColumn<double>("age");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("picture");

    QTest::newRow("new moon") << 0.0 << newMoonName << 1;
    QTest::newRow("just below 1.15") << 1.1499 << newMoonName << 1;
    QTest::newRow("exactly 1.15") << 1.15 << waxingName << 2;
    // Name and picture change at different ages: at 5.77 the name is still the waxing one while
    // the picture is already that of the first quarter.
    QTest::newRow("exactly 5.77") << 5.77 << waxingName << 6;
    QTest::newRow("first quarter") << 6.0 << firstQuarterName << 6;
    QTest::newRow("exactly 6.92") << 6.92 << waxingName << 7;
    QTest::newRow("exactly 13.85") << 13.85 << waxingName << 13;
    QTest::newRow("just above 13.85") << 13.851 << fullMoonName << 13;
    QTest::newRow("just below 15") << 14.999 << fullMoonName << 13;
    QTest::newRow("exactly 15") << 15.0 << waningName << 14;
    QTest::newRow("exactly 25.38") << 25.38 << waningName << 23;
    QTest::newRow("last quarter") << 26.0 << lastQuarterName << 23;
    QTest::newRow("exactly 26.54") << 26.54 << waningName << 24;
    QTest::newRow("just below 28.84") << 28.839 << waningName << 25;
    // Only the picture moves on at 28.84. The name stays the waning one to the end of the lunation
    // and does not return to new moon.
    QTest::newRow("exactly 28.84") << 28.84 << waningName << 26;
    QTest::newRow("end of lunation") << 29.52 << waningName << 26;
}

void TestMoon::phase()
{
    QFETCH(double, age);
    QFETCH(QString, name);
    QFETCH(int, picture);
    QCOMPARE(phaseName(age), name);
    QCOMPARE(phasePicture(age), picture);
}

// The lunar day counts from 1: whole days of age plus one, so 0.99 is still day 1, exactly 1.0 is
// day 2 and 29.2 is day 30.
void TestMoon::lunarDayOfAge_data()
{
    QTest::addColumn<double>("age");
    QTest::addColumn<int>("day");

    QTest::newRow("zero") << 0.0 << 1;
    QTest::newRow("below one day") << 0.99 << 1;
    QTest::newRow("one day") << 1.0 << 2;
    QTest::newRow("full moon") << 14.5 << 15;
    QTest::newRow("29.2 days") << 29.2 << 30;
}

void TestMoon::lunarDayOfAge()
{
    QFETCH(double, age);
    QFETCH(int, day);
    QCOMPARE(lunarDay(age), day);
}

// The 2027 rows with a whole day end in fractions such as .2975, not in the .5 that a standard
// Julian day has at midnight. A library's Julian day put in place of this function would therefore
// fail them.
void TestMoon::dayNumber_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("day");
    QTest::addColumn<double>("expected");

    // Worked by hand from the steps: January and February count in the previous year as its
    // months 10 and 11; the century term K3 applies after 1582.
    QTest::newRow("January") << 2027 << 1 << 15.0 << 2461421.055;    // YY 2026, MM 10
    QTest::newRow("February") << 2027 << 2 << 15.0 << 2461451.655;   // YY 2026, MM 11
    QTest::newRow("March") << 2027 << 3 << 15.0 << 2461480.2975;     // YY 2027, MM 0
    QTest::newRow("December") << 2027 << 12 << 15.0 << 2461755.6975; // YY 2027, MM 9
    // Half a day more than the March row adds exactly 0.5, so the fraction of the day goes
    // straight into the sum without truncation.
    QTest::newRow("fraction of the day") << 2027 << 3 << 15.5 << 2461480.7975;
    QTest::newRow("Julian era, no K3") << 1500 << 3 << 1.0 << 2268993.5;
}

void TestMoon::dayNumber()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(double, day);
    QFETCH(double, expected);
    // The message prints six decimals in fixed notation, since QString::number by default keeps
    // six significant digits and would hide the difference in a seven-digit day number.
    QVERIFY2(std::fabs(moonJulianDay(year, month, day) - expected) < 1e-6,
             qPrintable(QString::number(moonJulianDay(year, month, day), 'f', 6)));
}

void TestMoon::phaseSearch_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("name");

    // The full moon of 22 March 2027 (about 10 h UT): the phase window of 1.15 days holds the
    // 21st and the 22nd at midnight.
    QTest::newRow("day before full moon") << QDate(2027, 3, 20) << waxingName;
    QTest::newRow("21 March 2027") << QDate(2027, 3, 21) << fullMoonName;
    QTest::newRow("22 March 2027") << QDate(2027, 3, 22) << fullMoonName;
    QTest::newRow("23 March 2027") << QDate(2027, 3, 23) << waningName;
    // New moon of 6 January 2000, the epoch of the synodic series.
    QTest::newRow("new moon 2000") << QDate(2000, 1, 6) << newMoonName;
    QTest::newRow("a day and a half later") << QDate(2000, 1, 7) << waxingName;
}

void TestMoon::phaseSearch()
{
    QFETCH(QDate, date);
    QFETCH(QString, name);
    QCOMPARE(moonPhaseSearch(date.year(), date.month(), date.day()), name);
    // isFullMoon must agree with the search on each row, including the days beside the full moon,
    // where it has to be false.
    QCOMPARE(isFullMoon(date.year(), date.month(), date.day()), name == fullMoonName);
}

void TestMoon::sunLongitudeOfDay_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("constellation");

    // The longitude is 0.98561 × day − 76.87758, which is zero at day 78: 31 + 28 + 19 March. In a
    // leap year the same day number falls on 18 March, as the next row has it.
    QTest::newRow("day 78 at midnight")
        << QDateTime(QDate(2027, 3, 19), QTime(0, 0)) << 0.0 << "Овна";
    QTest::newRow("leap year day 78")
        << QDateTime(QDate(2028, 3, 18), QTime(0, 0)) << 0.0 << "Овна";
    // One second earlier the formula gives a small negative value, which is brought into the turn
    // by adding 360. The sun therefore jumps from the last sector to the first at day 78.
    QTest::newRow("a second before day 78")
        << QDateTime(QDate(2027, 3, 18), QTime(23, 59, 59)) << 360 - 0.98561 / 86400 << "Рыб";
    QTest::newRow("1 January") << QDateTime(QDate(2027, 1, 1), QTime(0, 0))
                               << 360 - 76.87758 + 0.98561 << "Козерога";
    // 21 June is day 172 and noon adds a half. The result, about 93.14, lies in the sector from 90
    // to 120.
    QTest::newRow("midsummer noon")
        << QDateTime(QDate(2027, 6, 21), QTime(12, 0)) << 0.98561 * 172.5 - 76.87758 << "Рака";
    QTest::newRow("31 December evening") << QDateTime(QDate(2027, 12, 31), QTime(18, 0))
                                         << 0.98561 * 365.75 - 76.87758 << "Козерога";
}

void TestMoon::sunLongitudeOfDay()
{
    QFETCH(QDateTime, now);
    QFETCH(double, longitude);
    QFETCH(QString, constellation);
    const double ls = sunLongitude(dayOfYearNow(now));
    // A fixed tolerance is used because some rows expect 0, where a relative comparison would
    // reject the smallest rounding residue. It is still finer than the sun's motion in one second,
    // about 0.0000114 degrees.
    QVERIFY2(std::fabs(ls - longitude) < 1e-6, qPrintable(QString::number(ls, 'f', 9)));
    QCOMPARE(constellationOf(ls).name, constellation);
}

void TestMoon::constellation_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("record");

    // Angles outside the turn are not wrapped. Below 0 the first sector is taken, though −4.7
    // would wrap to 355.3 in the last; likewise 361.25 stays in the last one.
    QTest::newRow("below 0") << -4.7 << "Овна" << 7;
    QTest::newRow("0") << 0.0 << "Овна" << 7;
    QTest::newRow("29.99") << 29.99 << "Овна" << 7;
    // Each sector spans 30 degrees and includes its lower bound. The record numbers follow the
    // alphabetical order of the Russian names, not the order of the sectors, so they cannot be
    // computed from the angle.
    QTest::newRow("30") << 30.0 << "Тельца" << 12;
    QTest::newRow("60") << 60.0 << "Близнецов" << 1;
    QTest::newRow("90") << 90.0 << "Рака" << 8;
    QTest::newRow("120") << 120.0 << "Льва" << 6;
    QTest::newRow("150") << 150.0 << "Девы" << 4;
    QTest::newRow("180") << 180.0 << "Весов" << 2;
    QTest::newRow("210") << 210.0 << "Скорпиона" << 10;
    QTest::newRow("240") << 240.0 << "Стрельца" << 11;
    QTest::newRow("270") << 270.0 << "Козерога" << 5;
    QTest::newRow("300") << 300.0 << "Водолея" << 3;
    QTest::newRow("329.99") << 329.99 << "Водолея" << 3;
    QTest::newRow("330") << 330.0 << "Рыб" << 9;
    QTest::newRow("above 360") << 361.25 << "Рыб" << 9;
}

void TestMoon::constellation()
{
    QFETCH(double, angle);
    QFETCH(QString, name);
    QFETCH(int, record);
    const Constellation c = constellationOf(angle);
    QCOMPARE(c.name, name);
    QCOMPARE(c.zodiacRecord, record);
}

void TestMoon::sector_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("within");

    QTest::newRow("first sector") << 12.5 << 12.5;
    // The remainder after whole sectors of 30 degrees: 200.25 − 180 = 20.25.
    QTest::newRow("middle") << 200.25 << 20.25;
    QTest::newRow("on a bound") << 90.0 << 0.0;
    // Unlike constellationOf, this does start over above 360, so 361.25 is in the last
    // constellation but only 1.25 degrees into a sector.
    QTest::newRow("above 360") << 361.25 << 1.25;
    // The remainder keeps the sign of the angle instead of being shifted into 0 to 30.
    QTest::newRow("negative") << -4.5 << -4.5;
}

void TestMoon::sector()
{
    QFETCH(double, angle);
    QFETCH(double, within);
    QVERIFY(std::fabs(withinSector(angle) - within) < 1e-9);
}

void TestMoon::degreesMinutesSeconds_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0°0'0\"";
    QTest::newRow("half degree") << 12.5 << "12°30'0\"";
    // Each part is cut to a whole number and the rest multiplied by 60: 0.5125 × 60 = 30.75 gives
    // 30 minutes, and 0.75 × 60 gives 45 seconds.
    QTest::newRow("seconds") << 45.5125 << "45°30'45\"";
    QTest::newRow("negative") << -3.5 << "-3°-30'0\"";
    QTest::newRow("negative seconds") << -45.5125 << "-45°-30'-45\"";
    // The minus goes with each nonzero part. Whole degrees are 0 here and show no sign, so the
    // minutes alone tell that the value is negative.
    QTest::newRow("negative below one degree") << -0.25 << "0°-15'0\"";
}

void TestMoon::degreesMinutesSeconds()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(dms(value), text);
}

void TestMoon::moonLongitudeOutsideTurn_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<double>("day");
    QTest::addColumn<double>("dayOfYear");
    QTest::addColumn<bool>("belowZero");
    QTest::addColumn<QString>("constellation");
    QTest::addColumn<int>("record");

    // Moments found by stepping through the years: the mean longitude just past a whole turn
    // with the periodic terms pulling it back below 0, or pushing it beyond 360.
    QTest::newRow("longitude below 0") << 2027 << 1 << 13.0 << 13.0 << true << "Козерога" << 5;
    // 12 April is day 102 of 2029. Day 77.99 is passed instead because it puts the sun at about
    // 359.99 degrees, so that a moon longitude just above 360 brings the sum over 720.
    QTest::newRow("LC above 720") << 2029 << 4 << 12.125 << 77.99 << false << "Рыб" << 9;
}

void TestMoon::moonLongitudeOutsideTurn()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(double, day);
    QFETCH(double, dayOfYear);
    QFETCH(bool, belowZero);
    QFETCH(QString, constellation);
    QFETCH(int, record);

    const MoonPanel panel = moonPanel(year, month, day, dayOfYear, {}, QLocale::c());
    const MoonPosition &p = panel.position;
    if (belowZero) {
        QVERIFY(p.longitude < 0);
        // Shown as it is, with the minus sign on every part.
        QVERIFY2(panel.longitudeLabel.startsWith(QStringLiteral("Долгота луны -4°-")),
                 qPrintable(panel.longitudeLabel));
    } else {
        QVERIFY(p.longitude > 360);
        // LC in the row's name is this sum of the moon's and the sun's longitudes, the angle from
        // which the moon's constellation is found.
        QVERIFY(p.longitude + p.sunLongitude > 720);
        // Only one turn is taken off: the angle stays above 360.
        QVERIFY(p.constellationAngle > 360);
        QVERIFY(std::fabs(p.constellationAngle - (p.longitude + p.sunLongitude - 360)) < 1e-9);
        QVERIFY2(panel.longitudeLabel.startsWith(QStringLiteral("Долгота луны 361°")),
                 qPrintable(panel.longitudeLabel));
        // The angle within the constellation drops the second turn although constellationAngle
        // keeps it, so the label shows about one degree while the name remains that of the last
        // sector.
        QCOMPARE(panel.moonInConstellationLabel,
                 QStringLiteral("Долгота луны в созвездии ") + dms(p.constellationAngle - 360));
    }
    QCOMPARE(p.moonConstellation.name, constellation);
    // Two spaces stand before the moon's constellation, while the sun's label has one; the
    // comparison is exact.
    QCOMPARE(panel.moonConstellationLabel, QStringLiteral("Луна в созвездии  ") + constellation);
    QCOMPARE(panel.zodiacPicture, record);
}

void TestMoon::panelTexts()
{
    // 1 April 2027 at noon, ten days after the full moon of 22 March, near the last quarter.
    const QDateTime now(QDate(2027, 4, 1), QTime(12, 0));
    const MoonSettings settings{moscowZone, QStringLiteral("55.75"), QStringLiteral("37.62")};
    // The day 1.5 and the day of the year from now describe the same moment, noon on 1 April, and
    // have to be changed together.
    const MoonPanel panel =
        moonPanel(2027, 4, 1.5, dayOfYearNow(now), settings, QLocale(QLocale::Russian));

    QCOMPARE(panel.phaseLabel, waningName);
    // Lunar day 26 means an age from 25 up to 26 days. The name is still the waning one, so the
    // age has not passed 25.38, where the last quarter begins.
    QCOMPARE(panel.ageLabel, QStringLiteral("Возраст луны: 26-й лунный день"));
    QCOMPARE(panel.distanceLabel, QStringLiteral("Расстояние до луны 63,00 земных радиусов"));
    QCOMPARE(panel.latitudeLabel, QStringLiteral("Широта луны 0°-18'-34\""));
    QCOMPARE(panel.longitudeLabel, QStringLiteral("Долгота луны 312°13'42\""));
    QCOMPARE(panel.moonConstellationLabel, QStringLiteral("Луна в созвездии  Водолея"));
    QCOMPARE(panel.sunConstellationLabel, QStringLiteral("Солнце в созвездии Овна"));
    // Noon on 1 April is day 91.5, and 0.98561 × 91.5 − 76.87758 is about 13.3057, or 13°18'20"
    // with the seconds cut off.
    QCOMPARE(panel.sunLongitudeLabel, QStringLiteral("Долгота солнца 13°18'20\""));
    QCOMPARE(panel.sunInConstellationLabel,
             QStringLiteral("Долгота солнца в созвездии 13°18'20\""));
    // The longitudes of moon and sun add up to about 325°32', and 325°32' − 300° leaves 25°32'.
    // The seconds are 3 and not 42 + 20 − 60 = 2 because each label is cut off separately.
    QCOMPARE(panel.moonInConstellationLabel, QStringLiteral("Долгота луны в созвездии 25°32'3\""));
    QCOMPARE(panel.zoneLabel, QStringLiteral("Часовой пояс +03:00"));
    QCOMPARE(panel.placeLabel, QStringLiteral("Широта - 55.75 Долгота - 37.62"));
    QCOMPARE(panel.phasePicture, 22);
    QCOMPARE(panel.zodiacPicture, 3);
}

void TestMoon::panelDistanceFollowsLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("Russian") << QLocale(QLocale::Russian) << ",";
    QTest::newRow("C") << QLocale::c() << ".";
}

void TestMoon::panelDistanceFollowsLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, separator);
    // Over a whole anomalistic month the distance is always two significant digits with two
    // zero decimals, and the rounding is to the nearest whole radius.
    for (int day = 1; day <= 28; ++day) {
        const MoonPanel panel = moonPanel(2027, 2, day + 0.25, 40, {}, locale);
        const double distance = panel.position.distance;
        // Guards the expected text below, which is built for a distance of two whole digits.
        QVERIFY(distance > 55 && distance < 66);
        // The expected number comes from the panel's own distance, so this checks rounding and
        // formatting, not the astronomy. The zeros are literal because rounding comes before the
        // two decimals are written.
        const QString expected = QStringLiteral("Расстояние до луны ") +
                                 QString::number(std::lround(distance)) + separator +
                                 QStringLiteral("00 земных радиусов");
        QCOMPARE(panel.distanceLabel, expected);
    }
}

void TestMoon::panelCopiesPlaceIntoSunWindow_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<double>("day");
    QTest::addColumn<QString>("zoneLabel");
    QTest::addColumn<QString>("sunZone");
    QTest::addColumn<QString>("sunDay");

    // The day 1.99 must arrive as 1: the sun window gets the whole day, cut off and not rounded.
    QTest::newRow("Moscow") << moscowZone << "55.75"
                            << "37.62" << 1.99 << "Часовой пояс +03:00"
                            << "+03"
                            << "1";
    // The place is passed on as text, so a decimal comma and a minus sign reach the sun window
    // unchanged, even under the C locale used here.
    QTest::newRow("west, comma") << QStringLiteral("(UTC-05:00) Богота, Лима, Кито") << "4,6"
                                 << "-74,1" << 31.5 << "Часовой пояс -05:00"
                                 << "-05"
                                 << "31";
    // The label shows the full offset, but the sun window gets +05 and loses the half hour.
    QTest::newRow("half-hour zone keeps the hours")
        << QStringLiteral("(UTC+05:30) Нью-Дели, Мумбаи, Калькутта, Ченнаи") << "28.6"
        << "77.2" << 15.0 << "Часовой пояс +05:30"
        << "+05"
        << "15";
    // Without a zone the label ends after its heading, while the sun window still gets a number,
    // 0.
    QTest::newRow("no zone chosen") << QString() << "55.75"
                                    << "37.62" << 2.0 << "Часовой пояс "
                                    << "0"
                                    << "2";
    // A text that ends inside the offset gives as many characters as it has, so label and sun
    // window both show +0.
    QTest::newRow("short zone name") << QStringLiteral("(UTC+0") << "0"
                                     << "0" << 2.0 << "Часовой пояс +0"
                                     << "+0"
                                     << "2";
}

void TestMoon::panelCopiesPlaceIntoSunWindow()
{
    QFETCH(QString, zone);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(double, day);
    QFETCH(QString, zoneLabel);
    QFETCH(QString, sunZone);
    QFETCH(QString, sunDay);

    const MoonPanel panel = moonPanel(2027, 3, day, 60, {zone, lat, lon}, QLocale::c());
    QCOMPARE(panel.zoneLabel, zoneLabel);
    QCOMPARE(panel.placeLabel,
             QStringLiteral("Широта - ") + lat + QStringLiteral(" Долгота - ") + lon);
    // The longitude goes over as typed, east positive; the zone as its signed hours.
    QCOMPARE(panel.sunFields.latitude, lat);
    QCOMPARE(panel.sunFields.longitude, lon);
    QCOMPARE(panel.sunFields.zone, sunZone);
    QCOMPARE(panel.sunFields.day, sunDay);
    QCOMPARE(panel.sunFields.month, QStringLiteral("3"));
    QCOMPARE(panel.sunFields.year, QStringLiteral("2027"));
}

// No application object is created for these tests, so a test that needs an event loop or
// QCoreApplication cannot be added without changing this macro.
QTEST_APPLESS_MAIN(TestMoon)
#include "tst_moon.moc"
