// The shopping list of several recipes: sums per ingredient and unit, grams
// across units whose weight is known, groups by kind of product.
#include "catalogues/calories/shoppinglist.h"
#include "tests/catalogues/calories/rows.h"

#include <QtTest>

using namespace Kovri;
using namespace Kovri::Calories;
using Kovri::Shopping::Item;

namespace {

using namespace CalorieRows;

// The underlying type matches the ingredient parameter of row(), so the names can be passed as ids
// without a cast.
enum Ingredient : qint64
{
    Potato = 1,
    Milk,
    Salt,
    Lemon,
    Egg,
    Flour,
    Water
};

// Fills in name and kind from the id, so that the same ingredient looks alike in each recipe. An
// id missing from the table would yield empty strings without a failure, so a new enumerator needs
// an entry here too.
Row row(qint64 ingredient, std::optional<double> quantity, qint64 unit)
{
    static const QHash<qint64, QPair<QString, QString>> names = {
        {Potato, {"Картофель", "Овощи"}}, {Milk, {"Молоко 3,2%", "Молочные продукты"}},
        {Salt, {"Соль", "Бакалея"}},      {Lemon, {"Лимон", "Фрукты и ягоды"}},
        {Egg, {"Яйцо куриное", "Яйца"}},  {Flour, {"Мука пшеничная", "Бакалея"}},
        {Water, {"Вода", QString()}}};
    return CalorieRows::row(ingredient, names.value(ingredient).first,
                            names.value(ingredient).second, 50, quantity, unit);
}

// Each entry holds a unit, an ingredient and the grams in one such unit; ingredient 0 makes the
// weight hold for any ingredient. The lemon's piece and the flour's tablespoon are left out on
// purpose, as the tests below rely on their weights being unknown.
Weights weights()
{
    return Weights({{Gram, 0, 1},
                    {Kilogram, 0, 1000},
                    {Millilitre, 0, 1},
                    {Litre, 0, 1000},
                    {Piece, Potato, 100},
                    {Piece, Egg, 55},
                    {Glass, Flour, 160}});
}

// Two recipes that share every ingredient but water, mostly in other units.
const QList<QList<Row>> twoRecipes = {
    {row(Potato, 3, Piece), row(Milk, 200, Millilitre), row(Salt, std::nullopt, ToTaste),
     row(Lemon, 1, Piece), row(Egg, 2, Piece), row(Flour, 2, Tablespoon)},
    {row(Potato, 1, Kilogram), row(Milk, 0.5, Litre), row(Salt, 1, Teaspoon), row(Lemon, 2, Piece),
     row(Egg, 3, Piece), row(Flour, 1, Glass), row(Water, 1.5, Litre)}};

const QLocale russian(QLocale::Russian, QLocale::Russia);

// Returns a pointer into the given list, so that list must outlive its use. The first item of that
// name wins, and null means that there is none.
const Item *find(const QList<Shopping::Group> &groups, const QString &name)
{
    for (const Shopping::Group &g : groups)
        for (const Item &i : g.items)
            if (i.name == name)
                return &i;
    return nullptr;
}

} // namespace

class TestShoppingList : public QObject
{
    Q_OBJECT
private slots:
    void sumsOfTwoRecipes_data()
    {
        QTest::addColumn<QString>("ingredient");
        QTest::addColumn<QString>("amount");
        // 3 pieces of 100 g and 1000 g make 1300 g. The amounts as the recipes give them follow in
        // brackets.
        QTest::newRow("pieces and kilograms of known weight in grams")
            << "Картофель" << QStringLiteral("1,3 кг (3 шт. + 1 кг)");
        // The general weights count a millilitre as 1 g, so 200 + 0.5 × 1000 gives 700 g.
        QTest::newRow("millilitres and litres by water")
            << "Молоко 3,2%" << QStringLiteral("700 г (200 мл + 0,5 л)");
        // A row without a quantity can't be added up, but it is still mentioned after the sum.
        QTest::newRow("to taste beside a quantity")
            << "Соль" << QStringLiteral("1 ч. л., по вкусу");
        QTest::newRow("pieces without a weight summed in their unit")
            << "Лимон" << QStringLiteral("3 шт.");
        // Grams serve only to join different units. Both recipes count eggs in pieces, so 2 + 3
        // stays 5 pieces although a piece is known to weigh 55 g.
        QTest::newRow("one unit stays that unit, weight known or not")
            << "Яйцо куриное" << QStringLiteral("5 шт.");
        // The glass has a weight and the tablespoon has none, so a sum in grams would leave the
        // spoons out. Both units are listed instead, the glass first although the spoons come from
        // the earlier recipe.
        QTest::newRow("one weighed unit beside an unweighed one stays in its unit")
            << "Мука пшеничная" << QStringLiteral("1 стакан, 2 ст. л.");
        QTest::newRow("in one recipe only") << "Вода" << QStringLiteral("1,5 л");
    }
    void sumsOfTwoRecipes()
    {
        QFETCH(QString, ingredient);
        QFETCH(QString, amount);
        // Kept in a variable because the item found below points into it.
        const QList<Shopping::Group> groups = Shopping::sum(twoRecipes, weights());
        const Item *item = find(groups, ingredient);
        QVERIFY(item);
        QCOMPARE(Shopping::amountText(*item, russian), amount);
    }

