// The filter panels' queries without a window: the text and parameters the
// builder makes, and the rows they find in small database files.
#include "catalogues/rules/aquariumfilter.h"
#include "catalogues/rules/filterquery.h"
#include "catalogues/rules/houseplantfilter.h"
#include "catalogues/rules/recipefilter.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/schema.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Kovri;

namespace {

// The text a name box shows before anything is typed. The filters get it so that they can tell it
// from a name.
const QString hint = QStringLiteral("Название");

// The folder is declared before the connections and so destroyed after them: the files are closed
// before their folder is removed.
struct Files
{
    QTemporaryDir dir;
    std::unique_ptr<Connection> kitchen, aquarium, flora;
};

// Creates the schema under a password, opens a connection with the same password and inserts the
// rows. The caller owns the connection and gets it open; the password stays in here because later
// queries go through that connection.
std::unique_ptr<Connection> makeFile(Schema::Database db, const QString &path,
                                     const QStringList &rows)
{
    const QString password = QStringLiteral("filter-test");
    Schema::create(db, path, password);
    auto c = std::make_unique<Connection>(path);
    c->setFileName(path);
    // The password is set before open, as the file was created with it.
    c->setPassword(password);
    c->open();
    // Each string runs as a statement of its own, in the order given.
    for (const QString &sql : rows)
        c->exec(sql);
    return c;
}

// The values of `field` of the rows `query` finds, in the order it finds them.
QStringList rowsOf(Connection *c, const FilterQuery &query, const QString &field)
{
    // Runs the query through a Dataset and not as bare SQL, so the builder's parameter names are
    // tried as well as its text.
    Dataset d(QStringLiteral("rows"), c);
    d.setSql(query.sql);
    // The keys are names without the colon: "family" fills :family wherever it stands in the text.
    // They are set before the dataset opens.
    for (auto it = query.params.begin(); it != query.params.end(); ++it)
        d.setParam(it.key(), it.value());
    d.open();
    QStringList out;
    for (d.first(); !d.eof(); d.next())
        out << d.text(field);
    return out;
}

} // namespace

// Two kinds of test share this class. Those on the builder compare text and parameters and need no
// file; those on rows run each filter against one of three files. The files are filled once in
// initTestCase and only read after that, so the tests do not depend on each other's order.
class FilterQueryTest : public QObject
{
    Q_OBJECT
    Files m_files;

private slots:
    // Qt Test calls this once, before the other slots. If it fails, they do not run, so they can
    // count on the three connections.
    void initTestCase()
    {
        QVERIFY(m_files.dir.isValid());
        // Recipes in the file's order; the names hold a "%", a "_", an "Ё" and
        // an "Е" where the filter must tell them apart or fold them.
        m_files.kitchen = makeFile(
            Schema::Database::Kitchen, m_files.dir.filePath(QStringLiteral("kitchen.ktch")),
            {"insert into recept (recept, naz, strana, tipbluda) values "
             "(1, 'Щи', 1, 1), (2, 'Харчо', 2, 1), (3, 'Гуляш', 1, 2), (4, 'Щи', 3, 2), "
             "(5, 'Ёжики в томате', 1, 2), (6, 'Соус 50% жирности', 3, 1), "
             "(7, 'Тесто_быстрое', 2, 2), (8, 'Ежевичный пирог', 1, 1), "
             "(9, 'Соус 500 г', 2, 1), (10, 'Тесто-слойка', 3, 2)"});
        // The bounds overlap on purpose, and some end on the same value, such as 28 for rows 1 and
        // 5, so that the edges can be tried. No row gives a KH.
        m_files.aquarium = makeFile(
            Schema::Database::Aquarium, m_files.dir.filePath(QStringLiteral("all.mdb")),
            {"insert into a (aa, Naz, Rus, sem, Tsodm, Tsod, PHSodm, PHSod, GHSodm, GHSod) values "
             "(1, 'Xiphophorus helleri', 'Меченосец', 1, 22, 28, 7, 8, 8, 25), "
             "(2, 'Poecilia reticulata', 'Гуппи', 1, 18, 30, 6, 8, 6, 20), "
             "(3, 'Paracheirodon innesi', 'Неон голубой', 2, 20, 26, 5, 7, 1, 10), "
             "(4, 'Carassius auratus', 'Золотая рыбка', 3, 10, 24, 6, 8, 5, 20), "
             "(5, 'Hyphessobrycon_x', 'Тетра 100%', 2, 22, 28, 6, 7, 4, 12)"});
        // Temp is a text such as '18-24', so a list ordered by it is sorted as text and not as
        // numbers. Row 5 begins with "Ё" for the search that types "е".
        m_files.flora =
            makeFile(Schema::Database::Flora, m_files.dir.filePath(QStringLiteral("flora.mdb")),
                     {"insert into flora (flora, lat, rus, sem, Temp) values "
                      "(1, 'Ficus elastica', 'Фикус каучуконосный', 1, '18-24'), "
                      "(2, 'Ficus benjamina', 'Фикус Бенджамина', 1, '16-22'), "
                      "(3, 'Aloe vera', 'Алоэ настоящее', 2, '20-25'), "
                      "(4, 'Hedera helix', 'Плющ обыкновенный', 3, '12-18'), "
                      "(5, 'Picea glauca', 'Ёлочка канадская', 4, '10-15'), "
                      "(6, 'Echeveria elegans', 'Эхеверия изящная', 2, '20-25')"});
    }

