// "Экспорт в календарь (.ics)..." of the holidays page as the user drives it: the year and the
// kinds in the first dialog, typed and clicked, then the file; what lands on the disk.

#include "calendar/ui/calendarexportdialog.h"
#include "calendar/ui/holidayspage.h"
#include "controls/dialogfolders.h"
#include "controls/messages.h"
#include "tests/calendar/calendarfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;

using namespace Kovri::Calendar;

namespace {

// What the user does in the year-and-kinds dialog once it shows.
struct DialogSteps
{
    QString year;         // typed over the proposed year; empty keeps it
    QStringList untick;   // kinds whose box is clicked off
    bool cancel = false;  // Escape instead of Enter
    // Stays 0 if the dialog never shows, so a comparison with the expected year fails then.
    int proposedYear = 0; // read when the dialog shows
    // Read after the boxes are clicked, before the dialog is closed.
    bool saveEnabledAfter = true;
};

// Queues the user's actions and returns at once; they run in the event loop of the modal dialog
// that the export opens. Call it before the export, once per dialog, and keep `steps` alive until
// the export returns, as the lambda holds a reference to it.
void driveDialog(DialogSteps &steps)
{
    QTimer::singleShot(0, [&steps] {
        auto *dialog = qobject_cast<CalendarExportDialog *>(QApplication::activeModalWidget());
        // A failed check in here marks the test as failed but returns from the lambda only; the
        // test function itself goes on.
        QVERIFY(dialog);
        auto *year = dialog->findChild<QSpinBox *>(QStringLiteral("yearEdit"));
        QVERIFY(year);
        steps.proposedYear = year->value();
        if (!steps.year.isEmpty()) {
            year->setFocus();
            // Without the selection the typed digits would go into the proposed year instead of
            // replacing it.
            year->selectAll();
            QTest::keyClicks(year, steps.year);
        }
        for (const QString &kind : steps.untick) {
            // The boxes are found by object name: the kind "omen" has the box "omenBox".
            auto *box = dialog->findChild<QCheckBox *>(kind + QStringLiteral("Box"));
            QVERIFY2(box, qPrintable(kind));
            box->setFocus();
            // Space toggles the box rather than clearing it, so a kind whose box starts off is
            // ticked by being listed in `untick`.
            QTest::keyClick(box, Qt::Key_Space);
        }
        QPushButton *save = dialog->buttons->button(QDialogButtonBox::Ok);
        steps.saveEnabledAfter = save->isEnabled();
        // With saving disabled Enter could not accept the dialog, so Escape ends it and lets the
        // export return.
        if (steps.cancel || !save->isEnabled()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            // The focus may still be on the last box clicked; the year field gets it back so that
            // Return comes from there, as after typing a year.
            year->setFocus();
            QTest::keyClick(year, Qt::Key_Return);
        }
    });
}

} // namespace

// The tests follow one pattern: a page with a file chooser that answers in place of the save
// dialog, driveDialog() queued for the first dialog, a MessageRecorder, and then the export, which
// blocks until the dialog is closed. The recorder must exist before the export so that it catches
// the messages. The database is made once and shared; the tests only read it.
class TestHolidaysExport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends with a slash, because file names are appended to it directly.
    QString m_folder;

