#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovri::WebRecipe {

// One recipe as a page publishes it (schema.org Recipe), every text cleaned
// (entities decoded, tags removed, whitespace collapsed) and otherwise as the
// author wrote it.
struct PageRecipe
{
    QString name;
    QStringList ingredients;  // one line each
    QStringList instructions; // one step each; a section's name is a line of its own
    QList<int> headings;      // the lines of instructions that name a section
    QString yield;
    std::optional<int> totalMinutes; // totalTime, else prepTime + cookTime
    QString image;                   // an address as the page gives it
    QStringList cuisines;
    QStringList categories;
    QString description;
    QString calories; // nutrition.calories as written ("250 kcal")
    // The address the recipe comes from: the page's when it was fetched,
    // else the one its data names (its url, or the page it is based on).
    QString source;
};

struct PageReading
{
    std::optional<PageRecipe> recipe; // the first recipe of the page
    int recipesFound = 0;             // how many the page holds
};

// The recipes of an HTML page: JSON-LD first (objects, arrays, @graph,
// mainEntity and any nesting; a broken script is skipped), microdata when no
// script holds one. The bytes are decoded as the page declares (UTF-8 when it
// says nothing).
PageReading readPage(const QByteArray &html);

// A text from a page: entities decoded (twice encoded ones too), tags
// removed, runs of whitespace made one blank, nothing else changed.
QString cleanText(const QString &text);

// Minutes of an ISO 8601 duration ("PT1H30M", "P1DT2H", "PT0.5H"), rounded;
// nothing for text that is not one.
std::optional<int> durationMinutes(const QString &iso);

} // namespace Kovri::WebRecipe
