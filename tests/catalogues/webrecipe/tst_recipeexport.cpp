// A recipe of the folder written as a page for other recipe programs
// (schema.org Recipe in JSON-LD), and the same page read back by the
// program's own import into the same recipe.

#include "catalogues/webrecipe/recipeexport.h"
#include "catalogues/webrecipe/recipestore.h"
#include "data/connection.h"
#include "tests/data/fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Kovri;
using namespace Kovri::WebRecipe;

namespace {

// A 1×1 PNG: a picture the recipe keeps.
const QByteArray dot = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlE"
                                              "QVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

// Each line has a part to play in pageForOtherPrograms: numbered lines become steps, the
// unnumbered one opens a section, and the address after the blank line becomes isBasedOn. The "<"
// and "&" in step 2 must survive the way to the page and back as they were typed.
const QString description = QStringLiteral("1. Нашинковать капусту.\n"
                                           "Заправка\n"
                                           "2. Растопить масло (t<90 °C), соус Fish&parsley.\n"
                                           "3. Соединить, варить 30 минут.\n"
                                           "\n"
                                           "Источник: https://example.test/shchi");

// The rows of a recipe as the composition grid shows them.
QStringList rowsOf(Connection &c, qint64 recipe)
{
    // A missing quantity or unit becomes the text 'null', so it can't pass for zero or an empty
    // value: ingredient 4 without a quantity in unit 5 gives "4|null|5". The fixed order lets two
    // recipes be compared row by row.
    Statement st(c.handle(), QStringLiteral("select ingr, ifnull(kolvo, 'null'), ifnull(izm, "
                                            "'null') from sostav where recept = :r order by "
                                            "sostav"));
    st.bind({{QStringLiteral("r"), recipe}});
    QStringList out;
    while (st.step())
        out << QStringLiteral("%1|%2|%3")
                   .arg(st.column(0).toString(), st.column(1).toString(), st.column(2).toString());
    return out;
}

QString recordOf(Connection &c, qint64 recipe)
{
    // In SQL a null operand makes the whole || chain null, so the portions, which may have no row,
    // go through ifnull. The other columns have no such guard and must be filled for the
    // comparison to mean anything.
    return c
        .scalar(QStringLiteral("select naz || '|' || strana || '|' || tipbluda || '|' || opis "
                               "|| '|' || ifnull((select kolvo from porcii where recept = "
                               "r.recept), 'none') from recept r where recept = :r"),
                {{QStringLiteral("r"), recipe}})
        .toString();
}

} // namespace

// Each test works on a kitchen file built anew by init, with one recipe whose id is kept in
// m_recipe. Tests may therefore add records, as roundTrip does, without disturbing the next one.
class TestRecipeExport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTrip();
    void pageForOtherPrograms();
    void ingredientLines_data();
    void ingredientLines();
    void fileNames_data();
    void fileNames();

private:
    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it: the database is closed by the time its
    // directory is removed.
    std::unique_ptr<Connection> m_kitchen;
    qint64 m_recipe = -1;
};

void TestRecipeExport::init()
{
    const QString file = m_dir.filePath(QStringLiteral("kitchen.ktch"));
    // Qt Test runs init before every test function and every data row, and the file name stays the
    // same, so the last run's database has to go first. The first time there is nothing to remove,
    // which does no harm.
    QFile::remove(file);
    Fixture::kitchen(file);
    m_kitchen = Fixture::open(file, Fixture::kitchenPassword);
    Connection &c = *m_kitchen;
    // Two spellings of grams, a unit of this folder only, and two butters
    // that share their words.
    c.exec(QStringLiteral("insert into izm (izm, naz) values (3, 'гр.'), (4, 'ст. л.'), "
                          "(5, 'по вкусу'), (6, 'банка'), (7, 'пучок')"));
    // With the fixture's own ingredients these four make up the 8 that roundTrip counts at its
    // end.
    c.exec(QStringLiteral("insert into ingr (ingr, naz) values (5, 'Масло сливочное'), "
                          "(6, 'Масло сливочное 82,5%'), (7, 'Горошек'), (8, 'Укроп')"));
    c.exec(QStringLiteral("insert into recept (naz, strana, tipbluda, ocenka, data, opis, pic) "
                          "values ('Щи с заправкой', 3, 2, 4, '2026-05-01', :opis, :pic)"),
           {{QStringLiteral("opis"), description}, {QStringLiteral("pic"), dot}});
    // Must be read before the inserts below, since each of them changes the last row id of the
    // connection.
    m_recipe = c.lastInsertRowId();
    // The rows cover the cases an ingredient line has to tell apart: a fraction (1.5), a missing
    // quantity (ingredients 4 and 8), units 1 and 3 that both mean grams, and the longer butter
    // name listed before the shorter one.
    c.exec(QStringLiteral("insert into sostav (recept, ingr, kolvo, izm) values "
                          "(:r, 1, 400, 3), (:r, 6, 1.5, 4), (:r, 5, 20, 1), (:r, 4, null, 5), "
                          "(:r, 7, 0.5, 6), (:r, 8, null, 7), (:r, 3, 2, 2)"),
           {{QStringLiteral("r"), m_recipe}});
    c.exec(QStringLiteral("insert into porcii (recept, kolvo) values (:r, 6)"),
           {{QStringLiteral("r"), m_recipe}});
}

