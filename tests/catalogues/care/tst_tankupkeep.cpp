/*
 * Tests the record of work done on the tank and the dates worked out from it. Database files are
 * built by the fixtures in folders of a temporary directory, opened through AquariumModule, and
 * read through the module's connection. Reading merges the work recorded directly with what the
 * journal entries imply, and lastDone() then picks the latest date of a kind from that merged
 * list. The schedule is kept apart from the database, in the ini file, and upkeepDue() joins a
 * last date and an interval into the next date.
 */
#include "catalogues/care/tankupkeep.h"
#include "catalogues/planner/journalrecords.h"
#include "data/connection.h"
#include "data/datamodules.h"
#include "data/inifile.h"
#include "maintenance/databasefile.h"
#include "tests/data/fixtures.h"
#include "tests/support/carefolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;
using namespace Kovri::Care;

namespace {

using TestCare::day;

} // namespace

// The tank's upkeep: the work recorded in the aquarium database, the
// journal's water changes and tests counting as done, the schedule in the
// settings file, and older files.
class TestTankUpkeep : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString folder(const QString &name) { return TestCare::moduleFolder(m_dir, name); }

private slots:
    // An earlier version's file gets the table when opened for writing; a
    // read-only one reads the journal's work all the same; its copies and
    // the new ones are whole files of the layout.
    void olderFiles_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("a file that takes changes") << true;
        QTest::newRow("a read-only file") << false;
    }
    void olderFiles()
    {
        QFETCH(bool, writable);
        // The flag becomes 1 or 0 in the folder name, so the two rows do not share a file.
        const QString f = folder(QStringLiteral("older%1").arg(writable));
        const QString path = f + QLatin1String(AquariumModule::fileName);
        Fixture::older(Schema::Database::Aquarium, path, Fixture::aquaPassword);
        DatabaseFile::verify(path, Fixture::aquaPassword, Schema::Database::Aquarium);
        // A QCOMPARE that fails in here returns from the lambda alone; the test is marked as
        // failed, but the lines after openOnce still run.
        TestCare::openOnce<AquariumModule>(f, path, writable, [](AquariumModule &module) {
            QCOMPARE(readUpkeep(*module.mainConnection()).size(), 0);
        });
        // Opening for writing adds the table; opening read-only must leave the file without it,
        // and reading must still give an empty list rather than an error.
        QCOMPARE(Fixture::hasTable(path, Fixture::aquaPassword, QStringLiteral("obsluga")),
                 writable);
        DatabaseFile::verify(path, Fixture::aquaPassword, Schema::Database::Aquarium);
    }

    // Work recorded here and the journal's water changes and tests, newest
    // first; the last of each kind whichever recorded it.
    void journalCountsAsDone()
    {
        const QString f = folder(QStringLiteral("journal"));
        Fixture::make(Schema::Database::Aquarium, f + QLatin1String(AquariumModule::fileName),
                      Fixture::aquaPassword);
        AquariumModule module;
        module.setPassword(Fixture::aquaPassword);
        module.open(f);
        Connection &c = *module.mainConnection();
        recordUpkeep(c, TankWork::WaterChange, day("2026-12-20"));
        // The id is kept so that this one record can be removed at the end.
        const qint64 filter = recordUpkeep(c, TankWork::FilterCleaning, day("2026-12-01"));
        Planner::JournalEntry change;
        change.when = QDateTime(day("2026-12-27"), QTime(10, 0));
        change.waterChange = 25;
        Planner::addJournalEntry(c, change);
        Planner::JournalEntry test;
        test.when = QDateTime(day("2026-12-30"), QTime(19, 0));
        test.values[size_t(Planner::Measure::Nitrate)] = 20;
        Planner::addJournalEntry(c, test);
        // An entry with just a note is no work: it is the newest of the five records, yet must not
        // appear in the list.
        Planner::JournalEntry note;
        note.when = QDateTime(day("2026-12-31"), QTime(9, 0));
        note.note = QStringLiteral("Новая рыбка");
        Planner::addJournalEntry(c, note);

        const QVector<UpkeepEntry> all = readUpkeep(c);
        // Two recorded works, one water change and one test from the journal.
        QCOMPARE(all.size(), 4);
        QCOMPARE(all[0].work, TankWork::WaterTest);
        QVERIFY(all[0].fromJournal());
        // The journal's change of 27 December is later than the one recorded for the 20th, so it
        // wins.
        QCOMPARE(lastDone(all, TankWork::WaterChange), day("2026-12-27"));
        QCOMPARE(lastDone(all, TankWork::FilterCleaning), day("2026-12-01"));
        QCOMPARE(lastDone(all, TankWork::WaterTest), day("2026-12-30"));
        removeUpkeep(c, filter);
        // With its one record gone the work counts as never done, which is an invalid date.
        QVERIFY(!lastDone(readUpkeep(c), TankWork::FilterCleaning).isValid());
    }

    void schedule()
    {
        const QString ini = folder(QStringLiteral("ini")) + QStringLiteral("ktch.ini");
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[akvarium]\r\npodmena=7\r\nfiltr=abc\r\ntest=9999\r\n");
        // Closed first, so that the text is on disk before IniFile reads it.
        file.close();
        IniFile settings(ini);
        TankSchedule s = readTankSchedule(settings);
        QCOMPARE(s.waterChange, 7);
        // Text that is no number and a number too large both read as 0, which means no schedule.
        QCOMPARE(s.filterCleaning, 0);
        QCOMPARE(s.waterTest, 0);
        s.filterCleaning = 30;
        s.waterChange = 0;
        writeTankSchedule(settings, s);
        // A new IniFile on the same path shows that the values reached the file.
        const TankSchedule back = readTankSchedule(IniFile(ini));
        QCOMPARE(back.waterChange, 0);
        QCOMPARE(back.filterCleaning, 30);
    }

    void due_data()
    {
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("due");
        QTest::newRow("a week after") << day("2026-12-28") << 7 << day("2027-01-04");
        // Work with an interval but no last date is due at once, on the date passed as today.
        QTest::newRow("never done: today") << QDate() << 7 << day("2027-01-02");
        // An interval of 0 gives an invalid date, whatever the last date is.
        QTest::newRow("no schedule") << day("2026-12-28") << 0 << QDate();
    }
    void due()
    {
        QFETCH(QDate, last);
        QFETCH(int, days);
        QFETCH(QDate, due);
        QCOMPARE(upkeepDue(last, days, day("2027-01-02")), due);
    }
};

QTEST_GUILESS_MAIN(TestTankUpkeep)
#include "tst_tankupkeep.moc"
