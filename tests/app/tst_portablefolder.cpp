// A program folder copied elsewhere works as it is: the folders its
// settings name are its own, not those of the folder it was copied from.

#include "programfolder.h"

#include "data/inifile.h"

#include <QComboBox>
#include <QTest>

using namespace Kovri;
using namespace AppFixture;

namespace {

const QString demoPath = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestPortableFolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // "создать" in a copy of the demo folder packs with the copy's archiver
    // into the copy's backup folder.
    void copiedFolderBacksUpIntoItsOwnFolder()
    {
        ProgramFolder copy;
        // Every file of the demo folder, the archiver included; the program's
        // own executables stay behind.
        copy.copyDemo({QStringLiteral("kovri"), QStringLiteral("db/copy/")});
        const QStringList demoCopiesBefore = filesIn(demoPath + QStringLiteral("db/copy"));
        Run run;
        QVERIFY(run.start(copy.path()));
        SettingsWindow *settings = Kovri::app().Form5;
        QCOMPARE(settings->copyDir(), copy.file(QStringLiteral("db/copy")));
        QCOMPARE(settings->rarFolder(), copy.file(QStringLiteral("rar")));

        settings->databaseSelector()->setCurrentIndex(1); // "Рецепты"
        settings->makeBackup();
        QCOMPARE(run.messages.errors(), QStringList());
        const QStringList made = filesIn(copy.file(QStringLiteral("db/copy")));
        QCOMPARE(made.size(), 1);
        QVERIFY2(made.first().startsWith(QStringLiteral("kitchen")), qPrintable(made.first()));
        QCOMPARE(filesIn(demoPath + QStringLiteral("db/copy")), demoCopiesBefore);

        // Leaving the program keeps the folders relative.
        Run::form1()->close();
        const IniFile ini(copy.file(QStringLiteral("ktch.ini")));
        QCOMPARE(ini.readString(QStringLiteral("copy"), QStringLiteral("copydir")),
                 QStringLiteral("db/copy"));
        QCOMPARE(ini.readString(QStringLiteral("first"), QStringLiteral("rar")),
                 QStringLiteral("rar"));
    }
};

QTEST_MAIN(TestPortableFolder)
#include "tst_portablefolder.moc"
