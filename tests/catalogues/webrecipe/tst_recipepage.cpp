// The recipe of a page: JSON-LD in the shapes pages publish it, microdata,
// the clean-up of texts and ISO 8601 durations. The pages are small ones
// written for these tests.

#include "catalogues/webrecipe/recipepage.h"

#include <QTest>

using namespace Kovri::WebRecipe;

namespace {

// Builds small HTML pages from byte strings, passes them to readPage and compares the recipe and
// the count of recipes found. page() supplies the frame and script() the JSON-LD element, so that
// most rows hold only the part under test. The later slots call the text and duration helpers,
// cleanText and durationMinutes, directly. Malformed or unrelated input is expected to give no
// value rather than an error.
QByteArray page(const QByteArray &head, const QByteArray &body = {})
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Кухня</title>" + head +
           "</head><body>" + body + "</body></html>";
}

// The JSON goes in exactly as given, which lets rows pass broken or odd text.
QByteArray script(const QByteArray &json)
{
    return "<script type=\"application/ld+json\">" + json + "</script>";
}

// In a raw string \n stays two characters, so the line break in the instructions is a JSON escape
// that the parser decodes. The text is one complete object without a trailing comma and can be set
// into arrays and other objects.
const QByteArray borsch =
    R"({"@context":"https://schema.org","@type":"Recipe","name":"Борщ",)"
    R"("recipeIngredient":["300 г свёклы","2 картофелины"],)"
    R"("recipeInstructions":"Сварить бульон.\nДобавить свёклу.","recipeYield":"6 порций",)"
    R"("totalTime":"PT1H30M"})";

} // namespace

// The class holds no state: each slot builds its own input, so slots can run alone or in any
// order.
class TestRecipePage : public QObject
{
    Q_OBJECT
private slots:
    void shapes_data();
    void shapes();
    void fields();
    void instructions_data();
    void instructions();
    void microdata();
    void jsonBeforeMicrodata();
    void noRecipe_data();
    void noRecipe();
    void scriptsInMarkup_data();
    void scriptsInMarkup();
    void cleanText_data();
    void cleanText();
    void durations_data();
    void durations();
    void declaredEncoding();
};

