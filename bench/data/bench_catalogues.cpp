// The catalogues at the size of a large collection, driven as the user drives
// them: a keystroke in the filter's name box of the recipes, the fish and the
// houseplants (the list read again and its first record shown), the opening
// of the recipes module and a move to the next recipe with its composition
// and picture strip.
//
// Beside each figure stands its floor, measured in the same run: the
// statements the program ran for it, recorded as it ran them and stepped
// again by a bare sqlite3 loop that reads every column and keeps nothing.
// Figures are medians of several runs, in milliseconds; the memory is the
// peak resident size of a process that only opens the module. Each goal is
// printed beside its figure, with whether the figure meets it.
//
// Each catalogue is measured on a file of this version and on one of an
// earlier version (the older column order, no filter indexes): first
// read-only, as such a file is read when it takes no changes, then opened
// to be written, which adds the indexes (their time is printed). The
// exchange import's figures follow, from bench_exchange beside this program.
//
//   bench_catalogues [--folder DIR] [--runs N] [--only recipes|fish|flora]
//                    [--layout new|older] [--moves N] [--no-exchange]
//
// The databases are made in DIR (a temporary folder when not given) and kept
// there for a later run with the same DIR; an older file's indexes are
// dropped again at the start of every run.

#include "app/globals.h"
#include "bench/data/freshdatabase.h"
#include "catalogues/aquariumpages.h"
#include "catalogues/houseplantpages.h"
#include "catalogues/recipespage.h"
#include "catalogues/rules/modulerules.h"
#include "data/datamodules.h"
#include "data/schema.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using namespace Kovri;

namespace {

// Given to every file made here and to each module or connection that opens one, so both sides
// must agree. Files kept through --folder carry the value they were made with.
const QString password = QStringLiteral("bench-password");

// Reads the process's highest resident size so far from Linux's /proc; the line looks like "VmHWM:
// 81234 kB", so dropping six characters and taking the first word gives 81234. It is -1 when the
// file or the line is not there. The mark never falls during a process's life, which is why
// measureRecipes opens the module in child processes instead of asking for its own peak.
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

// Takes its own copy, so the caller's samples keep the order in which they were measured. An even
// count gives the mean of the middle two: 1, 3, 4, 8 gives 3.5. No samples give 0, which print()
// takes as a floor that was not measured.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The buffer writes straight into bytes, so no file is touched. A quality of -1 leaves the choice
// to Qt's writer for the format, as for the BMP, where the size follows from the dimensions.
QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

// A noisy picture, so that its encoding stays near the wanted size.
QImage noise(int width, int height, QRandomGenerator &rnd)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Format_RGB32 expects the unused top byte of each pixel to be 0xff, so it is forced on while
    // the other 24 bits stay random.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, rnd.generate() | 0xff000000u);
    return image;
}

// A JPEG photo of about 30 KB.
QByteArray photo30kb(QRandomGenerator &rnd)
{
    QByteArray bytes;
    // The side grows by 10 pixels until the encoding reaches 30,720 bytes, so the result is the
    // first size at or just over the mark. Each try draws fresh noise from rnd, so the number of
    // tries also decides which random values the caller gets afterwards.
    for (int side = 100; bytes.size() < 30 * 1024; side += 10)
        bytes = encoded(noise(side, side, rnd), "JPEG", 90);
    return bytes;
}

QString letters(int n, QRandomGenerator &rnd)
{
    static const QString alphabet = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя ");
    // The length is exact, in characters: each of the n places is overwritten with one of 33
    // letters or a space. Spaces are as likely as any single letter, so the text breaks into words
    // of uneven length.
    QString s(n, QLatin1Char(' '));
    for (QChar &ch : s)
        ch = alphabet[rnd.bounded(alphabet.size())];
    return s;
}

// Files of an earlier version: long texts and pictures among the short
// columns, and no filter indexes.
bool olderLayout = false;
// Moves timed (--moves: more of them for a profile of the move alone).
int moveCount = 25;

