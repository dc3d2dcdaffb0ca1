// The aquarium filter's rules without a window: the query of the filter's
// boxes, and the number a water box gives.

#include "catalogues/rules/aquariumfilter.h"

#include <QtTest>

using namespace Kovri;

class TestAquariumFilter : public QObject
{
    Q_OBJECT

private slots:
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
        QTest::newRow("the placeholder text is no name")
            << QStringLiteral("Название") << -1 << 0.0 << 0.0 << 0.0 << QString() << QVariantMap();
        QTest::newRow("hardness alone")
            << QString() << 0 << 0.0 << 0.0 << 8.0
            << QStringLiteral("ghsodm <= :hardness and ghsod >= :hardness")
            << QVariantMap{{"hardness", 8}};
        QTest::newRow("name and family")
            << QStringLiteral("нео") << 2 << 0.0 << 0.0 << 0.0
            << QStringLiteral("(naz like :latin escape '\\' or rus like :russian escape '\\') and "
                              "sem = :family")
            << QVariantMap{{"latin", "%нео%"}, {"russian", "%нео%"}, {"family", 2}};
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
        QCOMPARE(q.sql, where.isEmpty()
                            ? QStringLiteral("select * from a order by naz")
                            : QStringLiteral("select * from a where %1 order by naz").arg(where));
        QCOMPARE(q.params, params);
    }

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
        QTest::newRow("separator not yet followed") << "6," << 6.0;
        QTest::newRow("separator alone") << "," << 0.0;
        QTest::newRow("zero adds no condition") << "0" << 0.0;
        QTest::newRow("not a number") << "7x" << 0.0;
    }

    void waterBox()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        QCOMPARE(Aquarium::waterBoxValue(typed), value);
    }
};

QTEST_GUILESS_MAIN(TestAquariumFilter)
#include "tst_aquariumfilter.moc"
