// Ingredient lines of recipe pages read as composition rows against a small
// folder: its units as a kitchen writes them and a few ingredients whose
// names share words.

#include "catalogues/webrecipe/ingredientline.h"

#include <QTest>

using namespace Kovri::WebRecipe;

namespace {

// Key and name, written unevenly on purpose: "гр." with a dot, "Литр" in full, "ст. л." with a
// blank. A line's unit has to come back in this spelling, so "0.5 л" gives "Литр" and "2 tbsp"
// gives "ст. л.".
const QList<Named> units = {
    {1, "гр."},      {2, "кг"},       {3, "мл"},      {4, "Литр"},     {5, "ст. л."},
    {6, "ч. л."},    {7, "стакан"},   {8, "шт."},     {9, "зубчик"},   {10, "пучок"},
    {11, "веточка"}, {12, "щепотка"}, {13, "ломтик"}, {14, "головка"}, {15, "по вкусу"},
};

// Several names are here to compete: Сахар with Сахарная пудра, Мука with Мука пшеничная, butter
// with vegetable oil. Flour and Butter match English lines, while there is no Salt or Sugar, so
// those lines find nothing. Adding a name can change the answer of existing rows.
const QList<Named> ingredients = {
    {1, "Сахар"},
    {2, "Масло сливочное 82,5%"},
    {3, "Молоко 3,2%"},
    {4, "Мука пшеничная"},
    {5, "Яйцо куриное"},
    {6, "Морковь"},
    {7, "Соль"},
    {8, "Чеснок"},
    {9, "Масло растительное"},
    {10, "Сахарная пудра"},
    {11, "Филе трески"},
    {12, "Укроп"},
    {13, "Лук репчатый"},
    {14, "Flour"},
    {15, "Butter"},
    {16, "Мука"},
    {17, "Ёрш"},
};

} // namespace

// A LineReader gets the folder's units and ingredients and splits a line into quantity, unit and
// name, then looks the name up in the catalogue. read runs many lines against the large lists
// above; the two other tests build small folders where a unit is absent or two entries read alike.
// Each expected result has the same parts, and an empty text for unit or catalogue means that
// nothing was found.
class TestIngredientLine : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name without it and runs that
    // one once for each row.
    void read_data();
    void read();
    void missingUnitStaysInName();
    void folderSpellings_data();
    void folderSpellings();
};

