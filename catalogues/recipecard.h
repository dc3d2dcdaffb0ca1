#pragma once

#include "catalogues/calories/calories.h"
#include "catalogues/calories/shoppinglist.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>

class QPagedPaintDevice;

namespace Kovri {

class Connection;

// "Карточка рецепта": a recipe laid out to cook from, flowing over as many
// pages as it needs. The title with the cuisine and dish type and the
// picture beside it, the ingredients in one or two columns, the steps as
// paragraphs, the calorie line; a footer on every page. Several recipes go
// one after another, optionally followed by their shopping list.
//
// The layout is a plain function from recipes to boxes in millimetres per
// page, with no window and no paint device: what is printed, previewed and
// tested is the same list of boxes.
namespace RecipeCard {

struct Recipe
{
    qint64 key = 0;
    QString name;
    QString cuisine;
    QString dishType;
    QString description;
    QImage picture; // the recipe's own; null: the plate picture is printed
    // The composition as stored; printed times `factor`, rounded as a cook
    // measures (Servings::scaled).
    QList<Calories::Row> rows;
    std::optional<int> servings; // as stored
    double factor = 1;
    // The calorie line for the printed amounts; nothing is printed when empty.
    QString calories;

    // The servings printed (to a tenth): the stored ones times the factor.
    std::optional<double> printedServings() const;
};

// The recipe from the recipes database with its amounts times `factor`
// (1: as stored), its calorie line counted on those. Errors are DbError; a
// recipe that does not exist gives an empty name.
Recipe read(Connection &connection, qint64 recipe, double factor = 1);

// The shopping list printed after the recipes: its recipes and its sums.
struct ShoppingPart
{
    QStringList recipeNames;
    QList<Shopping::Group> groups;
};

enum class Paper
{
    A4,
    A5
};

struct Options
{
    Paper paper = Paper::A4;
    // Short recipes (each within half a page) share a page, one above the
    // other; otherwise every recipe starts on a page of its own.
    bool twoPerPage = false;
    QString programName; // in the footer
    QDate date;          // in the footer
};

enum class Kind
{
    Title,
    Subtitle, // cuisine, dish type and servings
    Picture,
    Heading, // "Ингредиенты", "Приготовление", and their continuations
    Ingredient,
    Quantity,
    Unit,
    StepNumber,
    Text, // a line of the description
    Calories,
    Rule,
    ShoppingTitle,
    ShoppingLine, // the recipes of the shopping list
    ShoppingGroup,
    ShoppingItem,
    ShoppingAmount,
    Footer
};

struct Box
{
    Kind kind = Kind::Text;
    QRectF mm; // from the paper's top left corner
    QString text;
    int recipe = -1; // index into the recipes; -1 for the footer and the shopping list
    Qt::Alignment align = Qt::AlignLeft;
};

struct Page
{
    QVector<Box> boxes;
};

// The paper's size and the area the content keeps within, in millimetres.
QSizeF paperSize(Paper paper);
QRectF contentArea(Paper paper);

// Ingredients print in two columns from this many rows on.
constexpr int twoColumnsFrom = 9;

// Every text box holds exactly one line of text.
QVector<Page> layOut(const QList<Recipe> &recipes, const std::optional<ShoppingPart> &shopping,
                     const Options &options);

// Sets the paper on `device` (no margins of its own) and paints the pages.
void paint(const QVector<Page> &pages, const QList<Recipe> &recipes, const Options &options,
           QPagedPaintDevice *device);

// The pages as PDF bytes; `title` is the document's title.
QByteArray pdf(const QVector<Page> &pages, const QList<Recipe> &recipes, const Options &options,
               const QString &title);

// The font of the card: DejaVu Sans (Cyrillic), else a family with Cyrillic.
QString fontFamily();

} // namespace RecipeCard

} // namespace Kovri
