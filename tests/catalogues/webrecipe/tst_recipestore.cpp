// A read recipe stored in a recipes database in one transaction, and the
// terminal commands parse-recipe and import-recipe as a user runs them.

#include "catalogues/webrecipe/recipestore.h"
#include "data/dberror.h"
#include "pageserver.h"
#include "tests/maintenance/programfolder.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Kovri;
using namespace Kovri::WebRecipe;

namespace {

// A schema.org recipe in a JSON-LD script, which the store and command tests share. Its five
// ingredient lines differ on purpose: a known unit, a bare count, a spoon measure, a measure in
// words, and a name alone. The last repeats the oil of the third line, so two lines lead to one
// new ingredient. One step sits in a named section and one outside it. Changing the page changes
// the expected rows and counts in several tests.
const QByteArray shchi = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<script type="application/ld+json">{"@context":"https://schema.org","@type":"Recipe",
"name":"Щи из свежей капусты","recipeCuisine":"русская","recipeCategory":["Супы"],
"recipeIngredient":["500 г капусты","2 моркови","1 ст. л. укропного масла","Соль — по вкусу",
"укропного масла"],
"recipeInstructions":[{"@type":"HowToSection","name":"Бульон","itemListElement":[
{"@type":"HowToStep","text":"Сварить бульон."}]},{"@type":"HowToStep","text":"Добавить капусту."}],
"totalTime":"PT1H10M","recipeYield":"6 порций","image":"/shchi.jpg"}</script></head>
<body><h1>Щи</h1></body></html>)";

// The table name is pasted into the SQL, because SQL cannot bind a table name as a value, so pass
// literals only. The count runs on the caller's connection and therefore also sees rows that
// connection has written but not committed.
qint64 count(Connection &c, const char *table)
{
    return c.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)))
        .toLongLong();
}

// Adds the two units that the oil and salt lines of the page need. Call it before readFolder or
// before running a command, since lines are matched against the units the folder holds at that
// time. Keys 3 and 4 must be free in the folder's izm table.
void addUnits(const ToolFolder &folder)
{
    auto c = Fixture::open(folder.live(QStringLiteral("kitchen.ktch")), Fixture::kitchenPassword);
    c->exec(QStringLiteral("insert into izm (izm, naz) values (3, 'ст. л.'), (4, 'по вкусу')"));
}

PageRecipe shchiRecipe()
{
    PageRecipe r = *readPage(shchi).recipe;
    // The bytes alone carry no address, so the source is set by hand here. It comes back as the
    // closing source paragraph of the stored description.
    r.source = QStringLiteral("https://example.test/shchi");
    return r;
}

} // namespace

// Each test that needs a program folder makes a ToolFolder of its own, so what one test stores or
// refuses does not reach the next. A slot whose name ends in _data supplies the rows for the slot
// of the same name without that ending.
class TestRecipeStore : public QObject
{
    Q_OBJECT
private slots:
    void servingsOfYield_data();
    void servingsOfYield();
    void storesInOneTransaction();
    void failedSaveWritesNothing_data();
    void failedSaveWritesNothing();
    void longNameKeptInDescription();
    void parseCommand();
    void parseCommandFromAddress();
    void commandFailures_data();
    void commandFailures();
    void importCommand();
};

