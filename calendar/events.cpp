/*
 * Works out which calendar records fall on today and on the next 29 days, and writes the lines the
 * page shows for them. refresh drives it: it finds Easter for the current year, has eventDate
 * place each record in that year, and sorts the result by its distance from today. Coming lines
 * are worded by comingLine and then ordered by orderComingLines, which reads the day count back
 * out of the finished text, so the wording and the parsing must change together. No state is kept
 * between calls, and an Easter date passed in must belong to the same year as the other arguments.
 */
#include "calendar/events.h"

#include "calendar/timezones.h"

#include <array>

namespace Kovri::Calendar {

namespace {

const QString todayPrefix = QStringLiteral("Сегодня - ");

// A day and month placed in `year`; 29 February of a common year becomes 28 February.
QDate placeInYear(int year, int month, int day)
{
    // Without this, QDate(2023, 2, 29) would be invalid and refresh would drop the record in
    // common years.
    if (month == 2 && day == 29 && !QDate::isLeapYear(year))
        day = 28;
    return QDate(year, month, day);
}

QDate recordDate(const CalendarRecord &record)
{
    // A missing and an invalid date read alike, so callers can take day, month and year without a
    // check.
    if (record.data && record.data->isValid())
        return *record.data;
    return emptyCalendarDate();
}

// The group of a coming line in the page's order: 0 "Завтра", 1 "Послезавтра", n for
// "Через n " with n from 2 to 30, -1 for anything else.
int comingGroup(const QString &line)
{
    if (line.startsWith(QStringLiteral("Завтра")))
        return 0;
    if (line.startsWith(QStringLiteral("Послезавтра")))
        return 1;
    // The number starts at index 6, after a five-letter word and a blank; the length test keeps
    // at(7) in range.
    if (line.size() < 8 || line.at(5) != QLatin1Char(' '))
        return -1;
    // Only ASCII digits pass, because the value is taken by subtracting '0'.
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    int n = -1;
    // The blank after the number tells its length: "Через 5   дней" has it at index 7 and gives 5,
    // "Через 12 дней" has it at index 8 and gives 12.
    if (line.at(7) == QLatin1Char(' ') && digit(line.at(6)))
        n = line.at(6).unicode() - '0';
    else if (line.size() >= 9 && line.at(8) == QLatin1Char(' ') && digit(line.at(6)) &&
             digit(line.at(7)))
        n = (line.at(6).unicode() - '0') * 10 + (line.at(7).unicode() - '0');
    // The upper bound keeps the result a valid index into the 31 groups of orderComingLines.
    return n >= 2 && n <= 30 ? n : -1;
}

} // namespace

EventKind eventKind(int flag)
{
    switch (flag) {
    case 0:
        return EventKind::Anniversary;
    case 1:
    case 5:
        return EventKind::FixedDate;
    case 2:
        return EventKind::WeekdayRule;
    case 3:
        return EventKind::FridayThe13th;
    default:
        break;
    }
    // Both ends belong to this range: 100 is zero days before Easter, 1000 is 900 days before it,
    // and 1001 is the first code after it.
    if (flag >= 100 && flag <= 1000)
        return EventKind::BeforeEaster;
    if (flag > 1000)
        return EventKind::AfterEaster;
    return EventKind::Ignored;
}

QDate emptyCalendarDate()
{
    return QDate(1899, 12, 30);
}

std::optional<QDate> weekdayRuleDate(int year, int month, int occurrence, int weekday)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return std::nullopt;
    // Tested before the weekday, so an occurrence outside 1 to 5 gives day 1 even when the weekday
    // is bad too.
    if (occurrence < 1 || occurrence > 5)
        return first;
    // Both searches below stop only on a matching weekday, so a number no day can have must be
    // turned away first.
    if (weekday < 1 || weekday > 7)
        return std::nullopt;
    // The last weekday is found backwards from the end of the month, in at most six steps.
    if (occurrence == 5) {
        QDate day(year, month, first.daysInMonth());
        while (day.dayOfWeek() != weekday)
            day = day.addDays(-1);
        return day;
    }
    int found = 0;
    // Needs no end test: the first 28 days hold each weekday four times. For the second Wednesday
    // of March 2024 the count reaches 1 on the 6th and 2 on the 13th.
    for (QDate day = first;; day = day.addDays(1)) {
        if (day.dayOfWeek() == weekday && ++found == occurrence)
            return day;
    }
}

