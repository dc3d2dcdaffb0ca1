// What can be cooked from what is at hand: the order of the recipes, the
// limit of missing ones, the missing ones named, and the ingredients a
// typed name finds in any of its forms.
#include "catalogues/calories/cookable.h"

#include <QtTest>

using namespace Kovri;
using namespace Kovri::Cookable;

namespace {

// Картофель 1, Лук 2, Яйцо 3, Сметана 4, Укроп 5, Соль 6.
QList<Recipe> kitchen()
{
    const Ingredient potato{1, "Картофель"}, onion{2, "Лук репчатый"}, egg{3, "Яйцо куриное"},
        cream{4, "Сметана 20%"}, dill{5, "Укроп"}, salt{6, "Соль"};
    // The recipes are not in the order the tests expect, so the ranking has to sort them. The last
    // one has no ingredients and must not be offered, though it lacks nothing.
    return {{10, "Драники", {potato, onion, egg, salt}},
            {11, "Окрошка", {potato, egg, cream, dill}},
            {12, "Яичница", {egg, salt}},
            {13, "Картофельное пюре", {potato, salt}},
            {14, "Салат из укропа", {dill, cream}},
            {15, "Пустой", {}}};
}

// Puts a recipe's name and its missing ingredients in one string, so a comparison checks order and
// wording together.
QStringList shown(const QList<Match> &matches)
{
    QStringList out;
    for (const Match &m : matches)
        out << QStringLiteral("%1 (%2)").arg(m.name, missingText(m));
    return out;
}

} // namespace

class TestCookable : public QObject
{
    Q_OBJECT
private slots:
    void order_data()
    {
        QTest::addColumn<QList<qint64>>("atHand");
        QTest::addColumn<int>("maxMissing"); // -1: any number
        QTest::addColumn<QStringList>("recipes");
        // Fewer missing goes first, then more used: Драники uses three, the next two use one each
        // and stand by name. Окрошка lacks two and comes last. The dill salad also lacks only two,
        // but uses nothing at hand.
        QTest::newRow("potato, onion, egg")
            << QList<qint64>{1, 2, 3} << 2
            << QStringList{"Драники (не хватает: соль)", "Картофельное пюре (не хватает: соль)",
                           "Яичница (не хватает: соль)",
                           "Окрошка (не хватает: сметана 20%, укроп)"};
        // The three lack nothing and use four, two and two, the tie again settled by name. Окрошка
        // lacks two, over the limit of one.
        QTest::newRow("salt too: nothing missing first, more used before fewer")
            << QList<qint64>{1, 2, 3, 6} << 1
            << QStringList{"Драники (всё есть)", "Картофельное пюре (всё есть)",
                           "Яичница (всё есть)"};
        QTest::newRow("none missing only")
            << QList<qint64>{3, 6} << 0 << QStringList{"Яичница (всё есть)"};
        // Even without a limit, a recipe that uses nothing at hand is left out, so only the two
        // with dill remain.
        QTest::newRow("any number missing")
            << QList<qint64>{5} << -1
            << QStringList{"Салат из укропа (не хватает: сметана 20%)",
                           "Окрошка (не хватает: картофель, яйцо куриное, сметана 20%)"};
        QTest::newRow("a short recipe of nothing at hand is left out")
            << QList<qint64>{6} << 2
            << QStringList{"Картофельное пюре (не хватает: картофель)",
                           "Яичница (не хватает: яйцо куриное)"};
        // The recipe without ingredients would pass a limit of 0, but it uses nothing at hand.
        QTest::newRow("nothing at hand, none missing") << QList<qint64>{} << 0 << QStringList{};
    }
    void order()
    {
        QFETCH(QList<qint64>, atHand);
        QFETCH(int, maxMissing);
        QFETCH(QStringList, recipes);
        const QSet<qint64> have(atHand.cbegin(), atHand.cend());
        // A negative number in the table becomes an empty optional, which means no limit.
        QCOMPARE(shown(rank(kitchen(), have,
                            maxMissing < 0 ? std::nullopt : std::optional<int>(maxMissing))),
                 recipes);
    }

    void finderTakesWordForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("plural") << "яйца" << QStringList{"Яйцо куриное", "Яйцо перепелиное"};
        QTest::newRow("genitive") << "моркови" << QStringList{"Морковь"};
        QTest::newRow("start of a word") << "карт" << QStringList{"Картофель"};
        QTest::newRow("either onion") << "лук" << QStringList{"Лук зелёный", "Лук репчатый"};
        // Each typed word has to match, so the second word narrows the two onions to one.
        QTest::newRow("two words") << "лук зелёный" << QStringList{"Лук зелёный"};
        // The typed words may also stand in another order than in the name.
        QTest::newRow("ё as е") << "зеленый лук" << QStringList{"Лук зелёный"};
        QTest::newRow("capitals") << "СМЕТАНЫ" << QStringList{"Сметана 20%"};
        QTest::newRow("nothing") << "ананас" << QStringList{};
        // Text without letters finds nothing, rather than matching the whole list.
        QTest::newRow("no letters") << " , " << QStringList{};
    }
    void finderTakesWordForms()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        // The names are given in alphabetical order, and the expected results keep that order.
        const Finder finder({{1, "Картофель"},
                             {2, "Лук зелёный"},
                             {3, "Лук репчатый"},
                             {4, "Морковь"},
                             {5, "Сметана 20%"},
                             {6, "Яйцо куриное"},
                             {7, "Яйцо перепелиное"}});
        QStringList names;
        for (const Ingredient &i : finder.find(typed))
            names << i.name;
        QCOMPARE(names, found);
    }
};

QTEST_GUILESS_MAIN(TestCookable)
#include "tst_cookable.moc"
