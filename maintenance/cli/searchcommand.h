#pragma once

#include <QStringList>
#include <QTextStream>

namespace Kovri {

// kovri-db search TEXT [--folder DIR] [--limit N]: one found record a line,
// best first, as category, tab, name, tab, snippet. Exit 0 when something is
// found, 1 when nothing is (and nothing on the output), 2 on bad arguments.
// `args` are the command's words after "search" and the program's options.
int runSearch(const QStringList &args, QTextStream &out, QTextStream &err);

} // namespace Kovri
