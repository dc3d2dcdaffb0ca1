// Backup copies, restore and compaction on real database files, without a
// window: numbering, the list and its total, the copy (plain and packed),
// the restore (plain, packed, damaged copies), the compaction, the archiver
// runner and the reconnection of a data module.

#include "data/connection.h"
#include "data/datamodules.h"
#include "data/safefile.h"
#include "maintenance/archivecheck.h"
#include "maintenance/backupcopies.h"
#include "maintenance/databasefile.h"
#include "maintenance/hiddenprocess.h"
#include "maintenance/reconnection.h"
#include "tests/data/fixtures.h"
#include "tests/maintenance/recipefiles.h"
#include "tests/support/bytes.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace Kovri;
using Backup::CopyKind;

using namespace RecipeFiles;
using TestBytes::writeBytes;

namespace {

// KOVRI_RAR is a macro holding the path of the archiver itself. The settings want the folder, so
// this cuts off the file name, while tests that pack by hand pass the whole path to runHidden.
QString archiverFolder()
{
    return QFileInfo(QStringLiteral(KOVRI_RAR)).absolutePath();
}

// A program folder with the live recipes and aquarium databases, a backup
// folder and what the commands said.
struct Folder
{
    // Members are built in the order declared, so the directory exists before the constructor body
    // derives paths from it. QTemporaryDir removes everything inside when the Folder is destroyed.
    QTemporaryDir dir;
    Backup::Settings settings;
    QStringList messages, errors, statuses;
    Backup::Feedback feedback;
    // Runs the real archiver by default. Tests pass their own runner instead when they need a
    // command to fail or to be counted.
    Backup::Runner runner = [](const QString &program, const QStringList &arguments) {
        return runHidden(program, arguments);
    };

