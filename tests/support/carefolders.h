#pragma once

// What the tests of the user's plants, the tank's upkeep and the water
// journal set up alike: days written as ISO dates, and program folders with
// the db/ folder the modules open their files from.

#include <QDate>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace TestCare {

inline QDate day(const char *iso)
{
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

// A program folder `name` inside `dir`, ending in a slash, with its db/.
inline QString moduleFolder(const QTemporaryDir &dir, const QString &name)
{
    const QString f = dir.filePath(name) + QLatin1Char('/');
    QDir().mkpath(f + QStringLiteral("db"));
    return f;
}

} // namespace TestCare
