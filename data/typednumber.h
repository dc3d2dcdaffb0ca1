#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace Kovri {

// A number as a user types it into a box or a cell: with the decimal mark of
// `locale` (and its group separators), or with the other mark of the two, the
// point of an English keyboard or the comma of a Russian one, whatever the
// locale. Blanks around it are ignored; anything else, and infinity or "nan",
// is no number.
std::optional<double> readTypedNumber(const QString &text, const QLocale &locale = QLocale());

} // namespace Kovri
