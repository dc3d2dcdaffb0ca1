#pragma once

// The benchmarks' databases, made anew at every first run of a folder.

#include "data/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace Kovri::Bench {

// An empty file of `statements` at `path`, in place of whatever was there
// (its folder made when missing), opened with `password`.
inline std::unique_ptr<Connection> freshDatabase(const QString &path, const QString &password,
                                                 const QStringList &statements)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile::remove(path);
    Connection::createDatabase(path, password, statements);
    auto c = std::make_unique<Connection>(QStringLiteral("gen"));
    c->setFileName(path);
    c->setPassword(password);
    c->open();
    return c;
}

} // namespace Kovri::Bench
