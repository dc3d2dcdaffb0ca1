// What every post of a data module's records does once its rules are in
// place: the change stamps and the kind of an aquarium family, without a
// window.
#include "tests/catalogues/rules/modulesfixture.h"

#include <QDate>
#include <QTest>

using namespace Kovri;

// Posts real edits through the modules that RuledModules holds and compares the datasets' cells,
// or the database itself, with what the rules should have left. The references below point into
// m_modules, so it has to stay declared before them. The modules are opened once for the whole
// class, so a record changed by one slot stays changed for the slots after it.
class ModuleRulesTest : public QObject
{
    Q_OBJECT

    RuledModules m_modules;
    RecipesModule &m_kitchen = m_modules.kitchen;
    AquariumModule &m_aquarium = m_modules.aquarium;
    HouseplantsModule &m_flora = m_modules.flora;

    // Finds a dataset by its exact object name, so that data rows can carry plain text such as
    // "Semrast" instead of a pointer. The comparison minds case; an unknown name gives nullptr,
    // which both callers check first.
    Dataset *dataset(const QString &name)
    {
        for (Dataset *d : {m_kitchen.recept, m_aquarium.a, m_aquarium.rast, m_aquarium.Bol,
                           m_aquarium.sem, m_aquarium.Semrast, m_flora.flora})
            if (d->objectName() == name)
                return d;
        return nullptr;
    }

private slots:
    void initTestCase() { m_modules.open(); }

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
        // A stamp that already read today would make a stamped and an unstamped post look alike.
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
        // The post of this list leaves the date as written here, so today's date further down can
        // come only from restamp().
        rast->setValue(QStringLiteral("data"), QDate(2020, 1, 1));
        rast->post();
        const QString name = rast->text(QStringLiteral("Naz"));
        // No edit() or post() surrounds the call: restamp() has to store the date itself and hand
        // the list back in Browse.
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
        // Writes the opposite kind on purpose: 3 - 1 = 2 in the fish list and 3 - 2 = 1 in the
        // plant list, so a correct result cannot come from the value set here.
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
