/*
 * Merges the work recorded in obsluga with the water changes and tests found in the aquarium
 * journal into one list, and keeps in the settings file how often each work is due. The next due
 * day comes from three steps the caller joins: lastDone finds the latest day in the list,
 * TankSchedule::days gives the interval, and upkeepDue adds them. Nothing here writes to the
 * journal.
 */
#include "catalogues/care/tankupkeep.h"

#include "data/connection.h"
#include "data/inifile.h"

#include <algorithm>

namespace Kovri::Care {

namespace {

const char section[] = "akvarium";

// These keys stand in users' settings files; under a changed key, a stored interval would no
// longer be found.
const char *keyOf(TankWork w)
{
    switch (w) {
    case TankWork::WaterChange:
        return "podmena";
    case TankWork::FilterCleaning:
        return "filtr";
    case TankWork::WaterTest:
        break;
    }
    return "test";
}

// The file's own table, or the temporary one a read-only older file gets.
bool hasTable(Connection &c, const char *table)
{
    return c.scalar(QStringLiteral("select count(*) from (select type, name from sqlite_master "
                                   "union all select type, name from sqlite_temp_master) "
                                   "where type = 'table' and name = :t"),
                    {{QStringLiteral("t"), QLatin1String(table)}})
               .toInt() > 0;
}

} // namespace

QString tankWorkName(TankWork work)
{
    switch (work) {
    case TankWork::WaterChange:
        return QStringLiteral("Подмена воды");
    case TankWork::FilterCleaning:
        return QStringLiteral("Чистка фильтра");
    case TankWork::WaterTest:
        break;
    }
    return QStringLiteral("Тест воды");
}

// A table the file lacks is passed over, so without both the result is an empty list, not an
// error.
QVector<UpkeepEntry> readUpkeep(Connection &aquarium)
{
    QVector<UpkeepEntry> out;
    if (hasTable(aquarium, "obsluga")) {
        Statement s(aquarium.handle(),
                    QStringLiteral("select obsluga, rabota, den, prim from obsluga"));
        while (s.step()) {
            UpkeepEntry e;
            e.id = s.column(0).toLongLong();
            const int w = s.column(1).toInt();
            // Numbers other than 2 and 3 read as a water change.
            e.work = w == 2   ? TankWork::FilterCleaning
                     : w == 3 ? TankWork::WaterTest
                              : TankWork::WaterChange;
            e.day = QDate::fromString(s.column(2).toString().left(10), Qt::ISODate);
            e.note = s.column(3).toString();
            out << e;
        }
    }
    if (hasTable(aquarium, "zhurnal")) {
        // A journal entry with a share changed is a water change; one with
        // any reading is a test of the water.
        Statement s(
            aquarium.handle(),
            QStringLiteral("select substr(vremya, 1, 10), podmena > 0, coalesce(temp, ph, "
                           "gh, kh, nh4, no2, no3, po4, fe) is not null, prim from zhurnal"));
        // One journal row can give two entries, one or none: with podmena 20 and ph 7 it gives a
        // water change and a test of the same day. A NULL podmena makes the comparison NULL, which
        // converts to 0. The row's own note goes with the water change only.
        while (s.step()) {
            const QDate day = QDate::fromString(s.column(0).toString(), Qt::ISODate);
            if (s.column(1).toInt())
                out.append({0, TankWork::WaterChange, day, s.column(3).toString()});
            if (s.column(2).toInt())
                out.append({0, TankWork::WaterTest, day, QStringLiteral("запись журнала")});
        }
    }
    // Within a day the later recorded work comes first, and the journal's entries, with id 0,
    // follow in the order they were read.
    std::stable_sort(out.begin(), out.end(), [](const UpkeepEntry &a, const UpkeepEntry &b) {
        return a.day != b.day ? a.day > b.day : a.id > b.id;
    });
    return out;
}

// The enum's number is what gets stored, and readUpkeep maps it back, so existing numbers must
// keep their meaning.
qint64 recordUpkeep(Connection &aquarium, TankWork work, const QDate &day, const QString &note)
{
    aquarium.exec(
        QStringLiteral("insert into obsluga (rabota, den, prim) values (:r, :den, :prim)"),
        {{QStringLiteral("r"), int(work)},
         {QStringLiteral("den"), day.toString(Qt::ISODate)},
         {QStringLiteral("prim"), note}});
    return aquarium.lastInsertRowId();
}

void removeUpkeep(Connection &aquarium, qint64 id)
{
    aquarium.exec(QStringLiteral("delete from obsluga where obsluga = :id"),
                  {{QStringLiteral("id"), id}});
}

// Looks through the whole list and does not rely on its order; entries whose day could not be read
// are passed over.
QDate lastDone(const QVector<UpkeepEntry> &entries, TankWork work)
{
    QDate last;
    for (const UpkeepEntry &e : entries)
        if (e.work == work && e.day.isValid() && (!last.isValid() || e.day > last))
            last = e.day;
    return last;
}

int TankSchedule::days(TankWork w) const
{
    switch (w) {
    case TankWork::WaterChange:
        return waterChange;
    case TankWork::FilterCleaning:
        return filterCleaning;
    case TankWork::WaterTest:
        break;
    }
    return waterTest;
}

// A value outside the enum changes nothing here, while days() answers it with waterTest.
void TankSchedule::setDays(TankWork w, int d)
{
    switch (w) {
    case TankWork::WaterChange:
        waterChange = d;
        return;
    case TankWork::FilterCleaning:
        filterCleaning = d;
        return;
    case TankWork::WaterTest:
        waterTest = d;
        return;
    }
}

// A missing value, or one outside 1 to 365, leaves the work at 0, not scheduled: "14" gives 14,
// "400" gives 0.
TankSchedule readTankSchedule(const IniFile &settings)
{
    TankSchedule s;
    for (const TankWork w : allTankWork) {
        qint64 d = 0;
        if (IniFile::parseInt(settings.readString(QLatin1String(section), QLatin1String(keyOf(w))),
                              &d) &&
            d > 0 && d <= 365)
            s.setDays(w, int(d));
    }
    return s;
}

// A work without a schedule is written as an empty text, not as "0".
void writeTankSchedule(IniFile &settings, const TankSchedule &schedule)
{
    for (const TankWork w : allTankWork)
        settings.writeString(QLatin1String(section), QLatin1String(keyOf(w)),
                             schedule.days(w) > 0 ? QString::number(schedule.days(w)) : QString());
}

// The result may lie before `today`, which is how overdue work shows: last done on 1 May with 14
// days gives 15 May, even on 20 May.
QDate upkeepDue(const QDate &last, int days, const QDate &today)
{
    if (days <= 0)
        return {};
    return last.isValid() ? last.addDays(days) : today;
}

} // namespace Kovri::Care
