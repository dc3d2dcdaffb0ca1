// The one-step edits of the pages and the recipe module's own rules, on the
// modules without a window: the grade and stamp of a recipe, a unit weight
// for every ingredient, a care text typed into a species, what a new recipe
// and a saved composition row do.
#include "catalogues/rules/recordedits.h"
#include "tests/catalogues/rules/modulesfixture.h"

#include <QDate>
#include <QTest>

using namespace Kovri;

// Calls the one-step edits on opened modules and then checks two places: the dataset's state,
// which shows whether an edit was left open, and the stored value, read by a separate query.
// Stamps are made old first with ageRecipe(), so that a stamp of today proves the edit wrote it.
// The modules are opened once, so rows added or removed by one slot remain for the next.
class RecordEditsTest : public QObject
{
    Q_OBJECT

    RuledModules m_modules;
    RecipesModule &m_kitchen = m_modules.kitchen;
    HouseplantsModule &m_flora = m_modules.flora;

    QVariant inFile(const QString &sql, const QVariantMap &params = {})
    {
        return m_kitchen.kitchen->scalar(sql, params);
    }

    // Gives the recipe `key` a stamp of long ago, so that one of today
    // tells that something stamped it.
    void ageRecipe(int key)
    {
        // Goes through the connection, not the dataset, because a post of the recipe would stamp
        // it with today again. The dataset then holds old cells, hence the requery, and the locate
        // makes `key` the current row that the edits and the composition rows work on.
        m_kitchen.kitchen->exec(
            QStringLiteral("update recept set data = '2020-01-01' where recept = :k"),
            {{QStringLiteral("k"), key}});
        m_kitchen.recept->requery();
        QVERIFY(m_kitchen.recept->locate(QStringLiteral("recept"), key));
    }

    QDate stampInFile(int key)
    {
        return inFile(QStringLiteral("select data from recept where recept = :k"),
                      {{QStringLiteral("k"), key}})
            .toDate();
    }

private slots:
    void initTestCase() { m_modules.open(); }

    void setRating_data()
    {
        QTest::addColumn<int>("recipe");
        QTest::addColumn<int>("grade");
        QTest::newRow("ungraded to the top grade") << 5 << 5;
        QTest::newRow("graded down") << 1 << 2;
        QTest::newRow("grade taken away") << 2 << 0;
    }

    void setRating()
    {
        QFETCH(int, recipe);
        QFETCH(int, grade);
        ageRecipe(recipe);
        RecordEdits::setRating(*m_kitchen.recept, grade);
        QCOMPARE(m_kitchen.recept->state(), Dataset::State::Browse);
        QCOMPARE(inFile(QStringLiteral("select ocenka from recept where recept = :k"),
                        {{QStringLiteral("k"), recipe}})
                     .toInt(),
                 grade);
        QCOMPARE(stampInFile(recipe), QDate::currentDate());
    }

    void newRecipeStartsUngraded()
    {
        Dataset *recept = m_kitchen.recept;
        recept->append();
        QCOMPARE(recept->value(QStringLiteral("ocenka")).toInt(), 0);
        recept->setValue(QStringLiteral("naz"), QStringLiteral("Окрошка"));
        recept->post();
        // coalesce turns a missing grade into -1, so 0 here means a stored 0 and not a null, which
        // toInt() would also read as 0.
        QCOMPARE(inFile(QStringLiteral("select coalesce(ocenka, -1) from recept where naz = "
                                       "'Окрошка'"))
                     .toInt(),
                 0);
    }

