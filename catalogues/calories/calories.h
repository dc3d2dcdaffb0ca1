#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The energy of a recipe from its composition: each row's grams (its
// quantity times the grams of one unit of it) times its ingredient's
// kilocalories per 100 g. Plain values in, plain values out: no database, no
// window.
namespace Kovri::Calories {

// One composition row with what its ingredient and unit say.
struct Row
{
    qint64 ingredient = 0; // key of the ingredient
    QString name;          // the ingredient's name
    QString kind;          // its kind of product (for the shopping list)
    std::optional<double> kcalPer100g;
    // Grams of protein, fat and carbohydrates in 100 g; none when not known.
    std::optional<double> proteinPer100g, fatPer100g, carbsPer100g;
    std::optional<double> quantity;
    qint64 unit = 0; // key of the unit
    QString unitName;
};

// Grams in one unit: for one ingredient, or for every ingredient
// (ingredient 0) that has no weight of its own for that unit.
struct UnitWeight
{
    qint64 unit = 0;
    qint64 ingredient = 0;
    double grams = 0;
};

class Weights
{
public:
    Weights() = default;
    explicit Weights(const QList<UnitWeight> &weights);
    // A later weight of the same unit and ingredient replaces the earlier.
    // A weight not above zero is no weight.
    void add(const UnitWeight &weight);
    // The ingredient's own weight of the unit, else the unit's weight for
    // every ingredient; none when neither is known.
    std::optional<double> grams(qint64 unit, qint64 ingredient) const;

private:
    QHash<QPair<qint64, qint64>, double> m_grams; // (unit, ingredient or 0)
};

// The quantity of a row, when it has one: a quantity not above zero (an
// empty one stored as 0) is none.
std::optional<double> quantityOf(const Row &row);
// The row's grams; none without a quantity or a weight of its unit.
std::optional<double> gramsOf(const Row &row, const Weights &weights);

enum class Reason
{
    NoQuantity, // no quantity ("по вкусу")
    NoKcal,     // the ingredient's kilocalories are unknown
    NoWeight    // no weight of that unit, for that ingredient or for all
};

struct Uncounted
{
    Row row;
    Reason reason;
};

struct Result
{
    double kcal = 0;  // of the counted rows
    double grams = 0; // their weight
    int counted = 0;
    // Grams of protein, fat and carbohydrates of the counted rows whose
    // ingredient gives all three; the names of those that do not.
    double protein = 0, fat = 0, carbs = 0;
    int withNutrients = 0;
    QStringList withoutNutrients;
    QList<Uncounted> uncounted; // in the composition's order
    // Kilocalories per 100 g of the counted rows; none when they weigh
    // nothing.
    std::optional<double> kcalPer100g() const;
};

// Counts every row that has a quantity, kilocalories and a weight; the
// others are listed with the first of these they lack.
Result count(const QList<Row> &rows, const Weights &weights);

// The line shown under the composition and printed in the report:
// "≈ 1 840 ккал (Б 95 г, Ж 80 г, У 190 г), 128 ккал на 100 г; не учтено:
// соль (по вкусу)", numbers in the locale's form. Empty for an empty
// composition. With servings: "..., 128 ккал на 100 г, на порцию 460 ккал".
// The grams of nutrients count the rows that give them; the others are named
// in the brackets ("...; нет данных: укроп").
QString summary(const Result &result, const QLocale &locale,
                std::optional<double> servings = std::nullopt);
// One not counted row as the summary names it: "соль (по вкусу)",
// "лавровый лист (2 листа)", "сода (нет калорийности)".
QString uncountedText(const Uncounted &row, const QLocale &locale);
// A quantity as the composition grid shows it: in full, without group
// separators ("0,5", "10000").
QString quantityText(double quantity, const QLocale &locale);

} // namespace Kovri::Calories