    // --- the builder's text -------------------------------------------------------------

    void builder_data()
    {
        // `key` drives an equality and `value` a range, so each row can switch the three kinds of
        // condition on and off separately.
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        // An empty order leaves out the whole "order by" clause, not just the column after it.
        QTest::newRow("no conditions, no order")
            << QString() << QString() << 0 << 0 << "select * from t" << QVariantMap();
        QTest::newRow("no conditions, ordered")
            << "n" << QString() << 0 << 0 << "select * from t order by n" << QVariantMap();
        QTest::newRow("the hint is no name")
            << "n" << hint << 0 << 0 << "select * from t order by n" << QVariantMap();
        // Only the exact hint is passed over. A text that merely begins with it is searched for in
        // full.
        QTest::newRow("the hint with more is a name")
            << QString() << "Название супа" << 0 << 0
            << "select * from t where (a like :pa escape '\\' or b like :pb escape '\\')"
            << QVariantMap{{"pa", "%Название супа%"}, {"pb", "%Название супа%"}};
        // Zero and negative numbers both mean "not chosen", so a box that gives -1 for no
        // selection needs no check of its own.
        QTest::newRow("negative key and value add nothing")
            << QString() << QString() << -3 << -1 << "select * from t" << QVariantMap();
        QTest::newRow("key alone") << QString() << QString() << 4 << 0
                                   << "select * from t where k = :key" << QVariantMap{{"key", 4}};
        // One parameter serves both bounds: 7 is found where lo is at most 7 and hi is at least 7.
        QTest::newRow("range alone")
            << "n" << QString() << 0 << 7
            << "select * from t where lo <= :v and hi >= :v order by n" << QVariantMap{{"v", 7}};
        // Conditions are joined by `and` in the order of the builder's calls: name, key, range.
        // The name part keeps its parentheses, or its `or` would let rows past the other two.
        QTest::newRow("all three in the order added")
            << "n"
            << "ёж" << 2 << 9
            << "select * from t where (a like :pa escape '\\' or b like :pb escape '\\') and "
               "k = :key and lo <= :v and hi >= :v order by n"
            << QVariantMap{{"pa", "%ёж%"}, {"pb", "%ёж%"}, {"key", 2}, {"v", 9}};
        QTest::newRow("wildcards and the escape stand for themselves")
            << QString() << "5_0%\\" << 0 << 0
            << "select * from t where (a like :pa escape '\\' or b like :pb escape '\\')"
            << QVariantMap{{"pa", "%5\\_0\\%\\\\%"}, {"pb", "%5\\_0\\%\\\\%"}};
        // The typed text goes into the map as it is and the SQL stays the same as for a plain
        // name, so the quote cannot end a literal.
        QTest::newRow("quotes stay in the parameter")
            << QString() << "'; drop table t; --" << 0 << 0
            << "select * from t where (a like :pa escape '\\' or b like :pb escape '\\')"
            << QVariantMap{{"pa", "%'; drop table t; --%"}, {"pb", "%'; drop table t; --%"}};
    }

