#pragma once

#include "catalogues/planner/tankplanner.h"

#include <QString>
#include <QVector>

#include <optional>

namespace Kovri {

class AquariumModule;
class Connection;
class Dataset;
class IniFile;

namespace Planner {

// One line of "Мой аквариум" as the settings file keeps it: a fish or plant
// by its Latin name (the name a record must have) and the number kept.
struct Entry
{
    bool fish = true;
    QString latin;
    int count = 1;
    bool operator==(const Entry &o) const
    {
        return fish == o.fish && latin == o.latin && count == o.count;
    }
};

// The settings file's section of the list: `kolvo` entries, each `z1`, `z2`, …
// written "ryba:10:Paracheirodon innesi" or "rast:1:Anubias barteri".
inline constexpr const char *settingsSection = "akvarium";

// The list in the settings file; lines that do not read are left out.
QVector<Entry> readList(const IniFile &settings);
// Writes the list; lines of a longer list written before are blanked.
// Throws IniWriteError when the file cannot be written.
void writeList(IniFile &settings, const QVector<Entry> &list);

// Adds `count` of a record to the list: a record already there gets the
// count added (a plant stays at 1). Returns the index of its line.
int addToList(QVector<Entry> &list, const Entry &entry);

// The record at `index` of a fish dataset (table a) or a plant dataset
// (table rast) as the planner reads it, `count` kept.
Species speciesAt(const Dataset &records, int index, bool fish, int count);

// Looks a fish or plant up by its Russian or Latin name (letter case not
// minded) in the open aquarium database of `connection`. Throws DbError when
// the database cannot be read.
std::optional<Species> findSpecies(Connection *connection, bool fish, const QString &name,
                                   int count, QString *latin = nullptr);

// Opens the aquarium database (db/all.mdb) of a program folder with the
// password of the folder's settings file. Throws DbError when it does not open.
void openAquariumDatabase(AquariumModule &module, const QString &programFolder);

} // namespace Planner

} // namespace Kovri
