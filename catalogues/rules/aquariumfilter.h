#pragma once

#include "catalogues/rules/filterquery.h"

#include <QString>

namespace Kovri {

// The query of the fish and aquarium plant filters.
namespace Aquarium {

// A water-parameter box holds two character positions: every position
// without a digit becomes "0" ("" -> "00", "7" -> "70", "7x" -> "70").
QString normalisedWaterBox(const QString &text);

struct FilterInput
{
    QString name;   // the name box; empty or "Название" adds no condition
    int family = 0; // family key; 0 or less adds no condition
    int temperature = 0;
    int ph = 0;
    int hardness = 0;
};

using FilterQuery = Kovri::FilterQuery;

// The list's query for `table` ("a" or "rast"): the conditions in the order
// name (Latin or Russian), family, temperature, pH, hardness, joined with
// AND, ordered by the Latin name; without conditions the whole table.
FilterQuery filterQuery(const QString &table, const FilterInput &input);

// The list's query when the filter is off.
QString unfilteredSql(const QString &table);

} // namespace Aquarium

} // namespace Kovri
