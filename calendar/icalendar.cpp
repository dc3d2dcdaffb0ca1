/*
 * Exports one year of calendar records, and on request the production calendar, as iCalendar text.
 * calendarEvents gives each record an export kind, drops the kinds not asked for, expands the rest
 * into dates and sorts them; icsCalendar then writes the resulting events. Text values are escaped
 * first and whole lines folded afterwards, since folding counts the final bytes. UIDs come from
 * the date and the stored content, so exporting unchanged records again gives the same UIDs.
 */
#include "calendar/icalendar.h"

#include <QCryptographicHash>

#include <algorithm>

namespace Kovri::Calendar {

namespace {

struct KindInfo
{
    ExportKind kind;
    const char *name;
    const char *category; // UTF-8
};

// The row order is the order exportKinds returns. Names must stay unique, as exportKindFromName
// takes the first match.
const KindInfo kindInfo[] = {
    {ExportKind::Anniversary, "anniversary", "Годовщины"},
    {ExportKind::FixedDate, "fixed", "Праздники"},
    {ExportKind::WeekdayRule, "weekday", "Праздники по дням недели"},
    {ExportKind::FridayThe13th, "friday13", "Пятница 13-е"},
    {ExportKind::Easter, "easter", "Праздники от Пасхи"},
    {ExportKind::FolkOmen, "omen", "Народные приметы"},
    {ExportKind::Production, "production", "Производственный календарь"},
};

const KindInfo &infoOf(ExportKind kind)
{
    for (const KindInfo &info : kindInfo) {
        if (info.kind == kind)
            return info;
    }
    // A kind without a row in the table gets the name and category of the first row, so a new kind
    // needs its own row.
    return kindInfo[0];
}

// A digest of what the record stores, so that a UID does not pass to another record that
// happens to get the same key in another calendar file.
QString recordDigest(const CalendarRecord &record)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::number(record.flag));
    // The separator keeps neighbouring fields apart: without it flag 1 with text "2" and flag 12
    // with no text, both undated, would give the same digest.
    hash.addData(QByteArrayView("\x1f", 1));
    if (record.data && record.data->isValid())
        hash.addData(record.data->toString(Qt::ISODate).toLatin1());
    hash.addData(QByteArrayView("\x1f", 1));
    hash.addData(record.opis.toUtf8());
    // Sixteen hex digits keep 64 bits of the hash. Editing the flag, date or description changes
    // the UID, so a calendar program will take the edited record for a new event.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// Used in the UIDs as well as in the date fields, so another format here would change every UID.
QByteArray icsDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

} // namespace

QVector<ExportKind> exportKinds()
{
    QVector<ExportKind> kinds;
    for (const KindInfo &info : kindInfo)
        kinds.append(info.kind);
    return kinds;
}

ExportKinds allExportKinds()
{
    ExportKinds all;
    for (const KindInfo &info : kindInfo) {
        // Production days are left out of "all" and must be asked for by their own flag.
        if (info.kind != ExportKind::Production)
            all |= info.kind;
    }
    return all;
}

QString exportKindName(ExportKind kind)
{
    return QLatin1String(infoOf(kind).name);
}

std::optional<ExportKind> exportKindFromName(const QString &name)
{
    for (const KindInfo &info : kindInfo) {
        if (name == QLatin1String(info.name))
            return info.kind;
    }
    return std::nullopt;
}

QString exportKindCategory(ExportKind kind)
{
    return QString::fromUtf8(infoOf(kind).category);
}

bool isFolkOmen(const CalendarRecord &record)
{
    // Anniversaries and Fridays the 13th are ruled out first, so a colon in their text does not
    // make them omens.
    switch (eventKind(record.flag)) {
    case EventKind::FixedDate:
    case EventKind::WeekdayRule:
    case EventKind::BeforeEaster:
    case EventKind::AfterEaster:
        break;
    default:
        return false;
    }
    const qsizetype colon = record.opis.indexOf(QLatin1Char(':'));
    // Both sides of the first colon must hold more than blanks: "Ильин день: дождь" is an omen,
    // while "Ильин день:" and ": дождь" are not.
    return colon > 0 && !record.opis.left(colon).trimmed().isEmpty() &&
           !record.opis.mid(colon + 1).trimmed().isEmpty();
}

