// Writing files so that a failure never destroys the old one: real write
// failures (a file-size limit, a folder in the file's place), the program's
// messages, the temporary names and the clean-up of those a killed run left.

#include "data/inifile.h"
#include "data/safefile.h"

#include "filesizelimit.h"
#include "testfiles.h"
#include "tests/support/processes.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace Kovri;

namespace {

QByteArray bytes(const QString &path)
{
    return TestFiles::bytes(path);
}

// Names only, from this folder alone and without subfolders. QDir::Hidden is needed because
// temporary names start with a dot; without it the list would be empty and the checks for
// leftovers would pass for nothing.
QStringList temporariesIn(const QString &folder)
{
    QStringList out;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (Kovri::isTemporaryFileName(name))
            out << name;
    return out;
}

// The child's work: one write through the real code, then what it gave.
int child(const QStringList &args)
{
    // The arguments are the kind, then the path, then either section, key and value for "settings"
    // or a byte count for "file". value() gives an empty string for a missing argument instead of
    // reading past the end.
    const QString kind = args.value(0);
    QString outcome = QStringLiteral("written");
    try {
        if (kind == QLatin1String("settings")) {
            IniFile ini(args.value(1));
            ini.writeString(args.value(2), args.value(3), args.value(4));
        } else if (kind == QLatin1String("file")) {
            Kovri::writeFileSafely(args.value(1), QByteArray(args.value(2).toInt(), 'x'));
        } else {
            // An unknown kind must not look like a result: the parent accepts exit code 0 only.
            return 2;
        }
    } catch (const IniWriteError &e) {
        // A failed write is an expected outcome, so its message goes to the output and the exit
        // code stays 0.
        outcome = e.message();
    } catch (const Kovri::FileWriteError &e) {
        outcome = e.message();
    }
    // UTF-8 because the messages are in Russian, and without a newline because the parent compares
    // the whole output with the expected text.
    std::fputs(outcome.toUtf8().constData(), stdout);
    return 0;
}

} // namespace

// m_files belongs to the test object and so is shared by the test functions. Those that count or
// list a folder's entries exactly, such as the stale file tests, make a QTemporaryDir of their
// own.
class TestSafeFile : public QObject
{
    Q_OBJECT

