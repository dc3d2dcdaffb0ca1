/*
 * Checks how the care reminders turn plants, dated records and the production calendar into lines
 * of text, and when ReminderClock shows them. The list functions get a fixed date as today, so the
 * results do not depend on the day of the run. Settings come from small ini files in a temporary
 * folder that lives as long as the test object. In the clock test the reminders and the time are
 * lambdas over local variables, and two clocks use one settings file, which carries what has been
 * shown from the first to the second.
 */
#include "calendar/events.h"
#include "calendar/production.h"
#include "catalogues/care/duelist.h"
#include "catalogues/care/reminders.h"
#include "data/inifile.h"
#include "tests/support/filerewrites.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;
using namespace Kovri::Care;

namespace {

QDate day(const char *iso)
{
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

QStringList texts(const QVector<DueItem> &items)
{
    QStringList out;
    for (const DueItem &i : items)
        out << i.text;
    return out;
}

MyPlant plant(qint64 id, const QString &name, const QDate &lastWatered)
{
    MyPlant p;
    p.id = id;
    p.name = name;
    p.added = day("2026-10-01");
    // Two intervals in days. At the January date asked about below the second one applies: watered
    // on 2026-12-19, plus 14 days, is due on 2027-01-02.
    p.watering = {7, 14};
    p.lastWatered = lastWatered;
    p.lastFed = day("2026-12-30");
    return p;
}

} // namespace

// What the reminders say and when: plants due and overdue, birthdays ahead,
// tomorrow's day off, and each reminder once a day whatever the starts.
class TestReminders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The static counter gives each call a file of its own, ktch1.ini, ktch2.ini and so on, so one
    // data row cannot read the settings of another. The QFile closes as it goes out of scope,
    // before the caller reads the path.
    QString settingsFile(const QByteArray &text)
    {
        static int n = 0;
        const QString path = m_dir.filePath(QStringLiteral("ktch%1.ini").arg(++n));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        return path;
    }

private slots:
    void plantsDueAndOverdue()
    {
        MyPlant room = plant(1, QStringLiteral("Фикус"), day("2026-12-19"));
        room.room = QStringLiteral("Кухня");
        // With 14 days between waterings, plant 3 was due on 2026-12-24, nine days before
        // 2027-01-02, and plant 1 is due on the day itself. Plant 2 is not due until 2027-01-13
        // and is left out. The overdue plant comes first although it was passed last.
        const QVector<DueItem> items =
            plantItems({plant(2, QStringLiteral("Алоэ"), day("2026-12-30")), room,
                        plant(3, QStringLiteral("Пальма"), day("2026-12-10"))},
                       day("2027-01-02"));
        QCOMPARE(texts(items), (QStringList{QStringLiteral("Полить «Пальма»: просрочено на 9 дней"),
                                            QStringLiteral("Полить «Фикус (Кухня)»: сегодня")}));
        QVERIFY(items[0].overdue);
        // The key is built from the plant's id, not its name or room.
        QCOMPARE(items[1].key, QStringLiteral("poliv:1"));
    }

