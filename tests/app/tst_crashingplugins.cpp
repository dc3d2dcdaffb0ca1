// A plug-in library that ends the process while it is bound (a crash, an
// abort, an exception nobody catches, exit) stops that start only: the next
// start skips it, says once which file it was, and starts; a setting turns it
// back on. Each start is a child process of this test program.

#include "programfolder.h"

#include "data/inifile.h"
#include "plugins/host/pluginhost.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstdio>

using namespace Kovri;
using namespace AppFixture;

namespace {

const char *childSwitch = "--start-program-on";

// The child: starts the program on the folder as the user does and prints
// the messages shown and the commands of "Примочки".
int child(const QString &folder)
{
    QStringList out;
    {
        Run run;
        if (!run.start(folder, {QStringLiteral("/noibi")}))
            return 2;
        out << QStringLiteral("started");
        for (const QString &m : run.messages.all())
            out << QStringLiteral("message: ") + m;
        for (const QString &file : Kovri::state().kind1Plugins)
            out << QStringLiteral("command: ") + file;
    }
    std::fputs(out.join(QLatin1Char('\n')).toUtf8().constData(), stdout);
    return 0;
}

struct Start
{
    bool ended = false; // by itself, with exit code 0
    QString output;
};

Start startOn(const QString &folder)
{
    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setArguments({QLatin1String(childSwitch), folder});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start();
    Start s;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return s;
    }
    s.ended = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    s.output = QString::fromUtf8(p.readAllStandardOutput());
    return s;
}

} // namespace

class TestCrashingPlugins : public QObject
{
    Q_OBJECT

private slots:
    void skippedAfterItStoppedTheProgram_data()
    {
        QTest::addColumn<QString>("library");
        QTest::newRow("segmentation fault in a caption") << "crashsegv";
        QTest::newRow("abort in a window") << "crashabort";
        QTest::newRow("exception out of a window") << "crashthrow";
        QTest::newRow("exit in a window") << "crashexit";
    }
    void skippedAfterItStoppedTheProgram()
    {
        QFETCH(QString, library);
        const QString file = library + QStringLiteral(".so");
        ProgramFolder folder;
        folder.writeSettings({{"run/splash", "0"}});
        for (const QString &name : {library, QStringLiteral("alpha")})
            QVERIFY(
                QFile::copy(QStringLiteral(TEST_PLUGIN_DIR "/") + name + QStringLiteral(".so"),
                            folder.file(QStringLiteral("plugin/") + name + QStringLiteral(".so"))));

        const Start first = startOn(folder.path());
        QVERIFY(!first.ended);
        QVERIFY(!first.output.contains(QStringLiteral("started")));
        QVERIFY(QFile::exists(folder.file(PluginHost::markerName())));

        const Start second = startOn(folder.path());
        QVERIFY2(second.ended, qPrintable(second.output));
        QCOMPARE(second.output, QStringLiteral("started\nmessage: %1\ncommand: alpha.so")
                                    .arg(PluginHost::turnedOffMessage(file)));
        QVERIFY(second.output.contains(QStringLiteral("plugin/") + file));
        QVERIFY(!QFile::exists(folder.file(PluginHost::markerName())));
        QVERIFY(folder.settingsText().contains(QStringLiteral("[plugins]\r\n") + file +
                                               QStringLiteral("=0")));

        // Said once: the next start skips it without a word.
        const Start third = startOn(folder.path());
        QVERIFY(third.ended);
        QCOMPARE(third.output, QStringLiteral("started\ncommand: alpha.so"));

        // The setting back on: it is loaded again, and stops the start again.
        IniFile(folder.file(QStringLiteral("ktch.ini")))
            .writeString(QStringLiteral("plugins"), file, QStringLiteral("1"));
        QVERIFY(!startOn(folder.path()).ended);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], childSwitch) == 0)
        return child(QString::fromLocal8Bit(argv[2]));
    TestCrashingPlugins test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crashingplugins.moc"
