/*
 * Finds which recipes come closest to being cookable from the ingredients at hand, and which
 * ingredients a typed text means. recipes() reads the compositions, rank() compares them with a
 * set of ingredient keys and orders the matches, and missingText() words one match. Finder splits
 * and stems the catalogue once, when built, and then compares each typed text with those prepared
 * words. The settings file keeps ingredient names, not keys, so they must be turned into keys
 * before rank() can use them.
 */
#include "catalogues/calories/cookable.h"

#include "data/connection.h"
#include "data/inifile.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace Kovri::Cookable {

namespace {

QString folded(const QString &s)
{
    // Lower case comes first, so that a capital "Ё" is already "ё" when the replacement looks for
    // it.
    QString out = s.toLower();
    out.replace(QChar(0x0451), QChar(0x0435)); // "ё" as "е"
    return out;
}

} // namespace

QList<Match> rank(const QList<Recipe> &recipes, const QSet<qint64> &atHand,
                  std::optional<int> maxMissing)
{
    QList<Match> out;
    for (const Recipe &r : recipes) {
        // With no ingredients nothing would be missing, and an empty recipe would rank among those
        // ready to cook.
        if (r.ingredients.isEmpty())
            continue;
        Match m;
        m.recipe = r.key;
        m.name = r.name;
        m.ingredients = int(r.ingredients.size());
        for (const Ingredient &i : r.ingredients)
            if (!atHand.contains(i.key))
                m.missing << i.name;
        if (maxMissing && m.missing.size() > *maxMissing)
            continue;
        // A recipe made of nothing that is at hand is no answer to what can
        // be cooked from it, however few things it takes.
        if (m.missing.size() == m.ingredients)
            continue;
        out << m;
    }
    // Russian collation puts "ё" next to "е"; by character codes it would come after "я".
    QCollator byName{QLocale(QLocale::Russian, QLocale::Russia)};
    byName.setCaseSensitivity(Qt::CaseInsensitive);
    // Recipes equal in all three respects keep the order they came in, because the sort is stable.
    std::stable_sort(out.begin(), out.end(), [&byName](const Match &a, const Match &b) {
        if (a.missing.size() != b.missing.size())
            return a.missing.size() < b.missing.size();
        // With one ingredient missing from each, a recipe of six uses five things at hand and goes
        // before a recipe of three, which uses two.
        const qsizetype usedA = a.ingredients - a.missing.size();
        const qsizetype usedB = b.ingredients - b.missing.size();
        if (usedA != usedB)
            return usedA > usedB;
        return byName.compare(a.name, b.name) < 0;
    });
    return out;
}

QString missingText(const Match &match)
{
    if (match.missing.isEmpty())
        return QStringLiteral("всё есть");
    QStringList names;
    for (const QString &n : match.missing) {
        QString s = n.trimmed();
        // A name in a sentence starts small, an abbreviation keeps its capitals.
        if (s.size() >= 2 && !(s.at(0).isUpper() && s.at(1).isUpper()))
            s[0] = s.at(0).toLower();
        names << s;
    }
    return QStringLiteral("не хватает: ") + names.join(QStringLiteral(", "));
}

namespace {
const QString section = QStringLiteral("Cook");
const QString alwaysKey = QStringLiteral("AlwaysAtHand");
} // namespace

