// Opens a large recipes database through the recipes data module and prints
// the time to open it, the mean time of one move of the recipe list with its
// composition and lookups followed, and the peak memory. Run it without
// arguments: it measures a database with ingredient pictures and one
// without, each in a process of its own, so that the peak memory of the two
// can be compared.
//
//   bench_database [--recipes N] [--rows N] [--ingredients N] [--picture-kb N]

#include "bench/data/freshdatabase.h"
#include "data/datamodules.h"
#include "data/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace Kovri;

namespace {

// Shared by both roles of the program: generate() creates the database under it and measure()
// opens it under the same one, though they run in different processes and only the folder is
// passed between them.
const QString password = QStringLiteral("bench-password");

// Defaults for the generating run. The measuring process isn't given these sizes and reports the
// record counts it finds in the opened datasets.
struct Sizes
{
    int recipes = 100000;
    int rows = 1000000;
    int ingredients = 5000;
    int pictureKb = 50;
};

// Peak resident memory of the current process in kB, or -1 if the status file can't be opened or
// has no VmHWM line. A line such as "VmHWM:   20480 kB" loses its six-character label, is trimmed
// and cut at the space, giving 20480.
qint64 peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Fills a new database in one transaction, lookup tables first. The references drawn later, such
// as 1 to 12 for strana, count on those rows being numbered from 1, so the loop limits here and
// the bounds below must change together.
void generate(const QString &folder, const Sizes &s, bool pictures)
{
    const QString path = folder + QLatin1String("/") + QLatin1String(RecipesModule::fileName);
    const auto c =
        Bench::freshDatabase(path, password, Schema::statements(Schema::Database::Kitchen));
    Transaction tr(*c);
    // The fixed seed makes runs with equal sizes produce the same data.
    QRandomGenerator rnd(42);
    for (int i = 1; i <= 12; ++i)
        c->exec("insert into str (tipkuhni) values (:n)",
                {{"n", QStringLiteral("Кухня %1").arg(i)}});
    for (int i = 1; i <= 10; ++i)
        c->exec("insert into tipbluda (naz) values (:n)",
                {{"n", QStringLiteral("Блюдо %1").arg(i)}});
    for (int i = 1; i <= 15; ++i)
        c->exec("insert into tipingr (Naz) values (:n)", {{"n", QStringLiteral("Вид %1").arg(i)}});
    for (int i = 1; i <= 20; ++i)
        c->exec("insert into izm (naz) values (:n)", {{"n", QStringLiteral("ед%1").arg(i)}});

    QByteArray picture(s.pictureKb * 1024, Qt::Uninitialized);
    Statement ingr(c->handle(), "insert into ingr (naz, tip, cena, pic) values (?, ?, ?, ?)");
    for (int i = 1; i <= s.ingredients; ++i) {
        // The bytes are drawn even when no picture is stored. This keeps the generator in step, so
        // both databases get the same prices, references and descriptions and differ only in pic.
        for (char &b : picture)
            b = char(rnd.bounded(256));
        ingr.bind(1, QStringLiteral("Ингредиент номер %1").arg(i));
        ingr.bind(2, int(rnd.bounded(15)) + 1);
        ingr.bind(3, rnd.bounded(900.0));
        ingr.bind(4, pictures ? QVariant(picture) : QVariant());
        ingr.step();
        ingr.reset();
    }
    const QString letters = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя ");
    Statement rec(c->handle(), "insert into recept (naz, opis, strana, tipbluda, ocenka, data) "
                               "values (?, ?, ?, ?, ?, ?)");
    QString opis(1000, QLatin1Char(' '));
    for (int i = 1; i <= s.recipes; ++i) {
        for (QChar &ch : opis)
            ch = letters[rnd.bounded(letters.size())];
        rec.bind(1, QStringLiteral("Рецепт %1").arg(i));
        rec.bind(2, opis);
        rec.bind(3, int(rnd.bounded(12)) + 1);
        rec.bind(4, int(rnd.bounded(10)) + 1);
        rec.bind(5, int(rnd.bounded(6)));
        // Dates repeat every 700 recipes, from 1 January 2025 to 1 December 2026.
        rec.bind(6, QDate(2025, 1, 1).addDays(i % 700));
        rec.step();
        rec.reset();
    }
    Statement sost(c->handle(),
                   "insert into sostav (recept, ingr, kolvo, izm) values (?, ?, ?, ?)");
    for (int i = 0; i < s.rows; ++i) {
        // Deals the rows out to the recipes in turn. With the defaults, rows 0, 100000, 200000 and
        // so on go to recipe 1, and every recipe ends up with 10 rows.
        sost.bind(1, i % s.recipes + 1);
        sost.bind(2, int(rnd.bounded(s.ingredients)) + 1);
        sost.bind(3, double(rnd.bounded(1000)));
        sost.bind(4, int(rnd.bounded(20)) + 1);
        sost.step();
        sost.reset();
    }
    tr.commit();
}

// Runs in the child process, so the peak it prints doesn't include the memory used for generating
// the data.
int measure(const QString &folder)
{
    QTextStream out(stdout);
    RecipesModule module;
    module.setPassword(password);
    QElapsedTimer t, each;
    QStringList parts;
    // The hooks must be set before module.open(), which triggers them. They share one timer,
    // restarted before each dataset opens, so each figure is that dataset's own time.
    for (Dataset *d : module.openingOrder()) {
        d->beforeOpen = [&each](Dataset &) { each.start(); };
        d->afterOpen = [&each, &parts](Dataset &ds) {
            parts << QStringLiteral("%1 %2").arg(ds.objectName()).arg(each.elapsed());
        };
    }
    t.start();
    module.open(folder + QLatin1Char('/'));
    const double openMs = t.nsecsElapsed() / 1e6;
    out << "  datasets (ms): " << parts.join(QStringLiteral(", ")) << "\n";

    const int moves = 2000;
    qint64 checksum = 0;
    t.restart();
    for (int i = 0; i < moves; ++i) {
        // Record numbers start at 1. The stride jumps about the list instead of walking it: with
        // 100000 recipes, the moves go to records 1, 7920, 15839 and, at i = 13, 2948.
        module.recept->setRecNo(1 + (i * 7919) % module.recept->recordCount());
        // Summing and printing the text lengths makes use of every value looked up, so the reads
        // are part of the timed work.
        checksum += module.recept->value("str").toString().size();
        checksum += module.recept->value("tipbl").toString().size();
        for (int r = 0; r < module.sost->recordCount(); ++r) {
            checksum += module.sost->valueAt(r, "ing").toString().size();
            checksum += module.sost->valueAt(r, "ism").toString().size();
        }
    }
    const double moveMs = t.nsecsElapsed() / 1e6 / moves;
    out << QStringLiteral("open %1 ms; move %2 ms; peak memory %3 MB; recipes %4, ingredients %5, "
                          "composition rows %6 (checksum %7)\n")
               .arg(openMs, 0, 'f', 0)
               .arg(moveMs, 0, 'f', 4)
               .arg(peakKb() / 1024.0, 0, 'f', 0)
               .arg(module.recept->recordCount())
               .arg(module.ingr->recordCount())
               .arg(module.Qpic->recordCount())
               .arg(checksum);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    Sizes s;
    // Reads an option's number and removes the pair from args, so that the size check for
    // --measure sees only what is left. A name without a value after it is ignored, and text that
    // isn't a number gives 0.
    auto take = [&args](const QString &name, int &value) {
        const int i = args.indexOf(name);
        if (i > 0 && i + 1 < args.size()) {
            value = args[i + 1].toInt();
            args.remove(i, 2);
        }
    };
    take(QStringLiteral("--recipes"), s.recipes);
    take(QStringLiteral("--rows"), s.rows);
    take(QStringLiteral("--ingredients"), s.ingredients);
    take(QStringLiteral("--picture-kb"), s.pictureKb);

    if (args.size() == 3 && args[1] == QLatin1String("--measure"))
        return measure(args[2]);

    QTextStream out(stdout);
    QTemporaryDir dir;
    for (const bool pictures : {true, false}) {
        const QString folder =
            dir.filePath(pictures ? QStringLiteral("with") : QStringLiteral("without"));
        QElapsedTimer t;
        t.start();
        generate(folder, s, pictures);
        out << (pictures ? "with pictures:    " : "without pictures: ")
            << QStringLiteral("generated in %1 s, file %2 MB\n")
                   .arg(t.elapsed() / 1000.0, 0, 'f', 1)
                   .arg(QFileInfo(folder + "/db/kitchen.ktch").size() / 1048576.0, 0, 'f', 0);
        // The child writes to the same output through forwarded channels, so the buffered line
        // must go out first to stay above its results.
        out.flush();
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(app.applicationFilePath(), {QStringLiteral("--measure"), folder});
        // Waits without a time limit, so generating the second database never overlaps the first
        // measurement, and the temporary folder outlives both children.
        p.waitForFinished(-1);
    }
    return 0;
}
