#pragma once

#include <QStringList>
#include <QTextStream>

namespace Kovri {

// kovri-db cook --have "картофель,лук,яйцо" [--missing N] [--folder DIR]: the
// recipes that the ingredients at hand (and those marked "всегда есть")
// make, fewest missing first, no more than N missing (2 unless given): one
// a line, the name, a tab and what it lacks. Exit 0 when one is found, 1
// when none is, 2 on bad arguments. `args` are the words after "cook" and
// the program's options.
int runCook(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace Kovri
