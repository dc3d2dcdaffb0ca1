/*
 * Tests the water journal against real database files in a temporary folder, then its calculations
 * on entries held in memory. The file tests create a database through Fixture, open it through
 * AquariumModule and pass the module's connection to the journal functions; the password is set
 * before the module opens. Readings hold one optional per measure, so "not taken" and 0 stay apart
 * all the way to the file and back. The remaining tests cover mixing water, the chart band taken
 * from a plan and the latest reading of each measure.
 */
#include "catalogues/planner/journalrecords.h"
#include "catalogues/planner/waterjournal.h"
#include "data/connection.h"
#include "data/datamodules.h"
#include "maintenance/databasefile.h"
#include "tests/data/fixtures.h"
#include "tests/support/carefolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;
using namespace Kovri::Planner;

namespace {

Readings readings(std::initializer_list<std::pair<Measure, double>> values)
{
    // The braces leave each measure without a value, and the loop then fills those listed. If a
    // measure were listed twice, the later one would win.
    Readings r{};
    for (const auto &[m, v] : values)
        r[size_t(m)] = v;
    return r;
}

QDateTime at(const char *text)
{
    // Uses the journal's own parser, so the tests write times in the form it reads, as in
    // "2027-01-02 19:30".
    return journalTimeFromText(QLatin1String(text));
}

} // namespace

// Lets Readings be a column type in waterChange_data().
Q_DECLARE_METATYPE(Kovri::Planner::Readings)

// The journal of water tests: its table in the aquarium database, older
// files, and the arithmetic of a water change.
class TestWaterJournal : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // All tests share one temporary directory, removed when the test object goes; each asks for a
    // folder under its own name so that their databases do not meet. Callers append the file name
    // directly to the result.
    QString folder(const QString &name) { return TestCare::moduleFolder(m_dir, name); }

