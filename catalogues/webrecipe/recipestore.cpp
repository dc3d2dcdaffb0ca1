/*
 * Turns a recipe read from a page into a record of the recipes database. readFolder loads the
 * lookups, draftOf matches the page's texts against them, and the draft, which may be altered in
 * between, goes to store. Keys travel as plain integers in which a negative value means "no
 * match"; only store turns them into empty values or new ingredients. toJson stands apart: it
 * needs the page's recipe and its read lines, and no database.
 */
#include "catalogues/webrecipe/recipestore.h"

#include "catalogues/calories/kitchenrows.h"
#include "data/connection.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QUrl>

namespace Kovri::WebRecipe {

namespace {

// Room in the records: a longer text would be refused by the column.
constexpr int recipeNameSize = 40;
constexpr int ingredientNameSize = 100;

// The query must give the key in its first column and the name in its second. Rows keep the
// query's order, which decides which of two equal names lookupKey finds.
QList<Named> readNamed(Connection &connection, const QString &sql)
{
    Statement st(connection.handle(), sql);
    QList<Named> out;
    while (st.step())
        out << Named{st.column(0).toLongLong(), st.column(1).toString()};
    return out;
}

// Makes the form in which names are compared: "  Тёртый   Сыр" becomes "тертый сыр". The result is
// compared or parsed here, never stored, so records keep the spelling they came with.
QString fold(const QString &text)
{
    QString s = text.simplified().toLower();
    // Works on text already in lower case, so a capital Ё is caught as well.
    s.replace(QChar(0x0451), QChar(0x0435));
    return s;
}

// Key 0 counts as a real key; only negative ones give the empty value, so that -1 is not written
// as if it pointed to a record.
QVariant keyOrNull(qint64 key)
{
    return key >= 0 ? QVariant(key) : QVariant();
}

} // namespace

Folder readFolder(Connection &connection)
{
    Folder f;
    f.units = readNamed(connection, QStringLiteral("select izm, naz from izm order by izm"));
    f.ingredients =
        readNamed(connection, QStringLiteral("select ingr, naz from ingr order by ingr"));
    f.cuisines =
        readNamed(connection, QStringLiteral("select str, tipkuhni from str order by str"));
    f.dishes = readNamed(connection,
                         QStringLiteral("select tipbluda, naz from tipbluda order by tipbluda"));
    return f;
}

// The order of `names` outranks that of the lookup: the first name is tried against the whole list
// before the second is looked at.
qint64 lookupKey(const QList<Named> &lookup, const QStringList &names)
{
    for (const QString &n : names) {
        const QString wanted = fold(n);
        for (const Named &l : lookup) {
            if (fold(l.name) == wanted)
                return l.key;
        }
    }
    return -1;
}

QString descriptionOf(const PageRecipe &recipe)
{
    QStringList lines;
    int number = 0;
    for (int i = 0; i < recipe.instructions.size(); ++i) {
        const QString &step = recipe.instructions[i];
        // The step goes in with the last arg call, so a "%1" within its own text stays as written.
        lines << (recipe.headings.contains(i) ? step
                                              : QStringLiteral("%1. %2").arg(++number).arg(step));
    }
    if (!recipe.source.isEmpty()) {
        if (!lines.isEmpty())
            lines << QString();
        lines << QStringLiteral("Источник: %1").arg(recipe.source);
    }
    return lines.join(QLatin1Char('\n'));
}

// Takes the first run of digits, then lets the words around it decide. In "на 4 персоны" the run
// is "4", "на" is neutral and "персоны" counts people, so the result is 4; in "24 печенья" the
// unknown word rejects the number.
std::optional<int> servingsOf(const QString &yield)
{
    const QString text = fold(yield);
    qsizetype i = 0;
    while (i < text.size() && !text[i].isDigit())
        ++i;
    qsizetype j = i;
    while (j < text.size() && text[j].isDigit())
        ++j;
    // Four digits at most, so toInt cannot overflow.
    if (i == j || j - i > 4)
        return std::nullopt;
    const int n = text.mid(i, j - i).toInt();
    if (n <= 0)
        return std::nullopt;
    // The other words say what the number counts: nothing, or servings.
    QString rest = text.left(i) + QLatin1Char(' ') + text.mid(j);
    // The Russian words in their forms after a number; foreign ones by
    // their beginnings.
    static const char *const counted[] = {"порция",  "порции",  "порций",   "персона", "персоны",
                                          "персон",  "человек", "человека", "едока",   "едоков",
                                          "serv",    "portion", "person",   "people",  "pers",
                                          "porzion", "porcion"};
    // These must match a whole word, while the list above matches beginnings. Both are compared
    // with folded text: an entry needs lower case, and е in place of ё, to be found.
    static const char *const around[] = {"на", "для", "serves", "makes", "yield", "für", "pour"};
    // One word for servings outweighs unknown ones: "8 больших порций" sets both flags and still
    // gives 8. With neither flag set, as in "на 4", the number stands.
    bool countsServings = false;
    bool other = false;
    for (const QString &word : rest.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString w = word.trimmed().remove(QLatin1Char(':')).remove(QLatin1Char('.'));
        if (w.isEmpty() || w == QLatin1String("-") || w == QLatin1String("–") ||
            w.front().isDigit())
            continue;
        bool known = false;
        for (const char *c : counted)
            known = known || w.startsWith(QString::fromUtf8(c));
        countsServings = countsServings || known;
        for (const char *a : around)
            known = known || w == QString::fromUtf8(a);
        other = other || !known;
    }
    if (other && !countsServings)
        return std::nullopt;
    return n;
}

// The part between "data:" and the first comma tells the encoding. For
// "data:image/png;base64,AAAA" the comma is at 21 and the head is "image/png;base64". The media
// type itself is not looked at.
QByteArray inlinePicture(const QString &image)
{
    const QString address = image.trimmed();
    if (!address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return {};
    const qsizetype comma = address.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {};
    const QString head = address.mid(5, comma - 5);
    const QByteArray data = address.mid(comma + 1).toLatin1();
    if (head.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QByteArray::fromBase64(data);
    return QByteArray::fromPercentEncoding(data);
}

// The folder must come from the database that store will write to, since the draft carries its
// keys. The picture is left empty for the caller to fill.
Draft draftOf(const PageRecipe &recipe, const Folder &folder)
{
    Draft d;
    d.name = recipe.name;
    d.cuisine = lookupKey(folder.cuisines, recipe.cuisines);
    d.dish = lookupKey(folder.dishes, recipe.categories);
    const LineReader reader(folder.units, folder.ingredients);
    for (const QString &line : recipe.ingredients)
        d.rows << reader.read(line);
    d.description = descriptionOf(recipe);
    d.servings = servingsOf(recipe.yield);
    return d;
}

qint64 store(Connection &connection, const Draft &draft)
{
    Transaction transaction(connection);
    QString description = draft.description;
    QString name = draft.name.simplified();
    // A name of 52 characters goes whole to the head of the description, and its first 40 stay as
    // the name.
    if (name.size() > recipeNameSize) {
        // The full name is the description's first line: nothing of it is lost.
        description = name + QLatin1Char('\n') + description;
        name = name.left(recipeNameSize).trimmed();
    }
    connection.exec(
        QStringLiteral("insert into recept (naz, strana, tipbluda, ocenka, data, opis, "
                       "pic) values (:naz, :strana, :tipbluda, 0, :data, :opis, :pic)"),
        {{QStringLiteral("naz"), name},
         {QStringLiteral("strana"), keyOrNull(draft.cuisine)},
         {QStringLiteral("tipbluda"), keyOrNull(draft.dish)},
         {QStringLiteral("data"), QDate::currentDate().toString(Qt::ISODate)},
         {QStringLiteral("opis"), description},
         {QStringLiteral("pic"), draft.picture.isEmpty() ? QVariant() : QVariant(draft.picture)}});
    // Read at once, since the inserts below change the last row number, and each sostav row needs
    // this one.
    const qint64 recipe = connection.lastInsertRowId();
    QHash<QString, qint64> created; // one new ingredient per name
    for (const ParsedLine &row : draft.rows) {
        qint64 ingredient = row.ingredientKey;
        if (ingredient < 0) {
            const QString newName = row.name.simplified().left(ingredientNameSize).trimmed();
            // A row with neither a known ingredient nor a name has nothing to point to and is left
            // out.
            if (newName.isEmpty())
                continue;
            const QString key = fold(newName);
            // Two unmatched lines "Соль" and "соль" share one new ingredient. The key is made from
            // the shortened name, the one that is stored.
            if (created.contains(key)) {
                ingredient = created.value(key);
            } else {
                connection.exec(QStringLiteral("insert into ingr (naz) values (:naz)"),
                                {{QStringLiteral("naz"), newName}});
                ingredient = connection.lastInsertRowId();
                created.insert(key, ingredient);
                // The key may be one a deleted ingredient left nutrients under.
                if (!tableColumns(connection.handle(), QStringLiteral("bzhu")).isEmpty())
                    connection.exec(QStringLiteral("delete from bzhu where ingr = :ingr"),
                                    {{QStringLiteral("ingr"), ingredient}});
            }
        }
        connection.exec(
            QStringLiteral("insert into sostav (recept, ingr, kolvo, izm) values (:recept, :ingr, "
                           ":kolvo, :izm)"),
            {{QStringLiteral("recept"), recipe},
             {QStringLiteral("ingr"), ingredient},
             {QStringLiteral("kolvo"), row.quantity ? QVariant(*row.quantity) : QVariant()},
             {QStringLiteral("izm"), keyOrNull(row.unitKey)}});
    }
    // Done before the commit, so that the servings belong to the same transaction as the recipe.
    Calories::setServings(connection, recipe, draft.servings);
    transaction.commit();
    return recipe;
}

// Missing values appear as null instead of being left out, so the set of keys is the same for each
// recipe. Instructions are given unnumbered, with section names among the steps.
QJsonObject toJson(const PageRecipe &recipe, const QList<ParsedLine> &rows)
{
    const auto orNull = [](const QString &s) { return s.isEmpty() ? QJsonValue() : QJsonValue(s); };
    QJsonArray ingredients;
    for (const ParsedLine &r : rows) {
        ingredients.append(QJsonObject{
            {QStringLiteral("text"), r.text},
            {QStringLiteral("quantity"), r.quantity ? QJsonValue(*r.quantity) : QJsonValue()},
            {QStringLiteral("unit"), r.unitKey >= 0 ? QJsonValue(r.unit) : QJsonValue()},
            {QStringLiteral("name"), r.name},
            {QStringLiteral("catalogue"),
             r.ingredientKey >= 0 ? QJsonValue(r.catalogue) : QJsonValue()}});
    }
    return QJsonObject{
        {QStringLiteral("name"), recipe.name},
        {QStringLiteral("ingredients"), ingredients},
        {QStringLiteral("instructions"), QJsonArray::fromStringList(recipe.instructions)},
        {QStringLiteral("yield"), orNull(recipe.yield)},
        {QStringLiteral("total_time"),
         recipe.totalMinutes ? QJsonValue(*recipe.totalMinutes) : QJsonValue()},
        {QStringLiteral("image"), orNull(recipe.image)},
        {QStringLiteral("source"), orNull(recipe.source)}};
}

} // namespace Kovri::WebRecipe
