// How a calendar record's kind and day read in the holiday editor's list.

#include "calendar/eventtexts.h"

#include <QtTest>

using namespace Kovri::Calendar;

// Each row pairs a record's code and date with the two strings expected for them: eventDayText
// gives the day, eventKindName the kind.
class TestEventTexts : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QDate>("data"); // invalid: none stored
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("kind");
        const QDate none;
        QTest::newRow("anniversary keeps its year") << 0 << QDate(1961, 4, 12) << "12.04.1961"
                                                    << "Годовщина";
        // Codes 1 and 5 recur every year, so only day and month are printed and the stored year
        // 1900 must not show.
        QTest::newRow("yearly, code 5") << 5 << QDate(1900, 1, 1) << "01.01"
                                        << "Повторяющийся";
        QTest::newRow("yearly, code 1") << 1 << QDate(1900, 5, 9) << "09.05"
                                        << "Повторяющийся";
        QTest::newRow("yearly without a date") << 5 << none << ""
                                               << "Повторяющийся";
        // The date is a packed rule: year minus 1900 is the weekday counted from Monday as 1, the
        // month is itself, and the day is which occurrence. 2 March 1902 therefore reads as the
        // second Tuesday of March.
        QTest::newRow("weekday rule, masculine") << 2 << QDate(1902, 3, 2) << "2-й вторник марта"
                                                 << "Неопределенный";
        QTest::newRow("weekday rule, feminine") << 2 << QDate(1903, 11, 1) << "1-я среда ноября"
                                                << "Неопределенный";
        QTest::newRow("weekday rule, neuter") << 2 << QDate(1907, 6, 3) << "3-е воскресенье июня"
                                              << "Неопределенный";
        // Day 5 means the last such weekday of the month, not the fifth. The word for "last"
        // follows the weekday's gender, as the ordinals do.
        QTest::newRow("last Monday") << 2 << QDate(1901, 5, 5) << "последний понедельник мая"
                                     << "Неопределенный";
        QTest::newRow("last Friday") << 2 << QDate(1905, 12, 5) << "последняя пятница декабря"
                                     << "Неопределенный";
        // 1900 unpacks to weekday 0, outside 1 to 7, so the text falls back to the full stored
        // date.
        QTest::newRow("weekday rule naming no weekday") << 2 << QDate(1900, 3, 2) << "02.03.1900"
                                                        << "Неопределенный";
        QTest::newRow("Friday the 13th uses no date") << 3 << QDate(2026, 2, 13) << ""
                                                      << "Пятница 13-е";
        QTest::newRow("Easter itself") << 100 << none << "Пасха"
                                       << "Событие от пасхи";
        // Codes 101 to 1000 lie before Easter by code minus 100 days, higher ones after it by code
        // minus 1000: 103 is 3 days before, 1049 is 49 days after.
        QTest::newRow("1 day before") << 101 << none << "за 1 день до Пасхи"
                                      << "Событие от пасхи";
        QTest::newRow("3 days before") << 103 << none << "за 3 дня до Пасхи"
                                       << "Событие от пасхи";
        // 11 ends in 1 yet takes "дней", so the plural cannot be picked from the last digit alone.
        QTest::newRow("11 days before") << 111 << none << "за 11 дней до Пасхи"
                                        << "Событие от пасхи";
        QTest::newRow("900 days before, the last code") << 1000 << none << "за 900 дней до Пасхи"
                                                        << "Событие от пасхи";
        QTest::newRow("1 day after") << 1001 << none << "через 1 день после Пасхи"
                                     << "Событие от пасхи";
        QTest::newRow("49 days after") << 1049 << none << "через 49 дней после Пасхи"
                                       << "Событие от пасхи";
        QTest::newRow("a code never shown") << 7 << QDate(1900, 1, 1) << "01.01.1900"
                                            << "код 7";
        QTest::newRow("a negative code") << -1 << none << ""
                                         << "код -1";
    }

    void texts()
    {
        QFETCH(int, flag);
        QFETCH(QDate, data);
        QFETCH(QString, day);
        QFETCH(QString, kind);
        // An invalid QDate in the row stands for an empty optional, the form eventDayText takes
        // for a record without a date.
        QCOMPARE(eventDayText(flag, data.isValid() ? std::optional<QDate>(data) : std::nullopt),
                 day);
        QCOMPARE(eventKindName(flag), kind);
    }
};

QTEST_GUILESS_MAIN(TestEventTexts)
#include "tst_eventtexts.moc"