    Folder()
    {
        settings.programFolder = dir.path() + QStringLiteral("/program/");
        settings.backupFolder = dir.path() + QStringLiteral("/copies");
        settings.archiverFolder = archiverFolder();
        // Picks the password by the database's base name, as the two live files are made with
        // different ones; another base gets an empty string. Tests of a wrong password replace
        // this function.
        settings.password = [](const Backup::Database &db) {
            return db.base == QLatin1String("kitchen") ? Fixture::kitchenPassword
                   : db.base == QLatin1String("all")   ? Fixture::aquaPassword
                                                       : QString();
        };
        // SQLite creates a missing file but not a missing folder, so both folders must exist
        // before the fixtures below make their databases. mkpath also creates the parent "program"
        // folder.
        QDir().mkpath(settings.programFolder + QStringLiteral("db"));
        QDir().mkpath(settings.backupFolder);
        // This fixture holds five recipes. The counts in the tests build on that number: 5 is the
        // untouched file, 6 the file with one recipe added.
        Fixture::kitchen(live(QStringLiteral("kitchen.ktch")));
        Fixture::make(Schema::Database::Aquarium, live(QStringLiteral("all.mdb")),
                      Fixture::aquaPassword);
        // The three callbacks capture this, so a Folder must stay at the address where it was
        // built. Each text is stored, which lets tests compare the exact wording, number and order
        // of what was said.
        feedback.message = [this](const QString &t) { messages << t; };
        feedback.error = [this](const QString &t) { errors << t; };
        feedback.status = [this](const QString &t) { statuses << t; };
    }
    QString live(const QString &name) const
    {
        return settings.programFolder + QStringLiteral("db/") + name;
    }
    QString copy(const QString &name) const { return QDir(settings.backupFolder).filePath(name); }
    // Hidden files are listed too, so a temporary file left in the backup folder makes a
    // comparison fail. Sorting by name gives the lists a fixed order.
    QStringList copies() const
    {
        return QDir(settings.backupFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Lists folders and hidden files as well as plain ones. Tests compare the result with the two
    // live names to prove that no temporary, pack or journal file stayed beside the databases.
    QStringList dbFolder() const
    {
        return QDir(settings.programFolder + QStringLiteral("db"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The pointer from byName is dereferenced without a check, so the base given here has to be
    // one the program knows.
    const Backup::Database &kitchen() const { return *Backup::byName(QStringLiteral("kitchen")); }
};

// What a restore says when it kept the live file as `kept`.
QString restoredKeeping(const QString &kept)
{
    // Tests compare this text for equality, so a change in the program's wording has to be made
    // here as well. %1 is a bare file name, without its folder.
    return QStringLiteral("База успешно восстановлена\nПрежняя база сохранена в копии %1: её "
                          "можно восстановить так же.")
        .arg(kept);
}

// The name a restore today gives the copy of the live file, with its extension.
QString keptName(const QString &base, const QString &extension, int number = 1)
{
    // For "kitchen", "ktch" and number 2 this gives kitchen_before-restore_yyyy-MM-dd_2.ktch with
    // today's date filled in. The first copy of a day carries no number, so the suffix starts at
    // _2.
    QString name = base + QStringLiteral("_before-restore_") +
                   QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (number > 1)
        name += QStringLiteral("_%1").arg(number);
    return name + QLatin1Char('.') + extension;
}

// Changes a file behind the program's back, statement by statement.
void execRaw(const QString &path, const QStringList &statements)
{
    // Goes to SQLite directly, without Connection and the password that it takes. That is how a
    // test can drop or empty the password table itself.
    sqlite3 *raw = nullptr;
    // QCOMPARE and QVERIFY2 return from this helper alone: the failure is recorded, but the
    // calling test goes on to its next line.
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    SqliteHandle db(raw);
    // No transaction is opened here, so SQLite commits each statement by itself. If one fails,
    // those before it stay in the file and those after it are not run.
    for (const QString &sql : statements)
        QVERIFY2(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, nullptr) ==
                     SQLITE_OK,
                 sqlite3_errmsg(raw));
}

QStringList schemaObjects(const QString &path, const QString &type)
{
    QStringList names;
    auto c = Fixture::open(path, Fixture::kitchenPassword, QStringLiteral("objects"));
    // sqlite_master also lists what SQLite makes for itself, such as automatic indexes. This does
    // no harm, because tests compare two lists read in the same way; the ordering makes them
    // comparable.
    Statement st(c->handle(),
                 QStringLiteral("select name from sqlite_master where type = :t order by name"));
    st.bind({{QStringLiteral("t"), type}});
    while (st.step())
        names << st.column(0).toString();
    return names;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot with a _data partner once for
// each row of it. The class has no fields, and a test that needs files builds its own Folder or
// QTemporaryDir, so each test can also be run alone.
class TestBackupCopies : public QObject
{
    Q_OBJECT
private slots:
    void numbering_data();
    void numbering();
    void copiesFillGapsFirst();
    void packing_data();
    void packing();
    void copyIsConsistentWhileAnotherConnectionWrites();
    void copyThatFailsIsNotReportedAsMade_data();
    void copyThatFailsIsNotReportedAsMade();
    void totals_data();
    void totals();
    void listing();
    void nameRules_data();
    void nameRules();
    void restorePlain_data();
    void restorePlain();
    void restorePacked();
    void restoreSaysWhyTheUnpackingFailed();
    void restoreNothingForOtherNames_data();
    void restoreNothingForOtherNames();
    void damagedCopyLeavesLiveFile_data();
    void damagedCopyLeavesLiveFile();
    void compactionContract_data();
    void compactionContract();
    void compactLiveRemovesLeftoverPack();
    void compactLiveFailureLeavesLiveFile();
    void runnerPassesArgumentsWithoutShell();
    void runnerReportsMissingProgram();
    void reconnectionPostsPendingEditAndReopens();
    void restoreCopyOfAnEarlierVersion();
    void restoreKeepsTheLiveFile_data();
    void restoreKeepsTheLiveFile();
    void restoreRefusesAnIncompleteCopy_data();
    void restoreRefusesAnIncompleteCopy();
    void restoreCarriesNoForeignObjects();
    void compactionNamesDatabaseAndSizes();
    void packedCopyRefusedBeforeUnpacking_data();
    void packedCopyRefusedBeforeUnpacking();
    void unpackLimits_data();
    void unpackLimits();
};

void TestBackupCopies::numbering_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<int>("next");
    QTest::newRow("empty folder") << QStringList{} << 1;
    // The lowest free number is taken, not the highest plus one. Plain and packed copies share one
    // numbering: 1 is taken by a plain copy, 3 by a packed one, so the answer is 2.
    QTest::newRow("kitchen_1.ktch and kitchen_3.rar give 2")
        << QStringList{"kitchen_1.ktch", "kitchen_3.rar"} << 2;
    QTest::newRow("packed kitchen_2.rar blocks 2")
        << QStringList{"kitchen_1.ktch", "kitchen_2.rar"} << 3;
    QTest::newRow("plain kitchen_2.ktch blocks 2")
        << QStringList{"kitchen_1.rar", "kitchen_2.ktch"} << 3;
    // A name counts only with the exact base and an extension this database uses: kitchen_1.mdb
    // has the wrong extension and Kitchen_1.ktch a capital letter, so 1 is still free.
    QTest::newRow("copies of other databases do not count")
        << QStringList{"all_1.mdb", "flora_1.mdb", "kitchen_1.mdb", "Kitchen_1.ktch"} << 1;
    // The name comes from temporaryFileName, the program's own function, so the row keeps up with
    // any change in how temporary files are named.
    QTest::newRow("a half-written copy does not count")
        << QStringList{QFileInfo(temporaryFileName(QStringLiteral("kitchen_1.ktch"), 1)).fileName()}
        << 1;
}

void TestBackupCopies::numbering()
{
    QFETCH(QStringList, present);
    QFETCH(int, next);
    QTemporaryDir dir;
    for (const QString &name : present)
        writeBytes(dir.filePath(name), "x");
    QCOMPARE(Backup::nextCopyNumber(dir.path(), *Backup::byName(QStringLiteral("kitchen"))), next);
}

void TestBackupCopies::copiesFillGapsFirst()
{
    Folder f;
    // These files are not databases. Numbering goes by names alone, so their content must not
    // disturb the making of a copy.
    writeBytes(f.copy(QStringLiteral("kitchen_1.ktch")), "old");
    writeBytes(f.copy(QStringLiteral("kitchen_3.rar")), "old");
    const QString first = Backup::makeCopy(f.settings, f.kitchen(), f.runner, f.feedback);
    QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("kitchen_2.ktch"));
    // By now 1, 2 and 3 are taken, the last by a packed copy, so the second copy skips to 4.
    const QString second = Backup::makeCopy(f.settings, f.kitchen(), f.runner, f.feedback);
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("kitchen_4.ktch"));
    QCOMPARE(f.copies(),
             (QStringList{"kitchen_1.ktch", "kitchen_2.ktch", "kitchen_3.rar", "kitchen_4.ktch"}));
    QCOMPARE(f.errors, QStringList{});
    QCOMPARE(f.messages, (QStringList{"Копия базы создана...", "Копия базы создана..."}));
    // Each copy is a database of its own with the password and every row.
    QCOMPARE(recipeCount(second), 5);
    DatabaseFile::verify(second, Fixture::kitchenPassword, Schema::Database::Kitchen);
}

void TestBackupCopies::packing_data()
{
    QTest::addColumn<bool>("archiverPresent");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("statuses");
    // Packing leaves one file: the plain copy is gone once the archive exists. The "100%" status
    // appears only in this row, where the archiver really runs; the closing "..." comes in both.
    QTest::newRow("archiver present: only the packed copy")
        << true << QStringList{"kitchen_1.rar"} << QStringList{"Копия базы создана..."}
        << QStringList{"100%", "..."};
    // A missing archiver does not make the copy fail. The user is told about it first, and the
    // plain copy is then kept and reported as made.
    QTest::newRow("archiver missing: plain copy kept")
        << false << QStringList{"kitchen_1.ktch"}
        << QStringList{"Не найден rar.exe", "Копия базы создана..."} << QStringList{"..."};
}

void TestBackupCopies::packing()
{
    QFETCH(bool, archiverPresent);
    QFETCH(QStringList, files);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, statuses);
    Folder f;
    f.settings.pack = true;
    if (!archiverPresent)
        f.settings.archiverFolder = f.dir.filePath(QStringLiteral("no-archiver"));
    const QString made = Backup::makeCopy(f.settings, f.kitchen(), f.runner, f.feedback);
    // The returned path must name the file that was really left, which is the .rar or the plain
    // copy depending on the row.
    QCOMPARE(QFileInfo(made).fileName(), files.first());
    QCOMPARE(f.copies(), files); // neither B.E nor a temporary file
    QCOMPARE(f.messages, messages);
    QCOMPARE(f.statuses, statuses);
    QCOMPARE(f.errors, QStringList{});
}

void TestBackupCopies::copyIsConsistentWhileAnotherConnectionWrites()
{
    Folder f;
    Connection writer(QStringLiteral("writer"));
    writer.setFileName(f.live(QStringLiteral("kitchen.ktch")));
    writer.setPassword(Fixture::kitchenPassword);
    writer.open();
    // Outside a transaction SQLite commits at once, so this row counts as saved: 5 + 1 = 6
    // recipes.
    writer.exec(QStringLiteral("insert into recept (naz) values ('Сохранённый')"));
    {
        // This transaction is not committed anywhere in the block, so its insert is undone when
        // the block ends. Until then it holds SQLite's write lock, which still lets other
        // connections read what was committed before.
        Transaction pending(writer);
        writer.exec(QStringLiteral("insert into recept (naz) values ('Не сохранённый')"));
        // Copying the bytes of a file that is being written could catch a half-made state. The
        // copy has to come out whole, with the saved recipe and without the pending one.
        const QString made = Backup::makeCopy(f.settings, f.kitchen(), f.runner, f.feedback);
        QCOMPARE(f.errors, QStringList{});
        QCOMPARE(recipeCount(made), 6); // the committed rows, not the open transaction
        DatabaseFile::verify(made, Fixture::kitchenPassword, Schema::Database::Kitchen);
    }
    // The pending insert is gone with its transaction, so the live file too ends with the six
    // saved recipes.
    QCOMPARE(recipeCount(f.live(QStringLiteral("kitchen.ktch"))), 6);
}

void TestBackupCopies::copyThatFailsIsNotReportedAsMade_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("removeLive");
    QTest::newRow("another password") << QStringLiteral("wrong") << false;
    // The password is right here, so the missing file is the sole cause. SQLite by default creates
    // an empty database when asked to open a missing file, which could pass for a successful copy
    // if nothing checked for it.
    QTest::newRow("live file missing") << Fixture::kitchenPassword << true;
}

void TestBackupCopies::copyThatFailsIsNotReportedAsMade()
{
    QFETCH(QString, password);
    QFETCH(bool, removeLive);
    Folder f;
    // The row's password replaces the lookup by base, so every database is asked for with this
    // one. It is captured by value and does not depend on the fetched variable.
    f.settings.password = [password](const Backup::Database &) { return password; };
    if (removeLive)
        QFile::remove(f.live(QStringLiteral("kitchen.ktch")));
    // An empty path is how makeCopy reports failure to its caller; the reason goes to the error
    // callback.
    QCOMPARE(Backup::makeCopy(f.settings, f.kitchen(), f.runner, f.feedback), QString());
    // A failed copy must leave nothing in the backup folder, not even a partial file that would be
    // listed or take up a number.
    QCOMPARE(f.copies(), QStringList{});
    QCOMPARE(f.messages, QStringList{});
    // One failure gives one error, and it names the live database file, so the user knows which
    // copy was not made.
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors.first().contains(QStringLiteral("kitchen.ktch")),
             qPrintable(f.errors.first()));
}

