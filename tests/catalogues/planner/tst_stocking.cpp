/*
 * Tests how full a tank is and which fish are too long for it. stocking() adds up count times
 * length over the fish, sets the sum in centimetres against the litres as a percentage, and
 * compares each fish with a third of the tank's length; stockingText() puts the result into words.
 * Lists made by hand cover the limits, and the demo database shows that its real sizes give the
 * expected figures.
 */
#include "catalogues/planner/plannerrecords.h"
#include "catalogues/planner/stocking.h"
#include "data/datamodules.h"

#include <QtTest>

using namespace Kovri;
using namespace Kovri::Planner;

// Lets a test data column hold a whole list. The macro has to stand outside every namespace, so
// the type is written with its full name.
Q_DECLARE_METATYPE(QVector<Kovri::Planner::Species>)

namespace {

// Sets just the fields the stocking level needs. Pass false last for a plant.
Species fish(const char *name, int count, double size, bool isFish = true)
{
    Species s;
    s.name = QString::fromUtf8(name);
    s.count = count;
    s.size = size;
    s.fish = isFish;
    return s;
}

} // namespace

// The stocking level, 1 cm of adult fish per litre, and the fish too long
// for the tank, on hand-made lists and on the demo's own fish.
class TestStocking : public QObject
{
    Q_OBJECT

private slots:
    void level_data()
    {
        QTest::addColumn<QVector<Species>>("list");
        QTest::addColumn<double>("litres");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QStringList>("tooLong");
        QTest::addColumn<QStringList>("unknown");
        // 10 × 4 + 2 × 5 = 50 cm on 100 l.
        QTest::newRow("half full") << QVector<Species>{fish("Неон", 10, 4), fish("Коридорас", 2, 5)}
                                   << 100.0 << 80.0 << 50 << QStringList{} << QStringList{};
        // 4 × 12 = 48 cm on 40 l: the level is not capped at 100.
        QTest::newRow("over full") << QVector<Species>{fish("Гурами", 4, 12)} << 40.0 << 60.0 << 120
                                   << QStringList{} << QStringList{};
        // 4 / 30 is 13.3 %, given as 13. A length of 0 means it is not known, so no fish is called
        // too long.
        QTest::newRow("rounded") << QVector<Species>{fish("Неон", 1, 4)} << 30.0 << 0.0 << 13
                                 << QStringList{} << QStringList{};
        // The fish of size 0 is listed by name as unknown; the plant is skipped without a word,
        // though it has a size. The neons alone give 40 cm on 80 l.
        QTest::newRow("plants and unknown sizes add nothing")
            << QVector<Species>{fish("Неон", 10, 4), fish("Анубиас", 1, 20, false),
                                fish("Безымянная", 3, 0)}
            << 80.0 << 0.0 << 50 << QStringList{} << QStringList{"Безымянная"};
        // 20 cm is exactly a third of 60 cm, and the limit itself is allowed.
        QTest::newRow("a third of the length is still room")
            << QVector<Species>{fish("Скалярия", 1, 20)} << 200.0 << 60.0 << 10 << QStringList{}
            << QStringList{};
        // 35 cm is more than 33.3 cm. The fish still counts towards the level: 35 + 40 = 75.
        QTest::newRow("longer than a third")
            << QVector<Species>{fish("Оскар", 1, 35), fish("Неон", 10, 4)} << 100.0 << 100.0 << 75
            << QStringList{"«Оскар» (35 см) длиннее трети аквариума (100 см)"} << QStringList{};
    }
    void level()
    {
        QFETCH(QVector<Species>, list);
        QFETCH(double, litres);
        QFETCH(double, length);
        QFETCH(int, percent);
        QFETCH(QStringList, tooLong);
        QFETCH(QStringList, unknown);
        const Stocking s = stocking(list, litres, length);
        QVERIFY(s.known);
        QCOMPARE(s.percent, percent);
        QCOMPARE(s.tooLong, tooLong);
        QCOMPARE(s.unknown, unknown);
    }

    void noVolumeNoLevel()
    {
        // Without a volume there is nothing to divide by, so known is false and the text asks for
        // the volume.
        const Stocking s = stocking({fish("Неон", 10, 4)}, 0, 0);
        QVERIFY(!s.known);
        QCOMPARE(stockingText(s), QStringLiteral("Заселённость: укажите объём аквариума"));
        QCOMPARE(stockingText(stocking({fish("Неон", 10, 4), fish("Коридорас", 6, 5)}, 100, 0)),
                 QStringLiteral("Заселённость: 70 % (70 см рыбок на 100 л)"));
    }

    // The demo's fish as the catalogue holds them: ten neons (4 cm) and six
    // panda corydoras (5 cm) fill 70 % of 100 l; an oscar (35 cm) is too
    // long for a tank of 100 cm, and fills 35 % alone.
    void demoFish()
    {
        AquariumModule module;
        openAquariumDatabase(module, QStringLiteral(KOVRI_PROGRAM_DIR));
        auto find = [&](const char *name, int count) {
            const std::optional<Species> s =
                findSpecies(module.mainConnection(), true, QString::fromUtf8(name), count);
            // QVERIFY cannot be used in a lambda that returns a value, so a missing fish ends the
            // whole run with its name.
            if (!s)
                qFatal("no %s in the demo", name);
            return *s;
        };
        const QVector<Species> good{find("Неон голубой", 10), find("Коридорас панда", 6)};
        const Stocking s = stocking(good, 100, 100);
        QCOMPARE(s.percent, 70);
        QVERIFY(s.tooLong.isEmpty());
        const Stocking big = stocking({find("Астронотус (оскар)", 1)}, 100, 100);
        QCOMPARE(big.percent, 35);
        QCOMPARE(big.tooLong.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestStocking)
#include "tst_stocking.moc"
