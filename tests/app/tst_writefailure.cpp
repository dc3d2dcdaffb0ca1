// The program on a disk that refuses to take more bytes: the settings file
// and the notes stay as they were, and the user is told. Also the temporary
// files a killed run leaves are gone at the next start.

#include "programfolder.h"

#include "app/noteswindow.h"
#include "app/windowplacement.h"
#include "data/inifile.h"
#include "data/safefile.h"
#include "tests/data/filesizelimit.h"
#include "tests/support/processes.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace Kovri;

using namespace AppFixture;

namespace {

QByteArray bytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The whole run as the entry makes it, event loop included: open the notes
// from the menu, type, close the main window as the window manager does and
// answer the question "Нет" (the program stays), then "Да" (it ends). What
// the user could see after each step is printed.
int childWholeRun(const QString &folder)
{
    QStringList out;
    Kovri::MessageRecorder messages;
    auto shown = [] {
        QStringList names;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->objectName().isEmpty())
                names << w->objectName();
        names.sort();
        return names.join(QLatin1Char(' '));
    };
    auto answer = [&out](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&out, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            out << QStringLiteral("asked");
            QWidget *wanted = box->button(button);
            auto focused = [box] { return box->focusWidget() ? box->focusWidget() : box; };
            for (int i = 0; i < 4 && box->focusWidget() != wanted; ++i)
                QTest::keyClick(focused(), Qt::Key_Tab);
            QTest::keyClick(focused(), Qt::Key_Return);
        });
    };
    QTimer driver;
    int step = 0;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        MainWindow *main = Kovri::app().Form1;
        if (step == 0 && main && main->firstShowDone() && !Kovri::app().Form3->isVisible()) {
            step = 1;
            main->findChild<QAction *>(QStringLiteral("NotesMenuAction"))->trigger();
            QTest::keyClicks(Kovri::app().Form6->Memo1, QStringLiteral("eggs"));
            answer(QMessageBox::No);
            main->close();
            out << QStringLiteral("after no: ") + shown();
            answer(QMessageBox::Yes);
            main->close();
        }
    });
    driver.start(5);
    // A run that neither ends nor shows its main window within this time is
    // the fault itself: say what shows and end it.
    QTimer::singleShot(20000, [&] {
        out << QStringLiteral("still running: ") + shown();
        QCoreApplication::exit(0);
    });
    Kovri::runProgram(folder, {QStringLiteral("/noibi")});
    out << QStringLiteral("ended");
    for (const QString &e : messages.errors())
        out << QStringLiteral("error: ") + e;
    std::fputs(out.join(QLatin1Char('\n')).toUtf8().constData(), stdout);
    return 0;
}

// The child's work on the program folder `folder`: start the program as the
// user does, do one thing that writes, print the messages shown.
int child(const QStringList &args)
{
    const QString what = args.value(0);
    const QString folder = args.value(1);
    if (what == QLatin1String("whole run"))
        return childWholeRun(folder);
    if (what == QLatin1String("placement")) {
        // The placement as closing writes it, every key new to the file.
        IniFile ini(folder + QStringLiteral("/ktch.ini"));
        WindowPlacement p;
        p.normal = QRect(120, 80, 900, 700);
        p.maximized = true;
        p.page = 3;
        try {
            p.write(ini);
            std::fputs("written", stdout);
        } catch (const IniWriteError &e) {
            std::fputs(("error: " + e.message()).toUtf8().constData(), stdout);
        }
        return 0;
    }
    QStringList out;
    {
        Run run;
        if (!run.start(folder, {QStringLiteral("/noibi")}))
            return 3;
        if (what == QLatin1String("close")) {
            // Closing applies the settings, which writes ktch.ini.
            Run::form1()->close();
        } else if (what == QLatin1String("notes")) {
            Run::form1()->StatusBar1DblClick();
            NotesWindow *notes = Kovri::app().Form6;
            QTest::keyClick(notes->Memo1, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(notes->Memo1, QStringLiteral(" eggs"));
            notes->PopupMenu1->findChild<QAction *>(QStringLiteral("N5"))->trigger();
            out << QStringLiteral("notes shown: %1").arg(notes->isVisible());
        } else {
            return 2;
        }
        for (const QString &e : run.messages.errors())
            out << QStringLiteral("error: ") + e;
    }
    std::fputs(out.join(QLatin1Char('\n')).toUtf8().constData(), stdout);
    return 0;
}

} // namespace

class TestWriteFailure : public QObject
{
    Q_OBJECT

private slots:
    // Start, then close: the apply at closing rewrites a flag that the file
    // holds as "2". On a disk that lets the new file grow to half the old
    // one's size the write fails half-way.
    // The disk takes a few bytes more than the file holds: room for a key of
    // the placement but not for all of them. The file keeps no half of it,
    // and the one failure is told once.
    void placementKeptWholeWhenTheDiskRefuses()
    {
        ProgramFolder folder;
        folder.writeSettings();
        const QString ini = folder.file(QStringLiteral("ktch.ini"));
        const QByteArray old = bytes(ini);
        QVERIFY(!IniFile(ini).hasKey(QStringLiteral("window"), QStringLiteral("left")));
        const FileSizeLimit::Result r =
            FileSizeLimit::run(old.size() + 24, {QStringLiteral("placement"), folder.path()});
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
        QCOMPARE(r.output.count(QStringLiteral("error: ")), 1);
        QVERIFY2(r.output.startsWith(QStringLiteral("error: Не удалось записать файл настроек ")),
                 qPrintable(r.output));
        QCOMPARE(bytes(ini), old);

        const FileSizeLimit::Result free =
            FileSizeLimit::run(1 << 30, {QStringLiteral("placement"), folder.path()});
        QCOMPARE(free.output, QStringLiteral("written"));
        QCOMPARE(IniFile(ini).readString(QStringLiteral("window"), QStringLiteral("page")),
                 QStringLiteral("3"));
    }

