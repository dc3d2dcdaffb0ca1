// The search over everything: building the index of a large file, and the
// time of a query over the demo folder and over that file.
//   bench_search [PROGRAM FOLDER] [--keep DIR]
// (default: the demo folder of the build). With --keep the large files and
// their indexes are made in DIR when missing and kept for the next run, which
// then measures the queries alone.

#include "bench/data/freshdatabase.h"
#include "data/connection.h"
#include "data/foldersearch.h"
#include "data/schema.h"
#include "data/searchindex.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

using namespace Kovri;

namespace {

// Builds two large databases of generated text and times the search over them and over a copy of
// the demo folder. Each part opens an index under a clock and hands a search function to
// measure(), which runs the fixed query list through it and prints medians. The recipes file is
// then edited step by step, and the index is timed as it catches up after each edit. The edits
// come after the queries of that file, so they do not touch its medians. The word lists here feed
// both the generated rows and the choice of queries.
const QStringList vocabulary =
    QStringLiteral(
        "борщ щи суп каша капуста свёкла морковь картофель лук чеснок мясо говядина свинина курица "
        "рыба молоко сметана масло мука сахар соль перец яйцо тесто пирог блины оладьи котлеты "
        "тушить варить жарить запекать резать мешать солить томить подавать горячий холодный "
        "свежий квашеный сладкий острый кислый украинский русский грузинский манка гречка рис "
        "пшено горох фасоль грибы укроп петрушка лавровый тмин корица ваниль мёд орехи изюм "
        "яблоко груша слива вишня клубника малина смородина крыжовник лимон апельсин сливки "
        "творог сыр кефир квас компот кисель чай кофе бульон соус подлива начинка корочка")
        .split(QLatin1Char(' '));
const QStringList latin =
    QStringLiteral(
        "ancistrus corydoras betta puntius danio rasbora poecilia xiphophorus pterophyllum "
        "symphysodon apistogramma macropodus trichogaster hyphessobrycon paracheirodon")
        .split(QLatin1Char(' '));

// Draws with replacement, so a word may repeat within one text; `from` must not be empty. Every
// call moves `rnd` on, so adding or reordering calls changes all the text generated after them.
QString words(int n, QRandomGenerator &rnd, const QStringList &from = vocabulary)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << from.at(int(rnd.bounded(from.size())));
    return out.join(QLatin1Char(' '));
}

// Files are both created and reopened with this text, so changing it makes a folder kept by an
// earlier run unreadable.
const QString password = QStringLiteral("bench");

std::unique_ptr<Connection> fresh(Schema::Database db, const QString &path)
{
    return Bench::freshDatabase(path, password, Schema::statements(db));
}

// 100,000 recipes with 80-word descriptions, 1,000,000 composition rows,
// 5,000 ingredients.
void makeRecipes(const QString &path)
{
    auto c = fresh(Schema::Database::Kitchen, path);
    // One transaction holds all the inserts; without it SQLite would commit each of the 1,105,000
    // rows on its own.
    Transaction tr(*c);
    // The fixed seed gives the same rows in every run, which keeps the times of different runs
    // comparable.
    QRandomGenerator rnd(42);
    Statement ingr(c->handle(), "insert into ingr (naz) values (?)");
    for (int i = 1; i <= 5000; ++i) {
        // The number at the end keeps names distinct even when the same two words are drawn again.
        ingr.bind(1, words(2, rnd) + QStringLiteral(" %1").arg(i));
        ingr.step();
        // SQLite refuses new values on a statement that has been stepped and not reset.
        ingr.reset();
    }
    Statement rec(c->handle(), "insert into recept (naz, opis) values (?, ?)");
    for (int i = 1; i <= 100000; ++i) {
        rec.bind(1, words(3, rnd).left(40));
        rec.bind(2, words(80, rnd));
        rec.step();
        rec.reset();
    }
    Statement sost(c->handle(), "insert into sostav (recept, ingr) values (?, ?)");
    for (int i = 0; i < 1000000; ++i) {
        // Deals the rows out in turn: i = 0 and i = 100000 both go to recipe 1, so each recipe
        // ends up with ten rows.
        sost.bind(1, i % 100000 + 1);
        // bounded(5000) gives 0 to 4999; adding one matches the 5,000 ingredients inserted above.
        sost.bind(2, int(rnd.bounded(5000)) + 1);
        sost.step();
        sost.reset();
    }
    tr.commit();
}

// 20,000 fish with 40-word descriptions.
void makeFish(const QString &path)
{
    auto c = fresh(Schema::Database::Aquarium, path);
    Transaction tr(*c);
    QRandomGenerator rnd(7);
    Statement a(c->handle(), "insert into a (Naz, Rus, memo) values (?, ?, ?)");
    for (int i = 1; i <= 20000; ++i) {
        // Latin names come only from the second list, so a query such as "ancistrus" has matches
        // among the fish but none in the generated recipes.
        a.bind(1, words(2, rnd, latin).left(37));
        a.bind(2, words(2, rnd).left(28));
        a.bind(3, words(40, rnd));
        a.step();
        a.reset();
    }
    tr.commit();
}

// The texts differ in kind: an inflected form ("борща" for "борщ"), several words at once, a
// two-letter beginning, "свекла" where the vocabulary spells "свёкла", and "пельмени", which no
// generated text contains.
const QStringList queries = {QStringLiteral("борща"),     QStringLiteral("капуста сметана"),
                             QStringLiteral("ancistrus"), QStringLiteral("мо"),
                             QStringLiteral("свекла"),    QStringLiteral("квашеная капуста щи"),
                             QStringLiteral("пельмени")};