std::optional<ExportKind> exportKindOf(const CalendarRecord &record)
{
    // Must come before the switch: an omen also has an ordinary date kind and would otherwise be
    // exported as that.
    if (isFolkOmen(record))
        return ExportKind::FolkOmen;
    switch (eventKind(record.flag)) {
    case EventKind::Anniversary:
        return ExportKind::Anniversary;
    case EventKind::FixedDate:
        return ExportKind::FixedDate;
    case EventKind::WeekdayRule:
        return ExportKind::WeekdayRule;
    case EventKind::FridayThe13th:
        return ExportKind::FridayThe13th;
    case EventKind::BeforeEaster:
    case EventKind::AfterEaster:
        return ExportKind::Easter;
    case EventKind::Ignored:
        break;
    }
    return std::nullopt;
}

QVector<CalendarEvent> productionEvents(const ProductionCalendar &production, int year)
{
    QVector<CalendarEvent> events;
    for (const ProductionDay &d : production.differences(year)) {
        // Shortened days produce no event.
        if (d.kind == WorkDay::Shortened)
            continue;
        CalendarEvent e;
        e.date = d.date;
        e.kind = ExportKind::Production;
        // Every remaining kind other than a moved working day is written as a day off.
        const bool worked = d.kind == WorkDay::MovedWorkingDay;
        e.summary =
            worked ? QStringLiteral("Рабочий день (перенос)") : QStringLiteral("Выходной день");
        // The suffix is part of the identity: a date that turns from a day off into a working day
        // gets a new UID.
        e.uid = QStringLiteral("%1-%2@kovri")
                    .arg(QString::fromLatin1(icsDate(d.date)),
                         worked ? QStringLiteral("workday") : QStringLiteral("dayoff"));
        events.append(e);
    }
    return events;
}

QVector<CalendarEvent> calendarEvents(const QVector<CalendarRecord> &records, int year,
                                      EasterRule rule, ExportKinds kinds,
                                      const ProductionCalendar *production)
{
    QVector<CalendarEvent> events;
    // Added before the records, so after the stable sort production days stand first within their
    // date. A null pointer means the shipped calendar.
    if (kinds.testFlag(ExportKind::Production))
        events = productionEvents(production ? *production : ProductionCalendar::shipped(), year);
    const QDate easter = easterSunday(year, rule);
    for (const CalendarRecord &record : records) {
        const std::optional<ExportKind> kind = exportKindOf(record);
        if (!kind || !kinds.testFlag(*kind))
            continue;
        const QString summary = eventText(record, year);
        const QString digest = recordDigest(record);
        // One record can give several events: Friday the 13th comes in February, March and
        // November of 2026. The date in the UID keeps them distinct.
        for (const QDate &date : eventDatesInYear(record, year, easter)) {
            CalendarEvent e;
            e.date = date;
            e.summary = summary;
            e.kind = *kind;
            e.uid = QStringLiteral("%1-%2-%3@kovri")
                        .arg(QString::fromLatin1(icsDate(date)))
                        .arg(record.key)
                        .arg(digest);
            events.append(e);
        }
    }
    // Stability matters: events of one date keep the order in which they were added.
    std::stable_sort(
        events.begin(), events.end(),
        [](const CalendarEvent &a, const CalendarEvent &b) { return a.date < b.date; });
    return events;
}

QDateTime exportStamp()
{
    bool ok = false;
    // SOURCE_DATE_EPOCH is the usual variable for reproducible output: with it set, repeated
    // exports carry the same stamp. When it is unset or not a number, ok is false and the clock is
    // used.
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok)
        return QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Drops the milliseconds, since the stamp is written in whole seconds.
    return now.addMSecs(-now.time().msec());
}

