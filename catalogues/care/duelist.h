#pragma once

#include "catalogues/care/plantrecords.h"
#include "catalogues/care/tankupkeep.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Kovri {

class Connection;
class IniFile;

namespace Calendar {
struct CalendarRecord;
class ProductionCalendar;
} // namespace Calendar

namespace Care {

// What a reminder can be about; each kind opens its own window or page.
enum class DueKind
{
    Plants,    // "Мои растения"
    Tank,      // "Уход за аквариумом"
    Birthdays, // the holidays page
    DaysOff    // the holidays page
};

// One thing to remind of today. `key` names it for the day ("poliv:12"), so
// that it is shown once a day however often the program starts.
struct DueItem
{
    DueKind kind = DueKind::Plants;
    QString key;
    QString text;
    bool overdue = false;
};

// What the user lets the reminders say: section [napominaniya] of the
// settings file (rasteniya, akvarium, dni on unless set to 0; vyhodnye off
// unless 1; za the days ahead for birthdays, 3 unless 1 to 30).
struct ReminderSettings
{
    bool plants = true;
    bool tank = true;
    bool birthdays = true;
    bool daysOff = false;
    int daysAhead = 3;
};
inline constexpr const char *reminderSection = "napominaniya";
ReminderSettings readReminderSettings(const IniFile &settings);

// Plants whose watering or feeding is due today or overdue.
QVector<DueItem> plantItems(const QVector<MyPlant> &plants, const QDate &today);
// The tank's work due today or overdue.
QVector<DueItem> tankItems(const QVector<UpkeepEntry> &done, const TankSchedule &schedule,
                           const QDate &today);
// Birthdays and anniversaries (the calendar's dated records) from today to
// `days` ahead, the nearest first, across the new year.
QVector<DueItem> birthdayItems(const QVector<Calendar::CalendarRecord> &records, const QDate &today,
                               int days);
// Tomorrow when it is a holiday, a moved day off or a weekend day worked.
QVector<DueItem> dayOffItems(const Calendar::ProductionCalendar &calendar, const QDate &today);

// The title of a kind's notification: "Мои растения", "Аквариум", ...
QString dueTitle(DueKind kind);

// Everything due, read from the open houseplant and aquarium databases
// (either may be null or closed: nothing of it then) and the calendar and
// settings of the program folder (with its trailing "/"), as the settings
// let it. A database that cannot be read is left out, the reason added to
// *problems.
QVector<DueItem> dueWith(Connection *flora, Connection *aquarium, const QString &programFolder,
                         const QDate &today, const ReminderSettings &settings,
                         QStringList *problems);

// Everything due in a program folder (with its trailing "/"), read through
// connections of its own, as the settings let it: for the terminal. A
// database that cannot be read is left out, the reason added to *problems.
QVector<DueItem> dueInFolder(const QString &programFolder, const QDate &today,
                             const ReminderSettings &settings, QStringList *problems);

} // namespace Care

} // namespace Kovri