void TestBackupCopies::totals_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("over");
    // The total is rounded to one decimal, so 99.96 becomes 100,0. That equals the limit, and only
    // a total above the limit counts as over.
    QTest::newRow("99.96 MB shows as 100,0, not over 100") << 99.96 << "100"
                                                           << "100,0" << false;
    // Here rounding decides: 10.04 is above 10, but the user sees 10,0, and a warning beside that
    // figure would look wrong.
    QTest::newRow("10.04 MB shows as 10,0, not over 10") << 10.04 << "10"
                                                         << "10,0" << false;
    QTest::newRow("10.06 MB shows as 10,1, over 10") << 10.06 << "10"
                                                     << "10,1" << true;
    QTest::newRow("limit with a decimal comma") << 2.5 << "2,4"
                                                << "2,5" << true;
    // The Russian locale writes a decimal comma, yet a limit stored with a point must still be
    // read as 2.4 and not be dropped as no number.
    QTest::newRow("limit with a decimal point, as another locale wrote it") << 2.5 << "2.4"
                                                                            << "2,5" << true;
    // The shown text is read back as a number by overLimit, so it is kept free of separators
    // between thousands.
    QTest::newRow("no grouping of thousands") << 12345.0 << "20000"
                                              << "12345,0" << false;
    // Text that cannot be read as a number switches the warning off, however large the total is.
    QTest::newRow("a limit that is no number sets none") << 500.0 << "много"
                                                         << "500,0" << false;
}

void TestBackupCopies::totals()
{
    QFETCH(double, total);
    QFETCH(QString, limit);
    QFETCH(QString, shown);
    QFETCH(bool, over);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QCOMPARE(Backup::formatTotal(total, russian), shown);
    // overLimit is given the formatted text and not the raw total. Comparing what is displayed
    // keeps the warning in step with the figure beside it.
    QCOMPARE(Backup::overLimit(shown, limit, russian), over);
}

void TestBackupCopies::listing()
{
    QTemporaryDir dir;
    const QByteArray mb(1024 * 1024, 'x');
    writeBytes(dir.filePath("kitchen_2.ktch"), mb);
    writeBytes(dir.filePath("all_1.rar"), mb);
    writeBytes(dir.filePath("flora_1.mdb"), mb + mb);
    // A hidden file with a known extension is listed and adds its half megabyte to the total.
    writeBytes(dir.filePath(".hidden.mdb"), QByteArray(512 * 1024, 'x'));
    writeBytes(dir.filePath("notes.txt"), mb);
    writeBytes(temporaryFileName(dir.filePath("kitchen_3.ktch"), 1), mb); // half-written
    // A folder whose name ends like a copy's must not be listed as one.
    QDir(dir.path()).mkdir("folder.ktch");
    // The path lies in a subfolder, and such a copy must not appear, as the listing covers one
    // folder only.
    writeBytes(dir.filePath("sub/kitchen_9.ktch"), mb);
    const Backup::CopyList list = Backup::listCopies(dir.path());
    QCOMPARE(list.names,
             (QStringList{".hidden.mdb", "all_1.rar", "flora_1.mdb", "kitchen_2.ktch"}));
    // 1 MB for kitchen_2, 1 for all_1, 2 for flora_1 and 0.5 for the hidden file make 4.5. The
    // text file and the half-written copy, 1 MB each, would show up here if they were counted.
    QCOMPARE(list.totalMb, 4.5);
    QCOMPARE(Backup::listCopies(dir.path(), {"*.ktch"}).names, QStringList{"kitchen_2.ktch"});
    // Qt takes an empty path as the current directory, so without a check of its own the listing
    // would show whatever lies there.
    QCOMPARE(Backup::listCopies(QString()).names, QStringList{});
}

void TestBackupCopies::nameRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base"); // empty: restores nothing at all
    // The kind is kept as an int, a type Qt Test can already store and print, so the enum needs no
    // registration.
    QTest::addColumn<int>("kind");
    QTest::newRow("kitchen_1.ktch plain") << "kitchen_1.ktch"
                                          << "kitchen" << int(CopyKind::Plain);
    QTest::newRow("kitchen_3.rar packed") << "kitchen_3.rar"
                                          << "kitchen" << int(CopyKind::Packed);
    // The database is recognised by how the name begins, not by the whole word before the
    // underscore: "allergy" starts with "all", so this file belongs to the aquarium database.
    QTest::newRow("allergy.mdb is an aquarium copy") << "allergy.mdb"
                                                     << "all" << int(CopyKind::Plain);
    QTest::newRow("flora_2.mdb plain") << "flora_2.mdb"
                                       << "flora" << int(CopyKind::Plain);
    // The beginning of the name picks the database and the extension then picks the kind. With an
    // extension that belongs to another database, the base is still found but the kind is Other.
    QTest::newRow("kitchen_1.mdb: reconnect only") << "kitchen_1.mdb"
                                                   << "kitchen" << int(CopyKind::Other);
    QTest::newRow("all_1.ktch: reconnect only") << "all_1.ktch"
                                                << "all" << int(CopyKind::Other);
    // The beginning is matched with regard to case. No database is found, so the 0 in the last
    // column is a filler that is never compared.
    QTest::newRow("Kitchen_1.ktch: capital K, nothing") << "Kitchen_1.ktch"
                                                        << "" << 0;
    QTest::newRow("ALL_1.mdb: capitals, nothing") << "ALL_1.mdb"
                                                  << "" << 0;
    QTest::newRow("date_1.mdb: no such copy") << "date_1.mdb"
                                              << "" << 0;
}

void TestBackupCopies::nameRules()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    QFETCH(int, kind);
    const Backup::Database *db = Backup::byCopyName(name);
    // A null pointer means that the name belongs to no database. It is turned into an empty string
    // to match the empty base in the rows.
    QCOMPARE(db ? db->base : QString(), base);
    if (db)
        QCOMPARE(int(Backup::copyKind(*db, name)), kind);
}

void TestBackupCopies::restorePlain_data()
{
    QTest::addColumn<QString>("copyName");
    QTest::addColumn<QString>("liveName");
    QTest::newRow("kitchen_1.ktch into the recipes database") << "kitchen_1.ktch"
                                                              << "kitchen.ktch";
    QTest::newRow("allergy.mdb into the aquarium database") << "allergy.mdb"
                                                            << "all.mdb";
}