QString escapeIcsText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        // iCalendar gives backslash, semicolon and comma a meaning of their own in text values.
        // Each source character is looked at once, so the backslashes added here are not escaped
        // again.
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case ';':
            out += QLatin1String("\\;");
            break;
        case ',':
            out += QLatin1String("\\,");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r': // a CRLF of the stored text is one line break
            break;
        default:
            // Other control characters are not allowed in a TEXT value.
            if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                out += QLatin1Char(' ');
            else
                out += c;
        }
    }
    return out;
}

QByteArray foldIcsLine(const QByteArray &line)
{
    // The iCalendar limit for a line, counted in octets without the line break; this is why the
    // function takes UTF-8 bytes and not a QString.
    constexpr qsizetype limit = 75;
    QByteArray out;
    out.reserve(line.size() + line.size() / 70 * 3 + 2);
    qsizetype pos = 0;
    bool first = true;
    // The body runs at least once, so an empty line still gets its line break.
    do {
        // A continuation piece spends one octet on its leading space.
        const qsizetype room = first ? limit : limit - 1;
        qsizetype end = std::min(pos + room, line.size());
        // Never end a piece inside a UTF-8 sequence: back up to the start of the character.
        if (end < line.size()) {
            // The byte at end would open the next piece; the form 10xxxxxx marks the middle of a
            // character. After "SUMMARY:" (8 bytes) and two-byte Cyrillic letters, position 75 is
            // such a byte, so the piece ends at 74. Keeping at least one byte makes the loop
            // advance even on malformed input.
            while (end > pos + 1 && (quint8(line.at(end)) & 0xC0) == 0x80)
                --end;
        }
        if (!first)
            out += ' ';
        out += line.mid(pos, end - pos);
        out += "\r\n";
        pos = end;
        first = false;
    } while (pos < line.size());
    return out;
}

QByteArray icsCalendar(const QVector<CalendarEvent> &events, const QDateTime &stamp,
                       const QString &title)
{
    QByteArray out;
    out.reserve(events.size() * 260 + 200);
    // Every line of the output goes through here, which gives each one its folding and its CRLF
    // ending.
    const auto line = [&out](const QString &text) { out += foldIcsLine(text.toUtf8()); };
    // The quoted T and Z are literal characters. Z declares UTC, so the stamp has to be converted
    // first.
    const QString dtstamp = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));

    line(QStringLiteral("BEGIN:VCALENDAR"));
    line(QStringLiteral("VERSION:2.0"));
    line(QStringLiteral("PRODID:-//kovri//Calendar export//RU"));
    line(QStringLiteral("CALSCALE:GREGORIAN"));
    line(QStringLiteral("METHOD:PUBLISH"));
    if (!title.isEmpty())
        line(QStringLiteral("X-WR-CALNAME:") + escapeIcsText(title));
    for (const CalendarEvent &e : events) {
        line(QStringLiteral("BEGIN:VEVENT"));
        // Written without escaping: the UIDs built above hold only digits, Latin letters, hyphens
        // and "@".
        line(QStringLiteral("UID:") + e.uid);
        line(QStringLiteral("DTSTAMP:") + dtstamp);
        line(QStringLiteral("DTSTART;VALUE=DATE:") + QString::fromLatin1(icsDate(e.date)));
        // The end date is exclusive in iCalendar, so a one-day event ends on the following day: 31
        // December 2026 is closed by 20270101.
        line(QStringLiteral("DTEND;VALUE=DATE:") + QString::fromLatin1(icsDate(e.date.addDays(1))));
        line(QStringLiteral("SUMMARY:") + escapeIcsText(e.summary));
        line(QStringLiteral("CATEGORIES:") + escapeIcsText(exportKindCategory(e.kind)));
        // A holiday does not make the user busy.
        line(QStringLiteral("TRANSP:TRANSPARENT"));
        line(QStringLiteral("END:VEVENT"));
    }
    line(QStringLiteral("END:VCALENDAR"));
    return out;
}

} // namespace Kovri::Calendar
