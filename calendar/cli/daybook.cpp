/*
 * Turns the command line of kovri-calendar into DaybookOptions and builds the output those options
 * ask for: the day's text, a year of events as iCalendar, or a year's production listing.
 * parseDaybookArguments runs first, since it checks the values and sets the moment from which the
 * other functions take their day or default year. The output functions leave the options unchanged
 * and read the program folder afresh on each call. daybook and daybookIcs share readFolder for
 * records and Easter rule, while daybookProduction needs only the folder's path. Bad arguments
 * come back as text, and a database that cannot be read as a DbError.
 */
#include "calendar/cli/daybook.h"

#include "calendar/db/calendarrecords.h"
#include "calendar/events.h"
#include "calendar/production.h"
#include "calendar/skyday.h"
#include "calendar/sun.h"
#include "calendar/timezones.h"
#include "data/dberror.h"
#include "data/inifile.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace Kovri::Calendar {

// The ranges here are plain text. The parser takes the --ics years from firstExportYear and
// lastExportYear and has its other limits as literals, so a changed limit must be changed here by
// hand as well.
const char daybookUsage[] =
    "Использование: kovri-calendar [параметры]\n"
    "Печатает то, что показывает страница праздников: события сегодня, события\n"
    "ближайших дней, панель луны, строки восхода и захода солнца, восход и заход\n"
    "луны, её освещённость и гражданские сумерки, по одному тексту в строке\n"
    "(UTF-8).\n"
    "\n"
    "  --folder ПАПКА    папка программы (по умолчанию папка этой команды)\n"
    "  --date ГГГГ-ММ-ДД день (по умолчанию сегодня)\n"
    "  --time ЧЧ:ММ:СС   местное время дня (по умолчанию сейчас)\n"
    "  --lat ГРАДУСЫ     широта, северная положительна (по умолчанию [sun] lat в ktch.ini)\n"
    "  --long ГРАДУСЫ    долгота, восточная положительна (по умолчанию [sun] long)\n"
    "  --zone ЧАСЫ       смещение от UTC в целых часах, к востоку положительно\n"
    "                    (по умолчанию из ktch.ini)\n"
    "  --easter ПРАВИЛО  moon, orthodox или western (по умолчанию [easter] rule в\n"
    "                    ktch.ini, orthodox, если его нет)\n"
    "  --ics ГОД         вместо этого записать события ГОДА (от 1583 до 9998) файлом\n"
    "                    iCalendar в стандартный вывод: события на весь день, по\n"
    "                    категории на вид\n"
    "  --kinds СПИСОК    с --ics — виды событий через запятую (по умолчанию все):\n"
    "                    anniversary, fixed, weekday, friday13, easter, omen;\n"
    "                    production — выходные и перенесённые рабочие дни\n"
    "                    производственного календаря (только если назван)\n"
    "  --production ГОД  вместо этого напечатать производственный календарь ГОДА (от\n"
    "                    1992): по строке на день, отличный от обычной недели (дата,\n"
    "                    слово выходной, рабочий или сокращённый, табуляция,\n"
    "                    причина), затем число рабочих и выходных дней и часов по\n"
    "                    месяцам, кварталам и за год\n"
    "  --due             вместо этого напечатать, что пора сделать: полив и подкормку\n"
    "                    моих растений, уход за аквариумом (сегодня и просроченное),\n"
    "                    дни рождения и годовщины ближайших дней, по строке на дело;\n"
    "                    код выхода 0, если что-то есть, 1, если ничего\n"
    "  --days N          с --due — дни рождения на N дней вперёд (от 0 до 366; по\n"
    "                    умолчанию [napominaniya] za в ktch.ini, 3, если его нет)\n"
    "  --help            этот текст\n"
    "\n"
    "Коды выхода: 0 — готово, 1 — не удалось прочитать или записать, 2 — неверные\n"
    "аргументы или нет такой папки программы.\n";

