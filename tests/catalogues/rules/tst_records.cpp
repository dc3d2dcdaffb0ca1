// The fields the record dialogs read and write, and the one way a record is
// appended or changed and posted, without a window.
#include "catalogues/rules/records.h"
#include "data/dberror.h"
#include "tests/catalogues/rules/modulesfixture.h"

#include <QDate>
#include <QTest>

using namespace Kovri;

namespace {

// A record whose write fails halfway, as a value the file refuses would.
struct FailingRecord
{
    // Changes a field before it throws, so that save() has a half-done edit to drop. Nothing but
    // this write() is needed for save() to accept the type.
    void write(Dataset &d) const
    {
        d.setValue(QStringLiteral("naz"), QStringLiteral("half written"));
        throw DbError(QStringLiteral("refused"));
    }
};

} // namespace

// Sends the record types through Records::save() and their read() and compares what comes back.
// save() takes a flag, true to append and false to change the current row, and posts, leaving the
// dataset in Browse with the saved row current; the later steps of a slot rely on that row. The
// modules are opened once, so the saved records stay for the following slots.
class RecordsTest : public QObject
{
    Q_OBJECT

    RuledModules m_modules;
    RecipesModule &m_kitchen = m_modules.kitchen;
    AquariumModule &m_aquarium = m_modules.aquarium;
    HouseplantsModule &m_flora = m_modules.flora;

private slots:
    void initTestCase() { m_modules.open(); }

    void saveAppendsOrEdits()
    {
        Dataset *recept = m_kitchen.recept;
        const int count = recept->recordCount();
        Records::save(*recept, true,
                      Records::Recipe{QStringLiteral("Борщ"), QStringLiteral("Свёкла"), 1, 1});
        QCOMPARE(recept->recordCount(), count + 1);
        QCOMPARE(recept->state(), Dataset::State::Browse);
        const QVariant key = recept->value(QStringLiteral("recept"));
        // With false the record just appended is changed in place: the count stays at one more
        // than before and the key is the same.
        Records::save(
            *recept, false,
            Records::Recipe{QStringLiteral("Борщ зелёный"), QStringLiteral("Щавель"), 2, 3});
        QCOMPARE(recept->recordCount(), count + 1);
        QCOMPARE(recept->value(QStringLiteral("recept")), key);
        // Reloads the rows so that the comparison sees stored values, and finds the record again
        // by key because the requery need not keep it current.
        recept->requery();
        QVERIFY(recept->locate(QStringLiteral("recept"), key));
        const auto r = Records::Recipe::read(*recept);
        QCOMPARE(r.name, QStringLiteral("Борщ зелёный"));
        QCOMPARE(r.description, QStringLiteral("Щавель"));
        QCOMPARE(r.dishType.toInt(), 2);
        QCOMPARE(r.cuisine.toInt(), 3);
        // Every post stamps the recipe.
        QCOMPARE(recept->value(QStringLiteral("data")).toDate(), QDate::currentDate());
    }