void TestBackupCopies::restorePlain()
{
    QFETCH(QString, copyName);
    QFETCH(QString, liveName);
    Folder f;
    const bool kitchen = liveName == QLatin1String("kitchen.ktch");
    if (kitchen) {
        // The copy is taken between two additions. It holds 5 + 1 = 6 recipes while the live file
        // goes on to 7, so a count of 6 at the end shows that the copy's content is in place.
        addRecipe(f.live(liveName), QStringLiteral("Из копии"));
        QVERIFY(QFile::copy(f.live(liveName), f.copy(copyName)));
        addRecipe(f.live(liveName), QStringLiteral("После копии"));
    } else {
        // The extra row in "sem" makes this copy differ from the live aquarium file, so the
        // comparison of bytes below could not pass without a restore.
        Fixture::make(Schema::Database::Aquarium, f.copy(copyName), Fixture::aquaPassword,
                      {"insert into sem (sem, semm) values ('Харациновые', 1)"});
    }
    const QByteArray copyBytes = bytesOf(f.copy(copyName));
    QVERIFY(Backup::restoreCopy(f.settings, f.copy(copyName), f.runner, f.feedback));
    QCOMPARE(f.errors, QStringList{});
    // The kept file is named after the database and not after the copy: restoring allergy.mdb
    // keeps the live file under a name that begins with "all_before-restore_".
    const QString kept = keptName(kitchen ? "kitchen" : "all", kitchen ? "ktch" : "mdb");
    QCOMPARE(f.messages, QStringList{restoredKeeping(kept)});
    // A copy that needs no clean-up arrives byte for byte. Objects the program does not make are
    // taken out on the way, which restoreCarriesNoForeignObjects covers.
    QCOMPARE(bytesOf(f.live(liveName)), copyBytes);
    QVERIFY(QFileInfo::exists(f.copy(copyName))); // the copy stays
    if (kitchen)
        QCOMPARE(recipeCount(f.live(liveName)), 6);
    QCOMPARE(f.dbFolder(), (QStringList{"all.mdb", "kitchen.ktch"}));
}

void TestBackupCopies::restorePacked()
{
    Folder f;
    f.settings.pack = true;
    const QString packed = Backup::makeCopy(f.settings, f.kitchen(), f.runner, f.feedback);
    QCOMPARE(QFileInfo(packed).fileName(), QStringLiteral("kitchen_1.rar"));
    // A plain copy of the same number must survive the unpacking.
    writeBytes(f.copy(QStringLiteral("kitchen_1.ktch")), "another copy");
    // Brings the live file to 6 recipes while the packed copy has 5, so the restore can be seen in
    // the count.
    addRecipe(f.live(QStringLiteral("kitchen.ktch")), QStringLiteral("После копии"));
    QCOMPARE(recipeCount(f.live(QStringLiteral("kitchen.ktch"))), 6);
    // Making the copy has already filled these two lists. The errors are left as they are, so the
    // check below covers both the packing and the restore.
    f.messages.clear();
    f.statuses.clear();
    QVERIFY(Backup::restoreCopy(f.settings, packed, f.runner, f.feedback));
    QCOMPARE(f.errors, QStringList{});
    // Packing is still switched on, so the live file is kept as a .rar as well.
    const QString kept = keptName("kitchen", "rar");
    QCOMPARE(f.messages, QStringList{restoredKeeping(kept)});
    QCOMPARE(f.statuses, (QStringList{"100%", "..."}));
    QCOMPARE(recipeCount(f.live(QStringLiteral("kitchen.ktch"))), 5);
    // The archive is still there after the restore, the unrelated plain copy was not overwritten
    // by the unpacked file of the same name, and the kept file has joined them.
    QCOMPARE(f.copies(), (QStringList{"kitchen_1.ktch", "kitchen_1.rar", kept}));
    QCOMPARE(bytesOf(f.copy(QStringLiteral("kitchen_1.ktch"))), QByteArray("another copy"));
    QCOMPARE(f.dbFolder(), (QStringList{"all.mdb", "kitchen.ktch"}));
}

// The archiver fails to unpack (a full disk, as a rule): the message says
// so, with the folder and its free space, rather than that the archive
// lacks its file.
void TestBackupCopies::restoreSaysWhyTheUnpackingFailed()
{
    Folder f;
    f.settings.pack = true;
    const QString packed = Backup::makeCopy(f.settings, f.kitchen(), f.runner, f.feedback);
    const QByteArray before = bytesOf(f.live(QStringLiteral("kitchen.ktch")));
    const Backup::Runner packing = f.runner;
    // Only the "e" command, which unpacks, is made to fail, and it fails without starting the
    // archiver. Every other command goes on to the real runner, so packing still works and the
    // failure has one cause.
    const Backup::Runner failingUnpack = [packing](const QString &program,
                                                   const QStringList &arguments) {
        return arguments.value(0) != QLatin1String("e") && packing(program, arguments);
    };
    f.errors.clear();
    QVERIFY(!Backup::restoreCopy(f.settings, packed, failingUnpack, f.feedback));
    QCOMPARE(f.errors.size(), 1);
    // The first two texts, about the archiver being unable to write and the free space, must be
    // there. The third, about a file missing from the archive, must not, as it would send the user
    // after the wrong cause.
    QVERIFY2(f.errors[0].contains(QStringLiteral("архиватор не смог записать")),
             qPrintable(f.errors[0]));
    QVERIFY2(f.errors[0].contains(QStringLiteral("свободно")), qPrintable(f.errors[0]));
    QVERIFY2(!f.errors[0].contains(QStringLiteral("нет файла")), qPrintable(f.errors[0]));
    QCOMPARE(bytesOf(f.live(QStringLiteral("kitchen.ktch"))), before);
}

void TestBackupCopies::restoreNothingForOtherNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Kitchen_1.ktch") << "Kitchen_1.ktch";
    QTest::newRow("kitchen_1.mdb") << "kitchen_1.mdb";
    QTest::newRow("notes.txt") << "notes.txt";
}

void TestBackupCopies::restoreNothingForOtherNames()
{
    QFETCH(QString, name);
    Folder f;
    // The file is a sound recipes database with the right password, so its name is the only ground
    // for leaving it alone.
    Fixture::make(Schema::Database::Kitchen, f.copy(name), Fixture::kitchenPassword);
    const QByteArray before = bytesOf(f.live(QStringLiteral("kitchen.ktch")));
    QVERIFY(!Backup::restoreCopy(f.settings, f.copy(name), f.runner, f.feedback));
    QCOMPARE(bytesOf(f.live(QStringLiteral("kitchen.ktch"))), before);
    // Names that restore nothing are passed over in silence: the caller learns it from the false
    // result, with neither a message nor an error.
    QCOMPARE(f.messages, QStringList{});
    QCOMPARE(f.errors, QStringList{});
}

void TestBackupCopies::damagedCopyLeavesLiveFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("damage");
    QTest::newRow("truncated file") << "kitchen_1.ktch"
                                    << "truncated";
    QTest::newRow("random bytes") << "kitchen_1.ktch"
                                  << "random";
    QTest::newRow("empty file") << "kitchen_1.ktch"
                                << "empty";
    QTest::newRow("another password") << "kitchen_1.ktch"
                                      << "password";
    // The aquarium tables are made with the kitchen password, so the copy gets past the password
    // check and must be caught by its tables.
    QTest::newRow("another database's tables") << "kitchen_1.ktch"
                                               << "layout";
    QTest::newRow("one page overwritten") << "kitchen_1.ktch"
                                          << "page";
    QTest::newRow("packed copy holding another name") << "kitchen_2.rar"
                                                      << "wrong entry";
    QTest::newRow("packed copy that is no archive") << "kitchen_2.rar"
                                                    << "random";
    QTest::newRow("packed copy, archiver missing") << "kitchen_2.rar"
                                                   << "no archiver";
}