void TestRecipePage::shapes_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("found");

    QTest::newRow("object") << page(script(borsch)) << "Борщ" << 1;
    // The recipe comes second, so a reader that looked only at the first element would miss it.
    QTest::newRow("array") << page(script(R"([{"@type":"WebSite","name":"Сайт"},)" + borsch + "]"))
                           << "Борщ" << 1;
    QTest::newRow("@graph")
        << page(script(
               R"({"@context":"https://schema.org","@graph":[{"@type":"WebPage","name":"Стр"},)" +
               borsch + "]}"))
        << "Борщ" << 1;
    QTest::newRow("mainEntity") << page(
                                       script(R"({"@type":"WebPage","mainEntity":)" + borsch + "}"))
                                << "Борщ" << 1;
    // The recipe sits two properties and an array down, under hasPart and about, which takes a
    // search through nested values and not a list of known places.
    QTest::newRow("nested deeper")
        << page(script(R"({"@type":"WebPage","hasPart":{"@type":"Article","about":[)" + borsch +
                       "]}}"))
        << "Борщ" << 1;
    // One matching entry in the list of types is enough.
    QTest::newRow("@type as an array")
        << page(script(R"({"@type":["Recipe","NewsArticle"],"name":"Quiche lorraine"})"))
        << "Quiche lorraine" << 1;
    QTest::newRow("@type as an address")
        << page(script(R"({"@type":"http://schema.org/Recipe","name":"Paella"})")) << "Paella" << 1;
    // The count covers the whole page while the recipe is the first in page order: one in the
    // first script and two in the second make 3.
    QTest::newRow("several recipes, the first taken")
        << page(script(borsch) +
                script(R"([{"@type":"Recipe","name":"Щи"},{"@type":"Recipe","name":"Уха"}])"))
        << "Борщ" << 3;
    // A script that doesn't parse is passed over; it neither counts as a recipe nor stops the
    // search.
    QTest::newRow("a broken script beside a good one")
        << page(script(R"({"@type":"Recipe","name":"Сломан",)") + script(borsch)) << "Борщ" << 1;
    QTest::newRow("script in the body") << page({}, "<p>Текст</p>" + script(borsch)) << "Борщ" << 1;
}

void TestRecipePage::shapes()
{
    QFETCH(QByteArray, html);
    QFETCH(QString, name);
    QFETCH(int, found);
    const PageReading r = readPage(html);
    // QVERIFY leaves the function when it fails, so the empty optional is not dereferenced below.
    QVERIFY(r.recipe);
    QCOMPARE(r.recipe->name, name);
    QCOMPARE(r.recipesFound, found);
}

void TestRecipePage::fields()
{
    // Mixes variant shapes on purpose: the older property name "ingredients", lists where a single
    // value would do, an image given as an object, and entities inside a JSON string.
    const QByteArray json =
        R"({"@type":"Recipe","name":"Сырники","ingredients":["500 г творога","2 яйца"],)"
        R"("recipeYield":["4","4 порции"],"prepTime":"PT10M","cookTime":"PT20M",)"
        R"("image":[{"@type":"ImageObject","url":"https://example.test/syrniki.jpg"}],)"
        R"("recipeCuisine":["Русская кухня"],"recipeCategory":"Завтрак",)"
        R"("description":"Нежные &laquo;сырники&raquo;","nutrition":{"@type":"NutritionInformation","calories":"220 ккал"}})";
    const PageReading r = readPage(page(script(json)));
    QVERIFY(r.recipe);
    QCOMPARE(r.recipe->ingredients, (QStringList{"500 г творога", "2 яйца"}));
    // Of a list of yields the first is taken, here "4" and not "4 порции".
    QCOMPARE(r.recipe->yield, QStringLiteral("4"));
    // There is no totalTime, so the parts are added: PT10M and PT20M give 30.
    QCOMPARE(r.recipe->totalMinutes, std::optional<int>(30));
    QCOMPARE(r.recipe->image, QStringLiteral("https://example.test/syrniki.jpg"));
    QCOMPARE(r.recipe->cuisines, QStringList{"Русская кухня"});
    QCOMPARE(r.recipe->categories, QStringList{"Завтрак"});
    QCOMPARE(r.recipe->description, QStringLiteral("Нежные «сырники»"));
    QCOMPARE(r.recipe->calories, QStringLiteral("220 ккал"));

    // totalTime wins over its parts; an image as a plain address.
    const PageReading t = readPage(page(script(
        R"({"@type":"Recipe","name":"x","totalTime":"PT45M","prepTime":"PT5M","image":"/a.jpg"})")));
    QCOMPARE(t.recipe->totalMinutes, std::optional<int>(45));
    // A relative address comes back as written; readPage is given only the page's bytes, so
    // resolving it is left to the caller.
    QCOMPARE(t.recipe->image, QStringLiteral("/a.jpg"));
}

void TestRecipePage::instructions_data()
{
    // Holds just the value of recipeInstructions, with its own quotes or brackets, because
    // instructions() pastes it into a recipe object.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("text with line breaks")
        << QByteArray(R"("Нарезать лук.\nОбжарить.")") << QStringList{"Нарезать лук.", "Обжарить."};
    QTest::newRow("list of texts") << QByteArray(R"(["Смешать.","Выпекать 20 минут."])")
                                   << QStringList{"Смешать.", "Выпекать 20 минут."};
    // A step without a text falls back to its name, as "Cuire." does.
    QTest::newRow("HowToSteps")
        << QByteArray(
               R"([{"@type":"HowToStep","text":"Mélanger la farine."},{"@type":"HowToStep","name":"Cuire."}])")
        << QStringList{"Mélanger la farine.", "Cuire."};
    // Sections are flattened into one list, each name standing as a line before its steps: 2 lines
    // from the first section and 3 from the second.
    QTest::newRow("HowToSections")
        << QByteArray(
               R"([{"@type":"HowToSection","name":"Тесто","itemListElement":[{"@type":"HowToStep","text":"Замесить."}]},)"
               R"({"@type":"HowToSection","name":"Начинка","itemListElement":[{"@type":"HowToStep","text":"Натереть сыр."},{"@type":"HowToStep","text":"Смешать."}]}])")
        << QStringList{"Тесто", "Замесить.", "Начинка", "Натереть сыр.", "Смешать."};
    // The end of a paragraph separates steps just as a line break does; simply dropping the tags
    // would run both sentences together.
    QTest::newRow("text with paragraphs") << QByteArray(R"("<p>Teig kneten.</p><p>Backen.</p>")")
                                          << QStringList{"Teig kneten.", "Backen."};
}

void TestRecipePage::instructions()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, steps);
    const PageReading r = readPage(
        page(script(R"({"@type":"Recipe","name":"x","recipeInstructions":)" + json + "}")));
    QVERIFY(r.recipe);
    QCOMPARE(r.recipe->instructions, steps);
}

