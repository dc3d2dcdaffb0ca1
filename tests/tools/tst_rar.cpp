// Runs the archiver the program folder ships with, the way the backup, export and
// update code starts it, and checks the files it leaves behind.

#include "tools/rar/archivehandles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

// Relative path -> content; a folder appears with a trailing "/" and no content.
using Files = QMap<QString, QByteArray>;

// The outcome of one archiver run. The exit code stays -1 unless the process ended normally, so a
// crash or timeout fails comparisons with 0, 1 and 2 alike; the error text serves as the failure
// message and is searched for expected words.
struct Run
{
    int exitCode = -1; // -1 when the process crashed or did not end
    QByteArray errors;
};

// Starts the archiver in a copy of the test's environment with LC_ALL replaced. LC_ALL outranks
// LANG and the other LC_ variables, so the result does not hang on the locale of the machine, and
// a row can ask for "C" on purpose.
Run runRar(const QStringList &arguments, const QString &locale = QStringLiteral("C.UTF-8"))
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KOVRI_RAR), arguments);
    Run run;
    // waitForFinished() also returns false when the program could not be started or runs past 60
    // seconds; the exit code then keeps its -1, and the QProcess destructor kills a process still
    // running.
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    run.errors = process.readAllStandardError();
    return run;
}

// Replaces an existing file, since WriteOnly truncates it, and does not make the parent folder; a
// short write counts as failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The marker for a file that cannot be opened differs from the empty result of an empty file, so a
// comparison can tell the two apart.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Everything under a folder, hidden files included, so stray temporary files show up.
Files snapshot(const QString &root)
{
    Files files;
    // QDir::Hidden is what brings in names with a leading dot, such as the temporaries of
    // staleTemporariesRemoved(). Links to folders are not followed, as FollowSymlinks is not set.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to the root, so expected tables need not know the random name of the
        // temporary folder.
        const QString relative = QDir(root).relativeFilePath(path);
        if (it.fileInfo().isDir())
            files.insert(relative + QLatin1Char('/'), QByteArray());
        else
            files.insert(relative, readFile(path));
    }
    return files;
}

// The counterpart of snapshot(): the same map is turned back into files and folders. It stops at
// the first failure and leaves what it has made so far.
bool createTree(const QString &root, const Files &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        // Parent folders are made first, so a row may list "out/a.ktb" without "out/". mkpath()
        // also succeeds when the folder is already there.
        const bool ok = it.key().endsWith(QLatin1Char('/'))
                            ? QDir().mkpath(path)
                            : QDir().mkpath(QFileInfo(path).path()) && writeFile(path, it.value());
        if (!ok)
            return false;
    }
    return true;
}

// The names stored in an archive, as another unpacker would see them.
QStringList entryNames(const QString &path)
{
    // With all filters and formats enabled, libarchive finds the type from the content. The file
    // name does not matter, which is needed here because the tests give ZIP data names such as
    // "B_1.rar".
    ArchiveReader reader(archive_read_new());
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_all(reader.get());
    QStringList names;
    if (archive_read_open_filename(reader.get(), QFile::encodeName(path).constData(), 16384) !=
        ARCHIVE_OK)
        return {QStringLiteral("<cannot open>")};
    // The entry belongs to the reader and is reused by the next header call, so it is not freed
    // here and its name is copied at once.
    archive_entry *entry = nullptr;
    // The loop ends at the end of the archive and at any status other than ARCHIVE_OK, so a broken
    // archive yields a shorter list and the comparison in the test fails.
    while (archive_read_next_header(reader.get(), &entry) == ARCHIVE_OK) {
        const char *name = archive_entry_pathname_utf8(entry);
        names << (name ? QString::fromUtf8(name) : QStringLiteral("<no name>"));
    }
    // Sorted because the order of entries inside the archive is not under test; expected lists
    // must therefore be written in sorted order.
    names.sort();
    return names;
}

// The formats that buildArchive() can produce through libarchive. It has no RAR writer, hence the
// hand-built bytes of rar4Stored() and rar5Stored().
enum class Format
{
    Zip,
    SevenZip,
    TarGz
};

// The write callback for libarchive: target is the QByteArray whose address was given to
// archive_write_open(). Returning the full size reports the block as taken; a negative value would
// abort the writing.
la_ssize_t appendToByteArray(archive *, void *target, const void *data, size_t size)
{
    static_cast<QByteArray *>(target)->append(static_cast<const char *>(data),
                                              static_cast<qsizetype>(size));
    return static_cast<la_ssize_t>(size);
}

