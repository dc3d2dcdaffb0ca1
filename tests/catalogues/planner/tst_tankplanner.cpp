/*
 * Feeds small made-up lists of species to plan() and compares what comes back: the common water
 * ranges, the conflicts, the layers, the tank volume and the wording of reasons and report. The
 * free helpers build the lists: fish() or plant() makes a record, the others take one by value,
 * change it and return it, so calls nest. A slot ending in _data fills a table, and Qt Test runs
 * the slot of the same name once per row. Throughout, 0 as a bound, size, layer mask or volume
 * means unknown. The slots share no state, so their order does not matter.
 */
#include "catalogues/planner/tankplanner.h"

#include <QtTest>

using namespace Kovri::Planner;

// Test columns hold their values through Qt's meta-type system, so addColumn and QFETCH need this
// type declared. It has to stand outside any namespace and before the first column that uses it.
Q_DECLARE_METATYPE(QVector<Kovri::Planner::Species>)

namespace {

// A fish of `count`, temperature low–high (the other values unknown).
Species fish(const QString &name, int count, double tLow, double tHigh)
{
    Species s;
    s.name = name;
    s.count = count;
    // Water is a scoped enum, hence the cast to index the array. A bound of 0 is how the rows
    // below say that the value is not known.
    s.water[size_t(Water::Temperature)] = {tLow, tHigh};
    return s;
}

// Size is in centimetres. The record comes in by value, so a species reused in several rows is not
// changed by the call.
Species sized(Species s, double size, bool predator = false)
{
    s.size = size;
    s.predator = predator;
    return s;
}

Species schooling(Species s)
{
    s.schooling = true;
    return s;
}

// The layers are bit flags joined with |, where 0 means not known; the volume is the species' own
// minimum in litres, and 0 adds no demand.
Species living(Species s, int layers, int volume = 0)
{
    s.layers = layers;
    s.minVolume = volume;
    return s;
}

Species plant(const QString &name, double tLow, double tHigh)
{
    // Built on fish() so that a plant takes part in the water ranges in the same way; clearing the
    // flag is what keeps it out of the checks on prey, layers and volume.
    Species s = fish(name, 1, tLow, tHigh);
    s.fish = false;
    return s;
}

Species withWater(Species s, Water w, double low, double high)
{
    s.water[size_t(w)] = {low, high};
    return s;
}

QString kindName(ConflictKind k)
{
    // No default label, so a compiler can warn when a kind is added and not named here.
    // SmallSchool leaves the switch and takes the return below, which also gives every path a
    // value.
    switch (k) {
    case ConflictKind::OutsideRange:
        return QStringLiteral("outside");
    case ConflictKind::DisjointPair:
        return QStringLiteral("pair");
    case ConflictKind::Predator:
        return QStringLiteral("predator");
    case ConflictKind::SmallSchool:
        break;
    }
    return QStringLiteral("school");
}

// "kind record/other" for each conflict, in order.
QStringList conflictsOf(const Plan &p)
{
    // The order of the plan is kept, so the tests pin down the order of conflicts as well as their
    // content. A conflict without a second record, such as a small school, gets no slash.
    QStringList out;
    for (const Conflict &c : p.conflicts)
        out << kindName(c.kind) + QLatin1Char(' ') + c.record +
                   (c.other.isEmpty() ? QString() : QLatin1Char('/') + c.other);
    return out;
}

} // namespace

