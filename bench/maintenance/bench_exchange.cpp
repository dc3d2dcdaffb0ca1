// Import of an exchange file of 10,000 recipes with 100,000 composition rows
// and 2,000 ingredients into a live database of 100,000 recipes, timed three
// ways in one run: the program's import, the same walk done one query and
// one commit per record (on the first recipes only: its name look-ups scan
// the whole table each time), and a bulk insert of the same rows in one
// transaction with no look-ups at all. Then the export of a period of
// 10,000 recipes out of 100,000.
//
//   bench_exchange [--folder DIR] [--naive-recipes N]

#include "data/connection.h"
#include "data/schema.h"
#include "maintenance/backupcopies.h"
#include "maintenance/exchange.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

using namespace Kovri;

namespace {

// Compares the program's import with a slow and a fast way of writing the same kind of records,
// then times an export. Two generated files serve everything: a live master that is never imported
// into, and an exchange file whose names partly match it. Each of the three imports starts from a
// fresh copy of the master, and the export reads the master itself. Speeds are compared per
// record, counting recipes and composition rows, because the three ways write different numbers of
// them.
const QString password = QStringLiteral("bench-password");
// Stamped on a tenth of the live recipes and used as both ends of the export, so the export covers
// this single day.
const QDate period(2026, 6, 15);

// Opens the live copies, the exchange file and the exported file alike, so all of them depend on
// the one password.
std::unique_ptr<Connection> openDb(const QString &path)
{
    auto c = std::make_unique<Connection>(QStringLiteral("bench"));
    c->setFileName(path);
    c->setPassword(password);
    c->open();
    return c;
}

// The live database: 100,000 recipes, 300,000 composition rows, 5,000
// ingredients; 10,000 recipes stamped on the day of the period.
void makeLive(const QString &path)
{
    Schema::create(Schema::Database::Kitchen, path, password);
    auto c = openDb(path);
    // Everything up to the commit is one transaction, which spares a commit for each of the
    // 400,000 and more inserts.
    Transaction tr(*c);
    QRandomGenerator rnd(7);
    for (int i = 1; i <= 30; ++i)
        c->exec("insert into str (tipkuhni) values (:n)",
                {{"n", QStringLiteral("Кухня %1").arg(i)}});
    for (int i = 1; i <= 15; ++i)
        c->exec("insert into tipbluda (naz) values (:n)",
                {{"n", QStringLiteral("Блюдо %1").arg(i)}});
    for (int i = 1; i <= 10; ++i) {
        c->exec("insert into izm (naz) values (:n)", {{"n", QStringLiteral("ед %1").arg(i)}});
        c->exec("insert into tipingr (Naz) values (:n)", {{"n", QStringLiteral("Вид %1").arg(i)}});
    }
    // Prepared once and reset for each row, so the SQL is not parsed again 5,000 times.
    Statement ingr(c->handle(), "insert into ingr (naz, tip, cena) values (:n, :t, :c)");
    for (int i = 1; i <= 5000; ++i) {
        ingr.reset();
        // 1 + i % 10 stays within the ten kinds inserted above; the price runs from 0 to 499.
        ingr.bind({{"n", QStringLiteral("Продукт %1").arg(i)}, {"t", 1 + i % 10}, {"c", i % 500}});
        ingr.step();
    }
    Statement rec(c->handle(), "insert into recept (naz, strana, tipbluda, data, opis) values "
                               "(:n, :s, :b, :d, :o)");
    Statement row(c->handle(),
                  "insert into sostav (recept, ingr, kolvo, izm) values (:r, :i, :k, :u)");
    for (int i = 1; i <= 100000; ++i) {
        rec.reset();
        // The remainders keep the references within the 30 cuisines and 15 dishes above. Every
        // tenth recipe gets the day of the period, 10,000 in all; the others get a day in 2025,
        // outside it.
        rec.bind(
            {{"n", QStringLiteral("Рецепт %1").arg(i)},
             {"s", 1 + i % 30},
             {"b", 1 + i % 15},
             {"d", i % 10 == 0 ? period : QDate(2025, 1, 1)},
             {"o", QStringLiteral("Способ приготовления рецепта %1. Смешать, варить.").arg(i)}});
        rec.step();
        // Three rows for each recipe make the 300,000 that main subtracts after the import; a
        // change here must be made there too.
        for (int k = 0; k < 3; ++k) {
            row.reset();
            // Uses the loop counter as the recipe's key, which relies on a new file numbering its
            // recipes from 1 in the order of insertion.
            row.bind({{"r", i}, {"i", 1 + int(rnd.bounded(5000))}, {"k", 100 + k}, {"u", 1 + k}});
            row.step();
        }
    }
    tr.commit();
}

// The exchange file: 10,000 recipes (a tenth of them named as live ones),
// 100,000 composition rows, 2,000 ingredients (half of them live names).
void makeExchange(const QString &path)
{
    Schema::create(Schema::Database::Kitchen, path, password);
    auto c = openDb(path);
    Transaction tr(*c);
    QRandomGenerator rnd(11);
    // The first 30 names differ from the live cuisines only in letter case; 31 to 40 have no live
    // counterpart.
    for (int i = 1; i <= 40; ++i)
        c->exec("insert into str (tipkuhni) values (:n)",
                {{"n", QStringLiteral("КУХНЯ %1").arg(i)}});
    // Dishes 1 to 15 are spelled as in the live file, and 16 to 20 are new to it.
    for (int i = 1; i <= 20; ++i)
        c->exec("insert into tipbluda (naz) values (:n)",
                {{"n", QStringLiteral("Блюдо %1").arg(i)}});
    for (int i = 1; i <= 12; ++i) {
        c->exec("insert into izm (naz) values (:n)", {{"n", QStringLiteral("ед %1").arg(i)}});
        c->exec("insert into tipingr (Naz) values (:n)", {{"n", QStringLiteral("вид %1").arg(i)}});
    }
    Statement ingr(c->handle(), "insert into ingr (naz, tip, cena) values (:n, :t, :c)");
    for (int i = 1; i <= 2000; ++i) {
        ingr.reset();
        // Odd numbers repeat a live name in lower case ("продукт 7" for "Продукт 7"); even ones
        // are new, which gives 1,000 of each.
        ingr.bind({{"n", i % 2 ? QStringLiteral("продукт %1").arg(i)
                               : QStringLiteral("Новый продукт %1").arg(i)},
                   {"t", 1 + i % 12},
                   {"c", i}});
        ingr.step();
    }
    Statement rec(c->handle(), "insert into recept (naz, strana, tipbluda, data, opis) values "
                               "(:n, :s, :b, :d, :o)");
    Statement row(c->handle(),
                  "insert into sostav (recept, ingr, kolvo, izm) values (:r, :i, :k, :u)");
    for (int i = 1; i <= 10000; ++i) {
        rec.reset();
        // Every tenth recipe takes a live name: 10 becomes "Рецепт 70" and 10000 becomes "Рецепт
        // 70000", all within the 100,000 live ones. The other 9,000 names occur only here.
        rec.bind({{"n", i % 10 == 0 ? QStringLiteral("Рецепт %1").arg(i * 7)
                                    : QStringLiteral("Обмен %1").arg(i)},
                  {"s", 1 + i % 40},
                  {"b", 1 + i % 20},
                  {"d", period},
                  {"o", QStringLiteral("Описание %1").arg(i)}});
        rec.step();
        for (int k = 0; k < 10; ++k) {
            row.reset();
            // The ten rows use units 1 to 10, all of which the live file also has; units 11 and 12
            // are in the file but no row refers to them.
            row.bind({{"r", i}, {"i", 1 + int(rnd.bounded(2000))}, {"k", k}, {"u", 1 + k}});
            row.step();
        }
    }
    tr.commit();
}

void copyFile(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite, so the file left by the previous import has to go first.
    QFile::remove(to);
    QFile::copy(from, to);
}

// The walk as a record-at-a-time program would do it: every look-up a
// query of the live file, every write its own commit.
int naiveImport(const QString &live, const QString &exchange, int recipes)
{
    // No transaction is opened on the live file, so each exec that writes is committed by itself.
    auto l = openDb(live);
    auto f = openDb(exchange);
    auto lookup = [&](const QString &sql, const QString &name) {
        return l->scalar(sql, {{"rec", name}});
    };
    // Turns a key of the exchange file into its name. Keys mean nothing across the two files, so
    // the name is what gets looked up in the live one.
    auto refName = [&](const QString &sql, const QVariant &key) {
        return f->scalar(sql, {{"k", key}}).toString();
    };
    // Returns the live key for a name, adding the name when it is missing. "Блюдо 16" is not among
    // the 15 live dishes, so the first recipe that needs it inserts it and later ones find it.
    auto findOrAdd = [&](const QString &find, const QString &add, const QString &name) {
        QVariant k = lookup(find, name);
        if (k.isNull()) {
            l->exec(add, {{"n", name}});
            // Must follow the insert directly, because the next insert on this connection replaces
            // the value.
            k = l->lastInsertRowId();
        }
        return k;
    };
    int written = 0;
    // Ordered by rowid, so the limit takes the first recipes. Of the default 300, 30 carry live
    // names and are skipped; the other 270 with ten rows each make 2,970 records.
    Statement walk(f->handle(), "select recept, naz, strana, tipbluda, opis from recept order by "
                                "rowid limit :n");
    walk.bind({{"n", recipes}});
    while (walk.step()) {
        const QString name = walk.column(1).toString();
        // Comes before any write, so a skipped recipe adds no cuisine, dish or ingredient either.
        if (!lookup("select top 1 recept from recept where naz=(:rec)", name).isNull())
            continue;
        const QVariant s =
            findOrAdd("select top 1 str from str where tipkuhni=(:rec)",
                      "insert into str (tipkuhni) values (:n)",
                      refName("select tipkuhni from str where str = :k", walk.column(2)));
        const QVariant b =
            findOrAdd("select top 1 tipbluda from tipbluda where naz=(:rec)",
                      "insert into tipbluda (naz) values (:n)",
                      refName("select naz from tipbluda where tipbluda = :k", walk.column(3)));
        l->exec(
            "insert into recept (naz, strana, tipbluda, data, opis) values (:n, :s, :b, :d, :o)",
            {{"n", name}, {"s", s}, {"b", b}, {"d", QDate::currentDate()}, {"o", walk.column(4)}});
        // Kept in a variable because the inserts in the loop below change the last row id.
        const qint64 r = l->lastInsertRowId();
        ++written;
        Statement rows(f->handle(), "select ingr, kolvo, izm from sostav where recept = :r");
        rows.bind({{"r", walk.column(0)}});
        while (rows.step()) {
            // Each row costs four queries, two for names in the exchange file and two for keys in
            // the live one, besides its own insert.
            const QVariant u = findOrAdd(
                "select top 1 izm from izm where naz=(:rec)", "insert into izm (naz) values (:n)",
                refName("select naz from izm where izm = :k", rows.column(2)));
            const QVariant i =
                findOrAdd("select top 1 ingr from ingr where naz=(:rec)",
                          "insert into ingr (naz) values (:n)",
                          refName("select naz from ingr where ingr = :k", rows.column(0)));
            l->exec("insert into sostav (recept, ingr, kolvo, izm) values (:r, :i, :k, :u)",
                    {{"r", r}, {"i", i}, {"k", rows.column(1)}, {"u", u}});
            ++written;
        }
    }
    return written;
}

// The same rows inserted in one transaction, keys taken as they come: the
// floor of any import.
int bulkInsert(const QString &live, const QString &exchange)
{
    auto l = openDb(live);
    auto f = openDb(exchange);
    int written = 0;
    Transaction tr(*l);
    Statement addIngr(l->handle(), "insert into ingr (naz, tip, cena) values (:n, :t, :c)");
    Statement ingr(f->handle(), "select naz, tip, cena from ingr");
    // These 2,000 inserts take part in the time but not in `written`; the other two ways leave
    // added ingredients out of their record counts as well.
    while (ingr.step()) {
        addIngr.reset();
        addIngr.bind({{"n", ingr.column(0)}, {"t", ingr.column(1)}, {"c", ingr.column(2)}});
        addIngr.step();
    }
    Statement addRec(l->handle(), "insert into recept (naz, strana, tipbluda, data, opis, pic) "
                                  "values (:n, :s, :b, :d, :o, :p)");
    Statement addRow(l->handle(),
                     "insert into sostav (recept, ingr, kolvo, izm) values (:r, :i, :k, :u)");
    Statement rec(f->handle(), "select recept, naz, strana, tipbluda, opis, pic from recept");
    Statement rows(f->handle(), "select ingr, kolvo, izm from sostav where recept = :r");
    while (rec.step()) {
        addRec.reset();
        // Cuisine and dish keys go in exactly as the exchange file has them, and no name is
        // checked, so all 10,000 recipes are written.
        addRec.bind({{"n", rec.column(1)},
                     {"s", rec.column(2)},
                     {"b", rec.column(3)},
                     {"d", QDate::currentDate()},
                     {"o", rec.column(4)},
                     {"p", rec.column(5)}});
        addRec.step();
        // The recipe's own key is the one that cannot be taken over, since the live file already
        // has recipes; its rows need the new one.
        const qint64 r = l->lastInsertRowId();
        ++written;
        // The statement was run to its end for the previous recipe and must be reset before it
        // takes the next key.
        rows.reset();
        rows.bind({{"r", rec.column(0)}});
        while (rows.step()) {
            addRow.reset();
            // The ingredient number is not translated: 2 is "Новый продукт 2" in the exchange file
            // but falls on the live file's own ingredient 2. That is enough for a timing, not for
            // real data.
            addRow.bind(
                {{"r", r}, {"i", rows.column(0)}, {"k", rows.column(1)}, {"u", rows.column(2)}});
            addRow.step();
            ++written;
        }
    }
    // Inside the function, so the cost of the commit is part of the time main measures.
    tr.commit();
    return written;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString folder;
    int naiveRecipes = 300;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--folder"))
            folder = args[i + 1];
        else if (args[i] == QLatin1String("--naive-recipes"))
            naiveRecipes = args[i + 1].toInt();
    }
    QTemporaryDir temp(folder.isEmpty()
                           ? QDir::tempPath() + QStringLiteral("/bench_exchange-XXXXXX")
                           : folder + QStringLiteral("/bench_exchange-XXXXXX"));
    const QDir dir(temp.path());
    const QString liveMaster = dir.filePath("live-master.ktch");
    const QString exchange = dir.filePath("week.ktb");
    QElapsedTimer t;
    t.start();
    makeLive(liveMaster);
    makeExchange(exchange);
    std::printf("folder %s; files made in %.1f s\n", qPrintable(dir.path()), t.elapsed() / 1000.0);
    const Backup::Database &db = *Backup::byName(QStringLiteral("kitchen"));