// Starts from the current schema and changes just two things: statements that name an object
// ending in _filter are left out, and the four tables below are created with their older column
// order. Everything else passes through untouched and in its place, so tables still come before
// whatever refers to them.
QStringList olderStatements(Schema::Database db)
{
    // Long columns such as opis, memo and pic stand ahead of short ones here. SQLite stores a
    // row's columns in order, so reaching a short column behind a large value can mean walking
    // that value's overflow pages; this is the cost the older layout is meant to show. The column
    // names must stay those the make functions insert into, since the same inserts fill both
    // layouts.
    const QHash<QString, QString> tables = {
        {QStringLiteral("recept"),
         QStringLiteral("create table \"recept\" (\"recept\" INTEGER PRIMARY KEY, \"naz\" "
                        "TEXT(40) COLLATE NOCASE CHECK (length(\"naz\") <= 40), \"opis\" TEXT "
                        "COLLATE NOCASE, \"pic\" BLOB, \"strana\" INTEGER, \"tipbluda\" "
                        "INTEGER, \"ocenka\" INTEGER, \"data\" DATE)")},
        {QStringLiteral("a"),
         QStringLiteral(
             "create table \"a\" (\"Naz\" TEXT(37) COLLATE NOCASE, \"GHSodm\" SMALLINT, "
             "\"GHSod\" SMALLINT, \"PHSodm\" DOUBLE, \"PHSod\" DOUBLE, \"Tsodm\" SMALLINT, "
             "\"Tsod\" SMALLINT, \"Razmer\" TEXT(7) COLLATE NOCASE, \"Let\" TEXT(7) COLLATE "
             "NOCASE, \"Rus\" TEXT(28) COLLATE NOCASE, \"aa\" INTEGER PRIMARY KEY, \"Data\" "
             "DATE, \"razmnog\" BOOLEAN, \"hish\" BOOLEAN, \"stay\" BOOLEAN, \"sloy\" "
             "TEXT(50) COLLATE NOCASE, \"www\" TEXT(50) COLLATE NOCASE, \"KHSod\" INTEGER, "
             "\"KHSodm\" INTEGER, \"V\" INTEGER, \"pic\" BLOB, \"WWWpic\" TEXT(255) COLLATE "
             "NOCASE, \"memo\" TEXT COLLATE NOCASE, \"sem\" INTEGER, \"pit\" INTEGER)")},
        {QStringLiteral("flora"),
         QStringLiteral("create table \"flora\" (\"flora\" INTEGER PRIMARY KEY, \"rus\" "
                        "TEXT(50) COLLATE NOCASE, \"lat\" TEXT(50) COLLATE NOCASE, \"memo\" "
                        "TEXT COLLATE NOCASE, \"memo2\" TEXT COLLATE NOCASE, \"Temp\" TEXT "
                        "COLLATE NOCASE, \"Light\" TEXT COLLATE NOCASE, \"Poliv\" TEXT COLLATE "
                        "NOCASE, \"poch\" TEXT COLLATE NOCASE, \"H2O\" TEXT COLLATE NOCASE, "
                        "\"peres\" TEXT COLLATE NOCASE, \"razmnog\" TEXT COLLATE NOCASE, "
                        "\"data\" DATE, \"sem\" INTEGER)")},
        {QStringLiteral("pic"),
         QStringLiteral("create table \"pic\" (\"flora\" INTEGER, \"pic\" BLOB, \"naz\" "
                        "TEXT(50) COLLATE NOCASE, \"kod\" INTEGER PRIMARY KEY, \"memo\" TEXT "
                        "COLLATE NOCASE)")}};
    QStringList out;
    for (const QString &sql : Schema::statements(db)) {
        if (sql.contains(QLatin1String("_filter\"")))
            continue;
        // The text between the first pair of quotes: create table "recept" (...) gives recept.
        // Other kinds of statement may carry a table's name there too, hence the test for "create
        // table" as well.
        const QString name = sql.section(QLatin1Char('"'), 1, 1);
        if (sql.startsWith(QLatin1String("create table")) && tables.contains(name))
            out << tables.value(name);
        else
            out << sql;
    }
    return out;
}

// Reads olderLayout at the moment of the call, so main sets that flag before it calls a make
// function. The caller owns the connection and keeps it for as long as its transaction and
// prepared statements are in use.
std::unique_ptr<Connection> freshFile(Schema::Database db, const QString &path)
{
    return Bench::freshDatabase(path, password,
                                olderLayout ? olderStatements(db) : Schema::statements(db));
}

