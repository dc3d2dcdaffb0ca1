// Exchange files without a window: the export of a period (the saved query
// of the two check boxes, the ingredient purge, the file names, the
// packing) and the import by name (skipping, renaming, references carried
// by name, pictures, change stamps, passwords, errors), on real files.

#include "data/connection.h"
#include "maintenance/exchange.h"
#include "maintenance/hiddenprocess.h"
#include "tests/data/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>

using namespace Kovri;

namespace {

// The houseplant and aquarium databases share one test password, which is why passwordOf has two
// cases for three databases.
const QString floraPassword = Fixture::aquaPassword;
// The day is handed to the import in its request instead of being read from the clock, so the
// expected change stamps stay the same whenever the tests run.
const QDate today(2026, 6, 15);

// The result of byName is dereferenced at once here and in the two functions below, so the name
// must be one that it knows.
const Backup::Database &kitchenDb()
{
    return *Backup::byName(QStringLiteral("kitchen"));
}
const Backup::Database &aquaDb()
{
    return *Backup::byName(QStringLiteral("all"));
}
const Backup::Database &floraDb()
{
    return *Backup::byName(QStringLiteral("flora"));
}

QString passwordOf(const Backup::Database &db)
{
    return db.layout == Schema::Database::Kitchen ? Fixture::kitchenPassword
                                                  : Fixture::aquaPassword;
}

// The caller owns the connection. Used as open(...)->exec(...), it lives to the end of that
// statement, so it is gone before the next line exports, imports or reads the file.
std::unique_ptr<Connection> open(const QString &file, const QString &password)
{
    return Fixture::open(file, password, QStringLiteral("look"));
}

// One column of every row, in key order, as text.
QStringList column(const QString &file, const QString &password, const QString &sql)
{
    // Declared before the statement and so destroyed after it; the statement works on this
    // connection's handle.
    auto c = open(file, password);
    Statement st(c->handle(), sql);
    QStringList out;
    // The order is that of the query, so a query of several rows needs its own "order by". A null
    // turns into the text <null>, which tells it from an empty string. Real numbers come out with
    // a decimal point, as in 1500.0.
    while (st.step())
        out << (st.column(0).isNull() ? QStringLiteral("<null>") : st.column(0).toString());
    return out;
}

// An export or import request takes the folder of the archiver, and KOVRI_RAR is the path of the
// program in it.
QString rarFolder()
{
    return QFileInfo(QStringLiteral(KOVRI_RAR)).absolutePath();
}

// The archiver run as the program runs it, hidden.
Backup::Runner hiddenArchiver()
{
    // Requests take the way to run a program as a function, so a test can pass this one or wrap
    // it, as the test of refused archives does to count the runs.
    return [](const QString &program, const QStringList &arguments) {
        return runHidden(program, arguments);
    };
}

// Recipes stamped on either side of the period's edges, one per cuisine
// and dish type so that the restrictions tell them apart.
QString periodKitchen(const QString &path)
{
    // Recipes 2 to 5 carry the day 2026-06-15 and cover the four pairs of cuisine and dish type:
    // Щи 1 and 1, Харчо 2 and 1, Гуляш 1 and 2, Чахохбили 2 and 2. Recipe 1 is a day early, 6 a
    // day late and 7 has no date. Many counts below, such as the 4 recipes of the day, rest on
    // these rows.
    return Fixture::make(
        Schema::Database::Kitchen, path, Fixture::kitchenPassword,
        {"insert into str (str, tipkuhni) values (1, 'Русская'), (2, 'Грузинская')",
         "insert into tipbluda (tipbluda, naz) values (1, 'Супы'), (2, 'Вторые блюда')",
         "insert into tipingr (tip, Naz) values (1, 'Овощи'), (2, 'Специи')",
         "insert into izm (izm, naz) values (1, 'г'), (2, 'шт.')",
         "insert into ingr (ingr, naz, tip, cena) values (1, 'Капуста', 1, 27), "
         "(2, 'Говядина', 1, 187), (3, 'Перец', 2, 5), (4, 'Шафран', 2, 310)",
         "insert into recept (recept, naz, strana, tipbluda, data) values "
         "(1, 'Вчерашний', 1, 1, '2026-06-14'), (2, 'Щи', 1, 1, '2026-06-15'), "
         "(3, 'Харчо', 2, 1, '2026-06-15'), (4, 'Гуляш', 1, 2, '2026-06-15'), "
         "(5, 'Чахохбили', 2, 2, '2026-06-15'), (6, 'Завтрашний', 1, 1, '2026-06-16'), "
         "(7, 'Без даты', 1, 1, null)",
         // Перец only in recipes outside the period; Шафран in none at all.
         "insert into sostav (recept, ingr, kolvo, izm) values (1, 3, 1, 2), (2, 1, 300, 1), "
         "(3, 2, 500, 1), (4, 2, 600, 1), (5, 1, 2, 2), (6, 3, 2, 2), (7, 3, 4, 2)"});
}

// The plain request: both boxes off and no archiver named, so the exchange file stays unpacked.
// Tests set further fields on what it returns. The request keeps a pointer to the database
// description, which has to outlive it.
Exchange::ExportRequest exportOf(const Backup::Database &db, const QString &live,
                                 const QString &target, QDate from, QDate to)
{
    Exchange::ExportRequest rq;
    rq.database = &db;
    rq.liveFile = live;
    rq.password = passwordOf(db);
    rq.target = target;
    rq.from = from;
    rq.to = to;
    return rq;
}

Exchange::ImportRequest importOf(const Backup::Database &db, const QString &live,
                                 const QString &source, const QString &folder, bool rename = false)
{
    Exchange::ImportRequest rq;
    rq.database = &db;
    rq.liveFile = live;
    rq.password = passwordOf(db);
    rq.source = source;
    // The import works on a copy of the source, put at a fixed place under the given folder; for
    // the recipes that is db/~temp.ktch.
    rq.copy = QDir(folder).filePath(Exchange::importCopy(db));
    rq.rename = rename;
    rq.today = today;
    return rq;
}

// An import that notes the counter labels it shows, by their index.
Exchange::ImportResult importNotingLabels(const Exchange::ImportRequest &rq, QStringList &labels)
{
    // Six empty texts, one for each counter, so a label that the import does not touch stays empty
    // and can be told from one that shows zero. The observer writes through the reference while
    // importFile runs.
    labels = QStringList(6);
    Exchange::Observer o;
    o.counter = [&](int i, const QString &text) { labels[i] = text; };
    return Exchange::importFile(rq, o);
}

// What a recipe database holds, keys left out: the same records give the
// same lines whatever keys they have.
QStringList recipeRecords(const QString &file)
{
    // One line for each recipe, with its composition inside. Joining with a null gives null in
    // SQL, hence the many coalesce calls. The inner "order by x" sorts the ingredients by their
    // text, as the keys may differ between files. The change stamp is left out, because an import
    // sets it to its own day. Example: Щи|Варить||русская|Супы|5|Капуста:300.0:г:Овощи:27.0:
    return column(file, Fixture::kitchenPassword,
                  "select r.naz || '|' || coalesce(r.opis, '') || '|' || coalesce(hex(r.pic), '') "
                  "|| '|' || coalesce(s.tipkuhni, '') || '|' || coalesce(t.naz, '') || '|' || "
                  "coalesce(r.ocenka, '') || '|' || coalesce((select group_concat(x, ';') from "
                  "(select i.naz || ':' || c.kolvo || ':' || coalesce(u.naz, '') || ':' || "
                  "coalesce(k.Naz, '') || ':' || coalesce(i.cena, '') || ':' || "
                  "coalesce(hex(i.pic), '') as x from sostav c left join ingr i on i.ingr = "
                  "c.ingr left join izm u on u.izm = c.izm left join tipingr k on k.tip = i.tip "
                  "where c.recept = r.recept order by x)), '') from recept r left join str s on "
                  "s.str = r.strana left join tipbluda t on t.tipbluda = r.tipbluda order by "
                  "r.naz");
}

QStringList aquaRecords(const QString &file)
{
    // Three lists joined in one: fish, plants, then diseases, each line starting with its kind so
    // that a failed comparison shows what is missing. Families and foods appear by name within the
    // lines, not by key.
    QStringList out = column(file, Fixture::aquaPassword,
                             "select 'fish|' || a.Naz || '|' || coalesce(a.Rus, '') || '|' || "
                             "coalesce(a.memo, '') || '|' || coalesce(hex(a.pic), '') || '|' || "
                             "coalesce(a.Tsodm, '') || '-' || coalesce(a.Tsod, '') || '|' || "
                             "coalesce(a.razmnog, '') || coalesce(a.hish, '') || "
                             "coalesce(a.stay, '') || '|' || coalesce(a.V, '') || '|' || "
                             "coalesce(s.sem, '') || '|' || coalesce(p.pitanie, '') from a left "
                             "join sem s on s.semm = a.sem left join pitanie p on p.pit = a.pit "
                             "order by a.Naz");
    // Plants without a change stamp are passed over here because an import does not take them;
    // otherwise a source that has one could not match its import.
    out += column(file, Fixture::aquaPassword,
                  "select 'plant|' || r.Naz || '|' || coalesce(r.Rus, '') || '|' || "
                  "coalesce(r.memo, '') || '|' || coalesce(r.PHSodm, '') || '|' || "
                  "coalesce(s.sem, '') || '/' || coalesce(s.tip, '') from rast r left join sem s "
                  "on s.semm = r.sem where r.data is not null order by r.Naz");
    out += column(file, Fixture::aquaPassword,
                  "select 'disease|' || Naz || '|' || coalesce(memo, '') || '|' || "
                  "coalesce(hex(blop), '') || '|' || coalesce(www, '') from bol order by Naz");
    return out;
}

QStringList floraRecords(const QString &file)
{
    // The photos are folded into the plant's line, sorted by their text, and the family comes with
    // its note, so a lost photo or note shows up as a changed line.
    return column(file, floraPassword,
                  "select f.rus || '|' || coalesce(f.lat, '') || '|' || coalesce(f.memo, '') || "
                  "'|' || coalesce(f.Poliv, '') || '|' || coalesce(s.naz, '') || '|' || "
                  "coalesce(s.memo, '') || '|' || coalesce((select group_concat(x, ';') from "
                  "(select coalesce(p.naz, '') || ':' || coalesce(p.memo, '') || ':' || "
                  "coalesce(hex(p.pic), '') as x from pic p where p.flora = f.flora order by "
                  "x)), '') from flora f left join sem s on s.sem = f.sem order by f.rus");
}

} // namespace

// Each test makes its databases in a temporary folder of its own, runs an export or import on them
// and then reads the files back through fresh connections. The slots share nothing but the helpers
// above and those defined between them.
class TestExchange : public QObject
{
    Q_OBJECT

private slots:
    // A slot whose name ends in _data fills the table of rows for the slot of the same name
    // without that ending. Qt Test calls it first and then runs the test once for each row.
    void exportChoosesOneSavedQuery_data();
    void exportChoosesOneSavedQuery();
    void exportPurgesIngredientsOnly();
    void exportKeepsTheChosenNameAndPacks();
    void exportStopsAtAMissingSavedQuery();
    void exportThatCannotPackSaysSo_data();
    void exportThatCannotPackSaysSo();
    void importTakesThePackedFile_data();
    void importTakesThePackedFile();
    void importRefusesAnArchiveNotOfThatDatabase_data();
    void importRefusesAnArchiveNotOfThatDatabase();
    void exportRunsNoForeignSavedQuery_data();
    void exportRunsNoForeignSavedQuery();

