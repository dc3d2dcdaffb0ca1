#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace Kovri {

class Connection;

// The layout of the program's four database files: tables, columns and the
// saved queries that the export runs on its working copy.
namespace Schema {

enum class Database
{
    Kitchen,
    Aquarium,
    Flora,
    Calendar
};

// The statements that make an empty file of that layout.
QStringList statements(Database db);
// The tables the program added to a layout after files of it were in use
// (the weights of the kitchen's units, `vesizm`; the servings of its
// recipes, `porcii`; the protein, fat and carbohydrates of its ingredients,
// `bzhu`). A file without them is
// still whole: the checks of a copy or an exchange file leave them out, and
// the program adds them when it opens such a file (completeLayout).
QStringList addedTables(Database db);
// Adds the tables of addedTables that the open file lacks, filled with what
// the file's other tables tell (the fixed weights of the units named г, кг,
// мл, л). A file that takes no changes gets them as temporary tables of this
// connection, so that it reads as a whole one and nothing is written to it.
void completeLayout(Database db, Connection &connection);
// The indexes of the layout that the open file lacks, by name (an older file
// has no filter indexes); each as the statement that makes it.
QStringList missingIndexes(Database db, Connection &connection);
// Adds them in one transaction, on a file that takes changes; a read-only
// file is left as it is. Only indexes are added, so older versions of the
// program still read the file. `before` runs first when there is work.
void completeIndexes(Database db, Connection &connection, const std::function<void()> &before = {});
// What a file of a layout holds, read from an empty database made of it in
// memory, so that it never differs from what new files get: the tables with
// their columns in order, and the indexes by name.
struct Objects
{
    QList<QPair<QString, QStringList>> tables;
    QStringList indexes;
};
const Objects &objects(Database db);
// Creates a new, empty file of that layout with the password recorded.
void create(Database db, const QString &fileName, const QString &password,
            const QByteArray &salt = {});

} // namespace Schema

} // namespace Kovri
