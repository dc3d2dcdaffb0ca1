// The calorie module on plain rows: grams of each unit, what is not counted
// and why, and the line the recipe page shows.
#include "catalogues/calories/calories.h"
#include "tests/catalogues/calories/rows.h"

#include <QtTest>

// The test tables keep their cells as variants, which need these types declared. The macro has to
// stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(Kovri::Calories::Row)
Q_DECLARE_METATYPE(Kovri::Calories::UnitWeight)

using namespace Kovri;
using namespace Kovri::Calories;

namespace {

using namespace CalorieRows;

// The shorter form without a kind. Both forms are visible under the name row, and the number of
// arguments chooses between them.
Row row(qint64 ingredient, const QString &name, std::optional<double> kcal,
        std::optional<double> quantity, qint64 unit)
{
    return CalorieRows::row(ingredient, name, QString(), kcal, quantity, unit);
}

// The fixed units for every ingredient; eggs, oil and flour weigh their own.
Weights kitchenWeights()
{
    // Each entry is a unit, an ingredient and the grams of one such unit, with ingredient 0
    // standing for all. Pieces, spoons, pinches and leaves have no entry for all, and the tests of
    // uncounted rows depend on that gap.
    return Weights({{Gram, 0, 1},
                    {Kilogram, 0, 1000},
                    {Millilitre, 0, 1},
                    {Litre, 0, 1000},
                    {Glass, 0, 250},
                    {Piece, 10, 55},        // an egg
                    {Millilitre, 11, 0.92}, // sunflower oil
                    {Tablespoon, 11, 17},
                    {Glass, 12, 160}}); // flour
}

// Given outright, so the decimal comma and the thousands separator do not depend on the machine's
// settings.
const QLocale russian(QLocale::Russian, QLocale::Russia);

} // namespace

