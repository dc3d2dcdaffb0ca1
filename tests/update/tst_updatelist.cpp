// The update list with no window: the download file name of a line, which
// names and addresses are taken, the joining of server addresses as a web
// browser reads them, and the lines of a list file.

#include "update/updatelist.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Kovri;

// Each table is followed by the slot that reads it. Most slots pass text straight to a function of
// Update; linesOfAFile() goes through a real file, and listReaderCaps() feeds a reader block by
// block.
class TestUpdateList : public QObject
{
    Q_OBJECT

private slots:
    void downloadFileName_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        QTest::newRow("short") << QByteArray("http://h/get.php?file=upd01.rar") << "upd01.rar"
                               << "upd01";
        // 16 letters and ".rar" make exactly 20 characters, the longest name that is kept whole.
        QTest::newRow("exactly 20")
            << QByteArray("http://h/g?f=abcdefghijklmnop.rar") << "abcdefghijklmnop.rar"
            << "abcdefghijklmnop";
        // The name has 31 characters, so the first 11, "recipes_of_", are dropped and the last 20
        // remain.
        QTest::newRow("longer: last 20")
            << QByteArray("http://h/g?f=recipes_of_the_week_2026_12.rar") << "the_week_2026_12.rar"
            << "the_week_2026_12";
        // Only the first '=' separates; a later one belongs to the name.
        QTest::newRow("split at the first '='") << QByteArray("http://h/g?f=a=b.rar") << "a=b.rar"
                                                << "a=b";
        // Without a '=' there is no name, even if the address ends in something that looks like a
        // file.
        QTest::newRow("no '='") << QByteArray("http://h/files/upd01.rar") << QString() << QString();
        QTest::newRow("nothing after '='") << QByteArray("http://h/g?f=") << QString() << QString();
    }
    void downloadFileName()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, name);
        QFETCH(QString, base);
        QCOMPARE(Update::downloadFileName(line), name);
        // The base name is taken from the result of the first call, so the rows without a name
        // also check that an empty name gives an empty base.
        QCOMPARE(Update::downloadBaseName(Update::downloadFileName(line)), base);
    }

    void plainFileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("archive") << "upd01.rar" << true;
        QTest::newRow("Cyrillic") << "рецепты.rar" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("up and out") << "../../x.rar" << false;
        QTest::newRow("absolute") << "/etc/x" << false;
        // Backslashes and drive letters are refused on every platform, although on Linux they
        // would be ordinary characters in a file name.
        QTest::newRow("backslash") << "..\\x.rar" << false;
        QTest::newRow("folder") << "a/b.rar" << false;
        QTest::newRow("drive") << "c:x.rar" << false;
        QTest::newRow("control character") << "a\nb.rar" << false;
    }
    void plainFileNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(Update::isPlainFileName(name), plain);
    }

    void webAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("web");
        QTest::newRow("http") << "http://127.0.0.1:8765/files/up.cfg" << true;
        QTest::newRow("https") << "https://example.org/get.php?file=a.rar" << true;
        // The scheme is compared without regard to case.
        QTest::newRow("capital scheme") << "HTTP://example.org/" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("ftp") << "ftp://example.org/a.rar" << false;
        QTest::newRow("bare path") << "/files/a.rar" << false;
        // The scheme alone is not enough: between the second and third slash there is no host.
        QTest::newRow("no host") << "http:///a.rar" << false;
        QTest::newRow("empty") << "" << false;
    }
    void webAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, web);
        QCOMPARE(Update::isWebAddress(address), web);
    }

    void joinedAddresses_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("joined");
        QTest::newRow("plain") << "http://h:1/"
                               << "download/st.php"
                               << "http://h:1/download/st.php";
        // Server and path both bring a slash, but the joined address has just one.
        QTest::newRow("leading slash") << "http://h:1/"
                                       << "/download/st2.php"
                                       << "http://h:1/download/st2.php";
        QTest::newRow("backslash") << "http://h:1/"
                                   << "\\newversion.php"
                                   << "http://h:1/newversion.php";
        // The path goes below the server's own folder. Resolved as an ordinary link, a path with a
        // leading slash would replace "/kovri/" instead.
        QTest::newRow("below a folder") << "http://h/kovri/"
                                        << "\\newversion.php"
                                        << "http://h/kovri/newversion.php";
        // Double slashes are left alone after the '?', since there they are part of a value.
        QTest::newRow("query kept") << "http://h/"
                                    << "get.php?a=b//c"
                                    << "http://h/get.php?a=b//c";
    }
    void joinedAddresses()
    {
        QFETCH(QString, server);
        QFETCH(QString, path);
        QFETCH(QString, joined);
        QCOMPARE(Update::joinAddress(server, path).toString(), joined);
    }

    void sameAddresses()
    {
        const QUrl newer =
            Update::joinAddress(QStringLiteral("http://h:1/"), QStringLiteral("\\newversion2.php"));
        // A doubled slash in the path makes no difference, whereas the file name and the port,
        // tested below, do.
        QVERIFY(Update::sameAddress(QUrl(QStringLiteral("http://h:1//newversion2.php")), newer));
        QVERIFY(Update::sameAddress(QUrl(QStringLiteral("http://h:1/newversion2.php")), newer));
        QVERIFY(!Update::sameAddress(QUrl(QStringLiteral("http://h:1/newversion.php")), newer));
        QVERIFY(!Update::sameAddress(QUrl(QStringLiteral("http://h:2/newversion2.php")), newer));
    }

    void linesOfAFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
        QTest::newRow("LF, no last end") << QByteArray("a\nb") << QList<QByteArray>{"a", "b"};
        // A lone CR ends a line too, as do LF and the pair CR LF.
        QTest::newRow("CR") << QByteArray("a\rb\r") << QList<QByteArray>{"a", "b"};
        QTest::newRow("empty lines left out")
            << QByteArray("\r\na\r\n\r\nb\r\n\r\n") << QList<QByteArray>{"a", "b"};
        // The bytes must come back as they were, without being decoded; they are not valid UTF-8,
        // so a trip through a QString could change them.
        QTest::newRow("8-bit bytes kept") << QByteArray("\xd1\xef\xe8\xf1\xee\xea\r\n")
                                          << QList<QByteArray>{"\xd1\xef\xe8\xf1\xee\xea"};
        QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{};
    }
    void linesOfAFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, lines);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        // Closing flushes the buffered bytes, without which readLines() could find the file still
        // empty.
        f.close();
        bool ok = false;
        QCOMPARE(Update::readLines(path, &ok), lines);
        // True for the empty file as well: the flag is what separates a file without lines from
        // one that cannot be read.
        QVERIFY(ok);
        // The flag is still true from the call above, so a failed read has to set it to false
        // itself.
        Update::readLines(dir.filePath(QStringLiteral("missing.ini")), &ok);
        QVERIFY(!ok);
    }

    void listReaderCaps_data()
    {
        QTest::addColumn<QList<QByteArray>>("blocks");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("fault");
        // Caps of the table: 12 bytes, lines of 4 bytes, 2 lines.
        QTest::newRow("CR LF split between blocks")
            << QList<QByteArray>{"ab\r", "\ncd\r\n"} << QList<QByteArray>{"ab", "cd"} << QString();
        // Four bytes in three blocks: exactly at the length cap, counted across the blocks and
        // without the line end.
        QTest::newRow("a line over two blocks")
            << QList<QByteArray>{"a", "bc", "d\n"} << QList<QByteArray>{"abcd"} << QString();
        QTest::newRow("last line without its end")
            << QList<QByteArray>{"ab\ncd"} << QList<QByteArray>{"ab", "cd"} << QString();
        // The blocks hold 9 and 2 bytes, 11 in all, which stays under the size cap; the blank
        // lines do not use up the cap of two lines.
        QTest::newRow("empty lines not counted") << QList<QByteArray>{"\r\n\r\na\r\n\r\n", "\nb"}
                                                 << QList<QByteArray>{"a", "b"} << QString();
        QTest::newRow("a line over the length cap")
            << QList<QByteArray>{"abcde\n"} << QList<QByteArray>{} << "строка длиннее 4 байт";
        // Five bytes have come without a line end. The reader does not wait for one, so an endless
        // line cannot pile up.
        QTest::newRow("a long line refused before its end")
            << QList<QByteArray>{"abc", "de"} << QList<QByteArray>{} << "строка длиннее 4 байт";
        // The lines taken before the fault stay available.
        QTest::newRow("one line too many")
            << QList<QByteArray>{"a\nb\nc\n"} << QList<QByteArray>{"a", "b"} << "больше 2 строк";
        QTest::newRow("one line too many, without its end")
            << QList<QByteArray>{"a\nb\nc"} << QList<QByteArray>{"a", "b"} << "больше 2 строк";
        // Line ends count towards the size: 7 bytes and then 6 make 13, over the cap of 12,
        // although only one line has any text.
        QTest::newRow("over the size cap")
            << QList<QByteArray>{"a\r\n\r\n\r\n", "\r\n\r\n\r\n", "b"} << QList<QByteArray>{"a"}
            << "больше 12 байт";
    }
    void listReaderCaps()
    {
        QFETCH(QList<QByteArray>, blocks);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, fault);
        Update::ListReader reader({12, 4, 2});
        bool sound = true;
        // add() stands on the left of && so that it is called even after a fault. Later blocks
        // must neither change the first fault nor add lines.
        for (const QByteArray &block : blocks)
            sound = reader.add(block) && sound;
        sound = reader.finish() && sound;
        QCOMPARE(reader.fault(), fault);
        // The return values and the fault text must agree: a failure has a text, a success has
        // none.
        QCOMPARE(sound, fault.isEmpty());
        QCOMPARE(reader.lines(), lines);
        // A new start forgets it all.
        reader.reset();
        QVERIFY(reader.add("x\n") && reader.finish());
        QCOMPARE(reader.lines(), QList<QByteArray>{"x"});
    }

    void offersAgainstTheDoneList()
    {
        const QList<QByteArray> list{Update::listHeader(), "http://h/?f=a.rar", "http://h/?f=b.rar",
                                     "http://h/?f=B.rar"};
        // Only an exact match removes an offer: b.rar goes, while a.rar stays because the done
        // line has a trailing space, and B.rar stays because its case differs. The header stays in
        // front.
        QCOMPARE(
            Update::offers(list, {"http://h/?f=b.rar", "http://h/?f=a.rar "}),
            (QList<QByteArray>{Update::listHeader(), "http://h/?f=a.rar", "http://h/?f=B.rar"}));
        QCOMPARE(Update::displayText(Update::listHeader()),
                 QStringLiteral("Список файлов для загрузки"));
    }
};

QTEST_MAIN(TestUpdateList)
#include "tst_updatelist.moc"