    void importTwiceAddsNothing_data();
    void importTwiceAddsNothing();
    void importMatchesNamesAsTheDatabaseCompares();
    void importRenamesEveryRecord();
    void importCarriesReferencesByName();
    void importGivesPicturesOnlyToIngredientsWithout();
    void importSkipsHouseplantByRussianName();
    void importLinksFishToPlantFamily();
    void importStampsToday();
    void importKeepsEveryCharacter();
    void importRefusesAnotherPassword();
    void importStopsAtTheFailingRecord();
    void importLeavesOutOverlongFields_data();
    void importLeavesOutOverlongFields();
    void importRefusesAFileBreakingItsOwnLimits();
    void importReportsProgress();
    void exportKeepsTheWeightsOfWhatGoes();
    void importCarriesUnitWeights();
    void importOfAnEarlierVersionsFile();
    void servingsTravelWithTheirRecipes();
    void exportLeavesTheJournalBehind();
    void exportLeavesTheUsersOwnBehind_data();
    void exportLeavesTheUsersOwnBehind();
    void importLeavesTheJournalAlone();
    void nutrientsTravelWithTheirIngredients();

    void roundTripGivesTheSameRecords_data();
    void roundTripGivesTheSameRecords();

    void commandLineExportsAndImports();
};

void TestExchange::exportChoosesOneSavedQuery_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("byCuisine");
    QTest::addColumn<bool>("byDish");
    QTest::addColumn<QVariant>("cuisine");
    QTest::addColumn<QVariant>("dish");
    QTest::addColumn<QStringList>("recipes");

    // In the order of the names, as the test reads them sorted.
    const QStringList ofToday = {"Гуляш", "Харчо", "Чахохбили", "Щи"};
    // One day: the day before is datn, the day itself datk.
    QTest::newRow("from equal to to: yesterday and tomorrow left out")
        << today << today << false << false << QVariant() << QVariant() << ofToday;
    QTest::newRow("both boxes off ignore the chosen cuisine and dish type")
        << today << today << false << false << QVariant(2) << QVariant(2) << ofToday;
    // The dish type 1 is set but its box is off. If it were used, Чахохбили with dish type 2 would
    // drop out.
    QTest::newRow("cuisine only (deldatastr)") << today << today << true << false << QVariant(2)
                                               << QVariant(1) << QStringList{"Харчо", "Чахохбили"};
    // The mirror of the row above: cuisine 1 is set with its box off, and Чахохбили of cuisine 2
    // still goes.
    QTest::newRow("dish type only (deldatablud)")
        << today << today << false << true << QVariant(1) << QVariant(2)
        << QStringList{"Гуляш", "Чахохбили"};
    QTest::newRow("both (deldatabludstr)")
        << today << today << true << true << QVariant(1) << QVariant(2) << QStringList{"Гуляш"};
    // An empty key with the box on counts as no restriction; taken literally, it would match no
    // recipe at all.
    QTest::newRow("a box on with nothing chosen does not narrow")
        << today << today << true << false << QVariant() << QVariant() << ofToday;
    // The recipe without a date is missing even here: no period takes it in, however wide.
    QTest::newRow("three days") << today.addDays(-1) << today.addDays(1) << false << false
                                << QVariant() << QVariant()
                                << QStringList{"Вчерашний", "Гуляш",     "Завтрашний",
                                               "Харчо",     "Чахохбили", "Щи"};
}

void TestExchange::exportChoosesOneSavedQuery()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, byCuisine);
    QFETCH(bool, byDish);
    QFETCH(QVariant, cuisine);
    QFETCH(QVariant, dish);
    QFETCH(QStringList, recipes);

    QTemporaryDir dir;
    const QString live = periodKitchen(dir.filePath("kitchen.ktch"));
    // The target has no extension; the export adds .ktb for the recipes.
    Exchange::ExportRequest rq = exportOf(kitchenDb(), live, dir.filePath("week"), from, to);
    rq.byCuisine = byCuisine;
    rq.byDish = byDish;
    rq.cuisineKey = cuisine;
    rq.dishKey = dish;
    const Exchange::ExportResult r = Exchange::exportPeriod(rq);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.exchangeFile, dir.filePath("week.ktb"));
    QCOMPARE(
        column(r.exchangeFile, Fixture::kitchenPassword, "select naz from recept order by naz"),
        recipes);
    // Every composition row left belongs to a recipe left.
    QCOMPARE(column(r.exchangeFile, Fixture::kitchenPassword,
                    "select count(*) from sostav where recept not in (select recept from recept)"),
             QStringList{"0"});
    // The live database is as it was.
    QCOMPARE(column(live, Fixture::kitchenPassword, "select count(*) from recept"),
             QStringList{"7"});
}

// Deleting recipes leaves ingredients that nothing uses, and these are removed from the exchange
// file. Units, cuisines, dish types and ingredient types stay even when unused.
void TestExchange::exportPurgesIngredientsOnly()
{
    QTemporaryDir dir;
    const QString live = periodKitchen(dir.filePath("kitchen.ktch"));
    QList<int> steps;
    Exchange::Observer o;
    QStringList stages;
    o.stage = [&](const QString &s) { stages << s; };
    // The total is not looked at; the list of steps taken is enough to tell the walk over the four
    // ingredients.
    o.progress = [&](int done, int) { steps << done; };
    const Exchange::ExportResult r =
        Exchange::exportPeriod(exportOf(kitchenDb(), live, dir.filePath("day"), today, today), o);
    QVERIFY2(r.ok, qPrintable(r.error));
    const QString &f = r.exchangeFile;
    // Перец is used only by recipes outside the period, Шафран by none.
    QCOMPARE(column(f, Fixture::kitchenPassword, "select naz from ingr order by naz"),
             (QStringList{"Говядина", "Капуста"}));
    QCOMPARE(column(f, Fixture::kitchenPassword, "select count(*) from izm"), QStringList{"2"});
    // Type 2 has only Перец and Шафран, both removed, and it still stays in the file. This is the
    // count that would change if the removal went on to the types.
    QCOMPARE(column(f, Fixture::kitchenPassword, "select count(*) from tipingr"), QStringList{"2"});
    QCOMPARE(column(f, Fixture::kitchenPassword, "select count(*) from str"), QStringList{"2"});
    QCOMPARE(column(f, Fixture::kitchenPassword, "select count(*) from tipbluda"),
             QStringList{"2"});
    QCOMPARE(stages, (QStringList{"Выгрузка рецептов...", "Выгрузка ингредиентов...",
                                  "Выгрузка завершена"}));
    // One step per ingredient, then back to 0.
    QCOMPARE(steps, (QList<int>{0, 1, 2, 3, 4, 0}));
    // The export works on a copy with the extension .ktchb and deletes it when it succeeds; the
    // test of the missing saved query shows that it stays after a failure.
    QVERIFY(!QFileInfo::exists(dir.filePath("day.ktchb")));
}

void TestExchange::exportKeepsTheChosenNameAndPacks()
{
    QTemporaryDir dir;
    const QString live = periodKitchen(dir.filePath("kitchen.ktch"));
    // The target already ends in .ktb, and it is used as it is: the extension is added once more,
    // giving week.ktb.ktb for the exchange file and week.ktb.zip for the archive.
    Exchange::ExportRequest rq =
        exportOf(kitchenDb(), live, dir.filePath("week.ktb"), today, today);
    rq.archiverFolder = rarFolder();
    rq.runner = hiddenArchiver();
    const Exchange::ExportResult r = Exchange::exportPeriod(rq);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.packedFile, dir.filePath("week.ktb.zip"));
    QVERIFY(QFileInfo::exists(dir.filePath("week.ktb.zip")));
    // Packed and removed by the archiver; the working copy removed too.
    QVERIFY(!QFileInfo::exists(dir.filePath("week.ktb.ktb")));
    QVERIFY(!QFileInfo::exists(dir.filePath("week.ktb.ktchb")));
    // Once packed, the result names the archive alone, since the exchange file is no longer there
    // to be named.
    QVERIFY(r.exchangeFile.isEmpty());

    // Unpacked, the archive holds week.ktb.ktb without a folder.
    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    // The command e unpacks without stored folders and -y answers the archiver's questions. The
    // slash at the end marks the last argument as a folder to unpack into.
    runHidden(QStringLiteral(KOVRI_RAR),
              {"e", "-y", dir.filePath("week.ktb.zip"), out + QLatin1Char('/')});
    QCOMPARE(column(QDir(out).filePath("week.ktb.ktb"), Fixture::kitchenPassword,
                    "select count(*) from recept"),
             QStringList{"4"});

    // Without the archiver the exchange file stays as it is, unpacked.
    Exchange::ExportRequest unpacked = rq;
    unpacked.target = dir.filePath("plain");
    // A folder without the archiver in it is no error: the export succeeds and leaves the plain
    // file. This differs from an archiver that is there and fails, which the next test covers.
    unpacked.archiverFolder = dir.filePath("no-such-folder");
    const Exchange::ExportResult p = Exchange::exportPeriod(unpacked);
    QVERIFY(p.ok);
    QCOMPARE(p.exchangeFile, dir.filePath("plain.ktb"));
    QVERIFY(p.packedFile.isEmpty());
    QVERIFY(!QFileInfo::exists(dir.filePath("plain.zip")));
}