// Rows go through count with the kitchen weights, and its result goes on to summary or
// uncountedText. Only weights() asks the table directly.
class TestCalories : public QObject
{
    Q_OBJECT
private slots:
    void oneRow_data()
    {
        QTest::addColumn<Row>("input");
        QTest::addColumn<double>("grams");
        QTest::addColumn<double>("kcal");
        QTest::addColumn<QString>("uncounted"); // the summary's name, or empty

        // Calories are grams times the figure per 100 g, divided by 100: 500 * 187 / 100 = 935.
        QTest::newRow("grams") << row(1, "Говядина", 187, 500, Gram) << 500.0 << 935.0 << QString();
        QTest::newRow("kilograms")
            << row(2, "Картофель", 77, 1.5, Kilogram) << 1500.0 << 1155.0 << QString();
        QTest::newRow("millilitres by water")
            << row(3, "Молоко 3,2%", 58, 200, Millilitre) << 200.0 << 116.0 << QString();
        // The oil's own 0.92 g goes before the 1 g for all: 100 ml weigh 92 g, and 92 * 899 / 100
        // = 827.08.
        QTest::newRow("millilitres of an ingredient of its own weight")
            << row(11, "Масло подсолнечное", 899, 100, Millilitre) << 92.0 << 827.08 << QString();
        // A known figure of 0 kcal counts, unlike a missing one, so the water's weight enters the
        // total.
        QTest::newRow("litres of water")
            << row(4, "Вода", 0, 1.5, Litre) << 1500.0 << 0.0 << QString();
        // Three eggs of 55 g make 165 g, and 165 * 157 / 100 = 259.05.
        QTest::newRow("pieces with a weight")
            << row(10, "Яйцо куриное", 157, 3, Piece) << 165.0 << 259.05 << QString();
        // The lemon has no piece weight and there is none for all, so the row adds neither grams
        // nor calories. Its name loses the capital inside the summary's sentence.
        QTest::newRow("pieces without a weight")
            << row(5, "Лимон", 34, 2, Piece) << 0.0 << 0.0 << QStringLiteral("лимон (2 шт.)");
        QTest::newRow("half a piece without a weight")
            << row(5, "Лимон", 34, 0.5, Piece) << 0.0 << 0.0 << QStringLiteral("лимон (0,5 шт.)");
        // Two glasses of flour weigh 2 * 160 = 320 g, not the 500 g that the entry for all would
        // give.
        QTest::newRow("the ingredient's own weight before the one for all")
            << row(12, "Мука пшеничная", 334, 2, Glass) << 320.0 << 1068.8 << QString();
        QTest::newRow("the weight for all where the ingredient has none of that unit")
            << row(13, "Сахар", 398, 1, Glass) << 250.0 << 995.0 << QString();
        QTest::newRow("a spoon of its own weight")
            << row(11, "Масло подсолнечное", 899, 2, Tablespoon) << 34.0 << 305.66 << QString();
        // Salt's calories are known, but without a quantity there is nothing to multiply. The
        // unit's name alone then serves as the reason.
        QTest::newRow("a row without quantity") << row(6, "Соль", 0, std::nullopt, ToTaste) << 0.0
                                                << 0.0 << QStringLiteral("соль (по вкусу)");
        QTest::newRow("a quantity of 0 is none")
            << row(6, "Соль", 0, 0.0, ToTaste) << 0.0 << 0.0 << QStringLiteral("соль (по вкусу)");
        // With no unit name to show either, fixed words take its place.
        QTest::newRow("a row without quantity nor unit")
            << row(6, "Соль", 0, std::nullopt, 0) << 0.0 << 0.0
            << QStringLiteral("соль (без количества)");
        // The 5 g are known but stay out of the grams total. Weight without calories would lower
        // the figure per 100 g.
        QTest::newRow("an ingredient without kcal")
            << row(7, "Сода пищевая", std::nullopt, 5, Gram) << 0.0 << 0.0
            << QStringLiteral("сода пищевая (нет калорийности)");
        // Full words are declined by the number, as in 2 листа and 5 щепоток, while an
        // abbreviation such as шт. stays as it is.
        QTest::newRow("a counted word takes the number's form")
            << row(9, "Лавровый лист", 313, 2, Leaf) << 0.0 << 0.0
            << QStringLiteral("лавровый лист (2 листа)");
        QTest::newRow("five pinches")
            << row(6, "Соль", 0, 5, Pinch) << 0.0 << 0.0 << QStringLiteral("соль (5 щепоток)");
        // Only an ordinary leading capital is lowered, as in лимон. A first word all in capitals
        // is kept.
        QTest::newRow("an abbreviation keeps its capitals")
            << row(8, "DOP томаты", 20, 2, Piece) << 0.0 << 0.0
            << QStringLiteral("DOP томаты (2 шт.)");
    }
    void oneRow()
    {
        QFETCH(Row, input);
        QFETCH(double, grams);
        QFETCH(double, kcal);
        QFETCH(QString, uncounted);
        const Result r = count({input}, kitchenWeights());
        QCOMPARE(r.grams, grams);
        // Products such as 827.08 have no exact binary form, so a small absolute difference is
        // allowed. It also works where 0 is expected.
        QVERIFY2(qAbs(r.kcal - kcal) < 1e-9, qPrintable(QString::number(r.kcal)));
        // A row is either counted or listed as uncounted, never both. The empty name in the table
        // tells which is expected.
        QCOMPARE(r.counted, uncounted.isEmpty() ? 1 : 0);
        QCOMPARE(r.uncounted.size(), uncounted.isEmpty() ? 0 : 1);
        // The uncounted list may be empty, and taking its first element would then be invalid.
        if (!uncounted.isEmpty())
            QCOMPARE(uncountedText(r.uncounted.first(), russian), uncounted);
    }

