#pragma once

#include "catalogues/calories/calories.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The ingredients of several recipes, summed for shopping: per ingredient
// and unit, and, where an ingredient comes in several units whose weights are
// known, in grams across them.
namespace Kovri::Shopping {

// A sum in one unit.
struct Amount
{
    qint64 unit = 0;
    QString unitName;
    double quantity = 0;
};

struct Item
{
    qint64 ingredient = 0;
    QString name;
    QString kind;
    // One unit only: its sum. Several units: the ones without a known
    // weight, each summed on its own, in the order they first came.
    QList<Amount> amounts;
    // Several units with known weights: their rows added up in grams, and
    // the sums per unit that went into it.
    std::optional<double> grams;
    QList<Amount> inGrams;
    // The units of rows without a quantity ("по вкусу"), each once.
    QStringList withoutQuantity;
};

// A group of the list: the items of one kind of product, by name.
struct Group
{
    QString kind; // empty for ingredients of no kind
    QList<Item> items;
};

// The rows of all recipes summed. Groups by kind name (the nameless last),
// items by name, both in the locale's alphabetical order.
QList<Group> sum(const QList<QList<Calories::Row>> &recipes, const Calories::Weights &weights);

// "1,3 кг", "450 г", "2,5 г".
QString gramsText(double grams, const QLocale &locale);
// What to buy of one item: "1,3 кг (3 шт. + 1 кг)", "5 шт.", "2 ч. л., по вкусу".
QString amountText(const Item &item, const QLocale &locale);
// The list as plain text: a title, the recipes, then the groups with their
// items, one a line.
QString text(const QList<Group> &groups, const QStringList &recipeNames, const QLocale &locale);

} // namespace Kovri::Shopping
