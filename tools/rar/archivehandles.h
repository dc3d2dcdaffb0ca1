#pragma once

// libarchive's handles owned as unique pointers, freed with the call each
// kind needs: the archiver's own and its tests' readers and writers.

#include <archive.h>
#include <archive_entry.h>

#include <memory>

struct ReadFree
{
    void operator()(archive *a) const { archive_read_free(a); }
};
struct WriteFree
{
    void operator()(archive *a) const { archive_write_free(a); }
};
struct EntryFree
{
    void operator()(archive_entry *e) const { archive_entry_free(e); }
};
using ArchiveReader = std::unique_ptr<archive, ReadFree>;
using ArchiveWriter = std::unique_ptr<archive, WriteFree>;
using Entry = std::unique_ptr<archive_entry, EntryFree>;
