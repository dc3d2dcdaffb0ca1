/*
 * Reads a recipe out of the database and writes an HTML page that carries it twice, as JSON-LD for
 * programs and as an article for people. readStored takes the head fields from readHead and adds
 * the composition and servings. exportPage cuts each description into Steps once and hands the
 * same Steps to recipeData and bodyOf, so that both forms show the same division. The two escape
 * differently: names and lines of the data go through asPageText and then scriptOf, the text of
 * the article through toHtmlEscaped.
 */
#include "catalogues/webrecipe/recipeexport.h"

#include "catalogues/calories/calories.h"
#include "catalogues/calories/kitchenrows.h"
#include "catalogues/calories/plurals.h"
#include "data/connection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

namespace Kovri::WebRecipe {

namespace {

// The page is Russian, and so are its numbers, whatever the system's locale.
const QLocale &russian()
{
    // Built on the first call and kept, so the returned reference stays good for later callers.
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

// Shared by stepsOf, which cuts it off, and bodyOf, which writes it back. The closing blank
// counts: lines are trimmed before the test, so a bare "Источник:" without an address does not
// match and stays an ordinary line.
const QString sourcePrefix = QStringLiteral("Источник: ");

// A text as a page's data holds it: what a reader of pages would take for
// an entity or a tag is written as one, nothing else is changed.
QString asPageText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A null character stands for "nothing follows", which fails each test below, so a sign at
        // the end of the text stays as it is. "Соль & перец" is also kept, a blank following the
        // ampersand, while in "A&B" it is written as an entity.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == QLatin1Char('&') &&
            (next == QLatin1Char('#') || (next.isLetter() && next.unicode() < 128)))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<') &&
                 ((next.isLetter() && next.unicode() < 128) || next == QLatin1Char('/') ||
                  next == QLatin1Char('!') || next == QLatin1Char('?')))
            out += QLatin1String("&lt;");
        else
            out += c;
    }
    return out;
}

