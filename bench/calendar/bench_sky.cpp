// Prints how long a year of the production calendar takes (the listing the terminal prints, from
// the built-in data and by the rule alone) and how long a year of the moon's and twilight's lines
// takes for Moscow and for Murmansk, where the search meets the polar cases.

#include "calendar/production.h"
#include "calendar/skyday.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <cstdio>

using namespace Kovri::Calendar;

namespace {

void productionYear(const char *what, const ProductionCalendar &c, int year)
{
    QElapsedTimer t;
    t.start();
    const QStringList lines = ProductionCalendar(c).listing(year);
    std::printf("production calendar %d (%s): %d lines in %.2f ms\n", year, what, int(lines.size()),
                t.nsecsElapsed() / 1e6);
}

void moonYear(const char *place, const SkyPlace &p)
{
    QElapsedTimer t;
    t.start();
    int lines = 0;
    for (QDate d(2027, 1, 1); d.year() == 2027; d = d.addDays(1))
        lines += int(moonAndTwilightLines(d, p, QDateTime(d, QTime(12, 0))).size());
    std::printf("moon and twilight lines of 2027, %s: %d lines in %.1f ms (%.3f ms a day)\n", place,
                lines, t.nsecsElapsed() / 1e6, t.nsecsElapsed() / 1e6 / 365);
}

} // namespace

int main()
{
    const ProductionCalendar shipped = ProductionCalendar::shipped();
    productionYear("decree", shipped, 2024);
    productionYear("rule", shipped, 2031);
    moonYear("Moscow", SkyPlace{55.7558, 37.6173, 3});
    moonYear("Murmansk", SkyPlace{68.97, 33.08, 3});
    return 0;
}
