#pragma once

#include <QDate>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Kovri::Calendar {

/// What a day of the production calendar is.
enum class WorkDay
{
    Working,         // an ordinary weekday
    Weekend,         // an ordinary Saturday or Sunday
    Holiday,         // a public holiday of the Labour Code (also one falling on a weekend)
    MovedDayOff,     // a weekday off in exchange for a weekend day or a holiday on a weekend
    MovedWorkingDay, // a Saturday or Sunday worked in exchange for a weekday off
    Shortened,       // a working day an hour shorter before a holiday
};

struct ProductionDay
{
    QDate date;
    WorkDay kind = WorkDay::Working;
    /// Why the day is not ordinary: the holiday's name, or empty.
    QString holiday;
    /// The other day of a transfer: where a moved day off came from, or where the day off of a
    /// worked weekend day went.
    QDate pair;
    /// A worked weekend day that is also an hour shorter.
    bool shortened = false;

    bool isOff() const
    {
        return kind == WorkDay::Weekend || kind == WorkDay::Holiday || kind == WorkDay::MovedDayOff;
    }
};

/// Counts of a span of days, as accountants use them.
struct WorkCounts
{
    int calendarDays = 0;
    int workingDays = 0;
    int offDays = 0;
    int shortenedDays = 0;
    /// Hours of a 40-hour week: eight a working day, one less on a shortened one.
    int hours40() const { return workingDays * 8 - shortenedDays; }
};

/// The Russian production calendar: the Labour Code's holidays of each period since 1992, the
/// transfers and shortened days set for a year by decree (data, read from text), and for a year
/// without that data the Code's own rule.
class ProductionCalendar
{
public:
    /// The calendar with the data shipped with the program.
    static ProductionCalendar shipped();

    /// Adds the years of `text` (the format of the shipped data), each replacing what was known
    /// of that year. False with *error naming the line when a line cannot be read; nothing is
    /// taken then.
    bool read(const QString &text, QString *error);

    /// Reads a data file as read() does; a missing file is not an error.
    bool readFile(const QString &path, QString *error);

    /// Whether the year's decree is known; otherwise its days follow the rule alone.
    bool knows(int year) const;
    /// Where the year's data came from ("постановление ..."), empty for an unknown year.
    QString source(int year) const;

    ProductionDay day(const QDate &date) const;

    /// The days of the year that differ from an ordinary week: weekdays off, weekend days worked,
    /// shortened days, in date order.
    QVector<ProductionDay> differences(int year) const;

    /// Counts of the days from `from` to `to`, both included.
    WorkCounts counts(const QDate &from, const QDate &to) const;

    /// The terminal's listing of a year: one line per differing day ("YYYY-MM-DD выходной",
    /// "рабочий" or "сокращённый", a tab, the reason), then the counts of the months, the
    /// quarters and the year, and a note when the year's decree is not known.
    QStringList listing(int year) const;

    /// The day as the holidays page names it: "выходной день", "рабочий день (перенесён с
    /// DD.MM)", "сокращённый рабочий день" or "рабочий день".
    static QString dayText(const ProductionDay &day);

    /// The reason of a differing day as the listing gives it.
    static QString reason(const ProductionDay &day);

private:
    struct YearData
    {
        QString source;
        QVector<QPair<QDate, QDate>> transfers; // from, to
        QVector<QDate> shortened;
    };
    const QHash<QDate, ProductionDay> &year(int year) const;

    QMap<int, YearData> m_years;
    mutable QHash<int, QHash<QDate, ProductionDay>> m_cache;
};

/// The shipped data with that of the program folder's db/production.txt over it (a newer decree
/// brought by an update or copied in by the user). On a file that cannot be read, *error says why
/// and the shipped data alone is given.
ProductionCalendar productionCalendarFor(const QString &programFolder, QString *error);

/// The Labour Code's non-working holidays of a year, with their names.
QVector<QPair<QDate, QString>> publicHolidays(int year);

} // namespace Kovri::Calendar