    void builder()
    {
        QFETCH(QString, order);
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(QString, sql);
        QFETCH(QVariantMap, params);
        FilterQueryBuilder b(QStringLiteral("t"), order);
        // Two columns are searched, each with a parameter of its own, and each call returns the
        // builder so that they chain. A call whose value is empty or not above zero leaves the
        // query as it was.
        b.nameIn({{QStringLiteral("a"), QStringLiteral("pa")},
                  {QStringLiteral("b"), QStringLiteral("pb")}},
                 name, hint)
            .keyEquals(QStringLiteral("k"), QStringLiteral("key"), key)
            .rangeHolds(QStringLiteral("lo"), QStringLiteral("hi"), QStringLiteral("v"), value);
        const FilterQuery q = b.query();
        QCOMPARE(q.sql, sql);
        QCOMPARE(q.params, params);
        QCOMPARE(q.conditions, int(b.conditions().size()));
        // Asked after the conditions were added: unfilteredSql leaves them out and keeps only the
        // order.
        QCOMPARE(b.unfilteredSql(), order.isEmpty() ? QStringLiteral("select * from t")
                                                    : QStringLiteral("select * from t order by n"));
    }

    void oneNameField()
    {
        // One field needs no parentheses; no hint means any text is a name.
        FilterQueryBuilder b(QStringLiteral("t"));
        // The hint's own text is passed as the name, with no hint argument, so it must be searched
        // for like other text.
        b.nameIn({{QStringLiteral("a"), QStringLiteral("a")}}, hint);
        QCOMPARE(b.query().sql, QStringLiteral("select * from t where a like :a escape '\\'"));
        QCOMPARE(b.params(), (QVariantMap{{"a", "%Название%"}}));
    }

    // --- the rows each filter finds -----------------------------------------------------