QString mimeOf(const QByteArray &picture)
{
    if (picture.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("image/jpeg");
    if (picture.startsWith("\x89PNG"))
        return QStringLiteral("image/png");
    if (picture.startsWith("GIF8"))
        return QStringLiteral("image/gif");
    if (picture.startsWith("BM"))
        return QStringLiteral("image/bmp");
    // RIFF is a container for sound and video too, so the four bytes after its length field have
    // to name the format.
    if (picture.startsWith("RIFF") && picture.mid(8, 4) == "WEBP")
        return QStringLiteral("image/webp");
    return QStringLiteral("application/octet-stream");
}

// The picture travels inside the page, which then needs no second file. Base64 makes 4 characters
// of 3 bytes and exportPage writes the address in both the data and the body, so a picture of 3 MB
// adds about 8 MB.
QString dataAddress(const QByteArray &picture)
{
    return QStringLiteral("data:%1;base64,%2")
        .arg(mimeOf(picture), QString::fromLatin1(picture.toBase64()));
}

// "12. Варить" -> "Варить"; -1 for a line without a number.
qsizetype stepStart(const QString &line)
{
    qsizetype i = 0;
    while (i < line.size() && line[i].isDigit() && line[i].unicode() < 128)
        ++i;
    // The order of the tests keeps the indexing in range: line[i] and line[i + 1] are read only
    // once both are known to exist. For "12. Варить" i stops at 2 and the result is 4; "1,5 кг
    // муки" fails at the comma, and "12." has nothing after its dot.
    if (i == 0 || i + 1 >= line.size() || line[i] != QLatin1Char('.') ||
        line[i + 1] != QLatin1Char(' '))
        return -1;
    return i + 2;
}

// One description, cut once for both outputs: instructions hold escaped text without the numbers,
// readable the plain lines with them.
struct Steps
{
    QJsonArray instructions; // HowToStep and HowToSection
    QStringList readable;    // the body's lines, numbered as in the description
    QString basedOn;
};

Steps stepsOf(const QString &description)
{
    QStringList lines;
    for (const QString &line : description.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    Steps steps;
    // Only the last non-empty line can be the source. It is taken out here, before the lines are
    // sorted into steps and names, or it would end up as a section of its own.
    if (!lines.isEmpty() && lines.last().startsWith(sourcePrefix)) {
        steps.basedOn = lines.takeLast().mid(sourcePrefix.size()).trimmed();
    }
    // Whether any line is numbered has to be known before the first is judged. "Тесто", "1.
    // Смешать", "2. Месить" give a section with two steps; "Смешать", "Месить" without numbers are
    // two plain steps.
    bool numbered = false;
    for (const QString &line : lines)
        numbered = numbered || stepStart(line) >= 0;
    const auto step = [](const QString &text) {
        return QJsonObject{{QStringLiteral("@type"), QStringLiteral("HowToStep")},
                           {QStringLiteral("text"), asPageText(text)}};
    };
    // The steps before the first section stand alone; a section holds those
    // after its name.
    QJsonObject section;
    QJsonArray sectionSteps;
    // An empty section object means that none is open. The collected steps go in before the
    // append, as the array takes a copy that later changes would not reach. A name with no steps
    // after it still becomes a section, with an empty list.
    const auto closeSection = [&] {
        if (section.isEmpty())
            return;
        section.insert(QStringLiteral("itemListElement"), sectionSteps);
        steps.instructions.append(section);
        section = {};
        sectionSteps = {};
    };
    for (const QString &line : lines) {
        const qsizetype start = stepStart(line);
        steps.readable << line;
        if (numbered && start < 0) {
            closeSection();
            section = QJsonObject{{QStringLiteral("@type"), QStringLiteral("HowToSection")},
                                  {QStringLiteral("name"), asPageText(line)}};
            continue;
        }
        const QJsonObject s = step(start < 0 ? line : line.mid(start));
        if (section.isEmpty())
            steps.instructions.append(s);
        else
            sectionSteps.append(s);
    }
    // The last section has no following name to close it; without this call its steps would be
    // lost.
    closeSection();
    return steps;
}

// Missing optional fields are left out instead of being written empty; the ingredient and
// instruction lists are there even when they have no items.
QJsonObject recipeData(const StoredRecipe &r, const Steps &steps)
{
    QJsonObject o{{QStringLiteral("@context"), QStringLiteral("https://schema.org")},
                  {QStringLiteral("@type"), QStringLiteral("Recipe")},
                  {QStringLiteral("name"), asPageText(r.name)}};
    if (!r.cuisine.isEmpty())
        o.insert(QStringLiteral("recipeCuisine"), asPageText(r.cuisine));
    if (!r.dish.isEmpty())
        o.insert(QStringLiteral("recipeCategory"), asPageText(r.dish));
    if (r.servings)
        o.insert(QStringLiteral("recipeYield"), Plural::servings(*r.servings, russian()));
    QJsonArray ingredients;
    for (const StoredRecipe::Row &row : r.rows)
        ingredients.append(asPageText(ingredientLine(row)));
    o.insert(QStringLiteral("recipeIngredient"), ingredients);
    o.insert(QStringLiteral("recipeInstructions"), steps.instructions);
    if (!r.picture.isEmpty())
        o.insert(QStringLiteral("image"), dataAddress(r.picture));
    // The address goes in unescaped: recipeOf, reading such a page back, only trims it, so an
    // entity put in here would stay in the address.
    if (!steps.basedOn.isEmpty())
        o.insert(QStringLiteral("isBasedOn"), steps.basedOn);
    if (r.changed.isValid())
        o.insert(QStringLiteral("dateModified"), r.changed.toString(Qt::ISODate));
    return o;
}

QByteArray scriptOf(const QJsonObject &data)
{
    // The escape below is put in after serialising; done earlier, its backslash would itself be
    // escaped by toJson.
    QByteArray json = QJsonDocument(data).toJson(QJsonDocument::Indented);
    // A "<" of the data is only ever inside a string: written as an escape,
    // no "</script" or "<!--" of a text can end or change the script.
    json.replace('<', "\\u003c");
    return "<script type=\"application/ld+json\">\n" + json + "</script>\n";
}

QByteArray bodyOf(const StoredRecipe &r, const Steps &steps)
{
    const auto e = [](const QString &t) { return t.toHtmlEscaped().toUtf8(); };
    QByteArray out = "<article>\n<h1>" + e(r.name) + "</h1>\n";
    QStringList about;
    if (!r.cuisine.isEmpty())
        about << QStringLiteral("Кухня: %1").arg(r.cuisine);
    if (!r.dish.isEmpty())
        about << QStringLiteral("Блюдо: %1").arg(r.dish);
    if (r.servings)
        about << Plural::servings(*r.servings, russian());
    if (!about.isEmpty())
        out += "<p>" + e(about.join(QStringLiteral(" · "))) + "</p>\n";
    if (!r.picture.isEmpty())
        out += "<p><img alt=\"\" style=\"max-width:100%\" src=\"" +
               dataAddress(r.picture).toUtf8() + "\"></p>\n";
    if (!r.rows.isEmpty()) {
        out += "<h2>Состав</h2>\n<ul>\n";
        for (const StoredRecipe::Row &row : r.rows)
            out += "<li>" + e(ingredientLine(row)) + "</li>\n";
        out += "</ul>\n";
    }
    if (!steps.readable.isEmpty()) {
        out += "<h2>Приготовление</h2>\n";
        for (const QString &line : steps.readable)
            out += "<p>" + e(line) + "</p>\n";
    }
    if (!steps.basedOn.isEmpty())
        out += "<p>" + e(sourcePrefix) + "<a href=\"" + e(steps.basedOn) + "\">" +
               e(steps.basedOn) + "</a></p>\n";
    return out + "</article>\n";
}

} // namespace

std::optional<StoredRecipe> readHead(Connection &connection, qint64 recipe)
{
    StoredRecipe r;
    // Left joins keep a recipe whose cuisine or dish has no matching row; an inner join would make
    // it look as if the key did not exist. The columns are read below by their place in this
    // select.
    Statement st(connection.handle(),
                 QStringLiteral("select r.naz, s.tipkuhni, b.naz, r.opis, r.pic, r.data "
                                "from recept r left join str s on s.str = r.strana "
                                "left join tipbluda b on b.tipbluda = r.tipbluda "
                                "where r.recept = :recept"));
    st.bind({{QStringLiteral("recept"), recipe}});
    if (!st.step())
        return std::nullopt;
    r.name = st.column(0).toString();
    r.cuisine = st.column(1).toString();
    r.dish = st.column(2).toString();
    r.description = st.column(3).toString();
    r.picture = st.column(4).toByteArray();
    // Ten characters are the date part, "2024-05-01" of "2024-05-01 12:30". Anything unreadable
    // gives an invalid date, which recipeData leaves out.
    r.changed = QDate::fromString(st.column(5).toString().left(10), Qt::ISODate);
    return r;
}

StoredRecipe readStored(Connection &connection, qint64 recipe)
{
    std::optional<StoredRecipe> head = readHead(connection, recipe);
    // A key no recipe has is no error here: the caller gets a StoredRecipe with its fields empty.
    if (!head)
        return StoredRecipe();
    StoredRecipe &r = *head;
    for (const Calories::Row &row : Calories::recipeRows(connection, recipe)) {
        // An empty quantity is stored as 0 by the composition dialog.
        const std::optional<double> quantity = Calories::quantityOf(row);
        r.rows << StoredRecipe::Row{row.name, quantity, row.unitName};
    }
    r.servings = Calories::servings(connection, recipe);
    return r;
}

QString ingredientLine(const StoredRecipe::Row &row)
{
    // Simplified, so that a line break inside a stored name cannot split the line, and a unit made
    // of blanks counts as none.
    const QString unit = row.unit.simplified();
    const QString name = row.ingredient.simplified();
    if (!row.quantity)
        // "Соль по вкусу" as a cook writes it; a unit without a quantity
        // ("пучок укропа") before the name.
        return unit.isEmpty() ? name
               : unit.compare(QStringLiteral("по вкусу"), Qt::CaseInsensitive) == 0
                   ? name + QLatin1Char(' ') + unit
                   : unit + QLatin1Char(' ') + name;
    const QString quantity = Calories::quantityText(*row.quantity, russian());
    return unit.isEmpty() ? quantity + QLatin1Char(' ') + name
                          : quantity + QLatin1Char(' ') + unit + QLatin1Char(' ') + name;
}

QByteArray exportPage(const QList<StoredRecipe> &recipes)
{
    QByteArray scripts, bodies;
    for (const StoredRecipe &r : recipes) {
        const Steps steps = stepsOf(r.description);
        scripts += scriptOf(recipeData(r, steps));
        bodies += bodyOf(r, steps);
    }
    // A single recipe lends the page its name; none or several get the general word.
    const QString title = recipes.size() == 1 ? recipes.first().name : QStringLiteral("Рецепты");
    return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           title.toHtmlEscaped().toUtf8() + "</title>\n" + scripts + "</head>\n<body>\n" + bodies +
           "</body>\n</html>\n";
}

QString exportFileName(const QString &recipeName)
{
    QString name;
    // Each forbidden character becomes one underscore: "Суп: 1/2 порции" gives "Суп_ 1_2
    // порции.html". simplified() has already turned tabs and line breaks into blanks, so the test
    // below 32 is for the remaining control characters.
    for (const QChar c : recipeName.simplified()) {
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            name += QLatin1Char('_');
        else
            name += c;
    }
    name = name.trimmed();
    // A leading dot would hide the file on Unix systems. A name of dots alone ends up empty here
    // and takes the general word below.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return (name.isEmpty() ? QStringLiteral("Рецепт") : name) + QStringLiteral(".html");
}

} // namespace Kovri::WebRecipe
