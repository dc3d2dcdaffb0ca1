// kovri-db killed with SIGKILL at many moments of a backup, a restore and a
// compaction of a database of a few thousand records: after every kill the
// live database opens with its password, passes the integrity check and
// holds every row it held before, and every listed copy is a whole database.

#include "maintenance/backupcopies.h"
#include "tests/maintenance/programfolder.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTest>
#include <QThread>

using namespace Kovri;

namespace {

// The bytes of a database file alone, as a key of the checks below; empty
// while a journal lies beside it, since opening it then rolls the journal
// back and reads what the bytes alone do not say. Most kills leave the files
// as the last check saw them: the finding on the same bytes stands.
QByteArray fileKey(const QString &path)
{
    for (const char *companion : {"-journal", "-wal"})
        if (QFileInfo::exists(path + QLatin1String(companion)))
            return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A quick hash of all the bytes, with the size and the header (which
    // holds the file's change counter).
    const QByteArray bytes = f.readAll();
    return QByteArray::number(quint64(qHash(bytes, 0x6b6f7672))) + ':' +
           QByteArray::number(bytes.size()) + ':' + bytes.left(100).toHex();
}

// The rows of the recipes database as one hash: the same rows give the same hash.
QByteArray contentHash(const QString &path)
{
    static QHash<QByteArray, QByteArray> byBytes;
    const QByteArray key = fileKey(path);
    if (!key.isEmpty() && byBytes.contains(key))
        return byBytes.value(key);
    Connection c(QStringLiteral("content"));
    c.setFileName(path);
    c.setPassword(Fixture::kitchenPassword);
    c.open();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char *sql : {"select recept, naz, opis, ocenka from recept order by recept",
                            "select sostav, recept, ingr, kolvo from sostav order by sostav"}) {
        Statement st(c.handle(), QString::fromLatin1(sql));
        while (st.step())
            for (int i = 0; i < st.columnCount(); ++i)
                hash.addData(st.column(i).toString().toUtf8() + '\x1f');
    }
    if (!key.isEmpty())
        byBytes.insert(key, hash.result());
    return hash.result();
}

// Whether a file opens with the password, passes the integrity check and has
// the recipes tables; the reason when not.
bool whole(const QString &path, QString *why)
{
    static QSet<QByteArray> foundWhole;
    const QByteArray key = fileKey(path);
    if (!key.isEmpty() && foundWhole.contains(key))
        return true;
    try {
        Kovri::DatabaseFile::verify(path, Fixture::kitchenPassword, Schema::Database::Kitchen);
    } catch (const DbError &e) {
        *why = e.message();
        return false;
    }
    if (!key.isEmpty())
        foundWhole.insert(key);
    return true;
}

// What runs leave in the database and backup folders beside the databases
// and the numbered copies: the names of the program's temporary files and
// folders (all hidden), their journals, and a compaction's "_pack" file.
QStringList leftovers(const ToolFolder &folder)
{
    QStringList found;
    for (const QString &path : {folder.path() + QStringLiteral("db"), folder.backupFolder()}) {
        const QStringList names = QDir(path).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString &name : names)
            if (name.startsWith(QLatin1Char('.')) || name.contains(QLatin1String("_pack.")))
                found << QDir(path).filePath(name);
    }
    return found;
}

} // namespace

class TestKillSafety : public QObject
{
    Q_OBJECT
private slots:
    void killsLeaveEverythingWhole();
    void killedImportLeavesTheOldOrTheNewCatalogue();
};

void TestKillSafety::killsLeaveEverythingWhole()
{
    ToolFolder folder;
    const QString live = folder.live(QStringLiteral("kitchen.ktch"));
    {
        Connection c(QStringLiteral("fill"));
        c.setFileName(live);
        c.setPassword(Fixture::kitchenPassword);
        c.open();
        Transaction t(c);
        for (int i = 0; i < 4000; ++i) {
            c.exec(QStringLiteral("insert into recept (naz, opis, ocenka) values (:n, :o, :r)"),
                   {{"n", QStringLiteral("Рецепт %1").arg(i)},
                    {"o", QStringLiteral("Описание %1 ").arg(i).repeated(60)},
                    {"r", i % 6}});
            c.exec(QStringLiteral("insert into sostav (recept, ingr, kolvo) values (:r, 1, :k)"),
                   {{"r", c.lastInsertRowId()}, {"k", i}});
        }
        t.commit();
    }
    const QByteArray rows = contentHash(live);
    // The copy that the restores use holds the same rows.
    QCOMPARE(folder.run(folder.withFolder({"backup", "kitchen"})), 0);
    QVERIFY(QFileInfo::exists(folder.copy(QStringLiteral("kitchen_1.ktch"))));

    const QList<QStringList> commands = {
        {"backup", "kitchen"}, {"restore", "kitchen_1.ktch"}, {"compact", "kitchen"}};
    const int killsPerCommand = 30;
    int kills = 0, survived = 0, finishedFirst = 0;
    QHash<QStringList, qint64> fullRun; // microseconds of a whole run
    for (const QStringList &command : commands) {
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(folder.run(folder.withFolder(command)), 0);
        const qint64 fullRunUs = clock.nsecsElapsed() / 1000;
        fullRun.insert(command, fullRunUs);

        for (int i = 0; i < killsPerCommand; ++i) {
            QProcess p;
            p.start(QStringLiteral(KOVRI_DB), folder.withFolder(command));
            QVERIFY(p.waitForStarted());
            // Moments spread over the whole run, start-up included.
            QThread::usleep(static_cast<unsigned long>(fullRunUs * i / killsPerCommand));
            p.kill();
            p.waitForFinished();
            if (p.exitStatus() == QProcess::CrashExit)
                ++kills;
            else
                ++finishedFirst;

            const QString what =
                command.join(QLatin1Char(' ')) + QStringLiteral(", kill %1").arg(i);
            QString why;
            QVERIFY2(whole(live, &why), qPrintable(what + QStringLiteral(": ") + why));
            QVERIFY2(contentHash(live) == rows, qPrintable(what));
            for (const QString &name : Kovri::Backup::listCopies(folder.backupFolder()).names)
                QVERIFY2(whole(folder.copy(name), &why),
                         qPrintable(what + QStringLiteral(": ") + why));
            if (p.exitStatus() == QProcess::CrashExit)
                ++survived;
        }
    }
    // The litter of killed runs (copies under temporary names, unpacking
    // folders, their journals, a compaction's file) goes with the next run
    // of the tool, once their process has ended.
    // Each run is killed as soon as it has left something behind, so a slow
    // or loaded machine makes litter as surely as a fast one.
    QStringList litter = leftovers(folder);
    for (int i = 0; i < 20 && litter.size() < 2; ++i) {
        for (const QStringList &command : commands) {
            QProcess p;
            p.start(QStringLiteral(KOVRI_DB), folder.withFolder(command));
            QVERIFY(p.waitForStarted());
            while (p.state() == QProcess::Running && leftovers(folder).size() <= litter.size())
                p.waitForFinished(1);
            p.kill();
            p.waitForFinished();
        }
        litter = leftovers(folder);
    }
    QVERIFY2(!litter.isEmpty(), "no run was killed halfway");
    QCOMPARE(folder.run(folder.withFolder({"list"})), 0);
    QCOMPARE(leftovers(folder), QStringList{});
    qInfo("kills survived: %d of %d (%d runs ended before their kill)", survived, kills,
          finishedFirst);
    QCOMPARE(survived, kills);
    QVERIFY(kills >= commands.size() * killsPerCommand / 2);
}