    // The program's import.
    const QString live = dir.filePath("live.ktch");
    copyFile(liveMaster, live);
    Exchange::ImportRequest rq;
    rq.database = &db;
    rq.liveFile = live;
    rq.password = password;
    rq.source = exchange;
    rq.copy = dir.filePath("~temp.ktch");
    // Restarted after the copy of the master is made, so copying is not counted; the other two
    // imports do the same.
    t.restart();
    const Exchange::ImportResult r = Exchange::importFile(rq);
    const double importSeconds = t.elapsed() / 1000.0;
    if (!r.ok) {
        std::printf("import failed: %s\n", qPrintable(r.error));
        return 1;
    }
    auto after = openDb(live);
    // The import's result has no count of composition rows used here, so they are counted in the
    // file, less the 300,000 that makeLive wrote.
    const int addedRows = after->scalar("select count(*) from sostav").toInt() - 300000;
    // With 1,000 recipes skipped by name, 9,000 recipes and their 90,000 rows would give 99,000
    // records.
    const int records = r.counts[0] + addedRows;
    std::printf("import: %.2f s, %d recipes and %d composition rows added (%d of %d recipes "
                "skipped by name), %d ingredients, %d cuisines added: %.0f records/s\n",
                importSeconds, r.counts[0], addedRows, r.total - r.counts[0], r.total, r.counts[4],
                r.counts[1], records / importSeconds);

