/*
 * Judges a list of fish and plants as one tank and puts the result into Russian sentences. plan()
 * first has judgeWater() intersect the ranges of each water value, then walks the fish for
 * predators, small schools and layers, so the conflicts come out in that order; tankLitres() adds
 * the volume. The text readers turn catalogue wording into layer bits and centimetres, and
 * report() prints a finished plan. Zero means unknown for bounds, sizes and layers, so it is
 * tested before such a value can decide anything.
 */
#include "catalogues/planner/tankplanner.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Kovri::Planner {

namespace {

QLocale russian()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

QString quoted(const QString &name)
{
    return QStringLiteral("«") + name + QStringLiteral("»");
}

// A record's range with the bounds in order; 0 stays unknown.
Range ordered(Range r)
{
    // Both bounds must be known before they are swapped: with low 20 and high 0 a bare comparison
    // would turn "from 20" into "up to 20".
    if (r.low > 0 && r.high > 0 && r.low > r.high)
        std::swap(r.low, r.high);
    return r;
}

// The intersection over the records of `list` except `skip` (-1 for none).
CommonRange intersect(const QVector<Species> &list, Water w, int skip)
{
    CommonRange c;
    for (int i = 0; i < list.size(); ++i) {
        if (i == skip)
            continue;
        const Range r = ordered(list[i].water[size_t(w)]);
        // The strict comparison leaves the name of the first record in list order when several
        // share the bound.
        if (r.low > 0 && (!c.hasLow || r.low > c.low)) {
            c.hasLow = true;
            c.low = r.low;
            c.lowFrom = list[i].name;
        }
        if (r.high > 0 && (!c.hasHigh || r.high < c.high)) {
            c.hasHigh = true;
            c.high = r.high;
            c.highFrom = list[i].name;
        }
    }
    return c;
}

QString withUnit(Water w, const QString &text)
{
    const QString unit = waterUnit(w);
    return unit.isEmpty() ? text : text + QLatin1Char(' ') + unit;
}

// A record's own range as text: "20–26 °C", "от 20 °C", "до 26 °C".
QString ownRangeText(Water w, const Range &raw)
{
    const Range r = ordered(raw);
    if (r.low > 0 && r.high > 0 && r.low == r.high)
        return withUnit(w, formatValue(w, r.low));
    if (r.low > 0 && r.high > 0)
        return withUnit(w, formatValue(w, r.low) + QStringLiteral("–") + formatValue(w, r.high));
    if (r.low > 0)
        return withUnit(w, QStringLiteral("от ") + formatValue(w, r.low));
    if (r.high > 0)
        return withUnit(w, QStringLiteral("до ") + formatValue(w, r.high));
    return QStringLiteral("не задано");
}

// Stores the common range of `w` in the plan and adds at most one conflict for it. With 20–26,
// 22–28 and 10–18 the whole gives low 22 and high 18, which is empty; only without the third do
// the others meet (22–26), so the third alone is blamed.
void judgeWater(const QVector<Species> &list, Water w, Plan &p)
{
    const CommonRange all = intersect(list, w, -1);
    p.ranges[size_t(w)] = all;
    if (!all.isEmpty())
        return;
    // A record is to blame alone when the others meet without it; when more
    // than one would do (a list of two), the pair is named instead.
    QVector<Conflict> alone;
    // Two candidates already settle that no single record is to blame, so the search stops there.
    for (int i = 0; i < list.size() && alone.size() < 2; ++i) {
        const Range r = ordered(list[i].water[size_t(w)]);
        // A record without bounds narrows nothing, so leaving it out cannot make the others meet.
        if (r.low <= 0 && r.high <= 0)
            continue;
        const CommonRange others = intersect(list, w, i);
        if (others.isEmpty())
            continue;
        // The record lies wholly below or wholly above the others; the one holding the bound it
        // misses becomes `other`.
        QString bound;
        if (r.high > 0 && others.hasLow && r.high < others.low)
            bound = others.lowFrom;
        else if (r.low > 0 && others.hasHigh && r.low > others.high)
            bound = others.highFrom;
        else
            continue;
        Conflict c;
        c.kind = ConflictKind::OutsideRange;
        c.record = list[i].name;
        c.other = bound;
        c.water = w;
        c.reason =
            QStringLiteral("%1: у %2 %3, у остальных %4 — не пересекается")
                .arg(waterName(w), quoted(c.record), ownRangeText(w, r), rangeText(w, others));
        alone << c;
    }
    if (alone.size() == 1) {
        p.conflicts << alone.first();
        return;
    }
    // Reached with no candidate or with two. For 24–28 and 18–22 each record meets "the others"
    // alone, so the pair is named from the bounds of the whole: low 24 from the first, high 22
    // from the second.
    Conflict c;
    c.kind = ConflictKind::DisjointPair;
    c.record = all.lowFrom;
    c.other = all.highFrom;
    c.water = w;
    c.reason = QStringLiteral("%1: у %2 от %3, у %4 до %5 — диапазоны не пересекаются")
                   .arg(waterName(w), quoted(all.lowFrom), withUnit(w, formatValue(w, all.low)),
                        quoted(all.highFrom), withUnit(w, formatValue(w, all.high)));
    p.conflicts << c;
}

// A bottom dweller is safe from a predator that does not hunt at the bottom;
// unknown layers on either side decide nothing.
bool outOfReach(const Species &predator, const Species &prey)
{
    // Equality, not a bit test: prey that also swims in the middle (Bottom | Middle = 6) can still
    // be reached.
    return prey.layers == Bottom && predator.layers != 0 && !(predator.layers & Bottom);
}

QString sizeText(double cm)
{
    return russian().toString(cm, 'g', 4) + QStringLiteral(" см");
}

} // namespace