    void settingsKeptWhenTheDiskRefuses()
    {
        ProgramFolder folder;
        folder.writeSettings({{"repack/ring", "2"}});
        folder.makeDatabases(AllDatabases);
        const QString ini = folder.file(QStringLiteral("ktch.ini"));
        const QByteArray old = bytes(ini);
        QVERIFY(old.size() > 1000);

        const FileSizeLimit::Result r =
            FileSizeLimit::run(old.size() / 2, {QStringLiteral("close"), folder.path()});
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
        QCOMPARE(r.output, QStringLiteral("error: Не удалось записать файл настроек %1: файл "
                                          "больше допустимого размера.")
                               .arg(ini));
        QCOMPARE(bytes(ini), old);
        QCOMPARE(QDir(folder.path()).entryList({"*.kovri-*"}, QDir::Files | QDir::Hidden),
                 QStringList());

        // With room on the disk the same close writes the flag back as "1".
        const FileSizeLimit::Result free =
            FileSizeLimit::run(1 << 30, {QStringLiteral("close"), folder.path()});
        QCOMPARE(free.output, QString());
        QVERIFY(bytes(ini).contains("\r\nring=1\r\n"));
    }

    // The notes are hidden through "скрыть", which writes mem.ini.
    void notesKeptWhenTheDiskRefuses()
    {
        ProgramFolder folder;
        folder.writeSettings();
        folder.makeDatabases(AllDatabases);
        QStringEncoder encode("windows-1251");
        QByteArray old;
        for (int i = 0; i < 100; ++i)
            old += encode(QStringLiteral("Купить муку и соль, строка %1\r\n").arg(i));
        folder.writeFile(QStringLiteral("mem.ini"), old);
        const QString mem = folder.file(QStringLiteral("mem.ini"));

        const FileSizeLimit::Result r =
            FileSizeLimit::run(old.size() / 2, {QStringLiteral("notes"), folder.path()});
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
        QCOMPARE(r.output,
                 QStringLiteral("notes shown: 1\nerror: Не удалось записать файл %1: файл больше "
                                "допустимого размера")
                     .arg(mem));
        QCOMPARE(bytes(mem), old);

        const FileSizeLimit::Result free =
            FileSizeLimit::run(1 << 30, {QStringLiteral("notes"), folder.path()});
        QCOMPARE(free.output, QStringLiteral("notes shown: 0"));
        QVERIFY(bytes(mem).endsWith(QByteArray(encode(QStringLiteral(" eggs\r\n")))));
    }

    // Changed notes that the disk refuses when the program is closed: the
    // program asks, stays with its main window on "Нет" and ends on "Да";
    // it never goes on without a window of its own.
    void notesRefusedAtExitKeepAWindowOrEnd()
    {
        ProgramFolder folder;
        folder.writeSettings({{"run/splash", "0"}});
        folder.makeDatabases(AllDatabases);
        QByteArray old;
        for (int i = 0; i < 100; ++i)
            old += "buy flour and salt, line " + QByteArray::number(i) + "\r\n";
        folder.writeFile(QStringLiteral("mem.ini"), old);
        const QString mem = folder.file(QStringLiteral("mem.ini"));

        const FileSizeLimit::Result r =
            FileSizeLimit::run(old.size() / 2, {QStringLiteral("whole run"), folder.path()});
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
        QCOMPARE(r.output, QStringLiteral("asked\nafter no: Form1 Form6\nasked\nended"));
        QCOMPARE(bytes(mem), old);
    }

    // kill -9 during writes leaves temporary files in the folders the
    // program writes; the next start removes those and nothing else.
    void temporariesOfAKilledRunRemovedAtStart()
    {
        ProgramFolder folder;
        folder.writeSettings();
        QDir root(folder.path());
        root.mkpath(QStringLiteral("db/down"));
        root.mkpath(QStringLiteral("db/copy"));
        const qint64 ended = TestProcesses::endedProcessId();
        QVERIFY(ended > 0);
        auto stale = [ended](const QString &name) {
            return QStringLiteral(".%1.kovri-%2-Qx7abc.tmp").arg(name).arg(ended);
        };
        const QStringList removed{stale("ktch.ini"),
                                  stale("mem.ini"),
                                  "db/" + stale("all.mdb"),
                                  "db/down/" + stale("st.aqb"),
                                  "db/copy/" + stale("x.ktch"),
                                  "copies/" + stale("kitchen1.ktch")};
        const QStringList kept{"pics/" + stale("dish.jpg"), "ktch.ini.Ab12Cd", "db/down/st.aqb",
                               "copies/kitchen1.ktch"};
        for (const QString &name : removed + kept)
            folder.writeFile(name, "x");

        Run run;
        QVERIFY(run.start(folder.path()));
        for (const QString &name : removed)
            QVERIFY2(!QFile::exists(folder.file(name)), qPrintable(name));
        for (const QString &name : kept)
            QVERIFY2(QFile::exists(folder.file(name)), qPrintable(name));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (FileSizeLimit::isChild(argc, argv))
        return child(app.arguments().mid(2));
    TestWriteFailure test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_writefailure.moc"
