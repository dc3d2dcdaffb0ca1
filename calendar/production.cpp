/*
 * Works out which days of a year are worked, off or shortened. read() takes transfers and
 * shortened days from text into m_years, first from the built-in text and then from an optional
 * file, and year() combines them with the public holidays into a table of the days that differ
 * from an ordinary week. The table is kept per year in m_cache, from which read() drops the years
 * it replaces. Single days, counts and listings are looked up in that table, so they agree with
 * each other.
 */
#include "calendar/production.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace Kovri::Calendar {

namespace {

// Both years are inclusive. Periods given for the same date must not overlap, or publicHolidays
// would return that date twice.
struct HolidayRule
{
    int month;
    int day;
    int firstYear;
    int lastYear;
    const char *name;
};

// The non-working holidays and the years they were so: the Labour Code as amended in 1992, the
// Constitution Day from 1994, the Code of 2002, the new list of 2005 and the longer New Year
// holidays from 2013.
const HolidayRule holidayRules[] = {
    {1, 1, 1992, 2004, "Новый год"},
    {1, 2, 1992, 2004, "Новый год"},
    {1, 1, 2005, 9999, "Новогодние каникулы"},
    {1, 2, 2005, 9999, "Новогодние каникулы"},
    {1, 3, 2005, 9999, "Новогодние каникулы"},
    {1, 4, 2005, 9999, "Новогодние каникулы"},
    {1, 5, 2005, 9999, "Новогодние каникулы"},
    {1, 6, 2013, 9999, "Новогодние каникулы"},
    {1, 7, 1992, 9999, "Рождество Христово"},
    {1, 8, 2013, 9999, "Новогодние каникулы"},
    {2, 23, 2002, 9999, "День защитника Отечества"},
    {3, 8, 1992, 9999, "Международный женский день"},
    {5, 1, 1992, 9999, "Праздник Весны и Труда"},
    {5, 2, 1992, 2004, "Праздник Весны и Труда"},
    {5, 9, 1992, 9999, "День Победы"},
    {6, 12, 1992, 9999, "День России"},
    {11, 4, 2005, 9999, "День народного единства"},
    {11, 7, 1992, 2004, "День согласия и примирения"},
    {11, 8, 1992, 2001, "День согласия и примирения"},
    {12, 12, 1994, 2004, "День Конституции"},
};

bool isWeekend(const QDate &d)
{
    return d.dayOfWeek() >= 6;
}

QString shortDate(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

const char *const monthNames[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                  "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
const char *const quarterNames[] = {"I квартал", "II квартал", "III квартал", "IV квартал"};

QString countsLine(const QString &title, const WorkCounts &c)
{
    // Each arg call fills the lowest place marker left, so the calls must keep this order.
    return QStringLiteral("%1: календарных дней %2, рабочих %3, выходных и праздничных %4, часов "
                          "при 40-часовой неделе %5")
        .arg(title)
        .arg(c.calendarDays)
        .arg(c.workingDays)
        .arg(c.offDays)
        .arg(c.hours40());
}

} // namespace

QVector<QPair<QDate, QString>> publicHolidays(int year)
{
    QVector<QPair<QDate, QString>> out;
    for (const HolidayRule &r : holidayRules) {
        if (year >= r.firstYear && year <= r.lastYear)
            out.append({QDate(year, r.month, r.day), QString::fromUtf8(r.name)});
    }
    // year() takes the first entry of the next year's list for 1 January, so the order by date
    // matters. Before 1992 the list is empty.
    std::sort(out.begin(), out.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    return out;
}

extern const char shippedProductionData[];

ProductionCalendar ProductionCalendar::shipped()
{
    // Read once: every refresh of the holidays page and every export starts from it, and a copy
    // shares the data.
    static const ProductionCalendar data = [] {
        ProductionCalendar c;
        QString error;
        c.read(QString::fromUtf8(shippedProductionData), &error);
        Q_ASSERT(error.isEmpty());
        return c;
    }();
    return data;
}

// Takes a text whole or not at all: the lines are gathered in a local map, and a bad line returns
// before m_years changes. Dates must follow the line of their year; "2024-04-27 > 2024-04-29"
// under "2024:" makes that Saturday worked and the Monday off. A failure writes to *error, so it
// must not be null.
bool ProductionCalendar::read(const QString &text, QString *error)
{
    static const QRegularExpression yearLine(QStringLiteral("^(\\d{4})\\s*:\\s*(.*)$"));
    static const QRegularExpression transferLine(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})\\s*>\\s*(\\d{4}-\\d{2}-\\d{2})$"));
    static const QRegularExpression shortLine(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})\\s+сокращённый$"));

    QMap<int, YearData> years;
    // No valid date has the year 0, so a date before the first year line is refused.
    int current = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto bad = [&] {
            *error = QStringLiteral("строка %1 не читается: %2").arg(i + 1).arg(line);
            return false;
        };
        QRegularExpressionMatch m = yearLine.match(line);
        if (m.hasMatch()) {
            current = m.captured(1).toInt();
            // A second line for the same year in one text starts it afresh and drops what was
            // gathered for it so far.
            years[current] = YearData{m.captured(2).trimmed(), {}, {}};
            continue;
        }
        const auto inYear = [&](const QDate &d) { return d.isValid() && d.year() == current; };
        m = transferLine.match(line);
        if (m.hasMatch()) {
            const QDate from = QDate::fromString(m.captured(1), Qt::ISODate);
            const QDate to = QDate::fromString(m.captured(2), Qt::ISODate);
            // A day off moves from a weekend day to a weekday of the same year.
            if (!inYear(from) || !inYear(to) || !isWeekend(from) || isWeekend(to))
                return bad();
            years[current].transfers.append({from, to});
            continue;
        }
        m = shortLine.match(line);
        if (m.hasMatch()) {
            const QDate d = QDate::fromString(m.captured(1), Qt::ISODate);
            if (!inYear(d))
                return bad();
            years[current].shortened.append(d);
            continue;
        }
        return bad();
    }
    for (auto it = years.cbegin(); it != years.cend(); ++it) {
        // The new entry replaces the year's old one as a whole, without merging. A table depends
        // on no other year's decree, so dropping this one from the cache is enough. A year line
        // with nothing under it still makes the year known, and year() then shortens no days by
        // rule.
        m_years[it.key()] = it.value();
        m_cache.remove(it.key());
    }
    return true;
}

