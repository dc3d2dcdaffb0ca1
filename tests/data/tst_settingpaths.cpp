// Folders in the settings file: relative inside the program folder, read
// against it, absolute outside it.

#include "data/settingpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Kovri;

// Tests the two directions of one conversion: settingPathFromStored() turns a stored setting into
// a full path, and storedSettingPath() turns a path into what is stored. The folders under /opt
// and /media are not created, so those rows check work on the path text alone.
class TestSettingPaths : public QObject
{
    Q_OBJECT
private slots:
    void fromStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks only") << "  "
                                     << "";
        QTest::newRow("relative") << "db/copy"
                                  << "/opt/kovri/db/copy";
        // Backslashes are turned into slashes on every platform, so a settings file written on
        // Windows reads the same elsewhere.
        QTest::newRow("relative, Windows separators") << "db\\copy"
                                                      << "/opt/kovri/db/copy";
        QTest::newRow("the program folder itself") << "."
                                                   << "/opt/kovri";
        // The dots are resolved, not just appended: /opt/kovri/ with ../copies gives /opt/copies.
        // Results carry no trailing slash either, although the program folder is passed with one.
        QTest::newRow("beside the program folder") << "../copies"
                                                   << "/opt/copies";
        QTest::newRow("absolute, from an older file") << "/opt/kovri/db/copy"
                                                      << "/opt/kovri/db/copy";
        QTest::newRow("absolute elsewhere") << "/media/usb/copies/"
                                            << "/media/usb/copies";
    }
    void fromStored()
    {
        QFETCH(QString, stored);
        QFETCH(QString, folder);
        QCOMPARE(settingPathFromStored(QStringLiteral("/opt/kovri/"), stored), folder);
    }

    void stored_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("inside") << "/opt/kovri/db/copy"
                                << "db/copy";
        QTest::newRow("inside, trailing slash") << "/opt/kovri/db/copy/"
                                                << "db/copy";
        QTest::newRow("inside, with dots") << "/opt/kovri/db/../rar"
                                           << "rar";
        // The folder itself is stored as a dot and not as an empty string, because empty already
        // means that no folder is set. fromStored_data reads the dot back as /opt/kovri.
        QTest::newRow("the program folder itself") << "/opt/kovri"
                                                   << ".";
        QTest::newRow("already relative") << "db/copy"
                                          << "db/copy";
        // /opt/kovri2 begins with the same characters as /opt/kovri, so comparing bare prefixes
        // would take it for a folder inside. The match has to end at a separator.
        QTest::newRow("a name that only starts alike") << "/opt/kovri2/copy"
                                                       << "/opt/kovri2/copy";
        QTest::newRow("outside") << "/media/usb/copies"
                                 << "/media/usb/copies";
        // A relative path is first resolved against the program folder. This one leads out of it,
        // so it is stored as an absolute path.
        QTest::newRow("relative, leading outside") << "../copies"
                                                   << "/opt/copies";
    }
    void stored()
    {
        QFETCH(QString, path);
        QFETCH(QString, stored);
        QCOMPARE(storedSettingPath(QStringLiteral("/opt/kovri/"), path), stored);
    }

    // A program folder reached through a link: its folders are still its own.
    void throughALink()
    {
        // Real folders are needed here, since a link can be resolved only on disk. The program
        // folder is given as link/ and the path as real/db/copy; as text the two share nothing
        // below the temporary folder, so db/copy comes out only if both are brought to the same
        // real place.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("real/db/copy")));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("real")),
                            dir.filePath(QStringLiteral("link"))));
        QCOMPARE(storedSettingPath(dir.filePath(QStringLiteral("link")) + QLatin1Char('/'),
                                   dir.filePath(QStringLiteral("real/db/copy"))),
                 QStringLiteral("db/copy"));
    }
};

QTEST_GUILESS_MAIN(TestSettingPaths)
#include "tst_settingpaths.moc"
