/*
 * Small helpers that each take a file path, to count or add recipes through SQL or to fetch the
 * raw bytes for comparison.
 */
#pragma once

#include "data/connection.h"
#include "tests/data/fixtures.h"

#include <QFile>

// Reading and changing a recipes database file behind the program's back.
namespace RecipeFiles {

inline int recipeCount(const QString &path, const QString &password = Fixture::kitchenPassword)
{
    return Fixture::open(path, password, QStringLiteral("count"))
        ->scalar(QStringLiteral("select count(*) from recept"))
        .toInt();
}

inline void addRecipe(const QString &path, const QString &name = QStringLiteral("Новый"))
{
    Fixture::open(path, Fixture::kitchenPassword, QStringLiteral("add"))
        ->exec(QStringLiteral("insert into recept (naz, strana, tipbluda) values (:n, 1, 1)"),
               {{"n", name}});
}

// A file that cannot be opened gives the same empty array as an empty file, so two missing files
// compare equal.
inline QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace RecipeFiles
