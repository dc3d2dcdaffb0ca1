/*
 * Checks the kovri-calendar tool on two levels: some tests call parseDaybookArguments and daybook
 * in this process and compare the returned lines, others start the built program with QProcess and
 * check its exit code, output and error text. They share one temporary program folder, which
 * initTestCase fills with ktch.ini and db/date.mdb. The test that rewrites ktch.ini puts the first
 * settings back, and those that need a production data file work in a folder of their own. Where
 * the page's contents are compared, the date is passed in, so the results do not depend on the day
 * of the run.
 */
#include "calendar/cli/daybook.h"
#include "calendar/timezones.h"
#include "tests/calendar/calendarfixture.h"

#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;

using namespace Kovri::Calendar;

// Qt Test calls initTestCase first and then the other private slots in the order they are
// declared. A slot whose name ends in _data fills the table of rows for the slot of the same name,
// which then runs once for each row.
class TestDaybook : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends in a slash, so file names are appended to it directly. Set in initTestCase, and empty
    // before that.
    QString m_folder;

    // Replaces the whole file, since opening with WriteOnly cuts it to nothing: a caller must pass
    // every section that the following run needs. The file is closed when f goes out of scope, so
    // its bytes are on the disk before daybook or the tool reads them.
    void writeIni(const QString &text)
    {
        QFile f(m_folder + QStringLiteral("ktch.ini"));
        f.open(QIODevice::WriteOnly);
        QStringEncoder enc("windows-1251");
        f.write(enc.encode(text));
    }