// An archive as other packers write them; names ending in "/" become folder entries.
QByteArray buildArchive(Format format, const QList<QPair<QByteArray, QByteArray>> &entries)
{
    // Declared before the writer so that it is destroyed after it, as the writer holds its address
    // for the callback.
    QByteArray bytes;
    ArchiveWriter writer(archive_write_new());
    switch (format) {
    case Format::Zip:
        archive_write_set_format_zip(writer.get());
        break;
    case Format::SevenZip:
        archive_write_set_format_7zip(writer.get());
        break;
    case Format::TarGz:
        archive_write_set_format_pax_restricted(writer.get());
        archive_write_add_filter_gzip(writer.get());
        break;
    }
    // Without this libarchive pads the last block with zeros to the full block size, 10240 bytes
    // by default. A row that cuts a small archive in half would then remove padding and leave the
    // archive whole.
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    archive_write_open(writer.get(), &bytes, nullptr, appendToByteArray, nullptr);
    for (const auto &[name, data] : entries) {
        Entry entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), name.constData());
        const bool folder = name.endsWith('/');
        archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry.get(), folder ? 0755 : 0644);
        // Type and size have to be set before the header is written: the header records the size,
        // and libarchive takes no more data for the entry than it states.
        archive_entry_set_size(entry.get(), data.size());
        archive_write_header(writer.get(), entry.get());
        archive_write_data(writer.get(), data.constData(), static_cast<size_t>(data.size()));
    }
    // Closing writes what comes after the last entry, such as the ZIP directory or the gzip
    // trailer. It must happen before bytes is returned, or the caller gets an incomplete archive.
    archive_write_close(writer.get());
    return bytes;
}

// A gzipped tar whose first entry is a symbolic link `link` to `target`, followed by
// plain files.
QByteArray archiveWithLink(const QByteArray &link, const QByteArray &target,
                           const QList<QPair<QByteArray, QByteArray>> &files)
{
    QByteArray bytes;
    ArchiveWriter writer(archive_write_new());
    archive_write_set_format_pax_restricted(writer.get());
    archive_write_add_filter_gzip(writer.get());
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    archive_write_open(writer.get(), &bytes, nullptr, appendToByteArray, nullptr);
    // The link goes in first so that a later entry like "dir/x.ktb" would be written through it,
    // into the link's target, if the archiver had created the link.
    Entry entry(archive_entry_new());
    archive_entry_set_pathname(entry.get(), link.constData());
    archive_entry_set_filetype(entry.get(), AE_IFLNK);
    archive_entry_set_symlink(entry.get(), target.constData());
    archive_entry_set_perm(entry.get(), 0777);
    archive_write_header(writer.get(), entry.get());
    for (const auto &[name, data] : files) {
        Entry file(archive_entry_new());
        archive_entry_set_pathname(file.get(), name.constData());
        archive_entry_set_filetype(file.get(), AE_IFREG);
        archive_entry_set_perm(file.get(), 0644);
        archive_entry_set_size(file.get(), data.size());
        archive_write_header(writer.get(), file.get());
        archive_write_data(writer.get(), data.constData(), static_cast<size_t>(data.size()));
    }
    archive_write_close(writer.get());
    return bytes;
}

// A gzipped tar of sparse files: each entry states its size but holds only four bytes,
// as a small archive that unpacks to far more than its own size does.
QByteArray sparseArchive(const QList<QPair<QByteArray, qint64>> &entries)
{
    QByteArray bytes;
    ArchiveWriter writer(archive_write_new());
    archive_write_set_format_pax_restricted(writer.get());
    archive_write_add_filter_gzip(writer.get());
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    archive_write_open(writer.get(), &bytes, nullptr, appendToByteArray, nullptr);
    for (const auto &[name, size] : entries) {
        Entry entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), name.constData());
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_perm(entry.get(), 0644);
        // The stated size may be gigabytes; the sparse map below declares bytes 0 to 3 as the only
        // data and the rest as a hole, so the archive itself stays small.
        archive_entry_set_size(entry.get(), size);
        archive_entry_sparse_add_entry(entry.get(), 0, 4);
        archive_write_header(writer.get(), entry.get());
        archive_write_data(writer.get(), "data", 4);
    }
    archive_write_close(writer.get());
    return bytes;
}

