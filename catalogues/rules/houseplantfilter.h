#pragma once

#include "catalogues/rules/filterquery.h"

#include <QString>

namespace Kovri {

namespace Houseplants {

// The species list without a filter: by temperature, then Russian name.
QString allSpeciesSql();

// The species list's query for the filter panel: the typed name in the
// Latin or the Russian name (empty or the box's `hint` adds nothing), then
// the family key (0 or less adds nothing).
FilterQuery speciesFilter(const QString &name, int family, const QString &hint);

} // namespace Houseplants

} // namespace Kovri