private slots:
    void initTestCase()
    {
        m_folder = m_dir.path() + QLatin1Char('/');
        QDir(m_folder).mkdir(QStringLiteral("db"));
        // The key chas holds a position in timeZoneNames(), not an offset in hours, so the
        // position is looked up by the zone's name and stays right if the list changes.
        const int moscow =
            timeZoneNames().indexOf(QStringLiteral("(UTC+03:00) Москва, Санкт-Петербург"));
        // indexOf gives -1 for a missing name. Failing here skips the tests instead of running
        // them with chas=-1.
        QVERIFY(moscow >= 0);
        writeIni(QStringLiteral(
                     "[sun]\r\nchas=%1\r\nlong=37,62\r\nlat=55,75\r\n[easter]\r\nrule=orthodox\r\n")
                     .arg(moscow));
        // The rows with a null date are feasts whose day follows from the Easter rule, so the
        // tests can move them by changing the rule. The 1961 row carries a real year, from which
        // the anniversary is counted. The row for 2 April is there to give the page of 1 April an
        // event for tomorrow.
        makeCalendarDatabase(
            m_folder,
            QStringLiteral(
                "('1900-04-01', 'День смеха', 5), ('1961-04-12', 'День космонавтики', 0), "
                "('1900-04-02', 'Международный день детской книги', 5), "
                "(null, 'Пасха', 100), (null, 'Вербное воскресенье', 107)"));
    }

    void printsThePage()
    {
        DaybookOptions o;
        // Starts as true so that the check below proves the parser clears it when --help is not
        // given.
        bool help = true;
        // The parser returns the reason for a refusal, so an empty string means the arguments were
        // accepted. The first item stands for the program's name, as in argv.
        QCOMPARE(parseDaybookArguments({"kovri-calendar", "--folder", m_folder, "--date",
                                        "2027-04-01", "--time", "12:00:00"},
                                       &o, &help),
                 QString());
        QVERIFY(!help);
        const QStringList lines = daybook(o);
        // value() gives an empty string past the end of the list, so a page that is too short
        // fails the comparison instead of stopping the program on a bad index.
        QCOMPARE(lines.value(0), QStringLiteral("События - СЕГОДНЯ"));
        QVERIFY2(lines.value(1).startsWith(QStringLiteral("Сегодня")) &&
                     lines.value(1).contains("День смеха"),
                 qPrintable(lines.join('\n')));
        // Above 0, because the heading of today's events and at least one line come before it. The
        // nearest event follows it directly: 2 April, one day after the date asked for.
        const int coming = lines.indexOf(QStringLiteral("События и приметы - очень скоро..."));
        QVERIFY(coming > 0);
        // Orthodox Easter is 2 May 2027: Palm Sunday on 25 April, 24 days ahead
        QVERIFY2(lines.value(coming + 1).startsWith(QStringLiteral("Завтра")),
                 qPrintable(lines.join('\n')));
        // 2027 - 1961 = 66.
        QVERIFY(lines.filter(QStringLiteral("День космонавтики"))
                    .value(0)
                    .contains(QStringLiteral("66 годовщина")));
        // Together with the next check this brackets how far the page looks ahead: a feast 24 days
        // away is listed, and once, while one 31 days away is not.
        QVERIFY(lines.filter(QStringLiteral("Вербное воскресенье")).size() == 1);
        QVERIFY(lines.filter(QStringLiteral("Пасха")).isEmpty()); // 31 days ahead
        QVERIFY(lines.contains(QStringLiteral("Часовой пояс +03:00")));
        const QStringList rise = lines.filter(QStringLiteral("Восход солнца в "));
        const QStringList set = lines.filter(QStringLiteral("Заход солнца в "));
        QCOMPARE(rise.size(), 1);
        QCOMPARE(set.size(), 1);
        // The sun's hour is padded to two places, so a morning hour has two spaces before it and
        // 19 has one. The moon's lines below are not padded.
        QVERIFY2(rise[0].startsWith(QStringLiteral("Восход солнца в  6:")), qPrintable(rise[0]));
        QVERIFY2(set[0].startsWith(QStringLiteral("Заход солнца в 19:")), qPrintable(set[0]));
        // After the sun's lines: the moon's rise, set and lit share, and civil twilight.
        QCOMPARE(lines.mid(lines.indexOf(set[0]) + 1),
                 (QStringList{"Восход луны в 4:33", "Заход луны в 12:23", "Освещённость луны 29 %",
                              "Гражданские сумерки с 5:24 до 19:45"}));
    }

    void placeAndRuleFromTheCommandLine()
    {
        // Every value given here differs from ktch.ini, which says Moscow, its zone and the
        // Orthodox rule, so the checks show that the command line wins over the file. The
        // longitude starts with a minus and must still be taken as a value, not as an option, and
        // the time is given without seconds.
        DaybookOptions o;
        bool help = false;
        QCOMPARE(parseDaybookArguments({"x", "--folder", m_folder, "--date", "2027-03-28", "--time",
                                        "10:00", "--lat", "51.5", "--long", "-0.12", "--zone", "1",
                                        "--easter", "moon"},
                                       &o, &help),
                 QString());
        const QStringList lines = daybook(o);
        // the moon rule gives 28 March 2027, Western Easter: today
        QVERIFY2(
            lines.filter(QStringLiteral("Пасха")).value(0).startsWith(QStringLiteral("Сегодня")),
            qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("Часовой пояс +01:00")));
        // The hour depends on the zone as well as the place: with the file's +03:00 the same
        // sunrise would be printed two hours later, at 8.
        QVERIFY(lines.filter(QStringLiteral("Восход солнца в  6:")).size() == 1);
    }

    // The rule of ktch.ini when the command line names none; a file without
    // [easter] (or with a rule the program does not know) counts the feasts
    // from the Orthodox Easter.
    void ruleFromTheSettingsFile_data()
    {
        // The text of easterSection is added to the end of ktch.ini as it stands. An empty
        // palmSunday means that the feast must not be on the page at all; otherwise its line must
        // begin with that text. From 1 April to 25 April is 24 days.
        QTest::addColumn<QString>("easterSection");
        QTest::addColumn<QString>("palmSunday");
        // 2027: Orthodox Easter 2 May, the moon rule 28 March.
        QTest::newRow("no [easter] section") << QString() << "Через 24";
        // The same word is refused after --easter, see badArguments; in the settings file it is
        // passed over and the default rule applies.
        QTest::newRow("unknown rule") << "[easter]\r\nrule=julian\r\n"
                                      << "Через 24";
        QTest::newRow("empty rule") << "[easter]\r\nrule=\r\n"
                                    << "Через 24";
        QTest::newRow("moon chosen") << "[easter]\r\nrule=moon\r\n" << QString();
    }
    void ruleFromTheSettingsFile()
    {
        QFETCH(QString, easterSection);
        QFETCH(QString, palmSunday);
        const int moscow =
            timeZoneNames().indexOf(QStringLiteral("(UTC+03:00) Москва, Санкт-Петербург"));
        // Written without an [easter] section of its own, so the row alone decides whether there
        // is one and what it says.
        writeIni(QStringLiteral("[sun]\r\nchas=%1\r\nlong=37,62\r\nlat=55,75\r\n").arg(moscow) +
                 easterSection);
        DaybookOptions o;
        bool help = false;
        QCOMPARE(parseDaybookArguments(
                     {"x", "--folder", m_folder, "--date", "2027-04-01", "--time", "12:00:00"}, &o,
                     &help),
                 QString());
        const QStringList lines = daybook(o);
        const QStringList palm = lines.filter(QStringLiteral("Вербное воскресенье"));
        if (palmSunday.isEmpty()) {
            // by the moon rule Palm Sunday was on 21 March, Easter on 28 March
            QVERIFY2(palm.isEmpty(), qPrintable(lines.join('\n')));
        } else {
            QCOMPARE(palm.size(), 1);
            QVERIFY2(palm[0].startsWith(palmSunday), qPrintable(palm[0]));
            QVERIFY2(palm[0].contains(QStringLiteral("(25.04.2027)")), qPrintable(palm[0]));
        }
        // Puts back the settings of initTestCase, because the tests after this one run the tool on
        // the same folder.
        writeIni(QStringLiteral(
                     "[sun]\r\nchas=%1\r\nlong=37,62\r\nlat=55,75\r\n[easter]\r\nrule=orthodox\r\n")
                     .arg(moscow));
    }

    void degreesAtTheBounds_data()
    {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lon");
        // A comma is accepted as the decimal sign, also after a minus.
        QTest::newRow("decimal commas") << "55,75"
                                        << "-37,6";
        // The bounds themselves belong to the range: -90 and 180 pass, while badArguments shows 91
        // and 181,5 refused.
        QTest::newRow("poles and the date line") << "-90"
                                                 << "180,0";
    }
    void degreesAtTheBounds()
    {
        QFETCH(QString, lat);
        QFETCH(QString, lon);
        DaybookOptions o;
        bool help = false;
        QCOMPARE(parseDaybookArguments({"x", "--folder", m_folder, "--lat", lat, "--long", lon}, &o,
                                       &help),
                 QString());
        // The options keep the text as it was typed, comma included, and not a converted number.
        // An option that was not stored reads as an empty string here and fails the comparison.
        QCOMPARE(o.lat.value_or(QString()), lat);
        QCOMPARE(o.lon.value_or(QString()), lon);
    }

    void badArguments_data()
    {
        // Each row is added after a valid --folder, so the row's own words are the sole reason for
        // the refusal.
        QTest::addColumn<QStringList>("args");
        QTest::newRow("bad date") << QStringList{"--date", "2027-02-30"};
        QTest::newRow("bad time") << QStringList{"--time", "25:00"};
        QTest::newRow("latitude out of range") << QStringList{"--lat", "91"};
        QTest::newRow("longitude not a number") << QStringList{"--long", "east"};
        // A decimal comma is a number, and its range is checked like a point's.
        QTest::newRow("latitude with a comma out of range") << QStringList{"--lat", "95,5"};
        QTest::newRow("latitude -95,5") << QStringList{"--lat", "-95,5"};
        QTest::newRow("longitude with a comma out of range") << QStringList{"--long", "181,5"};
        // Every comparison with nan is false, so a test for "below -90 or above 90" alone would
        // let it through; it needs a row of its own.
        QTest::newRow("latitude nan") << QStringList{"--lat", "nan"};
        QTest::newRow("longitude nan") << QStringList{"--long", "nan"};
        QTest::newRow("latitude infinite") << QStringList{"--lat", "inf"};
        QTest::newRow("zone not whole") << QStringList{"--zone", "3.5"};
        QTest::newRow("unknown rule") << QStringList{"--easter", "julian"};
        QTest::newRow("unknown option") << QStringList{"--colour", "red"};
        // The option is the last word, so nothing follows that could be its value.
        QTest::newRow("missing value") << QStringList{"--date"};
        QTest::newRow("production year before 1992") << QStringList{"--production", "1991"};
        QTest::newRow("production year not a number") << QStringList{"--production", "год"};
    }
    void badArguments()
    {
        QFETCH(QStringList, args);
        QProcess p;
        // The real program is started because the exit code and the split between output and error
        // text can be seen only from outside.
        p.start(QStringLiteral(KOVRI_CALENDAR_TOOL), QStringList{"--folder", m_folder} + args);
        QVERIFY(p.waitForFinished(10000));
        // Code 2 stands for a call that cannot be served as given, here and in notAProgramFolder;
        // data that cannot be read ends with 1.
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY(err.contains(QStringLiteral("Использование:")));
        // The reason, in the program's language, on the first line.
        QVERIFY2(err.section(QLatin1Char('\n'), 0, 0).contains(QRegularExpression("[а-яё]")),
                 qPrintable(err));
        // Nothing may go to the standard output on a refusal, so a caller that redirects it does
        // not take the message for a calendar.
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }

    // A folder that is not a program folder is said so, not printed as an
    // empty calendar.
    void notAProgramFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("folder that does not exist") << QStringLiteral("/nonexistent");
        // This folder exists and even holds date.mdb, but it has no ktch.ini.
        QTest::newRow("folder without settings") << m_dir.filePath(QStringLiteral("db"));
    }
    void notAProgramFolder()
    {
        QFETCH(QString, folder);
        // Both the printed page and the iCalendar export must refuse the folder, so each row is
        // run with and without --ics.
        for (const QStringList &extra : {QStringList{}, QStringList{"--ics", "2027"}}) {
            QProcess p;
            p.start(QStringLiteral(KOVRI_CALENDAR_TOOL), QStringList{"--folder", folder} + extra);
            QVERIFY(p.waitForFinished(10000));
            QCOMPARE(p.exitCode(), 2);
            const QString err = QString::fromUtf8(p.readAllStandardError());
            QVERIFY2(err.startsWith(QStringLiteral("kovri-calendar: ")), qPrintable(err));
            QVERIFY2(err.section(QLatin1Char('\n'), 0, 0).contains(folder), qPrintable(err));
            QVERIFY(p.readAllStandardOutput().isEmpty());
        }
    }

    // The year's days that differ from an ordinary week, then its counts; a data file in the
    // program folder brings a year the program does not know, and one that cannot be read is
    // said so instead of printing the rule's days as if they were the decree's.
    void productionCalendar()
    {
        // Runs the tool for one year and returns its output lines followed by its error lines in
        // one list, without the empty ones. A check on the number of lines therefore covers both
        // streams.
        const auto run = [](const QString &folder, const QString &year, int *code) {
            QProcess p;
            p.start(QStringLiteral(KOVRI_CALENDAR_TOOL),
                    {"--folder", folder, "--production", year});
            p.waitForFinished(10000);
            *code = p.exitCode();
            return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        int code = -1;
        QStringList lines = run(m_folder, "2024", &code);
        QCOMPARE(code, 0);
        QCOMPARE(lines.first(), QStringLiteral("2024-01-01 выходной\tНовогодние каникулы"));
        QVERIFY(
            lines.contains(QStringLiteral("2024-04-27 рабочий\tперенос выходного на 29.04.2024")));
        QVERIFY(lines.contains(QStringLiteral("2024-05-08 сокращённый\tпредпраздничный день")));
        // 2024 is a leap year, hence 366 days. The counts come after the list of days, so they are
        // looked for in the last line.
        QVERIFY(lines.last().startsWith(QStringLiteral("Год: календарных дней 366, рабочих 248,")));

        lines = run(m_folder, "2027", &code);
        QCOMPARE(code, 0);
        QVERIFY(lines.last().startsWith(
            QStringLiteral("Постановление о переносе выходных дней на 2027 год неизвестно")));
        // The same line is required further down, once a data file names this transfer. Its
        // absence here proves that it comes from the file and not from the built-in rule.
        QVERIFY(!lines.contains(QStringLiteral("2027-05-04 выходной\tперенос праздника 02.01.2027 "
                                               "(Новогодние каникулы)")));

        // A folder of its own, so that production.txt does not change what the other tests get
        // from the shared one. For this command ktch.ini is enough; the calendar database is not
        // copied.
        QTemporaryDir other;
        const QString folder = other.path() + QLatin1Char('/');
        QVERIFY(QFile::copy(m_folder + QStringLiteral("ktch.ini"),
                            folder + QStringLiteral("ktch.ini")));
        QDir(folder).mkdir(QStringLiteral("db"));
        QFile data(folder + QStringLiteral("db/production.txt"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("2027: постановление на пробу\n2027-01-02 > 2027-05-04\n");
        // Closing writes out the buffered bytes; without it the tool could find the file still
        // empty.
        data.close();
        lines = run(folder, "2027", &code);
        QCOMPARE(code, 0);
        QVERIFY(lines.contains(QStringLiteral("2027-05-04 выходной\tперенос праздника 02.01.2027 "
                                              "(Новогодние каникулы)")));
        // With the decree known from the file, the last line is the counts again and no longer the
        // notice that the decree is unknown.
        QVERIFY(lines.last().startsWith(QStringLiteral("Год: ")));

        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("2027: постановление на пробу\n2027-01-02 > 2027-01-03\n");
        data.close();
        lines = run(folder, "2027", &code);
        QCOMPARE(code, 1);
        // A single line over both streams: the reason, and none of the year's days.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(QStringLiteral("kovri-calendar: ")) &&
                     lines.first().contains(QStringLiteral("строка 2 не читается")),
                 qPrintable(lines.first()));
    }

    // A data file that cannot be read stops an export that carries the production calendar,
    // saying why, rather than sending the built-in days as if they were the file's; an export
    // without that kind does not read it.
    void icsWithBrokenProductionData_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("code");
        // The data file is the same in both rows; just the list of kinds decides whether it is
        // read and so whether the export fails.
        QTest::newRow("with the production calendar") << "fixed,production" << 1;
        QTest::newRow("without it") << "fixed" << 0;
    }
    void icsWithBrokenProductionData()
    {
        QFETCH(QString, kinds);
        QFETCH(int, code);
        QTemporaryDir other;
        const QString folder = other.path() + QLatin1Char('/');
        // Must come before the copying, since QFile::copy does not create missing folders.
        QDir(folder).mkdir(QStringLiteral("db"));
        for (const char *file : {"ktch.ini", "db/date.mdb"})
            QVERIFY(QFile::copy(m_folder + QLatin1String(file), folder + QLatin1String(file)));
        QFile data(folder + QStringLiteral("db/production.txt"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("2027: постановление на пробу\n2027-01-02 > 2027-01-03\n");
        data.close();
        QProcess p;
        p.start(QStringLiteral(KOVRI_CALENDAR_TOOL),
                {"--folder", folder, "--ics", "2027", "--kinds", kinds});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), code);
        const QByteArray out = p.readAllStandardOutput();
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (code == 0) {
            QVERIFY(out.startsWith("BEGIN:VCALENDAR"));
            // An empty error text shows that the broken file was not even mentioned when its kind
            // was not asked for.
            QCOMPARE(err, QString());
        } else {
            // The output must be wholly empty, not a calendar broken off after its first lines.
            QCOMPARE(out, QByteArray());
            QVERIFY2(err.startsWith(QStringLiteral("kovri-calendar: ")) &&
                         err.contains(QStringLiteral("production.txt")) &&
                         err.contains(QStringLiteral("строка 2 не читается")),
                     qPrintable(err));
        }
    }

    void helpAndRealRun()
    {
        QProcess p;
        p.start(QStringLiteral(KOVRI_CALENDAR_TOOL), {"--help"});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        // Help that was asked for goes to the standard output with code 0; the usage text after a
        // bad argument goes to the error stream with code 2.
        const QString help = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(help.contains(QStringLiteral("--easter")));
        QVERIFY(help.startsWith(QStringLiteral("Использование: kovri-calendar")));
        // Finds any part of the help text left in English; the second argument names the word in
        // the failure message.
        for (const char *english : {"Usage", "Prints", "default", "this text"})
            QVERIFY2(!help.contains(QLatin1String(english)), english);
        // The same QProcess can be started again because its first run has finished.
        p.start(QStringLiteral(KOVRI_CALENDAR_TOOL),
                {"--folder", m_folder, "--date", "2027-04-01"});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY(out.contains(QStringLiteral("День смеха")));
        QVERIFY(out.contains(QStringLiteral("Заход солнца в ")));
    }
};

// Creates a QCoreApplication, enough for QProcess and the tests here, so they run without a
// display.
QTEST_GUILESS_MAIN(TestDaybook)
#include "tst_daybook.moc"