    void summaryLine_data()
    {
        // Taken from the locale because the kind of space that separates thousands depends on the
        // locale data.
        const QString nbsp = russian.groupSeparator();
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QString>("line");

        // 1150 g at 160 kcal and 287.5 ml of water: 1840 kcal in 1437.5 g.
        QTest::newRow("the figures, and salt to taste")
            << QList<Row>{row(1, "Фарш", 160, 1150, Gram), row(4, "Вода", 0, 287.5, Millilitre),
                          row(6, "Соль", 0, std::nullopt, ToTaste)}
            << QStringLiteral("≈ 1") + nbsp +
                   QStringLiteral("840 ккал, 128 ккал на 100 г; не учтено: соль (по вкусу)");
        // 935 + 770 = 1705 kcal in 1500 g is 113.67 per 100 g, shown as 114. With nothing left
        // out, the line ends there.
        QTest::newRow("everything counted")
            << QList<Row>{row(1, "Говядина", 187, 500, Gram), row(2, "Картофель", 77, 1, Kilogram)}
            << QStringLiteral("≈ 1") + nbsp + QStringLiteral("705 ккал, 114 ккал на 100 г");
        // Only the beef enters the figures, so both are 187. The other three keep their order,
        // each with its own reason.
        QTest::newRow("several not counted, in the composition's order")
            << QList<Row>{row(5, "Лимон", 34, 1, Piece), row(1, "Говядина", 187, 100, Gram),
                          row(7, "Сода пищевая", std::nullopt, 1, Gram),
                          row(6, "Соль", 0, std::nullopt, ToTaste)}
            << QStringLiteral("≈ 187 ккал, 187 ккал на 100 г; не учтено: лимон (1 шт.), сода "
                              "пищевая (нет калорийности), соль (по вкусу)");
        QTest::newRow("nothing counted")
            << QList<Row>{row(6, "Соль", 0, std::nullopt, ToTaste)}
            << QStringLiteral("Калорийность не посчитана; не учтено: соль (по вкусу)");
        // Zero calories from a counted row still print as figures. The words for an uncounted dish
        // depend on whether a row was counted, not on the sum.
        QTest::newRow("water alone") << QList<Row>{row(4, "Вода", 0, 1, Litre)}
                                     << QStringLiteral("≈ 0 ккал, 0 ккал на 100 г");
        // 55 g at 157 make 86.35 kcal, shown as 86. The figure per 100 g comes from the unrounded
        // sum, since 86 / 55 would give 156.
        QTest::newRow("rounded to whole kilocalories")
            << QList<Row>{row(10, "Яйцо куриное", 157, 1, Piece)}
            << QStringLiteral("≈ 86 ккал, 157 ккал на 100 г");
        // No rows give no line at all, not the words for an uncounted dish.
        QTest::newRow("an empty composition") << QList<Row>{} << QString();
    }
    void summaryLine()
    {
        QFETCH(QList<Row>, rows);
        QFETCH(QString, line);
        QCOMPARE(summary(count(rows, kitchenWeights()), russian), line);
    }

    // With servings the line says a serving's share, before what is left out.
    void summaryPerServing_data()
    {
        // 0 in this column stands for servings not given, and the test turns it into an empty
        // optional.
        QTest::addColumn<int>("servings");
        QTest::addColumn<QString>("line");
        // 500 g of beef at 187 and a lemon not weighed: 935 kcal.
        QTest::newRow("four") << 4
                              << "≈ 935 ккал, 187 ккал на 100 г, на порцию 234 ккал; не учтено: "
                                 "лимон (1 шт.)";
        // A single serving still gets its share, although it equals the whole. Four servings give
        // 935 / 4 = 233.75, shown as 234.
        QTest::newRow("one") << 1
                             << "≈ 935 ккал, 187 ккал на 100 г, на порцию 935 ккал; не учтено: "
                                "лимон (1 шт.)";
        QTest::newRow("none given")
            << 0 << "≈ 935 ккал, 187 ккал на 100 г; не учтено: лимон (1 шт.)";
    }
    void summaryPerServing()
    {
        QFETCH(int, servings);
        QFETCH(QString, line);
        const Result r = count({row(1, "Говядина", 187, 500, Gram), row(5, "Лимон", 34, 1, Piece)},
                               kitchenWeights());
        QCOMPARE(summary(r, russian, servings > 0 ? std::optional<int>(servings) : std::nullopt),
                 line);
        // Nothing counted: no share either.
        QCOMPARE(summary(count({row(6, "Соль", 0, std::nullopt, ToTaste)}, kitchenWeights()),
                         russian, 4),
                 QStringLiteral("Калорийность не посчитана; не учтено: соль (по вкусу)"));
    }