void TestRecipePage::microdata()
{
    // The nutrition block is an item of its own, so its "name" must not replace the recipe's, yet
    // its calories are wanted. Values come from different places: the src of the image, the
    // content of the meta element, and the text of the others with inner tags removed.
    const QByteArray body = R"(
<div itemscope itemtype="https://schema.org/Recipe">
  <h1 itemprop="name">Блины на&nbsp;молоке</h1>
  <img itemprop="image" src="/bliny.jpg" alt="">
  <meta itemprop="totalTime" content="PT40M">
  <span itemprop="recipeYield">10 штук</span>
  <ul>
    <li itemprop="recipeIngredient">500 мл <b>молока</b></li>
    <li itemprop="recipeIngredient">2 яйца</li>
  </ul>
  <div itemprop="nutrition" itemscope itemtype="https://schema.org/NutritionInformation">
    <span itemprop="calories">180 ккал</span><span itemprop="name">не имя рецепта</span>
  </div>
  <ol>
    <li itemprop="recipeInstructions">Смешать  яйца
        с молоком.</li>
    <li itemprop="recipeInstructions">Жарить &amp; переворачивать.</li>
  </ol>
</div>)";
    const PageReading r = readPage(page({}, body));
    QVERIFY(r.recipe);
    QCOMPARE(r.recipesFound, 1);
    QCOMPARE(r.recipe->name, QStringLiteral("Блины на молоке"));
    QCOMPARE(r.recipe->image, QStringLiteral("/bliny.jpg"));
    QCOMPARE(r.recipe->totalMinutes, std::optional<int>(40));
    QCOMPARE(r.recipe->yield, QStringLiteral("10 штук"));
    QCOMPARE(r.recipe->ingredients, (QStringList{"500 мл молока", "2 яйца"}));
    // The doubled blank and the line break with its indent inside the first step shrink to single
    // blanks, and &amp; is decoded.
    QCOMPARE(r.recipe->instructions,
             (QStringList{"Смешать яйца с молоком.", "Жарить & переворачивать."}));
    QCOMPARE(r.recipe->calories, QStringLiteral("180 ккал"));
}

