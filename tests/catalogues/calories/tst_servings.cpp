// A recipe for another number of servings: each unit rounded as it is
// measured, nothing rounded away, rows without a quantity left so, and the
// factor from the amount of one ingredient at hand.
#include "catalogues/calories/servings.h"
#include "tests/catalogues/calories/rows.h"

#include <QtTest>

using namespace Kovri;

class TestServings : public QObject
{
    Q_OBJECT
private slots:
    // Each result is quantity times factor, brought to the step of its unit. The names of the rows
    // state the step, and the products are chosen to fall between two steps, on a tie or below the
    // smallest amount.
    void rounding_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("result");
        // Borsch for 4 made for 2, 6 and 8.
        QTest::newRow("pieces halve") << 3.0 << "шт." << 0.5 << 1.5;
        QTest::newRow("pieces to the nearest half") << 1.0 << "шт." << 1.5 << 1.5;
        // 1 × 2/3 is 0.67, which lies nearer to 0.5 than to 1.
        QTest::newRow("pieces up to a half") << 1.0 << "шт." << 2.0 / 3 << 0.5;
        // 0.1 would round to zero and drop the ingredient from the recipe, so the smallest step,
        // half a piece, is kept instead.
        QTest::newRow("pieces never to nothing") << 1.0 << "шт." << 0.1 << 0.5;
        QTest::newRow("pieces, a third up") << 2.0 << "шт." << 4.0 / 3 << 2.5;
        QTest::newRow("grams above 100 to 5") << 300.0 << "г" << 2.0 / 3 << 200.0;
        // 125 × 1.5 is 187.5, exactly between 185 and 190; the tie goes up.
        QTest::newRow("grams above 100 to 5, up") << 125.0 << "г" << 1.5 << 190.0;
        // The step follows the scaled amount, not the stored one: 70 is below 100, but 70 × 1.6 is
        // 112, so it is rounded to 5 and gives 110.
        QTest::newRow("grams above 100 to 5, down") << 70.0 << "г" << 1.6 << 110.0;
        QTest::newRow("grams to the gram below 100") << 50.0 << "г" << 1.5 << 75.0;
        QTest::newRow("grams, 2/3 of 40") << 40.0 << "гр." << 2.0 / 3 << 27.0;
        QTest::newRow("grams to a tenth below 10") << 5.0 << "г" << 1.0 / 3 << 1.7;
        QTest::newRow("millilitres like grams") << 500.0 << "мл" << 1.5 << 750.0;
        QTest::newRow("millilitres above 100 to 5") << 200.0 << "мл" << 2.0 / 3 << 135.0;
        // 0.667 kg is 13.3 steps of 0.05, so 13 steps remain, which is 0.65.
        QTest::newRow("kilograms to 50 g") << 1.0 << "кг" << 2.0 / 3 << 0.65;
        QTest::newRow("litres to 50 ml") << 2.5 << "л" << 0.5 << 1.25;
        // 2 × 2/3 is 1.33, or 2.67 halves, which rounds to three halves.
        QTest::newRow("tablespoons to a half") << 2.0 << "ст. л." << 2.0 / 3 << 1.5;
        QTest::newRow("teaspoons to a half") << 1.0 << "ч. л." << 0.5 << 0.5;
        QTest::newRow("teaspoons never to nothing") << 1.0 << "ч. л." << 0.2 << 0.5;
        QTest::newRow("spoons written together") << 3.0 << "ст.л." << 0.5 << 1.5;
        // 0.33 is nearer to one quarter than to two.
        QTest::newRow("glasses to a quarter") << 1.0 << "стакан" << 1.0 / 3 << 0.25;
        QTest::newRow("glasses, 1.5 times") << 1.5 << "стакан" << 1.5 << 2.25;
        // 3 × 0.5 is 1.5, and the tie goes up to 2 since a clove isn't split.
        QTest::newRow("cloves whole") << 3.0 << "зубчик" << 0.5 << 2.0;
        QTest::newRow("a leaf at least one") << 1.0 << "лист" << 0.5 << 1.0;
        QTest::newRow("pinches whole") << 2.0 << "щепотка" << 1.5 << 3.0;
        QTest::newRow("another unit to a half") << 1.0 << "пучок" << 1.0 / 3 << 0.5;
        // Rounding to 5 would turn 333 into 335, so a factor of 1 has to leave the amount
        // untouched.
        QTest::newRow("the recipe's own servings keep its amounts") << 333.0 << "г" << 1.0 << 333.0;
    }
    void rounding()
    {
        QFETCH(double, quantity);
        QFETCH(QString, unit);
        QFETCH(double, factor);
        QFETCH(double, result);
        QCOMPARE(Servings::scaled(quantity, unit, factor), result);
    }

    // The name a scaled recipe is printed and listed under.
    void title_data()
    {
        // The number in the title is factor times the recipe's own servings, as 0.4 × 10 gives 4,
        // and its word takes the matching plural form. At a factor of 1 the name stays bare.
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("servings"); // 0: not given
        QTest::addColumn<QString>("title");
        QTest::newRow("as stored") << 1.0 << 10 << "Борщ украинский";
        QTest::newRow("as stored, no servings") << 1.0 << 0 << "Борщ украинский";
        QTest::newRow("for 4") << 0.4 << 10 << "Борщ украинский — 4 порции";
        QTest::newRow("for 1") << 0.1 << 10 << "Борщ украинский — 1 порция";
        QTest::newRow("for 5") << 0.5 << 10 << "Борщ украинский — 5 порций";
        QTest::newRow("for 21") << 2.1 << 10 << "Борщ украинский — 21 порция";
        // 0.875 × 4 is 3.5 servings, so the count isn't forced to a whole number.
        QTest::newRow("a fraction") << 0.875 << 4 << "Борщ украинский — 3,5 порции";
        // With no servings to multiply, the factor itself is shown.
        QTest::newRow("no servings") << 1.5 << 0 << "Борщ украинский — × 1,5";
    }
    void title()
    {
        QFETCH(double, factor);
        QFETCH(int, servings);
        QFETCH(QString, title);
        Servings::Choice c;
        c.factor = factor;
        // For 0 the field keeps its default, which stands for a recipe that doesn't state its
        // servings.
        if (servings > 0)
            c.recipeServings = servings;
        QCOMPARE(Servings::title(QStringLiteral("Борщ украинский"), c,
                                 QLocale(QLocale::Russian, QLocale::Russia)),
                 title);
    }

    void rowsScaledWithoutTheirQuantitylessOnes()
    {
        using namespace CalorieRows;
        // Salt has no quantity at all, while the lemon has a quantity of 0. The two must stay
        // distinct, and the lemon must not be lifted to the half piece that a small positive
        // amount gets.
        const QList<Calories::Row> rows = {
            row(1, "Картофель", "Овощи", 77, 3, Piece), row(2, "Соль", "Бакалея", 0, {}, ToTaste),
            row(3, "Говядина", "Мясо", 187, 500, Gram), row(4, "Лимон", "Фрукты", 34, 0, Piece)};
        const QList<Calories::Row> twice = Servings::scaled(rows, 2);
        QCOMPARE(twice.size(), 4);
        QCOMPARE(*twice.at(0).quantity, 6.0);
        QVERIFY(!twice.at(1).quantity);
        QCOMPARE(*twice.at(2).quantity, 1000.0);
        QCOMPARE(*twice.at(3).quantity, 0.0); // an empty quantity stays empty
        QCOMPARE(twice.at(2).name, QStringLiteral("Говядина"));
        // The rows given stay as they were.
        QCOMPARE(*rows.at(0).quantity, 3.0);
    }

    // The factor is the amount at hand divided by the amount in the recipe, and the other row is
    // rounded after scaling. For 200 of 300 it is 2/3, so 500 g becomes 333.3 and then 335.
    void byOneIngredient_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("atHand");
        QTest::addColumn<double>("otherGrams"); // 500 g of another row
        QTest::newRow("less at hand") << 300.0 << 200.0 << 335.0;
        QTest::newRow("more at hand") << 300.0 << 450.0 << 750.0;
        QTest::newRow("as much") << 300.0 << 300.0 << 500.0;
    }
    void byOneIngredient()
    {
        QFETCH(double, quantity);
        QFETCH(double, atHand);
        QFETCH(double, otherGrams);
        using namespace CalorieRows;
        const Calories::Row beef = row(3, "Говядина", "Мясо", 187, quantity, Gram);
        const std::optional<double> factor = Servings::factorFor(beef, atHand);
        // A failed check returns from the test here, so the factor is dereferenced below only when
        // there is one.
        QVERIFY(factor);
        // The chosen ingredient is scaled along with the rest, to show that rounding still gives
        // back exactly the amount at hand.
        const QList<Calories::Row> rows =
            Servings::scaled({beef, row(1, "Картофель", "Овощи", 77, 500, Gram)}, *factor);
        QCOMPARE(*rows.at(0).quantity, atHand);
        QCOMPARE(*rows.at(1).quantity, otherGrams);
    }

    // A factor needs a quantity in the row to divide by and a positive amount at hand; zero or a
    // negative amount would empty the recipe or turn it negative.
    void noFactorWithoutAmounts()
    {
        using namespace CalorieRows;
        QVERIFY(!Servings::factorFor(row(2, "Соль", "", 0, {}, ToTaste), 5));
        QVERIFY(!Servings::factorFor(row(3, "Говядина", "", 187, 300, Gram), 0));
        QVERIFY(!Servings::factorFor(row(3, "Говядина", "", 187, 300, Gram), -1));
    }
};

QTEST_APPLESS_MAIN(TestServings)
#include "tst_servings.moc"
