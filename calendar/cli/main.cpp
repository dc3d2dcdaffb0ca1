#include "calendar/cli/daybook.h"
#include "catalogues/care/duelist.h"
#include "data/dberror.h"
#include "data/inifile.h"
#include "data/programfolder.h"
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
    Kovri::Terminal terminal;
    QTextStream &out = terminal.out;
    QTextStream &err = terminal.err;

    Kovri::Calendar::DaybookOptions options;
    bool help = false;
    const QString error = Kovri::Calendar::parseDaybookArguments(app.arguments(), &options, &help);
    if (help) {
        out << Kovri::Calendar::daybookUsage;
        return 0;
    }
    if (!error.isEmpty()) {
        err << "kovri-calendar: " << error << "\n" << Kovri::Calendar::daybookUsage;
        return 2;
    }
    if (options.programFolder.isEmpty()) {
        const QString noFolder = Kovri::findProgramFolder(&options.programFolder);
        if (!noFolder.isEmpty()) {
            err << "kovri-calendar: " << noFolder << "\n";
            return 1;
        }
    }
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
            err << "kovri-calendar: " << p << "\n";
        for (const Kovri::Care::DueItem &i : items)
            out << i.text << "\n";
        return items.isEmpty() ? 1 : 0;
    }
    if (options.productionYear) {
        QStringList lines;
        QString why;
        if (!Kovri::Calendar::daybookProduction(options, &lines, &why)) {
            err << "kovri-calendar: " << why << "\n";
            return 1;
        }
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
                !file.flush()) {
                err << "kovri-calendar: не удалось записать календарь: стандартный вывод закрыт "
                       "или на диске нет места\n";
                return 1;
            }
            return 0;
        }
        for (const QString &line : Kovri::Calendar::daybook(options))
            out << line << "\n";
    } catch (const Kovri::DbError &e) {
        err << "kovri-calendar: " << e.message() << "\n";
        return 1;
    }
    return 0;
}