// 100,000 recipes with 1,000-character descriptions, 1,000,000 composition
// rows, 5,000 ingredients with 50 KB bitmaps.
void makeRecipes(const QString &path)
{
    auto c = freshFile(Schema::Database::Kitchen, path);
    // One transaction holds all the inserts. Outside a transaction SQLite commits each insert by
    // itself, which for more than a million rows would take far longer than the benchmark.
    Transaction tr(*c);
    // A fixed seed makes the same texts, references and prices each time the file is made, so
    // figures from different runs can be compared. Adding or removing a draw from rnd shifts all
    // the values that follow it.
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
    // Noise of 128 x 128 pixels at three bytes each is 49,152 bytes plus a small header, the 50 KB
    // wanted. The picture is encoded once, but its bytes are stored in each ingredient's row, so
    // the file has its full weight.
    const QByteArray picture = encoded(noise(128, 128, rnd), "BMP");
    Statement ingr(c->handle(), "insert into ingr (naz, tip, cena, pic) values (?, ?, ?, ?)");
    for (int i = 1; i <= 5000; ++i) {
        ingr.bind(1, QStringLiteral("Ингредиент номер %1").arg(i));
        ingr.bind(2, int(rnd.bounded(15)) + 1);
        ingr.bind(3, rnd.bounded(900.0));
        ingr.bind(4, picture);
        ingr.step();
        // The statement is prepared once and reused. SQLite refuses new values on a statement that
        // has been stepped and not reset, so the reset must come before the next turn's first
        // bind.
        ingr.reset();
    }
    Statement rec(c->handle(), "insert into recept (naz, opis, strana, tipbluda, ocenka, data) "
                               "values (?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= 100000; ++i) {
        rec.bind(1, QStringLiteral("Рецепт %1").arg(i));
        rec.bind(2, letters(1000, rnd));
        // The ranges follow the rows made above: 12 kitchens and 10 kinds of dish, whose keys
        // count from 1 in an empty table. Changing a count there means changing the bound here, or
        // recipes would point at rows that do not exist.
        rec.bind(3, int(rnd.bounded(12)) + 1);
        rec.bind(4, int(rnd.bounded(10)) + 1);
        rec.bind(5, int(rnd.bounded(6)));
        rec.bind(6, QDate(2025, 1, 1).addDays(i % 700));
        rec.step();
        rec.reset();
    }
    Statement sost(c->handle(),
                   "insert into sostav (recept, ingr, kolvo, izm) values (?, ?, ?, ?)");
    for (int i = 0; i < 1000000; ++i) {
        // Deals the rows out in rounds: i = 0 goes to recipe 1, 99,999 to recipe 100,000 and
        // 100,000 to recipe 1 again. Each recipe so gets exactly ten rows, stored 100,000 rows
        // apart, and reading one composition cannot profit from its rows being neighbours.
        sost.bind(1, i % 100000 + 1);
        sost.bind(2, int(rnd.bounded(5000)) + 1);
        sost.bind(3, double(rnd.bounded(1000)));
        sost.bind(4, int(rnd.bounded(20)) + 1);
        sost.step();
        sost.reset();
    }
    tr.commit();
}

// The Russian names: seven fish in ten are striped, one spotted.
QString fishKind(int i)
{
    // The last digit of i chooses: 0 to 6 striped, 7 spotted, 8 golden, 9 grey. Over 20,000 rows
    // that makes 14,000 striped and 2,000 spotted, the numbers that the keystroke labels for fish
    // and houseplants state. makeFlora uses the same kinds.
    static const char *const kinds[10] = {"полосатая", "полосатая", "полосатая", "полосатая",
                                          "полосатая", "полосатая", "полосатая", "пятнистая",
                                          "золотая",   "серая"};
    return QString::fromUtf8(kinds[i % 10]);
}

// 20,000 fish, each with a 30 KB photo and a 500-character description.
void makeFish(const QString &path)
{
    auto c = freshFile(Schema::Database::Aquarium, path);
    Transaction tr(*c);
    QRandomGenerator rnd(7);
    // Odd families get tip 2 and even ones tip 1: family 1 has 2, family 2 has 1. The fish
    // inserted below depend on this alternation for their sem.
    for (int i = 1; i <= 40; ++i)
        c->exec("insert into sem (sem, tip) values (:n, :t)",
                {{"n", QStringLiteral("Семья %1").arg(i)}, {"t", i % 2 + 1}});
    for (int i = 1; i <= 20; ++i)
        c->exec("insert into pitanie (pitanie) values (:n)",
                {{"n", QStringLiteral("Корм %1").arg(i)}});
    const QByteArray photo = photo30kb(rnd);
    Statement a(c->handle(),
                "insert into a (Naz, Rus, GHSodm, GHSod, PHSodm, PHSod, Tsodm, Tsod, Razmer, Let, "
                "Data, razmnog, hish, stay, sloy, www, KHSod, KHSodm, V, pic, WWWpic, memo, sem, "
                "pit) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?)");
    for (int i = 1; i <= 20000; ++i) {
        // k counts the placeholders, so the binds must stand in exactly the order of the column
        // list above, one for each of its 24 columns. A line added or moved here without the same
        // change there would put values into the wrong columns.
        int k = 1;
        a.bind(k++, QStringLiteral("Species %1").arg(i));
        a.bind(k++, QStringLiteral("Рыбка %1 %2").arg(fishKind(i)).arg(i));
        a.bind(k++, int(rnd.bounded(10)));
        // The upper bound of bounded(low, high) is not included, so GHSod is 10 to 24 while GHSodm
        // is 0 to 9, and the lower limit stays below the upper one. The temperatures work alike:
        // 18 to 23 and 24 to 29.
        a.bind(k++, int(rnd.bounded(10, 25)));
        a.bind(k++, 6.0);
        a.bind(k++, 7.5);
        a.bind(k++, int(rnd.bounded(18, 24)));
        a.bind(k++, int(rnd.bounded(24, 30)));
        a.bind(k++, QStringLiteral("5 см"));
        a.bind(k++, QStringLiteral("3"));
        a.bind(k++, QDate(2025, 1, 1).addDays(i % 700));
        a.bind(k++, i % 2);
        a.bind(k++, i % 3 == 0);
        a.bind(k++, i % 5 == 0);
        a.bind(k++, QStringLiteral("средний"));
        a.bind(k++, QStringLiteral("www.example.org"));
        a.bind(k++, 5);
        a.bind(k++, 2);
        a.bind(k++, 50);
        a.bind(k++, photo);
        a.bind(k++, QStringLiteral("фото %1").arg(i));
        a.bind(k++, letters(500, rnd));
        // Gives only even keys from 2 to 40: a draw of 0 gives 2 and one of 19 gives 40. These are
        // the families made with tip 1, so all 20,000 fish belong to that type and none to tip 2.
        a.bind(k++, int(rnd.bounded(20)) * 2 + 2);
        a.bind(k++, int(rnd.bounded(20)) + 1);
        a.step();
        a.reset();
    }
    tr.commit();
}