std::optional<QDate> eventDate(const CalendarRecord &record, int year, const QDate &easter)
{
    const QDate data = recordDate(record);
    switch (eventKind(record.flag)) {
    case EventKind::Anniversary:
    case EventKind::FixedDate:
        return placeInYear(year, data.month(), data.day());
    case EventKind::WeekdayRule:
        // Here the stored date is a code, not a day: 2 March 1903 means occurrence 2, month 3,
        // weekday 3, the second Wednesday of March.
        return weekdayRuleDate(year, data.month(), data.day(), data.year() - 1900);
    case EventKind::BeforeEaster:
    case EventKind::AfterEaster: {
        if (!easter.isValid())
            return std::nullopt;
        // Flag 107 gives -7 and flag 1049 gives 49; with Easter on 5 May 2024 the latter falls on
        // 23 June.
        const qint64 offset =
            record.flag > 1000 ? qint64(record.flag) - 1000 : -(qint64(record.flag) - 100);
        const QDate day = easter.addDays(offset);
        // A large offset can leave the year; only its day and month are kept. Flag 1300 counted
        // from 5 May 2024 reaches 1 March 2025 and is returned as 1 March 2024.
        return placeInYear(year, day.month(), day.day());
    }
    case EventKind::FridayThe13th:
    case EventKind::Ignored:
        break;
    }
    return std::nullopt;
}

bool isFridayThe13th(const QDate &day)
{
    return day.day() == 13 && day.dayOfWeek() == 5;
}

QString eventText(const CalendarRecord &record, int year)
{
    // An empty date counts from 1899, so in 2024 the suffix reads "(125 годовщина)".
    if (eventKind(record.flag) == EventKind::Anniversary)
        return record.opis + anniversarySuffix(year - recordDate(record).year());
    return record.opis;
}

QVector<QDate> eventDatesInYear(const CalendarRecord &record, int year, const QDate &easter)
{
    QVector<QDate> dates;
    // Handled apart because eventDate can return only one date and gives none for this kind.
    if (eventKind(record.flag) == EventKind::FridayThe13th) {
        for (int month = 1; month <= 12; ++month) {
            const QDate day(year, month, 13);
            if (isFridayThe13th(day))
                dates.append(day);
        }
        return dates;
    }
    const std::optional<QDate> date = eventDate(record, year, easter);
    if (date && date->isValid())
        dates.append(*date);
    return dates;
}

int daysToFridayThe13th(const QDate &today)
{
    // Two such Fridays can lie up to fourteen months apart, so the search may find nothing; the
    // 365 returned then is well outside the 29-day window of refresh.
    for (int k = 0; k <= 364; ++k) {
        if (isFridayThe13th(today.addDays(k)))
            return k;
    }
    return 365;
}

QString anniversarySuffix(int years)
{
    return QLatin1Char('(') + QString::number(years) + QStringLiteral(" годовщина)");
}