// The rows go from forms of the quantity through places and spellings of the unit to the matching
// of names, with lines that must not match towards the end. A new row gives its values in the
// order of the columns.
void TestIngredientLine::read_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("quantity"); // -1: none
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("catalogue");

    // A double and not an int, because a value streamed into a row must have exactly the column's
    // type; for the same reason the quantities below are written 200.0 and not 200.
    const double none = -1;
    QTest::newRow("integer, grams") << "200 г сахара" << 200.0 << "гр."
                                    << "сахара"
                                    << "Сахар";
    // The comma between digits belongs to the number, unlike the comma before a clause or before
    // "to taste" further down.
    QTest::newRow("decimal comma") << "1,5 стакана молока" << 1.5 << "стакан"
                                   << "молока"
                                   << "Молоко 3,2%";
    QTest::newRow("decimal point") << "0.5 л молока" << 0.5 << "Литр"
                                   << "молока"
                                   << "Молоко 3,2%";
    QTest::newRow("fraction") << "1/2 ч. л. соли" << 0.5 << "ч. л."
                              << "соли"
                              << "Соль";
    QTest::newRow("vulgar fraction") << "½ стакана сахара" << 0.5 << "стакан"
                                     << "сахара"
                                     << "Сахар";
    // The whole number and the fraction after the blank are added: 2 + 1/2 = 2.5. Read as two
    // numbers, the line would leave "1/2" in the name.
    QTest::newRow("mixed number") << "2 1/2 стакана муки" << 2.5 << "стакан"
                                  << "муки"
                                  << "Мука";
    // 1 and ½ stand together without a blank and are still added to 1.5. The English unit leads to
    // the folder's Russian one.
    QTest::newRow("digit and vulgar") << "1½ cups flour" << 1.5 << "стакан"
                                      << "flour"
                                      << "Flour";
    // A range is stored as one number, its middle: (2 + 3) / 2 = 2.5.
    QTest::newRow("range, its middle") << "2-3 зубчика чеснока" << 2.5 << "зубчик"
                                       << "чеснока"
                                       << "Чеснок";
    // Here the dash joins two numbers; in the next row a dash parts the name from its quantity.
    // What stands on either side decides which it is.
    QTest::newRow("range with a dash") << "2–3 ст. л. сахара" << 2.5 << "ст. л."
                                       << "сахара"
                                       << "Сахар";
    QTest::newRow("quantity after the name") << "Морковь — 2 шт." << 2.0 << "шт."
                                             << "Морковь"
                                             << "Морковь";
    QTest::newRow("grams after the name") << "Сахар – 100 гр." << 100.0 << "гр."
                                          << "Сахар"
                                          << "Сахар";
    // The separator, here a colon, is dropped from the name along with the quantity.
    QTest::newRow("after a colon") << "Мука пшеничная: 300 г" << 300.0 << "гр."
                                   << "Мука пшеничная"
                                   << "Мука пшеничная";
    QTest::newRow("ст.л. without a blank") << "2 ст.л. сахара" << 2.0 << "ст. л."
                                           << "сахара"
                                           << "Сахар";
    QTest::newRow("столовая ложка") << "1 столовая ложка сахара" << 1.0 << "ст. л."
                                    << "сахара"
                                    << "Сахар";
    QTest::newRow("столовые ложки") << "3 столовые ложки муки" << 3.0 << "ст. л."
                                    << "муки"
                                    << "Мука";
    QTest::newRow("ст. ложки") << "2 ст. ложки сахара" << 2.0 << "ст. л."
                               << "сахара"
                               << "Сахар";
    QTest::newRow("чайная ложка") << "1 чайная ложка соли" << 1.0 << "ч. л."
                                  << "соли"
                                  << "Соль";
    // Both words match in another case and in the reverse order, and the fat content in the
    // catalogue's name does not have to appear in the line.
    QTest::newRow("грамм") << "50 грамм сливочного масла" << 50.0 << "гр."
                           << "сливочного масла"
                           << "Масло сливочное 82,5%";
    QTest::newRow("кг") << "1 кг моркови" << 1.0 << "кг"
                        << "моркови"
                        << "Морковь";
    QTest::newRow("мл") << "250 мл молока" << 250.0 << "мл"
                        << "молока"
                        << "Молоко 3,2%";
    QTest::newRow("пучок") << "1 пучок укропа" << 1.0 << "пучок"
                           << "укропа"
                           << "Укроп";
    QTest::newRow("веточка") << "2 веточки укропа" << 2.0 << "веточка"
                             << "укропа"
                             << "Укроп";
    QTest::newRow("щепотка") << "1 щепотка соли" << 1.0 << "щепотка"
                             << "соли"
                             << "Соль";
    QTest::newRow("головка") << "1 головка чеснока" << 1.0 << "головка"
                             << "чеснока"
                             << "Чеснок";
    QTest::newRow("ломтик") << "3 ломтика моркови" << 3.0 << "ломтик"
                            << "моркови"
                            << "Морковь";
    // No unit is named, so a bare count becomes pieces. The single word "яйца" is enough for Яйцо
    // куриное, since it is the whole name on the line.
    QTest::newRow("count noun") << "2 яйца" << 2.0 << "шт."
                                << "яйца"
                                << "Яйцо куриное";
    // A unit that goes without a number: the quantity is absent, not zero, yet the unit is found
    // and taken off the name.
    QTest::newRow("по вкусу") << "Соль по вкусу" << none << "по вкусу"
                              << "Соль"
                              << "Соль";
    QTest::newRow("по вкусу after a dash") << "Соль — по вкусу" << none << "по вкусу"
                                           << "Соль"
                                           << "Соль";
    // The English phrase gives the same unit and the comma before it is dropped. The name is not
    // translated, so Salt does not become Соль.
    QTest::newRow("to taste") << "Salt, to taste" << none << "по вкусу"
                              << "Salt"
                              << "";
    QTest::newRow("g") << "250 g butter" << 250.0 << "гр."
                       << "butter"
                       << "Butter";
    QTest::newRow("kg") << "1 kg flour" << 1.0 << "кг"
                        << "flour"
                        << "Flour";
    QTest::newRow("ml") << "200 ml Milch" << 200.0 << "мл"
                        << "Milch"
                        << "";
    QTest::newRow("tbsp") << "2 tbsp butter" << 2.0 << "ст. л."
                          << "butter"
                          << "Butter";
    QTest::newRow("tablespoons") << "3 tablespoons flour" << 3.0 << "ст. л."
                                 << "flour"
                                 << "Flour";
    QTest::newRow("tsp") << "1 tsp sugar" << 1.0 << "ч. л."
                         << "sugar"
                         << "";
    // "of" belongs to neither the unit nor the name and is left out of both.
    QTest::newRow("teaspoon of") << "1 teaspoon of flour" << 1.0 << "ч. л."
                                 << "flour"
                                 << "Flour";
    QTest::newRow("German EL") << "2 EL Mehl" << 2.0 << "ст. л."
                               << "Mehl"
                               << "";
    // The line starts like "л" for litre, but a unit has to be a whole word; the lemons are
    // therefore counted in pieces.
    QTest::newRow("a unit letter starting a word is not a unit") << "2 лимона" << 2.0 << "шт."
                                                                 << "лимона"
                                                                 << "";
    QTest::newRow("ё as е") << "1 ерш" << 1.0 << "шт."
                            << "ерш"
                            << "Ёрш";
    // "муки" fits both Мука пшеничная and Мука. The longer name comes first in the list and still
    // loses, so the choice rests on length and not on order.
    QTest::newRow("shortest name wins") << "300 г муки" << 300.0 << "гр."
                                        << "муки"
                                        << "Мука";
    // "сливочное" and "масло" are shared, which is enough even though "несоленое" is not in the
    // catalogue's name. The quantity is found after the comma.
    QTest::newRow("two shared words match") << "сливочное масло несоленое, 50 г" << 50.0 << "гр."
                                            << "сливочное масло несоленое"
                                            << "Масло сливочное 82,5%";
    // Яйцо куриное shares one word with this name and Филе трески the other. One word out of two
    // is too little, or chicken fillet would be entered as eggs or cod.
    QTest::newRow("one shared word is no match") << "200 г куриного филе" << 200.0 << "гр."
                                                 << "куриного филе"
                                                 << "";
    QTest::newRow("another oil is not butter") << "2 ст. л. оливкового масла" << 2.0 << "ст. л."
                                               << "оливкового масла"
                                               << "";
    // The beginning "сахар" must not lead to Сахар. Without a number there is no count either, so
    // the unit stays empty instead of becoming pieces.
    QTest::newRow("sugar is not powdered sugar") << "сахарная пудра" << none << ""
                                                 << "сахарная пудра"
                                                 << "Сахарная пудра";
    // What follows the comma stays in the name as the page has it, so nothing the cook should know
    // is lost.
    QTest::newRow("a clause after a comma") << "1 луковица, мелко нарезанная" << 1.0 << "шт."
                                            << "луковица, мелко нарезанная"
                                            << "";
    QTest::newRow("no quantity, no unit") << "Лук репчатый" << none << ""
                                          << "Лук репчатый"
                                          << "Лук репчатый";
    // A letter whose lower case is two letters long does not shift the
    // place where the unit after the quantity is looked for.
    QTest::newRow("a letter that lowers to two") << "Перец İsot — 2 шт." << 2.0 << "шт."
                                                 << "Перец İsot"
                                                 << "";
    // A unit this folder has not: in the name, not taken for a count.
    QTest::newRow("a jar the folder has no unit for") << "1 банка фасоли" << 1.0 << ""
                                                      << "банка фасоли"
                                                      << "";
    // The unit is recognised at the start of the line even without a number; no quantity of 1 is
    // made up for it.
    QTest::newRow("a unit before a name, no quantity") << "Щепотка соли" << none << "щепотка"
                                                       << "соли"
                                                       << "Соль";
    // The "l" before the apostrophe would read as a litre if an apostrophe ended a word for the
    // unit search.
    QTest::newRow("a letter of a foreign word is no unit") << "l'huile d'olive" << none << ""
                                                           << "l'huile d'olive"
                                                           << "";
    // The number with a percent sign stays in the name, and the search goes on to the 200 after
    // the dash.
    QTest::newRow("percent of a name is no quantity") << "Молоко 3,2% — 200 мл" << 200.0 << "мл"
                                                      << "Молоко 3,2%"
                                                      << "Молоко 3,2%";
}

