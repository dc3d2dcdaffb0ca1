// kovri-db run as a scheduled job runs it: each command on a program folder,
// its messages and exit codes, and bad arguments that write nothing.

#include "data/inifile.h"
#include "maintenance/databasefile.h"
#include "tests/maintenance/programfolder.h"
#include "tests/maintenance/recipefiles.h"

#include "data/runningcopy.h"

#include <QDate>
#include <QLocalServer>
#include <QRegularExpression>
#include <QTest>

using namespace Kovri;

using namespace RecipeFiles;

namespace {

// KOVRI_RAR is the path of the archiver file, while a ToolFolder is given the folder it lies in.
// absolutePath() cuts off the file name and makes the rest independent of the working directory.
QString archiverFolder()
{
    return QFileInfo(QStringLiteral(KOVRI_RAR)).absolutePath();
}

// One letter is enough, so a message that mixes Russian words with Latin option names passes. Ё
// and ё are listed apart because their code points lie outside the ranges а-я and А-Я.
bool hasCyrillic(const QString &text)
{
    static const QRegularExpression letter(QStringLiteral("[а-яА-ЯёЁ]"));
    return text.contains(letter);
}

} // namespace

// Every test builds its own ToolFolder, so copies made in one cannot change the numbering or the
// counts in another. The exit codes checked are 0 for done, 1 for a command that failed or found
// nothing, and 2 for arguments that cannot be used.
class TestKovriDb : public QObject
{
    Q_OBJECT
private slots:
    void help();
    void backupByEitherName_data();
    void backupByEitherName();
    void backupPacked();
    void list();
    void restoreByNameAndByPath_data();
    void restoreByNameAndByPath();
    void restoreFailures_data();
    void restoreFailures();
    void compact();
    void badArgumentsWriteNothing_data();
    void badArgumentsWriteNothing();
    void refusesWhileTheProgramRuns_data();
    void refusesWhileTheProgramRuns();
    void missingSettingsFile();
    void relativeFoldersReadAgainstTheProgramFolder();
    void cook_data();
    void cook();
};

void TestKovriDb::help()
{
    ToolFolder folder;
    QString out;
    QCOMPARE(folder.run({QStringLiteral("--help")}, &out), 0);
    QVERIFY(out.contains(QStringLiteral("Использование: kovri-db")));
    for (const char *word : {"backup БАЗА", "restore ФАЙЛ", "compact БАЗА", "list", "--folder",
                             "--force", "Коды выхода"})
        QVERIFY2(out.contains(QString::fromUtf8(word)), word);
    // The program's language throughout, option and command names aside.
    for (const char *english : {"Usage", "Commands", "Options", "Exit codes", "the "})
        QVERIFY2(!out.contains(QLatin1String(english)), english);
}

// A database answers to the base name of its file and to its caption in the selector, and both
// must lead to the same copy. The copy takes a number and keeps the live file's extension: kitchen
// gives kitchen_1.ktch, Аква gives all_1.mdb.
void TestKovriDb::backupByEitherName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("made");
    QTest::newRow("base name kitchen") << "kitchen"
                                       << "kitchen_1.ktch";
    QTest::newRow("selector name Рецепты") << "Рецепты"
                                           << "kitchen_1.ktch";
    QTest::newRow("base name all") << "all"
                                   << "all_1.mdb";
    QTest::newRow("selector name Аква") << "Аква"
                                        << "all_1.mdb";
}

void TestKovriDb::backupByEitherName()
{
    QFETCH(QString, name);
    QFETCH(QString, made);
    ToolFolder folder;
    QString out, err;
    QCOMPARE(folder.run(folder.withFolder({"backup", name}), &out, &err), 0);
    QCOMPARE(err, QString());
    QVERIFY(out.contains(QStringLiteral("Копия базы создана...")));
    QVERIFY(out.contains(folder.copy(made)));
    // The whole list of copies is compared, so an extra file in it fails the test as well. The
    // second backup must then add a copy and not overwrite the first: the list grows from one to
    // two.
    QCOMPARE(folder.copies(), QStringList{made});
    QCOMPARE(folder.run(folder.withFolder({"backup", name})), 0);
    QCOMPARE(folder.copies().size(), 2);
}

void TestKovriDb::backupPacked()
{
    ToolFolder folder(true, archiverFolder());
    QCOMPARE(folder.run(folder.withFolder({"backup", "kitchen"})), 0);
    QCOMPARE(folder.copies(), QStringList{"kitchen_1.rar"});

    // Packing is on here too, but there is no archiver in the named folder. The backup must still
    // be made: it falls back to a plain copy, ends with 0 and says on the standard output what was
    // not found.
    ToolFolder without(true, QStringLiteral("/nonexistent"));
    QString out;
    QCOMPARE(without.run(without.withFolder({"backup", "kitchen"}), &out), 0);
    QVERIFY(out.contains(QStringLiteral("Не найден rar.exe")));
    QCOMPARE(without.copies(), QStringList{"kitchen_1.ktch"});
}