// Entries of at most `each` bytes that add up to `total`.
QList<QPair<QByteArray, qint64>> entriesOf(qint64 total, qint64 each)
{
    // Example: a total of 10 with at most 4 each gives part0.ktb with 4, part1.ktb with 4 and
    // part2.ktb with 2. A total of zero or less gives an empty list; each must be above zero or
    // the loop would not end.
    QList<QPair<QByteArray, qint64>> out;
    for (int i = 0; total > 0; ++i) {
        const qint64 size = qMin(total, each);
        out.append({QByteArray("part") + QByteArray::number(i) + ".ktb", size});
        total -= size;
    }
    return out;
}

// Flips a byte inside the packed data of the given ZIP entry, past its local header.
QByteArray damageZipEntry(QByteArray zip, int index)
{
    // The index counts from 0. Starting at -1 makes the first search begin at offset 0, and each
    // further search begins one byte past the signature found last. The archive must hold that
    // many entries.
    qsizetype header = -1;
    for (int i = 0; i <= index; ++i)
        header = zip.indexOf(QByteArray("PK\x03\x04", 4), header + 1);
    const auto le16 = [&](qsizetype at) { return uchar(zip.at(at)) | uchar(zip.at(at + 1)) << 8; };
    // A local header has 30 fixed bytes, followed by the name and an extra field whose lengths
    // stand at offsets 26 and 28. With the name "a.ktb" and no extra field the data starts at
    // header + 35.
    const qsizetype data = header + 30 + le16(header + 26) + le16(header + 28);
    // XOR with a value other than zero is sure to change the byte. Headers and directory stay
    // intact, so the damage shows only when the entry's data is unpacked. The entry needs at least
    // three packed bytes.
    zip[data + 2] = char(zip.at(data + 2) ^ 0x5a);
    return zip;
}

// The CRC-32 that ZIP and RAR use, computed bit by bit without a table. Empty input gives 0.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char c : data) {
        crc ^= uchar(c);
        // 0u - (crc & 1u) is a mask: all ones when the lowest bit is set, else zero, so the
        // polynomial is mixed in only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends the lowest byte first: 13 in two bytes becomes 0d 00. Higher bits that do not fit are