bool ProductionCalendar::readFile(const QString &path, QString *error)
{
    QFile file(path);
    // The file is optional: a missing one counts as success and leaves the calendar as it was.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    return read(QString::fromUtf8(file.readAll()), error);
}

// Years in the file override the built-in ones, and the others stay. If the file cannot be read,
// the built-in data is returned unchanged and *error tells why; on success *error is not touched.
ProductionCalendar productionCalendarFor(const QString &programFolder, QString *error)
{
    ProductionCalendar c = ProductionCalendar::shipped();
    const QString path = QDir(programFolder).filePath(QStringLiteral("db/production.txt"));
    QString why;
    if (!c.readFile(path, &why))
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
    return c;
}

bool ProductionCalendar::knows(int year) const
{
    return m_years.contains(year);
}

QString ProductionCalendar::source(int year) const
{
    return m_years.value(year).source;
}

// Although const, it fills m_cache on the first request for a year. The order of the steps
// matters, since kindOf sees only what is already in days: holidays, the decree, the Code's own
// moves, then the shortened days. The result refers into the cache, so use it before a call that
// may add or remove a year.
const QHash<QDate, ProductionDay> &ProductionCalendar::year(int y) const
{
    auto cached = m_cache.constFind(y);
    if (cached != m_cache.constEnd())
        return *cached;

    // Only the days that are not an ordinary weekday or weekend are kept.
    QHash<QDate, ProductionDay> days;
    const auto kindOf = [&](const QDate &d) {
        auto it = days.constFind(d);
        if (it != days.constEnd())
            return it->kind;
        return isWeekend(d) ? WorkDay::Weekend : WorkDay::Working;
    };

    const QVector<QPair<QDate, QString>> holidays = publicHolidays(y);
    for (const auto &h : holidays)
        days.insert(h.first, ProductionDay{h.first, WorkDay::Holiday, h.second, {}});

    const auto known = m_years.constFind(y);
    QVector<QDate> movedByDecree;
    if (known != m_years.constEnd()) {
        for (const auto &t : known->transfers) {
            // Remembered so that the Code's rule below does not move the same holiday a second
            // time.
            movedByDecree.append(t.first);
            // A weekend holiday stays off and lends its name to the new day, as in 6 January > 10
            // May 2024. An ordinary weekend day becomes a working day in exchange. The name is
            // looked up only for a holiday, whose entry exists; operator[] would insert a blank
            // entry for a missing date.
            const bool fromHoliday = kindOf(t.first) == WorkDay::Holiday;
            days.insert(t.second,
                        ProductionDay{t.second, WorkDay::MovedDayOff,
                                      fromHoliday ? days[t.first].holiday : QString(), t.first});
            if (!fromHoliday)
                days.insert(t.first,
                            ProductionDay{t.first, WorkDay::MovedWorkingDay, {}, t.second});
        }
    }

    // The Code's own rule: a holiday on a weekend gives the next working day off; since 2013 the
    // New Year days are left to the decree.
    for (const auto &h : holidays) {
        const QDate d = h.first;
        if (!isWeekend(d) || movedByDecree.contains(d) || (y >= 2013 && d.month() == 1))
            continue;
        QDate next = d.addDays(1);
        // Days given earlier in this loop count as taken. Without a decree, 1 January 2000, a
        // Saturday, skips the holiday on the 2nd and takes Monday the 3rd; 2 January then finds
        // the 3rd taken and gets the 4th.
        while (next.year() == y && kindOf(next) != WorkDay::Working)
            next = next.addDays(1);
        if (next.year() == y)
            days.insert(next, ProductionDay{next, WorkDay::MovedDayOff, h.second, d});
    }

    const auto shorten = [&](const QDate &d) {
        // A moved working day keeps its kind and pair and only gets the flag, or reason() would
        // lose the date it was exchanged with.
        auto it = days.find(d);
        if (it != days.end() && it->kind == WorkDay::MovedWorkingDay)
            it->shortened = true;
        else
            days.insert(d, ProductionDay{d, WorkDay::Shortened, {}, {}});
    };
    if (known != m_years.constEnd()) {
        for (const QDate &d : known->shortened)
            shorten(d);
    } else {
        // Without a decree: the working day right before a holiday, the next 1 January included.
        const QVector<QPair<QDate, QString>> nextYear = publicHolidays(y + 1);
        for (QDate d(y, 1, 1); d.year() == y; d = d.addDays(1)) {
            const QDate next = d.addDays(1);
            // Only a holiday itself shortens the day before it, not a moved day off. The next 1
            // January lies outside this table, so it is checked against nextYear.
            const bool holidayNext = next.year() == y
                                         ? kindOf(next) == WorkDay::Holiday
                                         : !nextYear.isEmpty() && nextYear.first().first == next;
            if (holidayNext && kindOf(d) == WorkDay::Working)
                shorten(d);
        }
    }
    return *m_cache.insert(y, days);
}