void TestKovriDb::list()
{
    ToolFolder folder;
    QCOMPARE(folder.run(folder.withFolder({"backup", "kitchen"})), 0);
    QCOMPARE(folder.run(folder.withFolder({"backup", "all"})), 0);
    QString out;
    QCOMPARE(folder.run(folder.withFolder({"list"}), &out), 0);
    // One line for each copy and a closing total make three; SkipEmptyParts drops the empty piece
    // that split() leaves after the last newline. all_1.mdb is expected first although it was made
    // second, so the order of creation is not the order of the list.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("all_1.mdb\t")));
    QVERIFY(lines[1].startsWith(QStringLiteral("kitchen_1.ktch\t")));
    QVERIFY(lines[2].startsWith(QStringLiteral("Размер копий: ")));
}

void TestKovriDb::restoreByNameAndByPath_data()
{
    QTest::addColumn<bool>("byPath");
    QTest::newRow("a name from the backup folder") << false;
    QTest::newRow("a path") << true;
}

// The recipe count tells which file is live: 5 at first, 6 after addRecipe(), 5 again once the
// copy is back, and 6 when the file set aside by that restore is restored in its turn.
void TestKovriDb::restoreByNameAndByPath()
{
    QFETCH(bool, byPath);
    ToolFolder folder;
    const QString live = folder.live(QStringLiteral("kitchen.ktch"));
    QCOMPARE(folder.run(folder.withFolder({"backup", "kitchen"})), 0);
    addRecipe(live);
    QCOMPARE(recipeCount(live), 6);
    QString copy = QStringLiteral("kitchen_1.ktch");
    const QString kept = QStringLiteral("kitchen_before-restore_%1.ktch")
                             .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    if (byPath) {
        // The copy is moved out of the backup folder, not duplicated, so only its path can lead to
        // it. The temporary folder is deleted at the end of this block, which is why the restore
        // has to run inside it.
        QTemporaryDir elsewhere;
        const QString moved = elsewhere.filePath(copy);
        QVERIFY(QFile::rename(folder.copy(copy), moved));
        copy = moved;
        QCOMPARE(folder.run(folder.withFolder({"restore", copy})), 0);
    } else {
        QString out;
        QCOMPARE(folder.run(folder.withFolder({"restore", copy}), &out), 0);
        QVERIFY(out.contains(QStringLiteral("База успешно восстановлена")));
        QVERIFY2(out.contains(kept), qPrintable(out));
    }
    QCOMPARE(recipeCount(live), 5);
    // The former live file, kept in the backup folder, undoes the restore.
    QVERIFY(QFileInfo::exists(folder.copy(kept)));
    QCOMPARE(folder.run(folder.withFolder({"restore", kept})), 0);
    QCOMPARE(recipeCount(live), 6);
}

// The content column chooses between three set-ups: empty bytes mean a good copy of the live
// database under the given name, "-" means no file at all, and other bytes are written to the file
// as they stand.
void TestKovriDb::restoreFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // The length is given because the literal has a zero byte inside: 15 characters of header, the
    // zero and the 6 of "broken" make 22. Without it QByteArray would stop at the zero.
    QTest::newRow("damaged copy") << "kitchen_4.ktch" << QByteArray("SQLite format 3\0broken", 22);
    // This row and the next hold a whole database under a wrong name, so the refusal has to come
    // from the name: a capital letter here, an extension that is not kitchen's there.
    QTest::newRow("capital K restores nothing") << "Kitchen_1.ktch" << QByteArray();
    QTest::newRow("kitchen_1.mdb restores nothing") << "kitchen_1.mdb" << QByteArray();
    QTest::newRow("no such copy") << "kitchen_7.ktch" << QByteArray("-");
}

