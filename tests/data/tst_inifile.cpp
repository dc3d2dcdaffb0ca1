/*
 * Pins down how settings are read from and written to an INI file, down to the exact bytes. Most
 * tests create a file with known content, act on it through an IniFile and then compare both the
 * bytes on disk and what the object reads back. Reading is lenient: a missing file, section or key
 * gives an empty string and a false flag. Writing is strict: it keeps the lines it was not asked
 * to change, and a refusal raises IniWriteError and leaves an existing file as it was. An object
 * must also notice changes made to its file behind its back.
 */
#include "data/inifile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

#include "testfiles.h"
#include "tests/support/filerewrites.h"

using namespace Kovri;

class TestIniFile : public QObject
{
    Q_OBJECT

    TestFiles m_files;

    // Each call has to give a separate file, even for equal content: batchWrite() holds two such
    // files at once and compares them.
    QString fileWith(const QByteArray &content) { return m_files.fileWith(content); }
    static QByteArray bytes(const QString &path) { return TestFiles::bytes(path); }
    // Gives the bytes a Windows-1251 file would hold, since the Cyrillic literals here are Unicode
    // strings. The QByteArray return type makes the conversion happen while the encoder still
    // exists.
    static QByteArray cp1251(const QString &s)
    {
        QStringEncoder enc("windows-1251");
        return enc.encode(s);
    }

private slots:
    // Each row is read twice, as a string and as a flag, so text and flag are the two expected
    // views of one value.
    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("flag");