    // Protein, fat and carbohydrates of the counted rows in brackets after
    // the kilocalories: whole grams from 10, tenths below; a counted row
    // whose ingredient lacks them is named; rows not counted add nothing.
    void summaryWithNutrients_data()
    {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QString>("line");
        // Takes the row by value and returns the changed copy, with protein, fat and carbohydrates
        // per 100 g.
        auto with = [](Row r, double p, double f, double c) {
            r.proteinPer100g = p;
            r.fatPer100g = f;
            r.carbsPer100g = c;
            return r;
        };
        const Row beef = with(row(1, "Говядина", 187, 500, Gram), 18.9, 12.4, 0);
        const Row potato = with(row(2, "Картофель", 77, 300, Gram), 2.0, 0.4, 16.3);
        // Protein is 94.5 + 6 = 100.5 g, shown as 101; fat 62 + 1.2 = 63.2 and carbohydrates 48.9.
        // The calories are 935 + 231 = 1166 in 800 g, so 146 per 100 g.
        QTest::newRow("two rows") << QList<Row>{beef, potato}
                                  << "≈ 1166 ккал (Б 101 г, Ж 63 г, У 49 г), 146 ккал на 100 г";
        QTest::newRow("tenths below 10 g")
            << QList<Row>{with(row(3, "Огурцы", 15, 100, Gram), 0.8, 0.1, 2.8)}
            << "≈ 15 ккал (Б 0,8 г, Ж 0,1 г, У 2,8 г), 15 ккал на 100 г";
        // The dill's 4 kcal and 10 g are counted all the same: 939 kcal in 510 g is 184 per 100 g.
        // Only its nutrients are missing, so it is named inside the brackets.
        QTest::newRow("a row without them")
            << QList<Row>{beef, row(4, "Укроп", 40, 10, Gram)}
            << "≈ 939 ккал (Б 95 г, Ж 62 г, У 0 г; нет данных: укроп), 184 ккал на 100 г";
        // When no counted row has nutrients the brackets are dropped, and the ingredient is not
        // named as lacking them.
        QTest::newRow("none has them")
            << QList<Row>{row(1, "Говядина", 187, 500, Gram)} << "≈ 935 ккал, 187 ккал на 100 г";
        // The lemon has nutrients but no weight, so the potato's 6, 1.2 and 48.9 g stand alone. A
        // whole value below 10 shows no tenths.
        QTest::newRow("not counted adds nothing")
            << QList<Row>{potato, with(row(5, "Лимон", 34, 1, Piece), 0.9, 0.1, 3.0)}
            << "≈ 231 ккал (Б 6 г, Ж 1,2 г, У 49 г), 77 ккал на 100 г; не учтено: лимон (1 шт.)";
    }
    void summaryWithNutrients()
    {
        QFETCH(QList<Row>, rows);
        QFETCH(QString, line);
        // The thousands separator is removed so that the table can hold plain text such as 1166.
        QCOMPARE(summary(count(rows, kitchenWeights()), russian).remove(russian.groupSeparator()),
                 line);
    }

    // Numbers take the user's locale: a point and a comma in English.
    void summaryInAnotherLocale()
    {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const Result r = count({row(1, "Фарш", 160, 1150, Gram), row(5, "Лимон", 34, 0.5, Piece)},
                               kitchenWeights());
        // Only the number format follows the locale; the words stay Russian.
        QCOMPARE(summary(r, english),
                 QStringLiteral("≈ 1,840 ккал, 160 ккал на 100 г; не учтено: лимон (0.5 шт.)"));
    }

    void weights_data()
    {
        QTest::addColumn<QList<UnitWeight>>("table");
        QTest::addColumn<qint64>("unit");
        QTest::addColumn<qint64>("ingredient");
        // Grams that count are above 0, so -1 can stand for no weight.
        QTest::addColumn<double>("grams"); // -1: none

        const QList<UnitWeight> table = {{Piece, 10, 55}, {Glass, 0, 250}, {Glass, 12, 160}};
        QTest::newRow("own") << table << qint64(Piece) << qint64(10) << 55.0;
        QTest::newRow("own before all") << table << qint64(Glass) << qint64(12) << 160.0;
        QTest::newRow("for all") << table << qint64(Glass) << qint64(13) << 250.0;
        // Pieces are listed for ingredient 10 only, and with no entry for all the lookup for 11
        // ends empty.
        QTest::newRow("another ingredient's is not ours")
            << table << qint64(Piece) << qint64(11) << -1.0;
        // Ingredient 0 is the key of the entries for all, so asking with it finds them directly.
        QTest::newRow("no ingredient takes the one for all")
            << table << qint64(Glass) << qint64(0) << 250.0;
        QTest::newRow("a later row replaces an earlier")
            << QList<UnitWeight>{{Piece, 10, 55}, {Piece, 10, 60}} << qint64(Piece) << qint64(10)
            << 60.0;
        QTest::newRow("zero is no weight")
            << QList<UnitWeight>{{Piece, 10, 0}} << qint64(Piece) << qint64(10) << -1.0;
        // The entry is for all and the lookup for ingredient 10, so a bad weight is ignored on
        // this path too.
        QTest::newRow("a negative one neither")
            << QList<UnitWeight>{{Piece, 0, -5}} << qint64(Piece) << qint64(10) << -1.0;
    }
    void weights()
    {
        QFETCH(QList<UnitWeight>, table);
        QFETCH(qint64, unit);
        QFETCH(qint64, ingredient);
        QFETCH(double, grams);
        const std::optional<double> got = Weights(table).grams(unit, ingredient);
        QCOMPARE(got.value_or(-1.0), grams);
    }
};

// No widgets are used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestCalories)
#include "tst_calories.moc"