void TestRecipePage::jsonBeforeMicrodata()
{
    // Microdata is a fallback: once JSON-LD has given a recipe, the one in the markup is neither
    // taken nor counted, so the total stays 1.
    const PageReading r = readPage(page(
        script(borsch),
        R"(<div itemscope itemtype="http://schema.org/Recipe"><span itemprop="name">Другой</span></div>)"));
    QCOMPARE(r.recipe->name, QStringLiteral("Борщ"));
    QCOMPARE(r.recipesFound, 1);
}

void TestRecipePage::noRecipe_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::newRow("plain page") << page({}, "<h1>Рецепт борща</h1><p>300 г свёклы</p>");
    QTest::newRow("other JSON-LD") << page(script(R"({"@type":"Article","name":"Статья"})"));
    QTest::newRow("only a broken script") << page(script(R"({"@type":"Recipe",)"));
    // The tell-tale words stand in a paragraph, outside any script, and must not be read as data.
    QTest::newRow("recipe words in text only") << page({}, "<p>\"@type\":\"Recipe\"</p>");
    QTest::newRow("empty") << QByteArray();
}

void TestRecipePage::noRecipe()
{
    QFETCH(QByteArray, html);
    const PageReading r = readPage(html);
    QVERIFY(!r.recipe);
    QCOMPARE(r.recipesFound, 0);
}

// Where a script of a page is one, and where it is only text: the scripts
// are found without building the page's tree, by the rules that tree follows.
void TestRecipePage::scriptsInMarkup_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<int>("found"); // recipes read: 0 or 1
    const QByteArray recipe = R"({"@type":"Recipe","name":"Борщ"})";
    // HTML compares tag and attribute names without regard to case, and the script type is matched
    // the same way.
    QTest::newRow("upper-case tag and type")
        << page("<SCRIPT TYPE=\"Application/LD+JSON\">" + recipe + "</SCRIPT>") << 1;
    // The ">" in the quoted data-x value doesn't end the tag. A scan that stopped there would lose
    // the type attribute after it.
    QTest::newRow("unquoted type, more attributes")
        << page("<script id=r data-x='a>b' type=application/ld+json>" + recipe + "</script>") << 1;
    QTest::newRow("blanks around the type")
        << page("<script type=\" application/ld+json \" >" + recipe + "</script >") << 1;
    // HTML keeps the first of two attributes with the same name, so this script is text/plain.
    QTest::newRow("a later type attribute does not count")
        << page("<script type=\"text/plain\" type=\"application/ld+json\">" + recipe + "</script>")
        << 0;
    QTest::newRow("in a comment") << page("<!-- " + script(recipe) + " -->") << 0;
    // In HTML "<!-->" is already a complete, empty comment. A search for the next "-->" would
    // swallow the script after it.
    QTest::newRow("after a comment that ends at once")
        << page("<!--><p>x</p>" + script(recipe)) << 1;
    // A textarea holds only text up to its own end tag, whatever tags appear inside.
    QTest::newRow("in a textarea") << page({}, "<textarea>" + script(recipe) + "</textarea>") << 0;
    // Written out without page(), which already has a title of its own.
    QTest::newRow("in the title") << "<html><head><title>" + script(recipe) +
                                         "</title></head></html>"
                                  << 0;
    QTest::newRow("in an attribute")
        << page({}, "<div data-x='" + script(recipe) + "'></div>") << 0;
    QTest::newRow("after a script holding a tag in a string")
        << page("<script>var s = '<div>';</script>" + script(recipe)) << 1;
    // HTML knows nothing of JavaScript strings: the first "</script>" closes the element although
    // the quote is still open, so the next script is a real one.
    QTest::newRow("a script ends at its end tag, not in a string")
        << page("<script>var s = '</script>" + script(recipe)) << 1;
    // After "<!--" within a script, an inner "<script" makes the next "</script>" close only that
    // inner one. The outer element thus runs to the last end tag, and the recipe is part of its
    // text.
    QTest::newRow("a script inside an escaped script is text")
        << page("<script><!-- document.write('<script></script>');" + script(recipe) +
                "--></script>")
        << 0;
    // A style element is text up to "</style>", so the script tag in its content string opens
    // nothing and the real script after it is found.
    QTest::newRow("a style holding markup")
        << page("<style>p::before{content:'<script type=\"application/ld+json\">'}</style>" +
                script(recipe))
        << 1;
    // The end of input closes an open script. The JSON itself is complete, so it can still be
    // read.
    QTest::newRow("a page cut off in the script")
        << QByteArray("<html><script type=\"application/ld+json\">" + recipe) << 1;
}

void TestRecipePage::scriptsInMarkup()
{
    QFETCH(QByteArray, html);
    QFETCH(int, found);
    const PageReading r = readPage(html);
    QCOMPARE(r.recipesFound, found);
    // With 0 expected there is no recipe to look into, so the name is checked only for found rows.
    if (found)
        QCOMPARE(r.recipe->name, QStringLiteral("Борщ"));
}

