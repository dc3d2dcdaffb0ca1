/*
 * Tries the locale's own reading first, then the C locale's with commas turned into points.
 */
#include "data/typednumber.h"

#include <cmath>

namespace Kovri {

std::optional<double> readTypedNumber(const QString &text, const QLocale &locale)
{
    const QString t = text.trimmed();
    bool ok = false;
    double v = locale.toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    // Text like "1e999" or "inf" must not pass.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace Kovri