    void compositionRowStampsItsRecipe_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("a row added") << true;
        QTest::newRow("a row changed") << false;
    }

    void compositionRowStampsItsRecipe()
    {
        QFETCH(bool, adding);
        ageRecipe(3);
        Dataset *sost = m_kitchen.sost;
        QVERIFY(!sost->isEmpty());
        if (adding) {
            // The new row gets no recipe key here; it has to land on recipe 3, the one made
            // current above, for that recipe to be stamped.
            sost->append();
            sost->setValue(QStringLiteral("ingr"), 1);
            sost->setValue(QStringLiteral("izm"), 1);
        } else {
            sost->edit();
        }
        sost->setValue(QStringLiteral("kolvo"), 250);
        sost->post();
        // Stamping the recipe from the row's post must neither leave the recipe in an open edit
        // nor move the list off it.
        QCOMPARE(m_kitchen.recept->state(), Dataset::State::Browse);
        QCOMPARE(m_kitchen.recept->value(QStringLiteral("recept")).toInt(), 3);
        QCOMPARE(stampInFile(3), QDate::currentDate());
    }

    void deletedCompositionRowLeavesTheStamp()
    {
        ageRecipe(1);
        QVERIFY(!m_kitchen.sost->isEmpty());
        m_kitchen.sost->remove();
        QCOMPARE(stampInFile(1), QDate(2020, 1, 1));
    }

    void weightForAllIngredients()
    {
        Dataset *vesizm = m_kitchen.vesizm;
        vesizm->append();
        vesizm->setValue(QStringLiteral("izm"), 2);
        vesizm->setValue(QStringLiteral("ingr"), 3);
        vesizm->setValue(QStringLiteral("gramm"), 75);
        vesizm->post();
        const QVariant key = vesizm->value(QStringLiteral("vesizm"));
        RecordEdits::weightForAllIngredients(*vesizm);
        QCOMPARE(vesizm->state(), Dataset::State::Browse);
        // A null ingredient means the weight holds for every ingredient, so coalesce gives "все"
        // in place of 3; the untouched 75 comes back as "75.0" because it is stored as a real
        // number.
        QCOMPARE(inFile(QStringLiteral("select coalesce(ingr, 'все') || ' ' || gramm from vesizm "
                                       "where vesizm = :k"),
                        {{QStringLiteral("k"), key}})
                     .toString(),
                 QStringLiteral("все 75.0"));
    }

    void setCareText_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("field");
        QTest::newRow("temperature") << 0 << "Temp";
        QTest::newRow("fertiliser") << 1 << "poch";
        QTest::newRow("light") << 2 << "Light";
        QTest::newRow("humidity") << 3 << "H2O";
        QTest::newRow("watering") << 4 << "Poliv";
        QTest::newRow("propagation") << 5 << "razmnog";
        QTest::newRow("repotting") << 6 << "peres";
    }

    // Typed letter by letter: the first letter starts the edit, the others
    // go on with it, and nothing reaches the file before the post.
    void setCareText()
    {
        QFETCH(int, index);
        QFETCH(QString, field);
        Dataset *flora = m_flora.flora;
        QVERIFY(!flora->isEmpty());
        const QString before = flora->text(field);
        const QString typed = QStringLiteral("Умеренный");
        for (int i = 1; i <= typed.size(); ++i) {
            // Each call passes the whole text so far, not the new letter: the old text plus "У",
            // then plus "Ум", and so on. The state must be Edit after each one, with no post in
            // between.
            RecordEdits::setCareText(*flora, index, before + typed.left(i));
            QCOMPARE(flora->state(), Dataset::State::Edit);
        }
        auto stored = [&] {
            // A column name cannot be a bound parameter, so the field goes in through arg(); the
            // names come from the fixed rows above.
            return m_flora.mainConnection()
                ->scalar(
                    QStringLiteral("select coalesce(%1, '') from flora where flora = 1").arg(field))
                .toString();
        };
        QCOMPARE(stored(), before);
        flora->post();
        QCOMPARE(stored(), before + typed);
    }

    void careTextOutOfRangeChangesNothing()
    {
        Dataset *flora = m_flora.flora;
        // careFieldCount is the first index past the end and -1 lies before the start; Browse
        // afterwards shows that no edit was left open.
        RecordEdits::setCareText(*flora, RecordEdits::careFieldCount, QStringLiteral("x"));
        RecordEdits::setCareText(*flora, -1, QStringLiteral("x"));
        QCOMPARE(flora->state(), Dataset::State::Browse);
    }
};

QTEST_GUILESS_MAIN(RecordEditsTest)

#include "tst_recordedits.moc"
