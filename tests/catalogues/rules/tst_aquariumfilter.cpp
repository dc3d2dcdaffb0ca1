// The aquarium filter's rules without a window: the query of the filter's
// boxes, and the water boxes' two digits.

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
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("ph");
        QTest::addColumn<int>("hardness");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QVariantMap>("params");
        QTest::newRow("nothing") << QString() << 0 << 0 << 0 << 0 << QString() << QVariantMap();
        QTest::newRow("the placeholder text is no name")
            << QStringLiteral("Название") << -1 << 0 << 0 << 0 << QString() << QVariantMap();
        QTest::newRow("hardness alone")
            << QString() << 0 << 0 << 0 << 8
            << QStringLiteral("ghsodm <= :hardness and ghsod >= :hardness")
            << QVariantMap{{"hardness", 8}};
        QTest::newRow("name and family")
            << QStringLiteral("нео") << 2 << 0 << 0 << 0
            << QStringLiteral("(naz like :latin escape '\\' or rus like :russian escape '\\') and "
                              "sem = :family")
            << QVariantMap{{"latin", "%нео%"}, {"russian", "%нео%"}, {"family", 2}};
        QTest::newRow("all three water values in their order")
            << QString() << 0 << 24 << 7 << 10
            << QStringLiteral("tsodm <= :temperature and tsod >= :temperature and "
                              "phsodm <= :ph and phsod >= :ph and "
                              "ghsodm <= :hardness and ghsod >= :hardness")
            << QVariantMap{{"temperature", 24}, {"ph", 7}, {"hardness", 10}};
        QTest::newRow("quote in the name stays a parameter")
            << QStringLiteral("o'neil") << 0 << 0 << 0 << 0
            << QStringLiteral("(naz like :latin escape '\\' or rus like :russian escape '\\')")
            << QVariantMap{{"latin", "%o'neil%"}, {"russian", "%o'neil%"}};
        QTest::newRow("wildcards typed are escaped")
            << QStringLiteral("5_0%\\") << 0 << 0 << 0 << 0
            << QStringLiteral("(naz like :latin escape '\\' or rus like :russian escape '\\')")
            << QVariantMap{{"latin", "%5\\_0\\%\\\\%"}, {"russian", "%5\\_0\\%\\\\%"}};
    }

    void filterQuery()
    {
        QFETCH(QString, name);
        QFETCH(int, family);
        QFETCH(int, temperature);
        QFETCH(int, ph);
        QFETCH(int, hardness);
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
        QTest::addColumn<QString>("shown");
        QTest::newRow("blank") << ""
                               << "00";
        QTest::newRow("one digit first") << "7"
                                         << "70";
        QTest::newRow("leading zero kept") << "07"
                                           << "07";
        QTest::newRow("letter becomes zero") << "7x"
                                             << "70";
        QTest::newRow("space first") << " 5"
                                     << "05";
    }

    void waterBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(Aquarium::normalisedWaterBox(typed), shown);
    }
};

QTEST_GUILESS_MAIN(TestAquariumFilter)
#include "tst_aquariumfilter.moc"