// 20,000 houseplant species with 500-character texts, and a variety with a
// 30 KB photo for every fourth.
void makeFlora(const QString &path)
{
    auto c = freshFile(Schema::Database::Flora, path);
    Transaction tr(*c);
    QRandomGenerator rnd(9);
    for (int i = 1; i <= 60; ++i)
        c->exec("insert into sem (naz, memo) values (:n, 'семейство')",
                {{"n", QStringLiteral("Семейство %1").arg(i)}});
    Statement f(c->handle(),
                "insert into flora (rus, lat, memo, memo2, Temp, Light, Poliv, poch, H2O, peres, "
                "razmnog, data, sem) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= 20000; ++i) {
        int k = 1;
        f.bind(k++, QStringLiteral("Растение %1 %2").arg(fishKind(i)).arg(i));
        f.bind(k++, QStringLiteral("Planta %1").arg(i));
        f.bind(k++, letters(500, rnd));
        f.bind(k++, letters(100, rnd));
        f.bind(k++, QStringLiteral("%1 °C").arg(rnd.bounded(12, 28)));
        // Fills six columns in a row, Light, Poliv, poch, H2O, peres and razmnog, which are
        // placeholders 6 to 11. The date and the family after the loop then fall on 12 and 13.
        for (int t = 0; t < 6; ++t)
            f.bind(k++, letters(80, rnd));
        f.bind(k++, QDate(2025, 1, 1).addDays(i % 700));
        f.bind(k++, int(rnd.bounded(60)) + 1);
        f.step();
        f.reset();
    }
    const QByteArray photo = photo30kb(rnd);
    Statement p(c->handle(), "insert into pic (flora, pic, naz, memo) values (?, ?, ?, ?)");
    // Steps through species 4, 8, 12 and so on to 20,000, which makes 5,000 varieties. Species 1
    // to 3, and with them the first one in key order, have no picture.
    for (int i = 4; i <= 20000; i += 4) {
        p.bind(1, i);
        p.bind(2, photo);
        p.bind(3, QStringLiteral("Сорт %1").arg(i));
        p.bind(4, letters(200, rnd));
        p.step();
        p.reset();
    }
    tr.commit();
}

// The statements a piece of work runs, with their values, as it runs them.
class Recorder
{
public:
    // Borrows the handle: the connection must stay open for as long as the recorder is used, and
    // nothing here closes it.
    explicit Recorder(sqlite3 *db) : m_db(db) {}
    void start()
    {
        m_sql.clear();
        // SQLite keeps one trace callback per connection, and a new one replaces the old, so two
        // recorders cannot record on the same handle at once. The callback holds this object's
        // address; stop() must therefore run before the recorder goes away.
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &Recorder::onStatement, this);
    }
    QList<QByteArray> stop()
    {
        // The trace is taken off before the list is handed back, so the statements that replayMs
        // steps on the same handle are not recorded in turn.
        sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
        return m_sql;
    }
    // Steps them again, reading every column and keeping nothing.
    double replayMs(const QList<QByteArray> &sql) const
    {
        QElapsedTimer t;
        t.start();
        qint64 sink = 0;
        for (const QByteArray &text : sql) {
            // Preparing is inside the timed span, so the floor covers parsing and planning as well
            // as stepping. A text that does not prepare is passed over and adds next to nothing to
            // the floor.
            sqlite3_stmt *s = nullptr;
            if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &s, nullptr) !=
                SQLITE_OK)
                continue;
            while (sqlite3_step(s) == SQLITE_ROW) {
                const int n = sqlite3_column_count(s);
                for (int i = 0; i < n; ++i) {
                    // Each value is read in the type it is stored in, so SQLite has no conversion
                    // to do, which would raise the floor. A NULL falls to the default and adds
                    // nothing.
                    switch (sqlite3_column_type(s, i)) {
                    case SQLITE_INTEGER:
                        sink += sqlite3_column_int64(s, i);
                        break;
                    case SQLITE_FLOAT:
                        sink += qint64(sqlite3_column_double(s, i));
                        break;
                    case SQLITE_TEXT:
                        sink += *sqlite3_column_text(s, i);
                        break;
                    case SQLITE_BLOB:
                        sink += sqlite3_column_bytes(s, i);
                        break;
                    default:
                        break;
                    }
                }
            }
            sqlite3_finalize(s);
            // For finding the slow statement. The time shown is the running total since the first
            // statement, not that statement's own, and the text is cut to 300 bytes. The printing
            // happens within the timed span, so floors taken with the variable set come out
            // higher.
            if (qEnvironmentVariableIsSet("KOVRI_BENCH_STATEMENTS"))
                std::fprintf(stderr, "%8.2f ms  %s\n", t.nsecsElapsed() / 1e6,
                             text.left(300).constData());
        }
        const double ms = t.nsecsElapsed() / 1e6;
        // Gives sink a visible use, so that the reads summed into it cannot be optimised away as
        // having no effect. In the rare case that the sum is 42, a single space goes to stderr,
        // away from the figures.
        if (sink == 42)
            std::fputc(' ', stderr);
        return ms;
    }

