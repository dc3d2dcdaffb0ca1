// The settings window's tab "Инет" in the running program against a small
// update server on 127.0.0.1 (updateserver.py beside this file): the list
// against the done list, downloads resumed after a cut and after "прервать",
// the kilobyte counter, names taken from list lines (short, long, missing,
// hostile), "Обновить" with and without the archiver, archives that hold
// what no update carries, a full update into the
// databases, the notices and the new-version check.

#include "tests/maintenance/updatetab.h"
#include "tests/support/archives.h"

#include "catalogues/recipespage.h"
#include "controls/datasetgrid.h"
#include "data/inifile.h"
#include "maintenance/exchangepages.h"

#include <QTabWidget>
#include <QTimer>

using namespace UpdateTab;

// QTest::addColumn() and QFETCH carry a column's values through Qt's meta-type system, so the list
// of archive entries is declared to it for the "entries" column of hostileArchiveUnpacksNothing().
Q_DECLARE_METATYPE(QList<TestArchives::ArchiveEntry>)

class TestUpdatePages : public QObject, public TabFixture
{
    Q_OBJECT

private slots:
    // Sizes are checked as shown text, such as "2,9 Кб" with a decimal comma. Setting the default
    // locale once, before the first test, keeps those texts the same whatever locale the machine
    // runs under.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    // QtTest calls init() and cleanup() around each data row as well as around a test without
    // rows, so a row starts from setUp() and not from what the row before it left behind.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The text given to start() becomes the done list, db/down/list.ini. Line a is in it, so of
    // the two lines the server lists only b may be offered.
    void listOffersLinesNotDone()
    {
        const QString a = m_server->url(QStringLiteral("get.php?file=upd01.rar"));
        const QString b = m_server->url(QStringLiteral("get.php?file=upd02.rar"));
        m_server->putList({a, b});
        start(a.toLatin1() + "\r\n");
        QVERIFY(!enabled("Button13"));
        QVERIFY(!enabled("Button15"));
        fetch();
        QCOMPARE(offerTexts(), (QStringList{header, QStringLiteral("upd02.rar")}));
        // Offers and tips run in parallel: entry 0 is the header, with an empty tip, and the lines
        // follow from 1. The text shows the short name, while the tip holds the whole list line.
        QCOMPARE(offerTips(), (QStringList{QString(), b}));
        QCOMPARE(labelText("Label45"), QStringLiteral("Связь с сервером установлена"));
        QVERIFY(enabled("Button13"));
        QVERIFY(!enabled("Button15"));
        // The server's address and the list path reach the settings.
        QCOMPARE(settings()->updateServer(), m_server->url());
        QCOMPARE(settings()->updateList(), QStringLiteral("files/up.cfg"));
        // The list is read and removed; the bootstrap file stays.
        QVERIFY(!QFileInfo::exists(down(QStringLiteral("update.cfg"))));
        QCOMPARE(readAll(down(QStringLiteral("ktch.ini"))), m_server->url().toLatin1() + "\r\n");
        // The request for st.php may reach the server after fetch() has returned, so it is waited
        // for. The copy of the requests is taken after that.
        QTRY_VERIFY(m_server->paths().contains(QStringLiteral("/download/st.php")));
        QList<QStringList> r = m_server->requests();
        // The version check is sent on its own and may land between the update's requests. With it
        // taken out, places 0 and 1 are the bootstrap file and the list, in the order they must be
        // fetched.
        r.removeIf(
            [](const QStringList &q) { return q.value(0) == QLatin1String("/newversion.php"); });
        QCOMPARE(r.value(0).value(0), QStringLiteral("/ktch.ini"));
        QCOMPARE(r.value(0).value(2), QStringLiteral("IExplorer"));
        QCOMPARE(r.value(1).value(0), QStringLiteral("/files/up.cfg"));
        QCOMPARE(r.value(1).value(2), QStringLiteral("IExplorer"));
    }

    void listOfDoneLinesShowsOnlyTheHeader()
    {
        const QString a = m_server->url(QStringLiteral("get.php?file=upd01.rar"));
        const QString b = m_server->url(QStringLiteral("get.php?file=upd02.rar"));
        m_server->putList({a, b});
        start(a.toLatin1() + "\r\n" + b.toLatin1() + "\r\n");
        fetch();
        QCOMPARE(offerTexts(), QStringList{header});
        // "Загрузить" keeps its state: still off.
        QVERIFY(!enabled("Button13"));
    }

    // The files are put one by one instead of with putList(), so that the list opens with a line
    // of HTML where the header belongs. The second line is a sound address, yet it must not be
    // offered: without its header the list is refused whole.
    void listWithoutHeaderIsRefused()
    {
        m_server->put(QStringLiteral("ktch.ini"), m_server->url().toLatin1() + "\r\n");
        m_server->put(QStringLiteral("files/up.cfg"),
                      "<html>moved</html>\r\n" +
                          m_server->url(QStringLiteral("get.php?file=a.rar")).toLatin1() + "\r\n");
        start();
        fetch();
        QCOMPARE(offerTexts(), QStringList());
        QVERIFY(!enabled("Button13"));
    }