void TestBackupCopies::damagedCopyLeavesLiveFile()
{
    QFETCH(QString, name);
    QFETCH(QString, damage);
    Folder f;
    const QString live = f.live(QStringLiteral("kitchen.ktch"));
    const QString copy = f.copy(name);
    // Taken before the extra recipe is added further down. Every copy built from these bytes has 5
    // recipes against 6 in the live file, so a restore that slipped through would show.
    const QByteArray good = bytesOf(live);
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator random(12);
    QByteArray noise(64 * 1024, Qt::Uninitialized);
    for (char &c : noise)
        c = char(random.bounded(256));

    if (damage == QLatin1String("truncated")) {
        // The first half still begins with a proper SQLite header, so a look at the start of the
        // file is not enough to refuse it.
        writeBytes(copy, good.left(good.size() / 2));
    } else if (damage == QLatin1String("random")) {
        writeBytes(copy, noise);
    } else if (damage == QLatin1String("empty")) {
        writeBytes(copy, QByteArray());
    } else if (damage == QLatin1String("password")) {
        Fixture::make(Schema::Database::Kitchen, copy, QStringLiteral("другой пароль"));
    } else if (damage == QLatin1String("layout")) {
        Fixture::make(Schema::Database::Aquarium, copy, Fixture::kitchenPassword);
    } else if (damage == QLatin1String("page")) {
        // Writing through the index detaches hurt from good, which stays intact.
        QByteArray hurt = good;
        // 4096 bytes is SQLite's default page size. Overwriting starts at 2 * 4096 = 8192, the
        // third page, and leaves the header and the start of the schema readable, so the file
        // opens and the damage lies deeper.
        const int pageSize = 4096;
        for (int i = 0; i < pageSize; ++i)
            hurt[2 * pageSize + i] = noise[i];
        writeBytes(copy, hurt);
    } else if (damage == QLatin1String("wrong entry")) {
        // The archive is called kitchen_2.rar but holds kitchen_9.ktch, a sound database under a
        // name that does not match.
        const QString other = f.copy(QStringLiteral("kitchen_9.ktch"));
        writeBytes(other, good);
        // With -ep the entry is stored without its folder, and -df deletes the plain file once it
        // is packed, so the archive alone stays in the backup folder.
        QVERIFY(runHidden(QStringLiteral(KOVRI_RAR), {"a", "-m5", "-df", "-ep", copy, other}));
    } else if (damage == QLatin1String("no archiver")) {
        f.settings.pack = true;
        QCOMPARE(
            QFileInfo(Backup::makeCopy(f.settings, f.kitchen(), f.runner, f.feedback)).fileName(),
            QStringLiteral("kitchen_1.rar"));
        // The copy was numbered 1, as the folder was empty; the row expects kitchen_2.rar, so it
        // is renamed before the archiver is taken away.
        QVERIFY(QFile::rename(f.copy(QStringLiteral("kitchen_1.rar")), copy));
        f.settings.archiverFolder = f.dir.filePath(QStringLiteral("nowhere"));
        // Making the packed copy has already reported success, and the check below expects no
        // message at all.
        f.messages.clear();
    }
    addRecipe(live, QStringLiteral("Живая запись"));
    const QByteArray before = bytesOf(live);

    QVERIFY(!Backup::restoreCopy(f.settings, copy, f.runner, f.feedback));
    // Bytes are compared as well as the count, because a refused restore must not touch the live
    // file even in ways that leave the recipes the same.
    QCOMPARE(bytesOf(live), before);
    QCOMPARE(recipeCount(live), 6);
    QCOMPARE(f.messages, QStringList{});
    QCOMPARE(f.errors.size(), 1);
    // The error names the copy that was refused, not the live file.
    QVERIFY2(f.errors.first().contains(name), qPrintable(f.errors.first()));
    QCOMPARE(f.dbFolder(), (QStringList{"all.mdb", "kitchen.ktch"}));
}

void TestBackupCopies::compactionContract_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("into a new file, with a password") << Fixture::kitchenPassword << false;
    QTest::newRow("into a new file, no password") << QString() << false;
    QTest::newRow("in place") << Fixture::kitchenPassword << true;
}

void TestBackupCopies::compactionContract()
{
    QFETCH(QString, password);
    QFETCH(bool, inPlace);
    QTemporaryDir dir;
    const QString source = dir.filePath("kitchen.ktch");
    Fixture::make(Schema::Database::Kitchen, source, password);
    {
        Connection c(QStringLiteral("fill"));
        c.setFileName(source);
        c.setPassword(password);
        c.open();
        // One transaction around all the inserts saves a separate write to disk for each of the
        // 2000 rows.
        Transaction t(c);
        // The 500 letters take two bytes each, about 1000 bytes a row, so the table grows to some
        // 2 MB and the size of the rest hardly matters in the comparison below.
        for (int i = 0; i < 2000; ++i)
            c.exec(QStringLiteral("insert into recept (naz, opis) values (:n, :o)"),
                   {{"n", QStringLiteral("Рецепт %1").arg(i)}, {"o", QString(500, QChar(u'щ'))}});
        t.commit();
        // The rows are numbered 1 to 2000, so removing the even ones leaves 1000. SQLite keeps the
        // freed pages in the file, and that is the space the compaction has to win back.
        c.exec(QStringLiteral("delete from recept where recept % 2 = 0"));
    }
    // Read after the block above has ended, so the filling connection no longer holds the file and
    // its size is final.
    const qint64 sourceSize = QFileInfo(source).size();
    const QByteArray sourceBytes = bytesOf(source);
    // In place, source and target are the same path, so copyCompact has to read the old file to
    // the end before it replaces it.
    const QString target = inPlace ? source : dir.filePath("kitchen_1.ktch");
    DatabaseFile::copyCompact(source, target, password);
    DatabaseFile::verify(target, password, Schema::Database::Kitchen);
    QCOMPARE(recipeCount(target, password), 1000);
    QVERIFY(QFileInfo(target).size() <= sourceSize);
    // About half the content was deleted, so the new file should be near half the size. Three
    // quarters leaves room for pages that are only partly filled.
    QVERIFY(QFileInfo(target).size() < sourceSize * 3 / 4); // the deleted half is gone
    if (!inPlace)
        QCOMPARE(bytesOf(source), sourceBytes);
    if (password.isEmpty()) { // no password: opens with any password given
        QCOMPARE(recipeCount(target, QStringLiteral("любой")), 1000);
    } else {
        // The password has to survive the compaction: a target that lost it would open with any
        // password, as the branch above shows.
        QVERIFY_THROWS_EXCEPTION(DbError, recipeCount(target, QStringLiteral("чужой")));
    }
    // One file when working in place, otherwise the source and the target; one more would be a
    // working file left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), inPlace ? 1 : 2);
}