private:
    // SQLite calls this as a statement begins to run, with self being the pointer that start()
    // registered and p the statement. It is static because a C interface cannot call a member
    // function.
    static int onStatement(unsigned type, void *self, void *p, void *)
    {
        if (type != SQLITE_TRACE_STMT)
            return 0;
        auto *r = static_cast<Recorder *>(self);
        auto *stmt = static_cast<sqlite3_stmt *>(p);
        if (sqlite3_stmt_readonly(stmt) == 0)
            return 0; // the floor reads; writes belong to no keystroke here
        // The expanded text has the bound values written into it, so replayMs can run it without
        // binding anything. SQLite allocates it and the caller must free it with sqlite3_free. It
        // is null when memory or the length limit does not allow it, and the statement is then
        // left out of the floor.
        char *expanded = sqlite3_expanded_sql(stmt);
        if (expanded) {
            r->m_sql << QByteArray(expanded);
            sqlite3_free(expanded);
        }
        return 0;
    }

    sqlite3 *m_db;
    QList<QByteArray> m_sql;
};

// The samples of one measured action and of its floor. The two medians are taken separately, so
// the lists need not be of equal length or match index by index.
struct Figure
{
    std::vector<double> ms, floorMs;
};

// A goal: at most so many milliseconds, or so many times the floor.
struct Goal
{
    double ms = 0;
    // Counts only when ms is 0: Goal{120, 0} asks for at most 120 ms, Goal{0, 1.5} for at most one
    // and a half times the floor.
    double ratio = 0;
};

void print(QTextStream &out, const QString &what, const Figure &f, Goal goal)
{
    // With medians of 12 ms and a floor of 10 ms the ratio is 1.2, which meets Goal{0, 1.5}. Where
    // no floor was measured the ratio is shown as 0 instead of dividing by zero.
    const double m = median(f.ms), fl = median(f.floorMs);
    const double ratio = fl > 0 ? m / fl : 0;
    const bool met = goal.ms > 0 ? m <= goal.ms : ratio <= goal.ratio;
    const QString goalText = goal.ms > 0
                                 ? QStringLiteral("<= %1 ms").arg(goal.ms, 0, 'f', 0)
                                 : QStringLiteral("<= %1 x floor").arg(goal.ratio, 0, 'f', 1);
    out << QStringLiteral("  %1 %2 ms  floor %3 ms  ratio %4  goal %5: %6\n")
               .arg(what, -44)
               .arg(m, 8, 'f', 2)
               .arg(fl, 8, 'f', 2)
               .arg(ratio, 5, 'f', 1)
               .arg(goalText, met ? QStringLiteral("met") : QStringLiteral("NOT met"));
    out.flush();
}

// sendEvent delivers at once and returns after the widget has handled the event, so a timer around
// this call covers the work done in the handlers. Work that a handler puts off to the event loop
// would not be counted, as no loop runs here.
void sendKey(QWidget *w, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// One keystroke that makes `text` of `text` minus its last letter, timed
// with its floor; the box is set back by a Backspace between the runs.
Figure keystroke(QLineEdit *box, sqlite3 *db, const QString &text, int runs)
{
    Figure f;
    Recorder rec(db);
    // For "Рецепт 4242" the box starts with "Рецепт 424", and the timed key adds the last "2".
    // setText sends no key event, hence the End key after it, which leaves the text as it is.
    box->setText(text.left(text.size() - 1));
    sendKey(box, Qt::Key_End, QString()); // the list of the shorter text
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        rec.start();
        t.start();
        // A line edit inserts the event's text whatever the key code is, so Key_unknown serves for
        // Cyrillic letters, digits and spaces alike.
        sendKey(box, Qt::Key_unknown, text.right(1));
        f.ms.push_back(t.nsecsElapsed() / 1e6);
        // Recording ends before the replay and before the Backspace, so neither the floor's own
        // statements nor those of restoring the shorter text are counted as the keystroke's.
        const QList<QByteArray> sql = rec.stop();
        f.floorMs.push_back(rec.replayMs(sql));
        sendKey(box, Qt::Key_Backspace, QString());
    }
    return f;
}