private slots:
    void initTestCase()
    {
        m_folder = m_dir.path() + QStringLiteral("/program/");
        // One row for each case the tests tell apart: a plain date, an anniversary counted from
        // 1961, an omen, Easter, and Friday the 13th. The last two have no date of their own and
        // must be worked out for the chosen year.
        makeCalendarDatabase(
            m_folder, QStringLiteral(
                          "('1900-01-01', 'Новый год', 5), ('1961-04-12', 'День космонавтики', 0), "
                          "('1900-10-14', 'Покров: каков Покров, такова и зима', 5), "
                          "(null, 'Пасха', 100), (null, 'Пятница, 13-е', 3)"));
    }

    void writesTheFile_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QStringList>("untick");
        QTest::addColumn<QStringList>("expected"); // lines the file must have
        QTest::addColumn<QStringList>("absent");   // lines it must not have
        // The year comes from the test's clock. 2027 - 1961 gives the 66; Orthodox Easter is 2
        // May, and 13 August is that year's only Friday the 13th.
        QTest::newRow("this year, everything")
            << QString() << QStringList()
            << QStringList{"DTSTART;VALUE=DATE:20270101",
                           "DTSTART;VALUE=DATE:20271014",
                           "SUMMARY:День космонавтики(66 годовщина)",
                           "DTSTART;VALUE=DATE:20270502",
                           "DTSTART;VALUE=DATE:20270813",
                           "CATEGORIES:Народные приметы"}
            << QStringList();
        // Friday 13 October stays while the omen of 14 October goes, so neighbouring dates show
        // that the kinds are filtered separately.
        QTest::newRow("a leap year typed, omens left out")
            << "2028" << QStringList{"omen"}
            << QStringList{"DTSTART;VALUE=DATE:20280101", "SUMMARY:День космонавтики(67 годовщина)",
                           "DTSTART;VALUE=DATE:20280416", "DTSTART;VALUE=DATE:20281013"}
            << QStringList{"CATEGORIES:Народные приметы", "DTSTART;VALUE=DATE:20281014"};
        // The production calendar is not listed because its box starts off; listing it would tick
        // it. 2030 - 1961 = 69.
        QTest::newRow("only the anniversaries")
            << "2030" << QStringList{"fixed", "weekday", "friday13", "easter", "omen"}
            << QStringList{"SUMMARY:День космонавтики(69 годовщина)"}
            << QStringList{"SUMMARY:Новый год", "SUMMARY:Пасха"};
    }
    // A data file of the folder that cannot be read, when the production calendar is to go out:
    // the error says which line, no file is asked for and none is written.
    void brokenProductionDataIsSaid()
    {
        QTemporaryDir other;
        const QString folder = other.path() + QLatin1Char('/');
        // QFile::copy() does not create folders, so "db" has to be there first.
        QDir(folder).mkdir(QStringLiteral("db"));
        QVERIFY(QFile::copy(m_folder + QStringLiteral("db/date.mdb"),
                            folder + QStringLiteral("db/date.mdb")));
        QFile data(folder + QStringLiteral("db/production.txt"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        // The first line heads the year; the second is the one the error has to name.
        data.write("2027: постановление на пробу\n2027-01-02 > 2027-01-03\n");
        data.close();
        HolidaysPage page;
        page.setClock([] { return QDateTime(QDate(2027, 6, 1), QTime(12, 0)); });
        bool asked = false;
        // Returns a usable path, so that an export that went on in spite of the error would leave
        // a file for the check below to find.
        page.setFileChooser([&](QWidget *, const QString &) {
            asked = true;
            return m_dir.filePath(QStringLiteral("broken.ics"));
        });
        DialogSteps steps;
        steps.untick = {QStringLiteral("production")}; // its box starts off: ticked on
        driveDialog(steps);
        Kovri::MessageRecorder messages;
        QCOMPARE(page.exportCalendar(folder, EasterRule::Orthodox), QString());
        QVERIFY(!asked);
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("broken.ics"))));
        QCOMPARE(messages.errors().size(), 1);
        QVERIFY2(messages.errors().first().contains(QStringLiteral("строка 2 не читается")) &&
                     messages.errors().first().contains(QStringLiteral("не записан")),
                 qPrintable(messages.errors().first()));
    }

    void writesTheFile()
    {
        QFETCH(QString, year);
        QFETCH(QStringList, untick);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);

        HolidaysPage page;
        page.setClock([] { return QDateTime(QDate(2027, 6, 1), QTime(12, 0)); });
        QString suggested;
        const QString target = m_dir.filePath(QStringLiteral("out.ics"));
        page.setFileChooser([&](QWidget *, const QString &s) {
            suggested = s;
            return target;
        });
        // A file from before is replaced as a whole.
        {
            // The inner block closes the old file, and so flushes it, before the export opens the
            // same path.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Far longer than the exported text: if the file were overwritten without being cut, a
            // tail of x would remain after the calendar's end.
            old.write(QByteArray(100000, 'x'));
        }
        DialogSteps steps;
        steps.year = year;
        steps.untick = untick;
        driveDialog(steps);
        Kovri::MessageRecorder messages;
        QCOMPARE(page.exportCalendar(m_folder, EasterRule::Orthodox), target);
        QCOMPARE(steps.proposedYear, 2027);
        const QString chosenYear = year.isEmpty() ? QStringLiteral("2027") : year;
        // Only the name is compared; the suggested folder has a test of its own,
        // nextExportStartsWhereTheLastWent().
        QCOMPARE(QFileInfo(suggested).fileName(),
                 QStringLiteral("Праздники %1.ics").arg(chosenYear));
        QVERIFY(messages.errors().isEmpty());

        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("BEGIN:VCALENDAR\r\n"));
        QVERIFY(bytes.endsWith("END:VCALENDAR\r\n"));
        // Eleven x in a row can only be left from the old file, while a single one might belong to
        // the calendar.
        QVERIFY(!bytes.contains('x' + QByteArray(10, 'x')));
        // Split into whole lines, so that contains() on the list compares complete lines:
        // "SUMMARY:Пасха" does not match a longer summary that begins the same way.
        const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        for (const QString &line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line));
        for (const QString &line : absent)
            QVERIFY2(!lines.contains(line), qPrintable(line));
        for (const QString &line : lines) {
            // The date follows a colon, as in "DTSTART;VALUE=DATE:20280101", so ":2028" is matched
            // at the year and not within the month and day.
            if (line.startsWith(QStringLiteral("DTSTART")))
                QVERIFY2(line.contains(QStringLiteral(":") + chosenYear), qPrintable(line));
        }
    }

    void nothingWrittenWhenCancelled_data()
    {
        QTest::addColumn<bool>("cancelDialog");
        QTest::addColumn<bool>("untickAll");
        QTest::newRow("Escape in the first dialog") << true << false;
        QTest::newRow("no kind left") << false << true;
        QTest::newRow("file dialog cancelled") << false << false;
    }
    void nothingWrittenWhenCancelled()
    {
        QFETCH(bool, cancelDialog);
        QFETCH(bool, untickAll);
        HolidaysPage page;
        bool asked = false;
        page.setFileChooser([&](QWidget *, const QString &) {
            asked = true;
            // An empty path is what a cancelled file dialog gives.
            return QString();
        });
        DialogSteps steps;
        steps.cancel = cancelDialog;
        if (untickAll) {
            // Every box that starts ticked; the production calendar's starts unticked.
            for (ExportKind kind : exportKinds()) {
                // Space toggles, so a box that starts off would be ticked by it and saving would
                // stay enabled.
                if (allExportKinds().testFlag(kind))
                    steps.untick << exportKindName(kind);
            }
        }
        driveDialog(steps);
        Kovri::MessageRecorder messages;
        QCOMPARE(page.exportCalendar(m_folder, EasterRule::Orthodox), QString());
        // The file is asked for in the third row alone, where the first dialog is accepted.
        QCOMPARE(asked, !cancelDialog && !untickAll);
        QCOMPARE(steps.saveEnabledAfter, !untickAll);
        // Giving up is no error and no success: neither kind of message may appear.
        QVERIFY(messages.all().isEmpty());
    }

    // The name of a folder, or a name in a folder that is not there: the error is shown, and
    // whatever was there stays as it was.
    void unwritableTarget_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder of that name") << "calendar.ics";
        QTest::newRow("no such folder") << "no such folder/calendar.ics";
    }
    void unwritableTarget()
    {
        QFETCH(QString, name);
        // Makes "calendar.ics" itself a folder, and one with content, so that its loss would be
        // noticed. It is made for both rows, as the checks at the end are the same for both.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("calendar.ics/kept")));
        const QString target = m_dir.filePath(name);
        HolidaysPage page;
        page.setFileChooser([&](QWidget *, const QString &) { return target; });
        DialogSteps steps;
        driveDialog(steps);
        Kovri::MessageRecorder messages;
        QCOMPARE(page.exportCalendar(m_folder, EasterRule::Orthodox), QString());
        QCOMPARE(messages.errors().size(), 1);
        // Both targets end in "calendar.ics", so one check shows for either row that the error
        // names the file.
        QVERIFY2(messages.errors()[0].contains(QStringLiteral("calendar.ics")),
                 qPrintable(messages.errors()[0]));
        // The error must not be followed by a report of success.
        QVERIFY(messages.messages().isEmpty());
        QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("calendar.ics/kept"))).isDir());
        // The export must not create missing parent folders on its way to failing.
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no such folder"))));
    }

    // The page's own command: the export action takes the program folder
    // and the Easter rule from the page's host, with no main window around.
    void actionTakesTheHostsFolderAndRule_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("easter");
        QTest::addColumn<QString>("notEaster");
        // Each row forbids the other rule's date. No other record of the database falls on 2 May
        // or 28 March 2027, so either line can come from Easter only.
        QTest::newRow("Orthodox") << int(EasterRule::Orthodox) << "DTSTART;VALUE=DATE:20270502"
                                  << "DTSTART;VALUE=DATE:20270328";
        QTest::newRow("Western") << int(EasterRule::Western) << "DTSTART;VALUE=DATE:20270328"
                                 << "DTSTART;VALUE=DATE:20270502";
    }
    void actionTakesTheHostsFolderAndRule()
    {
        QFETCH(int, rule);
        QFETCH(QString, easter);
        QFETCH(QString, notEaster);
        HolidaysPage::Host host;
        host.programFolder = m_folder;
        // The host hands over a function, not a value. The lambda copies `rule`, so it does not
        // depend on the test's variable.
        host.settings = [rule] {
            HolidaysPage::Settings settings;
            settings.easterRule = EasterRule(rule);
            return settings;
        };
        HolidaysPage page(host);
        page.setClock([] { return QDateTime(QDate(2027, 6, 1), QTime(12, 0)); });
        const QString target = m_dir.filePath(QStringLiteral("rule.ics"));
        page.setFileChooser([&](QWidget *, const QString &) { return target; });
        DialogSteps steps;
        driveDialog(steps);
        Kovri::MessageRecorder messages;
        // trigger() returns nothing, unlike exportCalendar(), so the result is judged by the
        // recorded errors and the file. Both rows write the same path; a file left from the first
        // row would fail the second on its Easter date.
        page.exportIcsAction->trigger();
        QVERIFY(messages.errors().isEmpty());
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        QVERIFY2(lines.contains(easter), qPrintable(easter));
        QVERIFY2(!lines.contains(notEaster), qPrintable(notEaster));
    }

    void reachableFromThePageAndItsLists()
    {
        HolidaysPage page;
        QVERIFY(page.exportIcsAction);
        QCOMPARE(page.exportIcsAction->text(), QStringLiteral("Экспорт в календарь (.ics)..."));
        QCOMPARE(page.exportIcsAction->objectName(), QStringLiteral("exportIcsAction"));
        QVERIFY(page.actions().contains(page.exportIcsAction));
        // With this policy a right click emits customContextMenuRequested instead of opening the
        // text field's standard menu.
        QCOMPARE(page.Memo1->contextMenuPolicy(), Qt::CustomContextMenu);
        QCOMPARE(page.Memo2->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    // The save dialog opens in the folder of the last export, also on the
    // next run (a page made anew on a settings file that kept it).
    void nextExportStartsWhereTheLastWent()
    {
        // The folder must exist beforehand, as the export is expected to fail on a missing one.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("exports")));
        {
            // Opening for writing empties the file, so no folder is remembered when the first
            // export starts.
            QFile ini(m_folder + QStringLiteral("ktch.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
        }
        DialogFolders::useProgramFolder(m_folder);
        const QString target = m_dir.filePath(QStringLiteral("exports/mine.ics"));
        QStringList suggested;
        // Makes a new page for each export, so the folder cannot be carried over in a member of
        // the page; it has to come through DialogFolders.
        auto exportOnce = [&] {
            HolidaysPage page;
            page.setClock([] { return QDateTime(QDate(2027, 6, 1), QTime(12, 0)); });
            page.setFileChooser([&](QWidget *, const QString &s) {
                suggested << s;
                return target;
            });
            DialogSteps steps;
            driveDialog(steps);
            Kovri::MessageRecorder messages;
            QCOMPARE(page.exportCalendar(m_folder, EasterRule::Orthodox), target);
        };
        exportOnce();
        DialogFolders::useProgramFolder(QString()); // the run ends
        DialogFolders::useProgramFolder(m_folder);  // the next one
        exportOnce();
        // The folder is set through a static call and outlasts this test, so it is put back for
        // whatever runs next.
        DialogFolders::useProgramFolder(QString());
        // Guards the two index accesses below in case the chooser was not called twice.
        QCOMPARE(suggested.size(), 2);
        // With nothing remembered, the suggestion falls back on the home folder.
        QCOMPARE(suggested[0], QDir::home().filePath(QStringLiteral("Праздники 2027.ics")));
        // Only the folder is taken from the last export: the name is proposed anew from the year,
        // not repeated as "mine.ics".
        QCOMPARE(suggested[1], m_dir.filePath(QStringLiteral("exports/Праздники 2027.ics")));
    }
};

QTEST_MAIN(TestHolidaysExport)
#include "tst_holidaysexport.moc"