namespace {

// Degrees as the sun window reads them (a point or a comma before the decimals), within
// -limit … limit; "nan" and "inf" are no degrees.
bool isDegrees(const QString &text, double limit)
{
    QString t = text.trimmed();
    // Only this copy is changed: "55,75" is tested as 55.75, while the caller keeps the text as
    // typed. "1,234.5" becomes "1.234.5" and is refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = t.toDouble(&ok);
    return ok && std::isfinite(value) && std::fabs(value) <= limit;
}

// The calendar of a program folder: its records (none without a calendar database) and the
// Easter rule, from the command line or the settings file.
struct FolderCalendar
{
    // Kept after the rule is read, because daybook still takes the [sun] keys from it.
    IniFile ini;
    QVector<CalendarRecord> records;
    EasterRule easterRule = EasterRule::Orthodox;
};

// The folder as an absolute path ready for a file name to be appended: absolutePath drops a
// trailing slash, so "prog" and "prog/" give the same result. A relative folder is resolved
// against the current directory.
QString folderPath(const DaybookOptions &o)
{
    return QDir(o.programFolder).absolutePath() + QLatin1Char('/');
}

FolderCalendar readFolder(const DaybookOptions &o)
{
    const QString folder = folderPath(o);
    FolderCalendar c{IniFile(folder + QStringLiteral("ktch.ini")), {}, EasterRule::Orthodox};
    // --easter wins over the settings file. Without either, the empty text read from the file
    // becomes the Orthodox rule.
    c.easterRule = o.easter.value_or(
        easterRuleFromSetting(c.ini.readString(QStringLiteral("easter"), QStringLiteral("rule"))));
    c.records = readCalendarRecords(folder);
    return c;
}

// Returns an error text, empty on success. The set is cleared first because it arrives holding the
// default kinds, to which the named ones would otherwise be added. A name given twice changes
// nothing, and after an unknown name the set holds just the kinds before it.
QString parseKinds(const QString &text, ExportKinds *kinds)
{
    *kinds = {};
    for (const QString &part : text.split(QLatin1Char(','))) {
        const std::optional<ExportKind> kind = exportKindFromName(part.trimmed());
        if (!kind)
            return QStringLiteral("--kinds: нужен список из anniversary, fixed, weekday, friday13, "
                                  "easter, omen, production, а не %1")
                .arg(part);
        *kinds |= *kind;
    }
    return QString();
}

} // namespace

// The loop checks each value by itself; rules between options wait until it ends, so "--kinds
// easter --ics 2027" works in either order. An option given twice keeps its last value. After an
// error the options may be partly filled and the moment is not set, so the caller must look at the
// returned text first.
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
            // Leaves at once: later arguments and the folder are not checked, but an error in an
            // earlier argument has already been returned.
            return QString();
        }
        // Has no value, so it must be handled before the next argument is taken as one.
        if (a == QLatin1String("--due")) {
            o->due = true;
            continue;
        }
        // Runs before the name is compared, so a known option without its value and an unknown one
        // in last place share this message.
        if (i + 1 >= args.size())
            return QStringLiteral("неизвестный параметр или нет значения: %1").arg(a);
        // The next argument is the value whatever it looks like, which lets "--lat -33.5" through
        // as a negative latitude.
        const QString v = args[++i];
        if (a == QLatin1String("--folder")) {
            o->programFolder = v;
        } else if (a == QLatin1String("--date")) {
            date = QDate::fromString(v, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                return QStringLiteral("--date: нужна дата ГГГГ-ММ-ДД, а не %1").arg(v);
        } else if (a == QLatin1String("--time")) {
            time = QTime::fromString(v, QStringLiteral("HH:mm:ss"));
            // Seconds may be left out: "07:30" fails the first format and is read here as
            // 07:30:00.
            if (!time.isValid())
                time = QTime::fromString(v, QStringLiteral("HH:mm"));
            if (!time.isValid())
                return QStringLiteral("--time: нужно время ЧЧ:ММ:СС, а не %1").arg(v);
        } else if (a == QLatin1String("--lat")) {
            if (!isDegrees(v, 90))
                return QStringLiteral("--lat: нужны градусы от -90 до 90, а не %1").arg(v);
            // Stored as text, not as a number, because daybook puts it where the string from
            // ktch.ini would go.
            o->lat = v;
        } else if (a == QLatin1String("--long")) {
            if (!isDegrees(v, 180))
                return QStringLiteral("--long: нужны градусы от -180 до 180, а не %1").arg(v);
            o->lon = v;
        } else if (a == QLatin1String("--zone")) {
            bool ok = false;
            const int h = v.toInt(&ok);
            if (!ok || h < -12 || h > 14)
                return QStringLiteral("--zone: нужны целые часы от -12 до 14, а не %1").arg(v);
            o->zoneHours = h;
        } else if (a == QLatin1String("--easter")) {
            // The names are compared here because easterRuleFromSetting turns unknown text into
            // the Orthodox rule, and a misspelt name would pass unnoticed.
            if (v != QLatin1String("moon") && v != QLatin1String("orthodox") &&
                v != QLatin1String("western"))
                return QStringLiteral("--easter: нужно moon, orthodox или western, а не %1").arg(v);
            o->easter = easterRuleFromSetting(v);
        } else if (a == QLatin1String("--ics")) {
            bool ok = false;
            const int year = v.toInt(&ok);
            if (!ok || year < firstExportYear || year > lastExportYear)
                return QStringLiteral("--ics: нужен год от %1 до %2, а не %3")
                    .arg(firstExportYear)
                    .arg(lastExportYear)
                    .arg(v);
            o->icsYear = year;
        } else if (a == QLatin1String("--production")) {
            bool ok = false;
            const int year = v.toInt(&ok);
            if (!ok || year < 1992 || year > 9998)
                return QStringLiteral("--production: нужен год от 1992 до 9998, а не %1").arg(v);
            o->productionYear = year;
        } else if (a == QLatin1String("--days")) {
            bool ok = false;
            const int days = v.toInt(&ok);
            if (!ok || days < 0 || days > 366)
                return QStringLiteral("--days: нужно число дней от 0 до 366, а не %1").arg(v);
            o->dueDays = days;
        } else if (a == QLatin1String("--kinds")) {
            const QString error = parseKinds(v, &o->icsKinds);
            if (!error.isEmpty())
                return error;
            kindsGiven = true;
        } else {
            return QStringLiteral("неизвестный параметр: %1").arg(a);
        }
    }
    // icsKinds has a default value, so only this flag tells that --kinds was given.
    if (kindsGiven && !o->icsYear)
        return QStringLiteral("--kinds — только вместе с --ics");
    // Tests whether a number was given, not its value: --days 0 without --due is refused too.
    if (o->dueDays && !o->due)
        return QStringLiteral("--days — только вместе с --due");
    // A folder that is not there would print the day with no events and
    // no zone, as if it were an empty calendar.
    const QFileInfo folder(o->programFolder);
    if (!folder.isDir())
        return QStringLiteral("нет папки программы %1").arg(o->programFolder);
    if (!QFileInfo::exists(QDir(o->programFolder).filePath(QStringLiteral("ktch.ini"))))
        return QStringLiteral("в папке %1 нет файла настроек ktch.ini").arg(o->programFolder);
    // Date and time are replaced separately: with only --date 2026-12-30 given at 18:05, the
    // moment is 18:05 on that day.
    o->moment = QDateTime(date, time);
    return QString();
}

