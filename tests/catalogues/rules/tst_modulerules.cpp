// What every post of a data module's records does once its rules are in
// place: the change stamps and the kind of an aquarium family, without a
// window.
#include "catalogues/rules/modulerules.h"
#include "data/datamodules.h"
#include "tests/data/fixtures.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

using namespace Kovri;

class ModuleRulesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_folder;
    RecipesModule m_kitchen;
    AquariumModule m_aquarium;
    HouseplantsModule m_flora;

    Dataset *dataset(const QString &name)
    {
        for (Dataset *d : {m_kitchen.recept, m_aquarium.a, m_aquarium.rast, m_aquarium.Bol,
                           m_aquarium.sem, m_aquarium.Semrast, m_flora.flora})
            if (d->objectName() == name)
                return d;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_folder = m_dir.path() + QLatin1Char('/');
        QDir(m_folder).mkdir(QStringLiteral("db"));
        Fixture::kitchen(m_folder + QLatin1String(RecipesModule::fileName));
        Fixture::make(Schema::Database::Aquarium,
                      m_folder + QLatin1String(AquariumModule::fileName), Fixture::aquaPassword,
                      {"insert into sem (sem, semm, tip) values ('Харациновые', 1, 1), "
                       "('Ароидные', 2, 2)",
                       "insert into a (Naz, Rus, sem, Data) values "
                       "('Paracheirodon innesi', 'Неон', 1, '2020-01-01')",
                       "insert into rast (Naz, sem, data) values ('Anubias nana', 2, '2020-01-01')",
                       "insert into bol (Naz, data) values ('Ихтиофтириоз', '2020-01-01')"});
        Fixture::make(Schema::Database::Flora,
                      m_folder + QLatin1String(HouseplantsModule::fileName), Fixture::aquaPassword,
                      {"insert into sem (naz, sem) values ('Тутовые', 1)",
                       "insert into flora (flora, rus, lat, sem, Temp, data) values "
                       "(1, 'Фикус Бенджамина', 'Ficus benjamina', 1, '18-23', '2020-01-01')"});
        m_kitchen.setPassword(Fixture::kitchenPassword);
        m_kitchen.open(m_folder);
        m_aquarium.setPassword(Fixture::aquaPassword);
        m_aquarium.open(m_folder);
        m_flora.setPassword(Fixture::aquaPassword);
        m_flora.open(m_folder);
        installRules(m_kitchen);
        installRules(m_aquarium);
        installRules(m_flora);
    }

    // A change of another field, posted the way any window posts it.
    void stampOnPost_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<bool>("stamped");
        QTest::newRow("recipe") << "recept"
                                << "opis" << StampField::recipe << true;
        QTest::newRow("fish") << "a"
                              << "memo" << StampField::fish << true;
        QTest::newRow("disease") << "Bol"
                                 << "memo" << StampField::disease << true;
        QTest::newRow("houseplant species") << "flora"
                                            << "memo" << StampField::species << true;
        // Only its dialog stamps an aquarium plant.
        QTest::newRow("aquarium plant") << "rast"
                                        << "memo" << StampField::plant << false;
    }

    void stampOnPost()
    {
        QFETCH(QString, name);
        QFETCH(QString, changed);
        QFETCH(QString, stamp);
        QFETCH(bool, stamped);
        Dataset *d = dataset(name);
        QVERIFY(d && d->isOpen() && !d->isEmpty());
        const QDate before = d->value(stamp).toDate();
        QVERIFY(before != QDate::currentDate());
        d->edit();
        d->setValue(changed, QStringLiteral("changed"));
        d->post();
        QCOMPARE(d->text(changed), QStringLiteral("changed"));
        QCOMPARE(d->value(stamp).toDate(), stamped ? QDate::currentDate() : before);
        // Read back from the file, not from the dataset's cells.
        d->requery();
        QCOMPARE(d->value(stamp).toDate(), stamped ? QDate::currentDate() : before);
    }

    void restampChangesOnlyTheStamp()
    {
        Dataset *rast = m_aquarium.rast;
        rast->edit();
        rast->setValue(QStringLiteral("data"), QDate(2020, 1, 1));
        rast->post();
        const QString name = rast->text(QStringLiteral("Naz"));
        restamp(*rast, StampField::plant);
        QCOMPARE(rast->state(), Dataset::State::Browse);
        rast->requery();
        QCOMPARE(rast->value(QStringLiteral("data")).toDate(), QDate::currentDate());
        QCOMPARE(rast->text(QStringLiteral("Naz")), name);
    }

    void familyKindByList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::newRow("fish family") << "sem" << 1;
        QTest::newRow("plant family") << "Semrast" << 2;
    }

    void familyKindByList()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        Dataset *d = dataset(name);
        QVERIFY(d && d->isOpen());
        d->append();
        d->setValue(QStringLiteral("sem"), QStringLiteral("Новое ") + name);
        d->setValue(QStringLiteral("tip"), 3 - kind); // the list's kind wins
        d->post();
        QCOMPARE(m_aquarium.mainConnection()
                     ->scalar(QStringLiteral("select tip from sem where sem = :n"),
                              {{QStringLiteral("n"), QStringLiteral("Новое ") + name}})
                     .toInt(),
                 kind);
    }
};

QTEST_GUILESS_MAIN(ModuleRulesTest)

#include "tst_modulerules.moc"
