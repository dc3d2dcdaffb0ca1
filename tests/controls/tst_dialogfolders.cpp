// Each file dialog opens in the folder it was last used in, in this run and
// the next, kept in the settings file.

#include "controls/dialogfolders.h"
#include "data/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Kovri;

// The remembered folders are reached through static calls, so they outlive a single test. The init
// and cleanup slots keep the tests independent of each other.
class TestDialogFolders : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The settings file starts without a folders
    // section, so each dialog begins in the home folder. The program folder is set last, once its
    // contents exist.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("program/exports")));
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("elsewhere")));
        QFile ini(program() + QStringLiteral("ktch.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[global]\r\nontop=0\r\n");
        ini.close();
        DialogFolders::useProgramFolder(program());
    }
    void cleanup()
    {
        // An empty program folder makes the class forget what it remembered. Without this call,
        // the next test would start with folders from a deleted directory.
        DialogFolders::useProgramFolder(QString());
        m_dir.reset();
    }

    void eachDialogKeepsItsOwnFolder()
    {
        const QString exports = program() + QStringLiteral("exports");
        const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere"));
        QCOMPARE(DialogFolders::folder(QStringLiteral("pdf")), QDir::homePath());
        // A whole file path is passed in, but only its folder is kept, separately for each dialog
        // name.
        DialogFolders::remember(QStringLiteral("pdf"), exports + QStringLiteral("/Борщ.pdf"));
        DialogFolders::remember(QStringLiteral("ics"), elsewhere + QStringLiteral("/2027.ics"));
        QCOMPARE(DialogFolders::folder(QStringLiteral("pdf")), exports);
        QCOMPARE(DialogFolders::folder(QStringLiteral("ics")), elsewhere);
        QCOMPARE(DialogFolders::folder(QStringLiteral("export")), QDir::homePath());
        QCOMPARE(DialogFolders::proposed(QStringLiteral("pdf"), QStringLiteral("Щи.pdf")),
                 exports + QStringLiteral("/Щи.pdf"));
        // A cancelled dialog keeps the folder.
        DialogFolders::remember(QStringLiteral("pdf"), QString());
        QCOMPARE(DialogFolders::folder(QStringLiteral("pdf")), exports);
    }

    // "@" stands for the program folder, "~" for the temporary folder.
    void keptForTheNextRun_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        // Folders inside the program folder are stored relative to it, with a single dot for the
        // folder itself. Others are stored as full paths.
        QTest::newRow("inside the program folder") << "@exports/a.ktb"
                                                   << "exports";
        QTest::newRow("the program folder itself") << "@a.ktb"
                                                   << ".";
        QTest::newRow("outside it") << "~/elsewhere/a.ktb"
                                    << "~/elsewhere";
    }
    void keptForTheNextRun()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        // The text is taken by value, so replacing the signs leaves the test data alone. As
        // program() ends in a slash, @exports becomes a proper path.
        auto expand = [this](QString t) {
            return t.replace(QLatin1Char('@'), program()).replace(QLatin1Char('~'), m_dir->path());
        };
        DialogFolders::remember(QStringLiteral("export"), expand(chosen));
        QCOMPARE(IniFile(program() + QStringLiteral("ktch.ini"))
                     .readString(QStringLiteral("folders"), QStringLiteral("export")),
                 expand(stored));
        // The next run reads it from the file.
        DialogFolders::useProgramFolder(QString());
        // Getting the home folder here proves that the memory is empty, so the next answer can
        // only come from the settings file.
        QCOMPARE(DialogFolders::folder(QStringLiteral("export")), QDir::homePath());
        DialogFolders::useProgramFolder(program());
        QCOMPARE(DialogFolders::folder(QStringLiteral("export")),
                 QDir::cleanPath(QFileInfo(expand(chosen)).absolutePath()));
    }

    // A copied program folder opens its dialogs in its own folders.
    void copiedProgramFolderUsesItsOwnFolder()
    {
        // The file stores just exports, which is then resolved against the copy. The original
        // folder still exists, so a stored full path would lead back there and fail the test.
        DialogFolders::remember(QStringLiteral("pdf"), program() + QStringLiteral("exports/a.pdf"));
        const QString copy = m_dir->filePath(QStringLiteral("copy/"));
        QVERIFY(QDir().mkpath(copy + QStringLiteral("exports")));
        QVERIFY(
            QFile::copy(program() + QStringLiteral("ktch.ini"), copy + QStringLiteral("ktch.ini")));
        DialogFolders::useProgramFolder(copy);
        QCOMPARE(DialogFolders::folder(QStringLiteral("pdf")), copy + QStringLiteral("exports"));
    }

    void vanishedFolderOpensHome()
    {
        const QString exports = program() + QStringLiteral("exports");
        DialogFolders::remember(QStringLiteral("ics"), exports + QStringLiteral("/a.ics"));
        // The folder disappears after it was remembered, so its existence has to be checked when
        // it is asked for.
        QVERIFY(QDir(exports).removeRecursively());
        QCOMPARE(DialogFolders::folder(QStringLiteral("ics")), QDir::homePath());
    }

    // Without a writable settings file the folder is kept for the run.
    void unwritableFileKeepsTheRun()
    {
        const QString exports = program() + QStringLiteral("exports");
        QFile::setPermissions(program() + QStringLiteral("ktch.ini"), QFileDevice::ReadOwner);
        DialogFolders::remember(QStringLiteral("ics"), exports + QStringLiteral("/a.ics"));
        // Write access is restored before the comparison, because a failing QCOMPARE leaves the
        // function at once and the file would stay read-only during cleanup.
        QFile::setPermissions(program() + QStringLiteral("ktch.ini"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(DialogFolders::folder(QStringLiteral("ics")), exports);
    }

private:
    // The closing slash matters, since callers append file names directly.
    QString program() const { return m_dir->filePath(QStringLiteral("program/")); }
    // Destroying the object deletes the directory and its contents, so every test gets a new one.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A core application without a GUI is enough, as no dialog is ever opened.
QTEST_GUILESS_MAIN(TestDialogFolders)
#include "tst_dialogfolders.moc"
