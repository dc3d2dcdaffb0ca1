#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace Kovri {

// The colour settings of the catalogue grids and of the recipe description
// box. A colour is kept as the decimal text of a 32-bit value with red in the
// lowest byte, then green, then blue (0x00BBGGRR, so pure red is "255"), the
// form the settings files of the Windows program hold.

// What one colour pair paints. The settings window knows nothing of the
// grids; the main window maps these to its own views.
enum class ColourTarget
{
    RecipeDescription, // the recipe description box (no columns)
    Recipes,           // recipe list
    Composition,       // composition of the current recipe
    Fish,
    AquaPlants,
    Houseplants,  // houseplant species grid
    Houseplants2, // the second houseplant grid, coloured like the first
};

// One pair: the swatches IniLabeledEdit<backgroundSwatch> and
// IniLabeledEdit<textSwatch> of the settings window and the columns (field
// names) they colour.
struct ColourPair
{
    ColourTarget target;
    QStringList columns;
    int backgroundSwatch;
    int textSwatch;
};

// Every pair in the order "применить" applies them: the description box
// first, then the grids; the three houseplant pairs come once for each
// houseplant grid.
const std::vector<ColourPair> &colourPairs();

// One colour swatch: its number (IniLabeledEdit<number>) and its key in
// section "vis".
struct ColourSwatch
{
    int number;
    const char *key;
};

// The 46 swatches in the order the settings window creates them.
const std::vector<ColourSwatch> &colourSwatches();

// True for the numbers of the settings window's colour swatches.
bool isColourSwatch(int number);
// The key of swatch `number` in section "vis"; empty for another number.
QString colourKey(int number);

// The decimal text of a colour value, blanks around it allowed; false when
// it is not a whole number of at most 32 bits (negative values included).
bool parseColourValue(const QString &text, qint64 *value);
// A value with the top bit of its 32 bits set (a negative number) names a
// system colour, its low byte the Windows index (5 window, 8 window text,
// 15 button face ...), as settings files of the Windows program may hold;
// it is resolved through the application's palette. Otherwise only the
// three low bytes count: red, green, blue.
QColor colourFromValue(qint64 value);
// The palette colour standing for the Windows system colour `index`; the
// button face for an index without a counterpart.
QColor systemColour(int index);
qint64 valueFromColour(const QColor &colour);

// Receives each colour pair when the settings are applied. A target or a
// column the receiver does not have (yet) is simply skipped by it.
using ColourSink = std::function<void(ColourTarget target, const QStringList &columns,
                                      const QColor &background, const QColor &text)>;

} // namespace Kovri
