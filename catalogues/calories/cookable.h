#pragma once

#include "data/russianstemmer.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace Kovri {

class Connection;

// What can be cooked from what is at hand: the recipes ordered by how few of
// their ingredients are missing, each with the missing ones named. Plain
// values, and their reading from an open recipes database (DbError).
namespace Cookable {

struct Ingredient
{
    qint64 key = 0;
    QString name;
};

struct Recipe
{
    qint64 key = 0;
    QString name;
    QList<Ingredient> ingredients; // each once, in the composition's order
};

struct Match
{
    qint64 recipe = 0;
    QString name;
    int ingredients = 0;
    QStringList missing; // in the composition's order
};

// The recipes with at most `maxMissing` ingredients missing (none: any
// number; a recipe without composition never): fewest missing first, then
// those that use more of what is at hand, then by name.
QList<Match> rank(const QList<Recipe> &recipes, const QSet<qint64> &atHand,
                  std::optional<int> maxMissing = std::nullopt);

// "не хватает: сметана, укроп"; "всё есть".
QString missingText(const Match &match);

// Every recipe with its ingredients, and the catalogue of ingredients by
// name.
QList<Recipe> recipes(Connection &connection);
QList<Ingredient> catalogue(Connection &connection);

// The ingredients marked "всегда есть" (salt, water), by name, as the
// program's settings file keeps them; and kept anew.
QStringList alwaysAtHand(const QString &iniFile);
void keepAlwaysAtHand(const QString &iniFile, const QStringList &names);

// The catalogue's ingredients a typed name means: each typed word begins a
// word of theirs, in any of its forms ("яйца" finds "Яйцо куриное", "карт"
// "Картофель", "лук" both onions).
class Finder
{
public:
    explicit Finder(const QList<Ingredient> &catalogue);
    // In the catalogue's order; nothing for a text without letters.
    QList<Ingredient> find(const QString &typed) const;
    bool matches(const Ingredient &ingredient, const QString &typed) const;

private:
    struct Entry
    {
        Ingredient ingredient;
        QStringList words; // folded: lower case, ё as е
        QStringList stems;
    };
    struct Typed
    {
        QStringList words, stems;
    };
    Typed typedForms(const QString &typed) const;
    static bool entryMatches(const Entry &e, const Typed &t);

    QList<Entry> m_entries;
    mutable RussianStemmer m_stemmer;
};

} // namespace Cookable

} // namespace Kovri
