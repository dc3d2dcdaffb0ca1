#pragma once

#include <QString>
#include <QStringList>

namespace Kovri {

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
// Creates a new, empty file of that layout with the password recorded.
void create(Database db, const QString &fileName, const QString &password,
            const QByteArray &salt = {});

} // namespace Schema

} // namespace Kovri