// dropped, and bytes may not exceed 8, the width of the value.
void putLittleEndian(QByteArray &out, quint64 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

// A RAR 1.5-4.x archive holding one stored (uncompressed) file, as written on Windows.
QByteArray rar4Stored(const QByteArray &name, const QByteArray &data)
{
    // Puts the checksum in front of a block: the low 16 bits of the CRC-32 over what follows, from
    // the type byte to the end of the header.
    const auto block = [](const QByteArray &afterCrc) {
        QByteArray out;
        putLittleEndian(out, crc32(afterCrc) & 0xffff, 2);
        return out + afterCrc;
    };
    // The length is given because the signature ends in a zero byte, at which a plain C string
    // would stop.
    QByteArray out("Rar!\x1a\x07\x00", 7);
    QByteArray head("\x73", 1);
    putLittleEndian(head, 0, 2);  // flags
    // The size counts the whole block, checksum included: 2 checksum + 1 type + 2 flags + 2 size +
    // 6 reserved = 13.
    putLittleEndian(head, 13, 2); // header size
    putLittleEndian(head, 0, 6);  // reserved
    out += block(head);

    head = QByteArray("\x74", 1);
    putLittleEndian(head, 0x8000, 2); // data follows the header
    // 32 is the sum of the fixed fields, from the two checksum bytes to the attributes; the name
    // follows them and counts towards the header too. A changed field means a changed number here.
    putLittleEndian(head, 32 + name.size(), 2);
    putLittleEndian(head, data.size(), 4); // packed size
    putLittleEndian(head, data.size(), 4); // unpacked size
    putLittleEndian(head, 2, 1);           // Windows
    putLittleEndian(head, crc32(data), 4);
    // The packed DOS date and time: years since 1980 from bit 25, month from bit 21, day from bit
    // 16 and hour from bit 11, so 44, 3, 1 and 12 give noon on that day.
    putLittleEndian(head, (44u << 25) | (3u << 21) | (1u << 16) | (12u << 11), 4); // 2024-03-01
    putLittleEndian(head, 29, 1);                                                  // version
    putLittleEndian(head, 0x30, 1);                                                // stored
    putLittleEndian(head, name.size(), 2);
    putLittleEndian(head, 0x20, 4); // archive attribute
    // The name is part of the checked header, while the file data follows outside it and is
    // covered by its own CRC-32 above.
    out += block(head + name) + data;

    head = QByteArray("\x7b", 1);
    putLittleEndian(head, 0x4000, 2);
    putLittleEndian(head, 7, 2);
    return out + block(head);
}

// Writes seven bits a byte, lowest first, with the top bit set while more bytes follow: 300
// becomes ac 02. The do-while makes zero come out as one zero byte instead of nothing.
QByteArray rar5Number(quint64 value)
{
    QByteArray out;
    do {
        out += char((value & 0x7f) | (value > 0x7f ? 0x80 : 0));
        value >>= 7;
    } while (value);
    return out;
}

// A RAR5 archive holding one stored file; RAR5 names are UTF-8 with "/" between folders.
QByteArray rar5Stored(const QByteArray &name, const QByteArray &data)
{
    // Unlike the older format, the size here leaves out the checksum and the size field itself,
    // and the full 32-bit CRC covers the size field as well as the body.
    const auto block = [](const QByteArray &body) {
        const QByteArray sized = rar5Number(body.size()) + body;
        QByteArray out;
        putLittleEndian(out, crc32(sized), 4);
        return out + sized;
    };
    QByteArray out("Rar!\x1a\x07\x01\x00", 8);
    out += block(rar5Number(1) + rar5Number(0) + rar5Number(0));
    // The data size appears twice because a stored file is as long packed as unpacked.
    QByteArray file = rar5Number(2) + rar5Number(0x0002) + rar5Number(data.size()) +
                      rar5Number(0x0004) + rar5Number(data.size()) + rar5Number(0x20);
    putLittleEndian(file, crc32(data), 4);
    // The name length is in bytes, not letters: "папка/рыбы.aqb" has 14 characters but 23 bytes in
    // UTF-8.
    file += rar5Number(0) + rar5Number(0) + rar5Number(name.size()) + name;
    out += block(file) + data;
    return out + block(rar5Number(5) + rar5Number(0) + rar5Number(0));
}

// Repetitive text that packs well. The cut at the wanted length may fall inside a two-byte letter,
// which does no harm as the content is compared as bytes.
QByteArray sampleText(int bytes)
{
    QByteArray text;
    for (int line = 0; text.size() < bytes; ++line)
        text += "Рецепт " + QByteArray::number(line) + ": мука, вода, соль.\n";
    return text.left(bytes);
}

// Bytes that hardly compress but are the same in each run, as the generator starts from a fixed
// state. The top byte is taken because the low bits of such a generator repeat after a short
// period.
QByteArray noise(int bytes)
{
    QByteArray out(bytes, Qt::Uninitialized);
    quint32 state = 12345;
    for (char &c : out) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    return out;
}

// Puts the real folder in place of "%t". The data tables are filled before a test creates its
// temporary folder, so they can only hold the placeholder.
QStringList expand(QStringList arguments, const QString &root)
{
    for (QString &argument : arguments)
        argument.replace(QLatin1String("%t"), root);
    return arguments;
}

} // namespace

// Qt Test calls a _data slot first and then the slot of the same name once for each row. Rows
// share no files: the test body makes a new temporary folder each time, which is removed when the
// body ends.
class TestRar : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void addToExisting_data();
    void addToExisting();
    void unpackDropsFolders_data();
    void unpackDropsFolders();
    void badCommandLine_data();
    void badCommandLine();
    void failureChangesNothing_data();
    void failureChangesNothing();
    void staleTemporariesRemoved();
};

