#include "calendar/cli/daybook.h"

#include "calendar/db/calendarrecords.h"
#include "calendar/events.h"
#include "calendar/sun.h"
#include "calendar/timezones.h"
#include "data/inifile.h"

#include <QDir>

#include <cmath>

namespace Kovri::Calendar {

const char daybookUsage[] =
    "Usage: kovri-calendar [options]\n"
    "Prints what the holidays page shows: today's events, the coming days' events,\n"
    "the moon panel and the sunrise and sunset lines, one text per line (UTF-8).\n"
    "\n"
    "  --folder DIR      program folder (default: the folder of this program)\n"
    "  --date YYYY-MM-DD the day (default: today)\n"
    "  --time HH:MM:SS   the local time of day (default: now)\n"
    "  --lat DEGREES     latitude, north positive (default: ktch.ini [sun] lat)\n"
    "  --long DEGREES    longitude, east positive (default: ktch.ini [sun] long)\n"
    "  --zone HOURS      offset from UTC in whole hours, east positive (default: ktch.ini)\n"
    "  --easter RULE     moon, orthodox or western (default: ktch.ini [easter] rule,\n"
    "                    orthodox when it is missing)\n"
    "  --ics YEAR        instead, write the events of YEAR (1583 to 9998) as an iCalendar\n"
    "                    file to standard output: all-day events, one category per kind\n"
    "  --kinds LIST      with --ics, the kinds to include, separated by commas (default: all):\n"
    "                    anniversary, fixed, weekday, friday13, easter, omen\n"
    "  --help            this text\n";

namespace {

// Degrees as the sun window reads them (a point or a comma before the decimals), within
// -limit … limit; "nan" and "inf" are no degrees.
bool isDegrees(const QString &text, double limit)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok && std::isfinite(value) && std::fabs(value) <= limit;
}

// The calendar of a program folder: its records (none without a calendar database) and the
// Easter rule, from the command line or the settings file.
struct FolderCalendar
{
    IniFile ini;
    QVector<CalendarRecord> records;
    EasterRule easterRule = EasterRule::Orthodox;
};

QString folderPath(const DaybookOptions &o)
{
    return QDir(o.programFolder).absolutePath() + QLatin1Char('/');
}

FolderCalendar readFolder(const DaybookOptions &o)
{
    const QString folder = folderPath(o);
    FolderCalendar c{IniFile(folder + QStringLiteral("ktch.ini")), {}, EasterRule::Orthodox};
    c.easterRule = o.easter.value_or(
        easterRuleFromSetting(c.ini.readString(QStringLiteral("easter"), QStringLiteral("rule"))));
    c.records = readCalendarRecords(folder);
    return c;
}

QString parseKinds(const QString &text, ExportKinds *kinds)
{
    *kinds = {};
    for (const QString &part : text.split(QLatin1Char(','))) {
        const std::optional<ExportKind> kind = exportKindFromName(part.trimmed());
        if (!kind)
            return QStringLiteral("--kinds wants a list of anniversary, fixed, weekday, friday13, "
                                  "easter, omen; got %1")
                .arg(part);
        *kinds |= *kind;
    }
    return QString();
}

} // namespace

