// Prints how long the holidays page's refresh takes over a large calendar, and how long the
// Easter search takes, and how long a year's iCalendar export takes, and what reading the
// folder's production file adds to a refresh. Targets: 50 ms for 10,000
// records, 1 ms for the Easter search, 200 ms for the export of 10,000 records.

#include "calendar/easter.h"
#include "calendar/events.h"
#include "calendar/icalendar.h"
#include "calendar/production.h"
#include "calendar/timezones.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Kovri;

using namespace Kovri::Calendar;

namespace {

// A calendar of every kind in the proportions a well-filled one has: mostly fixed dates and
// anniversaries, some weekday rules and Easter feasts, a few Friday-the-13th records, and a few
// records without a date. Sorted by `data` as the page's query gives them, empty ones first.
QVector<CalendarRecord> makeCalendar(int count)
{
    QVector<CalendarRecord> records;
    records.reserve(count);
    quint32 state = 12345;
    const auto next = [&state](int bound) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % quint32(bound));
    };
    for (int i = 0; i < count; ++i) {
        CalendarRecord r;
        r.opis = QStringLiteral("Событие номер %1 с описанием средней длины").arg(i);
        const int pick = next(100);
        const QDate day = QDate(1900, 1, 1).addDays(next(365));
        if (pick < 40) {
            r.flag = next(2) ? 5 : 1;
            r.data = day;
        } else if (pick < 75) {
            r.flag = 0;
            r.data = QDate(1900 + next(127), day.month(), day.day());
        } else if (pick < 85) {
            r.flag = 2;
            r.data = QDate(1901 + next(7), 1 + next(12), 1 + next(5));
        } else if (pick < 95) {
            r.flag = next(2) ? 100 + next(60) : 1001 + next(60);
        } else if (pick < 98) {
            r.flag = 3;
        } else {
            r.flag = 1;
        }
        records.append(r);
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const CalendarRecord &a, const CalendarRecord &b) {
                         return a.data.value_or(QDate()) < b.data.value_or(QDate());
                     });
    return records;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    const int recordCount = 10000;
    RefreshInput input;
    input.records = makeCalendar(recordCount);
    input.now = QDateTime(QDate(2027, 4, 20), QTime(14, 30));
    input.chas = QString::number(
        timeZoneNames().indexOf(QStringLiteral("(UTC+03:00) Москва, Санкт-Петербург")));
    input.lat = QStringLiteral("55.75");
    input.lon = QStringLiteral("37.62");
    input.locale = QLocale(QLocale::Russian, QLocale::Russia);

    std::vector<double> refreshMs;
    int todayLines = 0;
    int comingLines = 0;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer timer;
        timer.start();
        const RefreshResult result = refresh(input);
        refreshMs.push_back(timer.nsecsElapsed() / 1e6);
        todayLines = result.today.size();
        comingLines = result.coming.size();
    }

    std::vector<double> easterUs;
    for (int year = 1900; year <= 2100; ++year) {
        QElapsedTimer timer;
        timer.start();
        const QDate easter = moonEaster(year);
        easterUs.push_back(timer.nsecsElapsed() / 1e3);
        if (!easter.isValid())
            return 1;
    }

    std::vector<double> exportMs;
    qsizetype exportBytes = 0;
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QByteArray file =
            icsCalendar(calendarEvents(input.records, 2027, EasterRule::Orthodox),
                        QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC), QString());
        exportMs.push_back(timer.nsecsElapsed() / 1e6);
        exportBytes = file.size();
    }

    // What the page's refresh spends on the folder's production file: the
    // shipped data alone, then with a file of ten years of moved days read
    // as the refresh reads it, with the week of days it shows.
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("db"));
    QByteArray production("# свои данные\n");
    for (int y = 2018; y < 2028; ++y) {
        production += QStringLiteral("\n%1: постановление\n").arg(y).toUtf8();
        // Two weekend days moved to weekdays, and a shortened day.
        for (const int month : {1, 11}) {
            QDate weekend(y, month, 1);
            while (weekend.dayOfWeek() < 6)
                weekend = weekend.addDays(1);
            production +=
                (weekend.toString(Qt::ISODate) + QStringLiteral(" > ") +
                 weekend.addDays(9 - weekend.dayOfWeek()).toString(Qt::ISODate) + QLatin1Char('\n'))
                    .toUtf8();
        }
        production += QStringLiteral("%1-12-30 сокращённый\n").arg(y).toUtf8();
    }
    std::vector<double> shippedUs, withFileUs;
    for (int pass = 0; pass < 2; ++pass) {
        QFile::remove(QDir(folder.path()).filePath(QStringLiteral("db/production.txt")));
        if (pass == 1) {
            QFile f(QDir(folder.path()).filePath(QStringLiteral("db/production.txt")));
            if (!f.open(QIODevice::WriteOnly) || f.write(production) != production.size())
                return 1;
        }
        for (int run = 0; run < 101; ++run) {
            QElapsedTimer timer;
            timer.start();
            QString error;
            const ProductionCalendar work = productionCalendarFor(folder.path(), &error);
            int holidays = 0;
            for (int n = 0; n < 8; ++n)
                holidays += work.day(QDate(2027, 4, 20).addDays(n)).kind == WorkDay::Holiday;
            (pass == 0 ? shippedUs : withFileUs).push_back(timer.nsecsElapsed() / 1e3);
            if (!error.isEmpty() || holidays < 0) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
        }
    }

    std::printf("refresh, %d records (%d today, %d coming lines): median %.2f ms, worst %.2f ms "
                "(target 50 ms)\n",
                recordCount, todayLines, comingLines, median(refreshMs),
                *std::max_element(refreshMs.begin(), refreshMs.end()));
    std::printf("Easter search by the moon, years 1900-2100: median %.1f us, worst %.1f us "
                "(target 1 ms)\n",
                median(easterUs), *std::max_element(easterUs.begin(), easterUs.end()));
    std::printf(
        "iCalendar export of a year, %d records (%lld bytes): median %.2f ms, worst %.2f ms "
        "(target 200 ms)\n",
        recordCount, static_cast<long long>(exportBytes), median(exportMs),
        *std::max_element(exportMs.begin(), exportMs.end()));
    std::printf("production calendar on a refresh: shipped data alone median %.1f us; with a "
                "%lld-byte db/production.txt median %.1f us, worst %.1f us\n",
                median(shippedUs), static_cast<long long>(production.size()), median(withFileUs),
                *std::max_element(withFileUs.begin(), withFileUs.end()));
    return 0;
}
