/*
 * Checks how the program settles on the folder for its settings and data: used in place when
 * ktch.ini lies in the folder given, otherwise a copy made for the user from an installed
 * template. The tests lay out a throwaway tree on disk, call defaultProgramFolder() or
 * copyProgramFolder() on it, then compare the returned folder, flag and error with the bytes
 * really on disk. XDG_DATA_HOME points at m_home, so the user's folder is expected at kovri inside
 * it. That one home serves all the tests, which works because kovri is deleted after each of them.
 */
#include "data/inifile.h"
#include "data/programfolder.h"
#include "data/safefile.h"
#include "tests/support/bytes.h"
#include "tests/support/processes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Kovri;
using TestBytes::readBytes;
using TestBytes::writeBytes;

namespace {

// An installed program as the package lays it out: bin/, lib/kovri/ and the
// read-only template in share/kovri.
struct Installation
{
    // The whole tree is deleted with this member, so an Installation has to live until the last
    // check that reads the template or lib().
    QTemporaryDir root;
    QString bin() const { return root.filePath(QStringLiteral("usr/bin")); }
    QString share() const { return root.filePath(QStringLiteral("usr/share/kovri")); }
    QString lib() const { return root.filePath(QStringLiteral("usr/lib/kovri")); }

    Installation()
    {
        // share() is not made here: writeBytes() is relied on to create missing parent folders
        // such as db/help.
        QDir().mkpath(bin());
        QDir().mkpath(lib() + QStringLiteral("/rar"));
        // The two paths need different treatment. rar names /usr/lib/kovri, which is not where
        // this tree lies, and has to be mapped to lib(); copydir names this tree's own share() and
        // has to move into the user's folder. serverup is empty and has to stay empty.
        writeBytes(share() + QStringLiteral("/ktch.ini"),
                   "[first]\r\nrar=/usr/lib/kovri/rar\r\n[copy]\r\ncopydir=" + share().toUtf8() +
                       "/db/copy\r\npack=1\r\n[inet]\r\nserverup=\r\n");
        writeBytes(share() + QStringLiteral("/db/kitchen.ktch"), "recipes");
        writeBytes(share() + QStringLiteral("/db/help/kovri.html"), "<p>help</p>");
        writeBytes(share() + QStringLiteral("/pics/kitchen.jpg"), "jpeg");
        // Installed files are not the user's to change.
        for (const QString &f : {QStringLiteral("/ktch.ini"), QStringLiteral("/db/kitchen.ktch")})
            QFile::setPermissions(share() + f, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ReadOther);
    }
};

} // namespace

