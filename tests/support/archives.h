#pragma once

// Archives written entry by entry with libarchive, as a packer other than
// the project's own may write them: names with folders, links, folders, and
// files that state a size without holding the bytes.

#include "tools/rar/archivehandles.h"

#include <QByteArray>
#include <QList>

namespace TestArchives {

struct ArchiveEntry
{
    QByteArray name;
    QByteArray data;
    int type = AE_IFREG;    // AE_IFDIR, AE_IFLNK ...
    QByteArray link;        // a symbolic link's target
    QByteArray hardlink;    // the earlier entry a hard link stands for
    qint64 statedSize = -1; // above 0: a sparse file of that size holding `data` at its start
};

inline ArchiveEntry file(const QByteArray &name, const QByteArray &data)
{
    ArchiveEntry e;
    e.name = name;
    e.data = data;
    return e;
}
// The entries other than plain files start as an empty file of that name.
inline ArchiveEntry folder(const QByteArray &name)
{
    ArchiveEntry e = file(name, {});
    e.type = AE_IFDIR;
    return e;
}
inline ArchiveEntry symbolicLink(const QByteArray &name, const QByteArray &target)
{
    ArchiveEntry e = file(name, {});
    e.type = AE_IFLNK;
    e.link = target;
    return e;
}
inline ArchiveEntry hardLink(const QByteArray &name, const QByteArray &earlier)
{
    ArchiveEntry e = file(name, {});
    e.hardlink = earlier;
    return e;
}
// A file that states `size` bytes and holds `data` alone.
inline ArchiveEntry sparse(const QByteArray &name, const QByteArray &data, qint64 size)
{
    ArchiveEntry e = file(name, data);
    e.statedSize = size;
    return e;
}

inline la_ssize_t appendTo(archive *, void *target, const void *data, size_t size)
{
    static_cast<QByteArray *>(target)->append(static_cast<const char *>(data),
                                              static_cast<qsizetype>(size));
    return static_cast<la_ssize_t>(size);
}

// A gzipped tar of `entries`.
inline QByteArray tarGz(const QList<ArchiveEntry> &entries)
{
    QByteArray bytes;
    ArchiveWriter writer(archive_write_new());
    archive_write_set_format_pax_restricted(writer.get());
    archive_write_add_filter_gzip(writer.get());
    archive_write_set_bytes_in_last_block(writer.get(), 1);
    archive_write_open(writer.get(), &bytes, nullptr, appendTo, nullptr);
    for (const ArchiveEntry &e : entries) {
        Entry entry(archive_entry_new());
        archive_entry_set_pathname(entry.get(), e.name.constData());
        archive_entry_set_filetype(entry.get(), static_cast<unsigned>(e.type));
        archive_entry_set_perm(entry.get(), e.type == AE_IFREG ? 0644 : 0755);
        if (!e.link.isEmpty())
            archive_entry_set_symlink(entry.get(), e.link.constData());
        if (!e.hardlink.isEmpty())
            archive_entry_set_hardlink(entry.get(), e.hardlink.constData());
        const bool sparse = e.statedSize > 0;
        const bool holdsData = e.type == AE_IFREG && e.hardlink.isEmpty();
        archive_entry_set_size(entry.get(), sparse ? e.statedSize : holdsData ? e.data.size() : 0);
        if (sparse)
            archive_entry_sparse_add_entry(entry.get(), 0, e.data.size());
        archive_write_header(writer.get(), entry.get());
        if (holdsData)
            archive_write_data(writer.get(), e.data.constData(),
                               static_cast<size_t>(e.data.size()));
    }
    archive_write_close(writer.get());
    return bytes;
}

} // namespace TestArchives
