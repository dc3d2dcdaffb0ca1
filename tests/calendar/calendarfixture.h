#pragma once

#include "data/connection.h"
#include "data/schema.h"

#include <QDir>
#include <QString>

using namespace Kovri;

// A program folder's calendar database, db/date.mdb, made afresh with the rows
// of `values`, an SQL list of (data, opis, flag).
inline void makeCalendarDatabase(const QString &programFolder, const QString &values)
{
    QDir().mkpath(programFolder + QStringLiteral("/db"));
    const QString db = programFolder + QStringLiteral("/db/date.mdb");
    Schema::create(Schema::Database::Calendar, db, QString());
    Connection c(QStringLiteral("dates"));
    c.setFileName(db);
    c.open();
    c.exec(QStringLiteral("insert into dates (data, opis, flag) values ") + values);
}
