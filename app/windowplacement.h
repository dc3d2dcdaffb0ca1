#pragma once

#include <QRect>

namespace Kovri {

class IniFile;

// Where the main window was when the program last closed: its normal
// (not maximised) geometry, whether it was maximised and the page shown.
// Kept in section [window] of ktch.ini: left, top, width, height (pixels of
// the window without its frame), maximized (flag), page (index of the main
// window's page).
struct WindowPlacement
{
    QRect normal; // invalid: nothing kept, the window takes its first size
    bool maximized = false;
    int page = -1; // -1: nothing kept

    // Nothing kept, or values that do not read as numbers, give the default.
    static WindowPlacement read(const IniFile &ini);
    // Throws IniWriteError when the file cannot be written.
    void write(IniFile &ini) const;
};

// `saved` moved and, when larger, shrunk into `available` (a screen's
// available area), keeping at least `minimum`: a window kept on a larger or
// another screen opens whole on this one.
QRect placeWithin(const QRect &saved, const QRect &available, const QSize &minimum = QSize());

} // namespace Kovri