// Typing the whole text into an empty box, the mean per key.
Figure typing(QLineEdit *box, sqlite3 *db, const QString &text, int runs)
{
    Figure f;
    Recorder rec(db);
    for (int i = 0; i < runs; ++i) {
        box->clear();
        sendKey(box, Qt::Key_End, QString());
        rec.start();
        QElapsedTimer t;
        t.start();
        for (const QChar ch : text)
            sendKey(box, Qt::Key_unknown, QString(ch));
        // The whole typing is timed and divided by the number of letters: 110 ms for the 11
        // characters of "Рецепт 4242" counts as 10 ms. The floor is divided in the same way, so
        // the ratio is unaffected. An empty text is not allowed for.
        f.ms.push_back(t.nsecsElapsed() / 1e6 / text.size());
        f.floorMs.push_back(rec.replayMs(rec.stop()) / text.size());
    }
    return f;
}

struct Case
{
    const char *label;
    QString text;
};

// The child's side of the opening's measurement. It prints one line, the milliseconds and the peak
// in kilobytes, for example "95.3 81234", which measureRecipes splits at the space. Nothing else
// may go to standard output here, or the parent drops the sample.
int measureRecipeOpen(const QString &folder)
{
    QTextStream out(stdout);
    RecipesModule module;
    module.setPassword(password);
    QElapsedTimer t;
    t.start();
    module.open(folder + QLatin1Char('/'));
    const double ms = t.nsecsElapsed() / 1e6;
    out << ms << ' ' << peakKb() << '\n';
    return 0;
}

int measureRecipes(const QString &folder, int runs)
{
    QTextStream out(stdout);
    // The module's opening in processes of their own, for a clean peak.
    Figure open;
    double peakMb = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--open-recipes"), folder});
        // -1 waits without a limit; the default would give up after 30 seconds.
        p.waitForFinished(-1);
        const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
        // A child that failed or printed something else gives no sample, so the median rests on
        // the runs that succeeded. With "95.3 81234" the sample is 95.3 ms, and the peak 81234 /
        // 1024, about 79 MB; the highest of all the runs is kept.
        if (f.size() == 2) {
            open.ms.push_back(f[0].toDouble());
            peakMb = std::max(peakMb, f[1].toDouble() / 1024);
        }
    }
    RecipesModule module;
    module.setPassword(password);
    module.open(folder + QLatin1Char('/'));
    {
        // The floor of the opening: the same statements, stepped bare.
        RecipesModule again;
        again.setPassword(password);
        // Only the connection is opened here, not the module as a whole: the recorder needs an
        // open handle before the first dataset reads anything. The datasets are then opened in the
        // module's own order under the trace. The enclosing block ends this second module before
        // the page is measured.
        again.mainConnection()->setFileName(module.mainConnection()->fileName());
        again.mainConnection()->open();
        Recorder rec(again.mainConnection()->handle());
        rec.start();
        for (Dataset *d : again.openingOrder())
            d->open();
        const QList<QByteArray> sql = rec.stop();
        for (int i = 0; i < runs; ++i)
            open.floorMs.push_back(rec.replayMs(sql));
    }
    out << "recipes: 100,000 recipes, 1,000,000 composition rows, 5,000 ingredient pictures\n";
    print(out, QStringLiteral("open the module"), open, Goal{120, 0});
    out << QStringLiteral("  peak memory of the opening: %1 MB  goal <= 90 MB: %2\n")
               .arg(peakMb, 0, 'f', 0)
               .arg(peakMb <= 90 ? QStringLiteral("met") : QStringLiteral("NOT met"));

    RecipesPage page(&module, PageHost());
    page.setProgramFolder(folder + QLatin1Char('/'));
    page.resize(1200, 800);
    page.show();
    page.attach();
    sqlite3 *db = module.mainConnection()->handle();

    // Moves to the next recipe, with the composition and the strip.
    Figure move;
    Recorder rec(db);
    // At least 25 moves by default, even with 7 runs, as a single move is short and its time
    // scatters more. Each turn goes on to another recipe, unlike the next loop.
    for (int i = 0; i < std::max(runs, moveCount); ++i) {
        rec.start();
        QElapsedTimer t;
        t.start();
        module.recept->next();
        move.ms.push_back(t.nsecsElapsed() / 1e6);
        move.floorMs.push_back(rec.replayMs(rec.stop()));
    }
    print(out, QStringLiteral("move to the next recipe"), move, Goal{1, 0});
    // Back and forth between two recipes: the strip's pictures seen before.
    Figure revisit;
    for (int i = 0; i < std::max(runs, moveCount); ++i) {
        rec.start();
        QElapsedTimer t;
        t.start();
        // Starts with prior(), because the moves above ended on a later recipe; odd turns come
        // back with next(). The same two recipes alternate throughout.
        if (i % 2)
            module.recept->next();
        else
            module.recept->prior();
        revisit.ms.push_back(t.nsecsElapsed() / 1e6);
        revisit.floorMs.push_back(rec.replayMs(rec.stop()));
    }
    print(out, QStringLiteral("move back and forth between two recipes"), revisit, Goal{1, 0});

    page.CheckBox1->setChecked(true);
    page.Edit1->clear();
    // The counts follow from the names, numbered 1 to 100,000. "4242" fits 4242 itself and 42420
    // to 42429, so 11; "4" fits 1 + 10 + 100 + 1,000 + 10,000 = 11,111; no name has the letter "ъ"
    // after its number.
    const Case cases[] = {{"keystroke, no match", QStringLiteral("Рецепт 4242ъ")},
                          {"keystroke, 11 matches", QStringLiteral("Рецепт 4242")},
                          {"keystroke, 11,111 matches", QStringLiteral("Рецепт 4")},
                          {"keystroke, every recipe", QStringLiteral("Рецепт")}};
    // An older file meets the same goal as a new one once it has its indexes.
    const Goal keyGoal =
        olderLayout && module.mainConnection()->isReadOnly() ? Goal{20, 0} : Goal{0, 1.5};
    for (const Case &c : cases)
        print(out, QLatin1String(c.label), keystroke(page.Edit1, db, c.text, runs), keyGoal);
    print(out, QStringLiteral("typing \"Рецепт 4242\", per key"),
          typing(page.Edit1, db, QStringLiteral("Рецепт 4242"), std::max(1, runs / 3)), keyGoal);
    return 0;
}