void TestBackupCopies::compactLiveRemovesLeftoverPack()
{
    Folder f;
    // The compacted database is first written beside the live one, under the base name with
    // "_pack" added. A run that was cut short can leave that file behind.
    const QString pack = Backup::packFile(f.settings, f.kitchen());
    QCOMPARE(pack, f.live(QStringLiteral("kitchen_pack.ktch")));
    // The leftover is not a database, so compactLive has to get rid of it rather than open it or
    // write into it.
    writeBytes(pack, "left over by an earlier run");
    QVERIFY(Backup::compactLive(f.settings, f.kitchen(), f.feedback));
    QCOMPARE(f.messages.size(), 1);
    // Only the beginning is checked here, as the sizes that follow depend on the file;
    // compactionNamesDatabaseAndSizes checks the whole text.
    QVERIFY2(f.messages.first().startsWith(QStringLiteral("готово\n")),
             qPrintable(f.messages.first()));
    QCOMPARE(f.errors, QStringList{});
    QVERIFY(!QFileInfo::exists(pack));
    QCOMPARE(recipeCount(f.live(QStringLiteral("kitchen.ktch"))), 5);
    QCOMPARE(f.dbFolder(), (QStringList{"all.mdb", "kitchen.ktch"}));
}

void TestBackupCopies::compactLiveFailureLeavesLiveFile()
{
    Folder f;
    // The wrong password makes the compaction fail at reading the source, before there is anything
    // to replace the live file with.
    f.settings.password = [](const Backup::Database &) { return QStringLiteral("wrong"); };
    const QString live = f.live(QStringLiteral("kitchen.ktch"));
    const QByteArray before = bytesOf(live);
    QVERIFY(!Backup::compactLive(f.settings, f.kitchen(), f.feedback));
    QCOMPARE(f.messages, QStringList{});
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(bytesOf(live), before);
    // Also shows that no "_pack" file is left after the failure.
    QCOMPARE(f.dbFolder(), (QStringList{"all.mdb", "kitchen.ktch"}));
}

void TestBackupCopies::runnerPassesArgumentsWithoutShell()
{
    QTemporaryDir dir;
    // Blanks, quotes and a command substitution: a shell would split or run them.
    const QString name = dir.filePath(QStringLiteral("копия \"1\"; $(touch pwned) `touch pwned2`"));
    QList<bool> busy;
    // touch creates a file named exactly like its argument, so the file found afterwards proves
    // that the whole name arrived as a single argument.
    QVERIFY(runHidden(QStringLiteral("touch"), {name}, [&busy](bool b) { busy << b; }));
    QVERIFY(QFileInfo::exists(name));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(name).fileName()});
    // A shell would have run the substitution in the current directory, which is why the file is
    // looked for there and not in the temporary folder.
    QVERIFY(!QFileInfo::exists(QStringLiteral("pwned")));
    // The callback gets true before the program runs and false afterwards, once each, so a caller
    // can show and clear a busy state with it.
    QCOMPARE(busy, (QList<bool>{true, false}));
}

void TestBackupCopies::runnerReportsMissingProgram()
{
    QTemporaryDir dir;
    QList<bool> busy;
    QVERIFY(!runHidden(dir.filePath(QStringLiteral("rar")), {"a"}, [&busy](bool b) { busy << b; }));
    // The pair is complete even if the program cannot be started. Without the closing false, the
    // caller would stay in its busy state.
    QCOMPARE(busy, (QList<bool>{true, false}));
}

void TestBackupCopies::reconnectionPostsPendingEditAndReopens()
{
    Folder f;
    RecipesModule module;
    module.setPassword(Fixture::kitchenPassword);
    module.open(f.settings.programFolder);
    QVERIFY(module.recept->isOpen());
    QVERIFY(module.recept->locate(QStringLiteral("naz"), QStringLiteral("Гуляш")));
    // The row number is remembered to check that the cursor returns to the same recipe after the
    // file has been closed and opened again.
    const int row = module.recept->recNo();
    module.recept->edit();
    // The edit is deliberately not posted: saving it is left to disconnect().
    module.recept->setValue(QStringLiteral("naz"), QStringLiteral("Гуляш по-венгерски"));
    QList<QString> reopened;
    // Connected after the module was opened, so the list records only the opening that follows the
    // reconnection.
    for (Dataset *d : module.openingOrder())
        connect(d, &Dataset::opened, this, [&reopened, d] { reopened << d->objectName(); });

    // The object names of the datasets that are to be opened first, in this order. The others
    // follow, which the check for "izm" confirms.
    const QStringList order = {"tipblud", "tipingr", "tipkuh", "ingr",
                               "sost",    "recept",  "Qpic",   "pics"};
    {
        ModuleReconnection reconnection(&module, order);
        reconnection.disconnect();
        QVERIFY(!module.kitchen->isOpen());
        QVERIFY(!module.recept->isOpen());
        // The typed name reached the file before the connection closed.
        Connection c(QStringLiteral("look"));
        c.setFileName(f.live(QStringLiteral("kitchen.ktch")));
        c.setPassword(Fixture::kitchenPassword);
        c.open();
        QCOMPARE(
            c.scalar(QStringLiteral("select count(*) from recept where naz = 'Гуляш по-венгерски'"))
                .toInt(),
            1);
        // A row added while the module is disconnected. It shows up in the module later only if
        // the datasets are really read again from the file.
        c.exec(QStringLiteral("insert into recept (naz) values ('Добавлен без программы')"));
    } // reconnects on leaving the scope
    QVERIFY(module.kitchen->isOpen());
    // Only the first eight openings are compared, because the order of datasets not named in the
    // list is left open.
    QCOMPARE(reopened.mid(0, order.size()), order);
    QVERIFY(reopened.contains(QStringLiteral("izm")));
    // Five recipes and the one added from outside; the changed name replaced a value and added no
    // row.
    QCOMPARE(module.recept->recordCount(), 6);
    QCOMPARE(module.recept->recNo(), row);
    QCOMPARE(module.recept->state(), Dataset::State::Browse);
}

// A copy made before the recipes database had its table of unit weights
// restores, and the module reconnected to it has the table, made anew.
void TestBackupCopies::restoreCopyOfAnEarlierVersion()
{
    Folder f;
    RecipesModule module;
    module.setPassword(Fixture::kitchenPassword);
    module.open(f.settings.programFolder);
    QVERIFY(module.vesizm->isOpen());
    const QString copy = f.copy(QStringLiteral("kitchen_1.ktch"));
    // Builds the file as an earlier program would have left it, with one recipe and two units,
    // grams and pieces. The count of 1 below thus tells the copy from the live file with its 5.
    Fixture::older(Schema::Database::Kitchen, copy, Fixture::kitchenPassword,
                   {"insert into izm (izm, naz) values (1, 'г'), (2, 'шт.')",
                    "insert into recept (naz, strana, tipbluda) values ('Из копии', 1, 1)"});
    {
        ModuleReconnection reconnection(&module, {});
        // The module must let go of the file before restoreCopy replaces it, and reconnect() comes
        // only after the new file is in place.
        reconnection.disconnect();
        QVERIFY(Backup::restoreCopy(f.settings, copy, f.runner, f.feedback));
        reconnection.reconnect();
    }
    QCOMPARE(f.errors, QStringList{});
    QCOMPARE(f.messages, QStringList{restoredKeeping(keptName("kitchen", "ktch"))});
    QCOMPARE(module.recept->recordCount(), 1);
    QVERIFY(module.vesizm->isOpen());
    // Of the two units only "г" gets a row, with a weight of 1; for "шт." the new table has none.
    QCOMPARE(module.vesizm->recordCount(), 1);
    QCOMPARE(module.vesizm->text(QStringLiteral("ism")), QStringLiteral("г"));
    QCOMPARE(module.vesizm->value(QStringLiteral("gramm")).toDouble(), 1.0);
}

