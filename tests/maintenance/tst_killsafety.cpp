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
    QStringList litter = leftovers(folder);
    for (int i = 0; i < 20 && litter.size() < 2; ++i) {
        for (const QStringList &command : commands) {
            QProcess p;
            p.start(QStringLiteral(KOVRI_DB), folder.withFolder(command));
            QVERIFY(p.waitForStarted());
            QThread::usleep(static_cast<unsigned long>(fullRun.value(command) * (i % 4 + 2) / 6));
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

QTEST_GUILESS_MAIN(TestKillSafety)
#include "tst_killsafety.moc"