void TestRar::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QByteArray>("previous"); // already in the destination, if not empty
    // An upper bound in bytes: 400 leaves room for the headers around a tiny file.
    QTest::addColumn<qint64>("maxArchiveSize");

    QTest::newRow("plain name") << "B_1.E" << QByteArray("backup copy") << "C.UTF-8"
                                << "%t/out/" << QByteArray() << qint64(400);
    QTest::newRow("Cyrillic name, UTF-8 locale")
        << "рецепты.ktb" << QByteArray("выгрузка") << "C.UTF-8"
        << "%t/out/" << QByteArray() << qint64(400);
    // The C locale has no Cyrillic letters, yet the name must be the same in the archive and after
    // unpacking.
    QTest::newRow("Cyrillic name, C locale") << "аквариум.aqb" << QByteArray("рыбы") << "C"
                                             << "%t/out/" << QByteArray() << qint64(400);
    QTest::newRow("empty file") << "flora.flb" << QByteArray() << "C.UTF-8"
                                << "%t/out/" << QByteArray() << qint64(400);
    // 300000 bytes must shrink to 20000 or less, which shows that the data is compressed and not
    // just stored.
    QTest::newRow("text compresses") << "big.ktb" << sampleText(300000) << "C.UTF-8"
                                     << "%t/out/" << QByteArray() << qint64(20000);
    // Noise cannot shrink, so the limit allows 1000 bytes of overhead on top of the 200000.
    QTest::newRow("binary larger than a buffer") << "noise.bin" << noise(200000) << "C.UTF-8"
                                                 << "%t/out/" << QByteArray() << qint64(201000);
    // The old content is longer than the new, so writing over it without truncating would leave a
    // visible tail.
    QTest::newRow("overwrites an existing file")
        << "B_2.E" << QByteArray("new") << "C.UTF-8"
        << "%t/out/" << QByteArray("old and longer") << qint64(400);
    QTest::newRow("destination without trailing slash")
        << "B_3.E" << QByteArray("copy") << "C.UTF-8"
        << "%t/out" << QByteArray() << qint64(400);
}

void TestRar::roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, locale);
    QFETCH(QString, destination);
    QFETCH(QByteArray, previous);
    QFETCH(qint64, maxArchiveSize);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    QVERIFY(QDir(root).mkdir(QStringLiteral("src")));
    QVERIFY(QDir(root).mkdir(QStringLiteral("arch")));
    QVERIFY(QDir(root).mkdir(QStringLiteral("out")));
    const QString source = root + "/src/" + name;
    const QString archivePath = root + "/arch/B_1.rar";
    QVERIFY(writeFile(source, content));
    if (!previous.isEmpty())
        QVERIFY(writeFile(root + "/out/" + name, previous));

    Run run = runRar({"a", "-m5", "-df", "-ep", archivePath, source}, locale);
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    // The -df switch: the source is gone once the archive has been written.
    QVERIFY(!QFile::exists(source));
    // The source, the archive and the output have separate folders, so a temporary file left
    // beside the archive shows up here.
    QCOMPARE(snapshot(root + "/arch").keys(), QStringList{"B_1.rar"});
    QCOMPARE(entryNames(archivePath), QStringList{name});
    const QByteArray packed = readFile(archivePath);
    // The archive is a ZIP despite its .rar name.
    QCOMPARE(packed.left(4), QByteArray("PK\x03\x04"));
    QVERIFY2(packed.size() <= maxArchiveSize, QByteArray::number(packed.size()).constData());

    run = runRar({"e", "-y", archivePath, expand({destination}, root).constFirst()}, locale);
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    QCOMPARE(snapshot(root + "/out"), (Files{{name, content}}));
}

void TestRar::addToExisting_data()
{
    QTest::addColumn<QByteArray>("existing"); // empty: the tool packs "a.ktb" first
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<Files>("unpacked");

    QTest::newRow("another name is added")
        << QByteArray() << "b.ktb" << QStringList{"a.ktb", "b.ktb"}
        << Files{{"a.ktb", "first"}, {"b.ktb", "added"}};
    QTest::newRow("same name replaces the entry")
        << QByteArray() << "a.ktb" << QStringList{"a.ktb"} << Files{{"a.ktb", "added"}};
    // The gzipped tar lies under the name X.zip, so its type has to be found from its bytes. The
    // folder entry stays in the archive but leaves no folder when unpacked.
    QTest::newRow("archive from another packer keeps its entries")
        << buildArchive(Format::TarGz, {{"docs/", ""}, {"docs/readme.txt", "прочти"}}) << "b.ktb"
        << QStringList{"b.ktb", "docs/", "docs/readme.txt"}
        << Files{{"readme.txt", "прочти"}, {"b.ktb", "added"}};
}

void TestRar::addToExisting()
{
    QFETCH(QByteArray, existing);
    QFETCH(QString, added);
    QFETCH(QStringList, entries);
    QFETCH(Files, unpacked);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    const QString archivePath = root + "/X.zip";
    if (existing.isEmpty()) {
        QVERIFY(writeFile(root + "/a.ktb", "first"));
        const Run run = runRar({"a", "-m5", "-df", "-ep", archivePath, root + "/a.ktb"});
        QVERIFY2(run.exitCode == 0, run.errors.constData());
    } else {
        QVERIFY(writeFile(archivePath, existing));
    }

    // The file to add has its own folder, and -ep drops that folder from the stored name. So
    // second/a.ktb meets the earlier a.ktb as the same entry and has to replace it.
    QVERIFY(QDir(root).mkdir(QStringLiteral("second")));
    QVERIFY(writeFile(root + "/second/" + added, "added"));
    Run run = runRar({"a", "-m5", "-df", "-ep", archivePath, root + "/second/" + added});
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    QCOMPARE(entryNames(archivePath), entries);

    QVERIFY(QDir(root).mkdir(QStringLiteral("out")));
    run = runRar({"e", "-y", archivePath, root + "/out/"});
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    QCOMPARE(snapshot(root + "/out"), unpacked);
}