QString comingLine(int n, const QString &text, const QString &date, LineForm form)
{
    if (n == 1)
        return QStringLiteral("Завтра - ") + text;
    if (n == 2)
        return QStringLiteral("Послезавтра - ") + text;
    // The extra blanks of the one-digit rows keep the words in one column with the two-digit
    // rows.
    QString piece;
    // The word follows Russian number agreement, with 11 to 14 taking "дней" despite their last
    // digit. Every piece begins with a blank, which comingGroup needs to see where the number
    // ends.
    if (n == 3 || n == 4)
        piece = QStringLiteral("   дня   - ");
    else if (n >= 5 && n <= 9)
        piece = QStringLiteral("   дней - ");
    else if ((n >= 10 && n <= 20) || (n >= 25 && n <= 29))
        piece = QStringLiteral(" дней - ");
    else if (n == 21)
        piece = QStringLiteral(" день - ");
    else if (n >= 22 && n <= 24)
        piece = form == LineForm::Dated ? QStringLiteral("  дня  - ") : QStringLiteral(" дня  - ");
    else
        return QString();
    QString line = QStringLiteral("Через ") + QString::number(n) + piece;
    if (form != LineForm::Short)
        line += QLatin1Char('(') + date + QLatin1Char(')');
    return line + text;
}

QStringList orderComingLines(const QStringList &lines)
{
    // One bucket for each value of comingGroup, 0 to 30; appending in input order keeps lines of
    // the same day in record order.
    std::array<QStringList, 31> groups;
    for (const QString &line : lines) {
        const int group = comingGroup(line);
        if (group >= 0)
            groups[group].append(line);
    }
    QStringList ordered;
    ordered.reserve(lines.size());
    for (const QStringList &group : groups)
        ordered += group;
    return ordered;
}

RefreshResult refresh(const RefreshInput &input)
{
    RefreshResult result;
    const QDate today = input.now.date();
    const QTime clock = input.now.time();
    const int Y = today.year();
    const int M = today.month();
    const int D = today.day();
    // The time of day becomes a fraction of the day: the 5th at 18:00 is 5.75.
    const double dayWithFraction =
        D + clock.hour() / 24.0 + clock.minute() / 1440.0 + clock.second() / 86400.0;

    result.easter = easterSunday(Y, input.easterRule);

    MoonSettings settings;
    settings.zoneName = timeZoneNameAt(input.chas);
    settings.lat = input.lat;
    settings.lon = input.lon;
    result.moon = moonPanel(Y, M, dayWithFraction, dayOfYearNow(input.now), settings, input.locale);

    const QString dateFormat = input.locale.dateFormat(QLocale::ShortFormat);
    const bool todayIsFriday13 = isFridayThe13th(today);
    int fridayAhead = -1; // the same for every Friday-the-13th record; found on first need

    QStringList coming;
    for (const CalendarRecord &record : input.records) {
        // Runs before the kind is looked at, so it is called for ignored records as well.
        if (input.beforeEachRecord)
            input.beforeEachRecord();
        const EventKind kind = eventKind(record.flag);
        if (kind == EventKind::Ignored)
            continue;

        // This kind has no date from eventDate, so it is counted from today instead. On such a
        // Friday the distance is 0, which fails the test for the coming list, and the record
        // appears only under today.
        if (kind == EventKind::FridayThe13th) {
            if (todayIsFriday13)
                result.today.append(todayPrefix + eventText(record, Y));
            if (fridayAhead < 0)
                fridayAhead = daysToFridayThe13th(today);
            if (fridayAhead >= 1 && fridayAhead <= 29)
                coming.append(
                    comingLine(fridayAhead, eventText(record, Y), QString(), LineForm::Short));
            continue;
        }

        const std::optional<QDate> date = eventDate(record, Y, result.easter);
        if (!date || !date->isValid())
            continue;
        const QString text = eventText(record, Y);

        // Negative for an event already past this year; such a record goes into neither list.
        const qint64 n = today.daysTo(*date);
        if (n == 0) {
            result.today.append(todayPrefix + text);
        } else if (n >= 1 && n <= 29) {
            const LineForm form = kind == EventKind::BeforeEaster || kind == EventKind::AfterEaster
                                      ? LineForm::EasterDated
                                      : LineForm::Dated;
            coming.append(comingLine(int(n), text, input.locale.toString(*date, dateFormat), form));
        }
    }

    result.coming = orderComingLines(coming);
    result.showToday = !result.today.isEmpty();
    return result;
}

} // namespace Kovri::Calendar