void TestKovriDb::restoreFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    ToolFolder folder;
    if (content.isEmpty()) {
        QVERIFY(QFile::copy(folder.live(QStringLiteral("kitchen.ktch")), folder.copy(name)));
    } else if (content != "-") {
        QFile f(folder.copy(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // Taken once the bad copy is in place. An equal snapshot afterwards shows that the live
    // database is untouched and that no "before-restore" file was set aside for a restore that did
    // not happen.
    const auto before = folder.snapshot();
    QString err;
    QCOMPARE(folder.run(folder.withFolder({"restore", name}), nullptr, &err), 1);
    QVERIFY2(err.contains(name), qPrintable(err));
    QCOMPARE(folder.snapshot(), before);
}

void TestKovriDb::compact()
{
    ToolFolder folder;
    QString out;
    QCOMPARE(folder.run(folder.withFolder({"compact", "kitchen"}), &out), 0);
    QVERIFY(out.contains(QStringLiteral("готово")));
    QVERIFY(!QFileInfo::exists(folder.live(QStringLiteral("kitchen_pack.ktch"))));
    QCOMPARE(recipeCount(folder.live(QStringLiteral("kitchen.ktch"))), 5);
    QCOMPARE(folder.run(folder.withFolder({"compact", "Аква"})), 0);
    QVERIFY(!QFileInfo::exists(folder.live(QStringLiteral("all_pack.mdb"))));
    // The houseplant database is missing from this folder.
    QString err;
    // A known database whose file is absent is a failed command and gives 1, not 2 as a bad
    // argument does. The message names the file that was looked for.
    QCOMPARE(folder.run(folder.withFolder({"compact", "flora"}), nullptr, &err), 1);
    QVERIFY(err.contains(QStringLiteral("flora.mdb")));
}

void TestKovriDb::badArgumentsWriteNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("backup without a database") << QStringList{"backup"};
    QTest::newRow("backup of an unknown database") << QStringList{"backup", "date"};
    QTest::newRow("backup of two databases") << QStringList{"backup", "kitchen", "all"};
    QTest::newRow("compact with a capital letter") << QStringList{"compact", "Kitchen"};
    QTest::newRow("restore without a file") << QStringList{"restore"};
    QTest::newRow("list with an argument") << QStringList{"list", "kitchen"};
    QTest::newRow("unknown option") << QStringList{"--colour", "backup", "kitchen"};
    QTest::newRow("force with a backup") << QStringList{"--force", "backup", "kitchen"};
    QTest::newRow("export without its period") << QStringList{"export", "kitchen", "x"};
    QTest::newRow("folder without its value") << QStringList{"backup", "kitchen", "--folder"};
    QTest::newRow("folder that does not exist")
        << QStringList{"--folder", "/nonexistent/kovri", "backup", "kitchen"};
}

void TestKovriDb::badArgumentsWriteNothing()
{
    QFETCH(QStringList, arguments);
    ToolFolder folder;
    // Two rows bring their own --folder, one without a value and one with a folder that does not
    // exist; a good folder added to them could hide the error. The other rows get the fixture's
    // folder, so that they fail for the fault in the row and not for want of a folder.
    QStringList full = arguments;
    if (!arguments.contains(QStringLiteral("--folder")))
        full = folder.withFolder(arguments);
    const auto before = folder.snapshot();
    QString out, err;
    QCOMPARE(folder.run(full, &out, &err), 2);
    QCOMPARE(out, QString());
    QVERIFY(err.contains(QStringLiteral("kovri-db: ")));
    QVERIFY(err.contains(QStringLiteral("--help")));
    // Only the first line is searched, as a Russian hint further down could otherwise cover for an
    // error text in English.
    QVERIFY2(hasCyrillic(err.section(QLatin1Char('\n'), 0, 0)), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("Try")), qPrintable(err));
    QCOMPARE(folder.snapshot(), before);
}

void TestKovriDb::missingSettingsFile()
{
    ToolFolder folder;
    // path() ends with a slash, so file names are appended straight to it. The arguments are good
    // here, hence exit code 1, and the equal snapshot shows that no new ktch.ini is created in
    // place of the lost one.
    QVERIFY(QFile::remove(folder.path() + QStringLiteral("ktch.ini")));
    const auto before = folder.snapshot();
    QString err;
    QCOMPARE(folder.run(folder.withFolder({"backup", "kitchen"}), nullptr, &err), 1);
    QVERIFY(err.contains(QStringLiteral("ktch.ini")));
    QCOMPARE(folder.snapshot(), before);
}

void TestKovriDb::refusesWhileTheProgramRuns_data()
{
    QTest::addColumn<QStringList>("command");
    // kitchen_1.ktch is the copy the test's own backup makes before anything else; without it the
    // restore would have no file to work on once --force lets it through.
    QTest::newRow("restore") << QStringList{"restore", "kitchen_1.ktch"};
    QTest::newRow("compact") << QStringList{"compact", "kitchen"};
}