// Qt Test calls the private slots in the order they are declared, with init() before and cleanup()
// after each test function.
class TestProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // When this check fails, Qt Test skips the test function, so no test runs with
        // XDG_DATA_HOME still naming the real data folder.
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
    }

    void aFolderThatHoldsItsSettingsIsUsedWhereItLies()
    {
        QTemporaryDir portable;
        writeBytes(portable.filePath(QStringLiteral("ktch.ini")), "[copy]\r\npack=0\r\n");
        // The slash at the end goes in but must not come back: the folder returned is compared
        // with the plain path.
        const ProgramFolder found = defaultProgramFolder(portable.path() + QLatin1Char('/'));
        QCOMPARE(found.folder, portable.path());
        QVERIFY(!found.created);
        QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("kovri"))));
    }

    void theFirstStartOfAnInstalledProgramMakesTheUsersFolder()
    {
        Installation inst;
        // Only usr/bin is passed in. The template has to be found from there, in usr/share/kovri
        // of the same tree.
        const ProgramFolder found = defaultProgramFolder(inst.bin());
        const QString user = m_home.filePath(QStringLiteral("kovri"));
        // Compared before the rest, so that a failed copy shows its own message in the test
        // output.
        QCOMPARE(found.error, QString());
        QCOMPARE(found.folder, user);
        QVERIFY(found.created);
        QCOMPARE(readBytes(user + QStringLiteral("/db/kitchen.ktch")), QByteArray("recipes"));
        QCOMPARE(readBytes(user + QStringLiteral("/db/help/kovri.html")),
                 QByteArray("<p>help</p>"));
        QCOMPARE(readBytes(user + QStringLiteral("/pics/kitchen.jpg")), QByteArray("jpeg"));
        // The copies are the user's to write, the template stays as it was.
        QVERIFY(QFileInfo(user + QStringLiteral("/db/kitchen.ktch")).isWritable());
        // Settings are read from the copy: a path inside the template now points into the user's
        // folder, while rar stays with the installation, because the archiver's folder is not
        // copied.
        IniFile ini(user + QStringLiteral("/ktch.ini"));
        QCOMPARE(ini.readString(QStringLiteral("copy"), QStringLiteral("copydir")),
                 user + QStringLiteral("/db/copy"));
        QCOMPARE(ini.readString(QStringLiteral("first"), QStringLiteral("rar")),
                 inst.lib() + QStringLiteral("/rar"));
        QCOMPARE(ini.readString(QStringLiteral("inet"), QStringLiteral("serverup")), QString());
        // The template still holds the packaged path, so the rewriting was done on the copy alone.
        QVERIFY(readBytes(inst.share() + QStringLiteral("/ktch.ini"))
                    .contains("rar=/usr/lib/kovri/rar"));
        // No temporary folder is left beside it.
        const QStringList beside =
            QDir(m_home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(beside, QStringList{QStringLiteral("kovri")});
    }

    void aLaterStartKeepsTheUsersData()
    {
        Installation inst;
        // The first call makes the folder; what follows plays the user's changes, one to a file
        // from the template and one as a file the template never had.
        const QString user = defaultProgramFolder(inst.bin()).folder;
        writeBytes(user + QStringLiteral("/db/kitchen.ktch"), "my recipes");
        writeBytes(user + QStringLiteral("/mem.ini"), "notes");
        // A newer package brings a newer template.
        QFile::setPermissions(inst.share() + QStringLiteral("/db/kitchen.ktch"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The constructor left this file read-only, so it needs the write permission given above
        // before it can be replaced.
        writeBytes(inst.share() + QStringLiteral("/db/kitchen.ktch"), "newer demo");
        const ProgramFolder again = defaultProgramFolder(inst.bin());
        QCOMPARE(again.folder, user);
        QVERIFY(!again.created);
        QCOMPARE(readBytes(user + QStringLiteral("/db/kitchen.ktch")), QByteArray("my recipes"));
        QCOMPARE(readBytes(user + QStringLiteral("/mem.ini")), QByteArray("notes"));
    }

    void anInterruptedFirstStartLeavesNothingInTheWay()
    {
        // The process id decides here: a temporary folder counts as left over only when its
        // process has ended. For the target kovri the name takes the form
        // .kovri.kovri-<id>-<tail>.tmp, in the same parent folder.
        Installation inst;
        // A first start killed half way left its temporary folder.
        const QString stale = temporaryFileName(m_home.filePath(QStringLiteral("kovri")),
                                                TestProcesses::endedProcessId());
        writeBytes(stale + QStringLiteral("/db/kitchen.ktch"), "half");
        const ProgramFolder found = defaultProgramFolder(inst.bin());
        QVERIFY(found.created);
        QVERIFY(!QFileInfo::exists(stale));
        QCOMPARE(readBytes(found.folder + QStringLiteral("/db/kitchen.ktch")),
                 QByteArray("recipes"));
    }

    void aFolderOfTheSameNameIsNeverOverwritten()
    {
        Installation inst;
        const QString user = m_home.filePath(QStringLiteral("kovri"));
        // The folder exists but has no ktch.ini, so it can neither be used as the program's folder
        // nor be filled from the template. The call has to give an empty folder and an error
        // naming the path.
        writeBytes(user + QStringLiteral("/something.txt"), "mine");
        const ProgramFolder found = defaultProgramFolder(inst.bin());
        QCOMPARE(found.folder, QString());
        QVERIFY(found.error.contains(user));
        QCOMPARE(readBytes(user + QStringLiteral("/something.txt")), QByteArray("mine"));
        // Hidden entries are listed too, because a temporary folder's name starts with a dot and
        // would otherwise go unseen.
        QCOMPARE(
            QDir(m_home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("kovri")});
    }

    // A portable folder that cannot be written (a CD, a folder of another
    // user) is copied for the user; its paths move into the copy.
    void aPortableFolderIsCopiedWithItsPaths()
    {
        QTemporaryDir portable;
        // Both paths lie under the portable folder, so both must move. This differs from the
        // installed case, where rar lies outside the template and stays behind. No rar folder
        // exists on disk here; the setting is rewritten all the same.
        writeBytes(portable.filePath(QStringLiteral("ktch.ini")),
                   "[first]\r\nrar=" + portable.path().toUtf8() +
                       "/rar\r\n[copy]\r\ncopydir=" + portable.path().toUtf8() + "/db/copy\r\n");
        writeBytes(portable.filePath(QStringLiteral("db/date.mdb")), "dates");
        const QString user = m_home.filePath(QStringLiteral("kovri"));
        QString error;
        QVERIFY2(copyProgramFolder(portable.path(), user, QString(), &error), qPrintable(error));
        QCOMPARE(readBytes(user + QStringLiteral("/db/date.mdb")), QByteArray("dates"));
        IniFile ini(user + QStringLiteral("/ktch.ini"));
        QCOMPARE(ini.readString(QStringLiteral("copy"), QStringLiteral("copydir")),
                 user + QStringLiteral("/db/copy"));
        QCOMPARE(ini.readString(QStringLiteral("first"), QStringLiteral("rar")),
                 user + QStringLiteral("/rar"));
    }

    void withoutSettingsOrTemplateTheErrorSaysWhy()
    {
        // Neither ktch.ini nor a template can be found from here, so the error has to name the
        // missing settings file and no user folder may appear.
        QTemporaryDir empty;
        const ProgramFolder found = defaultProgramFolder(empty.path());
        QCOMPARE(found.folder, QString());
        QVERIFY(found.error.contains(QStringLiteral("ktch.ini")));
        QVERIFY(!QFileInfo::exists(m_home.filePath(QStringLiteral("kovri"))));
    }

    // Runs after a failed test as well. It removes kovri only, so a test that puts anything else
    // into m_home has to see to it that it goes.
    void cleanup() { QDir(m_home.filePath(QStringLiteral("kovri"))).removeRecursively(); }

private:
    QTemporaryDir m_home;
};

// No GUI is needed, so a QCoreApplication is enough. The class is declared in a .cpp file, which
// is why its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
