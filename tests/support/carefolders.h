#pragma once

// What the tests of the user's plants, the tank's upkeep and the water
// journal set up alike: days written as ISO dates, and program folders with
// the db/ folder the modules open their files from.

#include "tests/data/fixtures.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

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

// The module over `folder` opened once around `read`, its file `path` made
// read-only first unless `writable`; the owner may write to it again after.
template <class Module, class Read>
void openOnce(const QString &folder, const QString &path, bool writable, Read read)
{
    if (!writable)
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    {
        Module module;
        module.setPassword(Fixture::aquaPassword);
        module.open(folder);
        read(module);
        module.close();
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace TestCare