    void failedWriteLeavesNothingPending_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("append") << true;
        QTest::newRow("edit") << false;
    }

    void failedWriteLeavesNothingPending()
    {
        QFETCH(bool, adding);
        Dataset *ingr = m_kitchen.ingr;
        const int count = ingr->recordCount();
        const QString name = ingr->text(QStringLiteral("naz"));
        // The DbError must reach the caller, yet the list must be as before: no extra row after
        // the append, no "half written" name after the edit.
        QVERIFY_THROWS_EXCEPTION(DbError, Records::save(*ingr, adding, FailingRecord()));
        QCOMPARE(ingr->state(), Dataset::State::Browse);
        QCOMPARE(ingr->recordCount(), count);
        QCOMPARE(ingr->text(QStringLiteral("naz")), name);
    }

    void ingredientAndComposition()
    {
        Dataset *ingr = m_kitchen.ingr;
        Records::save(*ingr, true, Records::Ingredient{QStringLiteral("Укроп"), 1, {}});
        auto i = Records::Ingredient::read(*ingr);
        QCOMPARE(i.name, QStringLiteral("Укроп"));
        QCOMPARE(i.type.toInt(), 1);
        QVERIFY(i.picture.isEmpty());

        // A quantity left empty is stored as none, not as 0.
        Dataset *sost = m_kitchen.sost;
        // A composition row belongs to the current recipe, so there has to be one before a row is
        // appended.
        QVERIFY(!m_kitchen.recept->isEmpty());
        Records::save(*sost, true,
                      Records::CompositionRow{ingr->value(QStringLiteral("ingr")), 1, QVariant()});
        auto row = Records::CompositionRow::read(*sost);
        QCOMPARE(row.ingredient, ingr->value(QStringLiteral("ingr")));
        QCOMPARE(row.unit.toInt(), 1);
        QVERIFY(row.amount.isNull());
        // 0.25 is exact in binary, so it compares equal after the round trip; the same save also
        // moves the unit from 1 to 2.
        Records::save(*sost, false, Records::CompositionRow{row.ingredient, 2, 0.25});
        row = Records::CompositionRow::read(*sost);
        QCOMPARE(row.unit.toInt(), 2);
        QCOMPARE(row.amount.toDouble(), 0.25);
    }

    void diseaseHouseplantVariety()
    {
        // The records carry picture bytes as they are, so bytes that are no picture must pass
        // through save() and read() unchanged.
        const QByteArray bytes("not decoded here");
        Dataset *bol = m_aquarium.Bol;
        auto d = Records::Disease::read(*bol);
        QCOMPARE(d.name, QStringLiteral("Ихтиофтириоз"));
        QCOMPARE(d.description, QStringLiteral("Манка"));
        d.picture = bytes;
        Records::save(*bol, false, d);
        bol->requery();
        QCOMPARE(Records::Disease::read(*bol).picture, bytes);
        QCOMPARE(bol->value(QStringLiteral("data")).toDate(), QDate::currentDate());

        Dataset *flora = m_flora.flora;
        auto h = Records::Houseplant::read(*flora);
        QCOMPARE(h.latin, QStringLiteral("Ficus benjamina"));
        QCOMPARE(h.family.toInt(), 1);
        // The "none" has to survive the round trip: whatever is stored for it, read() must give -1
        // again and not 0.
        h.family = -1; // the lookup's "none"
        h.description = QStringLiteral("Светолюбив");
        Records::save(*flora, false, h);
        const auto back = Records::Houseplant::read(*flora);
        QCOMPARE(back.family.toInt(), -1);
        QCOMPARE(back.description, QStringLiteral("Светолюбив"));

        Dataset *pic = m_flora.pic;
        QVERIFY(!pic->isEmpty());
        auto v = Records::Variety::read(*pic);
        QCOMPARE(v.name, QStringLiteral("Starlight"));
        QCOMPARE(v.note, QStringLiteral("пёстрый"));
        v.picture = bytes;
        Records::save(*pic, false, v);
        QCOMPARE(Records::Variety::read(*pic).picture, bytes);
        // No picture stores none at all.
        v.picture.clear();
        Records::save(*pic, false, v);
        // An empty array has to become a database null, not an empty blob, so that a cleared
        // picture counts as absent.
        QVERIFY(pic->value(QStringLiteral("pic")).isNull());
    }

    void aquariumSpecies_data()
    {
        QTest::addColumn<bool>("fish");
        QTest::newRow("fish") << true;
        QTest::newRow("plant") << false;
    }

    void aquariumSpecies()
    {
        QFETCH(bool, fish);
        Dataset *list = fish ? m_aquarium.a : m_aquarium.rast;
        // The flag tells read() which fields the list has: a plant gives an empty size and an
        // invalid feed, since those two belong to fish.
        auto r = Records::AquariumSpecies::read(*list, fish);
        QCOMPARE(r.fish, fish);
        QCOMPARE(r.latin,
                 fish ? QStringLiteral("Paracheirodon innesi") : QStringLiteral("Anubias nana"));
        QCOMPARE(r.size, fish ? QStringLiteral("4 см") : QString());
        QCOMPARE(r.feed.isValid(), fish);
        r.russian = QStringLiteral("Новое имя");
        // Low and high values differ in each pair, so a mix-up of the two ends would show. 6.5 and
        // 7.25 are exact in binary and compare equal as doubles.
        r.hardnessLow = 4;
        r.hardnessHigh = 12;
        r.phLow = 6.5;
        r.phHigh = 7.25;
        r.temperatureLow = 22;
        r.temperatureHigh = 26;
        r.picture = QByteArray("jpeg");
        if (fish)
            r.size = QStringLiteral("5 см");
        Records::save(*list, false, r);
        list->requery();
        const auto back = Records::AquariumSpecies::read(*list, fish);
        QCOMPARE(back.russian, QStringLiteral("Новое имя"));
        QCOMPARE(back.hardnessLow.toInt(), 4);
        QCOMPARE(back.hardnessHigh.toInt(), 12);
        QCOMPARE(back.phLow.toDouble(), 6.5);
        QCOMPARE(back.phHigh.toDouble(), 7.25);
        QCOMPARE(back.temperatureLow.toInt(), 22);
        QCOMPARE(back.temperatureHigh.toInt(), 26);
        QCOMPARE(back.picture, QByteArray("jpeg"));
        QCOMPARE(back.size, fish ? QStringLiteral("5 см") : QString());
        // Both are stamped on saving: the fish by its rule, the plant by its
        // record.
        QCOMPARE(list->value(fish ? QStringLiteral("Data") : QStringLiteral("data")).toDate(),
                 QDate::currentDate());
    }
};

QTEST_GUILESS_MAIN(RecordsTest)

#include "tst_records.moc"