class TestTankPlanner : public QObject
{
    Q_OBJECT

private slots:
    void commonRange_data()
    {
        QTest::addColumn<QVector<Species>>("list");
        QTest::addColumn<int>("water");
        // "low–high", with "?" for an unknown bound and "empty" appended when they do not meet
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("lowFrom");
        QTest::addColumn<QString>("highFrom");

        // The parameter travels through the table as an int, which needs no meta-type declaration;
        // the test uses it only as an index.
        const int t = int(Water::Temperature);
        // The low bound is the highest minimum (22, from B) and the high bound the lowest maximum
        // (26, from A), each with the name of the record that set it.
        QTest::newRow("overlapping ranges: the intersection")
            << QVector<Species>{fish("A", 10, 20, 26), fish("B", 10, 22, 28)} << t << "22–26"
            << "B"
            << "A";
        // The bounds are kept even when they cross: low 26 from B, high 24 from A. Low above high
        // is what makes the range empty, and the two names are the pair to report.
        QTest::newRow("disjoint ranges: empty, the pair named")
            << QVector<Species>{fish("A", 10, 20, 24), fish("B", 10, 26, 31)} << t << "26–24 empty"
            << "B"
            << "A";
        // Low and high are both 26; equal bounds still leave one value that suits both, so the
        // range is not empty.
        QTest::newRow("ranges touching at one value meet")
            << QVector<Species>{fish("A", 10, 20, 26), fish("B", 10, 26, 31)} << t << "26–26"
            << "B"
            << "A";
        // A has only a maximum. The minimum comes from B alone, while the maximum is still the
        // lower of 26 and 28.
        QTest::newRow("a missing minimum does not narrow")
            << QVector<Species>{fish("A", 10, 0, 26), fish("B", 10, 22, 28)} << t << "22–26"
            << "B"
            << "A";
        QTest::newRow("a record with both values missing does not narrow")
            << QVector<Species>{fish("A", 10, 0, 0), fish("B", 10, 22, 28)} << t << "22–28"
            << "B"
            << "B";
        // Without a known bound there is neither a number nor a name, which differs from an empty
        // range, where both bounds are known and cross.
        QTest::newRow("every value missing: no range")
            << QVector<Species>{fish("A", 10, 0, 0), fish("B", 10, 0, 0)} << t << "?–?"
            << ""
            << "";
        QTest::newRow("empty list: no range") << QVector<Species>{} << t << "?–?"
                                              << ""
                                              << "";
        QTest::newRow("a plant narrows the range like a fish")
            << QVector<Species>{fish("A", 10, 20, 28), plant("P", 22, 26)} << t << "22–26"
            << "P"
            << "P";
        // 26 to 20 counts as 20 to 26, so the result is that of the first row. Taken literally, A
        // would give a low of 26 and a high of 20.
        QTest::newRow("minimum above maximum is read swapped")
            << QVector<Species>{fish("A", 10, 26, 20), fish("B", 10, 22, 28)} << t << "22–26"
            << "B"
            << "A";
        QTest::newRow("pH with decimals")
            << QVector<Species>{withWater(fish("A", 10, 0, 0), Water::Ph, 6.0, 7.5),
                                withWater(fish("B", 10, 0, 0), Water::Ph, 6.5, 8.0)}
            << int(Water::Ph) << "6.5–7.5"
            << "B"
            << "A";
        // plant() sets the temperature and nothing else, so A supplies both bounds of KH.
        QTest::newRow("KH of a plant is unknown and does not narrow")
            << QVector<Species>{withWater(fish("A", 10, 0, 0), Water::Kh, 2, 8), plant("P", 22, 26)}
            << int(Water::Kh) << "2–8"
            << "A"
            << "A";
    }

    void commonRange()
    {
        QFETCH(QVector<Species>, list);
        QFETCH(int, water);
        QFETCH(QString, range);
        QFETCH(QString, lowFrom);
        QFETCH(QString, highFrom);
        const CommonRange r = plan(list).ranges[size_t(water)];
        // One string carries three facts: which bounds are known, their values and whether they
        // cross. QString::number drops trailing zeros, so 22.0 reads "22" and 6.5 reads "6.5".
        const QString text = (r.hasLow ? QString::number(r.low) : QStringLiteral("?")) +
                             QStringLiteral("–") +
                             (r.hasHigh ? QString::number(r.high) : QStringLiteral("?")) +
                             (r.isEmpty() ? QStringLiteral(" empty") : QString());
        QCOMPARE(text, range);
        // The names are checked apart from the numbers, since the planner's messages are built on
        // who set each bound.
        QCOMPARE(r.lowFrom, lowFrom);
        QCOMPARE(r.highFrom, highFrom);
    }

