// Times the backup copy, the compaction and the restore of a large recipes
// database beside `cp` of the same file and `sqlite3 FILE "VACUUM INTO 'x'"`,
// in the same run on the same disk, and prints the ratios.
//
//   bench_backup [--mb N] [--folder DIR]     (default 500 MB in a temporary folder)

#include "data/connection.h"
#include "data/schema.h"
#include "maintenance/backupcopies.h"
#include "maintenance/hiddenprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace Kovri;

namespace {

// Fills a recipes database of the requested size, then times five operations on it, one after
// another, and prints each time with its ratio to the two plain copies. The order matters: cp,
// VACUUM INTO and the backup all read the live file before the compaction works on it, and the
// restore needs the copy that the backup made. A failing outside command, or an error reported by
// the backup code, ends the program before the table is printed.
const QString password = QStringLiteral("bench-password");

// Recipes with a picture of random bytes each (they do not compress), up to
// about `mb` megabytes.
void generate(const QString &path, int mb)
{
    Schema::create(Schema::Database::Kitchen, path, password);
    Connection c(QStringLiteral("fill"));
    c.setFileName(path);
    c.setPassword(password);
    c.open();
    c.exec(QStringLiteral("insert into str (str, tipkuhni) values (1, 'Русская')"));
    c.exec(QStringLiteral("insert into tipbluda (tipbluda, naz) values (1, 'Супы')"));
    const int pictureBytes = 6000;
    // Counts 7,500 bytes for each recipe, the picture and 1,500 more: 500 MB is 524,288,000 bytes,
    // which gives 69,905 recipes. The qint64 comes first because the product would overflow an int
    // from 2,048 MB on.
    const qint64 recipes = qint64(mb) * 1024 * 1024 / (pictureBytes + 1500);
    QRandomGenerator random(7);
    // Left unfilled because the loop overwrites all of it before its first use.
    QByteArray picture(pictureBytes, Qt::Uninitialized);
    Transaction t(c);
    Statement st(c.handle(), QStringLiteral("insert into recept (naz, opis, pic, strana, tipbluda, "
                                            "ocenka, data) values (:n, :o, :p, 1, 1, :r, "
                                            "'2026-01-01')"));
    for (qint64 i = 0; i < recipes; ++i) {
        // fillRange counts in 32-bit words, so the picture size must stay a multiple of 4: 6000 /
        // 4 = 1500 words. data() detaches the array from any bound copy that still shares its
        // buffer.
        random.fillRange(reinterpret_cast<quint32 *>(picture.data()), pictureBytes / 4);
        st.reset();
        st.bind({{"n", QStringLiteral("Рецепт %1").arg(i)},
                 {"o", QStringLiteral("Описание рецепта %1. ").arg(i).repeated(12)},
                 {"p", picture},
                 {"r", int(i % 6)}});
        st.step();
    }
    t.commit();
}

// Measures wall time, including waits for the disk and for child processes. The work returns
// nothing, so results come out through captured variables, as `copy` does in main.
double seconds(const std::function<void()> &work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e9;
}

void run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    // -1 waits without a limit; the default of 30 seconds could cut off a copy of a large file.
    // The call also returns false when the program could not be started.
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     p.readAllStandardError().constData());
        std::exit(1);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int mb = 500;
    QString base;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--mb"))
            mb = args[++i].toInt();
        else if (args[i] == QLatin1String("--folder"))
            base = args[++i];
    }
    QTemporaryDir temp(base.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_backup-XXXXXX")
                                      : base + QStringLiteral("/bench_backup-XXXXXX"));
    // The slash at the end is needed because the paths below are made by plain appending.
    const QString program = temp.path() + QStringLiteral("/");
    QDir().mkpath(program + QStringLiteral("db"));
    // The backup calls are not given this path; they get only the settings and the database's
    // record, so the folder and file name here must agree with those.
    const QString live = program + QStringLiteral("db/kitchen.ktch");
    std::printf("making a %d MB recipes database...\n", mb);
    std::fflush(stdout);
    const double made = seconds([&] { generate(live, mb); });
    const double sizeMb = QFileInfo(live).size() / 1024.0 / 1024.0;
    std::printf("database: %.1f MB, made in %.1f s\n", sizeMb, made);

    Kovri::Backup::Settings settings;
    settings.programFolder = program;
    settings.backupFolder = program + QStringLiteral("copies");
    settings.password = [](const Kovri::Backup::Database &) { return password; };
    const Kovri::Backup::Database &kitchen = *Kovri::Backup::byName(QStringLiteral("kitchen"));
    const Kovri::Backup::Runner runner = [](const QString &p, const QStringList &a) {
        return Kovri::runHidden(p, a);
    };
    Kovri::Backup::Feedback quiet;
    // Exiting here keeps a failed step from being printed as a fast one.
    quiet.error = [](const QString &text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::exit(1);
    };

    // Warm the page cache the same way for everyone.
    {
        QFile f(live);
        f.open(QIODevice::ReadOnly);
        // Reads to the end in blocks of 1 MB and drops them; otherwise cp, which runs first, would
        // alone pay for reading the file from disk.
        while (!f.read(1 << 20).isEmpty()) {
        }
    }
    const QString cpTarget = program + QStringLiteral("cp-copy");
    // VACUUM INTO refuses a target that already has content; the new temporary folder guarantees
    // there is none.
    const QString vacuumTarget = program + QStringLiteral("vacuum-copy");
    const double cp = seconds([&] { run(QStringLiteral("cp"), {live, cpTarget}); });
    const double vacuum = seconds([&] {
        run(QStringLiteral("sqlite3"),
            {live, QStringLiteral("VACUUM INTO '%1'").arg(vacuumTarget)});
    });
    QString copy;
    const double backup =
        seconds([&] { copy = Kovri::Backup::makeCopy(settings, kitchen, runner, quiet); });
    const double compact = seconds([&] { Kovri::Backup::compactLive(settings, kitchen, quiet); });
    const double restore =
        seconds([&] { Kovri::Backup::restoreCopy(settings, copy, runner, quiet); });

    std::printf("\n%-38s %8s %10s %14s\n", "", "seconds", "/ cp", "/ VACUUM INTO");
    // With cp at 2 s, a backup of 3 s shows 1.50 in the "/ cp" column; the cp row itself shows
    // 1.00.
    auto line = [&](const char *what, double s) {
        std::printf("%-38s %8.2f %10.2f %14.2f\n", what, s, s / cp, s / vacuum);
    };
    line("cp", cp);
    line("sqlite3 VACUUM INTO", vacuum);
    line("backup copy (kovri-db backup)", backup);
    line("compaction (kovri-db compact)", compact);
    line("restore (kovri-db restore)", restore);
    return 0;
}