    void birthdaysAhead_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("lines");
        // The window includes its last day: 2026-12-30 plus 3 is 2027-01-02. The number is the
        // year in which the day falls less the year of the record, so 2027 - 1947 = 80 even when
        // asked in 2026.
        QTest::newRow("three days, across the new year")
            << day("2026-12-30") << 3
            << QStringList{QStringLiteral("завтра: Свадьба Ивановых (10 годовщина)"),
                           QStringLiteral("02.01: Бабушка (80 годовщина)")};
        // The record of 31 December is two days past here, so it must not appear.
        QTest::newRow("today") << day("2027-01-02") << 3
                               << QStringList{QStringLiteral("сегодня: Бабушка (80 годовщина)")};
        QTest::newRow("one day ahead leaves the later out")
            << day("2026-12-30") << 1
            << QStringList{QStringLiteral("завтра: Свадьба Ивановых (10 годовщина)")};
    }
    void birthdaysAhead()
    {
        QFETCH(QDate, today);
        QFETCH(int, days);
        QFETCH(QStringList, lines);
        QVector<Calendar::CalendarRecord> records;
        records.append({1, day("1947-01-02"), QStringLiteral("Бабушка"), 0});
        records.append({2, day("2016-12-31"), QStringLiteral("Свадьба Ивановых"), 0});
        // A fixed-date holiday is no birthday.
        records.append({3, day("1900-01-01"), QStringLiteral("Новый год"), 1});
        QCOMPARE(texts(birthdayItems(records, today, days)), lines);
    }

    void tomorrowsDayOff()
    {
        const Calendar::ProductionCalendar calendar = Calendar::ProductionCalendar::shipped();
        // The function is given today and looks at the day after, here 2027-01-01. In the second
        // call 2026-06-05 is a Friday, so the day after is a plain Saturday.
        const QVector<DueItem> off = dayOffItems(calendar, day("2026-12-31"));
        QCOMPARE(off.size(), 1);
        QCOMPARE(off[0].text, QStringLiteral("Завтра выходной: Новогодние каникулы"));
        // An ordinary weekend is not worth a reminder.
        QVERIFY(dayOffItems(calendar, day("2026-06-05")).isEmpty());
    }

    void settings_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("plants");
        QTest::addColumn<bool>("daysOff");
        QTest::addColumn<int>("ahead");
        QTest::newRow("no section: the defaults")
            << QByteArray("[global]\r\n") << true << false << 3;
        QTest::newRow("set") << QByteArray(
                                    "[napominaniya]\r\nrasteniya=0\r\nvyhodnye=1\r\nza=7\r\n")
                             << false << true << 7;
        // A number out of range falls back to the default of 3 and is not cut to the nearest
        // limit.
        QTest::newRow("days out of range")
            << QByteArray("[napominaniya]\r\nza=400\r\n") << true << false << 3;
    }
    void settings()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, plants);
        QFETCH(bool, daysOff);
        QFETCH(int, ahead);
        const ReminderSettings s = readReminderSettings(IniFile(settingsFile(text)));
        QCOMPARE(s.plants, plants);
        QCOMPARE(s.daysOff, daysOff);
        QCOMPARE(s.daysAhead, ahead);
        // No row sets these two, so they must be on by default, also when the section is there.
        QVERIFY(s.tank && s.birthdays);
    }

    // At start and at the first minute of each new day, each reminder once
    // a day: a second start on the same day shows nothing again, a reminder
    // new that day is shown alone.
    void onceADay()
    {
        const QString ini = settingsFile("[global]\r\n");
        QVector<DueItem> due{
            {DueKind::Plants, QStringLiteral("poliv:1"), QStringLiteral("Полить"), false}};
        QDateTime now(day("2027-01-02"), QTime(9, 0));
        // The lambdas hold due and now by reference, so changing the variables later changes what
        // both clocks see.
        auto collect = [&due](const QDate &) { return due; };

        ReminderClock first(collect, ini);
        first.setClock([&now] { return now; });
        // The spy has to be connected before start(), which already emits the first signal.
        QSignalSpy shown(&first, &ReminderClock::remind);
        FileRewrites rewrites(ini);
        QVERIFY(rewrites.isValid());
        first.start();
        QCOMPARE(shown.size(), 1);
        // The day and its shown list in one rewrite, so neither is kept
        // without the other.
        QCOMPARE(rewrites.count(), 1);
        first.check();
        QCOMPARE(shown.size(), 1);

        // The program started again the same day.
        due << DueItem{DueKind::Tank, QStringLiteral("akvarium:1"), QStringLiteral("Подмена"),
                       true};
        ReminderClock second(collect, ini);
        second.setClock([&now] { return now; });
        QSignalSpy again(&second, &ReminderClock::remind);
        second.start();
        QCOMPARE(again.size(), 1);
        // The plant's key is in the file from the first clock, so the tank's reminder is left
        // alone in the signal.
        QCOMPARE(texts(again[0][0].value<QVector<DueItem>>()),
                 QStringList{QStringLiteral("Подмена")});

        // Past midnight the day's reminders wait for its first minute.
        now = QDateTime(day("2027-01-03"), QTime(0, 0, 30));
        second.check();
        QCOMPARE(again.size(), 1);
        now = QDateTime(day("2027-01-03"), QTime(0, 1));
        second.check();
        QCOMPARE(again.size(), 2);
        // The new day starts with an empty shown list, so both reminders come again.
        QCOMPARE(again[1][0].value<QVector<DueItem>>().size(), 2);
        second.check();
        QCOMPARE(again.size(), 2);
    }
};

// A run without a GUI application: code that needs widgets cannot be tested here.
QTEST_GUILESS_MAIN(TestReminders)
#include "tst_reminders.moc"
