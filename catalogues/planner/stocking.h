#pragma once

#include "catalogues/planner/tankplanner.h"

#include <QString>
#include <QStringList>
#include <QVector>

// How full a tank of a given size is with the fish of the list, by the rule
// of one centimetre of adult fish per litre of water: 100 % is a full tank.
// A fish whose adult length is more than a third of the tank's length has no
// room to turn and swim. (A schooling fish below its group is a conflict of
// the plan already.) Qt Core only.
namespace Kovri::Planner {

// A fish longer than 1/lengthShare of the tank is too long for it.
inline constexpr int lengthShare = 3;

struct Stocking
{
    bool known = false; // a volume was given
    int percent = 0;    // Σ count × adult size (cm) per litre, in per cent, rounded
    double fishCm = 0;  // the centimetres of fish counted
    double litres = 0;
    QStringList unknown; // fish left out, their size not known
    QStringList tooLong; // one sentence for each fish too long for the tank
};

// `litres` and `lengthCm` of 0 are not known: no level, no length warning.
Stocking stocking(const QVector<Species> &list, double litres, double lengthCm);

// "Заселённость: 70 % (70 см рыбок на 100 л)", or what is missing.
QString stockingText(const Stocking &s);

} // namespace Kovri::Planner
