#pragma once

#include "data/schema.h"

#include <QString>
#include <QStringList>

// Work on whole database files: the consistent copy, the compaction, the
// check of a file before it may stand in for a live database, and the
// replacement of a file by rename. Every function here leaves its target as
// it was when it fails: new content is written under a temporary name beside
// the target and only renamed over it once it is complete and on the disk.
// Errors are DbError with a message naming the file.
namespace Kovri::DatabaseFile {

// The name a file is written under before it is complete: one of the
// program's temporary names (data/safefile.h), never matched by the masks of
// the backup list, so a half-written copy is never listed, and removed at the
// next start when the run that made it was killed.
QString partName(const QString &target);

// The file's data and its folder entry on the disk (no-op where the platform
// has no such call).
void sync(const QString &fileName);

// Renames `from` over `to`, replacing it in one step. Throws DbError.
void replace(const QString &from, const QString &to);

// Writes a compact copy of the database `source` (opened with `password`)
// to `target`, consistently even while another connection writes to the
// source: the copy is one read transaction. The target is a new file with
// the same tables, rows and password, no larger than the source. A file
// already named `target` is replaced only on success; `target` may be the
// source itself (compaction in place, with no other connection open).
void copyCompact(const QString &source, const QString &target, const QString &password);

// The same copy written to `target` itself, a file of that name removed
// first; for callers that rename it into place themselves.
void writeCompact(const QString &source, const QString &target, const QString &password);

// Throws DbError, with the reason, unless `fileName` opens with `password`,
// passes SQLite's integrity check, holds every table and column of the
// layout `layout` (the tables added to it later may be missing:
// Schema::addedTables) and, with a password, records the hash of it.
void verify(const QString &fileName, const QString &password, Schema::Database layout);

// Drops from the file every trigger, view, index and table that the layout
// does not make (SQLite's own tables stay); returns their names. Throws
// DbError when the file cannot be changed.
QStringList dropForeignObjects(const QString &fileName, Schema::Database layout);

// Throws DbError unless `fileName` opens with `password` (a database file of
// the length its header gives).
void checkOpens(const QString &fileName, const QString &password);

// Renames the checked file `replacement` over the live database file
// `live`. Takes the live file's exclusive lock first, so that a hot journal
// of an interrupted write is rolled back into the old file rather than into
// the new one, and so that a file another program is writing is refused
// (DbError) instead of being swapped under it.
void replaceLive(const QString &replacement, const QString &live);

} // namespace Kovri::DatabaseFile