    // The first two rows fail at the bootstrap file. The other two get that file and fail at the
    // address on its first line, once for its scheme and once because nobody answers there. The
    // user sees the same status for all four. An empty serverLine means that no ktch.ini is put by
    // the row.
    void unreachableServers_data()
    {
        QTest::addColumn<QString>("bootstrap");
        QTest::addColumn<QString>("serverLine"); // the bootstrap's first line
        QTest::addColumn<QString>("status");
        QTest::newRow("no bootstrap file")
            << "missing.ini" << QString() << "Нет доступа к ресурсам обновлений";
        QTest::newRow("nobody listening")
            << "http://127.0.0.1:9/ktch.ini" << QString() << "Нет доступа к ресурсам обновлений";
        QTest::newRow("server line not a web address") << "ktch.ini"
                                                       << "file:///etc/"
                                                       << "Нет доступа к ресурсам обновлений";
        QTest::newRow("no list on the server") << "ktch.ini"
                                               << "http://127.0.0.1:9/"
                                               << "Нет доступа к ресурсам обновлений";
    }
    void unreachableServers()
    {
        QFETCH(QString, bootstrap);
        QFETCH(QString, serverLine);
        QFETCH(QString, status);
        if (!serverLine.isEmpty())
            m_server->put(QStringLiteral("ktch.ini"), serverLine.toLatin1() + "\r\n");
        start();
        // Rows are built before init() runs for them, so they hold a bare file name and the test
        // server's address is added here. A bootstrap that already starts with "http" is used as
        // it stands.
        if (!bootstrap.startsWith(QLatin1String("http")))
            bootstrap = m_server->url(bootstrap);
        // The address is changed in the running program's settings, after start() and before
        // fetch(), which has to pick it up from there.
        settings()->iniFile()->writeString(QStringLiteral("inet"), QStringLiteral("bootup"),
                                           bootstrap);
        fetch();
        QCOMPARE(labelText("Label45"), status);
        QCOMPARE(offerTexts(), QStringList());
        QVERIFY(!enabled("Button13"));
        QVERIFY(!QFileInfo::exists(down(QStringLiteral("update.cfg"))));
    }

    // The size after a name is that of the file in db/down, not of the archive on the server.
    // Before the download upd01.rar is absent and shows its name alone, and the 1024 bytes of
    // upd02.rar show as 1,0 Кб. The third line has no '=' to take a name from, so it is shown
    // whole and gets no size.
    void offersShowNamesAndSizes()
    {
        m_server->put(QStringLiteral("files/upd01.rar"), randomBytes(3000));
        m_server->put(QStringLiteral("files/upd02.rar"), randomBytes(5000));
        const QStringList lines{m_server->url(QStringLiteral("get.php?file=upd01.rar")),
                                m_server->url(QStringLiteral("get.php?file=upd02.rar")),
                                m_server->url(QStringLiteral("files/plain.rar"))};
        m_server->putList(lines);
        start();
        // Broken off in an earlier run.
        m_folder->writeFile(
            QStringLiteral("db/down/upd02.rar"),
            readAll(m_server->root() + QStringLiteral("www/files/upd02.rar")).left(1024));
        fetch();
        QCOMPARE(offerTexts(), (QStringList{header, "upd01.rar", "upd02.rar — 1,0 Кб", lines[2]}));
        QCOMPARE(offerTips(), (QStringList{QString(), lines[0], lines[1], lines[2]}));
        // The partial file holds the archive's own first 1024 bytes, so resuming it gives the
        // whole archive. The sizes then become 3000 / 1024 = 2,9 and 5000 / 1024 = 4,9.
        download();
        QCOMPARE(offerTexts(),
                 (QStringList{header, "upd01.rar — 2,9 Кб", "upd02.rar — 4,9 Кб", lines[2]}));
        QCOMPARE(offerTips(), (QStringList{QString(), lines[0], lines[1], lines[2]}));
    }

    // Both rows end with the same bytes on disk, so only the two labels tell a file that came now
    // from one that was there before. The "4 Кб" for 3000 bytes is a count of reads, not a rounded
    // size: 1024, 1024, 952 and the empty read that ends the body.
    void statusAfterADownload_data()
    {
        QTest::addColumn<bool>("alreadyHere");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("fileStatus");
        QTest::newRow("a small file came")
            << false << QStringLiteral("Загружено 4 Кб") << QStringLiteral(" Успешно...");
        QTest::newRow("every file already here") << true << QStringLiteral("обновлений нет... ")
                                                 << QStringLiteral("все файлы уже загружены");
    }
    void statusAfterADownload()
    {
        QFETCH(bool, alreadyHere);
        QFETCH(QString, status);
        QFETCH(QString, fileStatus);
        const QByteArray a = randomBytes(3000);
        m_server->put(QStringLiteral("files/upd01.rar"), a);
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar"))});
        start();
        if (alreadyHere)
            m_folder->writeFile(QStringLiteral("db/down/upd01.rar"), a);
        fetch();
        download();
        QCOMPARE(labelText("Label45"), status);
        QCOMPARE(labelText("Label52"), fileStatus);
        QCOMPARE(readAll(down(QStringLiteral("upd01.rar"))), a);
    }

    // Without the done list there is no telling which lines are new, so the fetch must end with
    // one error that names the file, and offer nothing. The file is removed after start(), which
    // is what writes it.
    void missingDoneListStopsWithFileError()
    {
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar"))});
        start();
        QFile::remove(down(QStringLiteral("list.ini")));
        fetch();
        QTRY_COMPARE(m_program->messages.errors().size(), 1);
        QVERIFY2(m_program->messages.errors().first().contains(QStringLiteral("list.ini")),
                 qPrintable(m_program->messages.errors().first()));
        QCOMPARE(offerTexts(), QStringList());
    }