    // Water has no kind, and its group comes last, where plain sorting would put an empty name
    // first. Items are sorted within a group as well: flour precedes salt, though the first recipe
    // lists salt earlier.
    void groupsByKindInAlphabeticalOrder()
    {
        const QList<Shopping::Group> groups = Shopping::sum(twoRecipes, weights());
        QStringList kinds;
        for (const Shopping::Group &g : groups)
            kinds << g.kind;
        QCOMPARE(kinds, (QStringList{"Бакалея", "Молочные продукты", "Овощи", "Фрукты и ягоды",
                                     "Яйца", QString()}));
        QCOMPARE(groups.first().items.size(), 2);
        QCOMPARE(groups.first().items.at(0).name, QStringLiteral("Мука пшеничная"));
        QCOMPARE(groups.first().items.at(1).name, QStringLiteral("Соль"));
    }

    // The precision depends on the size: tenths below 10 g, whole grams from there, and kilograms
    // with up to two decimals from 1000 g, so 1234 g becomes 1,23 кг.
    void gramsText_data()
    {
        QTest::addColumn<double>("grams");
        QTest::addColumn<QString>("text");
        QTest::newRow("grams") << 450.0 << QStringLiteral("450 г");
        QTest::newRow("whole grams from ten") << 12.4 << QStringLiteral("12 г");
        QTest::newRow("tenths below ten") << 2.54 << QStringLiteral("2,5 г");
        QTest::newRow("a kilogram") << 1000.0 << QStringLiteral("1 кг");
        QTest::newRow("kilograms to ten grams") << 1234.0 << QStringLiteral("1,23 кг");
        QTest::newRow("many kilograms, no group separator") << 12500.0 << QStringLiteral("12,5 кг");
    }
    void gramsText()
    {
        QFETCH(double, grams);
        QFETCH(QString, text);
        QCOMPARE(Shopping::gramsText(grams, russian), text);
    }

    // Fixes the layout to the character: titles joined by semicolons, a blank line before each
    // group, items indented by two spaces and a newline at the end. The group without a kind gets
    // the heading Прочее. Potatoes come to 3 × 100 + 500 = 800 g.
    void wholeText()
    {
        const QList<QList<Row>> recipes = {{row(Potato, 3, Piece), row(Water, 1, Litre)},
                                           {row(Potato, 500, Gram)}};
        QCOMPARE(Shopping::text(Shopping::sum(recipes, weights()), {"Щи", "Пюре"}, russian),
                 QStringLiteral("Список покупок\n"
                                "Рецепты: Щи; Пюре\n"
                                "\n"
                                "Овощи\n"
                                "  Картофель — 800 г (3 шт. + 500 г)\n"
                                "\n"
                                "Прочее\n"
                                "  Вода — 1 л\n"));
    }

    // The word must agree with the sum, not with the amounts added: 1 + 1 gives щепотки, 3 + 2
    // щепоток, and 2 + 19 the singular лист.
    void countedWordsInTheirForms()
    {
        const QList<QList<Row>> recipes = {{row(Salt, 1, Pinch)}, {row(Salt, 1, Pinch)}},
                                recipes2 = {{row(Salt, 3, Pinch), row(Lemon, 2, Leaf)},
                                            {row(Salt, 2, Pinch), row(Lemon, 19, Leaf)}};
        // The temporary list lives until the end of the full expression, so the item found in it
        // is still valid while its text is made.
        QCOMPARE(Shopping::amountText(*find(Shopping::sum(recipes, weights()), "Соль"), russian),
                 QStringLiteral("2 щепотки"));
        const QList<Shopping::Group> groups = Shopping::sum(recipes2, weights());
        QCOMPARE(Shopping::amountText(*find(groups, "Соль"), russian), QStringLiteral("5 щепоток"));
        QCOMPARE(Shopping::amountText(*find(groups, "Лимон"), russian), QStringLiteral("21 лист"));
    }

    // With no titles the line of recipes is dropped too, and only the heading remains.
    void nothingToBuy()
    {
        QCOMPARE(Shopping::sum({}, weights()).size(), 0);
        QCOMPARE(Shopping::text({}, {}, russian), QStringLiteral("Список покупок\n"));
    }
};

QTEST_GUILESS_MAIN(TestShoppingList)
#include "tst_shoppinglist.moc"