// A number counts only when the text speaks of servings or persons, or stands alone: "4" gives 4,
// while "24 печенья" gives none because it counts pieces. The number may come before or after the
// word, and a range such as "4-6 порций" gives its lower end.
void TestRecipeStore::servingsOfYield_data()
{
    QTest::addColumn<QString>("yield");
    QTest::addColumn<int>("servings"); // 0: none
    QTest::newRow("a number") << "4" << 4;
    QTest::newRow("servings in Russian") << "6 порций" << 6;
    QTest::newRow("for persons") << "на 4 персоны" << 4;
    QTest::newRow("English") << "Serves 8" << 8;
    QTest::newRow("servings, English") << "4 servings" << 4;
    QTest::newRow("German, the number after") << "Portionen: 2" << 2;
    QTest::newRow("a range: its first") << "4-6 порций" << 4;
    QTest::newRow("pieces are not servings") << "24 печенья" << 0;
    QTest::newRow("a cake") << "1 пирог" << 0;
    QTest::newRow("no number") << "на большую семью" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestRecipeStore::servingsOfYield()
{
    QFETCH(QString, yield);
    QFETCH(int, servings);
    // A yield without servings comes back as an empty optional, which value_or turns into the 0 of
    // the table.
    QCOMPARE(servingsOf(yield).value_or(0), servings);
}

// Checks what a successful save leaves in recept, ingr, sostav and porcii. That a save which
// breaks off leaves nothing behind is checked in failedSaveWritesNothing.
void TestRecipeStore::storesInOneTransaction()
{
    ToolFolder folder;
    addUnits(folder);
    auto c = Fixture::open(folder.live(QStringLiteral("kitchen.ktch")), Fixture::kitchenPassword);
    // The draft is matched against the lists read here, so the units had to be added first.
    // Nothing is written until store.
    const Draft draft = draftOf(shchiRecipe(), readFolder(*c));
    QCOMPARE(draft.cuisine, qint64(1)); // "русская" is the folder's "Русская"
    QCOMPARE(draft.dish, qint64(1));
    // Taken before the save, because the folder already has ingredients and only the difference
    // tells what the save added.
    const qint64 ingredientsBefore = count(*c, "ingr");

    const qint64 recipe = store(*c, draft);
    Statement st(c->handle(), QStringLiteral("select naz, strana, tipbluda, ocenka, data, opis "
                                             "from recept where recept = :r"));
    st.bind({{QStringLiteral("r"), recipe}});
    QVERIFY(st.step());
    QCOMPARE(st.column(0).toString(), QStringLiteral("Щи из свежей капусты"));
    QCOMPARE(st.column(1).toLongLong(), qint64(1));
    QCOMPARE(st.column(2).toLongLong(), qint64(1));
    // The page gives no rating, and the column then holds 0.
    QCOMPARE(st.column(3).toLongLong(), qint64(0));
    QCOMPARE(st.column(4).toString(), QDate::currentDate().toString(Qt::ISODate));
    // The section title stands on a line of its own without a number, and the numbering runs on
    // past the section: the step inside it is 1 and the one after it is 2. A blank line separates
    // the source from the steps.
    QCOMPARE(st.column(5).toString(), QStringLiteral("Бульон\n1. Сварить бульон.\n2. Добавить "
                                                     "капусту.\n\nИсточник: "
                                                     "https://example.test/shchi"));

    // The two lines of one unmatched ingredient make one new ingredient.
    QCOMPARE(count(*c, "ingr"), ingredientsBefore + 1);
    // The left join keeps rows that have no unit, such as the last oil line; an inner join would
    // drop it and leave four rows. Ordering by the row key shows that the lines were stored in the
    // order of the page.
    Statement rows(c->handle(), QStringLiteral("select i.naz, s.kolvo, u.naz from sostav s join "
                                               "ingr i on i.ingr = s.ingr left join izm u on "
                                               "u.izm = s.izm where s.recept = :r order by "
                                               "s.sostav"));
    rows.bind({{QStringLiteral("r"), recipe}});
    QStringList got;
    while (rows.step())
        got << QStringLiteral("%1|%2|%3")
                   .arg(rows.column(0).toString(), rows.column(1).toString(),
                        rows.column(2).toString());
    // Matched ingredients appear under their catalogue names, so "500 г капусты" becomes
    // "Капуста", while the unmatched oil keeps the wording of the page. "2 моркови" names no unit
    // and gets "шт.". An absent quantity or unit reads as an empty string, hence the bare bars at
    // the end of the last row.
    QCOMPARE(got, (QStringList{"Капуста|500|г", "Морковь|2|шт.", "укропного масла|1|ст. л.",
                               "Соль||по вкусу", "укропного масла||"}));
    // The page's yield is the recipe's servings.
    QCOMPARE(c->scalar(QStringLiteral("select kolvo from porcii where recept = :r"),
                       {{QStringLiteral("r"), recipe}})
                 .toInt(),
             6);
}

// Each row is a trigger that makes SQLite refuse an insert at a different depth of the save.
// raise(abort) undoes only the statement that failed and leaves the transaction open with its
// earlier inserts, so the rollback has to come from store. The first trigger lets lines with a
// quantity through and stops at one without.
void TestRecipeStore::failedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("refusal");
    // The last row fails, after the recipe and a new ingredient went in.
    QTest::newRow("a composition row") << "create trigger refuse before insert on sostav when "
                                          "new.kolvo is null begin select raise(abort, "
                                          "'refused'); end";
    // The servings go in last of all.
    QTest::newRow("the servings") << "create trigger refuse before insert on porcii begin "
                                     "select raise(abort, 'refused'); end";
}

