#pragma once

#include "data/dataset.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace Kovri {

// The fields the record dialogs show and save, one struct per kind of
// record: `read` takes them from the dataset's current record, `write` sets
// them on the record being edited or appended. The dialogs only move these
// values to and from their controls.
namespace Records {

// Appends a record to `d` (adding) or edits its current one, writes
// `record` into it and posts. A write or a post that fails leaves nothing
// pending: the dataset is back as it was, the error goes on.
template <class Record> void save(Dataset &d, bool adding, const Record &record)
{
    if (adding)
        d.append();
    else
        d.edit();
    const PendingEdit unposted(d);
    record.write(d);
    d.post();
}

// An ingredient of the kitchen reference (ingr).
struct Ingredient
{
    QString name;       // naz
    QVariant type;      // tip: key of the ingredient type
    QByteArray picture; // pic; read only, the grid's own command stores it

    static Ingredient read(const Dataset &ingr);
    void write(Dataset &ingr) const;
};

// A recipe (recept).
struct Recipe
{
    QString name;        // naz
    QString description; // opis
    QVariant dishType;   // tipbluda: key
    QVariant cuisine;    // strana: key

    static Recipe read(const Dataset &recept);
    void write(Dataset &recept) const;
};

// A row of a recipe's composition (sostav).
struct CompositionRow
{
    QVariant ingredient; // ingr: key
    QVariant unit;       // izm: key
    QVariant amount;     // kolvo: a number, null for none

    static CompositionRow read(const Dataset &sost);
    void write(Dataset &sost) const;
};

// A fish disease (bol).
struct Disease
{
    QString name;        // Naz
    QString description; // memo
    QByteArray picture;  // blop: JPEG or bitmap, empty for none

    static Disease read(const Dataset &bol);
    void write(Dataset &bol) const;
};

// A houseplant species (flora).
struct Houseplant
{
    QString latin;       // lat
    QString russian;     // rus
    QString description; // memo
    QVariant family;     // sem: key, -1 for none

    static Houseplant read(const Dataset &flora);
    void write(Dataset &flora) const;
};

// A variety of a houseplant species (pic).
struct Variety
{
    QString name;       // naz
    QString note;       // memo
    QByteArray picture; // pic: JPEG; empty stores none

    static Variety read(const Dataset &pic);
    void write(Dataset &pic) const;
};

// A fish (a) or an aquarium plant (rast). A plant takes its change stamp
// when it is written; a fish takes it on every post anyway.
struct AquariumSpecies
{
    bool fish = true;
    QString latin;       // Naz
    QString russian;     // Rus
    QString size;        // Razmer, fish only
    QVariant family;     // sem: key
    QVariant feed;       // pit: key, fish only
    QString description; // memo
    QByteArray picture;  // pic: JPEG, empty for none
    // The water the species keeps to, from the lowest to the highest value:
    // GHSodm/GHSod and Tsodm/Tsod whole numbers, PHSodm/PHSod fractions.
    QVariant hardnessLow, hardnessHigh, phLow, phHigh, temperatureLow, temperatureHigh;

    static AquariumSpecies read(const Dataset &list, bool fish);
    void write(Dataset &list) const;
};

} // namespace Records

} // namespace Kovri
