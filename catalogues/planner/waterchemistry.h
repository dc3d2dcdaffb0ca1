#pragma once

#include <QString>
#include <QVector>

#include <optional>

// The figures an aquarist works out from a water test, and the test's
// values with the ranges a sensible reading lies in. Qt Core only.
//
//  - Dissolved CO2 from pH and carbonate hardness, by the carbonate
//    equilibrium: CO2 (mg/l) = 3 × KH (°dH) × 10^(7 − pH). It holds when the
//    carbonates alone buffer the water (no phosphate or humic buffers).
//  - Free ammonia NH3 out of the total ammonia (NH3 + NH4+) a test kit reads:
//    its share is 1 / (10^(pKa − pH) + 1), pKa = 0.09018 + 2729.92 / (273.15 + T °C).
//
// Verdicts are made on the figure as it is written (one decimal for CO2,
// three for NH3), so that the words never contradict the number beside them.
namespace Kovri::Planner {

enum class Verdict
{
    Safe,     // nothing to do
    Warning,  // harmless now, harmful when it lasts
    Dangerous // act now
};

// CO2 thresholds in mg/l: below co2Low too little for plants, up to co2High
// what plants want, above co2Danger fish gasp.
inline constexpr double co2Low = 10;
inline constexpr double co2High = 30;
inline constexpr double co2Danger = 40;
// Free NH3 thresholds in mg/l: from nh3Warning harmful over weeks, from
// nh3Danger harmful within days.
inline constexpr double nh3Warning = 0.02;
inline constexpr double nh3Danger = 0.05;

double carbonDioxide(double ph, double kh);
double ammoniaPka(double temperature);
// The share (0..1) of the total ammonia that is free NH3.
double freeAmmoniaShare(double ph, double temperature);
double freeAmmonia(double totalAmmonia, double ph, double temperature);

struct Judged
{
    double value = 0; // as written
    QString text;     // "CO2 19,0 мг/л — норма для растений"
    Verdict verdict = Verdict::Safe;
};
Judged judgeCarbonDioxide(double ph, double kh);
Judged judgeFreeAmmonia(double totalAmmonia, double ph, double temperature);
// The same for a figure already worked out.
Judged judgeCarbonDioxideValue(double mgPerLitre);
Judged judgeFreeAmmoniaValue(double mgPerLitre);
// The figures the readings of one test allow: CO2 when pH and KH are known,
// then free NH3 when pH, temperature and total ammonia are.
QVector<Judged> judgeReadings(std::optional<double> ph, std::optional<double> kh,
                              std::optional<double> temperature,
                              std::optional<double> totalAmmonia);

// --- the values of a water test ----------------------------------------------------

enum class Measure
{
    Temperature,
    Ph,
    Gh,
    Kh,
    Ammonia, // total ammonia, NH3 + NH4+
    Nitrite,
    Nitrate,
    Phosphate,
    Iron
};
inline constexpr int measureCount = 9;

struct MeasureInfo
{
    Measure measure;
    QString name; // "Температура", "pH", "NH3/NH4+", …
    QString unit; // "°C", "", "°dH", "мг/л"
    double low;   // the sensible range a reading is checked against
    double high;
    int decimals; // how it is typed and shown
};
const MeasureInfo &measureInfo(Measure m);
QVector<Measure> allMeasures();

// A number typed by the user, "6,8" or "6.8"; nullopt when it is none.
std::optional<double> readNumber(const QString &text);
// "6,8", with the measure's decimals and the Russian separator.
QString formatMeasure(Measure m, double value);
// Checks a typed value: an empty text is no reading (fine, *value stays
// empty); returns the message for a text that is no number or lies outside
// the measure's range ("pH: от 3 до 11, а не 15"), empty when it is fine.
QString checkMeasure(Measure m, const QString &text, std::optional<double> *value);

} // namespace Kovri::Planner
