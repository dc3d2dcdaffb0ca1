/*
 * Adds up the energy, weight and nutrients of composition rows and words the totals as one Russian
 * sentence. count() passes each row through quantityOf and gramsOf, which asks Weights for the
 * grams of one unit, and a row that drops out is kept with its reason. summary() works from the
 * finished Result alone and names the dropped rows through uncountedText. The only state is the
 * table inside a Weights, which must be filled before it is asked.
 */
#include "catalogues/calories/calories.h"

#include "catalogues/calories/plurals.h"

#include <QStringList>

#include <cmath>

namespace Kovri::Calories {

Weights::Weights(const QList<UnitWeight> &weights)
{
    for (const UnitWeight &w : weights)
        add(w);
}

void Weights::add(const UnitWeight &weight)
{
    // The negated comparison also turns away NaN, while infinity needs its own test. A weight
    // refused here leaves an earlier one for the same pair in place.
    if (!(weight.grams > 0) || !std::isfinite(weight.grams))
        return;
    // Negative ingredient keys fall into slot 0, the one grams() reads for every ingredient.
    m_grams.insert({weight.unit, qMax<qint64>(weight.ingredient, 0)}, weight.grams);
}

std::optional<double> Weights::grams(qint64 unit, qint64 ingredient) const
{
    if (ingredient > 0) {
        const auto own = m_grams.constFind({unit, ingredient});
        if (own != m_grams.constEnd())
            return *own;
    }
    const auto all = m_grams.constFind({unit, qint64(0)});
    if (all != m_grams.constEnd())
        return *all;
    return std::nullopt;
}

std::optional<double> quantityOf(const Row &row)
{
    if (!row.quantity || !(*row.quantity > 0) || !std::isfinite(*row.quantity))
        return std::nullopt;
    return row.quantity;
}

std::optional<double> gramsOf(const Row &row, const Weights &weights)
{
    const std::optional<double> quantity = quantityOf(row);
    if (!quantity)
        return std::nullopt;
    const std::optional<double> perUnit = weights.grams(row.unit, row.ingredient);
    if (!perUnit)
        return std::nullopt;
    return *quantity * *perUnit;
}

std::optional<double> Result::kcalPer100g() const
{
    if (!(grams > 0))
        return std::nullopt;
    // 1437.5 g holding 1840 kcal give 128 kcal per 100 g.
    return kcal / grams * 100.0;
}

Result count(const QList<Row> &rows, const Weights &weights)
{
    Result result;
    for (const Row &row : rows) {
        // The order of the tests decides the reason: a row with neither quantity nor kilocalories
        // is listed as NoQuantity. It also means that gramsOf below can fail only for want of a
        // weight.
        if (!quantityOf(row)) {
            result.uncounted.append({row, Reason::NoQuantity});
            continue;
        }
        // Zero kilocalories is a known value, so such a row is counted and adds its grams to the
        // weight.
        if (!row.kcalPer100g || !std::isfinite(*row.kcalPer100g) || *row.kcalPer100g < 0) {
            result.uncounted.append({row, Reason::NoKcal});
            continue;
        }
        const std::optional<double> grams = gramsOf(row, weights);
        if (!grams) {
            result.uncounted.append({row, Reason::NoWeight});
            continue;
        }
        result.grams += *grams;
        // 200 g at 350 kcal per 100 g add 700 kcal.
        result.kcal += *grams * *row.kcalPer100g / 100.0;
        ++result.counted;
        const auto known = [](const std::optional<double> &v) {
            return v && std::isfinite(*v) && *v >= 0;
        };
        // All three nutrients or none, so that the three sums cover the same rows. A row short of
        // one still counts for energy and weight and is only named in withoutNutrients.
        if (known(row.proteinPer100g) && known(row.fatPer100g) && known(row.carbsPer100g)) {
            result.protein += *grams * *row.proteinPer100g / 100.0;
            result.fat += *grams * *row.fatPer100g / 100.0;
            result.carbs += *grams * *row.carbsPer100g / 100.0;
            ++result.withNutrients;
        } else {
            result.withoutNutrients << row.name.trimmed();
        }
    }
    return result;
}

namespace {

// A name inside a sentence: its first letter small, unless the name is an
// abbreviation ("ГОСТ", "DOP") that keeps its capitals.
QString inSentence(const QString &name)
{
    if (name.size() >= 2 && name.at(0).isUpper() && name.at(1).isUpper())
        return name;
    QString out = name;
    if (!out.isEmpty())
        out[0] = out.at(0).toLower();
    return out;
}

QString whole(double value, const QLocale &locale)
{
    return locale.toString(qint64(std::llround(value)));
}

// Grams of a nutrient: whole from 10 g, to a tenth below ("0,4 г").
QString nutrientGrams(double grams, const QLocale &locale)
{
    // From 9.95 on, rounding to a tenth would give 10 anyway, so whole grams take over: 9.94
    // becomes 9.9, while 9.96 and 10.4 both become 10.
    if (grams >= 9.95)
        return whole(grams, locale);
    return quantityText(std::round(grams * 10) / 10, locale);
}

} // namespace

QString quantityText(double quantity, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(quantity, 'g', QLocale::FloatingPointShortest);
}

QString uncountedText(const Uncounted &u, const QLocale &locale)
{
    QString detail;
    switch (u.reason) {
    case Reason::NoQuantity:
        // A row without a quantity may carry its wording as the unit name ("по вкусу"), so that is
        // shown when there is one.
        detail = u.row.unitName.trimmed().isEmpty() ? QStringLiteral("без количества")
                                                    : u.row.unitName.trimmed();
        break;
    case Reason::NoKcal:
        detail = QStringLiteral("нет калорийности");
        break;
    case Reason::NoWeight:
        // The dereference relies on count() giving NoWeight only after quantityOf has found a
        // quantity. An Uncounted built elsewhere with this reason must have one too.
        detail = Plural::quantity(*quantityOf(u.row), u.row.unitName, locale);
        break;
    }
    // Both arguments go in with one call, so a "%2" inside a name is not taken for a placeholder.
    return QStringLiteral("%1 (%2)").arg(inSentence(u.row.name.trimmed()), detail);
}

QString summary(const Result &result, const QLocale &locale, std::optional<double> servings)
{
    if (result.counted == 0 && result.uncounted.isEmpty())
        return QString();
    QString text;
    if (result.counted == 0) {
        text = QStringLiteral("Калорийность не посчитана");
    } else {
        text = QStringLiteral("≈ %1 ккал").arg(whole(result.kcal, locale));
        // When no counted row gives its nutrients the whole bracket is left out, the list of names
        // without data included.
        if (result.withNutrients > 0) {
            QString n =
                QStringLiteral("Б %1 г, Ж %2 г, У %3 г")
                    .arg(nutrientGrams(result.protein, locale), nutrientGrams(result.fat, locale),
                         nutrientGrams(result.carbs, locale));
            if (!result.withoutNutrients.isEmpty()) {
                QStringList names;
                for (const QString &name : result.withoutNutrients)
                    names << inSentence(name);
                n += QStringLiteral("; нет данных: ") + names.join(QStringLiteral(", "));
            }
            text += QStringLiteral(" (%1)").arg(n);
        }
        if (const std::optional<double> per100 = result.kcalPer100g())
            text += QStringLiteral(", %1 ккал на 100 г").arg(whole(*per100, locale));
        // 1840 kcal over 4 servings give 460. Zero servings are passed over, which also keeps the
        // division sound.
        if (servings && *servings > 0)
            text +=
                QStringLiteral(", на порцию %1 ккал").arg(whole(result.kcal / *servings, locale));
    }
    // The text is never empty at this point, as one of the branches above has set it, so the
    // leading "; " always follows something.
    if (!result.uncounted.isEmpty()) {
        QStringList names;
        for (const Uncounted &u : result.uncounted)
            names << uncountedText(u, locale);
        text += QStringLiteral("; не учтено: ") + names.join(QStringLiteral(", "));
    }
    return text;
}

} // namespace Kovri::Calories
