#pragma once

#include <QColor>
#include <QtGlobal>

namespace Kovri {

// Colours as the settings files and the grids' fixed rules write them: a
// 32-bit value with red in the lowest byte, then green, then blue
// (0x00BBGGRR: 255 is pure red, 15990771 is red 243, green 255, blue 243).
// Only the three low bytes count.

inline QColor colourFromWindowsValue(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

inline qint64 windowsValueFromColour(const QColor &colour)
{
    return qint64(colour.red()) | (qint64(colour.green()) << 8) | (qint64(colour.blue()) << 16);
}

} // namespace Kovri