void TestRar::unpackDropsFolders_data()
{
    QTest::addColumn<QByteArray>("archiveBytes");
    QTest::addColumn<Files>("unpacked");

    // An entry that points outside is not refused: its last path part is kept and the file lands
    // in the target folder.
    QTest::newRow("ZIP entry climbing out")
        << buildArchive(Format::Zip, {{"../evil", "x"}}) << Files{{"evil", "x"}};
    QTest::newRow("ZIP entry with an absolute path")
        << buildArchive(Format::Zip, {{"/tmp/evil", "y"}}) << Files{{"evil", "y"}};
    QTest::newRow("ZIP with folders")
        << buildArchive(Format::Zip, {{"db/", ""}, {"db/down/a.ktb", "a"}, {"b.aqb", "b"}})
        << Files{{"a.ktb", "a"}, {"b.aqb", "b"}};
    QTest::newRow("tar.gz") << buildArchive(Format::TarGz, {{"dir/sub/file.flb", "tar"}})
                            << Files{{"file.flb", "tar"}};
    QTest::newRow("7-Zip") << buildArchive(Format::SevenZip, {{"x/7z.ktb", sampleText(5000)}})
                           << Files{{"7z.ktb", sampleText(5000)}};
    QTest::newRow("RAR 4 with a Windows path")
        << rar4Stored("down\\upd1.ktb", "rar four") << Files{{"upd1.ktb", "rar four"}};
    QTest::newRow("RAR 5 with a Cyrillic name")
        << rar5Stored("папка/рыбы.aqb", "rar five") << Files{{"рыбы.aqb", "rar five"}};
    // Seen from box/out the link would lead to a place beside box. It is skipped without an error,
    // and the plain file after it is still unpacked.
    QTest::newRow("link entry pointing out is not made")
        << archiveWithLink("kitchen_1.ktch", "../../outside", {{"b.ktb", "b"}})
        << Files{{"b.ktb", "b"}};
    QTest::newRow("file under a linked folder stays in the target")
        << archiveWithLink("dir", "/tmp", {{"dir/x.ktb", "x"}}) << Files{{"x.ktb", "x"}};
}

void TestRar::unpackDropsFolders()
{
    QFETCH(QByteArray, archiveBytes);
    QFETCH(Files, unpacked);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    // The target sits one level down so that an entry written to "../evil" would land in box,
    // which is still inside the snapshot below.
    QVERIFY(QDir(root).mkpath(QStringLiteral("box/out")));
    QVERIFY(writeFile(root + "/update.rar", archiveBytes));

    const Run run = runRar({"e", "-y", root + "/update.rar", root + "/box/out/"});
    QVERIFY2(run.exitCode == 0, run.errors.constData());
    QCOMPARE(snapshot(root + "/box/out"), unpacked);
    // The one extra key is "out/" itself: one unpacked file gives two keys, "out/" and "out/evil".
    QCOMPARE(snapshot(root + "/box").keys().size(), unpacked.size() + 1); // nothing beside out/
}

void TestRar::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no arguments") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"x", "-y", "%t/a.rar", "%t/"};
    QTest::newRow("pack without -df") << QStringList{"a", "-m5", "-ep", "%t/a.rar", "%t/f.ktb"};
    QTest::newRow("pack with another level")
        << QStringList{"a", "-m3", "-df", "-ep", "%t/a.rar", "%t/f.ktb"};
    // The switches are expected in one fixed order; the same ones in another order are a usage
    // error.
    QTest::newRow("switches reordered")
        << QStringList{"a", "-df", "-m5", "-ep", "%t/a.rar", "%t/f.ktb"};
    QTest::newRow("pack two files")
        << QStringList{"a", "-m5", "-df", "-ep", "%t/a.rar", "%t/f.ktb", "%t/f.ktb"};
    QTest::newRow("empty archive name") << QStringList{"a", "-m5", "-df", "-ep", "", "%t/f.ktb"};
    QTest::newRow("unpack without -y") << QStringList{"e", "%t/a.rar", "%t/"};
    QTest::newRow("unpack with an extra argument")
        << QStringList{"e", "-y", "%t/a.rar", "%t/", "%t/"};
}

