/*
 * Checks the list of time zones and the functions that read an offset from an entry's text or look
 * an entry up by its position. The list tests walk the real list, while the offset tests feed
 * hand-written strings, malformed ones included, to the three readers. The position tests take
 * their expected names from the list itself, so they hold when entries are added. The tests have
 * no order among themselves and share no state but the list.
 */
#include "calendar/timezones.h"

#include <QSet>
#include <QtTest>

using namespace Kovri;

using namespace Kovri::Calendar;

class TestTimeZones : public QObject
{
    Q_OBJECT

private slots:
    void listIsSortedAndStable();
    void everyEntryHasItsOffset();
    void offsetCharacters_data();
    void offsetCharacters();
    void entryAtPosition_data();
    void entryAtPosition();
};

void TestTimeZones::listIsSortedAndStable()
{
    const QStringList &names = timeZoneNames();
    QVERIFY(names.size() >= 40);
    QVERIFY(names.size() <= 100);
    // The order is by character, not by offset: '+' sorts before '-', so zones east of Greenwich
    // come first. The strict comparison also rejects neighbours that differ in case alone.
    for (int i = 1; i < names.size(); ++i) {
        QVERIFY2(QString::compare(names[i - 1], names[i], Qt::CaseInsensitive) < 0,
                 qPrintable(names[i - 1] + " / " + names[i]));
    }
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    QVERIFY(names.contains(QStringLiteral("(UTC+03:00) Москва, Санкт-Петербург")));
    QVERIFY(names.contains(QStringLiteral("(UTC+02:00) Калининград")));
    QVERIFY(names.contains(QStringLiteral("(UTC+12:00) Петропавловск-Камчатский, Анадырь")));
    // The same object every time: the stored position must keep its meaning during a run.
    QCOMPARE(&timeZoneNames(), &names);
}

void TestTimeZones::everyEntryHasItsOffset()
{
    QSet<int> offsets;
    for (const QString &name : timeZoneNames()) {
        QVERIFY2(name.startsWith(QStringLiteral("(UTC")), qPrintable(name));
        // "(UTC+03:00" fills positions 0 to 9, so the bracket and the blank must be at 10 and 11.
        QCOMPARE(name.mid(10, 2), QStringLiteral(") "));
        const std::optional<int> minutes = timeZoneOffsetMinutes(name);
        QVERIFY2(minutes.has_value(), qPrintable(name));
        QVERIFY(*minutes >= -12 * 60 && *minutes <= 14 * 60);
        offsets.insert(*minutes);
    }
    // Every whole-hour zone of the world from UTC-12 to UTC+14 is there.
    for (int h = -12; h <= 14; ++h)
        QVERIFY2(offsets.contains(h * 60), qPrintable(QString::number(h)));
}

void TestTimeZones::offsetCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("hours");
    // -1 stands for "no value"; no row has a real offset of -1 minute.
    QTest::addColumn<int>("minutes");

    QTest::newRow("Moscow") << QStringLiteral("(UTC+03:00) Москва, Санкт-Петербург") << "+03:00"
                            << "+03" << 180;
    QTest::newRow("west of Greenwich")
        << QStringLiteral("(UTC-05:00) Богота, Лима, Кито") << "-05:00"
        << "-05" << -300;
    // The sign covers the minutes too: -(3 * 60 + 30) = -210, not -150.
    QTest::newRow("half hour west") << QStringLiteral("(UTC-03:30) Ньюфаундленд") << "-03:30"
                                    << "-03" << -210;
    QTest::newRow("quarter hour east") << QStringLiteral("(UTC+05:45) Катманду") << "+05:45"
                                       << "+05" << 345;
    QTest::newRow("GMT form") << QStringLiteral("(GMT+03:00) Moscow") << "+03:00"
                              << "+03" << 180;
    // Seven characters: from position 4 just "+03" is left, which serves both texts, but without
    // minutes there is no number.
    QTest::newRow("shorter than ten") << QStringLiteral("(UTC+03") << "+03"
                                      << "+03" << -1;
    QTest::newRow("four characters") << QStringLiteral("(UTC") << ""
                                     << "" << -1;
    QTest::newRow("empty") << QString() << ""
                           << "" << -1;
    // The texts are cut by position, not by meaning: six and three characters from position 4,
    // whatever stands there. Only the number tells that this is no offset.
    QTest::newRow("no offset") << QStringLiteral("(UTC) Coordinated") << ") Coor"
                               << ") C" << -1;
}

void TestTimeZones::offsetCharacters()
{
    QFETCH(QString, name);
    QFETCH(QString, offset);
    QFETCH(QString, hours);
    QFETCH(int, minutes);
    QCOMPARE(timeZoneOffsetText(name), offset);
    QCOMPARE(timeZoneHoursText(name), hours);
    QCOMPARE(timeZoneOffsetMinutes(name).value_or(-1), minutes);
}

void TestTimeZones::entryAtPosition_data()
{
    const QStringList &names = timeZoneNames();
    QTest::addColumn<QString>("chas");
    QTest::addColumn<QString>("name");

    QTest::newRow("first") << "0" << names.first();
    QTest::newRow("last") << QString::number(names.size() - 1) << names.last();
    // The entry must exist, since at() does not accept the -1 of a failed search.
    const int moscow = names.indexOf(QStringLiteral("(UTC+03:00) Москва, Санкт-Петербург"));
    QTest::newRow("Moscow") << QString::number(moscow) << names.at(moscow);
    QTest::newRow("blanks around") << QStringLiteral(" %1 ").arg(moscow) << names.at(moscow);
    // Positions count from 0, so the size is the first one outside the list.
    QTest::newRow("past the end") << QString::number(names.size()) << QString();
    QTest::newRow("negative") << "-1" << QString();
    QTest::newRow("not a number") << "Москва" << QString();
    QTest::newRow("fraction") << "3.5" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestTimeZones::entryAtPosition()
{
    QFETCH(QString, chas);
    QFETCH(QString, name);
    // QCOMPARE takes a null and an empty string as equal, so either passes for "no entry".
    QCOMPARE(timeZoneNameAt(chas), name);
}

QTEST_APPLESS_MAIN(TestTimeZones)
#include "tst_timezones.moc"
