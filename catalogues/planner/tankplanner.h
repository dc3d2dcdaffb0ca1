#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// Whether a list of fish and aquarium plants can share one tank, in which
// water and in how large a tank. Plain values in, plain values out: Qt Core
// only, so that the rules are checked without a window or a database.
//
// The rules:
//  - Water. For each of temperature, pH, GH and KH the common range is the
//    intersection of the records' ranges: from the largest minimum to the
//    smallest maximum. A bound of 0 is unknown and does not narrow the range
//    (the catalogue stores 0 for a value nobody entered); a record whose
//    minimum lies above its maximum is read with the two swapped. When the
//    largest minimum lies above the smallest maximum the range is empty, and
//    the pair of records that hold those two bounds is named.
//  - A record whose range does not meet the common range of all the others is
//    in conflict ("вне диапазона остальных"); when no single record is to
//    blame (two groups that do not meet) the breaking pair is the conflict.
//  - A predator is in conflict with every other fish of the list shorter
//    than a third of its own size (what it can swallow); a size that is not
//    known is not judged. A fish that keeps to the bottom alone is out of
//    reach of a predator whose layers are known and leave out the bottom:
//    an angelfish takes neons but leaves corydoras be.
//  - A schooling fish kept fewer than `minimumSchool` (6) is in conflict.
//  - Layers: a fish fills the layers its `sloy` text names (верхний,
//    средний, нижний/придонный, "все слои" for the three); plants fill none.
//  - Tank size: the largest minimal volume `V` of the fish of the list, grown
//    to one litre per centimetre of adult size of every fish kept when the
//    fish together need more: max(max V, Σ count × size in cm), in whole
//    litres (rounded up). Plants and unknown values add nothing; a list
//    without fish needs no particular tank (0).
namespace Kovri::Planner {

enum class Water
{
    Temperature,
    Ph,
    Gh,
    Kh
};
inline constexpr int waterCount = 4;
inline constexpr std::array<Water, waterCount> allWater{Water::Temperature, Water::Ph, Water::Gh,
                                                        Water::Kh};

// Layers as bits.
enum Layer
{
    Top = 1,
    Middle = 2,
    Bottom = 4,
    AllLayers = Top | Middle | Bottom
};

inline constexpr int minimumSchool = 6;
// A predator swallows a fish shorter than 1/preyShare of its own size.
inline constexpr int preyShare = 3;

// A range of one water value; a bound of 0 is unknown.
struct Range
{
    double low = 0;
    double high = 0;
};

// One record of the list, as the catalogue holds it.
struct Species
{
    QString name; // the name shown and used in the reasons
    bool fish = true;
    int count = 1; // fish kept; plants count as 1 whatever it says
    std::array<Range, waterCount> water{};
    double size = 0; // adult size in cm; 0 unknown
    bool predator = false;
    bool schooling = false;
    int layers = 0;    // Layer bits; 0 unknown
    int minVolume = 0; // litres; 0 unknown
};

// The intersection of one water value over the list.
struct CommonRange
{
    // Whether any record gave a bound: without one the value is not judged.
    bool hasLow = false;
    bool hasHigh = false;
    double low = 0;   // the largest minimum (valid with hasLow)
    double high = 0;  // the smallest maximum (valid with hasHigh)
    QString lowFrom;  // the record that holds `low`
    QString highFrom; // the record that holds `high`
    // Both bounds known and low > high: the pair lowFrom / highFrom breaks it.
    bool isEmpty() const { return hasLow && hasHigh && low > high; }
};

enum class ConflictKind
{
    OutsideRange, // `record`'s range of `water` misses the others' (`other` holds the bound)
    DisjointPair, // `record` and `other` do not meet in `water`, no single one to blame
    Predator,     // predator `record` with `other`, shorter than a third of it
    SmallSchool   // schooling `record` kept fewer than minimumSchool
};

struct Conflict
{
    ConflictKind kind = ConflictKind::OutsideRange;
    QString record;
    QString other;
    Water water = Water::Temperature;
    QString reason; // one Russian sentence for the user
};

struct Plan
{
    std::array<CommonRange, waterCount> ranges{};
    QVector<Conflict> conflicts;
    int layersFilled = 0; // Layer bits
    int layersEmpty = AllLayers;
    int tankLitres = 0;
    int fishKept = 0; // the number of fish, all species together
    bool ok() const { return conflicts.isEmpty(); }
    // The conflicts that name `record`, as record or as other.
    QVector<Conflict> conflictsOf(const QString &record) const;
};

Plan plan(const QVector<Species> &list);

// The tank size alone, by the rule above.
int tankLitres(const QVector<Species> &list);
// The centimetres of adult fish kept: count × size summed over the fish
// whose size is known. A litre of water for each is the rule the tank size
// and the stocking level both go by.
double fishCentimetres(const QVector<Species> &list);

// Layer bits out of a `sloy` text; 0 when it names none.
int layersFromText(const QString &text);
// Adult size in cm out of a `Razmer` text ("4 см", "2,5 см", "10-12 см",
// "45 мм"): its largest number, millimetres turned into centimetres; 0
// when it holds none.
double sizeFromText(const QString &text);

// --- words for the window and the terminal --------------------------------------

// "Температура", "pH", "GH", "KH".
QString waterName(Water w);
// "°C" for the temperature, "°dH" for the hardness, "" for pH.
QString waterUnit(Water w);
// The scale the window draws a value's bar over.
Range waterScale(Water w);
// A number as the list writes it: whole, or with one decimal for pH.
QString formatValue(Water w, double value);
// "22–26 °C", "от 6,5", "до 15 °dH", "не пересекаются (…)", "не задано".
QString rangeText(Water w, const CommonRange &range);
// "верхний, средний" (empty for none).
QString layersText(int layers);
// The plan as lines of text, as the terminal command prints it.
QStringList report(const QVector<Species> &list, const Plan &plan);

} // namespace Kovri::Planner
