#include "calendar/easter.h"

#include "calendar/moon.h"

namespace Kovri::Calendar {

namespace {

// Julian day number of a date of the Julian calendar, counting the year from March so that the
// leap day falls at the end.
qint64 julianCalendarDayNumber(int year, int month, int day)
{
    const int a = (14 - month) / 12;
    const qint64 y = qint64(year) + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

} // namespace

QDate moonEasterFullMoon(int year)
{
    QDate date(year, 3, 21);
    if (!date.isValid())
        return QDate();
    // The phase window is 1.15 days wide and the age moves by one day per step, so a full moon
    // turns up within one lunation; the bound only guards against a broken calculator.
    for (int step = 0; step < 60; ++step) {
        date = date.addDays(1);
        if (isFullMoon(date.year(), date.month(), date.day()))
            return date;
    }
    return QDate();
}

QDate moonEaster(int year)
{
    const QDate fullMoon = moonEasterFullMoon(year);
    if (!fullMoon.isValid())
        return QDate();
    // dayOfWeek: 1 Monday … 7 Sunday; a Sunday moves on a whole week.
    return fullMoon.addDays(7 - fullMoon.dayOfWeek() % 7);
}

QDate orthodoxEaster(int year)
{
    if (year < 1)
        return QDate();
    // The Julian computus: the Paschal full moon from the 19-year cycle (d days after 21 March),
    // then the following Sunday from the 4- and 7-year cycles of the Julian weekdays.
    const int a = year % 4;
    const int b = year % 7;
    const int c = year % 19;
    const int d = (19 * c + 15) % 30;
    const int e = (2 * a + 4 * b - d + 34) % 7;
    const int month = (d + e + 114) / 31;
    const int day = (d + e + 114) % 31 + 1;
    return QDate::fromJulianDay(julianCalendarDayNumber(year, month, day));
}

QDate westernEaster(int year)
{
    if (year < 1)
        return QDate();
    // The Gregorian computus in its arithmetic form: golden number, solar and lunar century
    // corrections, the epact h, and l days from the Paschal full moon to Sunday.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QDate easterSunday(int year, EasterRule rule)
{
    switch (rule) {
    case EasterRule::Orthodox:
        return orthodoxEaster(year);
    case EasterRule::Western:
        return westernEaster(year);
    case EasterRule::Moon:
        break;
    }
    return moonEaster(year);
}

} // namespace Kovri::Calendar
