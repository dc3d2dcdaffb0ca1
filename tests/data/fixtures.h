#pragma once

#include "data/connection.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QTemporaryDir>

using namespace Kovri;

// Small database files built by the tests themselves.
namespace Fixture {

inline const QString kitchenPassword = QStringLiteral("+7~53961wo]kd2y");
inline const QString aquaPassword = QStringLiteral("qe57w826tz640d-}{=,k");

// The password keys derived in this test program, by password and salt: each
// pair costs its full derivation once, and the key is the one the files hold.
inline QByteArray memorisedPasswordKey(const QString &password, const QByteArray &salt)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> keys;
    const QString pair = password + QLatin1Char('\n') + QString::fromLatin1(salt.toHex());
    {
        QMutexLocker lock(&mutex);
        if (const auto it = keys.constFind(pair); it != keys.cend())
            return *it;
    }
    const QByteArray key = Kovri::passwordKey(password, salt);
    QMutexLocker lock(&mutex);
    keys.insert(pair, key);
    return key;
}

// Every test program that includes the fixtures checks passwords through the memo.
inline const bool passwordKeysMemorised = [] {
    Kovri::setPasswordKeyFunction(memorisedPasswordKey);
    return true;
}();

// An open connection to the database file at `path`.
inline std::unique_ptr<Connection> open(const QString &path,
                                        const QString &password = kitchenPassword,
                                        const QString &name = QStringLiteral("kitchen"))
{
    auto c = std::make_unique<Connection>(name);
    c->setFileName(path);
    c->setPassword(password);
    c->open();
    return c;
}

// Runs the statements on the file.
inline void fill(const QString &path, const QString &password, const QStringList &rows)
{
    const auto c = open(path, password, QStringLiteral("fixture"));
    for (const QString &sql : rows)
        c->exec(sql);
}

// A database file of `db` with the password and the rows. Each distinct file
// is built once per test program and copied for every further case.
inline QString make(Schema::Database db, const QString &path, const QString &password,
                    const QStringList &rows = {})
{
    static QTemporaryDir built;
    static QHash<QString, QString> templates; // by what the file holds
    const QString what = QString::number(int(db)) + QLatin1Char('\n') + password +
                         QLatin1Char('\n') + rows.join(QLatin1Char('\n'));
    QString original = templates.value(what);
    if (original.isEmpty()) {
        original = built.filePath(QString::number(templates.size()) + QStringLiteral(".db"));
        Schema::create(db, original, password);
        fill(original, password, rows);
        templates.insert(what, original);
    }
    QFile::remove(path);
    if (!QFile::copy(original, path))
        qFatal("cannot copy the fixture database to %s", qPrintable(path));
    // A copy the user could write, whatever the original's bits.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    return path;
}

// A file of that layout as an earlier version made it: without the tables
// added later (Schema::addedTables).
inline QString older(Schema::Database db, const QString &path, const QString &password,
                     const QStringList &rows = {})
{
    QFile::remove(path);
    QStringList statements;
    for (const QString &sql : Schema::statements(db)) {
        bool later = false;
        for (const QString &table : Schema::addedTables(db))
            later = later || sql.contains(table);
        if (!later)
            statements << sql;
    }
    Connection::createDatabase(path, password, statements);
    fill(path, password, rows);
    return path;
}

inline bool hasTable(const QString &path, const QString &password, const QString &table)
{
    return open(path, password, QStringLiteral("look"))
               ->scalar(
                   QStringLiteral("select count(*) from sqlite_master where type = 'table' and "
                                  "name = :t"),
                   {{QStringLiteral("t"), table}})
               .toInt() > 0;
}

// Three cuisines, two dish types, recipes with compositions and dates.
inline QString kitchen(const QString &path)
{
    return make(
        Schema::Database::Kitchen, path, kitchenPassword,
        {"insert into str (str, tipkuhni) values (1, 'Русская'), (2, 'Грузинская'), (3, "
         "'Итальянская')",
         "insert into tipbluda (tipbluda, naz) values (1, 'Супы'), (2, 'Вторые блюда')",
         "insert into tipingr (tip, Naz) values (1, 'Овощи'), (2, 'Мясо')",
         "insert into izm (izm, naz) values (1, 'г'), (2, 'шт.')",
         "insert into ingr (ingr, naz, tip, cena) values (1, 'Капуста', 1, 27), "
         "(2, 'Говядина', 2, 187), (3, 'Морковь', 1, 35), (4, 'Соль', null, 0)",
         "insert into recept (recept, naz, strana, tipbluda, ocenka, data) values "
         "(1, 'Щи', 1, 1, 5, '2026-01-10'), (2, 'Харчо', 2, 1, 4, '2026-02-01'), "
         "(3, 'Гуляш', 1, 2, 3, '2026-03-05'), (4, 'Щи', 3, 2, 0, '2026-01-20'), "
         "(5, 'Старый рецепт', 1, 1, 0, null)",
         "insert into sostav (recept, ingr, kolvo, izm) values (1, 1, 300, 1), (1, 2, 400, 1), "
         "(2, 2, 500, 1), (3, 2, 600, 1), (3, 3, 2, 2), (4, 1, 100, 1), (5, 4, 5, 1)"});
}

} // namespace Fixture