    void conflicts_data()
    {
        QTest::addColumn<QVector<Species>>("list");
        QTest::addColumn<QStringList>("conflicts");

        QTest::newRow("empty list") << QVector<Species>{} << QStringList{};
        QTest::newRow("overlapping ranges")
            << QVector<Species>{fish("A", 10, 20, 26), fish("B", 10, 22, 28)} << QStringList{};
        // The known bounds are a minimum of 20 from A and a maximum of 21 from C, which meet. Were
        // B's zeros taken as real bounds, its maximum of 0 would clash with A.
        QTest::newRow("a missing value is no conflict")
            << QVector<Species>{fish("A", 10, 20, 26), fish("B", 10, 0, 0), fish("C", 10, 0, 21)}
            << QStringList{};
        // Without C the other two meet at 22–26, so C is the odd one out. Its counterpart is B,
        // whose minimum of 22 is the bound farthest from C's maximum of 15.
        QTest::newRow("one record outside the others")
            << QVector<Species>{fish("A", 10, 20, 26), fish("B", 10, 22, 28), fish("C", 10, 10, 15)}
            << QStringList{"outside C/B"};
        // With two records neither can be called the outsider. The one that sets the minimum comes
        // first (B from 26), then the one that sets the maximum (A up to 24).
        QTest::newRow("two disjoint ranges: the pair")
            << QVector<Species>{fish("A", 10, 20, 24), fish("B", 10, 26, 31)}
            << QStringList{"pair B/A"};
        // Leaving out any single record still leaves a 24 against a 26, so there is no outsider. C
        // and D tie for the minimum, A and B for the maximum, and the earlier in the list is
        // named.
        QTest::newRow("two groups that do not meet: the pair")
            << QVector<Species>{fish("A", 10, 20, 24), fish("B", 10, 20, 24), fish("C", 10, 26, 30),
                                fish("D", 10, 26, 30)}
            << QStringList{"pair C/A"};
        // Plants count in the water check: without P the fish meet at 25–30, and B sets the
        // minimum that P, up to 20, falls short of.
        QTest::newRow("a plant outside the fish")
            << QVector<Species>{fish("A", 10, 24, 30), fish("B", 10, 25, 30), plant("P", 10, 20)}
            << QStringList{"outside P/B"};
        // The limit is a third of the predator's size: 25 / 3 is about 8.3, and 4 lies below it.
        // The temperatures meet at 23–26, so no water conflict joins in.
        QTest::newRow("predator with a fish less than half its size")
            << QVector<Species>{sized(fish("Piranha", 1, 23, 28), 25, true),
                                sized(fish("Neon", 10, 20, 26), 4)}
            << QStringList{"predator Piranha/Neon"};
        QTest::newRow("predator with a fish of exactly half its size")
            << QVector<Species>{sized(fish("Pred", 1, 0, 0), 10, true),
                                sized(fish("Half", 10, 0, 0), 5)}
            << QStringList{};
        // The comparison is strict: 15 / 3 = 5, and a fish of 5 is not less than that.
        QTest::newRow("predator with a fish of exactly a third of its size")
            << QVector<Species>{sized(fish("Pred", 1, 0, 0), 15, true),
                                sized(fish("Third", 10, 0, 0), 5)}
            << QStringList{};
        // Tells a limit of a third from one of a half: 12 is above 30 / 3 = 10 but below 30 / 2 =
        // 15, and no conflict is expected.
        QTest::newRow("predator with a fish between a third and half of its size")
            << QVector<Species>{sized(fish("Bala", 1, 0, 0), 30, true),
                                sized(fish("Gourami", 2, 0, 0), 12)}
            << QStringList{};
        QTest::newRow("predator with a fish just under a third of its size")
            << QVector<Species>{sized(fish("Scalare", 1, 0, 0), 15, true),
                                sized(fish("Neon", 10, 0, 0), 4)}
            << QStringList{"predator Scalare/Neon"};
        // Layers: the angelfish of the middle and a small fish of the bottom or the middle.
        QTest::newRow("a bottom dweller is out of reach of a predator above it")
            << QVector<Species>{living(sized(fish("Scalare", 1, 0, 0), 15, true), Middle),
                                living(sized(fish("Oto", 6, 0, 0), 4), Bottom)}
            << QStringList{};
        // The masks share Bottom, and 5 is less than 35 / 3, about 11.7, so both conditions hold.
        QTest::newRow("a predator that hunts at the bottom takes bottom dwellers")
            << QVector<Species>{living(sized(fish("Oscar", 1, 0, 0), 35, true), Middle | Bottom),
                                living(sized(fish("Cory", 6, 0, 0), 5), Bottom)}
            << QStringList{"predator Oscar/Cory"};
        QTest::newRow("a fish of the bottom and the middle is within reach")
            << QVector<Species>{living(sized(fish("Scalare", 1, 0, 0), 15, true), Middle),
                                living(sized(fish("Galaxy", 6, 0, 0), 2.5), Middle | Bottom)}
            << QStringList{"predator Scalare/Galaxy"};
        // An unknown mask must not be read as "lives nowhere": 0 shares no bit with anything, so a
        // plain bit test would hide this conflict. The next row has the unknown on the prey's
        // side.
        QTest::newRow("a predator of unknown layers takes a bottom dweller")
            << QVector<Species>{sized(fish("Pred", 1, 0, 0), 15, true),
                                living(sized(fish("Oto", 6, 0, 0), 4), Bottom)}
            << QStringList{"predator Pred/Oto"};
        QTest::newRow("a fish of unknown layers is within reach")
            << QVector<Species>{living(sized(fish("Scalare", 1, 0, 0), 15, true), Middle),
                                sized(fish("Small", 6, 0, 0), 4)}
            << QStringList{"predator Scalare/Small"};
        QTest::newRow("predator with a plant")
            << QVector<Species>{sized(fish("Pred", 1, 0, 0), 25, true), plant("P", 0, 0)}
            << QStringList{};
        QTest::newRow("predator of unknown size is not judged")
            << QVector<Species>{sized(fish("Pred", 1, 0, 0), 0, true),
                                sized(fish("Small", 10, 0, 0), 2)}
            << QStringList{};
        // Read as a length, 0 would be under a third of 30 and make every unmeasured fish prey, so
        // the size has to be known before it is compared.
        QTest::newRow("a fish of unknown size is not judged")
            << QVector<Species>{sized(fish("Pred", 1, 0, 0), 30, true),
                                sized(fish("Unknown", 10, 0, 0), 0)}
            << QStringList{};
        QTest::newRow("schooling fish with 3")
            << QVector<Species>{schooling(fish("Neon", 3, 20, 26))} << QStringList{"school Neon"};
        // This row and the next stand on either side of the limit: 5 is too few, 6 is enough.
        QTest::newRow("schooling fish with 5")
            << QVector<Species>{schooling(fish("Neon", 5, 20, 26))} << QStringList{"school Neon"};
        QTest::newRow("schooling fish with 6")
            << QVector<Species>{schooling(fish("Neon", 6, 20, 26))} << QStringList{};
        QTest::newRow("schooling fish with 8")
            << QVector<Species>{schooling(fish("Neon", 8, 20, 26))} << QStringList{};
        QTest::newRow("a fish that does not school, alone")
            << QVector<Species>{fish("Betta", 1, 24, 30)} << QStringList{};
        // Fixes the order across kinds: water, then schools, then predators, although the Neon
        // comes first in the list. Without the Goldfish the others meet at 22–26, and Oscar holds
        // the 22, so it is the counterpart.
        QTest::newRow("every kind at once")
            << QVector<Species>{schooling(sized(fish("Neon", 3, 20, 26), 4)),
                                sized(fish("Oscar", 1, 22, 28), 35, true),
                                fish("Goldfish", 2, 15, 19)}
            << QStringList{"outside Goldfish/Oscar", "school Neon", "predator Oscar/Neon"};
    }