ProductionDay ProductionCalendar::day(const QDate &date) const
{
    const QHash<QDate, ProductionDay> &days = year(date.year());
    auto it = days.constFind(date);
    if (it != days.constEnd())
        return *it;
    // A date missing from the table is an ordinary day, so the weekday alone decides.
    return ProductionDay{date, isWeekend(date) ? WorkDay::Weekend : WorkDay::Working, {}, {}};
}

QVector<ProductionDay> ProductionCalendar::differences(int y) const
{
    QVector<ProductionDay> out;
    for (const ProductionDay &d : year(y)) {
        // A holiday on a weekend is off anyway.
        if (d.kind == WorkDay::Holiday && isWeekend(d.date))
            continue;
        out.append(d);
    }
    // QHash iterates in no useful order, so the days have to be sorted by date.
    std::sort(out.begin(), out.end(),
              [](const ProductionDay &a, const ProductionDay &b) { return a.date < b.date; });
    return out;
}

WorkCounts ProductionCalendar::counts(const QDate &from, const QDate &to) const
{
    WorkCounts c;
    // Both ends are counted, and a range with from after to gives zeros. day() picks the table by
    // the date's own year, so a range may cross New Year.
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        const ProductionDay p = day(d);
        ++c.calendarDays;
        if (p.isOff()) {
            ++c.offDays;
        } else {
            ++c.workingDays;
            // A shortened day shows either as a kind of its own or, on a moved working day, as the
            // flag.
            if (p.kind == WorkDay::Shortened || p.shortened)
                ++c.shortenedDays;
        }
    }
    return c;
}

