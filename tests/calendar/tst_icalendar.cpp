/*
 * Checks the way from calendar records to iCalendar text, first by its steps and then as a whole.
 * Line folding, text escaping and the sorting of records into export kinds are tested on their
 * own. calendarEvents then turns records, a year, an Easter rule and a choice of kinds into dated
 * events, and icsCalendar writes those events out with a time stamp and a title. The stamp is
 * passed in rather than read from the clock, which is what lets the last test compare two outputs
 * byte for byte.
 */
#include "calendar/icalendar.h"

#include <QStringDecoder>
#include <QtTest>

using namespace Kovri;

using namespace Kovri::Calendar;

namespace {

// Builds a record in one expression. A null data pointer leaves r.data as CalendarRecord
// initialises it, which is how the Easter and Friday records below are made; opis is read as UTF-8
// so that Cyrillic literals survive.
CalendarRecord record(qint64 key, const char *data, const char *opis, int flag)
{
    CalendarRecord r;
    r.key = key;
    if (data)
        r.data = QDate::fromString(QLatin1String(data), Qt::ISODate);
    r.opis = QString::fromUtf8(opis);
    r.flag = flag;
    return r;
}

// Keeps the order of the events, so a comparison with its result also checks the order within one
// day.
QStringList summariesOn(const QVector<CalendarEvent> &events, const QDate &day)
{
    QStringList out;
    for (const CalendarEvent &e : events) {
        if (e.date == day)
            out << e.summary;
    }
    return out;
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The conversion to QString is what runs the decoder, so hasError() has an answer only after
    // this line. A continuation octet without its lead octet, as left by a cut inside a letter,
    // counts as an error.
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

class TestICalendar : public QObject
{
    Q_OBJECT

private slots:
    void folding_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("pieces");
        QTest::newRow("empty") << QByteArray() << 1;
        QTest::newRow("short") << QByteArray("VERSION:2.0") << 1;
        // 75 octets is the limit for a line without its CRLF, so this one must stay whole and the
        // next row is the first to fold.
        QTest::newRow("75 octets") << QByteArray(75, 'a') << 1;
        QTest::newRow("76 octets") << QByteArray(76, 'a') << 2;
        // A continuation line spends one of its 75 octets on the leading space and carries 74 of
        // content. 75 + 74 = 149 fits in two pieces; one octet more needs a third.
        QTest::newRow("75 and 74 more") << QByteArray(149, 'a') << 2;
        QTest::newRow("75 and 75 more") << QByteArray(150, 'a') << 3;
        // One ASCII octet before, so that every two-octet letter straddles the 75th octet.
        QTest::newRow("Cyrillic across the fold")
            << ("S" + QStringLiteral("ж").repeated(120).toUtf8()) << 4;
        // The line has 8 + 30 × 9 = 278 octets. Four pieces hold up to 75 + 3 × 74 = 297, which
        // leaves room for cuts moved back so that no character is split.
        QTest::newRow("three- and four-octet characters")
            << ("SUMMARY:" + QStringLiteral("€ 😀 ").repeated(30).toUtf8()) << 4;
    }
    // Undoes the folding by hand and expects the input back, so the test fixes the rules of the
    // result and not the exact places of the cuts beyond the number of pieces.
    void folding()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, pieces);
        const QByteArray folded = foldIcsLine(line);
        QVERIFY(folded.endsWith("\r\n"));
        // The closing CRLF goes first, otherwise the split would yield an extra empty piece. An
        // empty line leaves an empty array here, which still splits into one piece.
        const QList<QByteArray> parts = folded.chopped(2).split('\n');
        QCOMPARE(parts.size(), pieces);
        QByteArray unfolded;
        for (int i = 0; i < parts.size(); ++i) {
            QByteArray part = parts[i];
            // The split at LF leaves the CR on each piece but the last, whose CR was removed with
            // the final line end. It must go before the length check, since the limit does not
            // count line ends.
            if (i + 1 < parts.size()) {
                QVERIFY(part.endsWith('\r'));
                part.chop(1);
            }
            QVERIFY2(part.size() <= 75, part.constData());
            // Every piece has to decode by itself: a cut between the octets of one letter would
            // still unfold correctly, so the final comparison alone could not catch it.
            QVERIFY2(isUtf8(part), part.constData());
            if (i > 0) {
                QVERIFY(part.startsWith(' '));
                // Exactly one space belongs to the fold. Any further space is content, as in the
                // row with spaces between its characters, and trimming it would break the
                // comparison.
                part.remove(0, 1);
            }
            unfolded += part;
        }
        QCOMPARE(unfolded, line);
    }

    void escaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain Cyrillic") << "Новый год"
                                        << "Новый год";
        QTest::newRow("comma and semicolon") << "Рождество, сочельник; пост"
                                             << "Рождество\\, сочельник\\; пост";
        // The input a\,b must gain one backslash for its own backslash and one for the comma,
        // three in all. Escaping the comma first and the backslashes afterwards would double the
        // new one too and give four.
        QTest::newRow("backslash first") << "a\\,b"
                                         << "a\\\\\\,b";
        // CRLF is a single break and becomes one \n sequence, the same as a lone LF.
        QTest::newRow("line breaks") << "раз\r\nдва\nтри"
                                     << "раз\\nдва\\nтри";
        QTest::newRow("colon stays") << "Покров: зима"
                                     << "Покров: зима";
    }
    void escaping()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(escapeIcsText(text), escaped);
    }

    void kinds_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("opis");
        QTest::addColumn<int>("kind"); // 0 for none
        // The column holds int so that "no kind" can be written as 0, hence the cast here and the
        // matching one in kinds().
        const auto k = [](ExportKind kind) { return int(kind); };
        QTest::newRow("anniversary") << 0 << "День космонавтики" << k(ExportKind::Anniversary);
        // A colon makes an omen only of fixed-date and Easter records; anniversaries and Friday
        // the 13th keep their kind whatever their text.
        QTest::newRow("anniversary with a colon")
            << 0 << "Первый полёт: Гагарин" << k(ExportKind::Anniversary);
        QTest::newRow("fixed 1") << 1 << "Новый год" << k(ExportKind::FixedDate);
        QTest::newRow("fixed 5") << 5 << "Новый год" << k(ExportKind::FixedDate);
        QTest::newRow("weekday") << 2 << "День геолога" << k(ExportKind::WeekdayRule);
        QTest::newRow("friday") << 3 << "Пятница: не начинай дел" << k(ExportKind::FridayThe13th);
        QTest::newRow("Easter") << 100 << "Пасха" << k(ExportKind::Easter);
        QTest::newRow("after Easter") << 1049 << "Троица" << k(ExportKind::Easter);
        QTest::newRow("omen of a fixed date")
            << 5 << "Покров: каков Покров, такова и зима" << k(ExportKind::FolkOmen);
        QTest::newRow("omen counted from Easter")
            << 1007 << "Красная горка: ясный день — к тёплому лету" << k(ExportKind::FolkOmen);
        // An omen needs text on both sides of the colon. With either side empty the record stays
        // an ordinary fixed date.
        QTest::newRow("colon without an omen") << 5 << "Покров:" << k(ExportKind::FixedDate);
        QTest::newRow("colon without a name") << 5 << ": зима" << k(ExportKind::FixedDate);
        // The text has the form of an omen, but the code is decided first: a code without a kind
        // gives no kind at all.
        QTest::newRow("code 4") << 4 << "Покров: зима" << 0;
        QTest::newRow("negative code") << -1 << "Новый год" << 0;
    }
    void kinds()
    {
        QFETCH(int, flag);
        QFETCH(QString, opis);
        QFETCH(int, kind);
        CalendarRecord r;
        r.flag = flag;
        r.opis = opis;
        const std::optional<ExportKind> got = exportKindOf(r);
        QCOMPARE(got ? int(*got) : 0, kind);
    }

    // Names must read back to the same kind. Since the loop runs over exportKinds(), a newly
    // listed kind is checked for its name and category at once, while the count below has to be
    // raised by hand.
    void kindNames()
    {
        for (ExportKind kind : exportKinds()) {
            QCOMPARE(exportKindFromName(exportKindName(kind)), std::optional<ExportKind>(kind));
            QVERIFY(!exportKindCategory(kind).isEmpty());
        }
        QCOMPARE(exportKinds().size(), 7);
        QVERIFY(!exportKindFromName(QStringLiteral("Omen")));
        // The production calendar goes out only when asked for.
        QVERIFY(!allExportKinds().testFlag(ExportKind::Production));
    }

    // Days off on weekdays and weekend days worked, all day, for a phone's calendar; the
    // shortened days are not days off and stay out.
    void productionKind()
    {
        const ProductionCalendar production = ProductionCalendar::shipped();
        // No records are passed, so the events counted below come from the production calendar
        // alone.
        const QVector<CalendarEvent> events =
            calendarEvents({}, 2024, EasterRule::Orthodox, ExportKind::Production, &production);
        QCOMPARE(events.size(), 20); // 17 weekdays off, 3 Saturdays worked
        QCOMPARE(events.first().date, QDate(2024, 1, 1));
        QCOMPARE(events.first().summary, QStringLiteral("Выходной день"));
        const auto saturday =
            std::find_if(events.begin(), events.end(),
                         [](const CalendarEvent &e) { return e.date == QDate(2024, 4, 27); });
        QVERIFY(saturday != events.end());
        QCOMPARE(saturday->summary, QStringLiteral("Рабочий день (перенос)"));
        // 8 May 2024 is a shortened working day, so it must yield no event.
        QVERIFY(std::none_of(events.begin(), events.end(),
                             [](const CalendarEvent &e) { return e.date == QDate(2024, 5, 8); }));
        const QByteArray file =
            icsCalendar(events, QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC),
                        QStringLiteral("Праздники 2024"));
        // Monday 29 April is the day off that goes with the worked Saturday 27 April checked
        // above.
        QVERIFY(file.contains("DTSTART;VALUE=DATE:20240429\r\n"));
        QVERIFY(file.contains("CATEGORIES:Производственный календарь\r\n"));
    }

    // The dates of each kind in a common and a leap year, as the day's lists give them.
    void datesOfTheYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("opis");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("summary");
        // Where the year has no 29 February the event moves back to the 28th. The number in the
        // summary is the plain difference of years, 2027 − 1996 = 31.
        QTest::newRow("29 February, common year")
            << 2027 << 0 << "1996-02-29"
            << "Иван" << QStringList{"2027-02-28"} << "Иван(31 годовщина)";
        QTest::newRow("29 February, leap year")
            << 2028 << 0 << "1996-02-29"
            << "Иван" << QStringList{"2028-02-29"} << "Иван(32 годовщина)";
        QTest::newRow("fixed 29 February, common year")
            << 2027 << 5 << "2000-02-29"
            << "Касьян" << QStringList{"2027-02-28"} << "Касьян";
        // The difference of years is not clamped: 2027 − 2030 gives −3, and the event is still
        // produced.
        QTest::newRow("anniversary in a later year")
            << 2027 << 0 << "2030-05-01"
            << "Будущее" << QStringList{"2027-05-01"} << "Будущее(-3 годовщина)";
        // A fixed-date record without a date is not dropped; it is expected on 30 December of the
        // year asked for.
        QTest::newRow("no date") << 2027 << 5 << ""
                                 << "Без даты" << QStringList{"2027-12-30"} << "Без даты";
        // 1901-12-05 unpacks to weekday 1, December, last occurrence. The Mondays of December 2027
        // are the 6th, 13th, 20th and 27th, so the 27th is expected.
        QTest::newRow("last Monday of December")
            << 2027 << 2 << "1901-12-05"
            << "Понедельник" << QStringList{"2027-12-27"} << "Понедельник";
        QTest::newRow("weekday outside 1 to 7") << 2027 << 2 << "1900-12-05"
                                                << "Никогда" << QStringList{} << "";
        QTest::newRow("Friday the 13th, 2027")
            << 2027 << 3 << ""
            << "Пятница" << QStringList{"2027-08-13"} << "Пятница";
        // One record may give several events in a year, here one for each Friday the 13th, in date
        // order.
        QTest::newRow("Friday the 13th, 2026")
            << 2026 << 3 << ""
            << "Пятница" << QStringList{"2026-02-13", "2026-03-13", "2026-11-13"} << "Пятница";
        // Western Easter 28 March 2027; 900 days before it is 9 October 2024, placed in 2027
        QTest::newRow("900 days before Easter")
            << 2027 << 1000 << ""
            << "Далеко" << QStringList{"2027-10-09"} << "Далеко";
        // Code 1001 is one day after Easter, and Western Easter of 2028 falls on 16 April. Under
        // the Orthodox rule, where it falls on the same day in that year, the row would read
        // alike.
        QTest::newRow("Easter Monday")
            << 2028 << 1001 << ""
            << "Понедельник" << QStringList{"2028-04-17"} << "Понедельник";
        QTest::newRow("ignored code") << 2027 << 4 << "1900-01-01"
                                      << "Нет" << QStringList{} << "";
    }
    void datesOfTheYear()
    {
        QFETCH(int, year);
        QFETCH(int, flag);
        QFETCH(QString, data);
        QFETCH(QString, opis);
        QFETCH(QStringList, dates);
        QFETCH(QString, summary);
        CalendarRecord r;
        r.key = 7;
        if (!data.isEmpty())
            r.data = QDate::fromString(data, Qt::ISODate);
        r.opis = opis;
        r.flag = flag;
        // Every row runs under the Western rule, so expected dates of Easter-based rows must be
        // worked out with it.
        const QVector<CalendarEvent> events = calendarEvents({r}, year, EasterRule::Western);
        QStringList got;
        for (const CalendarEvent &e : events) {
            got << e.date.toString(Qt::ISODate);
            // All events of one record carry the same summary. Rows that expect no events never
            // reach this comparison, and only their empty date list counts.
            QCOMPARE(e.summary, summary);
        }
        QCOMPARE(got, dates);
    }

    void orderAndChoiceOfKinds()
    {
        // The records are deliberately out of date order, with two on 7 January, so the result
        // shows both the sorting by date and the order kept within a day: record 2 before record
        // 4.
        const QVector<CalendarRecord> records = {
            record(1, "1900-12-31", "Канун", 5),
            record(2, "1900-01-07", "Рождество: метель — к поздней весне", 5),
            record(3, "1961-04-12", "Космонавтика", 0),
            record(4, "1900-01-07", "Рождество", 5),
            record(5, nullptr, "Пасха", 100),
        };
        const QVector<CalendarEvent> all = calendarEvents(records, 2027, EasterRule::Orthodox);
        QStringList order;
        for (const CalendarEvent &e : all)
            order << e.summary;
        QCOMPARE(order, (QStringList{"Рождество: метель — к поздней весне", "Рождество",
                                     "Космонавтика(66 годовщина)", "Пасха", "Канун"}));
        // Orthodox Easter of 2027 is 2 May, which also puts it after the April anniversary in the
        // list above.
        QCOMPARE(summariesOn(all, QDate(2027, 5, 2)), QStringList{"Пасха"});

        // Leaving out omens must drop only record 2; record 4 shares its date but is a plain fixed
        // date and stays.
        const QVector<CalendarEvent> noOmens =
            calendarEvents(records, 2027, EasterRule::Orthodox,
                           allExportKinds() & ~ExportKinds(ExportKind::FolkOmen));
        QCOMPARE(summariesOn(noOmens, QDate(2027, 1, 7)), QStringList{"Рождество"});
        const QVector<CalendarEvent> omens =
            calendarEvents(records, 2027, EasterRule::Orthodox, ExportKind::FolkOmen);
        QCOMPARE(omens.size(), 1);
        QCOMPARE(omens[0].kind, ExportKind::FolkOmen);
    }

    void stableUids()
    {
        const CalendarRecord a = record(12, "1900-03-08", "Женский день", 5);
        // value(0) returns a default event for an empty list instead of asserting, so a lost event
        // shows up as a failed check of the UID below.
        const QString uid = calendarEvents({a}, 2027, EasterRule::Moon).value(0).uid;
        QVERIFY(uid.endsWith(QStringLiteral("@kovri")));
        // The UID starts with the event's own date and the record's key, 8 March 2027 and 12. The
        // rest must depend on the text, because record b below differs from a in nothing else.
        QVERIFY(uid.startsWith(QStringLiteral("20270308-12-")));
        QCOMPARE(calendarEvents({a}, 2027, EasterRule::Moon).value(0).uid, uid);
        QVERIFY(calendarEvents({a}, 2028, EasterRule::Moon).value(0).uid != uid);
        // Another file's record 12 is another event.
        const CalendarRecord b = record(12, "1900-03-08", "День геолога", 5);
        QVERIFY(calendarEvents({b}, 2027, EasterRule::Moon).value(0).uid != uid);
        // Friday the 13th: one UID per day
        const QVector<CalendarEvent> fridays =
            calendarEvents({record(3, nullptr, "Пятница", 3)}, 2026, EasterRule::Moon);
        QCOMPARE(fridays.size(), 3);
        QVERIFY(fridays[0].uid != fridays[1].uid && fridays[1].uid != fridays[2].uid);
    }

    void wholeFile()
    {
        const QVector<CalendarRecord> records = {
            record(1, "1900-12-31", "Канун Нового года, ёлка; подарки", 5),
            record(2, "1900-01-01", "Новый год", 5),
        };
        // The single-digit hour, minute and second show that DTSTAMP pads each to two digits:
        // 9:05:07 is written as 090507.
        const QDateTime stamp(QDate(2026, 12, 30), QTime(9, 5, 7), Qt::UTC);
        const QByteArray file = icsCalendar(calendarEvents(records, 2027, EasterRule::Moon), stamp,
                                            QStringLiteral("Праздники 2027"));
        QVERIFY(isUtf8(file));
        QVERIFY(file.endsWith("END:VCALENDAR\r\n"));
        // Equal counts mean that no line feed stands without a carriage return before it.
        QCOMPARE(file.count("\n"), file.count("\r\n"));
        const QList<QByteArray> lines = file.chopped(2).split('\n');
        QCOMPARE(lines.value(0), QByteArray("BEGIN:VCALENDAR\r"));
        QVERIFY(lines.contains("VERSION:2.0\r"));
        QVERIFY(file.contains("\r\nPRODID:"));
        QCOMPARE(file.count("BEGIN:VEVENT\r\n"), 2);
        QCOMPARE(file.count("END:VEVENT\r\n"), 2);
        QCOMPARE(file.count("DTSTAMP:20261230T090507Z\r\n"), 2);
        // DTEND is the first day after the event, so an all-day event on 31 December ends on 1
        // January of the next year.
        QVERIFY(file.contains("DTSTART;VALUE=DATE:20271231\r\nDTEND;VALUE=DATE:20280101\r\n"));
        // Escaped, this line takes 68 octets and stays under the folding limit. A longer text
        // would be folded, and a plain search for it would fail.
        QVERIFY(file.contains(
            QStringLiteral("SUMMARY:Канун Нового года\\, ёлка\\; подарки\r\n").toUtf8()));
        QVERIFY(file.contains(QStringLiteral("CATEGORIES:Праздники\r\n").toUtf8()));
        // New Year first: the events go by date
        QVERIFY(file.indexOf("20270101") < file.indexOf("20271231"));
        QCOMPARE(icsCalendar(calendarEvents(records, 2027, EasterRule::Moon), stamp,
                             QStringLiteral("Праздники 2027")),
                 file);
    }
};

QTEST_GUILESS_MAIN(TestICalendar)
#include "tst_icalendar.moc"