QString parseDaybookArguments(const QStringList &args, DaybookOptions *o, bool *help)
{
    *help = false;
    // One reading of the clock, so that a run at midnight does not pair one day with the
    // other day's time.
    const QDateTime now = QDateTime::currentDateTime();
    QDate date = now.date();
    QTime time = now.time();
    bool kindsGiven = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            *help = true;
            return QString();
        }
        if (i + 1 >= args.size())
            return QStringLiteral("unknown option or missing value: %1").arg(a);
        const QString v = args[++i];
        if (a == QLatin1String("--folder")) {
            o->programFolder = v;
        } else if (a == QLatin1String("--date")) {
            date = QDate::fromString(v, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                return QStringLiteral("--date wants YYYY-MM-DD, got %1").arg(v);
        } else if (a == QLatin1String("--time")) {
            time = QTime::fromString(v, QStringLiteral("HH:mm:ss"));
            if (!time.isValid())
                time = QTime::fromString(v, QStringLiteral("HH:mm"));
            if (!time.isValid())
                return QStringLiteral("--time wants HH:MM:SS, got %1").arg(v);
        } else if (a == QLatin1String("--lat")) {
            if (!isDegrees(v, 90))
                return QStringLiteral("--lat wants degrees from -90 to 90, got %1").arg(v);
            o->lat = v;
        } else if (a == QLatin1String("--long")) {
            if (!isDegrees(v, 180))
                return QStringLiteral("--long wants degrees from -180 to 180, got %1").arg(v);
            o->lon = v;
        } else if (a == QLatin1String("--zone")) {
            bool ok = false;
            const int h = v.toInt(&ok);
            if (!ok || h < -12 || h > 14)
                return QStringLiteral("--zone wants whole hours from -12 to 14, got %1").arg(v);
            o->zoneHours = h;
        } else if (a == QLatin1String("--easter")) {
            if (v != QLatin1String("moon") && v != QLatin1String("orthodox") &&
                v != QLatin1String("western"))
                return QStringLiteral("--easter wants moon, orthodox or western, got %1").arg(v);
            o->easter = easterRuleFromSetting(v);
        } else if (a == QLatin1String("--ics")) {
            bool ok = false;
            const int year = v.toInt(&ok);
            if (!ok || year < firstExportYear || year > lastExportYear)
                return QStringLiteral("--ics wants a year from %1 to %2, got %3")
                    .arg(firstExportYear)
                    .arg(lastExportYear)
                    .arg(v);
            o->icsYear = year;
        } else if (a == QLatin1String("--kinds")) {
            const QString error = parseKinds(v, &o->icsKinds);
            if (!error.isEmpty())
                return error;
            kindsGiven = true;
        } else {
            return QStringLiteral("unknown option: %1").arg(a);
        }
    }
    if (kindsGiven && !o->icsYear)
        return QStringLiteral("--kinds goes with --ics");
    o->moment = QDateTime(date, time);
    return QString();
}

QStringList daybook(const DaybookOptions &o)
{
    FolderCalendar c = readFolder(o);
    const IniFile &ini = c.ini;

    RefreshInput in;
    in.now = o.moment;
    in.locale = programLocale();
    in.lat = o.lat.value_or(ini.readString(QStringLiteral("sun"), QStringLiteral("lat")));
    in.lon = o.lon.value_or(ini.readString(QStringLiteral("sun"), QStringLiteral("long")));
    in.chas = ini.readString(QStringLiteral("sun"), QStringLiteral("chas"));
    if (o.zoneHours) {
        // the first zone of the list with that offset
        const QStringList &zones = timeZoneNames();
        in.chas = QStringLiteral("-1");
        for (int i = 0; i < zones.size(); ++i) {
            const std::optional<int> m = timeZoneOffsetMinutes(zones[i]);
            if (m && *m == *o.zoneHours * 60) {
                in.chas = QString::number(i);
                break;
            }
        }
    }
    in.easterRule = c.easterRule;
    in.records = std::move(c.records);
    const RefreshResult r = refresh(in);

    QStringList out;
    if (r.showToday) {
        out << QStringLiteral("События - СЕГОДНЯ");
        out << r.today;
        out << QString();
    }
    out << QStringLiteral("События и приметы - очень скоро...");
    out << r.coming;
    out << QString();
    const MoonPanel &m = r.moon;
    out << m.phaseLabel << m.ageLabel << m.distanceLabel << m.latitudeLabel << m.longitudeLabel
        << m.moonConstellationLabel << m.sunConstellationLabel << m.sunLongitudeLabel
        << m.sunInConstellationLabel << m.moonInConstellationLabel << m.zoneLabel << m.placeLabel;
    out << QString();
    const SunResult sun = calculateSun(m.sunFields);
    if (sun.ok())
        out << sun.lines;
    else
        out << sun.error;
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QByteArray daybookIcs(const DaybookOptions &o, const QDateTime &stamp)
{
    const FolderCalendar c = readFolder(o);
    const int year = o.icsYear.value_or(o.moment.date().year());
    return icsCalendar(calendarEvents(c.records, year, c.easterRule, o.icsKinds), stamp,
                       QStringLiteral("Праздники %1").arg(year));
}

} // namespace Kovri::Calendar
