#pragma once

#include <QFont>
#include <QStringList>

namespace Kovri::Calendar {

// The small face of the calendar windows, 8 points: Tahoma where it is
// installed, else a narrow sans face, so that the moon panel's lines keep to
// their columns.
inline QFont panelFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    return font;
}

} // namespace Kovri::Calendar
