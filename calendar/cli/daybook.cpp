#include "calendar/cli/daybook.h"

#include "calendar/db/calendarrecords.h"
#include "calendar/events.h"
#include "calendar/sun.h"
#include "calendar/timezones.h"
#include "data/datamodules.h"
#include "data/inifile.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace kovri::calendar {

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

} // namespace

QString parseDaybookArguments(const QStringList &args, DaybookOptions *o, bool *help)
{
    *help = false;
    // One reading of the clock, so that a run at midnight does not pair one day with the
    // other day's time.
    const QDateTime now = QDateTime::currentDateTime();
    QDate date = now.date();
    QTime time = now.time();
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
        } else {
            return QStringLiteral("unknown option: %1").arg(a);
        }
    }
    o->moment = QDateTime(date, time);
    return QString();
}

QStringList daybook(const DaybookOptions &o)
{
    const QString folder = QDir(o.programFolder).absolutePath() + QLatin1Char('/');
    const IniFile ini(folder + QStringLiteral("ktch.ini"));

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
    in.easterRule = o.easter.value_or(
        easterRuleFromSetting(ini.readString(QStringLiteral("easter"), QStringLiteral("rule"))));

    if (QFileInfo::exists(folder + QLatin1String(Tdates::fileName))) {
        Tdates dates;
        dates.open(folder);
        in.records = recordsOf(*dates.primeti);
    }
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

} // namespace kovri::calendar