void TestRecipeStore::failedSaveWritesNothing()
{
    QFETCH(QString, refusal);
    ToolFolder folder;
    auto c = Fixture::open(folder.live(QStringLiteral("kitchen.ktch")), Fixture::kitchenPassword);
    // The trigger must be in place before store runs. The temporary Statement is gone at the end
    // of this line, so it holds nothing open during the save.
    Statement(c->handle(), refusal).step();
    const Draft draft = draftOf(shchiRecipe(), readFolder(*c));
    // The folder comes with rows of its own, so the tables are compared with their counts before
    // the save and not with zero.
    const qint64 recipes = count(*c, "recept");
    const qint64 ingredients = count(*c, "ingr");
    const qint64 rows = count(*c, "sostav");
    QVERIFY_THROWS_EXCEPTION(DbError, store(*c, draft));
    // These counts use the connection that failed, which would still see half-written rows if the
    // transaction had been left open.
    QCOMPARE(count(*c, "recept"), recipes);
    QCOMPARE(count(*c, "ingr"), ingredients);
    QCOMPARE(count(*c, "sostav"), rows);
    // Compared with zero directly, which relies on the folder having no servings to begin with.
    QCOMPARE(count(*c, "porcii"), qint64(0));
}

// The draft is filled by hand with a name and a description only, which also shows that a recipe
// without ingredients can be stored. The 52-character name is kept as its first 39 characters, cut
// at a space so that no word is split, and the full name moves to the first line of the
// description.
void TestRecipeStore::longNameKeptInDescription()
{
    ToolFolder folder;
    auto c = Fixture::open(folder.live(QStringLiteral("kitchen.ktch")), Fixture::kitchenPassword);
    Draft draft;
    draft.name = QStringLiteral("Пирог с капустой, яйцом и зелёным луком по-домашнему");
    draft.description = QStringLiteral("1. Испечь.");
    const qint64 recipe = store(*c, draft);
    QCOMPARE(c->scalar(QStringLiteral("select naz from recept where recept = :r"),
                       {{QStringLiteral("r"), recipe}})
                 .toString(),
             QStringLiteral("Пирог с капустой, яйцом и зелёным луком"));
    QCOMPARE(c->scalar(QStringLiteral("select opis from recept where recept = :r"),
                       {{QStringLiteral("r"), recipe}})
                 .toString(),
             draft.name + QStringLiteral("\n1. Испечь."));
}

// Runs parse-recipe on a saved page and checks the JSON it prints. The command must only read.
void TestRecipeStore::parseCommand()
{
    ToolFolder folder;
    addUnits(folder);
    const QString page = folder.path() + QStringLiteral("shchi.html");
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(shchi);
    // Closing writes out the buffered bytes, so the command finds the whole page.
    f.close();
    // Taken after the units and the page were written, so a difference later can come only from
    // the command.
    const auto before = folder.snapshot();
    QString out, err;
    QCOMPARE(folder.run(folder.withFolder({"parse-recipe", page}), &out, &err), 0);
    QCOMPARE(folder.snapshot(), before);
    const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
    QCOMPARE(o.value("name").toString(), QStringLiteral("Щи из свежей капусты"));
    // PT1H10M is given in minutes: 60 + 10 = 70.
    QCOMPARE(o.value("total_time").toInt(), 70);
    QCOMPARE(o.value("yield").toString(), QStringLiteral("6 порций"));
    QCOMPARE(o.value("image").toString(), QStringLiteral("/shchi.jpg"));
    // isNull is false for a missing key, so this demands that "source" is present and null for a
    // page read from a file.
    QVERIFY(o.value("source").isNull());
    // The section title counts as an entry of its own beside the two steps.
    QCOMPARE(o.value("instructions").toArray().size(), 3);
    const QJsonArray rows = o.value("ingredients").toArray();
    QCOMPARE(rows.size(), 5);
    const QJsonObject first = rows[0].toObject();
    QCOMPARE(first.value("text").toString(), QStringLiteral("500 г капусты"));
    QCOMPARE(first.value("quantity").toDouble(), 500.0);
    QCOMPARE(first.value("unit").toString(), QStringLiteral("г"));
    // "name" keeps the form written on the page, and "catalogue" holds the matching ingredient of
    // the folder, or null if there is none.
    QCOMPARE(first.value("name").toString(), QStringLiteral("капусты"));
    QCOMPARE(first.value("catalogue").toString(), QStringLiteral("Капуста"));
    const QJsonObject salt = rows[3].toObject();
    QVERIFY(salt.value("quantity").isNull());
    QCOMPARE(salt.value("unit").toString(), QStringLiteral("по вкусу"));
    const QJsonObject unmatched = rows[4].toObject();
    QVERIFY(unmatched.value("catalogue").isNull());
    QVERIFY(unmatched.value("unit").isNull());
}

