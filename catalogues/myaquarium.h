#pragma once

#include "catalogues/planner/plannerrecords.h"
#include "catalogues/planner/tankplanner.h"
#include "data/inifile.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

namespace Kovri {

class AquariumModule;

// "Мой аквариум": the fish and plants the user means to keep together, kept
// in the settings file's section of its own so that the list outlives the
// run, and the plan of the tank they make (Kovri::Planner).
//
// The list names records by their Latin name; their values are read from the
// aquarium database when the plan is asked for, so that an edit of a fish
// shows in the plan. Every change of the list is written at once; a write
// that fails throws IniWriteError and leaves the list as it was.
class MyAquarium : public QObject
{
    Q_OBJECT
public:
    // `module` may be null or closed: the list then has no records to plan.
    MyAquarium(AquariumModule *module, const QString &settingsFile, QObject *parent = nullptr);

    const QVector<Planner::Entry> &entries() const { return m_entries; }
    // Adds a record: `count` when it is new (a plant counts 1), one more fish
    // when it is already there. Returns the index of its line.
    int add(bool fish, const QString &latin, int count);
    // The number kept of line `index`, 1 or more; a plant stays at 1.
    void setCount(int index, int count);
    void remove(int index);

    // The records of the list as the database holds them now: `species[i]`
    // is the record of line `entryOf[i]`; lines whose record is not (or no
    // longer) in the database are named in `missing`.
    struct Records
    {
        QVector<Planner::Species> species;
        QVector<int> entryOf;
        QStringList missing;
    };
    const Records &records();
    Planner::Plan plan();

    // The tank's volume in litres and length in centimetres as the user
    // typed them for the stocking level, kept beside the list ("" none).
    QString tankText(const char *key) const;
    void setTankText(const char *key, const QString &text);

    // The database changed under the list (an edit, an import, a restore):
    // the records are read again when next asked for.
    void forgetRecords() { m_read = false; }

signals:
    // The list changed (a line added, counted anew or removed).
    void changed();

private:
    void save(const QVector<Planner::Entry> &entries);

    QPointer<AquariumModule> m_module;
    IniFile m_settings;
    QVector<Planner::Entry> m_entries;
    Records m_records;
    bool m_read = false;
};

} // namespace Kovri
