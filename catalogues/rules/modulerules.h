#pragma once

#include <QString>

namespace Kovri {

class Dataset;
class RecipesModule;
class AquariumModule;
class HouseplantsModule;

// What the records of each data module do on every post, whatever posts them
// (a page, a dialog, a grid in place, the import): installed once, by
// whoever makes the module, for the module's life.
//
// The change stamp is the date of a record's last change, today without a
// time; the export by period selects records by it. A recipe, a fish, a
// disease and a houseplant species take it on every post. An aquarium plant
// takes it when its dialog saves it (`stampChange`), a species also when its
// varieties change (`restamp`).
// Also: a new recipe starts ungraded, and a saved row of a recipe's
// composition is a change of the recipe (a deleted one is not).
void installRules(RecipesModule &module);
// Also: an aquarium family is a fish family (kind 1) or a plant family
// (kind 2) by the list it is posted to.
void installRules(AquariumModule &module);
void installRules(HouseplantsModule &module);

// The handlers installRules puts in place, named after their dataset and
// event.
void receptBeforePost(Dataset &recept);
void receptAfterInsert(Dataset &recept);
void sostAfterPost(Dataset &sost); // posts the master recipe, which stamps it
void aBeforePost(Dataset &a);
void BolBeforePost(Dataset &bol);
void semBeforePost(Dataset &sem);
void SemrastBeforePost(Dataset &semrast);
void floraBeforePost(Dataset &flora);

// The stamp fields, as the files name them.
namespace StampField {
inline constexpr char recipe[] = "data";  // recept
inline constexpr char fish[] = "Data";    // a
inline constexpr char plant[] = "data";   // rast
inline constexpr char disease[] = "data"; // bol
inline constexpr char species[] = "data"; // flora
} // namespace StampField

// Today's date into `field` of the record `d` is editing or appending.
void stampChange(Dataset &d, const char *field);
// Posts the current record of `d` with nothing changed but the stamp; a
// failed post leaves the record as it was.
void restamp(Dataset &d, const char *field);

} // namespace Kovri