private slots:
    // A file of an earlier version has no journal: opened to be written it
    // gets the table, empty; a read-only one stays as it is, byte for byte,
    // and reads an empty journal all the same.
    void olderFileGetsTheJournal_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("a file that takes changes") << true;
        QTest::newRow("a read-only file") << false;
    }
    void olderFileGetsTheJournal()
    {
        QFETCH(bool, writable);
        // The flag becomes part of the name, giving "older1" and "older0", so the second row does
        // not run into the file left by the first.
        const QString f = folder(QStringLiteral("older%1").arg(writable));
        const QString path = f + QLatin1String(AquariumModule::fileName);
        Fixture::older(Schema::Database::Aquarium, path, Fixture::aquaPassword,
                       {"insert into a (Naz, Rus) values ('Paracheirodon innesi', 'Неон')"});
        // Makes sure of the starting point: if the table were already there, finding it after
        // opening would prove nothing.
        QVERIFY(!Fixture::hasTable(path, Fixture::aquaPassword, QStringLiteral("zhurnal")));
        // The bytes are taken before the module touches the file, and the local QFile closes as
        // the lambda returns. A failed open yields an empty array, which the comparison at the end
        // would expose in the read-only case.
        const QByteArray before = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        TestCare::openOnce<AquariumModule>(f, path, writable, [](AquariumModule &module) {
            // A failed check in here leaves just the lambda, so the checks after openOnce still
            // run.
            QCOMPARE(readJournal(*module.mainConnection()).size(), 0);
            // The record inserted above must still be there once the file has been opened, with
            // the table added or not.
            QCOMPARE(module.a->recordCount(), 1);
        });
        // Asked of the file itself: the empty journal read above looks the same with and without a
        // table, so this is what tells the two rows apart.
        QCOMPARE(Fixture::hasTable(path, Fixture::aquaPassword, QStringLiteral("zhurnal")),
                 writable);
        if (!writable) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
    }

    // A copy of an earlier version, without the journal, is still a whole
    // file of the layout, as is a new file with it.
    void copiesWithAndWithoutTheJournalAreWhole()
    {
        const QString f = folder(QStringLiteral("copies"));
        const QString oldCopy =
            Fixture::older(Schema::Database::Aquarium, f + "old.mdb", Fixture::aquaPassword);
        const QString newCopy =
            Fixture::make(Schema::Database::Aquarium, f + "new.mdb", Fixture::aquaPassword);
        QVERIFY(Fixture::hasTable(newCopy, Fixture::aquaPassword, QStringLiteral("zhurnal")));
        // No result is compared here; the test passes when both calls return normally, for the
        // older layout as well as the new one.
        DatabaseFile::verify(oldCopy, Fixture::aquaPassword, Schema::Database::Aquarium);
        DatabaseFile::verify(newCopy, Fixture::aquaPassword, Schema::Database::Aquarium);
    }

    // What is stored reads back as it was: readings not taken stay empty
    // (not 0), entries come oldest first whatever order they were made in,
    // an edit and a removal reach the file.
    void storesAndReadsEntries()
    {
        const QString f = folder(QStringLiteral("store"));
        Fixture::make(Schema::Database::Aquarium, f + QLatin1String(AquariumModule::fileName),
                      Fixture::aquaPassword);
        AquariumModule module;
        module.setPassword(Fixture::aquaPassword);
        module.open(f);
        // The reference belongs to the module's connection, so it is not used after module.close()
        // below.
        Connection &c = *module.mainConnection();

        // The later entry is stored first, so reading in order of insertion would return the two
        // the wrong way round.
        JournalEntry later;
        later.when = at("2027-01-02 19:30");
        later.values = readings({{Measure::Ph, 6.8}, {Measure::Nitrate, 25}});
        later.note = QStringLiteral("Внесено удобрение");
        JournalEntry earlier;
        earlier.when = at("2027-01-01 08:05");
        // Ammonia of 0 next to an absent pH shows whether the table keeps a measured zero apart
        // from an empty field.
        earlier.values = readings({{Measure::Temperature, 25.5}, {Measure::Ammonia, 0}});
        earlier.waterChange = 30;
        // The new id is put back into the entry because the update and the removal further down
        // find their rows by it.
        later.id = addJournalEntry(c, later);
        earlier.id = addJournalEntry(c, earlier);
        QVERIFY(later.id > 0 && earlier.id > 0 && later.id != earlier.id);

        QVector<JournalEntry> read = readJournal(c);
        // Checked before the entries are indexed; a wrong count ends the slot here.
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].id, earlier.id);
        QCOMPARE(read[0].when, earlier.when);
        QCOMPARE(read[0].value(Measure::Temperature), std::optional<double>(25.5));
        // Zero ammonia is a reading; no pH is none.
        QCOMPARE(read[0].value(Measure::Ammonia), std::optional<double>(0.0));
        QVERIFY(!read[0].value(Measure::Ph));
        QCOMPARE(read[0].waterChange, std::optional<double>(30));
        QCOMPARE(read[1].value(Measure::Ph), std::optional<double>(6.8));
        QVERIFY(!read[1].waterChange);
        QCOMPARE(read[1].note, QStringLiteral("Внесено удобрение"));

        later.values[size_t(Measure::Ph)] = 7.1;
        // Clearing a reading has to empty the stored field. An update that wrote just the values
        // present would leave the old 25 behind.
        later.values[size_t(Measure::Nitrate)].reset();
        updateJournalEntry(c, later);
        removeJournalEntry(c, earlier.id);
        module.close();

        // A second module opens the same folder after the first has closed, so what it reads must
        // have come from the file.
        AquariumModule again;
        again.setPassword(Fixture::aquaPassword);
        again.open(f);
        read = readJournal(*again.mainConnection());
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].value(Measure::Ph), std::optional<double>(7.1));
        QVERIFY(!read[0].value(Measure::Nitrate));
    }

    // (1 − s) × tank + s × tap, worked out by hand.
    void waterChange_data()
    {
        QTest::addColumn<Readings>("tank");
        QTest::addColumn<Readings>("tap");
        QTest::addColumn<double>("percent");
        QTest::addColumn<Readings>("after");
        // With s = 0.3: nitrate 0.7 × 45 + 0 = 31.5, GH 0.7 × 12 + 0.3 × 6 = 10.2 and KH 0.7 × 6 +
        // 0.3 × 3 = 5.1.
        QTest::newRow("a third of nitrate-free water")
            << readings({{Measure::Nitrate, 45}, {Measure::Gh, 12}, {Measure::Kh, 6}})
            << readings({{Measure::Nitrate, 0}, {Measure::Gh, 6}, {Measure::Kh, 3}}) << 30.0
            << readings({{Measure::Nitrate, 31.5}, {Measure::Gh, 10.2}, {Measure::Kh, 5.1}});
        // 0.75 × 26 + 0.25 × 18 = 19.5 + 4.5 = 24.
        QTest::newRow("cold water cools the tank")
            << readings({{Measure::Temperature, 26}}) << readings({{Measure::Temperature, 18}})
            << 25.0 << readings({{Measure::Temperature, 24}});
        QTest::newRow("half and half, nitrite too")
            << readings({{Measure::Nitrite, 0.5}, {Measure::Nitrate, 10}})
            << readings({{Measure::Nitrite, 0}, {Measure::Nitrate, 20}}) << 50.0
            << readings({{Measure::Nitrite, 0.25}, {Measure::Nitrate, 15}});
        // pH is logarithmic, so it is left out even though both sides are known. KH lacks the
        // tap's value and stays empty, while GH is 0.9 × 8 + 0.1 × 16 = 8.8.
        QTest::newRow("pH is no mean; an unknown side leaves a value unknown")
            << readings({{Measure::Ph, 6.5}, {Measure::Gh, 8}, {Measure::Kh, 4}})
            << readings({{Measure::Ph, 7.5}, {Measure::Gh, 16}}) << 10.0
            << readings({{Measure::Gh, 8.8}});
        QTest::newRow("no change leaves the tank")
            << readings({{Measure::Nitrate, 40}}) << readings({{Measure::Nitrate, 0}}) << 0.0
            << readings({{Measure::Nitrate, 40}});
        QTest::newRow("all the water changed")
            << readings({{Measure::Nitrate, 40}}) << readings({{Measure::Nitrate, 5}}) << 100.0
            << readings({{Measure::Nitrate, 5}});
    }
    void waterChange()
    {
        QFETCH(Readings, tank);
        QFETCH(Readings, tap);
        QFETCH(double, percent);
        QFETCH(Readings, after);
        const JournalEntry e = afterWaterChange(tank, tap, percent, at("2027-01-02 10:00"));
        // Goes through all measures and not just those of the row, so a value that turns up where
        // none is expected fails too.
        for (const Measure m : allMeasures()) {
            const auto want = after[size_t(m)];
            const auto got = e.value(m);
            QVERIFY2(got.has_value() == want.has_value(), qPrintable(measureInfo(m).name));
            // Both sides are known to agree on having a value by now, so reading got is defined
            // whenever want is set. The small tolerance allows for binary fractions, as in 0.7 ×
            // 45.
            if (want)
                QVERIFY2(qAbs(*got - *want) < 1e-9,
                         qPrintable(measureInfo(m).name + QString::number(*got)));
        }
        // The entry records the share changed as well as the result, in percent and not as a
        // fraction.
        QCOMPARE(e.waterChange, std::optional<double>(percent));
        QCOMPARE(e.when, at("2027-01-02 10:00"));
    }

    void waterChangeNote()
    {
        // Empty readings and a null time are enough, as the note depends on the percentage alone:
        // whole numbers get no decimals, others a comma.
        QCOMPARE(afterWaterChange({}, {}, 30, {}).note, QStringLiteral("Подмена воды 30 %"));
        QCOMPARE(afterWaterChange({}, {}, 12.5, {}).note, QStringLiteral("Подмена воды 12,5 %"));
    }

    // The band is the planner's common range; an open bound reaches the
    // scale's edge; no band where the list says nothing or cannot agree.
    void chartBandFromThePlan()
    {
        // Sets one water parameter and leaves the rest unknown, so a name may stand in the list
        // once for each parameter it speaks about.
        auto fish = [](const char *name, Water w, double low, double high) {
            Species s;
            s.name = QLatin1String(name);
            s.water[size_t(w)] = {low, high};
            return s;
        };
        const Plan p = plan({fish("Неон", Water::Ph, 5.5, 7.0), fish("Гуппи", Water::Ph, 6.5, 8),
                             fish("Гуппи", Water::Temperature, 22, 0),
                             fish("Дискус", Water::Gh, 1, 4), fish("Цихлида", Water::Gh, 10, 20)});
        const std::optional<Range> ph = chartBand(Measure::Ph, p);
        // The optional is checked first because the lines below read through it. The minima are
        // 5.5 and 6.5 and the maxima 7.0 and 8, which gives 6.5–7.0.
        QVERIFY(ph);
        QCOMPARE(ph->low, 6.5);
        QCOMPARE(ph->high, 7.0);
        const std::optional<Range> t = chartBand(Measure::Temperature, p);
        QVERIFY(t);
        // Only the minimum is known here, since 0 stands for an unknown maximum; the top of the
        // band is therefore taken from waterScale().
        QCOMPARE(t->low, 22.0);
        QCOMPARE(t->high, waterScale(Water::Temperature).high);
        QVERIFY(!chartBand(Measure::Gh, p)); // 1–4 and 10–20 do not meet
        QVERIFY(!chartBand(Measure::Kh, p)); // nobody said
        QVERIFY(!chartBand(Measure::Nitrate, p));
    }

    // The tank's values are the latest reading of each, wherever it is.
    void latestReadingOfEach()
    {
        // The entries are passed as 1, 3 and 2 January, so the choice has to go by time: going by
        // position would give c's pH of 6.8 and not b's 7.0.
        JournalEntry a, b, c;
        a.when = at("2027-01-01 10:00");
        a.values = readings({{Measure::Nitrate, 10}, {Measure::Ph, 6.5}});
        b.when = at("2027-01-03 10:00");
        b.values = readings({{Measure::Ph, 7.0}});
        c.when = at("2027-01-02 10:00");
        c.values = readings({{Measure::Ph, 6.8}, {Measure::Nitrate, 20}});
        const Readings r = latestReadings({a, b, c});
        QCOMPARE(r[size_t(Measure::Ph)], std::optional<double>(7.0));
        // The newest entry has no nitrate, so the search goes back to 2 January and finds 20, not
        // the 10 of the day before.
        QCOMPARE(r[size_t(Measure::Nitrate)], std::optional<double>(20));
        QVERIFY(!r[size_t(Measure::Gh)]);
    }
};

// The file tests run under a core application without a GUI.
QTEST_GUILESS_MAIN(TestWaterJournal)
#include "tst_waterjournal.moc"