// Matches by name on either side, so a predator conflict shows up for the hunter and for the prey.
QVector<Conflict> Plan::conflictsOf(const QString &record) const
{
    QVector<Conflict> out;
    for (const Conflict &c : conflicts)
        if (c.record == record || c.other == record)
            out << c;
    return out;
}

// Plants, unknown sizes and counts of zero or less add nothing, so the sum is never negative.
double fishCentimetres(const QVector<Species> &list)
{
    double cm = 0;
    for (const Species &s : list)
        if (s.fish && s.size > 0 && s.count > 0)
            cm += s.size * s.count;
    return cm;
}

int tankLitres(const QVector<Species> &list)
{
    int largest = 0;
    for (const Species &s : list)
        if (s.fish)
            largest = std::max(largest, s.minVolume);
    // The small subtraction keeps rounding noise in the sum from costing a litre: 70.0000000001
    // gives 70, while 70.2 still gives 71. Ten fish of 7 cm with a largest minimal volume of 60
    // need 70 litres.
    return std::max(largest, int(std::ceil(fishCentimetres(list) - 1e-9)));
}

Plan plan(const QVector<Species> &list)
{
    Plan p;
    for (Water w : allWater)
        judgeWater(list, w, p);

    for (int i = 0; i < list.size(); ++i) {
        const Species &s = list[i];
        if (!s.fish)
            continue;
        // A negative count is taken as no fish, so it cannot lower the total.
        p.fishKept += std::max(0, s.count);
        p.layersFilled |= s.layers;
        if (s.predator && s.size > 0) {
            for (int j = 0; j < list.size(); ++j) {
                const Species &prey = list[j];
                // Comparing by multiplication avoids a division, and a fish of exactly a third is
                // spared: for a 12 cm predator, 4 cm gives 12 and passes, 3.9 cm gives 11.7 and is
                // a conflict. The index test skips only the predator's own entry.
                if (j == i || !prey.fish || prey.size <= 0 || prey.size * preyShare >= s.size ||
                    outOfReach(s, prey))
                    continue;
                Conflict c;
                c.kind = ConflictKind::Predator;
                c.record = s.name;
                c.other = prey.name;
                c.reason = QStringLiteral("%1 — хищник (%2), %3 (%4) меньше трети его размера")
                               .arg(quoted(s.name), sizeText(s.size), quoted(prey.name),
                                    sizeText(prey.size));
                p.conflicts << c;
            }
        }
        // Applies to any schooling fish under the minimum, a count of 0 included; exactly 6 is
        // enough.
        if (s.schooling && s.count < minimumSchool) {
            Conflict c;
            c.kind = ConflictKind::SmallSchool;
            c.record = s.name;
            c.reason = QStringLiteral("%1 — стайная рыба: в списке %2, нужно не меньше %3")
                           .arg(quoted(s.name))
                           .arg(s.count)
                           .arg(minimumSchool);
            p.conflicts << c;
        }
    }
    // The mask drops bits outside the three layers before the free ones are taken as the
    // complement: top and bottom filled (5) leave the middle (2).
    p.layersFilled &= AllLayers;
    p.layersEmpty = AllLayers & ~p.layersFilled;
    p.tankLitres = tankLitres(list);
    return p;
}

// Looks for word stems in lower case, so endings and capitals do not matter. "Средний и нижний"
// gives 2 | 4 = 6, and "придонный" is caught by its "дон".
int layersFromText(const QString &text)
{
    const QString t = text.toLower();
    if (t.contains(QStringLiteral("все")))
        return AllLayers;
    int layers = 0;
    if (t.contains(QStringLiteral("верх")) || t.contains(QStringLiteral("поверхн")))
        layers |= Top;
    if (t.contains(QStringLiteral("сред")))
        layers |= Middle;
    if (t.contains(QStringLiteral("ниж")) || t.contains(QStringLiteral("дон")))
        layers |= Bottom;
    return layers;
}