void TestRar::badCommandLine()
{
    QFETCH(QStringList, arguments);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file named in the pack rows really exists, so a command line accepted by mistake would
    // pack and delete it, and the last check would notice.
    QVERIFY(writeFile(dir.path() + "/f.ktb", "data"));

    const Run run = runRar(expand(arguments, dir.path()));
    // A wrong command line ends with 2, a command that was understood but failed with 1, as in
    // failureChangesNothing().
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.errors.contains("usage"));
    QCOMPARE(snapshot(dir.path()), (Files{{"f.ktb", "data"}}));
}

void TestRar::failureChangesNothing_data()
{
    QTest::addColumn<Files>("before");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message"); // part of what the tool must say

    const QStringList pack{"a", "-m5", "-df", "-ep"};
    const QByteArray zip = buildArchive(Format::Zip, {{"a.ktb", sampleText(4000)}});
    // The first entry is whole and only the second gets damaged. The old a.ktb must survive even
    // so, which means that no file may be replaced before the whole archive has been read.
    const QByteArray twoFiles =
        buildArchive(Format::Zip, {{"a.ktb", "new"}, {"b.ktb", sampleText(4000)}});

    QTest::newRow("pack a missing file")
        << Files{{"arch/", ""}} << pack + QStringList{"%t/arch/B.rar", "%t/none.E"}
        << QByteArray("none.E");
    QTest::newRow("pack a folder")
        << Files{{"arch/", ""}, {"B.E/", ""}} << pack + QStringList{"%t/arch/B.rar", "%t/B.E"}
        << QByteArray("B.E");
    QTest::newRow("pack into a folder that does not exist")
        << Files{{"B.E", "data"}} << pack + QStringList{"%t/none/B.rar", "%t/B.E"}
        << QByteArray("none");
    QTest::newRow("pack into a damaged archive")
        << Files{{"B.rar", "not an archive at all"}, {"B.E", "data"}}
        << pack + QStringList{"%t/B.rar", "%t/B.E"} << QByteArray("B.rar");
    QTest::newRow("unpack a damaged archive")
        << Files{{"X.zip", damageZipEntry(zip, 0)}, {"out/a.ktb", "old"}}
        << QStringList{"e", "-y", "%t/X.zip", "%t/out/"} << QByteArray("X.zip");
    QTest::newRow("unpack an archive whose second file is damaged")
        << Files{{"X.zip", damageZipEntry(twoFiles, 1)}, {"out/a.ktb", "old"}}
        << QStringList{"e", "-y", "%t/X.zip", "%t/out/"} << QByteArray("X.zip");
    QTest::newRow("unpack a truncated archive")
        << Files{{"X.zip", zip.left(zip.size() / 2)}, {"out/a.ktb", "old"}}
        << QStringList{"e", "-y", "%t/X.zip", "%t/out/"} << QByteArray("X.zip");
    QTest::newRow("unpack a file that is no archive")
        << Files{{"X.zip", "<html>404</html>"}, {"out/a.ktb", "old"}}
        << QStringList{"e", "-y", "%t/X.zip", "%t/out/"} << QByteArray("X.zip");
    QTest::newRow("unpack an empty download")
        << Files{{"X.zip", ""}, {"out/", ""}} << QStringList{"e", "-y", "%t/X.zip", "%t/out/"}
        << QByteArray("X.zip");
    QTest::newRow("unpack a missing archive")
        << Files{{"out/", ""}} << QStringList{"e", "-y", "%t/X.zip", "%t/out/"}
        << QByteArray("X.zip");
    QTest::newRow("unpack into a folder that does not exist")
        << Files{{"X.zip", zip}} << QStringList{"e", "-y", "%t/X.zip", "%t/none/"}
        << QByteArray("none");
    // The limits: 4 GiB an entry, 5 % of the destination's file system left free.
    const qint64 limit = qint64(4) << 30;
    // QTemporaryDir creates its folder under the same path, so these figures are for the file
    // system the archive is unpacked to. They are read once, while the table is built.
    const QStorageInfo disk(QDir::tempPath());
    // One byte over, 4294967297, is enough to be refused. The small entry before it is within the
    // limit but must not be left behind either.
    QTest::newRow("unpack an entry over the size limit")
        << Files{{"X.tgz", sparseArchive({{"a.ktb", 4}, {"big.ktb", limit + 1}})},
                 {"out/a.ktb", "old"}}
        << QStringList{"e", "-y", "%t/X.tgz", "%t/out/"} << QByteArray("'big.ktb' of '%t/X.tgz'");
    // Split into entries of at most 4 GiB so that the limit for one entry does not strike first.
    // With 10 GiB free the sizes are 4 GiB, 4 GiB and 2 GiB + 1 byte.
    QTest::newRow("unpack more than the disk holds")
        << Files{{"X.tgz", sparseArchive(entriesOf(disk.bytesAvailable() + 1, limit))},
                 {"out/a.ktb", "old"}}
        << QStringList{"e", "-y", "%t/X.tgz", "%t/out/"} << QByteArray("less than 5 % of");
    // A fiftieth of the disk is 2 %. With 100 GiB in total and 40 free the entries add up to 38:
    // they would fit, but leave less than the 5 % required.
    QTest::newRow("unpack what would leave 2 % free")
        << Files{{"X.tgz",
                  sparseArchive(entriesOf(disk.bytesAvailable() - disk.bytesTotal() / 50, limit))},
                 {"out/a.ktb", "old"}}
        << QStringList{"e", "-y", "%t/X.tgz", "%t/out/"} << QByteArray("less than 5 % of");
    // Dropping the folders from "dir/.." leaves "..", which cannot name a file, so unlike the
    // entries of unpackDropsFolders() it fails the whole run.
    QTest::newRow("unpack an entry named ..")
        << Files{{"X.zip", buildArchive(Format::Zip, {{"a.ktb", "new"}, {"dir/..", "x"}})},
                 {"out/a.ktb", "old"}}
        << QStringList{"e", "-y", "%t/X.zip", "%t/out/"} << QByteArray("dir/..");
}

