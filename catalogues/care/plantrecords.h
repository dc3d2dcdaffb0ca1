#pragma once

#include "catalogues/care/careschedule.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>

namespace Kovri {

class Connection;

namespace Care {

enum class Work
{
    Watering = 1,
    Feeding = 2
};

// One of the user's own plants (table moi of the houseplant database). It
// names its species and variety by key and keeps a copy of their names, so
// that a plant whose species went from the catalogue still says what it is.
struct MyPlant
{
    qint64 id = 0;      // 0 while not stored
    qint64 species = 0; // flora key; 0 none
    QString speciesName;
    bool speciesGone = false; // the catalogue no longer has the species
    qint64 variety = 0;       // pic key; 0 none
    QString varietyName;
    QString name; // the user's own, may be empty
    QString room;
    QDate acquired;
    QDate added;
    SeasonDays watering, feeding;
    QString note;
    QByteArray photo;           // JPEG or PNG bytes of the user's own picture
    QDate lastWatered, lastFed; // from the history; invalid when never

    // The name the lists show: the user's own, else the variety, else the species.
    QString shownName() const;
    // When each care is next due: after the last one, or from the day the
    // plant came on the list when none is recorded.
    QDate wateringDue() const;
    QDate feedingDue() const;
};

struct CareEntry
{
    qint64 id = 0;
    qint64 plant = 0;
    Work work = Work::Watering;
    QDate day;
};

// The user's plants, by name; the functions throw DbError when the file
// cannot be read or written.
QVector<MyPlant> readMyPlants(Connection &connection);
qint64 addMyPlant(Connection &connection, const MyPlant &plant);
void updateMyPlant(Connection &connection, const MyPlant &plant);
// The plant and its history.
void removeMyPlant(Connection &connection, qint64 id);

// A care done on `day` (today or a day the user chose).
qint64 recordCare(Connection &connection, qint64 plant, Work work, const QDate &day);
void removeCare(Connection &connection, qint64 id);
// The history of one plant, newest first.
QVector<CareEntry> careHistory(Connection &connection, qint64 plant);

// The catalogue's species as the add dialog offers them, and the intervals
// their care texts give (watering from Poliv, feeding from poch).
struct SpeciesChoice
{
    qint64 key = 0;
    QString name;
    SeasonDays watering, feeding;
};
QVector<SpeciesChoice> catalogueSpecies(Connection &connection);
struct VarietyChoice
{
    qint64 key = 0;
    QString name;
};
QVector<VarietyChoice> catalogueVarieties(Connection &connection, qint64 species);

} // namespace Care

} // namespace Kovri
