#pragma once

#include "data/connection.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>

using namespace Kovri;

// Small database files built by the tests themselves.
namespace Fixture {

inline const QString kitchenPassword = QStringLiteral("+7~53961wo]kd2y");
inline const QString aquaPassword = QStringLiteral("qe57w826tz640d-}{=,k");

inline QString make(Schema::Database db, const QString &path, const QString &password,
                    const QStringList &rows = {})
{
    QFile::remove(path);
    Schema::create(db, path, password);
    Connection c(QStringLiteral("fixture"));
    c.setFileName(path);
    c.setPassword(password);
    c.open();
    for (const QString &sql : rows)
        c.exec(sql);
    return path;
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