void TestIngredientLine::read()
{
    QFETCH(QString, line);
    QFETCH(double, quantity);
    QFETCH(QString, unit);
    QFETCH(QString, name);
    QFETCH(QString, catalogue);
    const LineReader reader(units, ingredients);
    const ParsedLine r = reader.read(line);
    // The line is kept unchanged beside its parts, whatever was taken out of the name.
    QCOMPARE(r.text, line);
    QCOMPARE(r.quantity.has_value(), quantity >= 0);
    // Reading an empty optional is undefined, and the check before has already settled whether a
    // value is due.
    if (r.quantity)
        QCOMPARE(*r.quantity, quantity);
    QCOMPARE(r.unit, unit);
    // Key and name have to agree: a key of 0 or more exactly when a unit is expected. The same
    // holds for the ingredient below.
    QCOMPARE(r.unitKey >= 0, !unit.isEmpty());
    QCOMPARE(r.name, name);
    QCOMPARE(r.catalogue, catalogue);
    QCOMPARE(r.ingredientKey >= 0, !catalogue.isEmpty());
}

// The folder has pieces, but the count must not fall back on them: 2 pieces of sugar would be
// wrong where the page says 2 spoons.
void TestIngredientLine::missingUnitStaysInName()
{
    // A folder without spoons: the unit is not guessed, it stays in the name.
    const LineReader reader({{1, "г"}, {2, "шт."}}, ingredients);
    const ParsedLine r = reader.read(QStringLiteral("2 ст. л. сахара"));
    QCOMPARE(*r.quantity, 2.0);
    QCOMPARE(r.unitKey, qint64(-1));
    QCOMPARE(r.unit, QString());
    QCOMPARE(r.name, QStringLiteral("ст. л. сахара"));
    // The ingredient is found although the name still begins with the spoon words.
    QCOMPARE(r.catalogue, QStringLiteral("Сахар"));
}

