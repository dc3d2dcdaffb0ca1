/*
 * Gathers the reminders for a given day from four sources: plants, aquarium upkeep, anniversaries
 * and days off. dueInFolder() opens the databases the settings call for and lends them to
 * dueWith(), which reads each source, has the matching function turn its records into DueItem
 * entries, and appends them in that fixed order. The day is passed in throughout, so the same data
 * and day can be tried for any date. A source that fails with a DbError adds its message to
 * problems, and the others still run.
 */
#include "catalogues/care/duelist.h"

#include "calendar/db/calendarrecords.h"
#include "calendar/events.h"
#include "calendar/production.h"
#include "data/connection.h"
#include "data/dberror.h"
#include "data/inifile.h"
#include "data/schema.h"

#include <QFile>

#include <algorithm>

namespace Kovri::Care {

namespace {

// Expects a due day no later than today: a later one would also read "сегодня", so both callers
// drop those first.
QString dueWords(const QDate &due, const QDate &today)
{
    return due < today ? dueText(due, today) : QStringLiteral("сегодня");
}

bool hasTable(Connection &c, const QString &table)
{
    return c.scalar(QStringLiteral("select count(*) from sqlite_master where type = 'table' and "
                                   "name = :t"),
                    {{QStringLiteral("t"), table}})
               .toInt() > 0;
}

// A catalogue database of the folder, by the password its setting holds;
// null when the file is not there.
std::unique_ptr<Connection> openDatabase(const QString &folder, const char *file,
                                         const QString &password)
{
    // Joined as it is, so the folder must end with a separator.
    const QString path = folder + QLatin1String(file);
    // An absent file is no error and reports nothing, while a DbError on opening is caught in
    // dueInFolder() and listed as a problem.
    if (!QFile::exists(path))
        return nullptr;
    auto c = std::make_unique<Connection>(QStringLiteral("due"));
    c->setFileName(path);
    c->setPassword(password);
    c->open();
    return c;
}

// "Бабушка (80 годовщина)": the page's text, with a space before the count
// whatever the description ends with.
QString anniversaryText(const Calendar::CalendarRecord &r, int year)
{
    // Needs r.data to be set, which birthdayItems() checks. The year is that of the anniversary:
    // 1945 and 2025 give 80. In the starting year or before it there is no count to show, and the
    // name stands alone.
    const int years = year - r.data->year();
    const QString name = r.opis.trimmed();
    return years > 0 ? name + QLatin1Char(' ') + Calendar::anniversarySuffix(years) : name;
}

} // namespace

ReminderSettings readReminderSettings(const IniFile &settings)
{
    const QString s = QLatin1String(reminderSection);
    ReminderSettings r;
    r.plants = settings.readBool(s, QStringLiteral("rasteniya"), true);
    r.tank = settings.readBool(s, QStringLiteral("akvarium"), true);
    r.birthdays = settings.readBool(s, QStringLiteral("dni"), true);
    r.daysOff = settings.readBool(s, QStringLiteral("vyhodnye"), false);
    qint64 n = 0;
    // A value that does not parse or lies outside 1 to 30 leaves daysAhead at the default of
    // ReminderSettings.
    if (IniFile::parseInt(settings.readString(s, QStringLiteral("za")).trimmed(), &n) && n >= 1 &&
        n <= 30)
        r.daysAhead = int(n);
    return r;
}

QVector<DueItem> plantItems(const QVector<MyPlant> &plants, const QDate &today)
{
    QVector<DueItem> out;
    for (const MyPlant &p : plants) {
        // A plant can give two items, one per work. The key joins the work and the plant's id, as
        // in "poliv:7", so the two stay distinct.
        const struct
        {
            QDate due;
            const char *key;
            QString verb;
        } works[] = {{p.wateringDue(), "poliv", QStringLiteral("Полить")},
                     {p.feedingDue(), "podkormka", QStringLiteral("Подкормить")}};
        for (const auto &w : works) {
            if (!w.due.isValid() || w.due > today)
                continue;
            QString name = p.shownName();
            if (!p.room.isEmpty())
                name += QStringLiteral(" (%1)").arg(p.room);
            // One arg() call fills all three places, so a "%3" typed into a plant's name is not
            // taken for a marker.
            out.append({DueKind::Plants,
                        QStringLiteral("%1:%2").arg(QLatin1String(w.key)).arg(p.id),
                        QStringLiteral("%1 «%2»: %3").arg(w.verb, name, dueWords(w.due, today)),
                        w.due < today});
        }
    }
    // Overdue first, as the list shows them.
    std::stable_sort(out.begin(), out.end(),
                     [](const DueItem &a, const DueItem &b) { return a.overdue && !b.overdue; });
    return out;
}

QVector<DueItem> tankItems(const QVector<UpkeepEntry> &done, const TankSchedule &schedule,
                           const QDate &today)
{
    QVector<DueItem> out;
    for (const TankWork w : allTankWork) {
        const QDate last = lastDone(done, w);
        const QDate due = upkeepDue(last, schedule.days(w), today);
        if (!due.isValid() || due > today)
            continue;
        // The key holds the number of the enum value, so renumbering TankWork would change the
        // keys. Without a valid last day there is nothing to count from, and the text says the
        // work is not recorded yet.
        out.append({DueKind::Tank, QStringLiteral("akvarium:%1").arg(int(w)),
                    QStringLiteral("%1: %2").arg(
                        tankWorkName(w),
                        last.isValid() ? dueWords(due, today) : QStringLiteral("ещё не записана")),
                    due < today});
    }
    return out;
}

QVector<DueItem> birthdayItems(const QVector<Calendar::CalendarRecord> &records, const QDate &today,
                               int days)
{
    struct Found
    {
        int ahead;
        DueItem item;
    };
    // The days ahead are kept beside each item for the sort below and dropped afterwards.
    QVector<Found> found;
    const QDate last = today.addDays(days);
    for (const Calendar::CalendarRecord &r : records) {
        if (Calendar::eventKind(r.flag) != Calendar::EventKind::Anniversary || !r.data)
            continue;
        // The window may cross New Year, so each year it touches is tried. From 28 December 2025
        // with 7 days it ends on 4 January 2026: an anniversary on 2 January is missed for 2025
        // and found for 2026. Both ends of the window count.
        for (int year = today.year(); year <= last.year(); ++year) {
            const std::optional<QDate> on = Calendar::eventDate(r, year, QDate());
            if (!on || *on < today || *on > last)
                continue;
            const int ahead = int(today.daysTo(*on));
            QString when = ahead == 0 ? QStringLiteral("сегодня")
                           : ahead == 1
                               ? QStringLiteral("завтра")
                               : QStringLiteral("%1").arg(on->toString(QStringLiteral("dd.MM")));
            // The year in the key tells one year's anniversary from the next. The same year goes
            // to anniversaryText(), so a reminder shown in December for January already has the
            // new count.
            found.append({ahead,
                          {DueKind::Birthdays, QStringLiteral("dni:%1:%2").arg(r.key).arg(year),
                           QStringLiteral("%1: %2").arg(when, anniversaryText(r, year)), false}});
        }
    }
    // Stable, so anniversaries on the same day keep the order of the records.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found &a, const Found &b) { return a.ahead < b.ahead; });
    QVector<DueItem> out;
    for (const Found &f : std::as_const(found))
        out << f.item;
    return out;
}

QVector<DueItem> dayOffItems(const Calendar::ProductionCalendar &calendar, const QDate &today)
{
    // Looks at tomorrow alone; daysAhead applies to anniversaries only.
    const Calendar::ProductionDay d = calendar.day(today.addDays(1));
    QString text;
    switch (d.kind) {
    case Calendar::WorkDay::Holiday:
        text = QStringLiteral("Завтра выходной: %1").arg(d.holiday);
        break;
    case Calendar::WorkDay::MovedDayOff:
        // The pair is the other day of the swap: here the day the rest was moved from, in the next
        // case the day it was moved to.
        text = QStringLiteral("Завтра выходной (перенесён с %1)")
                   .arg(d.pair.toString(QStringLiteral("dd.MM")));
        break;
    case Calendar::WorkDay::MovedWorkingDay:
        text = QStringLiteral("Завтра рабочий день (перенесён на %1)")
                   .arg(d.pair.toString(QStringLiteral("dd.MM")));
        break;
    // Days of other kinds need no reminder.
    default:
        return {};
    }
    return {{DueKind::DaysOff, QStringLiteral("vyhodnoy:%1").arg(d.date.toString(Qt::ISODate)),
             text, false}};
}

QString dueTitle(DueKind kind)
{
    switch (kind) {
    case DueKind::Plants:
        return QStringLiteral("Мои растения: пора ухаживать");
    case DueKind::Tank:
        return QStringLiteral("Аквариум: пора ухаживать");
    case DueKind::Birthdays:
        return QStringLiteral("Дни рождения и годовщины");
    // Leaves the switch for the return below, which also serves as the answer for a value outside
    // the cases.
    case DueKind::DaysOff:
        break;
    }
    return QStringLiteral("Производственный календарь");
}

QVector<DueItem> dueWith(Connection *flora, Connection *aquarium, const QString &programFolder,
                         const QDate &today, const ReminderSettings &settings,
                         QStringList *problems)
{
    QVector<DueItem> out;
    // Runs one source on its own. Items are added to out only once reading and building have
    // succeeded, so a source that throws leaves none behind. Exceptions other than DbError pass
    // through to the caller.
    auto attempt = [problems](const std::function<void()> &read) {
        try {
            read();
        } catch (const DbError &e) {
            if (problems)
                *problems << e.message();
        }
    };
    if (settings.plants && flora && flora->isOpen())
        attempt([&] {
            // A database without this table simply has no plants to remind of; the check keeps
            // that from being reported as a problem.
            if (hasTable(*flora, QStringLiteral("moi")))
                out += plantItems(readMyPlants(*flora), today);
        });
    if (settings.tank)
        attempt([&] {
            const TankSchedule schedule =
                readTankSchedule(IniFile(programFolder + QStringLiteral("ktch.ini")));
            // With all three intervals at zero there is no schedule, and the upkeep records are
            // not read.
            if (schedule.waterChange + schedule.filterCleaning + schedule.waterTest == 0)
                return;
            // Without an open database the list is empty, so the schedule is applied as if no work
            // had been recorded.
            out += tankItems(aquarium && aquarium->isOpen() ? readUpkeep(*aquarium)
                                                            : QVector<UpkeepEntry>(),
                             schedule, today);
        });
    if (settings.birthdays)
        attempt([&] {
            out += birthdayItems(Calendar::readCalendarRecords(programFolder), today,
                                 settings.daysAhead);
        });
    // This reader reports through a string, not by throwing, so it stands outside attempt(). The
    // calendar it returns is used even when an error is set.
    if (settings.daysOff) {
        QString error;
        const Calendar::ProductionCalendar calendar =
            Calendar::productionCalendarFor(programFolder, &error);
        if (!error.isEmpty() && problems)
            *problems << error;
        out += dayOffItems(calendar, today);
    }
    return out;
}

QVector<DueItem> dueInFolder(const QString &programFolder, const QDate &today,
                             const ReminderSettings &settings, QStringList *problems)
{
    const IniFile ini(programFolder + QStringLiteral("ktch.ini"));
    auto password = [&ini](const char *key) {
        return ini.readString(QStringLiteral("base"), QLatin1String(key));
    };
    // Null stands for both an absent file and a failed opening; only the failure leaves a message.
    auto open = [&](const char *file, const char *key) -> std::unique_ptr<Connection> {
        try {
            return openDatabase(programFolder, file, password(key));
        } catch (const DbError &e) {
            if (problems)
                *problems << e.message();
            return nullptr;
        }
    };
    // A source switched off in the settings is not opened, so its file cannot cause a problem
    // message.
    const auto flora = settings.plants ? open("db/flora.mdb", "flora") : nullptr;
    const auto aquarium = settings.tank ? open("db/all.mdb", "all") : nullptr;
    // The pointers are only lent: both connections belong to this function and close when it
    // returns.
    return dueWith(flora.get(), aquarium.get(), programFolder, today, settings, problems);
}

} // namespace Kovri::Care