    // One query and one commit per record, on the first recipes.
    copyFile(liveMaster, live);
    t.restart();
    const int naiveRecords = naiveImport(live, exchange, naiveRecipes);
    const double naiveSeconds = t.elapsed() / 1000.0;
    std::printf("one query and one commit per record (first %d recipes): %.2f s for %d records: "
                "%.0f records/s\n",
                naiveRecipes, naiveSeconds, naiveRecords, naiveRecords / naiveSeconds);

    // The bulk insert.
    copyFile(liveMaster, live);
    t.restart();
    const int bulkRecords = bulkInsert(live, exchange);
    const double bulkSeconds = t.elapsed() / 1000.0;
    std::printf("bulk insert of the same rows, one transaction, no look-ups: %.2f s for %d "
                "records: %.0f records/s\n",
                bulkSeconds, bulkRecords, bulkRecords / bulkSeconds);
    // Dividing the rates gives the ratio of times per record. If the bulk insert wrote 110,000
    // records in 1 s and the import 99,000 in 1.2 s, that is 110,000 / 82,500 = 1.33, within the
    // goal.
    const double againstBulk = (bulkRecords / bulkSeconds) / (records / importSeconds);
    std::printf("import against one-per-record: %.1f times faster; against the bulk insert: "
                "%.2f times its time per record (goal <= 1.5: %s)\n",
                (records / importSeconds) / (naiveRecords / naiveSeconds), againstBulk,
                againstBulk <= 1.5 ? "met" : "NOT met");

    // The export of the period: 10,000 of 100,000 recipes.
    Exchange::ExportRequest ex;
    ex.database = &db;
    // Reads the master, not the live copy, which by now also holds the bulk insert's rows.
    ex.liveFile = liveMaster;
    ex.password = password;
    ex.target = dir.filePath("period");
    ex.from = period;
    ex.to = period;
    t.restart();
    const Exchange::ExportResult e = Exchange::exportPeriod(ex);
    const double exportSeconds = t.elapsed() / 1000.0;
    if (!e.ok) {
        std::printf("export failed: %s\n", qPrintable(e.error));
        return 1;
    }
    // Opened after the clock was read; the counts come from the exported file itself and so show
    // what was really written.
    auto out = openDb(e.exchangeFile);
    std::printf("export of a period: %.2f s for %d recipes, %d composition rows, %d ingredients "
                "out of 100000 recipes (file %.1f MB)\n",
                exportSeconds, out->scalar("select count(*) from recept").toInt(),
                out->scalar("select count(*) from sostav").toInt(),
                out->scalar("select count(*) from ingr").toInt(),
                QFileInfo(e.exchangeFile).size() / 1048576.0);
    return 0;
}