// Every restore first keeps the live file as a copy of its own beside the
// numbered ones, packed as the settings say; restoring that copy undoes it.
void TestBackupCopies::restoreKeepsTheLiveFile_data()
{
    QTest::addColumn<bool>("pack");
    QTest::addColumn<int>("restores");
    QTest::addColumn<bool>("liveIsDamaged");
    QTest::addColumn<QString>("kept");
    QTest::newRow("plain copy, packing off") << false << 1 << false << keptName("kitchen", "ktch");
    QTest::newRow("packed as the settings ask") << true << 1 << false << keptName("kitchen", "rar");
    // The first restore of the day has taken the name without a number, so the second one must
    // move on to _2 instead of overwriting it.
    QTest::newRow("a second restore of the day keeps another")
        << false << 2 << false << keptName("kitchen", "ktch", 2);
    // A damaged live file cannot be read as a database, but it may be all the user has, so it is
    // kept and does not stop the restore.
    QTest::newRow("a live file that is no database is kept as it is")
        << false << 1 << true << keptName("kitchen", "ktch");
}

void TestBackupCopies::restoreKeepsTheLiveFile()
{
    QFETCH(bool, pack);
    QFETCH(int, restores);
    QFETCH(bool, liveIsDamaged);
    QFETCH(QString, kept);
    Folder f;
    const QString live = f.live(QStringLiteral("kitchen.ktch"));
    const QString copy = f.copy(QStringLiteral("kitchen_1.ktch"));
    QVERIFY(QFile::copy(live, copy));
    // The live file now has 6 recipes against 5 in the copy, which tells the two apart after the
    // restore and again on the way back.
    addRecipe(live, QStringLiteral("Только в живой базе"));
    if (liveIsDamaged)
        writeBytes(live, "not a database");
    f.settings.pack = pack;
    // Runs one time fewer than the row asks for, as the last restore is the one being checked.
    // With restores at 1 the loop does nothing.
    for (int i = 1; i < restores; ++i)
        QVERIFY(Backup::restoreCopy(f.settings, copy, f.runner, f.feedback));
    // The earlier restore has put the live file back to 5 recipes; the row is added again so that
    // the last restore has something to keep.
    if (restores > 1)
        addRecipe(live, QStringLiteral("Только в живой базе"));
    const QByteArray before = bytesOf(live);
    f.messages.clear();

    QVERIFY(Backup::restoreCopy(f.settings, copy, f.runner, f.feedback));
    QCOMPARE(f.errors, QStringList{});
    QCOMPARE(f.messages, QStringList{restoredKeeping(kept)});
    QCOMPARE(recipeCount(live), 5);
    const Backup::CopyList list = Backup::listCopies(f.settings.backupFolder);
    QVERIFY2(list.names.contains(kept), qPrintable(list.names.join(' ')));
    // Counted in the copies' size.
    double total = 0;
    // The sum is worked out anew from the files on disk, with the kept copy among them, and must
    // agree with the total the listing gives.
    for (const QString &name : list.names)
        total += double(QFileInfo(f.copy(name)).size()) / 1024 / 1024;
    QCOMPARE(list.totalMb, total);
    QVERIFY(QFileInfo(f.copy(kept)).size() > 0);
    if (liveIsDamaged) {
        // Being no database, the file can only have been copied as it is, so its bytes are
        // compared. The way back is not tried, since a copy that is no database would be refused.
        QCOMPARE(bytesOf(f.copy(kept)), before);
        return;
    }
    // The way back.
    f.messages.clear();
    // The kept name begins with the base and has an extension of this database, so it is restored
    // by the same rules as a numbered copy.
    QVERIFY(Backup::restoreCopy(f.settings, f.copy(kept), f.runner, f.feedback));
    QCOMPARE(f.errors, QStringList{});
    QCOMPARE(recipeCount(live), 6);
}

// A copy the program could not open, or one that would open with any
// password, never replaces the live file: it is refused with the reason.
void TestBackupCopies::restoreRefusesAnIncompleteCopy_data()
{
    QTest::addColumn<QStringList>("damage");
    QTest::addColumn<QString>("reason");
    // The reason gives table and column, so the message says exactly what the copy lacks.
    QTest::newRow("a column dropped")
        << QStringList{"alter table recept drop column ocenka"} << "recept.ocenka";
    QTest::newRow("a table dropped") << QStringList{"drop table tipbluda"} << "tipbluda";
    // A missing password table and an empty one lead to the same reason: either way the file has
    // no password to check against.
    QTest::newRow("no password table")
        << QStringList{"drop table dbsecurity"} << "нет записи пароля";
    QTest::newRow("an empty password table")
        << QStringList{"delete from dbsecurity"} << "нет записи пароля";
}

void TestBackupCopies::restoreRefusesAnIncompleteCopy()
{
    QFETCH(QStringList, damage);
    QFETCH(QString, reason);
    Folder f;
    const QString live = f.live(QStringLiteral("kitchen.ktch"));
    const QString copy = f.copy(QStringLiteral("kitchen_1.ktch"));
    QVERIFY(QFile::copy(live, copy));
    execRaw(copy, damage);
    addRecipe(live, QStringLiteral("Живая запись"));
    const QByteArray before = bytesOf(live);
    QVERIFY(!Backup::restoreCopy(f.settings, copy, f.runner, f.feedback));
    QCOMPARE(f.messages, QStringList{});
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors.first().contains(reason), qPrintable(f.errors.first()));
    QVERIFY2(f.errors.first().contains(QStringLiteral("kitchen_1.ktch")),
             qPrintable(f.errors.first()));
    QCOMPARE(bytesOf(live), before);
    // A refused copy leaves no kept file behind either; the backup folder holds just what it held
    // before.
    QCOMPARE(f.copies(), QStringList{"kitchen_1.ktch"});
    QCOMPARE(f.dbFolder(), (QStringList{"all.mdb", "kitchen.ktch"}));
}

// Triggers, views, tables and indexes that a copy brings along and the
// program does not make stay out of the live file; the program's own stay.
void TestBackupCopies::restoreCarriesNoForeignObjects()
{
    Folder f;
    const QString live = f.live(QStringLiteral("kitchen.ktch"));
    const QString copy = f.copy(QStringLiteral("kitchen_1.ktch"));
    QVERIFY(QFile::copy(live, copy));
    const QStringList ownIndexes = schemaObjects(live, QStringLiteral("index"));
    const QStringList ownTables = schemaObjects(live, QStringLiteral("table"));
    // Makes sure that the program has an index of its own here, so that the comparison after the
    // restore also proves that such indexes are kept.
    QVERIFY(ownIndexes.contains(QStringLiteral("sostav_recept")));
    // One object of each kind. The trigger shows the danger: carried into the live file, it would
    // empty the "sostav" table whenever a recipe is added.
    execRaw(copy, {"create table spy (x)",
                   "create trigger wipe after insert on recept begin delete from sostav; end",
                   "create view everything as select * from recept",
                   "create index recept_naz on recept (naz)"});
    QVERIFY(Backup::restoreCopy(f.settings, copy, f.runner, f.feedback));
    QCOMPARE(f.errors, QStringList{});
    QCOMPARE(f.messages.size(), 1);
    // A restore that had to remove something says so within its single message, and it still
    // counts as a success without errors.
    QVERIFY2(f.messages.first().contains(QStringLiteral("убраны объекты")),
             qPrintable(f.messages.first()));
    QCOMPARE(schemaObjects(live, QStringLiteral("trigger")), QStringList{});
    QCOMPARE(schemaObjects(live, QStringLiteral("view")), QStringList{});
    QCOMPARE(schemaObjects(live, QStringLiteral("index")), ownIndexes);
    QCOMPARE(schemaObjects(live, QStringLiteral("table")), ownTables);
    // The clean-up takes away objects and not rows: the five recipes of the copy have all arrived.
    QCOMPARE(recipeCount(live), 5);
}