QStringList alwaysAtHand(const QString &iniFile)
{
    if (iniFile.isEmpty())
        return {};
    // Skipping empty parts makes a blank value an empty list instead of a list with one empty
    // name.
    return IniFile(iniFile)
        .readString(section, alwaysKey)
        .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

void keepAlwaysAtHand(const QString &iniFile, const QStringList &names)
{
    IniFile(iniFile).writeString(section, alwaysKey, names.join(QLatin1Char('|')));
}

QList<Recipe> recipes(Connection &connection)
{
    QList<Recipe> out;
    // Maps a recipe's key to its place in the result, so the second query can add ingredients to
    // the right recipe. Places are kept rather than pointers, since the list may move its items as
    // it grows.
    QHash<qint64, int> at;
    {
        // The inner block ends this statement before the next one is prepared.
        Statement st(connection.handle(),
                     QStringLiteral("select recept, naz from recept order by recept"));
        while (st.step()) {
            at.insert(st.column(0).toLongLong(), int(out.size()));
            out.append({st.column(0).toLongLong(), st.column(1).toString(), {}});
        }
    }
    // The inner join leaves out composition rows whose ingredient is not in the catalogue table.
    // Ordering by s.sostav within a recipe keeps the composition's order.
    Statement st(connection.handle(),
                 QStringLiteral("select s.recept, s.ingr, i.naz from sostav s join ingr i on "
                                "i.ingr = s.ingr order by s.recept, s.sostav"));
    QSet<QPair<qint64, qint64>> seen;
    while (st.step()) {
        const qint64 recipe = st.column(0).toLongLong();
        const qint64 ingredient = st.column(1).toLongLong();
        const auto found = at.constFind(recipe);
        // An ingredient listed twice, say for dough and for filling, is taken once, at its first
        // place. Otherwise rank() would count and name it twice when it is missing.
        if (found == at.constEnd() || seen.contains({recipe, ingredient}))
            continue;
        seen.insert({recipe, ingredient});
        out[*found].ingredients.append({ingredient, st.column(2).toString()});
    }
    return out;
}

QList<Ingredient> catalogue(Connection &connection)
{
    QList<Ingredient> out;
    Statement st(connection.handle(), QStringLiteral("select ingr, naz from ingr order by naz"));
    while (st.step())
        out.append({st.column(0).toLongLong(), st.column(1).toString()});
    return out;
}

Finder::Finder(const QList<Ingredient> &catalogue)
{
    for (const Ingredient &i : catalogue) {
        Entry e;
        e.ingredient = i;
        // Words and stems are filled side by side: the stem at an index belongs to the word at
        // that index. typedForms() does the same, and entryMatches() depends on it in both.
        e.words = RussianStemmer::words(folded(i.name));
        for (const QString &w : std::as_const(e.words))
            e.stems << m_stemmer.stem(w);
        m_entries << e;
    }
}

Finder::Typed Finder::typedForms(const QString &typed) const
{
    Typed t;
    t.words = RussianStemmer::words(folded(typed));
    for (const QString &w : std::as_const(t.words))
        t.stems << m_stemmer.stem(w);
    return t;
}

// Each typed word must match some word of the entry, in whatever order; two typed words may match
// the same one. A text that yields no words matches nothing, where the loop alone would accept
// every entry.
bool Finder::entryMatches(const Entry &e, const Typed &t)
{
    if (t.words.isEmpty())
        return false;
    for (int k = 0; k < t.words.size(); ++k) {
        bool found = false;
        // Either test is enough: "карт" begins "картофель" as written, while "яйца" reaches "яйцо"
        // only through the stem.
        for (int j = 0; j < e.words.size() && !found; ++j)
            found =
                e.words.at(j).startsWith(t.words.at(k)) || e.stems.at(j).startsWith(t.stems.at(k));
        if (!found)
            return false;
    }
    return true;
}

QList<Ingredient> Finder::find(const QString &typed) const
{
    const Typed t = typedForms(typed);
    QList<Ingredient> out;
    for (const Entry &e : m_entries)
        if (entryMatches(e, t))
            out << e.ingredient;
    return out;
}

bool Finder::matches(const Ingredient &ingredient, const QString &typed) const
{
    const Typed t = typedForms(typed);
    // The ingredient is looked up by key and its prepared words are used, so the name passed in
    // plays no part. A key outside the catalogue does not match.
    for (const Entry &e : m_entries)
        if (e.ingredient.key == ingredient.key)
            return entryMatches(e, t);
    return false;
}

} // namespace Kovri::Cookable