int measureFish(const QString &folder, int runs)
{
    QTextStream out(stdout);
    AquariumModule module;
    module.setPassword(password);
    QElapsedTimer t;
    t.start();
    module.open(folder + QLatin1Char('/'));
    out << QStringLiteral("fish: 20,000 fish with 30 KB photos and 500-character descriptions "
                          "(module opened in %1 ms)\n")
               .arg(t.elapsed());
    installRules(module);
    AquariumListPage page(AquariumListPage::Fish, &module, PageHost());
    page.resize(1200, 800);
    page.show();
    page.FilterCheckBox->setChecked(true);
    sqlite3 *db = module.mainConnection()->handle();
    // "Species 1999" fits 1999 and 19990 to 19999, 11 in all, since the numbers end at 20,000. The
    // last two look for a word from the Russian name, whose shares fishKind sets.
    const Case cases[] = {{"keystroke, no match", QStringLiteral("Species 1999z")},
                          {"keystroke, 11 matches", QStringLiteral("Species 1999")},
                          {"keystroke, 2,000 matches", QStringLiteral("пятнистая")},
                          {"keystroke, 14,000 matches", QStringLiteral("полосатая")}};
    for (const Case &c : cases)
        print(out, QLatin1String(c.label), keystroke(page.NameEdit, db, c.text, runs), Goal{0, 2});
    return 0;
}