void TestRecipeExport::cleanup()
{
    // Closes the database so that the next init can delete its file, which some platforms refuse
    // while it is open.
    m_kitchen.reset();
}

void TestRecipeExport::roundTrip()
{
    // The recipe goes the whole way round: read from the folder, written as a page, parsed again,
    // matched against the folder as a draft and stored as a second record. A loss in any of these
    // steps shows up in the comparisons below.
    const QByteArray page = exportPage({readStored(*m_kitchen, m_recipe)});
    const PageReading reading = readPage(page);
    QCOMPARE(reading.recipesFound, 1);
    Draft draft = draftOf(*reading.recipe, readFolder(*m_kitchen));
    // The picture travels inside the page as a base64 data address, and inlinePicture turns that
    // address back into bytes.
    draft.picture = inlinePicture(reading.recipe->image);
    const qint64 back = store(*m_kitchen, draft);
    // The import must add a record. If it returned the old id, the comparisons below would set the
    // recipe against itself and always pass.
    QVERIFY(back != m_recipe);

    QCOMPARE(recordOf(*m_kitchen, back), recordOf(*m_kitchen, m_recipe));
    // Rows are compared by id, so "гр." has to come back as unit 3 and not as unit 1, the other
    // spelling of grams.
    QCOMPARE(rowsOf(*m_kitchen, back), rowsOf(*m_kitchen, m_recipe));
    QCOMPARE(m_kitchen
                 ->scalar(QStringLiteral("select pic from recept where recept = :r"),
                          {{QStringLiteral("r"), back}})
                 .toByteArray(),
             dot);
    // Nothing new in the folder: every row found its own ingredient.
    QCOMPARE(m_kitchen->scalar(QStringLiteral("select count(*) from ingr")).toInt(), 8);
}