// An archiver standing in for the real one in a folder of its own: a shell
// script `rar` with the given body ("$@" are the program's arguments).
QString fakeArchiver(const QTemporaryDir &dir, const QString &body)
{
    // The script must be called rar and lie in a folder of its own, because the folder is what the
    // settings and requests name. An empty result means the script could not be written, and the
    // caller checks for that.
    const QString folder = dir.filePath(QStringLiteral("archiver"));
    QDir().mkpath(folder);
    QFile script(folder + QStringLiteral("/rar"));
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    script.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    // Closed before it is run: the text has to be on disk by then, and Linux refuses to execute a
    // file that is still open for writing.
    script.close();
    // Without the right to execute, the script could not be started, and the rows would test
    // another failure than the one they name.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// A packing that fails, or that writes an archive without the exchange file,
// is an error naming the file; the exchange file stays unpacked and an older
// archive of that name is not touched. The same through kovri-db, which then
// exits 1.
void TestExchange::exportThatCannotPackSaysSo_data()
{
    QTest::addColumn<QString>("archiver");
    QTest::addColumn<bool>("commandLine");
    // The limit is one block for each file written, far too little for the archive. It is set in
    // the shell and passes on to the real archiver, which exec puts in the shell's place, so the
    // failure comes from the real program.
    const QString limited = QStringLiteral("ulimit -f 1\nexec '%1' \"$@\"").arg(KOVRI_RAR);
    const QString silent = QStringLiteral("exit 0");
    // The fifth and sixth arguments are the archive and the file to pack, in the order that
    // packInto uses too. The script writes something that is no archive, removes the file as a
    // successful packing would and reports success, so the exit code alone cannot tell the program
    // what happened.
    const QString broken = QStringLiteral("printf broken > \"$5\"\nrm -f \"$6\"\nexit 0");
    QTest::newRow("the archiver fails (a file-size limit)") << limited << false;
    QTest::newRow("the archiver ends well and writes nothing") << silent << false;
    QTest::newRow("the archiver writes no archive of the file") << broken << false;
    QTest::newRow("kovri-db: the archiver fails (a file-size limit)") << limited << true;
    QTest::newRow("kovri-db: the archiver writes no archive of the file") << broken << true;
}

void TestExchange::exportThatCannotPackSaysSo()
{
    QFETCH(QString, archiver);
    QFETCH(bool, commandLine);
    QTemporaryDir dir;
    const QString folder = fakeArchiver(dir, archiver);
    QVERIFY(!folder.isEmpty());
    // The results go to a folder of their own, apart from the archiver, the settings and the live
    // database, so that the listing at the end shows what the run left and nothing else.
    const QString target = dir.filePath(QStringLiteral("out/F"));
    QDir().mkpath(dir.filePath(QStringLiteral("out")));
    const QByteArray older = "an older archive";
    {
        // The block closes the file, so the older archive is complete on disk before the export
        // starts.
        QFile f(target + QStringLiteral(".zip"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(older);
    }
    QString error;
    if (commandLine) {
        QDir().mkpath(dir.filePath("db"));
        periodKitchen(dir.filePath("db/kitchen.ktch"));
        QFile ini(dir.filePath("ktch.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The command-line program gets the archiver and the wish to pack from the settings file,
        // where the other branch sets them in the request.
        ini.write(
            QStringLiteral("[base]\r\nkitchen=%1\r\n[first]\r\nrar=%2\r\n[copy]\r\npack=1\r\n")
                .arg(Fixture::kitchenPassword, folder)
                .toUtf8());
        ini.close();
        QProcess p;
        p.start(QStringLiteral(KOVRI_PROGRAM_DIR "/kovri-db"),
                {"--folder", dir.path(), "export", "kitchen", target, "--from", "2026-06-15",
                 "--to", "2026-06-15"});
        QVERIFY(p.waitForFinished(60000));
        // A packing that fails gives exit code 1, although the exchange file itself was written.
        QCOMPARE(p.exitCode(), 1);
        error = QString::fromUtf8(p.readAllStandardError());
        // An archive that was not made must not be announced as a result; the name F.zip belongs
        // in the error text alone.
        QVERIFY2(!QString::fromUtf8(p.readAllStandardOutput()).contains(".zip"), "F.zip named");
    } else {
        const QString live = periodKitchen(dir.filePath("kitchen.ktch"));
        Exchange::ExportRequest rq = exportOf(kitchenDb(), live, target, today, today);
        rq.archiverFolder = folder;
        rq.runner = hiddenArchiver();
        const Exchange::ExportResult r = Exchange::exportPeriod(rq);
        QVERIFY(!r.ok);
        QVERIFY(r.packedFile.isEmpty());
        // Even after a failed packing the result names the exchange file, as it is there and can
        // be used.
        QCOMPARE(r.exchangeFile, target + QStringLiteral(".ktb"));
        error = r.error;
    }
    QVERIFY2(error.contains(QStringLiteral("не упакован")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("F.zip")), qPrintable(error));
    QFile zip(target + QStringLiteral(".zip"));
    QVERIFY(zip.open(QIODevice::ReadOnly));
    // The old archive is the same to the byte, so a new one must not be written straight over it.
    QCOMPARE(zip.readAll(), older);
    // The exchange file is still whole with its 4 recipes, even in the rows where the script
    // deleted the file it was given.
    QCOMPARE(column(target + QStringLiteral(".ktb"), Fixture::kitchenPassword,
                    "select count(*) from recept"),
             QStringList{"4"});
    // Nothing of the run is left beside them.
    QCOMPARE(QDir(dir.filePath("out"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"F.ktb", "F.zip"}));
}

void TestExchange::exportStopsAtAMissingSavedQuery()
{
    QTemporaryDir dir;
    const QString live = periodKitchen(dir.filePath("kitchen.ktch"));
    // With both boxes off the export runs the saved query named del. It is deleted from the live
    // file here, and the error has to name it.
    open(live, Fixture::kitchenPassword)
        ->exec(QStringLiteral("delete from savedqueries where name = 'del'"));
    const Exchange::ExportResult r =
        Exchange::exportPeriod(exportOf(kitchenDb(), live, dir.filePath("x"), today, today));
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(QStringLiteral("del")), qPrintable(r.error));
    // The working copy stays for a look; no exchange file.
    QVERIFY(QFileInfo::exists(dir.filePath("x.ktchb")));
    QVERIFY(!QFileInfo::exists(dir.filePath("x.ktb")));
}

// The numbers stand for the three databases in databaseOf, exchangeFileOf and emptyLive, and they
// must keep the same meaning there. The round-trip test takes its rows from here as well.
void TestExchange::importTwiceAddsNothing_data()
{
    QTest::addColumn<int>("database");
    QTest::newRow("recipes") << 0;
    QTest::newRow("aquarium") << 1;
    QTest::newRow("houseplants") << 2;
}

namespace {

// An exchange file and an empty live database of each kind.
QString exchangeFileOf(int database, const QString &path)
{
    // The keys in these files mostly differ from the first ones an empty table would give, so a
    // key carried over without translation tends to point at nothing. The stamps are of 2020, so a
    // stamp that the import failed to renew is easy to see.
    switch (database) {
    case 0:
        return Fixture::make(
            Schema::Database::Kitchen, path, Fixture::kitchenPassword,
            {"insert into str values (5, 'Русская')", "insert into tipbluda values (7, 'Супы')",
             "insert into izm values (3, 'г')", "insert into tipingr values (4, 'Овощи')",
             "insert into ingr (ingr, naz, tip, cena) values (9, 'Капуста', 4, 27)",
             "insert into recept (recept, naz, strana, tipbluda, ocenka, data, opis) values "
             "(11, 'Щи', 5, 7, 5, '2020-01-01', 'Варить'), (12, 'Борщ', 5, 7, 4, '2020-01-01', "
             "'')",
             "insert into sostav (recept, ingr, kolvo, izm) values (11, 9, 300, 3), (12, 9, 200, "
             "3)"});
    // Families have their key in semm, and tip tells the kind: 1 in the fish's family here, 2 in
    // the plants'. The second plant has no change stamp; an import passes it over.
    case 1:
        return Fixture::make(
            Schema::Database::Aquarium, path, Fixture::aquaPassword,
            {"insert into sem (sem, semm, tip) values ('Цихлиды', 3, 1), ('Аройниковые', 4, 2)",
             "insert into pitanie values ('Живой', 6)",
             "insert into a (Naz, Rus, aa, Data, sem, pit, razmnog) values ('Pterophyllum', "
             "'Скалярия', 1, '2020-01-01', 3, 6, 1)",
             "insert into rast (rast, Naz, Rus, data, sem) values (1, 'Anubias', 'Анубиас', "
             "'2020-01-01', 4), (2, 'Unstamped', 'Без даты', null, 4)",
             "insert into bol (Naz, data, memo) values ('Ихтиофтириоз', '2020-01-01', 'Манка')"});
    default:
        return Fixture::make(
            Schema::Database::Flora, path, floraPassword,
            {"insert into sem (naz, sem, memo) values ('Ароидные', 2, 'Семейство')",
             "insert into flora (flora, rus, lat, data, sem, Poliv) values (1, 'Монстера', "
             "'Monstera', '2020-01-01', 2, 'обильный')",
             "insert into pic (flora, naz, kod, memo, pic) values (1, 'Вариегата', 1, 'пёстрая', "
             "x'FFD8FF')"});
    }
}

const Backup::Database &databaseOf(int database)
{
    // Any number other than 0 and 1 gives the houseplants, in line with the default case of
    // exchangeFileOf.
    return database == 0 ? kitchenDb() : database == 1 ? aquaDb() : floraDb();
}

QString emptyLive(int database, const QString &path)
{
    // An empty database of the right layout and password, to serve as the live file of an import.
    const Backup::Database &db = databaseOf(database);
    return Fixture::make(db.layout, path, passwordOf(db));
}

} // namespace

// Packs the files into `archive` with the program's archiver, one by one.
void packInto(const QString &archive, const QStringList &files)
{
    // The files are added one at a time to the same archive. The switch -df deletes each after
    // packing, so the sources are gone afterwards, and -ep leaves their folders out of the stored
    // names.
    for (const QString &file : files)
        QVERIFY(runHidden(QStringLiteral(KOVRI_RAR), {"a", "-m5", "-df", "-ep", archive, file}));
}

// The names in a folder, hidden ones included: what a run left there.
QStringList entriesOf(const QString &folder)
{
    // Sorted by name, so that two listings of one folder can be compared directly.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The archive "Выгрузить" writes with packing on loads again through
// "загрузить" and kovri-db import: unpacked into a temporary folder that
// goes afterwards, and imported.
void TestExchange::importTakesThePackedFile_data()
{
    QTest::addColumn<int>("database");
    QTest::addColumn<bool>("commandLine");
    QTest::newRow("recipes") << 0 << false;
    QTest::newRow("aquarium") << 1 << false;
    QTest::newRow("recipes through kovri-db") << 0 << true;
}

void TestExchange::importTakesThePackedFile()
{
    QFETCH(int, database);
    QFETCH(bool, commandLine);
    const Backup::Database &db = databaseOf(database);
    QTemporaryDir dir;
    // The live database and the import's working copy both go into this folder, so it has to exist
    // first.
    QDir().mkpath(dir.filePath("db"));
    QString source;
    if (db.layout == Schema::Database::Kitchen) {
        const QString live = periodKitchen(dir.filePath("period.ktch"));
        // For the recipes the archive comes from a real export with packing, so the test covers
        // both halves: what the export writes, the import must be able to read.
        Exchange::ExportRequest rq = exportOf(db, live, dir.filePath("week"), today, today);
        rq.archiverFolder = rarFolder();
        rq.runner = hiddenArchiver();
        const Exchange::ExportResult r = Exchange::exportPeriod(rq);
        QVERIFY2(r.ok, qPrintable(r.error));
        source = r.packedFile;
    } else {
        // The aquarium file is made and packed by hand, under the extension .aqb that its exchange
        // files have.
        const QString file =
            Fixture::make(db.layout, dir.filePath("week.aqb"), passwordOf(db),
                          {"insert into bol (Naz, data) values ('Ихтиофтириоз', '2026-06-15')"});
        source = dir.filePath("week.zip");
        packInto(source, {file});
    }
    QCOMPARE(source, dir.filePath("week.zip"));
    const QString live = emptyLive(
        database, dir.filePath(QStringLiteral("db/") + QFileInfo(db.relativeFile).fileName()));
    // The 4 recipes of 2026-06-15 from periodKitchen, or the single disease put into the aquarium
    // file.
    const int expected = db.layout == Schema::Database::Kitchen ? 4 : 1;
    const QString count = db.layout == Schema::Database::Kitchen
                              ? QStringLiteral("select count(*) from recept")
                              : QStringLiteral("select count(*) from bol");
    if (commandLine) {
        QFile ini(dir.filePath("ktch.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Packing is off here, and the archive must load all the same: the setting copy/pack
        // governs writing, while the archiver's folder is still needed for unpacking.
        ini.write(
            QStringLiteral("[base]\r\nkitchen=%1\r\n[first]\r\nrar=%2\r\n[copy]\r\npack=0\r\n")
                .arg(Fixture::kitchenPassword, rarFolder())
                .toUtf8());
        ini.close();
        QProcess p;
        p.start(QStringLiteral(KOVRI_PROGRAM_DIR "/kovri-db"),
                {"--folder", dir.path(), "import", "kitchen", source});
        QVERIFY(p.waitForFinished(60000));
        const QString said = QString::fromUtf8(p.readAllStandardOutput());
        QCOMPARE(p.exitCode(), 0);
        // The counters are printed one to a line with the recipes first.
        QVERIFY2(said.startsWith(QStringLiteral("Рецептов - 4\n")), qPrintable(said));
    } else {
        Exchange::ImportRequest rq = importOf(db, live, source, dir.path());
        rq.archiverFolder = rarFolder();
        rq.runner = hiddenArchiver();
        const Exchange::ImportResult r = Exchange::importFile(rq);
        QVERIFY2(r.ok, qPrintable(r.error));
        // The first counter is that of the recipes in one layout and of the diseases in the other,
        // which are the records this test puts in.
        QCOMPARE(r.counts[0], expected);
    }
    QCOMPARE(column(live, passwordOf(db), count), QStringList{QString::number(expected)});
    // The archive stays; nothing of the unpacking is left.
    QVERIFY(QFileInfo::exists(source));
    // Beside the live database there is just the working copy that each import leaves in place. An
    // unpacked exchange file or a temporary folder would show up as a further name.
    QCOMPARE(entriesOf(dir.filePath("db")),
             (QStringList{QFileInfo(db.relativeFile).fileName(),
                          QFileInfo(Exchange::importCopy(db)).fileName()}));
}

// An archive that is not one exchange file of the chosen database, or whose
// file is over the limit, is refused with the reason before the archiver
// writes anything, and the live database stays as it was.
void TestExchange::importRefusesAnArchiveNotOfThatDatabase_data()
{
    // The reasons are fragments of the message, enough to tell the four refusals from one another.
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("an aquarium file for the recipes") << "aquarium"
                                                      << "нет файла обмена";
    QTest::newRow("two exchange files") << "two"
                                        << "больше одного файла";
    QTest::newRow("a file over the limit") << "large"
                                           << "допустимых для базы";
    QTest::newRow("neither a database nor an archive") << "noise"
                                                       << "не является архивом";
}

void TestExchange::importRefusesAnArchiveNotOfThatDatabase()
{
    QFETCH(QString, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("db"));
    const QString source = dir.filePath("week.zip");
    const QString recipes =
        Fixture::make(Schema::Database::Kitchen, dir.filePath("a.ktb"), Fixture::kitchenPassword,
                      {"insert into recept (naz) values ('Плов')"});
    int runs = 0;
    if (content == QLatin1String("aquarium")) {
        // A valid exchange file in a valid archive, but for another database: its extension is
        // .aqb where the recipes need .ktb.
        packInto(source, {Fixture::make(Schema::Database::Aquarium, dir.filePath("a.aqb"),
                                        Fixture::aquaPassword)});
    } else if (content == QLatin1String("two")) {
        // The copy has to be made before the packing, as packInto deletes the files it has packed.
        QVERIFY(QFile::copy(recipes, dir.filePath("b.ktb")));
        packInto(source, {recipes, dir.filePath("b.ktb")});
    } else if (content == QLatin1String("large")) {
        QFile f(recipes);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The zeros shrink to almost nothing in the archive, so the limit of 1 MB set below is
        // passed only by the size of the unpacked file, not by that of the archive.
        QVERIFY(f.resize(3 * 1024 * 1024)); // zeros after the database: a 3 MB entry
        f.close();
        packInto(source, {recipes});
    } else {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A run of one letter that has neither the form of a database nor that of an archive,
        // though the file's name ends in .zip.
        f.write(QByteArray(5000, 'x'));
    }
    const QString live = emptyLive(0, dir.filePath("db/kitchen.ktch"));
    // Taken before the import, so the later comparison shows that no working copy was made either.
    const QStringList before = entriesOf(dir.filePath("db"));
    Exchange::ImportRequest rq = importOf(kitchenDb(), live, source, dir.path());
    rq.archiverFolder = rarFolder();
    rq.runner = [&runs](const QString &program, const QStringList &arguments) {
        // Counts the runs and passes them on to the real archiver. The count must stay 0: the
        // contents of the archive have to be judged without starting the archiver at all.
        ++runs;
        return runHidden(program, arguments);
    };
    rq.unpackLimitMb = 1;
    const Exchange::ImportResult r = Exchange::importFile(rq);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(reason), qPrintable(r.error));
    QVERIFY2(r.error.contains(QStringLiteral("week.zip")), qPrintable(r.error));
    QCOMPARE(runs, 0);
    QCOMPARE(entriesOf(dir.filePath("db")), before);
    QCOMPARE(column(live, Fixture::kitchenPassword, "select count(*) from recept"),
             QStringList{"0"});
}

void TestExchange::exportRunsNoForeignSavedQuery_data()
{
    // For each database, the saved query that its export runs for a period: del, dela or delflora.
    // The query has to be one the export reaches, or the refusal would not be tested.
    QTest::addColumn<int>("database");
    QTest::addColumn<QString>("query");
    QTest::newRow("recipes") << 0 << "del";
    QTest::newRow("aquarium") << 1 << "dela";
    QTest::newRow("houseplants") << 2 << "delflora";
}

// A live file restored from a copy made elsewhere: its saved query tries to
// reach a database outside the program, and the export refuses it.
void TestExchange::exportRunsNoForeignSavedQuery()
{
    QFETCH(int, database);
    QFETCH(QString, query);
    const Backup::Database &db = databaseOf(database);
    QTemporaryDir dir;
    const QString outside = dir.filePath("outside.db");
    {
        sqlite3 *raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(outside).constData(), &raw), SQLITE_OK);
        // The handle takes over the raw connection, so the file is closed at the end of the block,
        // before the export runs.
        SqliteHandle handle(raw);
        QCOMPARE(sqlite3_exec(raw, "create table t (x); insert into t values (1), (2)", nullptr,
                              nullptr, nullptr),
                 SQLITE_OK);
    }
    const QString live = emptyLive(database, dir.filePath("live"));
    // The saved query gets two statements in place of its own: the first attaches the file
    // outside, the second would empty its table.
    open(live, passwordOf(db))
        ->exec(QStringLiteral("update savedqueries set sql = :sql where name = :name"),
               {{"sql", QStringLiteral("attach '%1' as p; delete from p.t").arg(outside)},
                {"name", query}});
    const Exchange::ExportResult r =
        Exchange::exportPeriod(exportOf(db, live, dir.filePath("x"), today, today));
    QVERIFY(!r.ok);
    // The message names the saved query in quotation marks, so the user can tell which one was
    // refused.
    QVERIFY2(r.error.contains(QStringLiteral("«%1»").arg(query)), qPrintable(r.error));
    auto c = Fixture::open(outside, QString(), QStringLiteral("outside"));
    // Both rows are still there, so neither statement had an effect on the other file.
    QCOMPARE(c->scalar("select count(*) from t").toInt(), 2);
}

void TestExchange::importTwiceAddsNothing()
{
    QFETCH(int, database);
    QTemporaryDir dir;
    const Backup::Database &db = databaseOf(database);
    // The extension is made up: for a file that is not packed, the import goes by its contents and
    // not by its name.
    const QString source = exchangeFileOf(database, dir.filePath("x.exchange"));
    const QString live = emptyLive(database, dir.filePath("live"));

    const Exchange::ImportResult first =
        Exchange::importFile(importOf(db, live, source, dir.path()));
    QVERIFY2(first.ok, qPrintable(first.error));
    // Without this check a first import that took nothing would let the second one pass for the
    // wrong reason.
    QVERIFY(first.anyAdded());
    const Exchange::ImportResult second =
        Exchange::importFile(importOf(db, live, source, dir.path()));
    QVERIFY2(second.ok, qPrintable(second.error));
    QVERIFY(!second.anyAdded());
    // The second run goes through as many records as the first and finds each of them present;
    // processed counts records read, not records added.
    QCOMPARE(second.processed, first.processed);
    // The import copy stays in place.
    QVERIFY(QFileInfo::exists(dir.filePath(Exchange::importCopy(db))));
}

void TestExchange::importMatchesNamesAsTheDatabaseCompares()
{
    QTemporaryDir dir;
    const QString source = exchangeFileOf(0, dir.filePath("x.ktb"));
    // The live names differ from the file's in letter case and ё/е only.
    const QString live = Fixture::make(
        Schema::Database::Kitchen, dir.filePath("live"), Fixture::kitchenPassword,
        {"insert into str values (1, 'РУССКАЯ')", "insert into tipbluda values (1, 'супы')",
         "insert into izm values (1, 'Г')", "insert into tipingr values (1, 'овощи')",
         "insert into ingr (ingr, naz, tip) values (1, 'КАПУСТА', 1)",
         "insert into recept (recept, naz) values (1, 'ЩИ')"});
    const Exchange::ImportResult r =
        Exchange::importFile(importOf(kitchenDb(), live, source, dir.path()));
    QVERIFY2(r.ok, qPrintable(r.error));
    // Only Борщ is new; it uses the live references.
    QCOMPARE(r.counts, (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
    // ЩИ keeps its empty cuisine and dish type: a recipe that is matched by name is skipped whole
    // and not filled in from the file. Борщ gets the live keys 1 and 1 instead of the file's 5 and
    // 7.
    QCOMPARE(column(live, Fixture::kitchenPassword,
                    "select naz || ':' || coalesce(strana, '-') || ':' || coalesce(tipbluda, '-') "
                    "from recept order by recept"),
             (QStringList{"ЩИ:-:-", "Борщ:1:1"}));
    // One composition row, that of Борщ, with ingredient 9 and unit 3 of the file turned into the
    // live keys 1 and 1. The row of the skipped recipe does not come in.
    QCOMPARE(column(live, Fixture::kitchenPassword, "select ingr || ':' || izm from sostav"),
             QStringList{"1:1"});
}

void TestExchange::importRenamesEveryRecord()
{
    QTemporaryDir dir;
    for (int database = 0; database < 3; ++database) {
        const Backup::Database &db = databaseOf(database);
        const QString source = exchangeFileOf(database, dir.filePath(db.base + ".x"));
        const QString live = emptyLive(database, dir.filePath(db.base));
        // Once without renaming, then twice with: matched or not, every
        // record comes again under the new name.
        QVERIFY(Exchange::importFile(importOf(db, live, source, dir.path())).ok);
        for (int round = 0; round < 2; ++round) {
            // The second round meets records that already bear the suffix. It adds them again
            // under the same suffixed name; the suffix is not put on twice.
            const Exchange::ImportResult r =
                Exchange::importFile(importOf(db, live, source, dir.path(), true));
            QVERIFY2(r.ok, qPrintable(r.error));
        }
        const QString pw = passwordOf(db);
        if (database == 0) {
            QCOMPARE(
                column(live, pw, "select naz from recept order by recept"),
                (QStringList{"Щи", "Борщ", "Щи_Копия", "Борщ_Копия", "Щи_Копия", "Борщ_Копия"}));
            // The references exist by then: none is added again.
            QCOMPARE(column(live, pw, "select count(*) from str"), QStringList{"1"});
            // Two composition rows in the file, taken in three times.
            QCOMPARE(column(live, pw, "select count(*) from sostav"), QStringList{"6"});
        } else if (database == 1) {
            QCOMPARE(column(live, pw, "select Naz from a order by aa"),
                     (QStringList{"Pterophyllum", "Pterophyllum_Копия", "Pterophyllum_Копия"}));
            QCOMPARE(column(live, pw, "select Naz from rast order by rast"),
                     (QStringList{"Anubias", "Anubias_Копия", "Anubias_Копия"}));
            QCOMPARE(column(live, pw, "select Naz from bol order by rowid"),
                     (QStringList{"Ихтиофтириоз", "Ихтиофтириоз_Копия", "Ихтиофтириоз_Копия"}));
        } else {
            // The suffix goes on the Latin name; the Russian one stays.
            QCOMPARE(column(live, pw, "select rus || '|' || lat from flora order by flora"),
                     (QStringList{"Монстера|Monstera", "Монстера|Monstera_Копия",
                                  "Монстера|Monstera_Копия"}));
            // Each copy of the plant brings its photo along.
            QCOMPARE(column(live, pw, "select count(*) from pic"), QStringList{"3"});
        }
    }

    // A name as long as its column still takes the suffix.
    const QString longName = QString(40, QChar(u'Я'));
    const QString source = Fixture::make(Schema::Database::Kitchen, dir.filePath("long.ktb"),
                                         Fixture::kitchenPassword, {});
    open(source, Fixture::kitchenPassword)
        ->exec(QStringLiteral("insert into recept (naz) values (:n)"), {{"n", longName}});
    const QString live = emptyLive(0, dir.filePath("long"));
    QVERIFY(Exchange::importFile(importOf(kitchenDb(), live, source, dir.path(), true)).ok);
    QCOMPARE(column(live, Fixture::kitchenPassword, "select naz from recept"),
             QStringList{QString(34, QChar(u'Я')) + "_Копия"});
}

void TestExchange::importCarriesReferencesByName()
{
    QTemporaryDir dir;
    const QString source = exchangeFileOf(0, dir.filePath("x.ktb"));
    // Keys of the live database differ from the file's; one cuisine exists.
    const QString live =
        Fixture::make(Schema::Database::Kitchen, dir.filePath("live"), Fixture::kitchenPassword,
                      {"insert into str values (1, 'Грузинская'), (2, 'русская')"});
    QStringList labels;
    const Exchange::ImportResult r =
        importNotingLabels(importOf(kitchenDb(), live, source, dir.path()), labels);
    QVERIFY2(r.ok, qPrintable(r.error));
    // Two recipes, no cuisine, and one each of the four other kinds. The cuisine's label stays
    // empty in the next check, since a counter that did not move is not shown.
    QCOMPARE(r.counts, (std::array<int, 6>{2, 0, 1, 1, 1, 1}));
    QCOMPARE(labels, (QStringList{"Рецептов - 2", "", "Типов блюд - 1", "Измерений - 1",
                                  "Ингредиентов - 1", "Типов ингр. - 1"}));
    // The cuisine is the live one of that name, whatever its letter case.
    QCOMPARE(recipeRecords(live),
             (QStringList{"Борщ|||русская|Супы|4|Капуста:200.0:г:Овощи:27.0:",
                          "Щи|Варить||русская|Супы|5|Капуста:300.0:г:Овощи:27.0:"}));
}

void TestExchange::importGivesPicturesOnlyToIngredientsWithout()
{
    QTemporaryDir dir;
    const QString source = Fixture::make(
        Schema::Database::Kitchen, dir.filePath("x.ktb"), Fixture::kitchenPassword,
        {"insert into ingr (ingr, naz, pic) values (1, 'Лук', x'0102'), (2, 'Чеснок', x'0304'), "
         "(3, 'Укроп', x'0506')",
         "insert into recept (recept, naz) values (1, 'Салат')",
         "insert into sostav (recept, ingr, kolvo) values (1, 1, 1), (1, 2, 1), (1, 3, 1)"});
    // Three cases in one: no picture, a picture of its own, and an empty picture of zero bytes.
    // The first and the third count as having none and take the file's; Чеснок keeps its own.
    const QString live = Fixture::make(
        Schema::Database::Kitchen, dir.filePath("live"), Fixture::kitchenPassword,
        {"insert into ingr (ingr, naz, pic) values (1, 'Лук', null), (2, 'Чеснок', x'AAAA'), "
         "(3, 'Укроп', x'')"});
    QVERIFY(Exchange::importFile(importOf(kitchenDb(), live, source, dir.path())).ok);
    QCOMPARE(column(live, Fixture::kitchenPassword,
                    "select naz || ':' || hex(pic) from ingr order by ingr"),
             (QStringList{"Лук:0102", "Чеснок:AAAA", "Укроп:0506"}));
}

void TestExchange::importSkipsHouseplantByRussianName()
{
    QTemporaryDir dir;
    const QString source = exchangeFileOf(2, dir.filePath("x.flb"));
    // The Russian name agrees except for letter case, while the Latin one is quite different. The
    // Russian name decides, so the plant counts as present.
    const QString live =
        Fixture::make(Schema::Database::Flora, dir.filePath("live"), floraPassword,
                      {"insert into flora (rus, lat) values ('МОНСТЕРА', 'Philodendron')"});
    const Exchange::ImportResult r =
        Exchange::importFile(importOf(floraDb(), live, source, dir.path()));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.counts[0], 0);
    QCOMPARE(column(live, floraPassword, "select rus || '|' || lat from flora"),
             QStringList{"МОНСТЕРА|Philodendron"});
    // The photo of a skipped plant is not taken either.
    QCOMPARE(column(live, floraPassword, "select count(*) from pic"), QStringList{"0"});
}

void TestExchange::importLinksFishToPlantFamily()
{
    QTemporaryDir dir;
    const QString source = exchangeFileOf(1, dir.filePath("x.aqb"));
    // "Цихлиды" exists only as a family of plants.
    const QString live =
        Fixture::make(Schema::Database::Aquarium, dir.filePath("live"), Fixture::aquaPassword,
                      {"insert into sem (sem, semm, tip) values ('ЦИХЛИДЫ', 8, 2)"});
    QStringList labels;
    const Exchange::ImportResult r =
        importNotingLabels(importOf(aquaDb(), live, source, dir.path()), labels);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(column(live, Fixture::aquaPassword, "select sem from a"), QStringList{"8"});
    // The plant's family was missing: made as a family of plants.
    QCOMPARE(column(live, Fixture::aquaPassword,
                    "select s.sem || '/' || s.tip from rast r join sem s on s.semm = r.sem"),
             QStringList{"Аройниковые/2"});
    // The aquarium's counters in order are diseases, plants, families, fish and foods; the sixth
    // is unused. One family was added, Аройниковые, because Цихлиды was found.
    QCOMPARE(labels, (QStringList{"Болезней - 1", "Растений - 1", "Семейств - 1", "Рыбок - 1",
                                  "Питаний - 1", ""}));
    // The plant without a change stamp is not taken.
    QCOMPARE(r.total, 3);
}

void TestExchange::importStampsToday()
{
    QTemporaryDir dir;
    for (int database = 0; database < 3; ++database) {
        const Backup::Database &db = databaseOf(database);
        const QString source = exchangeFileOf(database, dir.filePath(db.base + ".x"));
        const QString live = emptyLive(database, dir.filePath(db.base));
        // The records in the file carry stamps of 2020-01-01, and the request names 2026-06-15 as
        // the day. That day has to replace the old stamp in each table that keeps one.
        QVERIFY(Exchange::importFile(importOf(db, live, source, dir.path())).ok);
        const QString pw = passwordOf(db);
        QStringList stamps;
        if (database == 0)
            stamps = column(live, pw, "select data from recept");
        else if (database == 1)
            stamps = column(live, pw,
                            "select Data from a union all select data from rast union all "
                            "select data from bol");
        else
            stamps = column(live, pw, "select data from flora");
        // Without a row the loop below would check nothing and the test would pass.
        QVERIFY(!stamps.isEmpty());
        for (const QString &s : std::as_const(stamps))
            QCOMPARE(s, today.toString(Qt::ISODate));
    }
}

void TestExchange::importKeepsEveryCharacter()
{
    // Letters of no 8-bit code page: Greek, Ukrainian, Latin with marks,
    // a character beyond the 16-bit plane.
    const QString text = QStringLiteral("Ωμέγα — ґанок, Čerstvá, 🌿 €");
    QTemporaryDir dir;
    const QString source =
        Fixture::make(Schema::Database::Flora, dir.filePath("x.flb"), floraPassword, {});
    // One call runs three statements, and the text is bound to :t in each of them, so it reaches
    // the file without being quoted into the SQL.
    open(source, floraPassword)
        ->exec(QStringLiteral("insert into sem (sem, naz, memo) values (1, 'Ароидные', :t);"
                              "insert into flora (flora, rus, sem, memo, memo2, Temp, Light, "
                              "Poliv, poch, H2O, peres, razmnog) values (1, 'Антуриум', 1, :t, "
                              ":t, :t, :t, :t, :t, :t, :t, :t);"
                              "insert into pic (flora, naz, memo) values (1, :t, :t)"),
               {{"t", text}});
    const QString live = emptyLive(2, dir.filePath("live"));
    QVERIFY(Exchange::importFile(importOf(floraDb(), live, source, dir.path())).ok);
    const QStringList columns = {"memo", "memo2", "Temp",  "Light",  "Poliv",
                                 "poch", "H2O",   "peres", "razmnog"};
    // Read column by column, so a failure points to the one field where a character was lost.
    for (const QString &c : columns)
        QCOMPARE(column(live, floraPassword, QStringLiteral("select %1 from flora").arg(c)),
                 QStringList{text});
    QCOMPARE(column(live, floraPassword, "select memo from sem"), QStringList{text});
    // Note and name are joined, so the text is expected twice in a row.
    QCOMPARE(column(live, floraPassword, "select memo || naz from pic"), QStringList{text + text});

    // The diseases' descriptions too.
    const QString aquaSource =
        Fixture::make(Schema::Database::Aquarium, dir.filePath("x.aqb"), Fixture::aquaPassword, {});
    open(aquaSource, Fixture::aquaPassword)
        ->exec(QStringLiteral("insert into bol (Naz, memo) values ('Оодиноз', :t)"), {{"t", text}});
    const QString aquaLive = emptyLive(1, dir.filePath("aqua"));
    QVERIFY(Exchange::importFile(importOf(aquaDb(), aquaLive, aquaSource, dir.path())).ok);
    QCOMPARE(column(aquaLive, Fixture::aquaPassword, "select memo from bol"), QStringList{text});
}

void TestExchange::importRefusesAnotherPassword()
{
    QTemporaryDir dir;
    // The layout is right and the password wrong. The error has to speak of the password, and the
    // live database has to stay empty.
    const QString source =
        Fixture::make(Schema::Database::Kitchen, dir.filePath("x.ktb"),
                      QStringLiteral("другой пароль"), {"insert into recept (naz) values ('Щи')"});
    const QString live = emptyLive(0, dir.filePath("live"));
    const Exchange::ImportResult r =
        Exchange::importFile(importOf(kitchenDb(), live, source, dir.path()));
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(QStringLiteral("пароль")), qPrintable(r.error));
    QVERIFY(!r.anyAdded());
    QCOMPARE(column(live, Fixture::kitchenPassword, "select count(*) from recept"),
             QStringList{"0"});

    // Nor is a file of another layout taken.
    const QString aqua = exchangeFileOf(1, dir.filePath("fish.ktb"));
    Exchange::ImportRequest rq = importOf(kitchenDb(), live, aqua, dir.path());
    // The request is given the password of the aquarium file, so that file's refusal does not come
    // from a wrong password for it.
    rq.password = Fixture::aquaPassword;
    const Exchange::ImportResult other = Exchange::importFile(rq);
    QVERIFY(!other.ok);
    QVERIFY(!other.error.isEmpty());

    // A file that is not there is said so.
    const Exchange::ImportResult missing =
        Exchange::importFile(importOf(kitchenDb(), live, dir.filePath("none.ktb"), dir.path()));
    QVERIFY(!missing.ok);
    QVERIFY2(missing.error.contains(QStringLiteral("none.ktb")), qPrintable(missing.error));
}

void TestExchange::importStopsAtTheFailingRecord()
{
    QTemporaryDir dir;
    const QString source = Fixture::make(
        Schema::Database::Kitchen, dir.filePath("x.ktb"), Fixture::kitchenPassword,
        {"insert into ingr (ingr, naz) values (1, 'Мука'), (2, 'Яйца'), (3, 'Сахар')",
         "insert into recept (recept, naz) values (1, 'Блины'), (2, 'Омлет'), (3, 'Торт')",
         "insert into sostav (recept, ingr, kolvo) values (1, 1, 200), (2, 2, 3), (2, 3, 13), "
         "(3, 1, 300)"});
    const QString live = emptyLive(0, dir.filePath("live"));
    // The live database refuses the second row of Омлет.
    QCOMPARE(sqlite3_exec(open(live, Fixture::kitchenPassword)->handle(),
                          "create trigger refuse before insert on sostav when new.kolvo = 13 "
                          "begin select raise(abort, 'строка отклонена'); end",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QStringList labels;
    const Exchange::ImportResult r =
        importNotingLabels(importOf(kitchenDb(), live, source, dir.path()), labels);
    QVERIFY(!r.ok);
    // The message joins the name of the record with the reason the database gave, here the
    // trigger's own text.
    QVERIFY2(r.error.contains(QStringLiteral("Омлет")), qPrintable(r.error));
    QVERIFY2(r.error.contains(QStringLiteral("строка отклонена")), qPrintable(r.error));
    // Блины stay whole; Омлет is not there at all, nor its new ingredients;
    // Торт was not reached.
    QCOMPARE(column(live, Fixture::kitchenPassword, "select naz from recept"),
             QStringList{"Блины"});
    // Яйца was new and belonged to the failed record, so it is taken back together with the
    // recipe. Each record is saved as a whole or not at all.
    QCOMPARE(column(live, Fixture::kitchenPassword, "select naz from ingr"), QStringList{"Мука"});
    QCOMPARE(column(live, Fixture::kitchenPassword, "select count(*) from sostav"),
             QStringList{"1"});
    // The counters and their labels tell what was saved.
    QCOMPARE(r.counts, (std::array<int, 6>{1, 0, 0, 0, 1, 0}));
    QCOMPARE(labels[0], QStringLiteral("Рецептов - 1"));
    QCOMPARE(labels[4], QStringLiteral("Ингредиентов - 1"));
}

void TestExchange::importLeavesOutOverlongFields_data()
{
    // A text of N letters "я", made by the database rather than typed.
    auto letters = [](qint64 n) {
        return QStringLiteral("replace(hex(zeroblob(%1)), '00', 'я')").arg(n);
    };
    // One letter over the limit for long texts, the smallest length that has to be refused.
    const QString memo = letters(Exchange::memoLimit + 1);
    // A file made elsewhere need not limit its texts as the program's files do.
    auto unlimited = [](const QString &table) {
        return QStringLiteral("create table wide as select * from %1; drop table %1; "
                              "alter table wide rename to %1")
            .arg(table);
    };
    QTest::addColumn<int>("database");
    QTest::addColumn<QStringList>("rows"); // of the exchange file; the bad record is Плохой
    QTest::addColumn<QString>("look");     // a query of the live file after the import
    QTest::addColumn<QString>("expected");
    QTest::newRow("recipe description")
        << 0
        << QStringList{"insert into recept (naz, opis) values ('Щи', 'Варить'), ('Плохой', " +
                       memo + ")"}
        << "select group_concat(naz) from recept"
        << "Щи";
    // The name begins with Плохой and goes on for 200000 letters, so the note about it has to
    // shorten the name to stay under the length tested below.
    QTest::newRow("recipe name over its column")
        << 0
        << QStringList{unlimited("recept"),
                       "insert into recept (naz) values ('Щи'), ('Плохой' || " + letters(200000) +
                           ")"}
        << "select group_concat(naz) from recept"
        << "Щи";
    // Плохой itself is in order, but its cuisine has a name that is too long. The recipe is left
    // out for it, and the cuisine is not created.
    QTest::newRow("cuisine name: no cuisine left behind")
        << 0
        << QStringList{unlimited("str"),
                       "insert into str (str, tipkuhni) values (1, 'Русская'), (2, " + letters(31) +
                           ")",
                       "insert into recept (naz, strana) values ('Щи', 1), ('Плохой', 2)"}
        << "select group_concat(naz) || '/' || (select group_concat(tipkuhni) from str) from "
           "recept"
        << "Щи/Русская";
    // The second recipe has a cuisine and a first ingredient that are both fine; the fault is in
    // its last row. Чужая must not remain in the live file, nor the row already taken, so the
    // count of composition rows is 1.
    QTest::newRow("ingredient name: nothing of the recipe left behind")
        << 0
        << QStringList{unlimited("ingr"),
                       "insert into str (str, tipkuhni) values (1, 'Русская'), (2, 'Чужая')",
                       "insert into ingr (ingr, naz) values (1, 'Капуста'), (2, " + letters(101) +
                           ")",
                       "insert into recept (recept, naz, strana) values (1, 'Щи', 1), "
                       "(2, 'Плохой', 2)",
                       "insert into sostav (recept, ingr, kolvo) values (1, 1, 300), (2, 1, 1), "
                       "(2, 2, 1)"}
        << "select group_concat(naz) || '/' || (select group_concat(tipkuhni) from str) || '/' || "
           "(select group_concat(naz) from ingr) || '/' || (select count(*) from sostav) from "
           "recept"
        << "Щи/Русская/Капуста/1";
    QTest::newRow("fish description")
        << 1
        << QStringList{"insert into a (Naz, memo) values ('Неон', 'стайка'), ('Плохой', " + memo +
                       ")"}
        << "select group_concat(Naz) from a"
        << "Неон";
    // The family of Плохой has 16 letters, which is too long for its column. The fish is left out,
    // and Неон comes in with its own family.
    QTest::newRow("fish family name: no family left behind")
        << 1
        << QStringList{unlimited("sem"),
                       "insert into sem (sem, semm, tip) values ('Харациновые', 1, 1), (" +
                           letters(16) + ", 2, 1)",
                       "insert into a (Naz, sem) values ('Неон', 1), ('Плохой', 2)"}
        << "select group_concat(Naz) || '/' || (select group_concat(sem) from sem) from a"
        << "Неон/Харациновые";
    // The first photo of Плохой is good and the second has a note that is too long. Neither the
    // plant nor its good photo may stay.
    QTest::newRow("houseplant photo note: no photo left behind")
        << 2
        << QStringList{"insert into flora (flora, rus) values (1, 'Фикус'), (2, 'Плохой')",
                       "insert into pic (flora, naz, memo) values (1, 'Старлайт', 'пёстрый'), "
                       "(2, 'Первое', 'ладно'), (2, 'Второе', " +
                           memo + ")"}
        << "select group_concat(rus) || '/' || (select group_concat(naz) from pic) from flora"
        << "Фикус/Старлайт";
}

// A hostile exchange file: a field over its limit leaves out that record
// only, with a short note naming it; the rest of the file goes in.
void TestExchange::importLeavesOutOverlongFields()
{
    QFETCH(int, database);
    QFETCH(QStringList, rows);
    QFETCH(QString, look);
    QFETCH(QString, expected);
    const Backup::Database &db = databaseOf(database);
    QTemporaryDir dir;
    const QString source = Fixture::make(db.layout, dir.filePath("x.exchange"), passwordOf(db), {});
    {
        // The block closes the connection, so the rows are in the file before the import reads it.
        auto c = open(source, passwordOf(db));
        for (const QString &sql : std::as_const(rows))
            c->exec(sql);
    }
    const QString live = emptyLive(database, dir.filePath("live"));
    const Exchange::ImportResult r = Exchange::importFile(importOf(db, live, source, dir.path()));
    // Leaving out a record does not make the import fail: the result is good, and the omission is
    // told in refused.
    QVERIFY2(r.ok, qPrintable(r.error.left(300)));
    QCOMPARE(r.refused.size(), 1);
    // The quotation mark is left open in the text compared, as in some rows the name goes on after
    // Плохой.
    QVERIFY2(r.refused[0].startsWith(QStringLiteral("Запись «Плохой")),
             qPrintable(r.refused[0].left(300)));
    // The note must stay short enough to read even when the field it speaks of has hundreds of
    // thousands of letters.
    QVERIFY2(r.refused[0].size() < 300, qPrintable(r.refused[0].left(300)));
    QVERIFY(r.refusedText().contains(r.refused[0]));
    // The query counts the neighbours too, so it shows both that the good record came in and that
    // nothing of the bad one did.
    QCOMPARE(column(live, passwordOf(db), look), QStringList{expected});
}

// A file whose own columns forbid what it holds is a damaged one: refused
// whole, in a line the user reads, whatever the name's length.
void TestExchange::importRefusesAFileBreakingItsOwnLimits()
{
    QTemporaryDir dir;
    const QString source = Fixture::make(Schema::Database::Kitchen, dir.filePath("x.ktb"),
                                         Fixture::kitchenPassword, {});
    {
        auto c = open(source, Fixture::kitchenPassword);
        QCOMPARE(sqlite3_exec(c->handle(), "pragma ignore_check_constraints = on", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);
        c->exec(QStringLiteral("insert into recept (naz) values ('Щи'), "
                               "(replace(hex(zeroblob(100000)), '00', 'я'))"));
    }
    const QString live = emptyLive(0, dir.filePath("live"));
    const Exchange::ImportResult r =
        Exchange::importFile(importOf(kitchenDb(), live, source, dir.path()));
    // Here the import fails as a whole, and even the sound recipe Щи stays out, where the test
    // before lost just one record.
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(QStringLiteral("x.ktb")), qPrintable(r.error.left(300)));
    // The message names the file and the table in the user's language, and it must not pass on the
    // database's raw text, which would have the word CHECK in it.
    QVERIFY2(r.error.contains(QStringLiteral("в таблице recept")), qPrintable(r.error.left(300)));
    QVERIFY2(r.error.size() < 400, qPrintable(r.error.left(300)));
    QVERIFY2(!r.error.contains(QStringLiteral("CHECK")), qPrintable(r.error.left(300)));
    QCOMPARE(column(live, Fixture::kitchenPassword, "select count(*) from recept"),
             QStringList{"0"});
}

void TestExchange::importReportsProgress()
{
    QTemporaryDir dir;
    const QString source = exchangeFileOf(0, dir.filePath("x.ktb"));
    const QString live = emptyLive(0, dir.filePath("live"));
    QStringList names, parts, stages;
    QList<int> done;
    int idle = 0;
    Exchange::Observer o;
    o.recordName = [&](const QString &s) { names << s; };
    o.partName = [&](const QString &s) { parts << s; };
    o.stage = [&](const QString &s) {
        // A stage told several times in a row is noted once, so the test fixes the order of the
        // stages and not how often they are repeated.
        if (stages.isEmpty() || stages.last() != s)
            stages << s;
    };
    o.progress = [&](int d, int total) {
        // The total is the number of recipes in the file and has to be the same at each call. A
        // failed QCOMPARE here leaves the lambda, not the test, but still marks the test as
        // failed.
        QCOMPARE(total, 2);
        done << d;
    };
    o.idle = [&] { ++idle; };
    QVERIFY(Exchange::importFile(importOf(kitchenDb(), live, source, dir.path()), o).ok);
    QCOMPARE(names, (QStringList{"Щи", "Борщ"}));
    // Both recipes consist of Капуста alone, so its name is told twice, once for each composition
    // row.
    QCOMPARE(parts, (QStringList{"Капуста", "Капуста"}));
    QCOMPARE(stages, (QStringList{"Загрузка рецептов...", "Загрузка завершена"}));
    // One step for each recipe after the starting 0. The import ends on the total, while the
    // export goes back to 0.
    QCOMPARE(done, (QList<int>{0, 1, 2}));
    // Per recipe, per composition row and per ingredient read.
    QCOMPARE(idle, 6);
}

void TestExchange::roundTripGivesTheSameRecords_data()
{
    // The same three databases, so the rows are not written out a second time.
    importTwiceAddsNothing_data();
}

void TestExchange::roundTripGivesTheSameRecords()
{
    QFETCH(int, database);
    QTemporaryDir dir;
    const Backup::Database &db = databaseOf(database);
    const QString pw = passwordOf(db);
    // The exchange file serves here as the live database of the export. Its records carry
    // 2020-01-01, which is the one day exported below.
    const QString source = exchangeFileOf(database, dir.filePath("source"));
    // A picture and a record outside the period that must stay behind.
    if (database == 0)
        open(source, pw)
            ->exec("update recept set pic = x'FFD8FFE0' where naz = 'Щи';"
                   "update ingr set pic = x'0A0B';"
                   "insert into recept (naz, data) values ('Старый', '2019-05-05')");
    else if (database == 1)
        open(source, pw)
            ->exec("update a set pic = x'0C0D', memo = 'Спокойная';"
                   "insert into bol (Naz, data) values ('Старая', '2019-05-05')");
    else
        open(source, pw)->exec("insert into flora (rus, data) values ('Старое', '2019-05-05')");

    // The period begins and ends on the same day. The records of 2019 added above lie outside it,
    // so they must not turn up at the other end.
    const Exchange::ExportResult exported = Exchange::exportPeriod(
        exportOf(db, source, dir.filePath("period"), QDate(2020, 1, 1), QDate(2020, 1, 1)));
    QVERIFY2(exported.ok, qPrintable(exported.error));
    const QString live = emptyLive(database, dir.filePath("live"));
    const Exchange::ImportResult imported =
        Exchange::importFile(importOf(db, live, exported.exchangeFile, dir.path()));
    QVERIFY2(imported.ok, qPrintable(imported.error));

    // The source without its records outside the period.
    if (database == 0)
        open(source, pw)->exec("delete from recept where naz = 'Старый'");
    else if (database == 1)
        open(source, pw)->exec("delete from bol where Naz = 'Старая'");
    else
        open(source, pw)->exec("delete from flora where rus = 'Старое'");
    // Picks the reader that fits the layout. All three leave keys and stamps out, as these differ
    // between source and target even when the trip went well.
    auto records = [database](const QString &file) {
        return database == 0   ? recipeRecords(file)
               : database == 1 ? aquaRecords(file)
                               : floraRecords(file);
    };
    const QStringList got = records(live);
    // Two empty lists would be equal too, so there has to be something to compare.
    QVERIFY(!got.isEmpty());
    QCOMPARE(got, records(source));
}

void TestExchange::commandLineExportsAndImports()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    QDir().mkpath(dir.filePath("db"));
    {
        QFile ini(dir.filePath("ktch.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The settings file holds the three passwords, the archiver's folder and packing turned
        // off, so the exports below leave a plain .ktb file.
        ini.write(QStringLiteral("[base]\r\nkitchen=%1\r\nall=%2\r\nflora=%2\r\n[first]\r\nrar=%3"
                                 "\r\n[copy]\r\npack=0\r\n")
                      .arg(Fixture::kitchenPassword, Fixture::aquaPassword, rarFolder())
                      .toLatin1());
    }
    periodKitchen(dir.filePath("db/kitchen.ktch"));
    // Runs kovri-db on the test's folder and returns its exit code, or -1 if it did not end by
    // itself, so a crash cannot pass for one of the expected codes. The output is read only when
    // the caller asks for it.
    auto run = [&](const QStringList &arguments, QString *output = nullptr) {
        QProcess p;
        p.start(QStringLiteral(KOVRI_PROGRAM_DIR "/kovri-db"),
                QStringList{"--folder", folder} + arguments);
        p.waitForFinished(60000);
        if (output)
            *output = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    // Georgian soups and second courses of the day, the cuisine by name.
    QCOMPARE(run({"export", "kitchen", dir.filePath("day"), "--from", "2026-06-15", "--to",
                  "2026-06-15", "--cuisine", "грузинская"}),
             0);
    QCOMPARE(column(dir.filePath("day.ktb"), Fixture::kitchenPassword,
                    "select naz from recept order by naz"),
             (QStringList{"Харчо", "Чахохбили"}));
    // Bad arguments write nothing.
    QCOMPARE(run({"export", "kitchen", dir.filePath("bad"), "--from", "2026-06-15"}), 2);
    QCOMPARE(run({"import", "kitchen", dir.filePath("day.ktb"), "--cuisine", "1"}), 2);
    QVERIFY(!QFileInfo::exists(dir.filePath("bad.ktb")));

    // Into an empty live database, twice, then renaming.
    QFile::remove(dir.filePath("db/kitchen.ktch"));
    emptyLive(0, dir.filePath("db/kitchen.ktch"));
    QString said;
    // The database is named by the word the user sees in the selector; the next call uses its
    // short name. Both are accepted.
    QCOMPARE(run({"import", "Рецепты", dir.filePath("day.ktb")}, &said), 0);
    // Харчо and Чахохбили bring one cuisine, two dish types, two units and two ingredients,
    // Говядина and Капуста, which share one type. The last line says that something was added.
    QCOMPARE(said.split('\n', Qt::SkipEmptyParts),
             (QStringList{"Рецептов - 2", "Типов кухни - 1", "Типов блюд - 2", "Измерений - 2",
                          "Ингредиентов - 2", "Типов ингр. - 1", "Обновлено..."}));
    // The same file again: all six counters are printed with zero, and the closing line tells that
    // there was nothing new.
    QCOMPARE(run({"import", "kitchen", dir.filePath("day.ktb")}, &said), 0);
    QVERIFY2(said.endsWith("Рецептов - 0\nТипов кухни - 0\nТипов блюд - 0\nИзмерений - 0\n"
                           "Ингредиентов - 0\nТипов ингр. - 0\nОбновлений НЕТ.\n"),
             qPrintable(said));
    // Renaming takes both recipes once more, under names with the suffix; the originals stay as
    // they were.
    QCOMPARE(run({"import", "kitchen", dir.filePath("day.ktb"), "--rename"}, &said), 0);
    QVERIFY2(said.startsWith("Рецептов - 2\n"), qPrintable(said));
    QCOMPARE(column(dir.filePath("db/kitchen.ktch"), Fixture::kitchenPassword,
                    "select naz from recept order by recept"),
             (QStringList{"Харчо", "Чахохбили", "Харчо_Копия", "Чахохбили_Копия"}));
    QVERIFY(QFileInfo::exists(dir.filePath("db/~temp.ktch")));
    // A missing file fails.
    QCOMPARE(run({"import", "kitchen", dir.filePath("none.ktb")}), 1);
}

// The exchange file keeps the unit weights of the ingredients it carries
// and those for every ingredient; the weights of ingredients left out go
// with them.
void TestExchange::exportKeepsTheWeightsOfWhatGoes()
{
    QTemporaryDir dir;
    const QString live = periodKitchen(dir.filePath("kitchen.ktch"));
    {
        auto c = open(live, Fixture::kitchenPassword);
        // Four weights: the gram for every ingredient, the piece for Капуста, which goes, and the
        // piece for Перец and Шафран, which do not. An empty ingredient means the weight holds for
        // all.
        c->exec(QStringLiteral("insert into vesizm (izm, ingr, gramm) values (1, null, 1), "
                               "(2, 1, 1500), (2, 3, 0.5), (2, 4, 0.1)"));
    }
    const Exchange::ExportResult r =
        Exchange::exportPeriod(exportOf(kitchenDb(), live, dir.filePath("day"), today, today));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(column(r.exchangeFile, Fixture::kitchenPassword,
                    "select izm || ':' || coalesce(ingr, 'все') || ':' || gramm from vesizm "
                    "order by vesizm"),
             (QStringList{"1:все:1.0", "2:1:1500.0"}));
}

// A composition row's unit and ingredient bring their weight from the
// exchange file, found by the names of the live database; a weight the live
// database has for them stays its own.
void TestExchange::importCarriesUnitWeights()
{
    QTemporaryDir dir;
    // The file has four weights. Two are used with their ingredient in the soup: the piece of
    // onion and the spoon of flour. The gram holds for all, and the spoon of onion occurs in no
    // composition row.
    const QString source = Fixture::make(
        Schema::Database::Kitchen, dir.filePath("x.ktb"), Fixture::kitchenPassword,
        {"insert into izm (izm, naz) values (1, 'г'), (2, 'шт.'), (3, 'ст. л.')",
         "insert into ingr (ingr, naz, cena) values (1, 'Лук', 41), (2, 'Мука', 334)",
         "insert into recept (recept, naz) values (1, 'Суп')",
         "insert into sostav (recept, ingr, kolvo, izm) values (1, 1, 2, 2), (1, 2, 2, 3), "
         "(1, 2, 100, 1)",
         "insert into vesizm (izm, ingr, gramm) values (1, null, 1), (2, 1, 90), (3, 2, 20), "
         "(3, 1, 12)"});
    // Piece and onion are present here in other letter case and under other keys, 5 and 7, and the
    // gram already has its weight. The weight of 90 therefore has to be stored under the live
    // keys.
    const QString live =
        Fixture::make(Schema::Database::Kitchen, dir.filePath("live"), Fixture::kitchenPassword,
                      {"insert into izm (izm, naz) values (5, 'ШТ.'), (6, 'г')",
                       "insert into ingr (ingr, naz) values (7, 'лук')",
                       "insert into vesizm (izm, ingr, gramm) values (6, null, 1)"});
    const Exchange::ImportResult r =
        Exchange::importFile(importOf(kitchenDb(), live, source, dir.path()));
    QVERIFY2(r.ok, qPrintable(r.error));
    // Лук by the piece and flour by the spoon come along; the gram stays
    // single; the spoon of onion has no row that uses it.
    QCOMPARE(column(live, Fixture::kitchenPassword,
                    "select u.naz || ':' || coalesce(i.naz, 'все') || ':' || v.gramm from vesizm v "
                    "join izm u on u.izm = v.izm left join ingr i on i.ingr = v.ingr order by "
                    "v.vesizm"),
             (QStringList{"г:все:1.0", "ШТ.:лук:90.0", "ст. л.:Мука:20.0"}));
    // A second import finds the weights in place.
    QVERIFY(Exchange::importFile(importOf(kitchenDb(), live, source, dir.path(), true)).ok);
    QCOMPARE(column(live, Fixture::kitchenPassword, "select count(*) from vesizm"),
             QStringList{"3"});
}

// An exchange file of an earlier version, without the table of weights,
// imports as before.
void TestExchange::importOfAnEarlierVersionsFile()
{
    QTemporaryDir dir;
    // The source has the older layout and lacks the table of weights. The import has to cope with
    // its absence instead of failing on the first query for it.
    const QString source =
        Fixture::older(Schema::Database::Kitchen, dir.filePath("x.ktb"), Fixture::kitchenPassword,
                       {"insert into izm (izm, naz) values (1, 'г')",
                        "insert into ingr (ingr, naz, cena) values (1, 'Лук', 41)",
                        "insert into recept (recept, naz) values (1, 'Суп')",
                        "insert into sostav (recept, ingr, kolvo, izm) values (1, 1, 200, 1)"});
    const QString live =
        Fixture::make(Schema::Database::Kitchen, dir.filePath("live"), Fixture::kitchenPassword);
    const Exchange::ImportResult r =
        Exchange::importFile(importOf(kitchenDb(), live, source, dir.path()));
    QVERIFY2(r.ok, qPrintable(r.error));
    // The empty places are description, picture, cuisine, dish type and rating. Within the
    // ingredient its type and picture are empty too.
    QCOMPARE(recipeRecords(live), QStringList{"Суп||||||Лук:200.0:г::41.0:"});
    QCOMPARE(column(live, Fixture::kitchenPassword, "select count(*) from vesizm"),
             QStringList{"0"});
}

// The servings of the recipes the period holds go into the exchange file,
// those of the others stay behind; the import gives each imported recipe
// the servings it had, under its key in the live database, and a key the
// live file had left to a deleted recipe's servings does not keep them.
void TestExchange::servingsTravelWithTheirRecipes()
{
    QTemporaryDir dir;
    const QString live = periodKitchen(dir.filePath("kitchen.ktch"));
    // Servings for recipe 1, which is a day too early, and for Щи and Чахохбили, which are in the
    // period. Харчо and Гуляш have none.
    open(live, Fixture::kitchenPassword)
        ->exec(QStringLiteral("insert into porcii (recept, kolvo) values (1, 2), (2, 6), (5, 4)"));
    const Exchange::ExportResult r =
        Exchange::exportPeriod(exportOf(kitchenDb(), live, dir.filePath("day"), today, today));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(column(r.exchangeFile, Fixture::kitchenPassword,
                    "select recept || ':' || kolvo from porcii order by recept"),
             (QStringList{"2:6", "5:4"}));

    // The next free recipe keys here are 2 to 5, and old servings are lying under 2 and 3. Щи will
    // get key 2 and Харчо key 3.
    const QString other =
        Fixture::make(Schema::Database::Kitchen, dir.filePath("other"), Fixture::kitchenPassword,
                      {"insert into recept (recept, naz) values (1, 'Окрошка')",
                       // left by recipes 2 and 3 deleted earlier
                       "insert into porcii (recept, kolvo) values (2, 12), (3, 10)"});
    const Exchange::ImportResult in =
        Exchange::importFile(importOf(kitchenDb(), other, r.exchangeFile, dir.path()));
    QVERIFY2(in.ok, qPrintable(in.error));
    // Щи has its own 6 in place of the old 12. Харчо came without servings, so the 10 lying under
    // its key has to go and not pass to it. Чахохбили keeps 4 under its new key 5, and Окрошка is
    // left alone.
    QCOMPARE(column(other, Fixture::kitchenPassword,
                    "select r.naz || ':' || coalesce(p.kolvo, '-') from recept r left join "
                    "porcii p on p.recept = r.recept order by r.recept"),
             (QStringList{"Окрошка:-", "Щи:6", "Харчо:-", "Гуляш:-", "Чахохбили:4"}));
}

// The journal of the tank's water tests stays with its tank: the export of
// a period leaves the exchange file's journal empty (its table there, so the
// file has the layout of its version), and an import leaves the live journal
// as it was, even from a file that carries tests (one written before the
// export left them out).
void TestExchange::exportLeavesTheJournalBehind()
{
    QTemporaryDir dir;
    // One water test lies on the exported day and one before it. Both have to stay at home, so it
    // is not their date that keeps them out.
    const QString live = Fixture::make(
        Schema::Database::Aquarium, dir.filePath("live"), Fixture::aquaPassword,
        {"insert into a (Naz, Rus, Data) values ('Pterophyllum', 'Скалярия', '2026-06-15')",
         "insert into zhurnal (vremya, ph, prim) values ('2026-06-15 09:00', 6.8, 'подмена'), "
         "('2026-06-14 09:00', 7.1, null)"});
    const Exchange::ExportResult r =
        Exchange::exportPeriod(exportOf(aquaDb(), live, dir.filePath("x"), today, today));
    QVERIFY2(r.ok, qPrintable(r.error));
    // The fish of the day does go, which shows that the export ran and the empty journal is not
    // just an empty file.
    QCOMPARE(column(r.exchangeFile, Fixture::aquaPassword, "select Naz from a"),
             QStringList{"Pterophyllum"});
    QCOMPARE(column(r.exchangeFile, Fixture::aquaPassword, "select count(*) from zhurnal"),
             QStringList{"0"});
    // The live journal is untouched.
    QCOMPARE(column(live, Fixture::aquaPassword, "select count(*) from zhurnal"), QStringList{"2"});
}

// The user's own plants with their care, and the upkeep of the user's tank,
// stay at home: the export of a period leaves their tables empty in the
// exchange file, while the catalogue's records of the period go.
void TestExchange::exportLeavesTheUsersOwnBehind_data()
{
    // The columns tell the database, the rows to put in, a query for the catalogue record that
    // must go, and the tables that must arrive empty.
    QTest::addColumn<bool>("flora");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("tables");
    QTest::newRow("my plants and their care")
        << true
        << QStringList{"insert into flora (flora, rus, lat, data) values (1, 'Фикус', 'Ficus', "
                       "'2026-06-15')",
                       "insert into moi (moi, flora, vid, naz) values (1, 1, 'Фикус', 'У окна')",
                       "insert into uhod (moi, rabota, den) values (1, 1, '2026-06-14')"}
        << QStringLiteral("select lat from flora") << QStringList{"moi", "uhod"};
    // The upkeep rows are dated before the exported day, while the fish carries that day as its
    // stamp.
    QTest::newRow("the tank's upkeep")
        << false
        << QStringList{"insert into a (Naz, Rus, Data) values ('Pterophyllum', 'Скалярия', "
                       "'2026-06-15')",
                       "insert into obsluga (rabota, den) values (1, '2026-06-14'), (2, "
                       "'2026-06-01')"}
        << QStringLiteral("select Naz from a") << QStringList{"obsluga"};
}

void TestExchange::exportLeavesTheUsersOwnBehind()
{
    QFETCH(bool, flora);
    QFETCH(QStringList, rows);
    QFETCH(QString, record);
    QFETCH(QStringList, tables);
    QTemporaryDir dir;
    const Backup::Database &db = flora ? floraDb() : aquaDb();
    // The aquarium password fits both databases, as floraPassword is the same string.
    const QString live =
        Fixture::make(db.layout, dir.filePath("live"), Fixture::aquaPassword, rows);
    const Exchange::ExportResult r =
        Exchange::exportPeriod(exportOf(db, live, dir.filePath("x"), today, today));
    QVERIFY2(r.ok, qPrintable(r.error));
    // One catalogue record must arrive; otherwise the empty tables below would prove little.
    QCOMPARE(column(r.exchangeFile, Fixture::aquaPassword, record).size(), 1);
    for (const QString &table : tables) {
        const QString count = QStringLiteral("select count(*) from ") + table;
        QCOMPARE(column(r.exchangeFile, Fixture::aquaPassword, count), QStringList{"0"});
        // The rows are removed from the exchange file alone: in the live file the same tables
        // still hold theirs.
        QVERIFY(column(live, Fixture::aquaPassword, count) != QStringList{"0"});
    }
}

void TestExchange::importLeavesTheJournalAlone()
{
    QTemporaryDir dir;
    // This file carries a water test of its own, with ph 8.4, so the import has something that it
    // must pass over.
    const QString source = Fixture::make(
        Schema::Database::Aquarium, dir.filePath("x.aqb"), Fixture::aquaPassword,
        {"insert into a (Naz, Rus, Data) values ('Pterophyllum', 'Скалярия', '2026-06-15')",
         "insert into zhurnal (vremya, ph) values ('2026-06-15 09:00', 8.4)"});
    const QString live =
        Fixture::make(Schema::Database::Aquarium, dir.filePath("live"), Fixture::aquaPassword,
                      {"insert into zhurnal (vremya, ph) values ('2026-06-01 20:00', 6.9)"});
    const Exchange::ImportResult r =
        Exchange::importFile(importOf(aquaDb(), live, source, dir.path()));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(column(live, Fixture::aquaPassword, "select Naz from a"), QStringList{"Pterophyllum"});
    // The live file's test of 6.9 is the only row: nothing was added from the file and nothing
    // replaced.
    QCOMPARE(column(live, Fixture::aquaPassword, "select vremya || ' ' || ph from zhurnal"),
             QStringList{"2026-06-01 20:00 6.9"});
}

// The protein, fat and carbohydrates of the ingredients the exchange file
// carries go with them; the import gives them to an ingredient it adds (not
// the stale ones a deleted ingredient left under its key) and to one the
// live file has without them, and leaves the live file's own.
void TestExchange::nutrientsTravelWithTheirIngredients()
{
    QTemporaryDir dir;
    const QString live = periodKitchen(dir.filePath("kitchen.ktch"));
    // Values for Капуста, Говядина and Шафран. Шафран is used by no recipe, so it leaves the
    // exchange file and its values must go with it. Перец has none.
    open(live, Fixture::kitchenPassword)
        ->exec(QStringLiteral("insert into bzhu (ingr, belki, zhiry, ugl) values "
                              "(1, 1.8, 0.1, 4.7), (2, 18.9, 12.4, 0), (4, 11.4, 5.9, 65.4)"));
    const Exchange::ExportResult r =
        Exchange::exportPeriod(exportOf(kitchenDb(), live, dir.filePath("day"), today, today));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(column(r.exchangeFile, Fixture::kitchenPassword,
                    "select i.naz || ':' || n.belki from bzhu n join ingr i on i.ingr = n.ingr "
                    "order by i.naz"),
             (QStringList{"Говядина:18.9", "Капуста:1.8"}));
    // Counted without the join: values left under the key of a removed ingredient would not show
    // in the joined query above, but they would here.
    QCOMPARE(column(r.exchangeFile, Fixture::kitchenPassword, "select count(*) from bzhu"),
             QStringList{"2"});

    // Говядина has values of its own, and Перец has none. The highest ingredient key is 5, so
    // Капуста will be added under 6, where the old values of 99 are lying.
    const QString other = Fixture::make(
        Schema::Database::Kitchen, dir.filePath("other"), Fixture::kitchenPassword,
        {"insert into ingr (ingr, naz, cena) values (1, 'Говядина', 190), (5, 'Перец', 5)",
         "insert into bzhu (ingr, belki, zhiry, ugl) values (1, 20, 10, 0), "
         // left by an ingredient deleted earlier, under the key the next one gets
         "(6, 99, 99, 99)"});
    const Exchange::ImportResult in =
        Exchange::importFile(importOf(kitchenDb(), other, r.exchangeFile, dir.path()));
    QVERIFY2(in.ok, qPrintable(in.error));
    // Joining with a missing value gives null, so an ingredient without values shows a dash.
    // Говядина keeps 20/10/0, Капуста has the file's values and not the 99s, and Перец stays
    // without.
    QCOMPARE(column(other, Fixture::kitchenPassword,
                    "select i.naz || ':' || coalesce(n.belki || '/' || n.zhiry || '/' || n.ugl, "
                    "'-') from ingr i left join bzhu n on n.ingr = i.ingr order by i.naz"),
             (QStringList{"Говядина:20.0/10.0/0.0", "Капуста:1.8/0.1/4.7", "Перец:-"}));
}

// These tests need no widgets, so this main makes a QCoreApplication and runs without a display.
// The moc file below belongs to the class defined in this source file.
QTEST_GUILESS_MAIN(TestExchange)
#include "tst_exchange.moc"
