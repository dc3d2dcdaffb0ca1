#pragma once

#include "catalogues/planner/waterjournal.h"

#include <QVector>

namespace Kovri {

class Connection;

namespace Planner {

// The journal in the aquarium database (table zhurnal), oldest first. The
// functions throw DbError when the file cannot be read or written.
QVector<JournalEntry> readJournal(Connection &connection);
// Stores a new entry; returns its key.
qint64 addJournalEntry(Connection &connection, const JournalEntry &entry);
void updateJournalEntry(Connection &connection, const JournalEntry &entry);
void removeJournalEntry(Connection &connection, qint64 id);

} // namespace Planner

} // namespace Kovri
