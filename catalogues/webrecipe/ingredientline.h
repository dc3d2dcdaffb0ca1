#pragma once

#include "data/russianstemmer.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovri::WebRecipe {

// A record of the folder's units (izm) or ingredients (ingr).
struct Named
{
    qint64 key = -1;
    QString name;
};

// One ingredient line as a composition row.
struct ParsedLine
{
    QString text;                   // the line as the page gives it
    std::optional<double> quantity; // the middle of a range "2-3"
    qint64 unitKey = -1;            // a unit of the folder, -1 for none
    QString unit;                   // its name in the folder
    QString name;                   // the rest of the line, as written
    qint64 ingredientKey = -1;      // the matched ingredient, -1 for none
    QString catalogue;              // its name in the folder
};

// Russian (and English) word forms of a text: lower case, ё as е, the words
// of letters reduced to their stems; numbers and signs dropped.
class WordForms
{
public:
    QStringList stems(const QString &text) const;

private:
    // A word with a Cyrillic letter takes the Russian algorithm, any other
    // the English one.
    mutable RussianStemmer m_russian;
    mutable RussianStemmer m_english{RussianStemmer::Language::English};
};

// Reads ingredient lines against one folder's units and ingredients.
class LineReader
{
public:
    LineReader(const QList<Named> &units, const QList<Named> &ingredients);
    ParsedLine read(const QString &line) const;
    // The folder's ingredient for a name as a page writes it: every word of
    // the name is in the ingredient's name (or, with two words or more shared,
    // the other way round); the shortest such name wins; -1 for none.
    Named match(const QString &name) const;

private:
    struct Entry
    {
        Named ingredient;
        QSet<QString> stems;
    };
    struct OwnUnit
    {
        QString text; // the folder's name of the unit, folded
        Named unit;
    };
    WordForms m_forms;
    QList<Entry> m_entries;
    QHash<QString, Named> m_byName; // folded names: a name as the folder spells it
    QHash<int, Named> m_unitOfKind; // a unit kind -> the folder's unit
    QList<OwnUnit> m_ownUnits;      // longest first
};

} // namespace Kovri::WebRecipe