// The program answers on its single-copy socket while it runs on a folder;
// this test stands in for it.
void TestKovriDb::refusesWhileTheProgramRuns()
{
    QFETCH(QStringList, command);
    ToolFolder folder;
    QCOMPARE(folder.run(folder.withFolder({"backup", "kitchen"})), 0);
    QLocalServer program;
    // The server name is derived from the folder path, so listening on it marks this one folder as
    // in use.
    QVERIFY(program.listen(RunningCopy::serverName(folder.path())));
    const auto before = folder.snapshot();
    QString out, err;
    QCOMPARE(folder.run(folder.withFolder(command), &out, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("запущена")), qPrintable(err));
    QVERIFY2(err.contains(QDir::toNativeSeparators(folder.path())), qPrintable(err));
    QVERIFY2(err.contains(QString::number(QCoreApplication::applicationPid())), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("--force")), qPrintable(err));
    QCOMPARE(folder.snapshot(), before);

    // Told to, it goes ahead; and with the program gone it needs no telling.
    QCOMPARE(folder.run(folder.withFolder(QStringList{"--force"} + command), &out, &err), 0);
    // Closing the server ends the pretence, so the next run must succeed without --force. The
    // restore row can run twice because its copy stays in the backup folder.
    program.close();
    QCOMPARE(folder.run(folder.withFolder(command), &out, &err), 0);
}

// Folders the settings name relative to the program folder are found there,
// wherever kovri-db is started from.
void TestKovriDb::relativeFoldersReadAgainstTheProgramFolder()
{
    ToolFolder folder(true, archiverFolder());
    QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("tools")));
    QVERIFY(QFile::copy(QStringLiteral(KOVRI_RAR),
                        folder.path() + QStringLiteral("tools/") +
                            QFileInfo(QStringLiteral(KOVRI_RAR)).fileName()));
    Kovri::IniFile ini(folder.path() + QStringLiteral("ktch.ini"));
    // Both values are relative. A .rar is made only if the archiver was found in tools, and
    // copies() sees it only if db/copy was joined to the program folder; joined to the directory
    // the test was started from, they would lead elsewhere.
    ini.writeString(QStringLiteral("copy"), QStringLiteral("copydir"), QStringLiteral("db/copy"));
    ini.writeString(QStringLiteral("first"), QStringLiteral("rar"), QStringLiteral("tools"));
    QString out, err;
    QCOMPARE(folder.run(folder.withFolder({"backup", "kitchen"}), &out, &err), 0);
    QCOMPARE(err, QString());
    QCOMPARE(folder.copies(), QStringList{"kitchen_1.rar"});
}

// The recipes the ingredients at hand make, as "Что приготовить?" lists them.
void TestKovriDb::cook_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("saltAlways");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");
    // Without --missing a recipe that lacks one ingredient is listed as well, together with what
    // it lacks, and the complete one comes before those. The ingredient is typed in another
    // grammatical case than the catalogue uses.
    QTest::newRow("beef in any form")
        << QStringList{"cook", "--have", "говядины"} << false << 0
        << QStringList{"Харчо\tвсё есть", "Гуляш\tне хватает: морковь", "Щи\tне хватает: капуста"};
    QTest::newRow("two, none missing")
        << QStringList{"cook", "--have", "говядина, морковь", "--missing", "0"} << false << 0
        << QStringList{"Гуляш\tвсё есть", "Харчо\tвсё есть"};
    QTest::newRow("salt always at hand")
        << QStringList{"cook", "--have", "капуста", "--missing", "0"} << true << 0
        << QStringList{"Старый рецепт\tвсё есть", "Щи\tвсё есть"};
    QTest::newRow("nothing cookable") << QStringList{"cook", "--have", "морковь", "--missing", "0"}
                                      << false << 1 << QStringList{};
}

void TestKovriDb::cook()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, saltAlways);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    ToolFolder folder;
    if (saltAlways)
        IniFile(folder.path() + QStringLiteral("ktch.ini"))
            .writeString(QStringLiteral("Cook"), QStringLiteral("AlwaysAtHand"),
                         QStringLiteral("Соль"));
    QString out, err;
    QCOMPARE(folder.run(folder.withFolder(arguments), &out, &err), exitCode);
    // This holds for the row that ends with 1 too: finding nothing to cook is told by the exit
    // code alone.
    QCOMPARE(err, QString());
    QCOMPARE(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
    // Something the catalogue lacks is said and the rest goes on.
    QCOMPARE(folder.run(folder.withFolder({"cook", "--have", "ананас,капуста"}), &out, &err), 0);
    QCOMPARE(err, QStringLiteral("kovri-db: в справочнике нет «ананас»\n"));
    QCOMPARE(folder.run(folder.withFolder({"cook"}), &out, &err), 2);
}

QTEST_GUILESS_MAIN(TestKovriDb)
#include "tst_kovridb.moc"