// A unit or an ingredient written as the folder itself names it is that
// one, also where another of the folder reads the same ("г" and "гр.",
// two butters of the same words), and a unit only this folder has is found.
void TestIngredientLine::folderSpellings_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("quantity"); // -1: none
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("catalogue");
    // An exact spelling wins: "г" is the first unit and "гр." in the next row the second, although
    // both mean grams.
    QTest::newRow("the first grams") << "20 г Масло сливочное" << 20.0 << "г"
                                     << "Масло сливочное";
    // The full name is written out, so the longer entry is taken here in spite of the rule that
    // the shortest wins.
    QTest::newRow("the other grams, the longer name")
        << "200 гр. Масло сливочное 82,5%" << 200.0 << "гр."
        << "Масло сливочное 82,5%";
    // "грамм" is neither of the folder's spellings, so the first unit of that kind in the list is
    // taken, and the bare "масла" goes to the shorter name.
    QTest::newRow("a usual form: the kind's first unit") << "200 грамм масла" << 200.0 << "г"
                                                         << "Масло сливочное";
    // The same line as in read_data, where the jar stayed in the name because that folder had no
    // such unit.
    QTest::newRow("a unit of this folder only") << "1 банка фасоли" << 1.0 << "банка"
                                                << "Фасоль";
    QTest::newRow("that unit without a quantity") << "банка фасоли" << -1.0 << "банка"
                                                  << "Фасоль";
    QTest::newRow("sheets: the folder's leaf") << "3 листа желатина" << 3.0 << "лист"
                                               << "Желатин";
}

void TestIngredientLine::folderSpellings()
{
    QFETCH(QString, line);
    QFETCH(double, quantity);
    QFETCH(QString, unit);
    QFETCH(QString, catalogue);
    // The order of the units matters: with "гр." before "г", the row with "грамм" would give the
    // other one.
    const LineReader reader(
        {{1, "г"}, {2, "гр."}, {3, "банка"}, {4, "шт."}, {5, "лист"}},
        {{1, "Масло сливочное"}, {2, "Масло сливочное 82,5%"}, {3, "Фасоль"}, {4, "Желатин"}});
    const ParsedLine r = reader.read(line);
    // An absent quantity becomes -1, the mark the rows use for none, so one comparison covers both
    // cases.
    QCOMPARE(r.quantity.value_or(-1), quantity);
    QCOMPARE(r.unit, unit);
    QCOMPARE(r.catalogue, catalogue);
}

// Reading lines needs no windows, so a core application is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestIngredientLine)
#include "tst_ingredientline.moc"
