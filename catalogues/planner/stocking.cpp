/*
 * Compares the total length of the fish with the tank's volume and picks out fish too long for the
 * tank, then words the result.
 */
#include "catalogues/planner/stocking.h"

#include <QLocale>

#include <cmath>

namespace Kovri::Planner {

namespace {

QString number(double v)
{
    return QLocale(QLocale::Russian, QLocale::Russia).toString(v, 'g', 4);
}

} // namespace

Stocking stocking(const QVector<Species> &list, double litres, double lengthCm)
{
    Stocking s;
    s.fishCm = fishCentimetres(list);
    for (const Species &f : list) {
        if (!f.fish)
            continue;
        // A fish of unknown size is listed by name and skips the length check.
        if (f.size <= 0) {
            s.unknown << f.name;
            continue;
        }
        // A `lengthCm` of 0 turns this check off.
        if (lengthCm > 0 && f.size * lengthShare > lengthCm)
            s.tooLong << QStringLiteral("«%1» (%2 см) длиннее трети аквариума (%3 см)")
                             .arg(f.name, number(f.size), number(lengthCm));
    }
    // 45 cm of fish in 60 litres is 75 percent. Without a volume `known` is not set, and
    // stockingText asks for one instead.
    if (litres > 0) {
        s.known = true;
        s.litres = litres;
        s.percent = int(std::lround(s.fishCm / litres * 100));
    }
    return s;
}

QString stockingText(const Stocking &s)
{
    if (!s.known)
        return QStringLiteral("Заселённость: укажите объём аквариума");
    return QStringLiteral("Заселённость: %1 % (%2 см рыбок на %3 л)")
        .arg(s.percent)
        .arg(number(s.fishCm), number(s.litres));
}

} // namespace Kovri::Planner