    void recipeRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("dish");
        QTest::addColumn<int>("cuisine");
        QTest::addColumn<QStringList>("rows");
        // The rows as inserted, by keys 1 to 10. "Щи" stands twice, as recipe 1 and recipe 4,
        // which differ in both cuisine and dish type.
        const QStringList all{"Щи",
                              "Харчо",
                              "Гуляш",
                              "Щи",
                              "Ёжики в томате",
                              "Соус 50% жирности",
                              "Тесто_быстрое",
                              "Ежевичный пирог",
                              "Соус 500 г",
                              "Тесто-слойка"};
        QTest::newRow("nothing: the file's order") << QString() << 0 << 0 << all;
        QTest::newRow("the placeholder") << hint << 0 << 0 << all;
        // SQLite's own LIKE folds case for ASCII letters only, so this row needs the folding to
        // cover Cyrillic as well.
        QTest::newRow("name alone, any case") << "щИ" << 0 << 0 << QStringList{"Щи", "Щи"};
        QTest::newRow("dish type alone")
            << QString() << 2 << 0
            << QStringList{"Гуляш", "Щи", "Ёжики в томате", "Тесто_быстрое", "Тесто-слойка"};
        QTest::newRow("cuisine alone")
            << QString() << 0 << 3 << QStringList{"Щи", "Соус 50% жирности", "Тесто-слойка"};
        // Both recipes named "Щи" match the text, but only recipe 4 has dish type 2.
        QTest::newRow("name and dish type") << "щи" << 2 << 0 << QStringList{"Щи"};
        // Recipes 7 and 10 share the name part and dish type 2; cuisine 2 leaves recipe 7.
        QTest::newRow("all three") << "тесто" << 2 << 2 << QStringList{"Тесто_быстрое"};
        // Recipe 1 has dish type 1 but cuisine 1, and recipe 4 has cuisine 3 but dish type 2. The
        // conditions must hold for one row together, so nothing is found.
        QTest::newRow("all three, none left") << "щи" << 1 << 3 << QStringList();
        // Recipes 5 and 8 begin with "Ё" and "Е". Either letter typed finds both, here and in the
        // next row.
        QTest::newRow("ё finds е and ё")
            << "ёж" << 0 << 0 << QStringList{"Ёжики в томате", "Ежевичный пирог"};
        QTest::newRow("е finds ё and е")
            << "ЕЖ" << 0 << 0 << QStringList{"Ёжики в томате", "Ежевичный пирог"};
        // As a wildcard the sign would also find "Соус 500 г", which holds "50" too.
        QTest::newRow("% is a percent sign") << "50%" << 0 << 0 << QStringList{"Соус 50% жирности"};
        // As a wildcard the underscore would stand for one character and also find "Тесто-слойка"
        // and "Ёжики в томате".
        QTest::newRow("_ is an underscore") << "то_" << 0 << 0 << QStringList{"Тесто_быстрое"};
        QTest::newRow("a backslash finds nothing here") << "\\" << 0 << 0 << QStringList();
    }

    void recipeRows()
    {
        QFETCH(QString, name);
        QFETCH(int, dish);
        QFETCH(int, cuisine);
        QFETCH(QStringList, rows);
        const RecipeFilter f = recipeFilter(name, dish, cuisine, hint);
        // The recipe filter has a type of its own, so its text, parameters and number of
        // conditions are put into a FilterQuery for the shared helper.
        QCOMPARE(rowsOf(m_files.kitchen.get(), {f.sql(), f.params, int(f.conditions.size())},
                        QStringLiteral("naz")),
                 rows);
        // With no condition the filter must give exactly the text of the plain list, down to its
        // order clause.
        if (f.conditions.isEmpty())
            QCOMPARE(f.sql(), allRecipesSql());
    }

    void aquariumRows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("ph");
        QTest::addColumn<int>("hardness");
        QTest::addColumn<QStringList>("rows");
        // In order of the Latin name, not of the keys: the fish inserted fourth comes first.
        const QStringList all{"Carassius auratus", "Hyphessobrycon_x", "Paracheirodon innesi",
                              "Poecilia reticulata", "Xiphophorus helleri"};
        QTest::newRow("nothing: by Latin name") << QString() << 0 << 0 << 0 << 0 << all;
        QTest::newRow("the placeholder") << hint << 0 << 0 << 0 << 0 << all;
        QTest::newRow("Latin name")
            << "CIL" << 0 << 0 << 0 << 0 << QStringList{"Poecilia reticulata"};
        QTest::newRow("Russian name")
            << "неон" << 0 << 0 << 0 << 0 << QStringList{"Paracheirodon innesi"};
        QTest::newRow("family alone") << QString() << 1 << 0 << 0 << 0
                                      << QStringList{"Poecilia reticulata", "Xiphophorus helleri"};
        // 28 is the upper bound of rows 1 and 5, and both are found, so a bound belongs to its
        // range. Row 2 reaches 30; rows 3 and 4 end at 26 and 24 and drop out.
        QTest::newRow("temperature alone, edges held")
            << QString() << 0 << 28 << 0 << 0
            << QStringList{"Hyphessobrycon_x", "Poecilia reticulata", "Xiphophorus helleri"};
        // The lower edge: row 3 begins at exactly 5, and the others begin at 6 or 7.
        QTest::newRow("pH alone") << QString() << 0 << 0 << 5 << 0
                                  << QStringList{"Paracheirodon innesi"};
        // The upper bounds are 25, 20, 10, 20 and 12, so only the first row holds 21.
        QTest::newRow("hardness alone")
            << QString() << 0 << 0 << 0 << 21 << QStringList{"Xiphophorus helleri"};
        // Row 4 fails on temperature, since it ends at 24, and rows 3 and 5 fail on pH, since they
        // end at 7. Rows 1 and 2 hold all three values, with pH 8 on their upper edge.
        QTest::newRow("the three water values")
            << QString() << 0 << 25 << 8 << 15
            << QStringList{"Poecilia reticulata", "Xiphophorus helleri"};
        // The letter is a Cyrillic one. Rows 3 and 5 both have family 2 and hold all three water
        // values, so the name decides: "Тетра 100%" has the letter and "Неон голубой" does not.
        QTest::newRow("everything") << "а" << 2 << 24 << 6 << 5 << QStringList{"Hyphessobrycon_x"};
        QTest::newRow("% and _ literal")
            << "100%" << 0 << 0 << 0 << 0 << QStringList{"Hyphessobrycon_x"};
        // Unescaped, this would also find "Paracheirodon innesi", where another letter follows an
        // "n".
        QTest::newRow("_ literal") << "n_" << 0 << 0 << 0 << 0 << QStringList{"Hyphessobrycon_x"};
        QTest::newRow("Cyrillic case folded, with family")
            << "ЗОЛОТАЯ РЫБКА" << 3 << 0 << 0 << 0 << QStringList{"Carassius auratus"};
    }

    void aquariumRows()
    {
        QFETCH(QString, name);
        QFETCH(int, family);
        QFETCH(int, temperature);
        QFETCH(int, ph);
        QFETCH(int, hardness);
        QFETCH(QStringList, rows);
        // The water boxes are doubles, because a pH may have a fraction. These rows use whole
        // numbers, which are widened here.
        const Aquarium::FilterQuery q = Aquarium::filterQuery(
            QStringLiteral("a"), {name, family, double(temperature), double(ph), double(hardness)});
        QCOMPARE(rowsOf(m_files.aquarium.get(), q, QStringLiteral("Naz")), rows);
        // A count of zero must go with the plain list's text, so the two ways to the full list
        // cannot drift apart.
        if (q.conditions == 0)
            QCOMPARE(q.sql, Aquarium::unfilteredSql(QStringLiteral("a")));
    }

    // "подходит к моему аквариуму": the rows whose ranges meet the tank's.
    void tankRows_data()
    {
        // The columns are the tank's two ends for temperature and for pH, 0 meaning an open end,
        // and whether the temperature range is empty.
        QTest::addColumn<double>("tFrom");
        QTest::addColumn<double>("tTo");
        QTest::addColumn<double>("phFrom");
        QTest::addColumn<double>("phTo");
        QTest::addColumn<bool>("tNone");
        QTest::addColumn<QStringList>("rows");
        const QStringList all{"Carassius auratus", "Hyphessobrycon_x", "Paracheirodon innesi",
                              "Poecilia reticulata", "Xiphophorus helleri"};
        QTest::newRow("nothing known of the tank") << 0.0 << 0.0 << 0.0 << 0.0 << false << all;
        // Ranges only have to overlap; a fish need not hold the whole of 25-27. Row 3 lives at
        // 20-26 and is found, while row 4 ends at 24 and is not.
        QTest::newRow("temperature 25–27: every range that reaches into it")
            << 25.0 << 27.0 << 0.0 << 0.0 << false
            << QStringList{"Hyphessobrycon_x", "Paracheirodon innesi", "Poecilia reticulata",
                           "Xiphophorus helleri"};
        // A tank at exactly 24 still meets row 4, whose range ends there.
        QTest::newRow("touching at one value meets") << 24.0 << 24.0 << 0.0 << 0.0 << false << all;
        // The 0 at the upper end is no limit. Rows 3 and 4 end at 26 and 24, below 27, and drop
        // out.
        QTest::newRow("from 27, open above")
            << 27.0 << 0.0 << 0.0 << 0.0 << false
            << QStringList{"Hyphessobrycon_x", "Poecilia reticulata", "Xiphophorus helleri"};
        // Row 3 begins at pH 5; the others begin at 6 or 7, above the tank's 5.5.
        QTest::newRow("pH up to 5.5")
            << 0.0 << 0.0 << 0.0 << 5.5 << false << QStringList{"Paracheirodon innesi"};
        // Row 4 would pass on pH with its 6-8 but fails on temperature. Rows 3 and 5 pass on
        // temperature, but their pH ends at 7.
        QTest::newRow("both values") << 25.0 << 27.0 << 7.5 << 8.0 << false
                                     << QStringList{"Poecilia reticulata", "Xiphophorus helleri"};
        // The flag is what empties the list. A fish that gives a temperature range cannot suit a
        // tank that has none.
        QTest::newRow("the tank's ranges do not meet: every known range is out")
            << 26.0 << 24.0 << 0.0 << 0.0 << true << QStringList{};
    }

    void tankRows()
    {
        QFETCH(double, tFrom);
        QFETCH(double, tTo);
        QFETCH(double, phFrom);
        QFETCH(double, phTo);
        QFETCH(bool, tNone);
        QFETCH(QStringList, rows);
        Aquarium::TankFilter tank;
        tank.temperature = {tFrom, tTo, tNone};
        tank.ph = {phFrom, phTo, false};
        // No KH in these rows: an unknown value rules nothing out.
        tank.kh = {2, 4, false};
        // The boxes are left empty, so what is filtered here comes from the tank alone. The
        // hardness range keeps its default.
        const Aquarium::FilterQuery q = Aquarium::filterQuery(QStringLiteral("a"), {}, &tank);
        QCOMPARE(rowsOf(m_files.aquarium.get(), q, QStringLiteral("Naz")), rows);
        // The row's lower bound is held against the tank's upper one. A NULL or a 0 in the row
        // counts as unknown and passes, which keeps these fish in the lists although they have no
        // KH.
        QVERIFY2(q.sql.contains(QStringLiteral("(coalesce(khsodm, 0) = 0 or khsodm <= :tankKhTo)")),
                 qPrintable(q.sql));
        // Plants have no KH.
        const Aquarium::FilterQuery plants =
            Aquarium::filterQuery(QStringLiteral("rast"), {}, &tank);
        // The tank is the same and has a KH range, so it must be the table that decides whether
        // the column is named.
        QVERIFY2(!plants.sql.contains(QStringLiteral("kh")), qPrintable(plants.sql));
    }

    void houseplantRows_data()
    {
        // The expected order comes from sorting the temperatures as text: 10-15, 12-18, 16-22,
        // 18-24, then 20-25 twice, where the Russian names put "Алоэ" before "Эхеверия".
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("family");
        QTest::addColumn<QStringList>("rows");
        // By the temperature text, then the Russian name.
        const QStringList all{"Ёлочка канадская",    "Плющ обыкновенный", "Фикус Бенджамина",
                              "Фикус каучуконосный", "Алоэ настоящее",    "Эхеверия изящная"};
        QTest::newRow("nothing") << QString() << 0 << all;
        QTest::newRow("the hint") << hint << 0 << all;
        QTest::newRow("no family chosen") << QString() << -1 << all;
        QTest::newRow("Latin name")
            << "ficus" << 0 << QStringList{"Фикус Бенджамина", "Фикус каучуконосный"};
        QTest::newRow("Russian name") << "ПЛЮЩ" << 0 << QStringList{"Плющ обыкновенный"};
        QTest::newRow("family alone")
            << QString() << 2 << QStringList{"Алоэ настоящее", "Эхеверия изящная"};
        // A Latin "e" occurs in "Aloe vera" and in "Echeveria elegans", the two plants of family
        // 2.
        QTest::newRow("name and family")
            << "e" << 2 << QStringList{"Алоэ настоящее", "Эхеверия изящная"};
        // Both plants named Ficus are of family 1, so name and family together leave none.
        QTest::newRow("name and family, none left") << "ficus" << 2 << QStringList();
        QTest::newRow("е finds ё") << "елоч" << 0 << QStringList{"Ёлочка канадская"};
        // No name holds a percent sign, so nothing is found; as a wildcard it would find all six
        // plants.
        QTest::newRow("% literal") << "%" << 0 << QStringList();
    }

    void houseplantRows()
    {
        QFETCH(QString, name);
        QFETCH(int, family);
        QFETCH(QStringList, rows);
        const FilterQuery q = Houseplants::speciesFilter(name, family, hint);
        QCOMPARE(rowsOf(m_files.flora.get(), q, QStringLiteral("rus")), rows);
        // The same check as for the other two filters: with no condition the text is that of the
        // plain species list.
        if (q.conditions == 0)
            QCOMPARE(q.sql, Houseplants::allSpeciesSql());
    }

    void houseplantText()
    {
        // Both names against one parameter.
        const FilterQuery q = Houseplants::speciesFilter(QStringLiteral("фи"), 3, hint);
        // The same placeholder may stand twice in one statement, so the map needs a single entry
        // for the name. The aquarium filter uses two, :latin and :russian.
        QCOMPARE(q.sql, QStringLiteral("select * from flora where (lat like :name escape '\\' or "
                                       "rus like :name escape '\\') and sem = :sem "
                                       "order by temp, rus"));
        QCOMPARE(q.params, (QVariantMap{{"name", "%фи%"}, {"sem", 3}}));
    }
};

// Runs the tests with a core application and no GUI, so no display is needed.
QTEST_GUILESS_MAIN(FilterQueryTest)

#include "tst_filterquery.moc"
