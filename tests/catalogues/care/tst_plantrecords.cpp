#include "catalogues/care/plantrecords.h"
#include "data/connection.h"
#include "data/datamodules.h"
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

// Two species of the catalogue with their care texts, and a variety.
const QStringList catalogue = {
    "insert into flora (flora, rus, lat, Poliv, poch) values "
    "(1, 'Фикус Бенджамина', 'Ficus benjamina', 'Летом раз в неделю, зимой раз в две недели.', "
    "'С марта по сентябрь раз в две недели. Зимой не подкармливают.'), "
    "(2, 'Алоэ древовидное', 'Aloe arborescens', 'Поливают, когда земля просохнет.', null)",
    "insert into pic (kod, flora, naz) values (7, 1, 'Кинки')"};

} // namespace

// The user's plants in the houseplant database: older files, the care
// recorded on a chosen day, the history, and a species that left the
// catalogue.
class TestPlantRecords : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString folder(const QString &name) { return TestCare::moduleFolder(m_dir, name); }

    QString floraFile(const QString &f)
    {
        return Fixture::make(Schema::Database::Flora,
                             f + QLatin1String(HouseplantsModule::fileName), Fixture::aquaPassword,
                             catalogue);
    }

private slots:
    // A file of an earlier version gets the plants and their history when
    // opened for writing; a read-only one stays byte for byte and reads an
    // empty list all the same.
    void olderFileGetsTheTables_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("a file that takes changes") << true;
        QTest::newRow("a read-only file") << false;
    }
    void olderFileGetsTheTables()
    {
        QFETCH(bool, writable);
        const QString f = folder(QStringLiteral("older%1").arg(writable));
        const QString path = f + QLatin1String(HouseplantsModule::fileName);
        Fixture::older(Schema::Database::Flora, path, Fixture::aquaPassword, catalogue);
        QVERIFY(!Fixture::hasTable(path, Fixture::aquaPassword, QStringLiteral("moi")));
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        TestCare::openOnce<HouseplantsModule>(f, path, writable, [](HouseplantsModule &module) {
            QCOMPARE(readMyPlants(*module.mainConnection()).size(), 0);
            QCOMPARE(module.flora->recordCount(), 2);
        });
        for (const char *table : {"moi", "uhod"})
            QCOMPARE(Fixture::hasTable(path, Fixture::aquaPassword, QLatin1String(table)),
                     writable);
        if (!writable) {
            QFile after(path);
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(after.readAll(), bytes);
        }
    }

    // Copies made by an earlier version, without the tables, and new ones
    // with them are both whole files of the layout.
    void copiesWithAndWithoutThePlantsAreWhole()
    {
        const QString f = folder(QStringLiteral("copies"));
        const QString oldCopy =
            Fixture::older(Schema::Database::Flora, f + "old.mdb", Fixture::aquaPassword);
        const QString newCopy =
            Fixture::make(Schema::Database::Flora, f + "new.mdb", Fixture::aquaPassword);
        QVERIFY(Fixture::hasTable(newCopy, Fixture::aquaPassword, QStringLiteral("uhod")));
        DatabaseFile::verify(oldCopy, Fixture::aquaPassword, Schema::Database::Flora);
        DatabaseFile::verify(newCopy, Fixture::aquaPassword, Schema::Database::Flora);
    }

    // The species offered with the intervals their care texts state.
    void speciesOfferTheirIntervals()
    {
        const QString f = folder(QStringLiteral("species"));
        const auto c = Fixture::open(floraFile(f), Fixture::aquaPassword);
        const QVector<SpeciesChoice> species = catalogueSpecies(*c);
        QCOMPARE(species.size(), 2);
        QCOMPARE(species[1].name, QStringLiteral("Фикус Бенджамина"));
        QCOMPARE(species[1].watering, (SeasonDays{7, 14}));
        QCOMPARE(species[1].feeding, (SeasonDays{14, std::nullopt}));
        QCOMPARE(species[0].watering, SeasonDays{});
        const QVector<VarietyChoice> varieties = catalogueVarieties(*c, 1);
        QCOMPARE(varieties.size(), 1);
        QCOMPARE(varieties[0].name, QStringLiteral("Кинки"));
    }

    // "Полито" on a chosen day counts from that day; the history lists the
    // care newest first, whatever order it was entered in; a removed entry
    // moves the due day back.
    void careOnAChosenDay()
    {
        const QString f = folder(QStringLiteral("care"));
        const auto c = Fixture::open(floraFile(f), Fixture::aquaPassword);
        MyPlant p;
        p.species = 1;
        p.speciesName = QStringLiteral("Фикус Бенджамина");
        p.name = QStringLiteral("Фикус у окна");
        p.room = QStringLiteral("Кухня");
        p.added = day("2026-12-01");
        p.watering = {7, 14};
        p.feeding = {14, std::nullopt};
        p.id = addMyPlant(*c, p);
        QVERIFY(p.id > 0);

        QVector<MyPlant> read = readMyPlants(*c);
        QCOMPARE(read.size(), 1);
        // Never watered: due from the day it came; never fed: from spring.
        QCOMPARE(read[0].wateringDue(), day("2026-12-01"));
        QCOMPARE(read[0].feedingDue(), day("2027-03-01"));

        const qint64 late = recordCare(*c, p.id, Work::Watering, day("2026-12-28"));
        recordCare(*c, p.id, Work::Watering, day("2026-12-14"));
        recordCare(*c, p.id, Work::Feeding, day("2026-12-20"));
        read = readMyPlants(*c);
        QCOMPARE(read[0].lastWatered, day("2026-12-28"));
        QCOMPARE(read[0].wateringDue(), day("2027-01-11"));
        QCOMPARE(read[0].feedingDue(), day("2027-03-01"));

        const QVector<CareEntry> history = careHistory(*c, p.id);
        QCOMPARE(history.size(), 3);
        QCOMPARE(history[0].day, day("2026-12-28"));
        QCOMPARE(history[1].work, Work::Feeding);
        QCOMPARE(history[2].day, day("2026-12-14"));

        removeCare(*c, late);
        QCOMPARE(readMyPlants(*c)[0].wateringDue(), day("2026-12-28"));
        removeMyPlant(*c, p.id);
        QCOMPARE(readMyPlants(*c).size(), 0);
        QCOMPARE(careHistory(*c, p.id).size(), 0);
    }

    // A species deleted from the catalogue leaves the plant on the list,
    // named as it was, with its schedule and history; renaming the species
    // shows the new name.
    void speciesDeletedFromTheCatalogue()
    {
        const QString f = folder(QStringLiteral("deleted"));
        const auto c = Fixture::open(floraFile(f), Fixture::aquaPassword);
        MyPlant p;
        p.species = 1;
        p.speciesName = QStringLiteral("Фикус Бенджамина");
        p.variety = 7;
        p.varietyName = QStringLiteral("Кинки");
        p.added = day("2026-12-01");
        p.watering = {7, 14};
        p.id = addMyPlant(*c, p);
        recordCare(*c, p.id, Work::Watering, day("2026-12-20"));

        c->exec(QStringLiteral("update flora set rus = 'Фикус маленький' where flora = 1"));
        QCOMPARE(readMyPlants(*c)[0].speciesName, QStringLiteral("Фикус маленький"));
        QVERIFY(!readMyPlants(*c)[0].speciesGone);

        c->exec(
            QStringLiteral("delete from flora where flora = 1; delete from pic where flora = 1"));
        const MyPlant gone = readMyPlants(*c).value(0);
        QCOMPARE(gone.id, p.id);
        QVERIFY(gone.speciesGone);
        QCOMPARE(gone.speciesName, QStringLiteral("Фикус Бенджамина"));
        QCOMPARE(gone.shownName(), QStringLiteral("Кинки"));
        QCOMPARE(gone.watering, (SeasonDays{7, 14}));
        QCOMPARE(gone.wateringDue(), day("2027-01-03"));
        QCOMPARE(careHistory(*c, p.id).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPlantRecords)
#include "tst_plantrecords.moc"
