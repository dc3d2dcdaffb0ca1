/*
 * Merges the rows of several recipes into one shopping list and writes it as text. sum() first
 * collects the rows per ingredient, adding quantities only within one unit, then turns an
 * ingredient that comes in several units into grams where the weights are known, and last sorts
 * items and groups. amountText() and text() only format what sum() left in each Item, so they rely
 * on its split: a unit's sum stands either in inGrams or in amounts, not in both.
 */
#include "catalogues/calories/shoppinglist.h"

#include "catalogues/calories/plurals.h"

#include <QCollator>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace Kovri::Shopping {

namespace {

// An item while its rows are still coming in. perUnit is split into the item's amounts and inGrams
// only after the last row, because the split depends on how many units there are.
struct Gathered
{
    Item item;
    QList<Amount> perUnit; // in the order the units first came
};

int indexOfUnit(const QList<Amount> &amounts, qint64 unit)
{
    for (int i = 0; i < amounts.size(); ++i)
        if (amounts.at(i).unit == unit)
            return i;
    return -1;
}

// Rounds to thousandths for display only, so that 0.1 + 0.2, held as 0.30000000000000004, reads as
// 0,3.
QString amountOf(const Amount &a, const QLocale &locale)
{
    return Plural::quantity(std::round(a.quantity * 1000.0) / 1000.0, a.unitName, locale);
}

} // namespace

QList<Group> sum(const QList<QList<Calories::Row>> &recipes, const Calories::Weights &weights)
{
    QList<Gathered> gathered;
    // Holds positions in gathered, not pointers, since the list may move its elements as it grows.
    QHash<QString, int> byIngredient; // key or, without one, the name
    for (const QList<Calories::Row> &rows : recipes) {
        for (const Calories::Row &row : rows) {
            // The prefix keeps a keyless ingredient named "12" apart from the one whose key is 12.
            // Names are compared exactly, so another case or a trailing space makes another item.
            const QString key = row.ingredient > 0 ? QString::number(row.ingredient)
                                                   : QStringLiteral("n:") + row.name;
            auto it = byIngredient.find(key);
            if (it == byIngredient.end()) {
                Gathered g;
                g.item.ingredient = row.ingredient;
                g.item.name = row.name;
                g.item.kind = row.kind;
                gathered.append(g);
                it = byIngredient.insert(key, int(gathered.size()) - 1);
            }
            Gathered &g = gathered[*it];
            const std::optional<double> quantity = Calories::quantityOf(row);
            // Such a row adds only its unit's words and no amount. An ingredient with no other
            // rows ends with perUnit empty and passes through the else branch below unchanged.
            if (!quantity) {
                const QString unit = row.unitName.trimmed().isEmpty()
                                         ? QStringLiteral("без количества")
                                         : row.unitName.trimmed();
                if (!g.item.withoutQuantity.contains(unit))
                    g.item.withoutQuantity << unit;
                continue;
            }
            const int i = indexOfUnit(g.perUnit, row.unit);
            if (i < 0)
                g.perUnit.append({row.unit, row.unitName, *quantity});
            else
                g.perUnit[i].quantity += *quantity;
        }
    }

    QHash<QString, int> groupOf;
    QList<Group> groups;
    for (Gathered &g : gathered) {
        Item &item = g.item;
        if (g.perUnit.size() == 1) {
            item.amounts = g.perUnit;
        } else {
            double grams = 0;
            for (const Amount &a : std::as_const(g.perUnit)) {
                const std::optional<double> perUnit = weights.grams(a.unit, item.ingredient);
                if (perUnit) {
                    // With 3 шт. of 100 g each and 1 кг this reaches 300 + 1000 = 1300, shown as
                    // "1,3 кг (3 шт. + 1 кг)".
                    grams += a.quantity * *perUnit;
                    item.inGrams << a;
                } else {
                    item.amounts << a;
                }
            }
            // One weighed unit among unweighed ones stays in its own unit.
            if (item.inGrams.size() == 1) {
                // Goes before the unweighed units even if its rows came later; grams stays unset,
                // so amountText() prints no total.
                item.amounts.prepend(item.inGrams.takeFirst());
            } else if (!item.inGrams.isEmpty()) {
                item.grams = grams;
            }
        }
        auto it = groupOf.find(item.kind);
        if (it == groupOf.end()) {
            groups.append({item.kind, {}});
            it = groupOf.insert(item.kind, int(groups.size()) - 1);
        }
        groups[*it].items << item;
    }

    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (Group &group : groups)
        std::stable_sort(group.items.begin(), group.items.end(),
                         [&collator](const Item &a, const Item &b) {
                             return collator.compare(a.name, b.name) < 0;
                         });
    std::stable_sort(groups.begin(), groups.end(), [&collator](const Group &a, const Group &b) {
        // When just one of the kinds is empty, the named one goes first, whatever the collator
        // would say.
        if (a.kind.isEmpty() != b.kind.isEmpty())
            return b.kind.isEmpty();
        return collator.compare(a.kind, b.kind) < 0;
    });
    return groups;
}

QString gramsText(double grams, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    if (grams >= 1000.0) {
        // 1234 g gives 123.4, rounded to 123, then 1.23 kg.
        const double kg = std::round(grams / 10.0) / 100.0; // to 10 g
        return plain.toString(kg, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" кг");
    }
    const double g = grams >= 10.0 ? std::round(grams) : std::round(grams * 10.0) / 10.0;
    return plain.toString(g, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" г");
}

QString amountText(const Item &item, const QLocale &locale)
{
    QStringList parts;
    if (item.grams) {
        QStringList from;
        for (const Amount &a : item.inGrams)
            from << amountOf(a, locale);
        parts << QStringLiteral("%1 (%2)").arg(gramsText(*item.grams, locale),
                                               from.join(QStringLiteral(" + ")));
    }
    for (const Amount &a : item.amounts)
        parts << amountOf(a, locale);
    parts << item.withoutQuantity;
    return parts.join(QStringLiteral(", "));
}

QString text(const QList<Group> &groups, const QStringList &recipeNames, const QLocale &locale)
{
    QString out = QStringLiteral("Список покупок\n");
    if (!recipeNames.isEmpty())
        out += QStringLiteral("Рецепты: ") + recipeNames.join(QStringLiteral("; ")) +
               QLatin1Char('\n');
    for (const Group &group : groups) {
        out += QLatin1Char('\n');
        out += (group.kind.isEmpty() ? QStringLiteral("Прочее") : group.kind) + QLatin1Char('\n');
        // Both texts go into one arg() call, so a "%2" within an item's name stays as typed.
        for (const Item &item : group.items)
            out += QStringLiteral("  %1 — %2\n").arg(item.name.trimmed(), amountText(item, locale));
    }
    return out;
}

} // namespace Kovri::Shopping