// Fills one RefreshInput, lets refresh work out events and moon, then lays the result out in
// blocks parted by blank lines. Each option replaces just its own setting, so --lat alone still
// uses the longitude of ktch.ini.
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
        // chas is a position in timeZoneNames, not a number of hours. Starting from -1, which is
        // no position, keeps the zone of ktch.ini from being used when no entry matches. For
        // --zone 3 the loop looks for 180 minutes; if entry 5 is the first with that offset, chas
        // becomes "5".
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
    // On a day without this block its heading and blank line are left out too, while the heading
    // of the coming days is printed regardless.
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
    // Works from the fields the moon panel carries, so the sun lines use the place and zone that
    // refresh was given.
    const SunResult sun = calculateSun(m.sunFields);
    if (sun.ok()) {
        out << sun.lines;
        // Drops the blank lines at the end of the sun's block, so that the moon and twilight lines
        // follow it directly.
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        // The sun's lines came, so the place and the zone are numbers.
        out << moonAndTwilightLines(o.moment.date(), skyPlaceOf(m.sunFields).value_or(SkyPlace()),
                                    o.moment);
    } else {
        // The error stands in place of the sun, moonrise and twilight lines; the events and the
        // moon panel above are still printed.
        out << sun.error;
    }
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Success is judged by *error alone, so the caller hands in an empty string. On failure *lines is
// left as it was.
bool daybookProduction(const DaybookOptions &o, QStringList *lines, QString *error)
{
    const ProductionCalendar c = productionCalendarFor(folderPath(o), error);
    if (!error->isEmpty())
        return false;
    *lines = c.listing(o.productionYear.value_or(o.moment.date().year()));
    return true;
}

// The stamp comes from the caller, so this function does not read the clock.
QByteArray daybookIcs(const DaybookOptions &o, const QDateTime &stamp)
{
    const FolderCalendar c = readFolder(o);
    const int year = o.icsYear.value_or(o.moment.date().year());
    // The production calendar's data only when its days go out.
    QString productionError;
    // Without the production kind an empty calendar is passed on and the folder's production data
    // is not read, so a damaged file there cannot stop an export that does not need it.
    const ProductionCalendar production =
        o.icsKinds.testFlag(ExportKind::Production)
            ? productionCalendarFor(folderPath(o), &productionError)
            : ProductionCalendar();
    // The built-in days are no stand-in for a decree the user put there.
    if (!productionError.isEmpty())
        throw DbError(productionError);
    return icsCalendar(calendarEvents(c.records, year, c.easterRule, o.icsKinds, &production),
                       stamp, QStringLiteral("Праздники %1").arg(year));
}

} // namespace Kovri::Calendar