void TestRar::failureChangesNothing()
{
    QFETCH(Files, before);
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(createTree(dir.path(), before));
    // Compared with a snapshot instead of the table itself, since createTree() also makes parents
    // the table does not list: "out/a.ktb" adds the key "out/".
    const Files untouched = snapshot(dir.path());

    const Run run = runRar(expand(arguments, dir.path()));
    QCOMPARE(run.exitCode, 1);
    // The tool prints the real path, so a "%t" in the expected message is replaced as in the
    // arguments, here with the path in its file system encoding.
    const QByteArray expected = message.replace("%t", QFile::encodeName(dir.path()));
    QVERIFY2(run.errors.contains(expected), run.errors.constData());
    // This covers old files in the target, the source that -df would delete and stray temporaries
    // at once.
    QCOMPARE(snapshot(dir.path()), untouched);
}

// A run killed half-way leaves its temporary file; the next run in that folder removes
// it, and only files of that pattern whose process has ended.
void TestRar::staleTemporariesRemoved()
{
    QTemporaryDir dir;
    QProcess ended;
    // Started only to obtain the number of a process that has ended by the time the archiver runs.
    ended.start(QStringLiteral("true"));
    QVERIFY(ended.waitForStarted());
    // Has to be read before waitForFinished(), because processId() returns 0 once the process has
    // ended.
    const qint64 endedId = ended.processId();
    QVERIFY(ended.waitForFinished());
    const QString dead = QStringLiteral(".a.ktb.kovri-%1-Ab12Cd.tmp").arg(endedId);
    // The same pattern with the number of this test, which is still running while the archiver
    // looks.
    const QString alive =
        QStringLiteral(".a.ktb.kovri-%1-Ab12Cd.tmp").arg(QCoreApplication::applicationPid());
    QVERIFY(createTree(dir.path(), Files{{"X.zip", buildArchive(Format::Zip, {{"a.ktb", "new"}})},
                                         {"out/" + dead, "left"},
                                         {"out/" + alive, "busy"},
                                         {"out/.a.ktb.swp", "other"}}));
    const Run run = runRar({"e", "-y", dir.filePath("X.zip"), dir.filePath("out")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(snapshot(dir.filePath("out")),
             (Files{{"a.ktb", "new"}, {alive, "busy"}, {".a.ktb.swp", "other"}}));
}

// Creates a QCoreApplication only, so the test needs no display.
QTEST_GUILESS_MAIN(TestRar)
#include "tst_rar.moc"