    TestFiles m_files;

private slots:
    void replacesTheWholeFile()
    {
        // The old text is longer than the new one, so bytes left at the end by a write over it
        // would show.
        const QString path = m_files.fileWith("old content that is longer");
        // Group read access stands for permissions the user has set: they have to survive when the
        // content is replaced.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup);
        Kovri::writeFileSafely(path, "new");
        QCOMPARE(bytes(path), QByteArray("new"));
        // The test owns the file, so Qt reports the owner's rights a second time as the current
        // user's, ReadUser and WriteUser.
        QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadUser |
                                               QFileDevice::WriteUser);
        QCOMPARE(temporariesIn(m_files.path()), QStringList());
    }

    void makesAMissingFile()
    {
        const QString path = m_files.filePath(QStringLiteral("new.txt"));
        Kovri::writeFileSafely(path, "text");
        QCOMPARE(bytes(path), QByteArray("text"));
    }

    // A link stays a link; the file it points to gets the content.
    void followsALink()
    {
        // Replacing the link's own path would leave a plain file there and the old text in the
        // real one. Both sides are checked for that reason.
        const QString real = m_files.fileWith("old");
        const QString link = m_files.filePath(QStringLiteral("link.ini"));
        QVERIFY(QFile::link(real, link));
        Kovri::writeFileSafely(link, "new");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(bytes(real), QByteArray("new"));
    }

    // A write that fails half-way on a real file-size limit, as on a full
    // disk: the old file byte for byte, the program's message, no
    // temporary file left.
    void failedWriteKeepsTheOldFile_data()
    {
        // The kind is also the first argument handed to child(), and %1 in the message is filled
        // with the file's path once the test knows it.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");

        QTest::newRow("settings file") << "settings"
                                       << "Не удалось записать файл настроек %1: файл больше "
                                          "допустимого размера.";
        QTest::newRow("any file") << "file"
                                  << "Не удалось записать файл %1: файл больше допустимого размера";
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ktch.ini"));
        QByteArray old;
        for (int i = 0; i < 40; ++i)
            old += "[vis]\r\ncol" + QByteArray::number(i) + "=16777215\r\n";
        {
            // The inner block closes the file and so flushes it before the child process starts to
            // work on it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        // The limit lets the new file get half-way before the write fails.
        const qint64 limit = old.size() / 2;
        // With 40 entries the old file has 910 bytes (10 of 22 and 30 of 23), so the limit is 455.
        // The "settings" write puts a value of 910 characters into col1 and the "file" write asks
        // for 1820 bytes; either one passes the limit.
        const QStringList args =
            kind == QLatin1String("settings")
                ? QStringList{kind, path, "vis", "col1", QString(old.size(), QLatin1Char('1'))}
                : QStringList{kind, path, QString::number(old.size() * 2)};
        // The write runs in a child process, so the limit does not hinder this one. main() passes
        // the child's arguments on to child().
        const FileSizeLimit::Result r = FileSizeLimit::run(limit, args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
        QCOMPARE(r.output, message.arg(path));
        QCOMPARE(bytes(path), old);
        QCOMPARE(temporariesIn(dir.path()), QStringList());

        // Without the limit the same write goes through.
        const FileSizeLimit::Result free = FileSizeLimit::run(1 << 30, args);
        // This shows that the limit alone caused the failure above: the same arguments now succeed
        // and the file really changes.
        QCOMPARE(free.output, QStringLiteral("written"));
        QVERIFY(bytes(path) != old);
    }

    void unwritablePlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The folder adir is made by the test itself, while no/such is left missing: a write is
        // not expected to create parent folders.
        QTest::newRow("a folder in its place") << "adir"
                                               << "на этом месте находится папка";
        QTest::newRow("missing folder") << "no/such/file"
                                        << "папка не найдена";
    }
    void unwritablePlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // The result is not checked, since the folder may already be there from the row before.
        QDir(m_files.path()).mkdir(QStringLiteral("adir"));
        const QString path = m_files.filePath(name);
        try {
            Kovri::writeFileSafely(path, "x");
            // Reached only when the write raised nothing, which is a failure for both rows.
            QFAIL("no error raised");
        } catch (const Kovri::FileWriteError &e) {
            // The error has to carry the path just as the caller gave it, and its message is that
            // path and the row's reason put together.
            QCOMPARE(e.fileName(), path);
            QCOMPARE(e.message(),
                     QStringLiteral("Не удалось записать файл %1: %2").arg(path, reason));
        }
    }

    // Dropped before commit: the target as it was, no temporary file.
    void cancelledWriteLeavesNothing()
    {
        const QString path = m_files.fileWith("old");
        {
            // The block ends without a commit, so the destructor has to drop the temporary file
            // and leave the target alone.
            Kovri::SafeFile file(path);
            file.open();
            file.write(QByteArray("new"));
            QVERIFY(QFile::exists(file.temporaryPath()));
            // The temporary file has to lie beside its target: a rename can replace a file in one
            // step only within one file system.
            QCOMPARE(QFileInfo(file.temporaryPath()).path(), QFileInfo(path).path());
        }
        QCOMPARE(bytes(path), QByteArray("old"));
        QCOMPARE(temporariesIn(m_files.path()), QStringList());
    }

    void temporaryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("own");
        QTest::addColumn<qint64>("process");
        // An own name is a dot, the target's name, .kovri-, the process id, a dash, a tail of six
        // characters and .tmp. Here the target is ktch.ini and the id 4242. Each rejected name
        // below misses some part of this, and files with such names are never to be taken for the
        // program's own.
        QTest::newRow("settings") << ".ktch.ini.kovri-4242-aB3xYz.tmp" << true << qint64(4242);
        QTest::newRow("archiver's") << ".copy1.ktch.rar.kovri-17-000000.tmp" << true << qint64(17);
        QTest::newRow("the file itself") << "ktch.ini" << false << qint64(0);
        QTest::newRow("not hidden") << "ktch.ini.kovri-4242-aB3xYz.tmp" << false << qint64(0);
        QTest::newRow("no process") << ".ktch.ini.kovri--aB3xYz.tmp" << false << qint64(0);
        QTest::newRow("short tail") << ".ktch.ini.kovri-1-aB3.tmp" << false << qint64(0);
        QTest::newRow("another program's") << ".ktch.ini.swp" << false << qint64(0);
        QTest::newRow("older kind of name") << "ktch.ini.Ab12Cd" << false << qint64(0);
    }
    void temporaryNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, own);
        QFETCH(qint64, process);
        // Starts at 0 because the rejected rows expect 0: a name that is not accepted must not
        // yield a process id.
        qint64 found = 0;
        QCOMPARE(Kovri::isTemporaryFileName(name, &found), own);
        QCOMPARE(found, process);
    }

    void newTemporaryNamesAreOwn()
    {
        // A round trip: the name made for process 321 must be recognised and give 321 back. Only
        // the beginning is compared as text; the tail is left to isTemporaryFileName(), which
        // takes the bare file name without its folder.
        const QString name = Kovri::temporaryFileName(QStringLiteral("/a/b/mem.ini"), 321);
        QVERIFY2(name.startsWith(QStringLiteral("/a/b/.mem.ini.kovri-321-")), qPrintable(name));
        qint64 process = 0;
        QVERIFY(Kovri::isTemporaryFileName(QFileInfo(name).fileName(), &process));
        QCOMPARE(process, qint64(321));
    }

    // Only the program's own temporary files of runs that ended, and only in
    // the folder named.
    void staleTemporariesRemoved()
    {
        QTemporaryDir dir;
        QDir d(dir.path());
        d.mkdir(QStringLiteral("sub"));
        // A process that is sure to be alive during the clean-up and is not this one. It has to be
        // started before its id can go into a file name.
        QProcess running;
        running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        const qint64 ended = TestProcesses::endedProcessId();
        const QString dead = QStringLiteral(".ktch.ini.kovri-%1-abcdef.tmp").arg(ended);
        const QString alive =
            QStringLiteral(".mem.ini.kovri-%1-abcdef.tmp").arg(running.processId());
        // The test's own process is running too, so a file under its id must stay.
        const QString mine =
            QStringLiteral(".x.kovri-%1-abcdef.tmp").arg(QCoreApplication::applicationPid());
        const QStringList kept{alive, mine, "ktch.ini", "ktch.ini.Ab12Cd", ".hidden"};
        // The dead name is made twice, once in the folder and once in sub. Only the first may go,
        // which gives the count of 1 below.
        for (const QString &name : kept + QStringList{dead, "sub/" + dead}) {
            QFile f(d.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QCOMPARE(Kovri::removeStaleTemporaryFiles(dir.path()), 1);
        QStringList left = d.entryList(QDir::Files | QDir::Hidden);
        // Both lists are sorted the same way, so that the order in which QDir lists the names does
        // not matter.
        left.sort();
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(left, expected);
        QVERIFY(QFile::exists(d.filePath("sub/" + dead)));
        // Stopped only after the clean-up has been checked; ended any earlier, its file would
        // rightly count as left over.
        running.kill();
        running.waitForFinished();
    }

    // Folders under the temporary names and the journals beside temporary
    // files go with their run once it has ended; a live run's, a live
    // database's journal and names of other kinds stay.
    void staleFoldersAndJournalsRemoved_data()
    {
        // %1 in a name stands for the process id. The owner says whose id it is: "ended",
        // "running", or empty for a name that carries none.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("removed");
        QTest::newRow("an unpacking folder of an ended run")
            << ".kitchen.ktch.kovri-%1-abcdef.tmp" << true << "ended" << true;
        QTest::newRow("an unpacking folder of a running process")
            << ".kitchen.ktch.kovri-%1-abcdef.tmp" << true << "running" << false;
        QTest::newRow("the journal of an ended run's file")
            << ".kitchen.ktch.kovri-%1-abcdef.tmp-journal" << false << "ended" << true;
        QTest::newRow("the write-ahead log of an ended run's file")
            << ".kitchen.ktch.kovri-%1-abcdef.tmp-wal" << false << "ended" << true;
        QTest::newRow("the journal of a running process's file")
            << ".kitchen.ktch.kovri-%1-abcdef.tmp-journal" << false << "running" << false;
        // This name has no process id and belongs to a database in use. Deleting its journal could
        // lose what is needed to recover the database after a crash.
        QTest::newRow("the live database's journal")
            << "kitchen.ktch-journal" << false << "" << false;
        QTest::newRow("a folder of another kind") << ".restore-abcdef" << true << "" << false;
    }
    void staleFoldersAndJournalsRemoved()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(QString, owner);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        // Declared outside the branch so that the process lives on until the clean-up has been
        // checked; rows without a running owner never start it.
        QProcess running;
        qint64 process = 0;
        if (owner == QLatin1String("running")) {
            running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
            QVERIFY(running.waitForStarted());
            process = running.processId();
        } else if (owner == QLatin1String("ended")) {
            process = TestProcesses::endedProcessId();
        }
        // Names without an owner have no %1 to fill in, so they are used as they are.
        if (process)
            name = name.arg(process);
        const QString path = QDir(dir.path()).filePath(name);
        if (folder) {
            // A nested folder with a file in it, since removing an empty folder would not show
            // that the contents go as well.
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inner")));
            QFile f(path + QStringLiteral("/inner/kitchen_3.ktch"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("unpacked");
        } else {
            // An empty file will do, as the name alone decides here.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A folder counts as one, however much it holds: inner and its file add nothing to the
        // number.
        QCOMPARE(Kovri::removeStaleTemporaryFiles(dir.path()), removed ? 1 : 0);
        QCOMPARE(QFileInfo::exists(path), !removed);
        if (running.state() != QProcess::NotRunning) {
            running.kill();
            running.waitForFinished();
        }
    }

    // A folder made for a run's work carries its process id and goes with it.
    void temporaryFolderCarriesProcessAndGoes()
    {
        QTemporaryDir dir;
        QString made;
        {
            // The file named need not exist; it only gives the new folder its place and the first
            // part of its name. The folder is there as soon as the object is made.
            const Kovri::TemporaryFolder folder(QDir(dir.path()).filePath("kitchen.ktch"));
            QVERIFY(folder.isValid());
            made = folder.path();
            QVERIFY(QFileInfo(made).isDir());
            qint64 process = 0;
            QVERIFY(Kovri::isTemporaryFileName(QFileInfo(made).fileName(), &process));
            QCOMPARE(process, QCoreApplication::applicationPid());
            // Left inside so that the folder is not empty when it has to go. The file object is
            // destroyed before the folder object, so it is closed by then.
            QFile f(made + QStringLiteral("/kitchen_3.ktch"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The running process's own folder stays.
            QCOMPARE(Kovri::removeStaleTemporaryFiles(dir.path()), 0);
        }
        // The object's end removed the folder with its contents; no separate clean-up was called
        // for it.
        QVERIFY(!QFileInfo::exists(made));
    }
};

// Written out instead of using a QTEST macro because the same program also serves as the child
// process. That has to be settled first, or Qt Test would take the child's arguments for its own.
int main(int argc, char **argv)
{
    if (FileSizeLimit::isChild(argc, argv)) {
        QCoreApplication app(argc, argv);
        // mid(2) drops the program's name and the argument after it, so child() finds the kind at
        // index 0.
        return child(app.arguments().mid(2));
    }
    QCoreApplication app(argc, argv);
    TestSafeFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_safefile.moc"