    void conflicts()
    {
        QFETCH(QVector<Species>, list);
        QFETCH(QStringList, conflicts);
        const Plan p = plan(list);
        QCOMPARE(conflictsOf(p), conflicts);
        // ok() must agree with the list of conflicts in both directions, not just for a list that
        // has none.
        QCOMPARE(p.ok(), conflicts.isEmpty());
        // Whatever the kind, the reason has to quote the record it is about; when that fails, the
        // whole reason is printed.
        for (const Conflict &c : p.conflicts)
            QVERIFY2(c.reason.contains(QStringLiteral("«") + c.record + QStringLiteral("»")),
                     qPrintable(c.reason));
    }

    void reasonsSayWhy()
    {
        const Plan p = plan({fish("Неон", 10, 20, 24), fish("Дискус", 6, 26, 31)});
        // The count is checked first because a failed QCOMPARE leaves the slot, so the index below
        // is not reached with an empty list.
        QCOMPARE(p.conflicts.size(), 1);
        QCOMPARE(p.conflicts[0].reason,
                 QStringLiteral("Температура: у «Дискус» от 26 °C, у «Неон» до 24 °C — диапазоны "
                                "не пересекаются"));
        // Takes the first range as the temperature, which holds as long as Temperature is the
        // first value of Water.
        QCOMPARE(rangeText(Water::Temperature, p.ranges[0]),
                 QStringLiteral("не пересекаются («Дискус» от 26, «Неон» до 24)"));
        const Plan school = plan({schooling(fish("Неон", 3, 20, 26))});
        // value(0) gives a default Conflict when the list is empty, so a missing conflict shows up
        // as a failed comparison and not as an access out of bounds.
        QCOMPARE(school.conflicts.value(0).reason,
                 QStringLiteral("«Неон» — стайная рыба: в списке 3, нужно не меньше 6"));
        const Plan prey =
            plan({sized(fish("Оскар", 1, 0, 0), 35, true), sized(fish("Гуппи", 10, 0, 0), 5)});
        QCOMPARE(prey.conflicts.value(0).reason,
                 QStringLiteral("«Оскар» — хищник (35 см), «Гуппи» (5 см) меньше трети его "
                                "размера"));
        // The guppy is the second record of this conflict, so looking up by name must match either
        // side.
        QCOMPARE(prey.conflictsOf(QStringLiteral("Гуппи")).size(), 1);
    }

