#pragma once

#include "calendar/easter.h"
#include "calendar/icalendar.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace Kovri::Calendar {

/// What the day-book command prints for a program folder: the holidays page's lists, the moon
/// panel and the sun lines, for one moment and place.
struct DaybookOptions
{
    QString programFolder;        // with or without a trailing "/"
    QDateTime moment;             // local clock
    std::optional<QString> lat;   // instead of ktch.ini's [sun] lat
    std::optional<QString> lon;   // instead of [sun] long
    std::optional<int> zoneHours; // UTC offset in hours, instead of [sun] chas
    std::optional<EasterRule> easter;
    std::optional<int> icsYear; // write that year's events as an iCalendar file instead
    ExportKinds icsKinds = allExportKinds();
    std::optional<int> productionYear; // print that year's production calendar instead
    bool due = false;                  // print what is due instead
    std::optional<int> dueDays;        // with due: the days ahead for birthdays
};

/// The production calendar of `options.productionYear` as the terminal prints it, from the
/// shipped data and the program folder's own; false with *error when the folder's data file
/// cannot be read.
bool daybookProduction(const DaybookOptions &options, QStringList *lines, QString *error);

/// The lines as the page shows them; throws DbError when the calendar database cannot be read.
QStringList daybook(const DaybookOptions &options);

/// The iCalendar file of the year `options.icsYear` (this year when unset) with the groups
/// `options.icsKinds`, from the program folder's calendar and Easter rule; every DTSTAMP is
/// `stamp`. Throws DbError when the calendar database cannot be read, or when the production
/// calendar goes out and the folder's db/production.txt cannot be read.
QByteArray daybookIcs(const DaybookOptions &options, const QDateTime &stamp);

/// Parses the command line; returns an error text for a bad one (empty on success, with
/// *help set when --help was asked for).
QString parseDaybookArguments(const QStringList &args, DaybookOptions *options, bool *help);

extern const char daybookUsage[];

} // namespace Kovri::Calendar
