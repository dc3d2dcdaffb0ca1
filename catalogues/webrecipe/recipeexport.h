#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace Kovri {

class Connection;

namespace WebRecipe {

// A recipe of the folder as other recipe programs are given it.
struct StoredRecipe
{
    struct Row
    {
        QString ingredient;
        std::optional<double> quantity;
        QString unit; // empty: none
    };
    QString name;
    QString cuisine; // empty: none
    QString dish;
    QString description;
    QList<Row> rows;
    std::optional<int> servings;
    QByteArray picture;
    QDate changed;
};

// The recipe `recipe` of a recipes database, with its rows in the
// composition's order. Errors are DbError.
StoredRecipe readStored(Connection &connection, qint64 recipe);
// The same without the composition and servings: the recipe's own fields
// alone, for whatever else prints or shows a stored recipe. Nothing for a
// key no recipe has.
std::optional<StoredRecipe> readHead(Connection &connection, qint64 recipe);

// A composition row as a recipe page writes it, in a form the program's own
// reading of ingredient lines takes back: "1,5 ст. л. Масло сливочное",
// "Соль по вкусу", "2 Яйцо".
QString ingredientLine(const StoredRecipe::Row &row);

// An HTML page with the recipes as schema.org Recipe data (one JSON-LD
// script each) and a body a person can read. The description's numbered
// lines are the steps, a line without a number among them a section's name,
// and its closing "Источник: ..." the address the recipe is based on.
QByteArray exportPage(const QList<StoredRecipe> &recipes);

// The file name a recipe's page is offered under: its name, without the
// characters a file name may not hold.
QString exportFileName(const QString &recipeName);

} // namespace WebRecipe

} // namespace Kovri
