#pragma once

#include "catalogues/webrecipe/ingredientline.h"
#include "catalogues/webrecipe/recipepage.h"

#include <QByteArray>
#include <QJsonObject>

namespace Kovri {

class Connection;

namespace WebRecipe {

// The lookups of a recipes database that a read recipe is matched against.
struct Folder
{
    QList<Named> units;
    QList<Named> ingredients;
    QList<Named> cuisines;
    QList<Named> dishes;
};
Folder readFolder(Connection &connection);

// A read recipe as it is about to become a record: what the preview window
// shows and lets the user change.
struct Draft
{
    QString name;
    qint64 cuisine = -1; // -1: none chosen
    qint64 dish = -1;
    QList<ParsedLine> rows; // a row without ingredientKey gets a new ingredient
    QString description;
    std::optional<int> servings;
    QByteArray picture; // only bytes that decode as a picture
};

// The servings a page's yield gives: a number alone or with a word for
// servings or persons ("4", "6 порций", "на 4 персоны", "Serves 4"); none for
// a yield of something else ("24 печенья", "1 пирог").
std::optional<int> servingsOf(const QString &yield);

// The bytes of a picture a page holds within itself (a "data:" address in
// base64 or plain); empty for any other address.
QByteArray inlinePicture(const QString &image);

// The first lookup whose name equals one of `names` (case and ё ignored), or -1.
qint64 lookupKey(const QList<Named> &lookup, const QStringList &names);

// The description of the record: the steps numbered (a section's heading
// unnumbered), then the source address.
QString descriptionOf(const PageRecipe &recipe);

Draft draftOf(const PageRecipe &recipe, const Folder &folder);

// Adds the recipe, its rows and the new ingredients in one transaction,
// stamped with today's date as an edit is; the new recipe's number. Nothing
// is written when it throws (DbError).
qint64 store(Connection &connection, const Draft &draft);

// The recipe as the terminal prints it.
QJsonObject toJson(const PageRecipe &recipe, const QList<ParsedLine> &rows);

} // namespace WebRecipe

} // namespace Kovri