double sizeFromText(const QString &text)
{
    // The sign is left out of the pattern, so the dash in "10-12" separates two numbers, and the
    // result is 12 rather than a comparison with -12.
    static const QRegularExpression number(QStringLiteral("(\\d+(?:[.,]\\d+)?)"));
    double largest = 0;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        QString n = it.next().captured(1);
        n.replace(QLatin1Char(','), QLatin1Char('.'));
        largest = std::max(largest, n.toDouble());
    }
    if (text.contains(QStringLiteral("мм")))
        largest /= 10;
    return largest;
}

QString waterName(Water w)
{
    // There is no default case, so a compiler that checks enum switches can point out a new Water
    // value not handled here.
    switch (w) {
    case Water::Temperature:
        return QStringLiteral("Температура");
    case Water::Ph:
        return QStringLiteral("pH");
    case Water::Gh:
        return QStringLiteral("GH");
    case Water::Kh:
        break;
    }
    return QStringLiteral("KH");
}

QString waterUnit(Water w)
{
    switch (w) {
    case Water::Temperature:
        return QStringLiteral("°C");
    case Water::Ph:
        return QString();
    case Water::Gh:
    case Water::Kh:
        break;
    }
    return QStringLiteral("°dH");
}

// chartBand() also takes these ends for a bound that no record gives, so changing them moves the
// drawn band too.
Range waterScale(Water w)
{
    switch (w) {
    case Water::Temperature:
        return {10, 35};
    case Water::Ph:
        return {4, 10};
    case Water::Gh:
        return {0, 35};
    case Water::Kh:
        break;
    }
    return {0, 20};
}

QString formatValue(Water w, double value)
{
    if (w == Water::Ph)
        return russian().toString(value, 'f', 1);
    // Whole values lose their decimal, others keep one: 22 gives "22", 22.5 gives "22,5". pH was
    // handled above, so 7 reads "7,0" there.
    if (value == std::floor(value))
        return russian().toString(qlonglong(value));
    return russian().toString(value, 'f', 1);
}

QString rangeText(Water w, const CommonRange &r)
{
    if (r.isEmpty())
        return QStringLiteral("не пересекаются (%1 от %2, %3 до %4)")
            .arg(quoted(r.lowFrom), formatValue(w, r.low), quoted(r.highFrom),
                 formatValue(w, r.high));
    // A bound that is not known stays 0, which ownRangeText() reads as open, giving "от", "до" or
    // "не задано".
    Range own;
    if (r.hasLow)
        own.low = r.low;
    if (r.hasHigh)
        own.high = r.high;
    return ownRangeText(w, own);
}

QString layersText(int layers)
{
    QStringList names;
    if (layers & Top)
        names << QStringLiteral("верхний");
    if (layers & Middle)
        names << QStringLiteral("средний");
    if (layers & Bottom)
        names << QStringLiteral("нижний");
    return names.join(QStringLiteral(", "));
}

// `p` must be the plan made from this same `list`: kinds and names are taken from the list, while
// fish totals, ranges, layers and conflicts come from the plan.
QStringList report(const QVector<Species> &list, const Plan &p)
{
    QStringList lines;
    int fishKinds = 0, plants = 0;
    // Counts entries, so a species listed twice counts as two kinds.
    for (const Species &s : list)
        s.fish ? ++fishKinds : ++plants;
    lines << QStringLiteral("Мой аквариум: видов рыб %1 (рыбок %2), растений %3")
                 .arg(fishKinds)
                 .arg(p.fishKept)
                 .arg(plants);
    for (const Species &s : list)
        lines << (s.fish ? QStringLiteral("  %1 — %2 шт.").arg(s.name).arg(s.count)
                         : QStringLiteral("  %1 — растение").arg(s.name));
    lines << QStringLiteral("Общие параметры воды:");
    for (Water w : allWater)
        lines << QStringLiteral("  %1: %2").arg(waterName(w), rangeText(w, p.ranges[size_t(w)]));
    const QString filled = layersText(p.layersFilled);
    const QString empty = layersText(p.layersEmpty);
    lines << QStringLiteral("Слои: заняты — %1; свободны — %2")
                 .arg(filled.isEmpty() ? QStringLiteral("нет") : filled,
                      empty.isEmpty() ? QStringLiteral("нет") : empty);
    lines << (p.tankLitres > 0 ? QStringLiteral("Аквариум: не меньше %1 л").arg(p.tankLitres)
                               : QStringLiteral("Аквариум: рыб в списке нет"));
    if (p.ok()) {
        lines << QStringLiteral("Конфликтов нет");
    } else {
        lines << QStringLiteral("Конфликты:");
        for (const Conflict &c : p.conflicts)
            lines << QStringLiteral("  ") + c.reason;
    }
    return lines;
}

} // namespace Kovri::Planner