    // "Обновить" is pressed with no archive in db/down. Lines without a file are still recorded as
    // done, the one without a name among them, and no message appears. This differs from an
    // archive that is there but cannot be unpacked: see brokenArchiveIsOfferedAgain().
    void applyBeforeDownloadRecordsEveryLine()
    {
        const QStringList lines{m_server->url(QStringLiteral("get.php?file=upd01.rar")),
                                m_server->url(QStringLiteral("get.php?file=upd02.rar")),
                                m_server->url(QStringLiteral("files/plain.rar"))};
        m_server->putList(lines);
        start();
        fetch();
        QCOMPARE(offerTexts().size(), 4);
        press("Button14");
        QCOMPARE(labelText("Label45"), QStringLiteral("обновление завершено"));
        QCOMPARE(settings()->pages()->currentIndex(), 14);
        // The done list takes the lines in the order of the server's list, each ended by CR LF.
        // The next fetch compares against these same lines, which is why it then offers the header
        // alone.
        QCOMPARE(QString::fromLatin1(readAll(down(QStringLiteral("list.ini")))),
                 lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QVERIFY(m_program->messages.all().isEmpty());
        QTRY_VERIFY(m_server->paths().contains(QStringLiteral("/download/st3.php")));
        // Nothing is offered again.
        fetch();
        QCOMPARE(offerTexts(), QStringList{header});
    }

    // The name is what follows the '=' in the line, cut to its last 20 characters.
    // "recipes_of_the_week_2026_12.rar" has 31, so the first 11, "recipes_of_", go and
    // "the_week_2026_12.rar" is left, with its extension whole.
    void namesFromListLines_data()
    {
        QTest::addColumn<QString>("query");  // after the server's address
        QTest::addColumn<QString>("stored"); // the name in db/down; empty: skipped
        QTest::newRow("short name") << "get.php?file=upd01.rar"
                                    << "upd01.rar";
        QTest::newRow("longer than 20: its last 20")
            << "get.php?file=recipes_of_the_week_2026_12.rar"
            << "the_week_2026_12.rar";
        QTest::newRow("no '=': empty name, skipped") << "files/upd01.rar" << QString();
    }
    void namesFromListLines()
    {
        QFETCH(QString, query);
        QFETCH(QString, stored);
        const QByteArray bytes = randomBytes(3000);
        m_server->put(QStringLiteral("files/upd01.rar"), bytes);
        m_server->put(QStringLiteral("files/recipes_of_the_week_2026_12.rar"), bytes);
        m_server->putList({m_server->url(query)});
        start();
        fetch();
        download();
        if (stored.isEmpty()) {
            // The bootstrap file from fetch() is all that may be found, and the server must not
            // have been asked for the archive although it has it: a line without a name is dropped
            // before any request, and counted in the label.
            QCOMPARE(downloaded(), QStringList{QStringLiteral("ktch.ini")});
            QVERIFY(!m_server->paths().contains(QStringLiteral("/files/upd01.rar")));
            QCOMPARE(labelText("Label52"), QStringLiteral("пропущено строк: 1"));
        } else {
            QCOMPARE(stored.size() <= 20, true);
            QCOMPARE(readAll(down(stored)), bytes);
            QCOMPARE(labelText("Label52"), QStringLiteral(" Успешно..."));
            // 3000 bytes: two blocks, the rest and the empty read.
            QCOMPARE(labelText("Label45"), QStringLiteral("Загружено 4 Кб"));
        }
    }

    // The lines fail for three different reasons: a name that leads out of db/down, an address
    // that is not a web one although its name x.rar is harmless, and a name that belongs to the
    // tab's own files. "KTCH.INI" is there because the names must be compared without regard to
    // case; on some file systems it is the same file as ktch.ini.
    void hostileLinesWriteNowhere()
    {
        m_server->put(QStringLiteral("files/x.rar"), "payload");
        const QStringList lines{
            m_server->url(QStringLiteral("get.php?file=../../x.rar")),
            m_server->url(QStringLiteral("get.php?file=/etc/x")),
            m_server->url(QStringLiteral("get.php?file=..")),
            QStringLiteral("file:///etc/hostname?file=x.rar"),
            QStringLiteral("ftp://127.0.0.1/x?file=x.rar"),
            // The tab's own files in db/down.
            m_server->url(QStringLiteral("get.php?file=list.ini")),
            m_server->url(QStringLiteral("get.php?file=KTCH.INI")),
            m_server->url(QStringLiteral("get.php?file=update.cfg")),
        };
        m_server->putList(lines);
        start();
        fetch();
        QCOMPARE(offerTexts().size(), lines.size() + 1);
        // The snapshot is taken after fetch(), which itself writes ktch.ini, so any difference
        // found later comes from "Загрузить" or "Обновить".
        const QMap<QString, qint64> before = everyFile();
        press("Button13");
        QTRY_VERIFY(enabled("Button13"));
        QCOMPARE(everyFile(), before);
        QVERIFY(!QFileInfo::exists(m_folder->file(QStringLiteral("x.rar"))));
        QCOMPARE(labelText("Label52"), QStringLiteral("пропущено строк: 8"));
        // The files are not just left unwritten: no archive request may have gone out at all,
        // since the names are judged before the server is asked.
        for (const QString &path : m_server->paths())
            QVERIFY2(!path.startsWith(QLatin1String("/get.php")), qPrintable(path));
        // "Обновить" touches no file for them either.
        press("Button14");
        QCOMPARE(labelText("Label45"), QStringLiteral("обновление завершено"));
        // "Обновить" may rewrite the done list, so list.ini is taken out of both snapshots.
        // Everything else must be as it was before the download.
        QMap<QString, qint64> after = everyFile();
        after.remove(down(QStringLiteral("list.ini")));
        QMap<QString, qint64> expected = before;
        expected.remove(down(QStringLiteral("list.ini")));
        QCOMPARE(after, expected);
    }
    // The first run leaves one file incomplete and one whole, and the second must add just what is
    // missing. A failed file does not stop the run: upd02.rar arrives in the first run although
    // upd01.rar, listed before it, used up its tries.
    void secondRunResumesIncompleteFilesOnly()
    {
        const QByteArray a = randomBytes(30000), b = randomBytes(7000);
        m_server->put(QStringLiteral("files/upd01.rar"), a);
        m_server->put(QStringLiteral("files/upd02.rar"), b);
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar")),
                           m_server->url(QStringLiteral("get.php?file=upd02.rar"))});
        // Every answer for the first file breaks after 3000 bytes.
        m_server->control(R"({"cut": {"/get.php?file=upd01.rar": {"after": 3000}}})");
        start();
        fetch();
        download();
        QCOMPARE(labelText("Label45"), QStringLiteral("не могу прочитать файл."));
        QCOMPARE(labelText("Label52"), QStringLiteral("не загружено: upd01.rar"));
        // Each try asked from what the file held, and the file holds the
        // start of the archive: 3000 bytes more for each try.
        const QStringList tries = m_server->ranges(QStringLiteral("/get.php?file=upd01.rar"));
        // A "-" in ranges() is a request without a Range header, sent while there is no file yet.
        // With four tries of 3000 bytes the file holds at least 12000 of the 30000, and these must
        // be the archive's first bytes with no gap or repeat between tries.
        QVERIFY2(tries.size() >= 4, qPrintable(tries.join(' ')));
        QCOMPARE(tries.first(), QStringLiteral("-"));
        const qint64 partial = QFileInfo(down(QStringLiteral("upd01.rar"))).size();
        QVERIFY2(partial >= 4 * 3000 && partial < a.size(), qPrintable(QString::number(partial)));
        QCOMPARE(readAll(down(QStringLiteral("upd01.rar"))), a.left(partial));
        QCOMPARE(readAll(down(QStringLiteral("upd02.rar"))), b);