    void layers_data()
    {
        QTest::addColumn<QVector<Species>>("list");
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("empty");
        QTest::newRow("empty list: every layer empty") << QVector<Species>{} << 0 << int(AllLayers);
        // The masks are joined with |, so Middle given twice counts once; the empty ones are the
        // bits of AllLayers left over.
        QTest::newRow("top and middle filled, bottom empty")
            << QVector<Species>{living(fish("A", 10, 0, 0), Top | Middle),
                                living(fish("B", 10, 0, 0), Middle)}
            << int(Top | Middle) << int(Bottom);
        QTest::newRow("every layer filled")
            << QVector<Species>{living(fish("A", 10, 0, 0), Top | Middle),
                                living(fish("B", 6, 0, 0), Bottom)}
            << int(AllLayers) << 0;
        // The plant is given every layer on purpose, to show that it is left out for being a plant
        // and not for lacking a mask.
        QTest::newRow("plants fill no layer")
            << QVector<Species>{living(plant("P", 0, 0), AllLayers)} << 0 << int(AllLayers);
        QTest::newRow("unknown layer fills none")
            << QVector<Species>{living(fish("A", 10, 0, 0), 0)} << 0 << int(AllLayers);
    }

    void layers()
    {
        QFETCH(QVector<Species>, list);
        QFETCH(int, filled);
        QFETCH(int, empty);
        const Plan p = plan(list);
        QCOMPARE(p.layersFilled, filled);
        QCOMPARE(p.layersEmpty, empty);
    }