// "готово" names the database and its sizes before and after.
void TestBackupCopies::compactionNamesDatabaseAndSizes()
{
    Folder f;
    const QString live = f.live(QStringLiteral("kitchen.ktch"));
    {
        // Adds a text of 300000 characters and deletes it again. The file keeps the freed pages,
        // close to 300 KB, so the compaction has something to remove. The block ends before the
        // size is read, which closes the connection.
        auto c = Fixture::open(live, Fixture::kitchenPassword, QStringLiteral("grow"));
        c->exec(QStringLiteral("insert into recept (naz, opis) values ('Большой', :o)"),
                {{"o", QString(300000, QLatin1Char('x'))}});
        c->exec(QStringLiteral("delete from recept where naz = 'Большой'"));
    }
    const qint64 before = QFileInfo(live).size();
    QVERIFY(Backup::compactLive(f.settings, f.kitchen(), f.feedback));
    const qint64 after = QFileInfo(live).size();
    QVERIFY(after < before);
    // The default locale, because compactLive is given none and its message has to match to the
    // last character.
    const QLocale locale;
    auto kb = [&locale](qint64 bytes) {
        return locale.toString(double(bytes) / 1024, 'f', 1) + QStringLiteral(" КБ");
    };
    QCOMPARE(f.messages, QStringList{QStringLiteral("готово\nБаза «Рецепты» (db/kitchen.ktch) "
                                                    "сжата: было %1, стало %2.")
                                         .arg(kb(before), kb(after))});
    // Both sizes above stay in kilobytes, so the step to megabytes is checked on its own: 300 /
    // 1024 is about 0.29, and 3.29 is shown as 3,3.
    QCOMPARE(Backup::formatSize(3 * 1024 * 1024 + 300 * 1024, QLocale(QLocale::Russian)),
             QStringLiteral("3,3 МБ"));
}

// A packed copy holds one database: an archive of more files, or of a file
// over the limit, is refused before the archiver unpacks a byte.
void TestBackupCopies::packedCopyRefusedBeforeUnpacking_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("five copies in one archive") << "five"
                                                << "больше одного файла";
    QTest::newRow("a copy over the limit of the setting") << "large"
                                                          << "допустимых для базы";
}

void TestBackupCopies::packedCopyRefusedBeforeUnpacking()
{
    QFETCH(QString, content);
    QFETCH(QString, reason);
    Folder f;
    const QString live = f.live(QStringLiteral("kitchen.ktch"));
    const QString packed = f.copy(QStringLiteral("kitchen_1.rar"));
    const int entries = content == QLatin1String("five") ? 5 : 1;
    for (int i = 1; i <= entries; ++i) {
        // The names run kitchen_1.ktch, kitchen_12.ktch and so on to kitchen_15.ktch. The first is
        // the one expected in kitchen_1.rar, so the archive can be faulted only for holding more
        // than that.
        const QString plain =
            f.copy(QStringLiteral("kitchen_1%1.ktch").arg(i == 1 ? QString() : QString::number(i)));
        QVERIFY(QFile::copy(live, plain));
        if (content == QLatin1String("large")) {
            QFile grow(plain);
            QVERIFY(grow.open(QIODevice::ReadWrite));
            // Growing the file fills it with zeros, which pack down to very little. The archive
            // itself stays small, so the limit must be held against the unpacked size: 3 MB
            // against the 2 MB set below.
            QVERIFY(grow.resize(3 * 1024 * 1024));
        }
        // Each pass adds one more file to the same archive and deletes the plain one, so at the
        // end the backup folder holds the .rar alone.
        QVERIFY(runHidden(QStringLiteral(KOVRI_RAR), {"a", "-m5", "-df", "-ep", packed, plain}));
    }
    f.settings.unpackLimitMb = 2;
    QStringList runs;
    // Notes the command, which is the first argument, before running it. An empty list afterwards
    // proves that the archiver was not started at all, not even to list the content.
    const Backup::Runner counting = [&runs](const QString &program, const QStringList &arguments) {
        runs << arguments.value(0);
        return runHidden(program, arguments);
    };
    const QByteArray before = bytesOf(live);
    QVERIFY(!Backup::restoreCopy(f.settings, packed, counting, f.feedback));
    QCOMPARE(runs, QStringList{});
    QCOMPARE(f.errors.size(), 1);
    QVERIFY2(f.errors.first().contains(reason), qPrintable(f.errors.first()));
    QVERIFY2(f.errors.first().contains(QStringLiteral("kitchen_1.rar")),
             qPrintable(f.errors.first()));
    QCOMPARE(bytesOf(live), before);
    QCOMPARE(f.copies(), QStringList{"kitchen_1.rar"});
    QCOMPARE(f.dbFolder(), (QStringList{"all.mdb", "kitchen.ktch"}));
}

// Ten times the live file and at least 64 MiB, unless the setting names a
// number of megabytes.
void TestBackupCopies::unpackLimits_data()
{
    QTest::addColumn<qint64>("liveBytes");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<qint64>("limit");
    const qint64 mb = 1024 * 1024;
    // Ten times 40000 is 400000 bytes, far below 64 MiB, so the lower bound applies.
    QTest::newRow("a small database: 64 MiB") << qint64(40000) << "" << 64 * mb;
    QTest::newRow("a 20 MiB database: ten times") << 20 * mb << "" << 200 * mb;
    // The setting takes the place of the rule and is not combined with it: ten times the live file
    // would allow 200 MiB, but the limit is 30.
    QTest::newRow("the setting in megabytes") << 20 * mb << "30" << 30 * mb;
    QTest::newRow("a setting of 0 sets none") << qint64(40000) << "0" << 64 * mb;
    QTest::newRow("a setting that is no number sets none") << qint64(40000) << "много" << 64 * mb;
    // -1 stands for a file that is not created. Its size counts for nothing, and the lower bound
    // remains, so a lost database can still be restored from a packed copy.
    QTest::newRow("no live file: 64 MiB") << qint64(-1) << "" << 64 * mb;
}

void TestBackupCopies::unpackLimits()
{
    QFETCH(qint64, liveBytes);
    QFETCH(QString, setting);
    QFETCH(qint64, limit);
    QTemporaryDir dir;
    const QString live = dir.filePath(QStringLiteral("kitchen.ktch"));
    if (liveBytes >= 0) {
        QFile f(live);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(liveBytes)); // sparse: no bytes written
    }
    // The setting is passed as the text a user would enter. unpackLimitSetting turns it into a
    // number first, and unpackLimit then chooses between that number and the size of the live
    // file.
    QCOMPARE(Backup::unpackLimit(live, Backup::unpackLimitSetting(setting)), limit);
}

// Gives the tests a QCoreApplication without a window system. The .moc file has to be included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBackupCopies)
#include "tst_backupcopies.moc"