void TestRecipeExport::pageForOtherPrograms()
{
    StoredRecipe recipe = readStored(*m_kitchen, m_recipe);
    // Changes only the copy in memory. The added fourth step holds text that would end the script
    // element and open a comment if it were written raw.
    recipe.description.replace(QStringLiteral("30 минут."),
                               QStringLiteral("30 минут.\n4. Подать </script><!-- горячим."));
    const QByteArray page = exportPage({recipe});
    // One script, as a page publishes it; the text of a step does not end it.
    const qsizetype open = page.indexOf("<script type=\"application/ld+json\">");
    QVERIFY(open > 0);
    // The JSON runs from the end of the opening tag to the first "</script>". Had the step's text
    // been left as typed, that search would stop inside the JSON and the parse below would report
    // an error.
    const qsizetype from = page.indexOf('>', open) + 1;
    const qsizetype to = page.indexOf("</script>", from);
    QVERIFY(to > from);
    QJsonParseError error{};
    const QJsonObject o = QJsonDocument::fromJson(page.mid(from, to - from), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(o.value("@context").toString(), QStringLiteral("https://schema.org"));
    QCOMPARE(o.value("@type").toString(), QStringLiteral("Recipe"));
    QCOMPARE(o.value("name").toString(), QStringLiteral("Щи с заправкой"));
    QCOMPARE(o.value("recipeCuisine").toString(), QStringLiteral("Итальянская"));
    QCOMPARE(o.value("recipeCategory").toString(), QStringLiteral("Вторые блюда"));
    QCOMPARE(o.value("recipeYield").toString(), QStringLiteral("6 порций"));
    QCOMPARE(o.value("dateModified").toString(), QStringLiteral("2026-05-01"));
    QCOMPARE(o.value("isBasedOn").toString(), QStringLiteral("https://example.test/shchi"));
    QVERIFY(o.value("image").toString().startsWith(QStringLiteral("data:image/png;base64,")));
    QStringList lines;
    for (const QJsonValue &v : o.value("recipeIngredient").toArray())
        lines << v.toString();
    // Lines keep the order of the rows and the folder's own unit spellings. Quantities take a
    // decimal comma, so 1.5 becomes "1,5", and "по вкусу" follows the name instead of preceding
    // it.
    QCOMPARE(lines, (QStringList{"400 гр. Капуста", "1,5 ст. л. Масло сливочное 82,5%",
                                 "20 г Масло сливочное", "Соль по вкусу", "0,5 банка Горошек",
                                 "пучок Укроп", "2 шт. Морковь"}));
    // Steps without their numbers; the unnumbered line is a section's name.
    const QJsonArray steps = o.value("recipeInstructions").toArray();
    // Two entries at the top level: step 1, which comes before any section, and the section
    // "Заправка" holding steps 2 to 4. The source line is not a step.
    QCOMPARE(steps.size(), 2);
    QCOMPARE(steps[0].toObject().value("@type").toString(), QStringLiteral("HowToStep"));
    QCOMPARE(steps[0].toObject().value("text").toString(), QStringLiteral("Нашинковать капусту."));
    const QJsonObject section = steps[1].toObject();
    QCOMPARE(section.value("@type").toString(), QStringLiteral("HowToSection"));
    QCOMPARE(section.value("name").toString(), QStringLiteral("Заправка"));
    const QJsonArray inSection = section.value("itemListElement").toArray();
    QCOMPARE(inSection.size(), 3);
    // What a reader of pages would take for an entity or a tag is written as
    // one; other signs stay as typed.
    QCOMPARE(inSection[0].toObject().value("text").toString(),
             QStringLiteral("Растопить масло (t<90 °C), соус Fish&amp;parsley."));
    QCOMPARE(inSection[2].toObject().value("text").toString(),
             QStringLiteral("Подать &lt;/script>&lt;!-- горячим."));
    // The readable body says the same.
    QVERIFY(page.contains("<h1>Щи с заправкой</h1>"));
    QVERIFY(page.contains("<li>1,5 ст. л. Масло сливочное 82,5%</li>"));
    // Unlike the JSON, the body keeps the step's number and escapes ">" as well.
    QVERIFY(page.contains("<p>4. Подать &lt;/script&gt;&lt;!-- горячим.</p>"));
    // Reading back flattens the section: step 1, the section's name and its three steps make 5.
    QCOMPARE(readPage(page).recipe->instructions.size(), 5);
}

void TestRecipeExport::ingredientLines_data()
{
    QTest::addColumn<QString>("ingredient");
    QTest::addColumn<double>("quantity"); // 0: none
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("line");
    QTest::newRow("quantity and unit") << "Капуста" << 400.0 << "г"
                                       << "400 г Капуста";
    QTest::newRow("decimal comma, no group of thousands") << "Вода" << 1500.5 << "мл"
                                                          << "1500,5 мл Вода";
    QTest::newRow("a count without a unit") << "Яйцо" << 2.0 << ""
                                            << "2 Яйцо";
    QTest::newRow("to taste after the name") << "Соль" << 0.0 << "по вкусу"
                                             << "Соль по вкусу";
    QTest::newRow("a unit without a quantity") << "Укроп" << 0.0 << "пучок"
                                               << "пучок Укроп";
    QTest::newRow("nothing but the name") << "Лавровый лист" << 0.0 << ""
                                          << "Лавровый лист";
}

void TestRecipeExport::ingredientLines()
{
    QFETCH(QString, ingredient);
    QFETCH(double, quantity);
    QFETCH(QString, unit);
    QFETCH(QString, line);
    // A double column can't hold a missing value, so the rows write 0 and it becomes nullopt here.
    QCOMPARE(ingredientLine(
                 {ingredient, quantity > 0 ? std::optional<double>(quantity) : std::nullopt, unit}),
             line);
}

void TestRecipeExport::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "Щи"
                           << "Щи.html";
    // Each forbidden sign turns into its own underscore and runs are not merged: the closing quote
    // and the question mark leave two in a row.
    QTest::newRow("signs a file name may not hold") << "Суп: 1/2 \"порции\"?"
                                                    << "Суп_ 1_2 _порции__.html";
    QTest::newRow("no hidden file") << "..Щи"
                                    << "Щи.html";
    // A name of blanks only falls back to a fixed word, so the file still has a name before its
    // extension.
    QTest::newRow("empty") << "  "
                           << "Рецепт.html";
}

void TestRecipeExport::fileNames()
{
    QFETCH(QString, name);
    QFETCH(QString, file);
    QCOMPARE(exportFileName(name), file);
}

QTEST_GUILESS_MAIN(TestRecipeExport)
#include "tst_recipeexport.moc"