    void layersFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("layers");
        QTest::newRow("верхний") << "верхний" << int(Top);
        QTest::newRow("средний и нижний") << "средний и нижний" << int(Middle | Bottom);
        QTest::newRow("Верхний и средний") << "Верхний и средний" << int(Top | Middle);
        // A different word for the bottom, which shares no stem with the one for the lower layer,
        // so it has to be recognised by itself.
        QTest::newRow("придонный") << "придонный" << int(Bottom);
        QTest::newRow("все слои") << "все слои" << int(AllLayers);
        QTest::newRow("empty") << "" << 0;
    }

    void layersFromText()
    {
        QFETCH(QString, text);
        QFETCH(int, layers);
        // Qualified because inside the class the plain name finds this slot and hides the
        // planner's function.
        QCOMPARE(Kovri::Planner::layersFromText(text), layers);
    }

    void sizeFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");
        QTest::newRow("4 см") << "4 см" << 4.0;
        QTest::newRow("2,5 см") << "2,5 см" << 2.5;
        QTest::newRow("3.5 см") << "3.5 см" << 3.5;
        // The hyphen separates two numbers and is not a minus sign: the result is 12, neither 10
        // nor -12.
        QTest::newRow("a range takes the larger") << "10-12 см" << 12.0;
        // The unit matters: 45 mm are 4.5 cm, the unit the planner compares sizes in.
        QTest::newRow("millimetres") << "45 мм" << 4.5;
        // Text without a number gives 0, the same value that the predator check treats as an
        // unknown size.
        QTest::newRow("no number") << "крупная" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }

    void sizeFromText()
    {
        QFETCH(QString, text);
        QFETCH(double, size);
        QCOMPARE(Kovri::Planner::sizeFromText(text), size);
    }

    // The largest minimal volume, grown to 1 litre per centimetre of every fish kept.
    void tankSize_data()
    {
        QTest::addColumn<QVector<Species>>("list");
        QTest::addColumn<int>("litres");
        // Both measures give 40 here: 10 fish of 4 cm, and a minimal volume of 40 litres. Changing
        // the count alone therefore shows which of the two decides.
        const Species neon = living(sized(fish("Neon", 10, 20, 26), 4), Middle, 40);
        QTest::newRow("empty list needs no tank") << QVector<Species>{} << 0;
        QTest::newRow("plants alone need no tank") << QVector<Species>{plant("P", 22, 26)} << 0;
        QTest::newRow("10 neons: their minimal volume") << QVector<Species>{neon} << 40;
        Species many = neon;
        many.count = 20;
        QTest::newRow("20 neons: 80 cm of fish, 80 litres") << QVector<Species>{many} << 80;
        // The lengths add up to 10 × 4 + 2 × 15 = 70 cm, less than the 120 litres one species asks
        // for. The minimal volumes are not added together.
        QTest::newRow("the largest minimal volume counts")
            << QVector<Species>{neon, living(sized(fish("Scalare", 2, 24, 28), 15), Middle, 120)}
            << 120;
        // 20 × 4 + 8 × 7 = 136 cm, more than the largest minimal volume of 60 litres.
        QTest::newRow("the fish together need more than the largest")
            << QVector<Species>{many, living(sized(fish("Cory", 8, 20, 26), 7), Bottom, 60)} << 136;
        // 15 × 2.5 = 37.5 cm; rounding down would leave less than a litre per centimetre.
        QTest::newRow("a fractional length rounds up")
            << QVector<Species>{living(sized(fish("Rasbora", 15, 24, 28), 2.5), Middle, 20)} << 38;
        QTest::newRow("unknown size and volume add nothing")
            << QVector<Species>{neon, fish("Unknown", 5, 0, 0)} << 40;
    }

    void tankSize()
    {
        QFETCH(QVector<Species>, list);
        QFETCH(int, litres);
        QCOMPARE(plan(list).tankLitres, litres);
        // The free function and the field of the plan must give the same number, so both are held
        // to the same row.
        QCOMPARE(tankLitres(list), litres);
    }

    void reportLines()
    {
        // Chosen to be free of conflicts: ten schooling fish, temperatures that meet at 22–26, and
        // 10 × 4 cm matching the 40 litres. The plan passed to report() must come from the same
        // list.
        const QVector<Species> list{
            living(sized(schooling(fish("Неон", 10, 20, 26)), 4), Middle, 40),
            plant("Анубиас", 22, 28)};
        const QStringList lines = report(list, plan(list));
        // contains() on a string list compares whole elements, so the two leading spaces and the
        // dash count. On failure the full report is printed.
        QVERIFY2(lines.contains(QStringLiteral("  Температура: 22–26 °C")),
                 qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("  pH: не задано")));
        // The anubias has no layer and fills none, so the middle is taken by the fish alone.
        QVERIFY(
            lines.contains(QStringLiteral("Слои: заняты — средний; свободны — верхний, нижний")));
        QVERIFY(lines.contains(QStringLiteral("Аквариум: не меньше 40 л")));
        QCOMPARE(lines.last(), QStringLiteral("Конфликтов нет"));
    }
};

// Runs with a core application and no GUI. The moc file is included after it because the Q_OBJECT
// class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTankPlanner)
#include "tst_tankplanner.moc"
