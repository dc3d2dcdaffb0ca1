#pragma once

#include <QDate>
#include <QString>
#include <QVector>

namespace Kovri {

class Connection;
class IniFile;

namespace Care {

// The tank's regular work: a water change, the filter's cleaning, and a test
// of the water (the tests themselves go into the aquarium journal).
enum class TankWork
{
    WaterChange = 1,
    FilterCleaning = 2,
    WaterTest = 3
};
inline constexpr TankWork allTankWork[] = {TankWork::WaterChange, TankWork::FilterCleaning,
                                           TankWork::WaterTest};
QString tankWorkName(TankWork work); // "Подмена воды", "Чистка фильтра", "Тест воды"

// One piece of work done: recorded here (table obsluga of the aquarium
// database) or read from the journal, whose water changes and tests count
// as done on their day.
struct UpkeepEntry
{
    qint64 id = 0; // key in obsluga; 0 for an entry of the journal
    TankWork work = TankWork::WaterChange;
    QDate day;
    QString note;
    bool fromJournal() const { return id == 0; }
};

// Everything done, newest first. Throws DbError.
QVector<UpkeepEntry> readUpkeep(Connection &aquarium);
qint64 recordUpkeep(Connection &aquarium, TankWork work, const QDate &day,
                    const QString &note = QString());
void removeUpkeep(Connection &aquarium, qint64 id);
// The latest day `work` was done; invalid when never.
QDate lastDone(const QVector<UpkeepEntry> &entries, TankWork work);

// Every how many days each work is due, 0 for not at all: kept in the
// settings file beside the planner's list ([akvarium] podmena, filtr, test).
struct TankSchedule
{
    int waterChange = 0;
    int filterCleaning = 0;
    int waterTest = 0;
    int days(TankWork w) const;
    void setDays(TankWork w, int days);
};
TankSchedule readTankSchedule(const IniFile &settings);
// Throws IniWriteError when the file cannot be written.
void writeTankSchedule(IniFile &settings, const TankSchedule &schedule);

// The day the work is next due: `days` after it was last done, today when
// it never was; invalid without a schedule.
QDate upkeepDue(const QDate &last, int days, const QDate &today);

} // namespace Care

} // namespace Kovri