// kovri-db import killed at moments spread over its run: the live file holds
// either none of the exchange file's recipes or all of them, and so does
// every look at it while the import runs.
void TestKillSafety::killedImportLeavesTheOldOrTheNewCatalogue()
{
    ToolFolder folder;
    const QString live = folder.live(QStringLiteral("kitchen.ktch"));
    const QString exchange = folder.path() + QStringLiteral("new.ktb");
    Schema::create(Schema::Database::Kitchen, exchange, Fixture::kitchenPassword);
    const int added = 6000;
    {
        auto c = Fixture::open(exchange);
        Transaction t(*c);
        c->exec(QStringLiteral("insert into ingr (ingr, naz) values (1, 'Мука')"));
        for (int i = 0; i < added; ++i) {
            c->exec(QStringLiteral("insert into recept (naz, opis) values (:n, :o)"),
                    {{"n", QStringLiteral("Новый %1").arg(i)},
                     {"o", QStringLiteral("Описание %1 ").arg(i).repeated(120)}});
            c->exec(QStringLiteral("insert into sostav (recept, ingr, kolvo) values (:r, 1, 2)"),
                    {{"r", c->lastInsertRowId()}});
        }
        t.commit();
    }
    const QString pristine = folder.path() + QStringLiteral("pristine.ktch");
    QVERIFY(QFile::copy(live, pristine));
    auto recipes = [&] {
        return Fixture::open(live)->scalar(QStringLiteral("select count(*) from recept")).toInt();
    };
    const int before = recipes();
    auto reset = [&] {
        QFile::remove(live + QStringLiteral("-journal"));
        QFile::remove(live);
        return QFile::copy(pristine, live);
    };
    const QStringList command = folder.withFolder({"import", "kitchen", exchange});
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(folder.run(command), 0);
    const qint64 fullRunMs = clock.elapsed();
    QCOMPARE(recipes(), before + added);

    const int runs = 8;
    int kills = 0, looks = 0, busyLooks = 0;
    for (int i = 0; i < runs; ++i) {
        QVERIFY(reset());
        const QString what = QStringLiteral("kill %1").arg(i);
        auto look = Fixture::open(live);
        auto sound = [&] {
            int count = 0;
            try {
                count = look->scalar(QStringLiteral("select count(*) from recept")).toInt();
            } catch (const Kovri::DbError &e) {
                // Once the import's changes outgrow its cache it holds the file
                // to itself until it commits; a look then waits its two seconds
                // and is told the file is busy, which is no wrong answer.
                ++busyLooks;
                return e.message().contains(QStringLiteral("занята"));
            }
            ++looks;
            return count == before || count == before + added;
        };
        QProcess p;
        p.start(QStringLiteral(KOVRI_DB), command);
        QVERIFY(p.waitForStarted());
        // Moments spread over the run, looking at the catalogue meanwhile as
        // the program's window would.
        const qint64 killAt = fullRunMs * (i + 1) / (runs + 1);
        QElapsedTimer since;
        since.start();
        while (since.elapsed() < killAt && p.state() == QProcess::Running) {
            QVERIFY2(sound(), qPrintable(what));
            p.waitForFinished(5);
        }
        p.kill();
        p.waitForFinished();
        look.reset();
        QString why;
        QVERIFY2(whole(live, &why), qPrintable(what + QStringLiteral(": ") + why));
        const int count = recipes();
        QVERIFY2(count == before || count == before + added,
                 qPrintable(what + QStringLiteral(": %1 recipes").arg(count)));
        kills += p.exitStatus() == QProcess::CrashExit;
    }
    qInfo("imports killed: %d of %d, %d looks, %d told busy", kills, runs, looks, busyLooks);
    QVERIFY(kills > 0);
}

QTEST_GUILESS_MAIN(TestKillSafety)
#include "tst_killsafety.moc"