void TestRecipePage::cleanText_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("clean");
    QTest::newRow("named entity") << "Соль &amp; перец"
                                  << "Соль & перец";
    // Decimal and hexadecimal forms are mixed in one word: &#1041; is "Б" and &#x43b; is "л".
    QTest::newRow("numeric entities") << "&#1041;&#x43b;&#1080;&#1085;&#1099;"
                                      << "Блины";
    // Needs two rounds of decoding: &amp;quot; becomes &quot;, and that becomes a quotation mark.
    QTest::newRow("doubly encoded") << "&amp;quot;Оливье&amp;quot;"
                                    << "\"Оливье\"";
    // The tags appear only after decoding, so they have to be removed after that step too.
    QTest::newRow("doubly encoded tag") << "&lt;b&gt;Важно&lt;/b&gt;: остудить"
                                        << "Важно: остудить";
    QTest::newRow("tags removed") << "<p>Взбить <strong>белки</strong></p>"
                                  << "Взбить белки";
    QTest::newRow("whitespace collapsed") << "  Crème\n\t brûlée  "
                                          << "Crème brûlée";
    QTest::newRow("non-breaking space") << "100&nbsp;г"
                                        << "100 г";
    QTest::newRow("a lone ampersand stays") << "Fish & chips"
                                            << "Fish & chips";
    // A "<" followed by a blank opens no tag; treating it as one would eat the temperature.
    QTest::newRow("a less-than sign stays") << "t < 180 °C"
                                            << "t < 180 °C";
    QTest::newRow("author's text untouched") << "ВАРИТЬ 5 мин!!"
                                             << "ВАРИТЬ 5 мин!!";
}

void TestRecipePage::cleanText()
{
    QFETCH(QString, raw);
    QFETCH(QString, clean);
    // Qualified because inside the class the plain name finds the test slot of the same name,
    // which hides the function.
    QCOMPARE(Kovri::WebRecipe::cleanText(raw), clean);
}

void TestRecipePage::durations_data()
{
    QTest::addColumn<QString>("iso");
    QTest::addColumn<int>("minutes"); // -1: not a duration
    QTest::newRow("minutes") << "PT20M" << 20;
    QTest::newRow("hours and minutes") << "PT1H30M" << 90;
    // One day is 1440 minutes and two hours are 120, together 1560.
    QTest::newRow("days") << "P1DT2H" << 1560;
    QTest::newRow("zero days") << "P0DT0H45M" << 45;
    QTest::newRow("fractional hours") << "PT0.5H" << 30;
    // 10 minutes and 40 seconds are 10.67 minutes, rounded to the nearest whole one.
    QTest::newRow("seconds rounded") << "PT10M40S" << 11;
    QTest::newRow("lower case") << "pt15m" << 15;
    QTest::newRow("many minutes") << "PT150M" << 150;
    QTest::newRow("empty") << "" << -1;
    // The letters alone carry no amount, so they count as no duration and not as a duration of
    // zero.
    QTest::newRow("P alone") << "P" << -1;
    QTest::newRow("PT alone") << "PT" << -1;
    QTest::newRow("words") << "30 минут" << -1;
    QTest::newRow("clock time") << "00:30" << -1;
}

void TestRecipePage::durations()
{
    QFETCH(QString, iso);
    QFETCH(int, minutes);
    const std::optional<int> got = durationMinutes(iso);
    // Checks first whether there is a value at all; -1 in a row stands for nullopt.
    QCOMPARE(got.has_value(), minutes >= 0);
    if (got)
        QCOMPARE(*got, minutes);
}

void TestRecipePage::declaredEncoding()
{
    // A page in Windows-1251 that says so.
    QByteArray html = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=windows-1251\">";
    // The three bytes spell "Уха" in Windows-1251 and are not valid UTF-8, so the name comes out
    // right only if the declared charset is followed. page() can't serve here because it declares
    // utf-8.
    html += script(R"({"@type":"Recipe","name":")" + QByteArray("\xD3\xF5\xE0") + "\"}");
    html += "</head><body></body></html>";
    const PageReading r = readPage(html);
    QVERIFY(r.recipe);
    QCOMPARE(r.recipe->name, QStringLiteral("Уха"));
}

QTEST_GUILESS_MAIN(TestRecipePage)
#include "tst_recipepage.moc"
