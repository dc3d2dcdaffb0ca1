#pragma once

#include "catalogues/planner/tankplanner.h"
#include "catalogues/rules/filterquery.h"

#include <QString>

namespace Kovri {

// The query of the fish and aquarium plant filters.
namespace Aquarium {

// The number typed in a water-parameter box: "7" and "07" are 7, "6,5" and
// "6.5" are 6.5. An empty box, or one that holds no number yet ("6," is
// 6, "," is 0), gives 0, which adds no condition.
double waterBoxValue(const QString &text);

// A common range of the aquarium planner: a bound of 0 is open; `none` when
// the list's ranges do not meet.
struct TankRange
{
    double from = 0;
    double to = 0;
    bool none = false;
};

// "подходит к моему аквариуму": the record's ranges meet the planner's
// common ranges; KH for fish only (plants have none).
struct TankFilter
{
    TankRange temperature, ph, hardness, kh;
};

// The planner's common ranges as the filter's conditions: an unknown bound
// stays open, ranges that do not meet let no record through.
TankFilter tankFilter(const Planner::Plan &plan);

// How many of a record "в мой аквариум" puts in the tank: a schooling fish
// comes as the smallest school it wants, anything else as one.
int countAdded(bool fish, bool schooling);

struct FilterInput
{
    QString name;           // the name box; empty or "Название" adds no condition
    int family = 0;         // family key; 0 or less adds no condition
    double temperature = 0; // water values: 0 adds no condition
    double ph = 0;
    double hardness = 0;
};

using FilterQuery = Kovri::FilterQuery;

// The list's query for `table` ("a" or "rast"): the conditions in the order
// name (Latin or Russian), family, temperature, pH, hardness, then the tank's
// temperature, pH, hardness and (fish) KH, joined with
// AND, ordered by the Latin name; without conditions the whole table.
FilterQuery filterQuery(const QString &table, const FilterInput &input,
                        const TankFilter *tank = nullptr);

// The list's query when the filter is off.
QString unfilteredSql(const QString &table);

} // namespace Aquarium

} // namespace Kovri
