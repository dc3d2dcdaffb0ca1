#pragma once

#include <QString>

namespace Kovri {

class Dataset;

// The edits a page makes to the current record of a dataset in one step,
// from a menu command or as the user types, apart from the window.
namespace RecordEdits {

// Grades the current recipe of `recept`: 0 ungraded to 5, as the rating
// column's pictures show it, and posts it (which stamps the recipe).
void setRating(Dataset &recept, int grade);

// The current unit weight of `vesizm` then holds for every ingredient: its
// ingredient is emptied, and the row posted.
void weightForAllIngredients(Dataset &vesizm);

// The care columns of a houseplant species (flora), in the order the page
// shows their boxes: temperature, fertiliser, light, humidity, watering,
// propagation, repotting.
inline constexpr int careFieldCount = 7;
inline constexpr const char *careFields[careFieldCount] = {"Temp",  "poch",    "Light", "H2O",
                                                           "Poliv", "razmnog", "peres"};

// Puts `text` into care column `index` of the current species of `flora`,
// starting an edit when none is pending. Nothing is posted: the edit stays
// pending while the user types, and is posted or cancelled as any other.
// Without a current species nothing changes.
void setCareText(Dataset &flora, int index, const QString &text);

} // namespace RecordEdits

} // namespace Kovri
