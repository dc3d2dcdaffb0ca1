/*
 * Works out dissolved CO2 and free ammonia from water readings, judges them in words, and checks
 * values typed by the user. The formulas feed judged(), which rounds a figure and walks a scale of
 * steps to its verdict; judgeReadings() picks the figures that the known readings allow. On the
 * input side checkMeasure() parses with readNumber() and compares with the table in measures(),
 * which also supplies units and decimals.
 */
#include "catalogues/planner/waterchemistry.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace Kovri::Planner {

namespace {

QLocale russian()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString withUnit(const QString &number, const QString &unit)
{
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

// One step of a verdict scale: a figure below (or up to) `limit` is judged
// so. The first step that holds the figure counts; the last takes whatever
// the others leave.
enum Bound
{
    Below,
    UpTo
};
struct Step
{
    double limit;
    Bound bound;
    Verdict verdict;
    const char *words;
};
// Marks a last step as open-ended; judged() stops on that step without testing its limit.
constexpr double beyond = std::numeric_limits<double>::infinity();

Judged judged(const char *name, double mgPerLitre, int decimals, std::initializer_list<Step> scale)
{
    Judged j;
    j.value = roundTo(mgPerLitre, decimals);
    const Step *step = scale.begin();
    while (step + 1 != scale.end() &&
           !(step->bound == Below ? j.value < step->limit : j.value <= step->limit))
        ++step;
    j.verdict = step->verdict;
    // The name is read as Latin-1 and must stay plain ASCII or Latin-1, while the words are
    // Cyrillic and need UTF-8.
    j.text = QStringLiteral("%1 %2 мг/л — %3")
                 .arg(QLatin1String(name), russian().toString(j.value, 'f', decimals),
                      QString::fromUtf8(step->words));
    return j;
}

// Rows are looked up by the number of the Measure, so they must keep the order of that enum. The
// table is built on first use and lives on, which keeps references to its rows valid.
const std::array<MeasureInfo, measureCount> &measures()
{
    // Wider than any tank a fish lives in, narrow enough to catch a slip of
    // the finger (68 for 6,8) or a value typed into the wrong box.
    static const std::array<MeasureInfo, measureCount> all{{
        {Measure::Temperature, QStringLiteral("Температура"), QStringLiteral("°C"), 0, 40, 1},
        {Measure::Ph, QStringLiteral("pH"), QString(), 3, 11, 2},
        {Measure::Gh, QStringLiteral("GH"), QStringLiteral("°dH"), 0, 50, 1},
        {Measure::Kh, QStringLiteral("KH"), QStringLiteral("°dH"), 0, 40, 1},
        {Measure::Ammonia, QStringLiteral("NH3/NH4+"), QStringLiteral("мг/л"), 0, 20, 2},
        {Measure::Nitrite, QStringLiteral("NO2"), QStringLiteral("мг/л"), 0, 20, 2},
        {Measure::Nitrate, QStringLiteral("NO3"), QStringLiteral("мг/л"), 0, 500, 1},
        {Measure::Phosphate, QStringLiteral("PO4"), QStringLiteral("мг/л"), 0, 50, 2},
        {Measure::Iron, QStringLiteral("Fe"), QStringLiteral("мг/л"), 0, 10, 2},
    }};
    return all;
}

} // namespace

// At KH 4, pH 7 gives 12 mg/l and pH 6.8 gives about 19; one whole pH unit lower means ten times
// as much.
double carbonDioxide(double ph, double kh)
{
    return 3.0 * kh * std::pow(10.0, 7.0 - ph);
}

double ammoniaPka(double temperature)
{
    return 0.09018 + 2729.92 / (273.15 + temperature);
}

// At 25 °C the pKa is about 9.25, so at pH 8 some 5.4 % is free: 1 mg/l of total ammonia holds
// about 0.054 mg/l of NH3, already above nh3Danger.
double freeAmmoniaShare(double ph, double temperature)
{
    return 1.0 / (std::pow(10.0, ammoniaPka(temperature) - ph) + 1.0);
}

double freeAmmonia(double totalAmmonia, double ph, double temperature)
{
    return totalAmmonia * freeAmmoniaShare(ph, temperature);
}

Judged judgeCarbonDioxide(double ph, double kh)
{
    return judgeCarbonDioxideValue(carbonDioxide(ph, kh));
}

// The edges differ on purpose of the scale: 10.0 is already the norm, 30.0 still is, 30.1 is a
// warning, and 40.0 remains one.
Judged judgeCarbonDioxideValue(double mgPerLitre)
{
    return judged("CO2", mgPerLitre, 1,
                  {{co2Low, Below, Verdict::Safe, "мало для растений"},
                   {co2High, UpTo, Verdict::Safe, "норма для растений"},
                   {co2Danger, UpTo, Verdict::Warning, "много, рыбам тяжело дышать"},
                   {beyond, UpTo, Verdict::Dangerous, "опасно для рыб"}});
}

Judged judgeFreeAmmonia(double totalAmmonia, double ph, double temperature)
{
    return judgeFreeAmmoniaValue(freeAmmonia(totalAmmonia, ph, temperature));
}

// Both limits belong to the worse side: 0.020 is a warning and 0.050 is dangerous.
Judged judgeFreeAmmoniaValue(double mgPerLitre)
{
    return judged("NH3", mgPerLitre, 3,
                  {{nh3Warning, Below, Verdict::Safe, "безопасно"},
                   {nh3Danger, Below, Verdict::Warning, "вредно, если держится долго"},
                   {beyond, UpTo, Verdict::Dangerous, "опасно"}});
}

// Returns none, one or two figures; a missing reading drops only the figures that depend on it.
QVector<Judged> judgeReadings(std::optional<double> ph, std::optional<double> kh,
                              std::optional<double> temperature, std::optional<double> totalAmmonia)
{
    QVector<Judged> out;
    if (ph && kh)
        out << judgeCarbonDioxide(*ph, *kh);
    if (ph && temperature && totalAmmonia)
        out << judgeFreeAmmonia(*totalAmmonia, *ph, *temperature);
    return out;
}

const MeasureInfo &measureInfo(Measure m)
{
    return measures()[size_t(m)];
}

QVector<Measure> allMeasures()
{
    QVector<Measure> out;
    for (const MeasureInfo &i : measures())
        out << i.measure;
    return out;
}

std::optional<double> readNumber(const QString &text)
{
    // The pattern admits "5.", ",5" and a sign, but keeps out forms the number parser would take,
    // such as an exponent.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = text.trimmed();
    if (!number.match(t).hasMatch())
        return std::nullopt;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    // A very long run of digits passes the pattern yet does not fit a double, so the result is
    // tested too.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString formatMeasure(Measure m, double value)
{
    return russian().toString(value, 'f', measureInfo(m).decimals);
}

// `value` must not be null. It is cleared first, so after an error it holds nothing; an empty
// message with an empty `value` means no reading was typed.
QString checkMeasure(Measure m, const QString &text, std::optional<double> *value)
{
    value->reset();
    if (text.trimmed().isEmpty())
        return QString();
    const MeasureInfo &info = measureInfo(m);
    const std::optional<double> v = readNumber(text);
    if (!v)
        return QStringLiteral("%1: нужно число, а не «%2»").arg(info.name, text.trimmed());
    // Both ends of the range are allowed: pH 3 and 11 pass, 68 does not.
    if (*v < info.low || *v > info.high)
        return QStringLiteral("%1: от %2 до %3, а не %4")
            .arg(info.name, russian().toString(info.low),
                 withUnit(russian().toString(info.high), info.unit), text.trimmed());
    *value = v;
    return QString();
}

} // namespace Kovri::Planner
