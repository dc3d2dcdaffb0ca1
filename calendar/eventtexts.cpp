/*
 * Describes a record in Russian words from its flag and stored date: the name of its kind and the
 * day it falls on. It states the rule itself and never works out a date for a particular year.
 * Both public functions classify the flag through eventKind, so the texts follow the same grouping
 * as the holidays page.
 */
#include "calendar/eventtexts.h"

#include "calendar/events.h"

#include <QStringList>

namespace Kovri::Calendar {

namespace {

QString fullDate(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString weekdayRuleText(const QDate &d)
{
    // Day = occurrence (5 = last), year = 1900 + weekday from Monday.
    static const struct
    {
        const char *name;
        int gender; // 0 masculine, 1 feminine, 2 neuter: the ordinal agrees with it
    } weekdays[] = {{"понедельник", 0}, {"вторник", 0}, {"среда", 1},      {"четверг", 0},
                    {"пятница", 1},     {"суббота", 1}, {"воскресенье", 2}};
    static const char *const months[] = {"января",   "февраля", "марта",  "апреля",
                                         "мая",      "июня",    "июля",   "августа",
                                         "сентября", "октября", "ноября", "декабря"};
    // Indexed by gender, as is the table of words for "last" below.
    static const char *const endings[] = {"-й", "-я", "-е"};
    static const char *const last[] = {"последний", "последняя", "последнее"};
    const int weekday = d.year() - 1900;
    const int occurrence = d.day();
    // The weekday test keeps the table index within its seven rows. An occurrence of 6 or more has
    // no wording, so the stored date is shown instead.
    if (weekday < 1 || weekday > 7 || (occurrence > 4 && occurrence != 5))
        return fullDate(d);
    const auto &w = weekdays[weekday - 1];
    // 2 March 1903 has weekday 3, a feminine noun, and occurrence 2, which gives "2-я среда
    // марта"; 5 May 1901 gives "последний понедельник мая".
    const QString ordinal =
        occurrence == 5 ? QString::fromUtf8(last[w.gender])
                        : QString::number(occurrence) + QString::fromUtf8(endings[w.gender]);
    return ordinal + QLatin1Char(' ') + QString::fromUtf8(w.name) + QLatin1Char(' ') +
           QString::fromUtf8(months[d.month() - 1]);
}

// "1 день", "2 дня", "5 дней", "21 день", "11 дней".
QString days(qint64 n)
{
    // The second value holds the last two digits, not the tens digit, so that 11 to 14 can be told
    // apart in any hundred: 21 gives "день", 112 gives "дней".
    const qint64 ones = n % 10, tens = n % 100;
    const char *word = (ones == 1 && tens != 11)                              ? "день"
                       : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? "дня"
                                                                              : "дней";
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(word);
}

} // namespace

QString eventKindName(int flag)
{
    switch (eventKind(flag)) {
    case EventKind::Anniversary:
        return QStringLiteral("Годовщина");
    case EventKind::FixedDate:
        return QStringLiteral("Повторяющийся");
    case EventKind::WeekdayRule:
        return QStringLiteral("Неопределенный");
    case EventKind::FridayThe13th:
        return QStringLiteral("Пятница 13-е");
    case EventKind::BeforeEaster:
    case EventKind::AfterEaster:
        return QStringLiteral("Событие от пасхи");
    case EventKind::Ignored:
        break;
    }
    return QStringLiteral("код %1").arg(flag);
}

QString eventDayText(int flag, const std::optional<QDate> &data)
{
    // These kinds come before the check of the date because their text does not depend on it; a
    // record without a date still gets its distance from Easter.
    switch (eventKind(flag)) {
    case EventKind::BeforeEaster:
        // Code 100 is Easter itself and would otherwise read as zero days before it.
        return flag == 100 ? QStringLiteral("Пасха")
                           : QStringLiteral("за %1 до Пасхи").arg(days(flag - 100));
    case EventKind::AfterEaster:
        return QStringLiteral("через %1 после Пасхи").arg(days(qint64(flag) - 1000));
    case EventKind::FridayThe13th:
        return QString();
    default:
        break;
    }
    // Unlike refresh, which reads a missing date as 30 December 1899, the list leaves the text
    // empty.
    if (!data || !data->isValid())
        return QString();
    switch (eventKind(flag)) {
    case EventKind::FixedDate:
        // The year is left out because it plays no part in when a fixed date recurs.
        return data->toString(QStringLiteral("dd.MM"));
    case EventKind::WeekdayRule:
        return weekdayRuleText(*data);
    default:
        // Reached by anniversaries, whose year matters, and by codes of no known kind.
        return fullDate(*data);
    }
}

} // namespace Kovri::Calendar