// The median of `runs` queries of each text, in milliseconds.
void measure(const char *what, const std::function<QList<SearchHit>(const QString &)> &search)
{
    for (const QString &q : queries) {
        QList<double> times;
        int found = 0;
        // The odd count makes the median a measured time: index 15 / 2 = 7 has seven times on
        // either side. A slow first run with cold caches therefore hardly moves it.
        for (int run = 0; run < 15; ++run) {
            QElapsedTimer t;
            t.start();
            found = int(search(q).size());
            // Nanoseconds are needed because elapsed() counts whole milliseconds: 1,500,000 ns
            // becomes 1.50 here, not 1.
            times << double(t.nsecsElapsed()) / 1e6;
        }
        std::sort(times.begin(), times.end());
        std::printf("%-14s query %-22s median %7.2f ms (goal < 20 ms), %d found\n", what,
                    qPrintable(QLatin1Char('"') + q + QLatin1Char('"')), times.at(times.size() / 2),
                    found);
    }
}

// Leaves out files ending in .search, so the timed open of the copy starts without them.
void copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (file.endsWith(QLatin1String(".search")))
            continue;
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        // QFile::copy does not create folders, so the subfolder of each target has to exist first.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Without a buffer each result shows as soon as it is measured, even when the output goes to a
    // pipe or a file.
    setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir dir;
    QStringList args = app.arguments().mid(1);
    QString keep;
    if (const qsizetype at = args.indexOf(QStringLiteral("--keep"));
        at >= 0 && at + 1 < args.size()) {
        keep = args.at(at + 1);
        // Removing the option with its value leaves the program folder first in the list, whether
        // it was given before or after --keep.
        args.remove(at, 2);
        QDir().mkpath(keep);
    }
    const QString demo =
        !args.isEmpty() ? args.first()
                        : QCoreApplication::applicationDirPath() + QStringLiteral("/../../kovri");
    if (QFileInfo::exists(demo + QStringLiteral("/ktch.ini"))) {
        // The search opens a copy in the temporary folder, so what it writes beside the data does
        // not land in the demo folder.
        copyFolder(demo, dir.filePath(QStringLiteral("demo")));
        QElapsedTimer t;
        t.start();
        FolderSearch search;
        search.open(dir.filePath(QStringLiteral("demo")));
        std::printf("demo folder    index built in %lld ms\n", t.elapsed());
        measure("demo folder", [&](const QString &q) { return search.search(q, 50); });
    } else {
        std::printf("no demo folder at %s\n", qPrintable(demo));
    }

    const QDir large(keep.isEmpty() ? dir.path() : keep);
    const QString kitchen = large.filePath(QStringLiteral("kitchen.ktch"));
    const QString fish = large.filePath(QStringLiteral("all.mdb"));
    QElapsedTimer t;
    t.start();
    // The two files are made as a pair: if only the fish are missing, the recipes are replaced as
    // well.
    if (!QFileInfo::exists(kitchen) || !QFileInfo::exists(fish)) {
        makeRecipes(kitchen);
        makeFish(fish);
        std::printf("large files    made in %lld ms\n", t.elapsed());
    }

    for (const auto &[layout, file, what] :
         {std::tuple{Schema::Database::Kitchen, kitchen,
                     "100,000 recipes, 1,000,000 composition rows"},
          std::tuple{Schema::Database::Aquarium, fish, "20,000 fish"}}) {
        Connection c(QStringLiteral("bench"));
        c.setFileName(file);
        c.setPassword(password);
        c.open();
        // Declared after the connection it works on, so it is destroyed before it at the end of
        // each pass.
        SearchIndex index(layout, c);
        t.restart();
        index.open();
        std::printf("index of %s built in %lld ms, %lld KB\n", what, t.elapsed(),
                    QFileInfo(index.fileName()).size() / 1024);
        measure(layout == Schema::Database::Kitchen ? "recipes" : "fish",
                [&](const QString &q) { return index.search(q, 50); });
        if (layout == Schema::Database::Kitchen) {
            // Writes by the program's own connection, then one by another.
            const std::tuple<const char *, QString> writes[] = {
                {"one edit",
                 QStringLiteral("update recept set naz = 'Борщ особый' where rowid = 77")},
                {"one add",
                 QStringLiteral("insert into recept (naz, opis) values ('Уха', 'Из ерша')")},
                {"one delete", QStringLiteral("delete from recept where rowid = 78")},
                {"a composition row",
                 QStringLiteral("update sostav set ingr = 5 where rowid = 79")},
                {"an ingredient renamed",
                 QStringLiteral("update ingr set naz = 'Тархун' where rowid = 80")},
            };
            for (const auto &[what, sql] : writes) {
                c.exec(sql);
                // The clock starts after the write, so only the catching up is timed.
                t.restart();
                // Called in its own statement because C++ does not fix the order in which printf's
                // arguments are evaluated, and the time and recordsRead() must be taken after the
                // refresh.
                const int n = index.refresh();
                std::printf("after %s the index caught up in %lld ms (%d records read, %d again)\n",
                            what, t.elapsed(), index.recordsRead(), n);
            }
            {
                // The inner block ends this second connection before the clock restarts, so its
                // opening, write and closing stay out of the time.
                Connection other(QStringLiteral("other"));
                other.setFileName(file);
                other.setPassword(password);
                other.open();
                other.exec(QStringLiteral("update recept set naz = 'Борщ иной' where rowid = 81"));
            }
            t.restart();
            const int n = index.refresh();
            std::printf("after an edit by another program the index caught up in %lld ms "
                        "(%d records read, %d again)\n",
                        t.elapsed(), index.recordsRead(), n);
        }
    }
    return 0;
}