// pair is the other date of an exchange. With 27.04.2024 > 29.04.2024 the Monday reads "перенос
// выходного с 27.04.2024" and the Saturday "перенос выходного на 29.04.2024". Ordinary days give
// an empty string.
QString ProductionCalendar::reason(const ProductionDay &d)
{
    switch (d.kind) {
    case WorkDay::Holiday:
        return d.holiday;
    case WorkDay::MovedDayOff:
        if (!d.holiday.isEmpty())
            return QStringLiteral("перенос праздника %1 (%2)").arg(shortDate(d.pair), d.holiday);
        return QStringLiteral("перенос выходного с %1").arg(shortDate(d.pair));
    case WorkDay::MovedWorkingDay:
        return QStringLiteral("перенос выходного на %1").arg(shortDate(d.pair)) +
               (d.shortened ? QStringLiteral(", предпраздничный день") : QString());
    case WorkDay::Shortened:
        return QStringLiteral("предпраздничный день");
    case WorkDay::Working:
    case WorkDay::Weekend:
        break;
    }
    return QString();
}

QString ProductionCalendar::dayText(const ProductionDay &d)
{
    switch (d.kind) {
    case WorkDay::Weekend:
    case WorkDay::Holiday:
    case WorkDay::MovedDayOff:
        return QStringLiteral("выходной день");
    case WorkDay::MovedWorkingDay:
        // Day and month are enough here, as read() accepts only exchanges within one year.
        return QStringLiteral("рабочий день (перенесён с %1)")
                   .arg(d.pair.toString(QStringLiteral("dd.MM"))) +
               (d.shortened ? QStringLiteral(", сокращённый") : QString());
    case WorkDay::Shortened:
        return QStringLiteral("сокращённый рабочий день");
    case WorkDay::Working:
        break;
    }
    return QStringLiteral("рабочий день");
}

// Puts the differing days first, each as date, word, tab and reason, then the counts by month, by
// quarter and for the year. Each period ends one day before the next one starts, which finds month
// ends in leap years too: 1 February 2024 leads to 1 March and back to 29 February.
QStringList ProductionCalendar::listing(int y) const
{
    QStringList out;
    for (const ProductionDay &d : differences(y)) {
        const char *word = d.kind == WorkDay::MovedWorkingDay ? "рабочий"
                           : d.kind == WorkDay::Shortened     ? "сокращённый"
                                                              : "выходной";
        out.append(d.date.toString(Qt::ISODate) + QLatin1Char(' ') + QString::fromUtf8(word) +
                   QLatin1Char('\t') + reason(d));
    }
    for (int m = 1; m <= 12; ++m) {
        const QDate first(y, m, 1);
        out.append(countsLine(QString::fromUtf8(monthNames[m - 1]),
                              counts(first, first.addMonths(1).addDays(-1))));
    }
    for (int q = 0; q < 4; ++q) {
        const QDate first(y, q * 3 + 1, 1);
        out.append(countsLine(QString::fromUtf8(quarterNames[q]),
                              counts(first, first.addMonths(3).addDays(-1))));
    }
    out.append(countsLine(QStringLiteral("Год"), counts(QDate(y, 1, 1), QDate(y, 12, 31))));
    if (!knows(y)) {
        out.append(QStringLiteral("Постановление о переносе выходных дней на %1 год неизвестно: "
                                  "дни по правилу Трудового кодекса")
                       .arg(y));
    }
    return out;
}

} // namespace Kovri::Calendar
