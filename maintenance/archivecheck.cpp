#include "maintenance/archivecheck.h"

#include "tools/rar/archivehandles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <vector>

namespace Kovri::Backup {

namespace {

QString megabytes(qint64 bytes)
{
    return QLocale().toString(double(bytes) / 1024 / 1024, 'f', 1);
}

QString bareName(const char *path)
{
    QString name = QString::fromUtf8(path ? path : "");
    const qsizetype cut =
        qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return cut < 0 ? name : name.mid(cut + 1);
}

// The archive opened for reading with every filter and format the archiver
// unpacks; empty with *error set when it cannot be.
ArchiveReader openArchive(const QString &archive, QString *error)
{
    const QString shown = QDir::toNativeSeparators(archive);
    ArchiveReader reader(archive_read_new());
    if (!reader) {
        *error = QStringLiteral("Не хватает памяти, чтобы прочитать архив %1.").arg(shown);
        return reader;
    }
    archive_read_support_filter_all(reader.get());
    archive_read_support_format_all(reader.get());
    const QByteArray path = QFile::encodeName(archive);
    if (archive_read_open_filename(reader.get(), path.constData(), 64 * 1024) != ARCHIVE_OK) {
        *error = QStringLiteral("Файл %1 не является архивом.").arg(shown);
        reader.reset();
    }
    return reader;
}

// The bytes of the current entry as they unpack in memory, counted up to
// `limit` (a stated size may be false): the count, limit + 1 when it is
// over, -1 when the data is damaged.
qint64 entryBytes(archive *reader, qint64 limit, std::vector<char> &buffer)
{
    qint64 bytes = 0;
    for (;;) {
        const la_ssize_t got = archive_read_data(reader, buffer.data(), buffer.size());
        if (got < 0)
            return -1;
        if (got == 0)
            return bytes;
        bytes += got;
        if (bytes > limit)
            return limit + 1;
    }
}

QString damaged(const QString &shown)
{
    return QStringLiteral("Архив %1 повреждён.").arg(shown);
}

// Steps `reader` to its next entry: false at the end, or with `*error` set
// when the header cannot be read (a file that is no archive when it is the
// first one, a damaged archive after that).
bool nextEntry(archive *reader, archive_entry **entry, bool first, const QString &shown,
               QString *error)
{
    const int status = archive_read_next_header(reader, entry);
    if (status == ARCHIVE_EOF)
        return false;
    if (status < ARCHIVE_WARN) {
        *error = first ? QStringLiteral("Файл %1 не является архивом.").arg(shown) : damaged(shown);
        return false;
    }
    return true;
}

QString noFile(const QString &shown)
{
    return QStringLiteral("В архиве %1 нет файла.").arg(shown);
}

// A name the archiver would write as it stands into the folder it unpacks
// to: no folder in it, and not the folder itself or the one above.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':'));
}

} // namespace

qint64 unpackLimit(const QString &liveFile, qint64 settingMb)
{
    if (settingMb > 0)
        return settingMb * 1024 * 1024;
    constexpr qint64 floor = 64LL * 1024 * 1024;
    return qMax(floor, 10 * QFileInfo(liveFile).size());
}

qint64 unpackLimitSetting(const QString &text)
{
    bool ok = false;
    const qint64 mb = text.trimmed().toLongLong(&ok);
    // Beyond a terabyte the setting is no limit worth the name.
    return ok && mb > 0 && mb <= 1024 * 1024 ? mb : 0;
}

bool isDatabaseFile(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

ArchiveContent inspectArchive(const QString &archive, qint64 limit)
{
    ArchiveContent content;
    const QString shown = QDir::toNativeSeparators(archive);
    ArchiveReader reader = openArchive(archive, &content.error);
    if (!reader)
        return content;
    int files = 0;
    std::vector<char> buffer(64 * 1024);
    archive_entry *entry = nullptr;
    while (nextEntry(reader.get(), &entry, files == 0, shown, &content.error)) {
        if (archive_entry_filetype(entry) != AE_IFREG)
            continue;
        if (++files > 1) {
            content.error = QStringLiteral("В архиве %1 больше одного файла, а в копии базы "
                                           "или файле обмена он один; архив не распакован.")
                                .arg(shown);
            return content;
        }
        content.entry = bareName(archive_entry_pathname(entry));
        auto tooLarge = [&] {
            return QStringLiteral("Файл %1 в архиве %2 больше %3 МБ, допустимых для базы; "
                                  "архив не распакован.")
                .arg(content.entry, shown, megabytes(limit));
        };
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limit) {
            content.error = tooLarge();
            return content;
        }
        const qint64 bytes = entryBytes(reader.get(), limit, buffer);
        if (bytes < 0) {
            content.error = damaged(shown);
            return content;
        }
        if (bytes > limit) {
            content.error = tooLarge();
            return content;
        }
        content.size = bytes;
    }
    if (content.error.isEmpty() && files == 0)
        content.error = noFile(shown);
    return content;
}

UpdateArchiveContent inspectUpdateArchive(const QString &archive,
                                          const QHash<QString, qint64> &allowed)
{
    UpdateArchiveContent content;
    const QString shown = QDir::toNativeSeparators(archive);
    ArchiveReader reader = openArchive(archive, &content.error);
    if (!reader)
        return content;
    const auto refuse = [&](const QString &why) {
        content.error = QStringLiteral("В архиве %1 %2; архив не распакован.").arg(shown, why);
        content.entries.clear();
        return content;
    };
    std::vector<char> buffer(64 * 1024);
    archive_entry *entry = nullptr;
    while (nextEntry(reader.get(), &entry, content.entries.isEmpty(), shown, &content.error)) {
        const char *path = archive_entry_pathname(entry);
        const QString name = QString::fromUtf8(path ? path : "");
        // Links and folders too: an archiver may make either, and a link
        // written beside the done list could point anywhere.
        if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink(entry) ||
            archive_entry_symlink(entry))
            return refuse(QStringLiteral("запись «%1» не является файлом").arg(name));
        if (!isPlainName(name))
            return refuse(QStringLiteral("файл «%1» записан с папкой").arg(name));
        if (!allowed.contains(name)) {
            QStringList names = allowed.keys();
            names.sort();
            return refuse(QStringLiteral("файл %1, а обновление может нести только %2")
                              .arg(name, names.join(QStringLiteral(", "))));
        }
        if (content.entries.contains(name))
            return refuse(QStringLiteral("файл %1 записан дважды").arg(name));
        const qint64 limit = allowed.value(name);
        const qint64 bytes = (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limit)
                                 ? limit + 1
                                 : entryBytes(reader.get(), limit, buffer);
        if (bytes < 0) {
            content.error = damaged(shown);
            content.entries.clear();
            return content;
        }
        if (bytes > limit)
            return refuse(QStringLiteral("файл %1 больше %2 МБ, допустимых для него")
                              .arg(name, megabytes(limit)));
        content.entries.append(name);
    }
    if (!content.error.isEmpty())
        content.entries.clear();
    else if (content.entries.isEmpty())
        content.error = noFile(shown);
    return content;
}

} // namespace Kovri::Backup