int measureFlora(const QString &folder, int runs)
{
    QTextStream out(stdout);
    HouseplantsModule module;
    module.setPassword(password);
    QElapsedTimer t;
    t.start();
    module.open(folder + QLatin1Char('/'));
    out << QStringLiteral("houseplants: 20,000 species, 5,000 varieties with 30 KB photos "
                          "(module opened in %1 ms)\n")
               .arg(t.elapsed());
    HouseplantPages pages(&module, PageHost());
    pages.houseplantsPage()->resize(1200, 800);
    pages.houseplantsPage()->show();
    pages.CheckBox6->setChecked(true);
    sqlite3 *db = module.mainConnection()->handle();
    const Case cases[] = {{"keystroke, no match", QStringLiteral("Planta 1999z")},
                          {"keystroke, 11 matches", QStringLiteral("Planta 1999")},
                          {"keystroke, 2,000 matches", QStringLiteral("пятнистая")},
                          {"keystroke, 14,000 matches", QStringLiteral("полосатая")}};
    for (const Case &c : cases)
        print(out, QLatin1String(c.label), keystroke(pages.Edit5, db, c.text, runs), Goal{0, 2});
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform's notes on every shown window are no figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &m) {
        // Debug messages and the size hint notes are dropped; the rest go to stderr, which keeps
        // standard output for the figures. The handler is installed before the application object
        // exists, so messages from its start are filtered as well.
        if (type != QtDebugMsg && !m.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(m));
    });
    // Must come before the application object, which picks its platform as it is constructed. With
    // it the program needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Kovri::state(); // the pages' dialogs read the program's state
    QStringList args = app.arguments();
    // Removes the option and its value from args and returns the value: with "--runs 9" it gives
    // "9" and both words are gone. A missing option, or one standing last without a value, gives
    // an empty string and leaves args as it was.
    auto take = [&args](const QString &name) {
        const int i = args.indexOf(name);
        if (i < 0 || i + 1 >= args.size())
            return QString();
        const QString v = args[i + 1];
        args.remove(i, 2);
        return v;
    };
    // The child process that measureRecipes starts ends here, before a folder is chosen or a
    // database made.
    if (args.size() == 3 && args[1] == QLatin1String("--open-recipes"))
        return measureRecipeOpen(args[2]);
    // Removed with its contents when main returns, so databases made there do not outlive the run.
    // It is declared ahead of the work that uses it for that reason.
    QTemporaryDir temp;
    QString folder = take(QStringLiteral("--folder"));
    if (folder.isEmpty())
        folder = temp.path();
    const QString runsText = take(QStringLiteral("--runs"));
    // Text that is not a number, zero or a negative count falls back to 7 runs.
    const int runs = runsText.toInt() > 0 ? runsText.toInt() : 7;
    const QString only = take(QStringLiteral("--only"));
    const QString layoutOnly = take(QStringLiteral("--layout"));
    if (const int moves = take(QStringLiteral("--moves")).toInt(); moves > 0)
        moveCount = moves;
    const bool exchange = !args.contains(QStringLiteral("--no-exchange"));
    QTextStream out(stdout);
    // One row for each catalogue: make receives the path of the database file, measure the folder
    // that holds it, because the modules are opened by folder and find their file by its fixed
    // name.
    struct Db
    {
        const char *name;
        const char *file;
        Schema::Database layout;
        void (*make)(const QString &);
        int (*measure)(const QString &, int);
    } dbs[] = {
        {"recipes", RecipesModule::fileName, Schema::Database::Kitchen, makeRecipes,
         measureRecipes},
        {"fish", AquariumModule::fileName, Schema::Database::Aquarium, makeFish, measureFish},
        {"flora", HouseplantsModule::fileName, Schema::Database::Flora, makeFlora, measureFlora}};
    for (const bool older : {false, true}) {
        const QString layout = older ? QStringLiteral("older") : QStringLiteral("new");
        if (!layoutOnly.isEmpty() && layoutOnly != layout)
            continue;
        // Set before anything is made or measured: freshFile chooses the schema by it, and
        // measureRecipes its goal for the keystrokes.
        olderLayout = older;
        for (const Db &d : dbs) {
            if (!only.isEmpty() && only != QLatin1String(d.name))
                continue;
            const QString sub =
                QDir(folder).filePath(older ? QStringLiteral("older-%1").arg(QLatin1String(d.name))
                                            : QString::fromLatin1(d.name));
            const QString file = QDir(sub).filePath(QLatin1String(d.file));
            // A file that exists is taken as it is. After a change to a make function or to the
            // schema, a folder kept through --folder has to be emptied, or the old contents are
            // measured.
            if (!QFile::exists(file)) {
                QElapsedTimer t;
                t.start();
                d.make(file);
                out << QStringLiteral("%1 (%2 layout): made in %3 s, file %4 MB\n")
                           .arg(QLatin1String(d.name), layout)
                           .arg(t.elapsed() / 1000.0, 0, 'f', 1)
                           .arg(QFileInfo(file).size() / 1048576.0, 0, 'f', 0);
                out.flush();
            }
            if (!older) {
                out << "== a file of this version\n";
                out.flush();
                d.measure(sub, runs);
                continue;
            }
            {
                // As an earlier version left it.
                Connection c(QStringLiteral("drop"));
                c.setFileName(file);
                c.setPassword(password);
                c.open();
                // A file kept from an earlier run had its filter indexes added at the end of that
                // run; a newly made one has none, hence "if exists". The block ends this
                // connection before the file's permissions change.
                for (const QString &index : Schema::objects(d.layout).indexes)
                    if (index.endsWith(QLatin1String("_filter")))
                        c.exec(QStringLiteral("drop index if exists \"%1\"").arg(index));
            }
            // The file itself is made read-only, so the child processes that measureRecipes starts
            // find it so too. The former permissions are kept and put back afterwards, since
            // adding the indexes needs to write.
            const auto writable = QFile::permissions(file);
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
            out << "== a file of an earlier version, read-only (no filter indexes)\n";
            out.flush();
            d.measure(sub, runs);
            QFile::setPermissions(file, writable);
            Connection c(QStringLiteral("index"));
            c.setFileName(file);
            c.setPassword(password);
            c.open();
            QElapsedTimer t;
            // The clock starts after the file is open, so the time printed is that of building the
            // indexes alone.
            t.start();
            Schema::completeIndexes(d.layout, c);
            out << QStringLiteral("== the same file opened to be written: its indexes added in "
                                  "%1 ms\n")
                       .arg(t.elapsed());
            out.flush();
            // Closed before the second measurement, so that this connection is not still holding
            // the file while the module opens it.
            c.close();
            d.measure(sub, runs);
        }
    }
    if (exchange && only.isEmpty()) {
        // The import's figures, from the program beside this one.
        const QString program = QDir(QCoreApplication::applicationDirPath())
                                    .filePath(QStringLiteral("../maintenance/bench_exchange"));
        if (QFileInfo::exists(program)) {
            out << "exchange:\n";
            // The child writes to the same output directly, past this stream's buffer. Without the
            // flush the heading could appear after the child's figures.
            out.flush();
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedChannels);
            p.start(program, {QStringLiteral("--folder"), folder});
            p.waitForFinished(-1);
        }
    }
    return 0;
}