        QTest::newRow("empty file") << QByteArray() << "sun"
                                    << "lat"
                                    << "" << false;
        // The flag is on because the leading digits count: 55 is taken, the comma ends the number,
        // and 55 is not zero.
        QTest::newRow("no final newline") << QByteArray("[sun]\r\nlat=55,75") << "sun"
                                          << "lat"
                                          << "55,75" << true;
        QTest::newRow("LF endings") << QByteArray("[a]\nx=1\n[sun]\nlat=12\n") << "sun"
                                    << "lat"
                                    << "12" << true;
        QTest::newRow("CR endings") << QByteArray("[sun]\rlat=7\r") << "sun"
                                    << "lat"
                                    << "7" << true;
        // The mark must be dropped before parsing, or the first line would not start with a
        // bracket and the section would be missed.
        QTest::newRow("UTF-8 byte order mark")
            << QByteArray("\xEF\xBB\xBF[sun]\r\nlat=1\r\n") << "sun"
            << "lat"
            << "1" << true;
        QTest::newRow("names in other case") << QByteArray("[SUN]\r\nLat=3\r\n") << "sun"
                                             << "lat"
                                             << "3" << true;
        // Blanks are dropped around the line, inside the brackets and on both sides of the equals
        // sign.
        QTest::newRow("blanks around") << QByteArray(" [ sun ] \r\n lat = 4 \r\n") << "sun"
                                       << "lat"
                                       << "4" << true;
        QTest::newRow("first of duplicate keys")
            << QByteArray("[sun]\r\nlat=1\r\nlat=2\r\n") << "sun"
            << "lat"
            << "1" << true;
        // Sections of one name are not merged. The key long stands only in the second [sun], so it
        // reads as missing.
        QTest::newRow("first of duplicate sections")
            << QByteArray("[sun]\r\nlat=1\r\n[sun]\r\nlat=2\r\nlong=9\r\n") << "sun"
            << "long"
            << "" << false;
        QTest::newRow("flag 2 is on") << QByteArray("[run]\r\ncopydo=2\r\n") << "run"
                                      << "copydo"
                                      << "2" << true;
        QTest::newRow("flag 0 is off") << QByteArray("[run]\r\ncopydo=0\r\n") << "run"
                                       << "copydo"
                                       << "0" << false;
        QTest::newRow("flag not a number is off") << QByteArray("[run]\r\ncopydo=yes\r\n") << "run"
                                                  << "copydo"
                                                  << "yes" << false;
        QTest::newRow("negative flag is on") << QByteArray("[run]\r\ncopydo=-1\r\n") << "run"
                                             << "copydo"
                                             << "-1" << true;
        // The number is above the 64-bit maximum of about 9.2e18 and counts as no number at all.
        // Clamping it to the maximum would turn the flag on. The string is still returned whole.
        QTest::newRow("flag beyond the integer range is off")
            << QByteArray("[copy]\r\npack=1066666666666666666666\r\n") << "copy"
            << "pack"
            << "1066666666666666666666" << false;
        QTest::newRow("negative flag beyond the range is off")
            << QByteArray("[copy]\r\npack=-9223372036854775809\r\n") << "copy"
            << "pack"
            << "-9223372036854775809" << false;
        QTest::newRow("key in another section") << QByteArray("[a]\r\nlat=1\r\n[sun]\r\n") << "sun"
                                                << "lat"
                                                << "" << false;
        QTest::newRow("comment line") << QByteArray("[sun]\r\n;lat=1\r\n") << "sun"
                                      << "lat"
                                      << "" << false;
        // Without a byte order mark the bytes are taken as Windows-1251.
        QTest::newRow("Windows-1251 text")
            << (QByteArray("[copy]\r\ncopydir=") + cp1251(QStringLiteral("Копии")) + "\r\n")
            << "copy"
            << "copydir" << QStringLiteral("Копии") << false;
        // Only the first equals sign divides key from value; later ones belong to the value.
        QTest::newRow("value with equals sign")
            << QByteArray("[inet]\r\nserverup=a=b\r\n") << "inet"
            << "serverup"
            << "a=b" << false;
    }
    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, flag);
        const IniFile ini(fileWith(content));
        QCOMPARE(ini.readString(section, key), text);
        QCOMPARE(ini.readBool(section, key), flag);
    }

    // Leading blanks and one sign are accepted, then digits up to the first other character. No
    // digits, or a value outside qint64, is a failure.
    void parseInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");

        QTest::newRow("digits") << "42" << true << qint64(42);
        QTest::newRow("digits then text") << " 12abc" << true << qint64(12);
        QTest::newRow("plus sign") << "+7" << true << qint64(7);
        QTest::newRow("sign alone") << "-" << false << qint64(0);
        QTest::newRow("text") << "abc" << false << qint64(0);
        QTest::newRow("largest") << "9223372036854775807" << true
                                 << std::numeric_limits<qint64>::max();
        // The smallest value has no positive counterpart in qint64, so reading the digits as a
        // positive number and negating it afterwards would overflow.
        QTest::newRow("smallest") << "-9223372036854775808" << true
                                  << std::numeric_limits<qint64>::min();
        // Overflow comes with the last digit: 922337203685477580 times ten still fits, but adding
        // 8 goes one past the maximum, which ends in 7.
        QTest::newRow("one beyond the largest") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("one beyond the smallest") << "-9223372036854775809" << false << qint64(0);
        // Here the multiplication by ten already overflows, before the final 0 is added, so a
        // check on the addition alone would not do.
        QTest::newRow("ten times the largest") << "92233720368547758070" << false << qint64(0);
        QTest::newRow("far beyond") << "1066666666666666666666" << false << qint64(0);
        // The range is judged by value and not by the count of digits: 401 digits here make 5.
        QTest::newRow("long run of zeros")
            << QString(400, QLatin1Char('0')) + "5" << true << qint64(5);
    }
    void parseInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        // Rows that fail expect 0, which is the value got starts with.
        qint64 got = 0;
        QCOMPARE(IniFile::parseInt(text, &got), ok);
        QCOMPARE(got, value);
    }

    // A file that does not exist is no error for a reader; it acts like an empty one.
    void missingFileReadsDefaults()
    {
        const IniFile ini(m_files.filePath(QStringLiteral("none.ini")));
        QCOMPARE(ini.readString(QStringLiteral("a"), QStringLiteral("b")), QString());
        QCOMPARE(ini.readBool(QStringLiteral("a"), QStringLiteral("b")), false);
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("replace keeps every other line")
            << QByteArray("; note\r\n[sun]\r\nchas=3\r\nlat=55\r\n\r\n[run]\r\ncopydo=1\r\n")
            << "sun"
            << "lat"
            << "60"
            << QByteArray("; note\r\n[sun]\r\nchas=3\r\nlat=60\r\n\r\n[run]\r\ncopydo=1\r\n");
        // Names match in any case, and the file's own spelling of them is kept; only the value is
        // replaced.
        QTest::newRow("key spelled as in the file") << QByteArray("[Sun]\r\nLAT=1\r\n") << "sun"
                                                    << "lat"
                                                    << "2" << QByteArray("[Sun]\r\nLAT=2\r\n");
        // The new line goes after the last key of the section and before the blank line, so the
        // gap between sections stays where it was.
        QTest::newRow("key added at the end of its section")
            << QByteArray("[sun]\r\nlat=1\r\n\r\n[run]\r\n") << "sun"
            << "long"
            << "37" << QByteArray("[sun]\r\nlat=1\r\nlong=37\r\n\r\n[run]\r\n");
        QTest::newRow("section added")
            << QByteArray("[sun]\r\nlat=1\r\n") << "run"
            << "copydo"
            << "1" << QByteArray("[sun]\r\nlat=1\r\n[run]\r\ncopydo=1\r\n");
        // The last line has to be ended first; otherwise the two keys would run together as
        // lat=1long=2.
        QTest::newRow("no final newline") << QByteArray("[sun]\r\nlat=1") << "sun"
                                          << "long"
                                          << "2" << QByteArray("[sun]\r\nlat=1\r\nlong=2\r\n");
        // New lines take the line ending the file already uses. The empty file in the next row has
        // none to copy and gets CR LF.
        QTest::newRow("LF file stays LF") << QByteArray("[sun]\nlat=1\n") << "x"
                                          << "y"
                                          << "z" << QByteArray("[sun]\nlat=1\n[x]\ny=z\n");
        QTest::newRow("empty file") << QByteArray() << "sun"
                                    << "lat"
                                    << "1" << QByteArray("[sun]\r\nlat=1\r\n");
        QTest::newRow("byte order mark kept")
            << QByteArray("\xEF\xBB\xBF[sun]\r\nlat=1\r\n") << "sun"
            << "lat"
            << "2" << QByteArray("\xEF\xBB\xBF[sun]\r\nlat=2\r\n");
        QTest::newRow("first duplicate changed")
            << QByteArray("[sun]\r\nlat=1\r\nlat=2\r\n") << "sun"
            << "lat"
            << "3" << QByteArray("[sun]\r\nlat=3\r\nlat=2\r\n");
        // Writing an empty value does not remove the key, though readString() gives an empty
        // string in both cases.
        QTest::newRow("empty value keeps the key") << QByteArray("[a]\r\nb=1\r\n") << "a"
                                                   << "b"
                                                   << "" << QByteArray("[a]\r\nb=\r\n");
        QTest::newRow("Cyrillic value in Windows-1251")
            << QByteArray("[copy]\r\n") << "copy"
            << "copydir" << QStringLiteral("Папка")
            << (QByteArray("[copy]\r\ncopydir=") + cp1251(QStringLiteral("Папка")) + "\r\n");
        // Byte 98 has no character assigned in Windows-1251, so decoding and encoding the whole
        // file could alter it. Lines that are not being changed must keep their bytes.
        QTest::newRow("other bytes untouched")
            << QByteArray("[a]\r\nx=\x98\xFF\r\n[b]\r\ny=1\r\n") << "b"
            << "y"
            << "2" << QByteArray("[a]\r\nx=\x98\xFF\r\n[b]\r\ny=2\r\n");
        // A folder name that Windows-1251 cannot spell would come back as
        // another name; the file becomes UTF-8 instead, every value kept.
        QTest::newRow("value beyond Windows-1251 turns the file into UTF-8")
            << (QByteArray("[copy]\r\ncopydir=") + cp1251(QStringLiteral("Копии")) + "\r\n")
            << "first"
            << "rar" << QStringLiteral("/opt/архив/备份")
            << (QByteArray("\xEF\xBB\xBF[copy]\r\ncopydir=") + QStringLiteral("Копии").toUtf8() +
                "\r\n[first]\r\nrar=" + QStringLiteral("/opt/архив/备份").toUtf8() + "\r\n");
        // The byte order mark shows the file is UTF-8 already, so nothing needs converting and the
        // mark is not doubled.
        QTest::newRow("UTF-8 file takes any value")
            << QByteArray("\xEF\xBB\xBF[first]\r\nrar=1\r\n") << "first"
            << "rar" << QStringLiteral("/opt/备份")
            << (QByteArray("\xEF\xBB\xBF[first]\r\nrar=") + QStringLiteral("/opt/备份").toUtf8() +
                "\r\n");
    }
    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString path = fileWith(before);
        IniFile ini(path);
        ini.writeString(section, key, value);
        QCOMPARE(bytes(path), after);
        // The same object must read the new value back, after any change of encoding as well.
        QCOMPARE(ini.readString(section, key), value);
    }

    // Several keys at once: the bytes that writing them one by one would
    // give, in a single rewrite of the file (none when nothing changes).
    void batchWrite_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("entries"); // section, key, value, ...
        QTest::addColumn<int>("rewrites");

        // The result is left=10, top=20, width=300 and height=200 in [window], then the blank line
        // and [run], and last a new [sun] with lat=55 and long=37. Entries for one section need
        // not stand together in the batch.
        QTest::newRow("keys replaced, added to their section and in a new one")
            << QByteArray("; note\r\n[window]\r\nleft=1\r\ntop=2\r\n\r\n[run]\r\ncopydo=1\r\n")
            << QStringList{"window", "left", "10", "window", "width",  "300",
                           "window", "top",  "20", "sun",    "lat",    "55",
                           "sun",    "long", "37", "window", "height", "200"}
            << 1;
        // The key b keeps its place ahead of the added c and ends as 3; the 2 in between is never
        // seen in the file.
        QTest::newRow("the same key twice: the last value counts")
            << QByteArray("[a]\r\nb=1\r\n")
            << QStringList{"a", "b", "2", "a", "c", "x", "a", "b", "3"} << 1;
        // The second entry settles the encoding for all of them: the value before it, which
        // Windows-1251 could spell, has to be written as UTF-8 too.
        QTest::newRow("a value beyond Windows-1251 turns the whole file into UTF-8")
            << (QByteArray("[copy]\r\ncopydir=") + cp1251(QStringLiteral("Копии")) + "\r\n")
            << QStringList{"copy",  "pack",    QStringLiteral("Да"),
                           "first", "rar",     QStringLiteral("/opt/архив/备份"),
                           "copy",  "copydir", QStringLiteral("Папка")}
            << 1;
        // The second entry differs from the file only in the case of its names, which is not a
        // change.
        QTest::newRow("nothing changes: no rewrite")
            << QByteArray("[window]\r\nleft=1\r\nmaximized=0\r\n")
            << QStringList{"window", "left", "1", "WINDOW", "Maximized", "0"} << 0;
    }
    void batchWrite()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, entries);
        QFETCH(int, rewrites);
        const QString oneByOne = fileWith(before);
        QVector<IniFile::Entry> batch;
        {
            IniFile ini(oneByOne);
            // Entries come in threes. The expected bytes are made by single writes to a twin file,
            // so this test relies on write() for their correctness.
            for (int i = 0; i + 2 < entries.size(); i += 3) {
                ini.writeString(entries[i], entries[i + 1], entries[i + 2]);
                batch.append({entries[i], entries[i + 1], entries[i + 2]});
            }
        }
        const QString path = fileWith(before);
        IniFile ini(path);
        // Counting starts after the file has been created and before the batch, so only rewrites
        // made by the batch are counted.
        FileRewrites seen(path);
        QVERIFY(seen.isValid());
        ini.writeStrings(batch);
        QCOMPARE(seen.count(), rewrites);
        QCOMPARE(bytes(path), bytes(oneByOne));
        QCOMPARE(ini.readString(entries[0], entries[1]),
                 IniFile(oneByOne).readString(entries[0], entries[1]));
    }

    // One refused entry refuses the batch: not a key of it is written.
    void batchRefusedWhole_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        QTest::newRow("line break in the last value") << false << "в значении есть перевод строки";
        QTest::newRow("read-only file") << true << "файл только для чтения";
    }
    void batchRefusedWhole()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        const QByteArray before("[window]\r\nleft=1\r\n");
        const QString path = fileWith(before);
        // Taking away the write permission is the only fault in this row; its three values are all
        // acceptable.
        if (readOnly)
            QFile::setPermissions(path, QFileDevice::ReadOwner);
        IniFile ini(path);
        FileRewrites seen(path);
        QVERIFY(seen.isValid());
        // Counts the exceptions, so that a batch accepted without one fails the comparison after
        // the try block.
        int errors = 0;
        try {
            // The bad value stands last on purpose: a writer that saved entry by entry would have
            // stored left=5 and top=6 before reaching it.
            ini.writeStrings({{"window", "left", "5"},
                              {"window", "top", "6"},
                              {"window", "page", readOnly ? "1" : "1\r\n[x]"}});
        } catch (const IniWriteError &e) {
            ++errors;
            QCOMPARE(e.message(),
                     QStringLiteral("Не удалось записать файл настроек %1: %2.").arg(path, reason));
        }
        QCOMPARE(errors, 1);
        QCOMPARE(seen.count(), 0);
        QCOMPARE(bytes(path), before);
        // The refused values must not linger in the object either: it still reads the 1 that is on
        // disk.
        QCOMPARE(ini.readString(QStringLiteral("window"), QStringLiteral("left")),
                 QStringLiteral("1"));
    }

    // Any number but zero reads as on, yet a flag is written only as 1 or 0, so reading and
    // writing back turns 2 into 1.
    void flagWrittenAsOneOrZero()
    {
        const QString path = fileWith("[run]\r\ncopydo=2\r\n");
        IniFile ini(path);
        ini.writeBool(QStringLiteral("run"), QStringLiteral("copydo"),
                      ini.readBool("run", "copydo"));
        QCOMPARE(bytes(path), QByteArray("[run]\r\ncopydo=1\r\n"));
        ini.writeBool(QStringLiteral("run"), QStringLiteral("copydo"), false);
        QCOMPARE(bytes(path), QByteArray("[run]\r\ncopydo=0\r\n"));
    }

    // Old values must be converted, not just placed behind a byte order mark: Windows-1251 bytes
    // read as UTF-8 would no longer give the Cyrillic name.
    void otherValuesSurviveTheTurnToUtf8()
    {
        const QString path = fileWith(QByteArray("[copy]\r\ncopydir=") +
                                      cp1251(QStringLiteral("Копии")) + "\r\n[sun]\r\nlat=55\r\n");
        IniFile ini(path);
        ini.writeString(QStringLiteral("first"), QStringLiteral("rar"),
                        QStringLiteral("/opt/备份"));
        QCOMPARE(ini.readString(QStringLiteral("copy"), QStringLiteral("copydir")),
                 QStringLiteral("Копии"));
        QCOMPARE(ini.readString(QStringLiteral("sun"), QStringLiteral("lat")),
                 QStringLiteral("55"));
        QCOMPARE(ini.readString(QStringLiteral("first"), QStringLiteral("rar")),
                 QStringLiteral("/opt/备份"));
    }

    // A line break in a value would end the line and start another key or
    // section of its own.
    void lineBreakInValueRefused_data()
    {
        QTest::addColumn<QString>("value");
        // Written as is, this would put a [run] with copydo=1 ahead of the file's own [run] with
        // copydo=0, and the first section of a name is the one that is read.
        QTest::newRow("LF") << QStringLiteral("/a\n[run]\ncopydo=1");
        // A lone CR is refused as well, because the reader accepts it as a line ending.
        QTest::newRow("CR") << QStringLiteral("/a\rb");
        QTest::newRow("CR LF") << QStringLiteral("/a\r\nb");
    }
    void lineBreakInValueRefused()
    {
        QFETCH(QString, value);
        const QByteArray before("[copy]\r\ncopydir=/old\r\n[run]\r\ncopydo=0\r\n");
        const QString path = fileWith(before);
        IniFile ini(path);
        try {
            ini.writeString(QStringLiteral("copy"), QStringLiteral("copydir"), value);
            // Reached only when nothing was thrown; QFAIL records the failure and leaves the test.
            QFAIL("a value with a line break was written");
        } catch (const IniWriteError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Не удалось записать файл настроек %1: в значении есть перевод "
                                    "строки.")
                         .arg(path));
        }
        QCOMPARE(bytes(path), before);
    }

    // The refusal needs a check of the file itself: on Unix, putting a new file in place of an old
    // one asks for write permission on the folder, not on the old file.
    void readOnlyFileRefusesTheWrite()
    {
        const QByteArray before("[sun]\r\nlat=1\r\n");
        const QString path = fileWith(before);
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        IniFile ini(path);
        try {
            ini.writeString(QStringLiteral("sun"), QStringLiteral("lat"), QStringLiteral("2"));
            QFAIL("no error raised");
        } catch (const IniWriteError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Не удалось записать файл настроек %1: файл только для чтения.")
                         .arg(path));
        }
        QCOMPARE(bytes(path), before);
    }

    void unwritablePlaceRefusesTheWrite_data()
    {
        QTest::addColumn<QString>("path");
        // Writing does not create the folders on the way to the file.
        QTest::newRow("missing folder")
            << m_files.filePath(QStringLiteral("no/such/folder/ktch.ini"));
        // The folder is made while the rows are built, so it is there before the test runs on
        // them.
        QDir(m_files.path()).mkdir(QStringLiteral("adir.ini"));
        QTest::newRow("a folder in its place") << m_files.filePath(QStringLiteral("adir.ini"));
    }
    void unwritablePlaceRefusesTheWrite()
    {
        QFETCH(QString, path);
        IniFile ini(path);
        try {
            ini.writeString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
            QFAIL("no error raised");
        } catch (const IniWriteError &e) {
            // The file and why, whatever the place's fault is.
            const QString start =
                QStringLiteral("Не удалось записать файл настроек %1: ").arg(path);
            // The reason may come from the system and vary in wording, so only the fixed start is
            // compared, and more than three characters must follow it.
            QVERIFY2(e.message().startsWith(start) && e.message().size() > start.size() + 3,
                     qPrintable(e.message()));
        }
    }

    // Each read sees the file as it is now, whichever way it was changed
    // since the last read, even when its size stayed the same.
    void readsTheFileAsItIsNow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rewritten in place, same size") << "in place"
                                                       << "2";
        QTest::newRow("replaced by another file") << "rename"
                                                  << "2";
        QTest::newRow("removed") << "remove"
                                 << "";
    }
    void readsTheFileAsItIsNow()
    {
        QFETCH(QString, how);
        QFETCH(QString, expected);
        const QString path = fileWith("[sun]\r\nlat=1\r\n");
        // One object does both reads, so content kept from the first read would show up in the
        // second.
        const IniFile ini(path);
        QCOMPARE(ini.readString(QStringLiteral("sun"), QStringLiteral("lat")), QStringLiteral("1"));
        if (how == QLatin1String("in place")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The header with its CR LF takes 7 bytes and lat= takes 4, so offset 11 is the digit.
            // Overwriting it leaves the size at 14 bytes.
            f.seek(11);
            f.write("2");
        } else if (how == QLatin1String("rename")) {
            const QString other = fileWith("[sun]\r\nlat=2\r\n");
            // QFile::rename() does not overwrite, so the old file has to go first. The new one has
            // the same size, 14 bytes.
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(other, path));
        } else {
            QVERIFY(QFile::remove(path));
        }
        QCOMPARE(ini.readString(QStringLiteral("sun"), QStringLiteral("lat")), expected);
    }

    // A write that would give the file the bytes it has leaves it alone:
    // same inode, same time; one that changes a byte replaces it.
    void unchangedValueNotRewritten()
    {
        const QString path = fileWith("[sun]\r\nlat=1\r\n");
        IniFile ini(path);
        const QDateTime before = QFileInfo(path).lastModified();
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Moves the time 100 seconds back, so that a rewrite would show even where file times
            // are coarse. The enclosing block closes the file before the time is read again.
            QVERIFY(f.setFileTime(before.addSecs(-100), QFileDevice::FileModificationTime));
        }
        // Read back from disk instead of computed, as the file system may round the time it was
        // given.
        const QDateTime set = QFileInfo(path).lastModified();
        ini.writeString(QStringLiteral("sun"), QStringLiteral("lat"), QStringLiteral("1"));
        QCOMPARE(QFileInfo(path).lastModified(), set);
        ini.writeString(QStringLiteral("sun"), QStringLiteral("lat"), QStringLiteral("2"));
        QVERIFY(QFileInfo(path).lastModified() != set);
        QCOMPARE(bytes(path), QByteArray("[sun]\r\nlat=2\r\n"));
        // Another object on the same file sees the write at once.
        QCOMPARE(IniFile(path).readString(QStringLiteral("sun"), QStringLiteral("lat")),
                 QStringLiteral("2"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