// The command is given hops/2 but must report page/recipe.html as the source, which is where the
// page was finally found. The server has to live until the run is over.
void TestRecipeStore::parseCommandFromAddress()
{
    PageServer server;
    QVERIFY(server.running());
    server.put(QStringLiteral("recipe.html"), shchi);
    ToolFolder folder;
    QString out, err;
    const QString address = server.url(QStringLiteral("hops/2"));
    QCOMPARE(folder.run(folder.withFolder({"parse-recipe", address}), &out, &err), 0);
    const QJsonObject o = QJsonDocument::fromJson(out.toUtf8()).object();
    QCOMPARE(o.value("name").toString(), QStringLiteral("Щи из свежей капусты"));
    QCOMPARE(o.value("source").toString(), server.url(QStringLiteral("page/recipe.html")));
}

// An @ stands for the folder's path, which is not known until the test runs. Code 1 means the
// command tried and failed, code 2 that its arguments were refused.
void TestRecipeStore::commandFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("no recipe") << QStringList{"parse-recipe", "@plain.html"} << 1
                               << "На странице нет рецепта";
    QTest::newRow("no file") << QStringList{"parse-recipe", "@none.html"} << 1 << "Нет файла";
    // Relies on nothing listening on port 9 of this machine.
    QTest::newRow("no page at the address")
        << QStringList{"parse-recipe", "http://127.0.0.1:9/a.html"} << 1
        << "не принимает соединение";
    QTest::newRow("nothing to read") << QStringList{"parse-recipe"} << 2 << "нужен файл или адрес";
    QTest::newRow("two pages") << QStringList{"parse-recipe", "a.html", "b.html"} << 2
                               << "нужен файл или адрес";
    // a.html does not exist here, yet the code is 2 and not 1: the arguments are judged before the
    // file is looked for.
    QTest::newRow("cuisine for parsing") << QStringList{"parse-recipe", "a.html", "--cuisine", "1"}
                                         << 2 << "только для import-recipe";
    QTest::newRow("a period for importing")
        << QStringList{"import-recipe", "a.html", "--from", "2026-01-01"} << 2 << "нет таких";
}

void TestRecipeStore::commandFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    ToolFolder folder;
    QFile plain(folder.path() + QStringLiteral("plain.html"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    // The heading and the ingredient line are plain text without recipe markup, so the command
    // must report no recipe and not guess one from the words.
    plain.write("<html><body><h1>Щи</h1><p>500 г капусты</p></body></html>");
    plain.close();
    for (QString &a : arguments)
        a.replace(QLatin1Char('@'), folder.path());
    const auto before = folder.snapshot();
    QString out, err;
    QCOMPARE(folder.run(folder.withFolder(arguments), &out, &err), code);
    QVERIFY2(err.contains(message), qPrintable(err));
    // On failure the message goes to the error output alone, and a caller reading the normal
    // output gets nothing.
    QCOMPARE(out, QString());
    QCOMPARE(folder.snapshot(), before);
}

// The units are not added here, and still five rows are expected: a line whose unit the folder
// lacks is stored all the same.
void TestRecipeStore::importCommand()
{
    ToolFolder folder;
    const QString page = folder.path() + QStringLiteral("shchi.html");
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(shchi);
    f.close();
    QString out, err;
    // The cuisine is given by name and the dish by key. Both differ from what the page itself
    // leads to, 1 and 1 in storesInOneTransaction, so the 3/2 checked below can come only from the
    // options.
    QCOMPARE(folder.run(folder.withFolder(
                            {"import-recipe", page, "--cuisine", "Итальянская", "--dish", "2"}),
                        &out, &err),
             0);
    // The command prints the key of the new recipe. toLongLong gives 0 for any other text, which
    // the next check catches.
    const qint64 recipe = out.trimmed().toLongLong();
    QVERIFY(recipe > 0);
    auto c = Fixture::open(folder.live(QStringLiteral("kitchen.ktch")), Fixture::kitchenPassword);
    // In SQL, joining a null with || gives null, so a missing cuisine or dish would fail the
    // comparison too.
    QCOMPARE(c->scalar(QStringLiteral("select strana || '/' || tipbluda || '/' || naz from recept "
                                      "where recept = :r"),
                       {{QStringLiteral("r"), recipe}})
                 .toString(),
             QStringLiteral("3/2/Щи из свежей капусты"));
    QCOMPARE(c->scalar(QStringLiteral("select count(*) from sostav where recept = :r"),
                       {{QStringLiteral("r"), recipe}})
                 .toLongLong(),
             qint64(5));
}

// Runs without a graphical application, so the tests need no display.
QTEST_GUILESS_MAIN(TestRecipeStore)
#include "tst_recipestore.moc"
