// The aquarium filter's rules without a window: the query of the filter's
// boxes, the number a water box gives, the tank's ranges as conditions and
// how many of a record go into the tank.

#include "catalogues/rules/aquariumfilter.h"

#include <QtTest>

using namespace Kovri;

// Each test slot runs once for every row its _data twin adds, so a new case is a new row and no
// new code. No slot opens a database: the rules take plain values and give back text, numbers or
// ranges.
class TestAquariumFilter : public QObject
{
    Q_OBJECT

private slots:
    // The columns are the five box values, then the condition text alone and its parameters. The
    // test adds the select and the order around the text, so an empty `where` stands for the
    // unfiltered query.
    void filterQuery_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("family");
        QTest::addColumn<double>("temperature");
        QTest::addColumn<double>("ph");
        QTest::addColumn<double>("hardness");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantMap>("params");
        QTest::newRow("nothing") << QString() << 0 << 0.0 << 0.0 << 0.0 << QString()
                                 << QVariantMap();
        // A family of -1 adds no condition either, just as 0 adds none in the row above.
        QTest::newRow("the placeholder text is no name")
            << QStringLiteral("Название") << -1 << 0.0 << 0.0 << 0.0 << QString() << QVariantMap();
        // The expected 8 is an int. QVariant compares numbers of different types by value, so a
        // double 8.0 matches it.
        QTest::newRow("hardness alone")
            << QString() << 0 << 0.0 << 0.0 << 8.0
            << QStringLiteral("ghsodm <= :hardness and ghsod >= :hardness")
            << QVariantMap{{"hardness", 8}};
        // The parentheses matter: `and` binds tighter than `or` in SQL, so without them a match on
        // the Latin name would ignore the family.
        QTest::newRow("name and family")
            << QStringLiteral("нео") << 2 << 0.0 << 0.0 << 0.0
            << QStringLiteral("(naz like :latin escape '\\' or rus like :russian escape '\\') and "
                              "sem = :family")
            << QVariantMap{{"latin", "%нео%"}, {"russian", "%нео%"}, {"family", 2}};
        // Each water value stands twice in the text, against the lower and the upper bound, but is
        // one entry in the map.
        QTest::newRow("all three water values in their order")
            << QString() << 0 << 24.0 << 7.0 << 10.0
            << QStringLiteral("tsodm <= :temperature and tsod >= :temperature and "
                              "phsodm <= :ph and phsod >= :ph and "
                              "ghsodm <= :hardness and ghsod >= :hardness")
            << QVariantMap{{"temperature", 24}, {"ph", 7}, {"hardness", 10}};
        QTest::newRow("quote in the name stays a parameter")
            << QStringLiteral("o'neil") << 0 << 0.0 << 0.0 << 0.0
            << QStringLiteral("(naz like :latin escape '\\' or rus like :russian escape '\\')")
            << QVariantMap{{"latin", "%o'neil%"}, {"russian", "%o'neil%"}};
        QTest::newRow("pH with a decimal part")
            << QString() << 0 << 0.0 << 6.5 << 0.0
            << QStringLiteral("phsodm <= :ph and phsod >= :ph") << QVariantMap{{"ph", 6.5}};
        QTest::newRow("wildcards typed are escaped")
            << QStringLiteral("5_0%\\") << 0 << 0.0 << 0.0 << 0.0
            << QStringLiteral("(naz like :latin escape '\\' or rus like :russian escape '\\')")
            << QVariantMap{{"latin", "%5\\_0\\%\\\\%"}, {"russian", "%5\\_0\\%\\\\%"}};
    }

    void filterQuery()
    {
        QFETCH(QString, name);
        QFETCH(int, family);
        QFETCH(double, temperature);
        QFETCH(double, ph);
        QFETCH(double, hardness);
        QFETCH(QString, where);
        QFETCH(QVariantMap, params);
        const Aquarium::FilterQuery q =
            Aquarium::filterQuery(QStringLiteral("a"), {name, family, temperature, ph, hardness});
        // The order by naz closes both forms, so the list keeps its order whether or not a
        // condition was added.
        QCOMPARE(q.sql, where.isEmpty()
                            ? QStringLiteral("select * from a order by naz")
                            : QStringLiteral("select * from a where %1 order by naz").arg(where));
        QCOMPARE(q.params, params);
    }

    // 0 means "no condition", so blank, a lone separator, a typed zero and text that is no number
    // all have to end there.
    void waterBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::newRow("blank adds no condition") << "" << 0.0;
        QTest::newRow("one digit is that number") << "7" << 7.0;
        QTest::newRow("leading zero") << "07" << 7.0;
        QTest::newRow("two digits") << "25" << 25.0;
        QTest::newRow("decimal comma") << "6,5" << 6.5;
        QTest::newRow("decimal point") << "6.5" << 6.5;
        // A number half typed already counts: "6," gives 6 until the next digit comes.
        QTest::newRow("separator not yet followed") << "6," << 6.0;
        QTest::newRow("separator alone") << "," << 0.0;
        QTest::newRow("zero adds no condition") << "0" << 0.0;
        // The whole text has to be a number: the 7 before the x is not picked out.
        QTest::newRow("not a number") << "7x" << 0.0;
    }

    void waterBox()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        QCOMPARE(Aquarium::waterBoxValue(typed), value);
    }

    // The planner's list as the filter "подходит к моему аквариуму" reads it.
    void tankFilter_data()
    {
        using Planner::Range;
        using Planner::Species;
        QTest::addColumn<QVector<Species>>("list");
        QTest::addColumn<QString>("filter"); // temperature; pH; hardness; KH as from-to, "none"
        // The four ranges come in the order the test prints them. A 0 in either bound means that
        // the bound is unknown.
        auto fish = [](const char *name, Range t, Range ph, Range gh, Range kh) {
            Species s;
            s.name = QLatin1String(name);
            s.water = {t, ph, gh, kh};
            return s;
        };
        QTest::newRow("empty list: every bound open") << QVector<Species>{} << "0-0; 0-0; 0-0; 0-0";
        // The larger lower bound and the smaller upper bound win: 22-28 and 24-30 give 24-28, and
        // hardness 4-12 with 0-10 gives 4-10. B's KH of 0-0 is unknown, so A's 2-8 passes through
        // unchanged.
        QTest::newRow("two fish: the overlap")
            << QVector<Species>{fish("A", {22, 28}, {6, 7.5}, {4, 12}, {2, 8}),
                                fish("B", {24, 30}, {6.5, 8}, {0, 10}, {0, 0})}
            << "24-28; 6.5-7.5; 4-10; 2-8";
        // Each end is open by itself: 0-26 limits only from above, 5-0 only from below.
        QTest::newRow("an unknown bound stays open")
            << QVector<Species>{fish("A", {0, 26}, {0, 0}, {5, 0}, {0, 0})}
            << "0-26; 0-0; 5-0; 0-0";
        // The common range would run from 25 down to 23, so temperature is "none". That is not the
        // same as 0-0, which is open, and pH still gives its 6-7.
        QTest::newRow("ranges that do not meet")
            << QVector<Species>{fish("A", {20, 23}, {6, 7}, {0, 0}, {0, 0}),
                                fish("B", {25, 28}, {6, 7}, {0, 0}, {0, 0})}
            << "none; 6-7; 0-0; 0-0";
    }

    void tankFilter()
    {
        QFETCH(QVector<Planner::Species>, list);
        QFETCH(QString, filter);
        const Aquarium::TankFilter f = Aquarium::tankFilter(Planner::plan(list));
        QStringList shown;
        // The order here is the order of the expected text. The numbers print in their shortest
        // form, so 24.0 reads "24" and 7.5 reads "7.5".
        for (const Aquarium::TankRange &r : {f.temperature, f.ph, f.hardness, f.kh})
            shown << (r.none ? QStringLiteral("none")
                             : QStringLiteral("%1-%2").arg(r.from).arg(r.to));
        QCOMPARE(shown.join(QStringLiteral("; ")), filter);
    }

    void countAdded_data()
    {
        QTest::addColumn<bool>("fish");
        QTest::addColumn<bool>("schooling");
        QTest::addColumn<int>("count");
        QTest::newRow("a schooling fish: the smallest school") << true << true << 6;
        QTest::newRow("a fish kept alone") << true << false << 1;
        QTest::newRow("a plant") << false << false << 1;
        // The schooling flag counts only for a fish, so a plant with it set still goes in as 1.
        QTest::newRow("a plant whatever its record says") << false << true << 1;
    }

    void countAdded()
    {
        QFETCH(bool, fish);
        QFETCH(bool, schooling);
        QFETCH(int, count);
        QCOMPARE(Aquarium::countAdded(fish, schooling), count);
        // What the planner then says of the school it was given.
        Planner::Species s;
        s.name = QStringLiteral("X");
        s.fish = fish;
        s.schooling = schooling;
        s.count = count;
        // This ties two rules together: the number added for a school must be one the planner
        // accepts. If the planner asked for more than 6, the first row would fail here even though
        // countAdded had not changed.
        QVERIFY(Planner::plan({s}).ok());
    }
};

QTEST_GUILESS_MAIN(TestAquariumFilter)
#include "tst_aquariumfilter.moc"
