/*
 * Builds a composition row from plain values and looks up the unit's display name from its key, so
 * that a test gives only the key.
 */
#pragma once

// The units of the calorie and shopping-list tests by key, and composition
// rows made of plain values.

#include "catalogues/calories/calories.h"

#include <QHash>

namespace CalorieRows {

// Keys start at 1, which leaves 0 for a row without a unit.
enum Unit : qint64
{
    Gram = 1,
    Kilogram,
    Millilitre,
    Litre,
    Piece,
    Tablespoon,
    Teaspoon,
    Glass,
    ToTaste,
    Pinch,
    Leaf
};

inline QString unitName(qint64 unit)
{
    static const QHash<qint64, QString> names = {
        {Gram, "г"},           {Kilogram, "кг"},       {Millilitre, "мл"},  {Litre, "л"},
        {Piece, "шт."},        {Tablespoon, "ст. л."}, {Teaspoon, "ч. л."}, {Glass, "стакан"},
        {ToTaste, "по вкусу"}, {Pinch, "щепотка"},     {Leaf, "лист"}};
    // A key outside the table, such as 0, gives an empty name.
    return names.value(unit);
}

// Calories and quantity stay optional, so that an unknown value differs from 0.
inline Kovri::Calories::Row row(qint64 ingredient, const QString &name, const QString &kind,
                                std::optional<double> kcal, std::optional<double> quantity,
                                qint64 unit)
{
    Kovri::Calories::Row r;
    r.ingredient = ingredient;
    r.name = name;
    r.kind = kind;
    r.kcalPer100g = kcal;
    r.quantity = quantity;
    r.unit = unit;
    r.unitName = unitName(unit);
    return r;
}

} // namespace CalorieRows
