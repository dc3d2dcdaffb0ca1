#include "calendar/cli/daybook.h"
#include "catalogues/care/duelist.h"
#include "data/dberror.h"
#include "data/inifile.h"
#include "data/terminal.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

// Prints the day's events, the moon and the sun lines for a program folder,
// for a terminal, a notification or a desktop widget; or writes a year's events
// as an iCalendar file for other calendars.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Kovri::Terminal terminal("kovri-calendar");
    QTextStream &out = terminal.out;

    Kovri::Calendar::DaybookOptions options;
    bool help = false;
    const QString error = Kovri::Calendar::parseDaybookArguments(app.arguments(), &options, &help);
    if (const auto done = terminal.answerArguments(error, help, Kovri::Calendar::daybookUsage))
        return *done;
    if (const auto done = terminal.findFolder(&options.programFolder))
        return *done;
    if (options.due) {
        // What is due for a login script or cron: the desktop's switches of
        // the reminders do not apply here, save tomorrow's day off.
        QString folder = options.programFolder;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        const Kovri::Care::ReminderSettings stored =
            Kovri::Care::readReminderSettings(Kovri::IniFile(folder + QStringLiteral("ktch.ini")));
        Kovri::Care::ReminderSettings settings;
        settings.daysOff = stored.daysOff;
        settings.daysAhead = options.dueDays.value_or(stored.daysAhead);
        QStringList problems;
        const QVector<Kovri::Care::DueItem> items =
            Kovri::Care::dueInFolder(folder, options.moment.date(), settings, &problems);
        for (const QString &p : std::as_const(problems))
            terminal.fail(p);
        for (const Kovri::Care::DueItem &i : items)
            out << i.text << "\n";
        return items.isEmpty() ? 1 : 0;
    }
    if (options.productionYear) {
        QStringList lines;
        QString why;
        if (!Kovri::Calendar::daybookProduction(options, &lines, &why))
            return terminal.fail(why);
        for (const QString &line : lines)
            out << line << "\n";
        return 0;
    }
    try {
        if (options.icsYear) {
            const QByteArray ics =
                Kovri::Calendar::daybookIcs(options, Kovri::Calendar::exportStamp());
            QFile file;
            // A full disk or a closed pipe must not look like a complete file.
            if (!file.open(stdout, QIODevice::WriteOnly) || file.write(ics) != ics.size() ||
                !file.flush())
                return terminal.fail(QStringLiteral("не удалось записать календарь: стандартный "
                                                    "вывод закрыт или на диске нет места"));
            return 0;
        }
        for (const QString &line : Kovri::Calendar::daybook(options))
            out << line << "\n";
    } catch (const Kovri::DbError &e) {
        return terminal.fail(e.message());
    }
    return 0;
}