        // The second run asks for the rest of the first file and nothing of
        // the second.
        m_server->control("{}");
        const int before = tries.size();
        press("Button13");
        QTRY_VERIFY_WITH_TIMEOUT(labelText("Label52") == QStringLiteral(" Успешно..."), 10000);
        // mid(before) drops the first run's requests. One request must be enough now, starting at
        // the size the file has on disk.
        QCOMPARE(m_server->ranges(QStringLiteral("/get.php?file=upd01.rar")).mid(before),
                 QStringList{QStringLiteral("bytes=%1-").arg(partial)});
        // A whole file is still asked for once, from its end: "bytes=7000-" for 7000 bytes. It is
        // then taken as complete and not fetched again, unlike the file longer than its archive in
        // partialFileNotOfThisArchive().
        QCOMPARE(m_server->ranges(QStringLiteral("/get.php?file=upd02.rar")),
                 (QStringList{"-", "bytes=7000-"}));
        QCOMPARE(readAll(down(QStringLiteral("upd01.rar"))), a);
        QCOMPARE(readAll(down(QStringLiteral("upd02.rar"))), b);
        // The rest in blocks of 1024, and one empty read for each file.
        QCOMPARE(settings()->updatePages()->readCount(),
                 int((a.size() - partial + 1023) / 1024) + 2);
        QCOMPARE(labelText("Label45"),
                 QStringLiteral("Загружено %1 Кб").arg(settings()->updatePages()->readCount()));
        QVERIFY(enabled("Button13"));
        QVERIFY(!enabled("Button15"));
        // The archive requests carry their agent and Accept header.
        for (const QStringList &q : m_server->requests())
            if (q.value(0).startsWith(QLatin1String("/get.php"))) {
                QCOMPARE(q.value(2), QStringLiteral("Mozilla"));
                QCOMPARE(q.value(3), QStringLiteral("*/*"));
            }
        QVERIFY(m_server->paths().contains(QStringLiteral("/download/st2.php")));
    }

    // The break comes at 25600 bytes, which is 25 whole blocks, so it adds no short block to the
    // count. The first answer gives 25 reads, the remaining 35400 bytes give 35, and the empty
    // read makes 61.
    void cutTransferIsResumedToTheExactBytes()
    {
        const QByteArray a = randomBytes(61000);
        m_server->put(QStringLiteral("files/upd01.rar"), a);
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar"))});
        m_server->control(R"({"cut": {"/get.php?file=upd01.rar": {"after": 25600, "times": 1}}})");
        start();
        fetch();
        download();
        QCOMPARE(m_server->ranges(QStringLiteral("/get.php?file=upd01.rar")),
                 (QStringList{"-", "bytes=25600-"}));
        QCOMPARE(readAll(down(QStringLiteral("upd01.rar"))), a);
        // 61000 bytes in blocks of 1024 and the empty read at the end.
        QCOMPARE(labelText("Label45"), QStringLiteral("Загружено 61 Кб"));
        QCOMPARE(labelText("Label52"), QStringLiteral(" Успешно..."));
        QProgressBar *bar = control<QProgressBar>("ProgressBar3");
        // The resumed answer carries only 35400 bytes, but the bar must stand for the whole file:
        // its maximum is the held part plus the rest, and its value includes what came before the
        // break.
        QCOMPARE(bar->maximum(), 61000);
        QCOMPARE(bar->value(), 61000);
    }

    // What is on disk cannot simply be continued in either row. If the server ignores the range
    // and sends all 5000 bytes, they must replace the 2000 held; appending would leave 7000. If
    // the file has 9000 bytes, no range can start there, so a second request without a range
    // fetches the archive from its beginning.
    void partialFileNotOfThisArchive_data()
    {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("partial");
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("server ignores Range: 200 and the whole file")
            << QByteArray(R"({"norange": true})") << 2000 << QStringList{"bytes=2000-"};
        QTest::newRow("file longer than the archive: 416, then anew")
            << QByteArray("{}") << 9000 << QStringList{"bytes=9000-", "-"};
    }
    void partialFileNotOfThisArchive()
    {
        QFETCH(QByteArray, control);
        QFETCH(int, partial);
        QFETCH(QStringList, ranges);
        const QByteArray a = randomBytes(5000);
        m_server->put(QStringLiteral("files/upd01.rar"), a);
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar"))});
        m_server->control(control);
        start();
        m_folder->writeFile(QStringLiteral("db/down/upd01.rar"),
                            randomBytes(partial + 1).left(partial));
        fetch();
        download();
        QCOMPARE(m_server->ranges(QStringLiteral("/get.php?file=upd01.rar")), ranges);
        QCOMPARE(readAll(down(QStringLiteral("upd01.rar"))), a);
        QCOMPARE(labelText("Label52"), QStringLiteral(" Успешно..."));
    }

    // The delay in the server's answers keeps the 400 KB transfer going long enough to be stopped
    // in the middle. The test then checks that the stop holds, and that the kept part is good
    // enough to resume from.
    void cancelStopsBeforeTheNextRead()
    {
        const QByteArray a = randomBytes(400 * 1024);
        m_server->put(QStringLiteral("files/upd01.rar"), a);
        m_server->put(QStringLiteral("files/upd02.rar"), randomBytes(2000));
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar")),
                           m_server->url(QStringLiteral("get.php?file=upd02.rar"))});
        m_server->control(R"({"delay": 0.01})");
        start();
        fetch();
        press("Button13");
        QTRY_VERIFY(enabled("Button15"));
        QVERIFY(!enabled("Button13"));
        QCOMPARE(labelText("Label52"), QStringLiteral("загрузка - upd01.rar"));
        // The window lives on: the timer shows the counter as it grows.
        QTRY_VERIFY_WITH_TIMEOUT(labelText("Label45").startsWith(QStringLiteral("загружено ")),
                                 5000);
        // More than 20 KB must be on disk before the cancel, so that the next run has something to
        // go on from and its request carries a range.
        QTRY_VERIFY(QFileInfo(down(QStringLiteral("upd01.rar"))).size() > 20 * 1024);
        press("Button15");
        // The size is read straight after the press, with no waiting in between: the cancel has to
        // take effect within the click itself.
        const qint64 kept = QFileInfo(down(QStringLiteral("upd01.rar"))).size();
        QVERIFY(labelText("Label45").startsWith(QStringLiteral("Прервано... Загружено ")));
        QCOMPARE(labelText("Label45"), QStringLiteral("Прервано... Загружено %1 Кб")
                                           .arg(settings()->updatePages()->readCount()));
        QVERIFY(enabled("Button13"));
        QVERIFY(!enabled("Button15"));
        QVERIFY(kept < a.size());
        // The event loop runs for 300 ms so that a late read, a timer tick or the start of the
        // next file would have time to show. Without this wait the checks below would repeat the
        // ones above and prove nothing more.
        QTest::qWait(300);
        // Nothing written after the cancel, no further file started.
        QCOMPARE(QFileInfo(down(QStringLiteral("upd01.rar"))).size(), kept);
        QCOMPARE(labelText("Label45"), QStringLiteral("Прервано... Загружено %1 Кб")
                                           .arg(settings()->updatePages()->readCount()));
        QVERIFY(!QFileInfo::exists(down(QStringLiteral("upd02.rar"))));
        QCOMPARE(m_server->ranges(QStringLiteral("/get.php?file=upd01.rar")), QStringList{"-"});

        // The next run goes on from there.
        m_server->control("{}");
        download();
        // Entry 0 is the request that was cancelled, so entry 1 is the next run's. It must start
        // exactly at the size kept, or the archive would end up with a gap or a repeated piece.
        QCOMPARE(m_server->ranges(QStringLiteral("/get.php?file=upd01.rar")).value(1),
                 QStringLiteral("bytes=%1-").arg(kept));
        QCOMPARE(readAll(down(QStringLiteral("upd01.rar"))), a);
        QVERIFY(QFileInfo::exists(down(QStringLiteral("upd02.rar"))));
    }

    // The false given to start() leaves the program without an archiver. "Обновить" must then
    // change nothing: the done list and the recipes stay as they were, the archive stays in
    // db/down, and the button remains on, so that the user can point to the archiver as the
    // message asks and try again.
    void applyWithoutArchiverStops()
    {
        const QString kitchen = m_folder->file(QStringLiteral("upd01.ktb"));
        Fixture::make(Schema::Database::Kitchen, kitchen, Fixture::kitchenPassword,
                      {"insert into recept (naz, data) values ('Плов', '2020-01-01')"});
        packArchive(QStringLiteral("upd01.rar"), {kitchen});
        m_server->putList({m_server->url(QStringLiteral("get.php?file=upd01.rar"))});
        start(QByteArray("http://example.org/?f=old.rar\r\n"), false);
        const int before = recipeRows();
        fetch();
        download();
        QVERIFY(QFileInfo::exists(down(QStringLiteral("upd01.rar"))));
        press("Button14");
        QCOMPARE(m_program->messages.messages(),
                 QStringList{"Не найден файл rar.exe для распаковки базы\nУкажите местоположение "
                             "файла или воспользуйтесь ручной загрузкой данных"});
        QCOMPARE(settings()->pages()->currentIndex(), 9);
        QCOMPARE(readAll(down(QStringLiteral("list.ini"))),
                 QByteArray("http://example.org/?f=old.rar\r\n"));
        // The exchange pages are shared with manual loading, so an update that stops early must
        // not leave them in download mode or with Button10 hidden.
        QVERIFY(!settings()->exchangePages()->downloadMode());
        QVERIFY(!control<QPushButton>("Button10")->isHidden());
        QCOMPARE(recipeRows(), before);
        QVERIFY(enabled("Button14"));
    }

    // Two archives cover the three databases: upd01.rar has the kitchen one, upd02.rar the
    // aquarium and flora ones. The files inside must bear their archive's name, as upd02.aqb does
    // in upd02.rar; under another name the archive would be refused, as the rows of
    // hostileArchiveUnpacksNothing() show.
    void fullUpdateImportsTheRecords()
    {
        const QString kitchen = m_folder->file(QStringLiteral("upd01.ktb"));
        Fixture::make(Schema::Database::Kitchen, kitchen, Fixture::kitchenPassword,
                      {"insert into recept (naz, data) values ('Плов', '2020-01-01'), "
                       "('Щи кислые', '2020-01-01')"});
        const QString aqua = m_folder->file(QStringLiteral("upd02.aqb"));
        Fixture::make(Schema::Database::Aquarium, aqua, Fixture::aquaPassword,
                      {"insert into sem (sem, semm, tip) values ('Лабиринтовые', 3, 1)",
                       "insert into a (Naz, Rus, sem, Data) values ('Betta splendens', "
                       "'Петушок', 3, '2020-01-01')"});
        const QString flora = m_folder->file(QStringLiteral("upd02.flb"));
        Fixture::make(Schema::Database::Flora, flora, Fixture::aquaPassword,
                      {"insert into flora (rus, lat, data) values ('Фикус', 'Ficus', "
                       "'2020-01-01')"});
        // packArchive() both puts the archive on the server and returns its bytes. They are
        // compared with the downloaded file before "Обновить", which deletes it.
        const QByteArray first = packArchive(QStringLiteral("upd01.rar"), {kitchen});
        packArchive(QStringLiteral("upd02.rar"), {aqua, flora});
        // An empty result means that packing failed. Stopping here shows that cause instead of a
        // confusing failure in the import.
        QVERIFY(!first.isEmpty());
        const QStringList lines{m_server->url(QStringLiteral("get.php?file=upd01.rar")),
                                m_server->url(QStringLiteral("get.php?file=upd02.rar"))};
        m_server->putList(lines);
        start();
        // The row counts are taken from the running program before the update, and the checks look
        // at the difference, so they don't depend on how many records the fixture databases start
        // with.
        const int recipes = recipeRows();
        const int fish = Kovri::app().Form1->fishGrid->model()->rowCount();
        fetch();
        download();
        QCOMPARE(readAll(down(QStringLiteral("upd01.rar"))), first);
        press("Button14");
        QVERIFY2(m_program->messages.all().isEmpty(),
                 qPrintable(m_program->messages.all().join('\n')));
        QCOMPARE(recipeRows(), recipes + 2);
        QCOMPARE(Kovri::app().Form1->fishGrid->model()->rowCount(), fish + 1);
        // The houseplants came last: their counter stays shown.
        QCOMPARE(labelText("Label29"), QStringLiteral("Растений - 1"));
        QCOMPARE(labelText("Label45"), QStringLiteral("обновление завершено"));
        QCOMPARE(labelText("Label23"), QString());
        QCOMPARE(labelText("Label24"), QString());
        QCOMPARE(settings()->pages()->currentIndex(), 14);
        QVERIFY(!settings()->exchangePages()->downloadMode());
        QCOMPARE(QString::fromLatin1(readAll(down(QStringLiteral("list.ini")))),
                 lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        // The archives and what came out of them are gone.
        QCOMPARE(downloaded(), QStringList{QStringLiteral("ktch.ini")});
        // A second fetch closes the circle: both lines are in the done list now, so the server's
        // unchanged list gives the header alone.
        fetch();
        QCOMPARE(offerTexts(), QStringList{header});
    }

    // The 4000 random bytes download without trouble and fail only at unpacking. The update still
    // runs to its end, but the line is left out of the done list, so a later fetch can offer it
    // again.
    void brokenArchiveIsOfferedAgain()
    {
        m_server->put(QStringLiteral("files/upd01.rar"), randomBytes(4000));
        const QString line = m_server->url(QStringLiteral("get.php?file=upd01.rar"));
        m_server->putList({line});
        start();
        fetch();
        download();
        press("Button14");
        QCOMPARE(labelText("Label45"), QStringLiteral("обновление завершено"));
        QCOMPARE(labelText("Label52"), QStringLiteral("не распакованы: upd01.rar"));
        QCOMPARE(readAll(down(QStringLiteral("list.ini"))), QByteArray());
    }

    // The archiver unpacks into db/down, beside the done list and the other
    // downloads, answering yes to every question: an archive that holds
    // anything but the exchange files of its name, or more than their
    // database may take, is refused before it runs.
    void hostileArchiveUnpacksNothing_data()
    {
        using namespace TestArchives;
        using Entries = QList<ArchiveEntry>;
        QTest::addColumn<Entries>("entries");
        // The reason is a piece of the expected message, so a row passes only if the archive is
        // refused for its own fault and not for some other one.
        QTest::addColumn<QString>("reason");
        const QByteArray list = "http://127.0.0.1/?file=evil.rar\r\n";
        QTest::newRow("the done list") << Entries{file("list.ini", list)} << "list.ini";
        // The first entry is a permitted one. A single bad entry is enough to refuse the whole
        // archive, and upd01.ktb must not be unpacked from it either.
        QTest::newRow("the done list in a folder")
            << Entries{file("upd01.ktb", "x"), file("down/list.ini", list)}
            << "«down/list.ini» записан с папкой";
        // A backslash counts as a folder separator just as the slash in the next row does,
        // whatever the system the test runs on.
        QTest::newRow("a Windows folder")
            << Entries{file("..\\..\\ktch.ini", "[first]")} << "записан с папкой";
        QTest::newRow("the folder above")
            << Entries{file("../../ktch.ini", "[first]")} << "записан с папкой";
        // Besides production.txt, the permitted names are built from the archive's own, so
        // upd01.rar may not carry a file of upd02. Here the entry has the name of another download
        // lying in db/down, which unpacking would overwrite.
        QTest::newRow("the next download")
            << Entries{file("upd02.rar", "other")}
            << "upd02.rar, а обновление может нести только production.txt, upd01.aqb, upd01.flb, "
               "upd01.ktb";
        // The literal is split because a hex escape takes in all the hex digits that follow: in
        // "\x7fELF" the E would become part of the number.
        QTest::newRow("a program") << Entries{file("web.so", "\x7f"
                                                             "ELF")}
                                   << "web.so";
        // The name is a permitted one, so a check of names alone would let it through. From
        // db/down the link leads to db/kitchen.ktch, outside the folder. The hard link in the next
        // row is refused too, although its target is a permitted file of the same archive.
        QTest::newRow("a link") << Entries{symbolicLink("upd01.ktb", "../kitchen.ktch")}
                                << "«upd01.ktb» не является файлом";
        QTest::newRow("a hard link")
            << Entries{file("upd01.aqb", "x"), hardLink("upd01.ktb", "upd01.aqb")}
            << "«upd01.ktb» не является файлом";
        QTest::newRow("a folder") << Entries{folder("db/")} << "«db/» не является файлом";
        QTest::newRow("a name twice")
            << Entries{file("upd01.ktb", "x"), file("upd01.ktb", "y")} << "записан дважды";
        // Stated as 3 MiB, a few bytes packed: over the setting of 1 MB.
        QTest::newRow("larger than the database may take")
            << Entries{sparse("upd01.ktb", "SQLite", 3 * 1024 * 1024)} << "upd01.ktb больше 1,0 МБ";
    }
    void hostileArchiveUnpacksNothing()
    {
        QFETCH(QList<TestArchives::ArchiveEntry>, entries);
        QFETCH(QString, reason);
        // A gzipped tar is sent under a .rar name. productionDataComesWithAnUpdate() has such an
        // archive unpacked, so the refusal here is due to the entries and not to the format.
        m_server->put(QStringLiteral("files/upd01.rar"), TestArchives::tarGz(entries));
        const QString line = m_server->url(QStringLiteral("get.php?file=upd01.rar"));
        m_server->putList({line});
        const QByteArray doneList = "http://example.org/?f=old.rar\r\n";
        // The setting lowers the limit for unpacked data to 1 MB, so the row with a stated size of
        // 3 MiB exceeds it without a large file having to be made.
        start(doneList, true, {{"copy/unpackmb", "1"}});
        fetch();
        download();
        m_folder->writeFile(QStringLiteral("db/down/upd02.rar"), "the next download");
        // upd02.rar is written before this snapshot, and the refused upd01.rar is in it as well.
        // Equality afterwards therefore means that nothing was added, that the other download is
        // untouched, and that the refused archive itself was kept.
        const QMap<QString, qint64> before = everyFile();
        const int recipes = recipeRows();
        press("Button14");
        QCOMPARE(m_program->messages.all().size(), 1);
        const QString message = m_program->messages.all().constFirst();
        QVERIFY2(message.contains(reason) && message.contains(QStringLiteral("upd01.rar")) &&
                     message.contains(QStringLiteral("архив не распакован")),
                 qPrintable(message));
        QCOMPARE(labelText("Label52"), QStringLiteral("не распакованы: upd01.rar"));
        QCOMPARE(labelText("Label45"), QStringLiteral("обновление завершено"));
        QCOMPARE(everyFile(), before);
        QCOMPARE(readAll(down(QStringLiteral("list.ini"))), doneList);
        QCOMPARE(readAll(down(QStringLiteral("upd02.rar"))), QByteArray("the next download"));
        QCOMPARE(recipeRows(), recipes);
    }

    // A newer decree of the production calendar comes in an update archive as production.txt:
    // its years go into db/production.txt beside those already there; a file with a line that
    // cannot be read is refused whole, said, and offered again.
    void productionDataComesWithAnUpdate_data()
    {
        // An empty message marks a row that must be taken; the other two are refused, and their
        // result and status stay empty because the test then expects the old file unchanged.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("result"); // db/production.txt afterwards
        QTest::addColumn<QString>("status");
        // The user's own comment and the year 2015 stay, and 2027 goes after them. The file is
        // written out anew, with blank lines between the parts, and the comment from the update's
        // file is not carried over.
        QTest::newRow("a new year")
            << QByteArray("# новый год\n2027: постановление на пробу\n2027-01-02 > 2027-05-04\n")
            << QString()
            << QByteArray("# свои данные\n\n2015: своё\n2015-01-03 > 2015-01-09\n\n"
                          "2027: постановление на пробу\n2027-01-02 > 2027-05-04\n")
            << "производственный календарь: 2027 год";
        // A year that is already there is replaced as a whole, not merged: the old move of
        // 2015-01-03 disappears although the new data has no line for that day.
        QTest::newRow("a year again")
            << QByteArray("2015: поправка\n2015-01-04 > 2015-05-04\n") << QString()
            << QByteArray("# свои данные\n\n2015: поправка\n2015-01-04 > 2015-05-04\n")
            << "производственный календарь: 2015 год";
        // The line has the same form as in the first row, and only the date after '>' differs, so
        // the dates themselves are judged too. Lines are counted from 1 with the year's heading
        // included, hence "строка 2".
        QTest::newRow("a bad line")
            << QByteArray("2027: постановление на пробу\n2027-01-02 > 2027-01-03\n")
            << "строка 2 не читается" << QByteArray() << QString();
        QTest::newRow("no year") << QByteArray("# только слова\n") << "нет ни одного года"
                                 << QByteArray() << QString();
    }
    void productionDataComesWithAnUpdate()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        QFETCH(QByteArray, result);
        QFETCH(QString, status);
        // The user's file has no blank line after its comment, while the expected results do. That
        // difference shows whether the file was rewritten, so a refused update must leave these
        // bytes exactly as they are.
        const QByteArray mine = "# свои данные\n2015: своё\n2015-01-03 > 2015-01-09\n";
        m_folder->writeFile(QStringLiteral("db/production.txt"), mine);
        m_server->put(QStringLiteral("files/upd01.rar"),
                      TestArchives::tarGz({TestArchives::file("production.txt", data)}));
        const QString line = m_server->url(QStringLiteral("get.php?file=upd01.rar"));
        m_server->putList({line});
        start();
        fetch();
        download();
        press("Button14");
        QCOMPARE(labelText("Label45"), QStringLiteral("обновление завершено"));
        // The unpacked copy in db/down must be gone in both cases, taken or refused.
        QVERIFY(!QFileInfo::exists(down(QStringLiteral("production.txt"))));
        const QByteArray done = readAll(down(QStringLiteral("list.ini")));
        if (message.isEmpty()) {
            QCOMPARE(m_program->messages.all(), QStringList());
            QCOMPARE(readAll(m_folder->file(QStringLiteral("db/production.txt"))), result);
            QCOMPARE(labelText("Label52"), status);
            // The line counts as done only when the data was taken. After a refusal the list stays
            // empty, and the archive is offered again.
            QCOMPARE(done, line.toLatin1() + "\r\n");
        } else {
            QCOMPARE(m_program->messages.all().size(), 1);
            QVERIFY2(m_program->messages.all().constFirst().contains(message),
                     qPrintable(m_program->messages.all().constFirst()));
            QCOMPARE(readAll(m_folder->file(QStringLiteral("db/production.txt"))), mine);
            QCOMPARE(done, QByteArray());
        }
    }

    // The program asks newversion.php in both rows. It is being led on from there to
    // newversion2.php that means a newer version, so an ordinary answer from the first page must
    // give no notice.
    void newVersionNoticeFollowsTheRedirectOnly_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("this is the last version") << false;
        QTest::newRow("led on to newversion2.php") << true;
    }
    void newVersionNoticeFollowsTheRedirectOnly()
    {
        QFETCH(bool, newer);
        m_server->control(newer ? QByteArray(R"({"newer": true})") : QByteArray("{}"));
        start();
        MainWindow *form1 = Kovri::app().Form1;
        // The program may have made a check already while starting, so the test notes the count
        // and waits for one more, which the return to the main window must cause.
        const int checks = m_server->paths().count(QStringLiteral("/newversion.php"));
        // Back to the main window from the settings window.
        settings()->close();
        form1->activateWindow();
        QTRY_VERIFY(m_server->paths().count(QStringLiteral("/newversion.php")) > checks);
        if (newer) {
            QTRY_COMPARE(form1->StatusBar1->panelText(0), QStringLiteral("Найдена новая версия "));
            QCOMPARE(form1->StatusBar1->panelText(1), m_server->url());
        } else {
            // That nothing appears cannot be waited for, so the answer gets 200 ms to arrive and
            // be handled before the status bar is looked at.
            QTest::qWait(200);
            QVERIFY(form1->StatusBar1->panelText(0) != QStringLiteral("Найдена новая версия "));
            QVERIFY(!m_server->paths().contains(QStringLiteral("/newversion2.php")));
        }
    }
};

// The class is declared in a .cpp file, so the moc code for its Q_OBJECT is included at the end,
// after the class it refers to. Without it the program would not link.
QTEST_MAIN(TestUpdatePages)
#include "tst_updatepages.moc"
