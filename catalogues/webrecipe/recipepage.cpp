/*
 * Finds the recipe in the bytes of a web page and brings it into a PageRecipe. readPage turns the
 * page into UTF-8, scans it for JSON-LD scripts and, only when these give no recipe, builds the
 * gumbo tree and reads its microdata. Microdata items are rebuilt as JSON objects of the shape
 * JSON-LD has, so recipeOf serves both. Texts are decoded by cleanText, which parses them as HTML
 * once more; propertyValue therefore escapes text it has already taken out of the tree.
 */
#include "catalogues/webrecipe/recipepage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <gumbo.h>

#include <cmath>
#include <memory>

namespace Kovri::WebRecipe {

namespace {

// The node pointers and attribute strings used below belong to this output, so a Document has to
// outlive them. It is destroyed with the same options it was parsed with, as they name the
// allocator.
struct GumboFree
{
    void operator()(GumboOutput *output) const
    {
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
};
using Document = std::unique_ptr<GumboOutput, GumboFree>;

Document parseHtml(const QByteArray &utf8)
{
    return Document(
        gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size())));
}

// Tags not listed count as blocks, br among them, so words on both sides of a line break do not
// run together.
bool isInline(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_A:
    case GUMBO_TAG_B:
    case GUMBO_TAG_I:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_U:
    case GUMBO_TAG_ABBR:
    case GUMBO_TAG_TIME:
    case GUMBO_TAG_MARK:
        return true;
    default:
        return false;
    }
}

// Between blocks: a paragraph separator, which is a blank to the clean-up,
// unlike a line break of the text itself a sure end of a paragraph.
const char blockBreak[] = "\xE2\x80\xA9";

// The text of a node as a reader sees it: blocks apart, inline runs joined.
void appendText(const GumboNode *node, QByteArray &out)
{
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
        out += node->v.text.text;
        return;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        const GumboTag tag = node->v.element.tag;
        // Their text is code, which no reader of the page sees.
        if (tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE)
            return;
        const bool block = !isInline(tag);
        // A separator goes on both sides, so neighbouring blocks leave several in a row. That does
        // no harm: collapse makes one blank of them, and propertyValue drops the empty lines
        // between them.
        if (block)
            out += blockBreak;
        const GumboVector &children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            appendText(static_cast<const GumboNode *>(children.data[i]), out);
        if (block)
            out += blockBreak;
        return;
    }
    default:
        return;
    }
}

QString collapse(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            // A blank is only remembered here and written before the next visible character.
            // Blanks at the start are thus never noted and those at the end never written. isSpace
            // also covers the no-break space and the paragraph separator of appendText.
            blank = !out.isEmpty();
            continue;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        out += c;
    }
    return out;
}

bool looksEncoded(const QString &text)
{
    // An entity or a tag left after one decoding: the page encoded it twice.
    static const QRegularExpression entity(
        QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    // A letter has to follow the bracket, so "< 5 минут" is not taken for a tag.
    static const QRegularExpression tag(QStringLiteral("<\\s*/?\\s*[a-zA-Z][^<>]*>"));
    return text.contains(entity) || text.contains(tag);
}

QString decodeOnce(const QString &text)
{
    // The UTF-8 copy is gone after this line. Of the tree only gumbo's views of the original
    // source point into it, and appendText reads the decoded text, which the tree owns.
    const Document doc = parseHtml(text.toUtf8());
    QByteArray out;
    appendText(doc->root, out);
    return QString::fromUtf8(out);
}

const char *attribute(const GumboNode *node, const char *name)
{
    const GumboAttribute *a = gumbo_get_attribute(&node->v.element.attributes, name);
    return a ? a->value : nullptr;
}

// An absent attribute and an empty one both come out as empty text; where the difference matters,
// as for itemscope, which is usually written without a value, hasAttribute is asked instead.
QString attributeText(const GumboNode *node, const char *name)
{
    const char *v = attribute(node, name);
    return v ? QString::fromUtf8(v) : QString();
}

// A node's v is a union, so attributes and children may be read only from nodes that pass this
// test.
bool isElement(const GumboNode *node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

// --- JSON-LD -------------------------------------------------------------

bool typeIsRecipe(const QJsonValue &type)
{
    const auto one = [](const QString &t) {
        return t == QLatin1String("Recipe") || t.endsWith(QLatin1String("/Recipe")) ||
               t.endsWith(QLatin1String(":Recipe"));
    };
    if (type.isString())
        return one(type.toString());
    if (type.isArray()) {
        for (const QJsonValue &v : type.toArray()) {
            if (v.isString() && one(v.toString()))
                return true;
        }
    }
    return false;
}

// Every Recipe object below `value`, in document order; a recipe's own
// members are not searched for more.
void collectRecipes(const QJsonValue &value, QList<QJsonObject> &found, int depth = 0)
{
    // The page decides how deep its data nests, so the recursion needs a bound; what lies deeper
    // is passed over.
    if (depth > 64)
        return;
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectRecipes(v, found, depth + 1);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    if (typeIsRecipe(object.value(QLatin1String("@type")))) {
        found << object;
        return;
    }
    // Members are searched whatever they are called, so a recipe inside "@graph" or "mainEntity"
    // is found without knowing these names.
    for (auto it = object.begin(); it != object.end(); ++it)
        collectRecipes(it.value(), found, depth + 1);
}

QString scalarText(const QJsonValue &v)
{
    if (v.isString())
        return cleanText(v.toString());
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Whole numbers go through qint64 because QString::number gives a double six significant
        // digits: 1234567 would read "1.23457e+06". The limit keeps the cast within range. So 4.0
        // gives "4" and 2.5 gives "2.5".
        return d == std::floor(d) && std::abs(d) < 1e15 ? QString::number(qint64(d))
                                                        : QString::number(d);
    }
    return {};
}

// A text member: a string, a number, the first of a list, or an object's
// name or text.
QString textOf(const QJsonValue &v)
{
    if (v.isArray()) {
        for (const QJsonValue &item : v.toArray()) {
            const QString t = textOf(item);
            if (!t.isEmpty())
                return t;
        }
        return {};
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // The order matters: a step with both a text and a short name gives its text. "@value" is
        // how JSON-LD wraps a plain value.
        for (const char *key : {"text", "name", "@value"}) {
            const QString t = textOf(o.value(QLatin1String(key)));
            if (!t.isEmpty())
                return t;
        }
        return {};
    }
    return scalarText(v);
}

// A single value gives a list of one. Each item is reduced to one text by textOf, and items that
// come out empty are dropped.
QStringList textsOf(const QJsonValue &v)
{
    QStringList out;
    if (v.isArray()) {
        for (const QJsonValue &item : v.toArray()) {
            const QString t = textOf(item);
            if (!t.isEmpty())
                out << t;
        }
    } else {
        const QString t = textOf(v);
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

QString imageOf(const QJsonValue &v)
{
    if (v.isArray()) {
        for (const QJsonValue &item : v.toArray()) {
            const QString t = imageOf(item);
            if (!t.isEmpty())
                return t;
        }
        return {};
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        const QString url = imageOf(o.value(QLatin1String("url")));
        return url.isEmpty() ? imageOf(o.value(QLatin1String("contentUrl"))) : url;
    }
    return v.isString() ? v.toString().trimmed() : QString();
}

// A text that holds several steps keeps them apart where the author broke
// the lines.
void addTextSteps(const QString &raw, QStringList &steps)
{
    static const QRegularExpression breaks(QStringLiteral("\\n|<br\\s*/?>|</p>|</li>"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The split has to come before cleanText, which turns line breaks into blanks and drops the
    // tags that mark the ends. "Смешать\nИспечь" gives two steps.
    for (const QString &part : raw.split(breaks)) {
        const QString t = cleanText(part);
        if (!t.isEmpty())
            steps << t;
    }
}

// Flattens instructions of any nesting into one list. headings holds the indexes of those lines in
// steps that are section names, so nothing may be inserted into or removed from steps without
// moving them too.
void addSteps(const QJsonValue &v, QStringList &steps, QList<int> &headings, int depth = 0)
{
    if (depth > 16)
        return;
    if (v.isString()) {
        addTextSteps(v.toString(), steps);
        return;
    }
    if (v.isArray()) {
        for (const QJsonValue &item : v.toArray())
            addSteps(item, steps, headings, depth + 1);
        return;
    }
    if (!v.isObject())
        return;
    const QJsonObject o = v.toObject();
    const QJsonValue items = o.value(QLatin1String("itemListElement"));
    if (!items.isUndefined()) {
        // A section (or a list of steps): its name is a heading line.
        const QString heading = textOf(o.value(QLatin1String("name")));
        if (!heading.isEmpty()) {
            // The index is taken before the name is appended: with 3 steps so far the heading is
            // number 3 and its own steps start at 4.
            headings << int(steps.size());
            steps << heading;
        }
        addSteps(items, steps, headings, depth + 1);
        return;
    }
    // An object's text stays one step even when it holds line breaks; only plain strings are split
    // by addTextSteps.
    QString text = textOf(o.value(QLatin1String("text")));
    if (text.isEmpty())
        text = textOf(o.value(QLatin1String("name")));
    if (!text.isEmpty())
        steps << text;
}

PageRecipe recipeOf(const QJsonObject &o)
{
    PageRecipe r;
    r.name = textOf(o.value(QLatin1String("name")));
    QJsonValue ingredients = o.value(QLatin1String("recipeIngredient"));
    // The older member name is read only when the newer one is missing or null; an empty list
    // under the newer name counts as an answer.
    if (ingredients.isUndefined() || ingredients.isNull())
        ingredients = o.value(QLatin1String("ingredients"));
    // One string may hold the whole list on separate lines, as propertyValue gives it for an
    // element with several paragraphs.
    if (ingredients.isString())
        addTextSteps(ingredients.toString(), r.ingredients);
    else
        r.ingredients = textsOf(ingredients);
    addSteps(o.value(QLatin1String("recipeInstructions")), r.instructions, r.headings);
    r.yield = textOf(o.value(QLatin1String("recipeYield")));
    r.totalMinutes = durationMinutes(textOf(o.value(QLatin1String("totalTime"))));
    // Asks whether a time was given, not whether it is above zero: a total of "PT0M" stays 0.
    // Otherwise 15 minutes of preparation and 40 of cooking make 55, and one of them alone stands
    // for the total.
    if (!r.totalMinutes) {
        const std::optional<int> prep = durationMinutes(textOf(o.value(QLatin1String("prepTime"))));
        const std::optional<int> cook = durationMinutes(textOf(o.value(QLatin1String("cookTime"))));
        if (prep || cook)
            r.totalMinutes = prep.value_or(0) + cook.value_or(0);
    }
    r.image = imageOf(o.value(QLatin1String("image")));
    r.cuisines = textsOf(o.value(QLatin1String("recipeCuisine")));
    r.categories = textsOf(o.value(QLatin1String("recipeCategory")));
    r.description = textOf(o.value(QLatin1String("description")));
    const QJsonValue nutrition = o.value(QLatin1String("nutrition"));
    if (nutrition.isObject())
        r.calories = textOf(nutrition.toObject().value(QLatin1String("calories")));
    // A saved page still says where it was published.
    for (const char *key : {"url", "isBasedOn"}) {
        const QJsonValue v = o.value(QLatin1String(key));
        const QString address =
            v.isObject() ? imageOf(v.toObject().value(QLatin1String("url"))) : imageOf(v);
        const QUrl url(address);
        // Only a full web address will do. A relative one such as "/recept/5" has no scheme, so
        // the loop goes on from "url" to "isBasedOn", the member exportPage writes.
        if (url.isValid() &&
            (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))) {
            r.source = address;
            break;
        }
    }
    return r;
}

// --- the scripts of a page, without its tree -----------------------------
//
// Building the whole tree of a large page costs far more than reading its
// few JSON-LD scripts, so they are found by the tokenizer's own rules alone:
// comments, doctypes, tags with their attributes (quoted or not), the raw
// text of script, style and the like, the escaped script text of "<!--".
// The tree is built only when the page may hold microdata.

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// ASCII letters only, whatever the locale, so the bytes of a UTF-8 sequence pass through
// unchanged.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// `word` (lower case) at `pos`, letter case ignored.
bool wordAt(const QByteArray &html, qsizetype pos, const char *word)
{
    for (qsizetype i = 0; word[i]; ++i) {
        // The bound is tested for each letter, so callers may ask close to the end of the page
        // without checking first. Only the page's side is lowered.
        if (pos + i >= html.size() || lowerAscii(html[pos + i]) != word[i])
            return false;
    }
    return true;
}

// "</name" closing a raw text: the name, then a blank, "/" or ">".
bool endTagAt(const QByteArray &html, qsizetype pos, const char *name)
{
    if (!wordAt(html, pos, "</") || !wordAt(html, pos + 2, name))
        return false;
    // The character after the name decides, so a closing tag "scripted" does not end a script, nor
    // does a name cut off by the end of the page.
    const qsizetype after = pos + 2 + qsizetype(qstrlen(name));
    return after < html.size() &&
           (isBlank(html[after]) || html[after] == '/' || html[after] == '>');
}

struct Tag
{
    QByteArray name; // lower case
    QByteArray type; // the type attribute, as written
    qsizetype end;   // past its ">" (the page's end when it has none)
};

// A tag from its name at `pos` (past "<" or "</") up to its ">".
Tag readTag(const QByteArray &html, qsizetype pos)
{
    Tag tag;
    bool typed = false;
    const qsizetype n = html.size();
    while (pos < n && !isBlank(html[pos]) && html[pos] != '/' && html[pos] != '>')
        tag.name += lowerAscii(html[pos++]);
    // Attributes are read one by one instead of searching for the next ">", because a quoted value
    // may contain that character without ending the tag.
    while (pos < n) {
        const char c = html[pos];
        if (c == '>')
            break;
        if (isBlank(c) || c == '/') {
            ++pos;
            continue;
        }
        // An attribute: its name (an "=" may open it), then perhaps a value.
        QByteArray name(1, lowerAscii(c));
        ++pos;
        while (pos < n && !isBlank(html[pos]) && html[pos] != '/' && html[pos] != '>' &&
               html[pos] != '=')
            name += lowerAscii(html[pos++]);
        // Looks past blanks for the "=", as "type = x" is one attribute. If there is none, the
        // name stands without a value and what follows opens the next attribute.
        qsizetype p = pos;
        while (p < n && isBlank(html[p]))
            ++p;
        if (p >= n || html[p] != '=') {
            pos = p;
            continue;
        }
        pos = p + 1;
        while (pos < n && isBlank(html[pos]))
            ++pos;
        qsizetype from = pos, to = pos;
        if (pos < n && (html[pos] == '"' || html[pos] == '\'')) {
            // A quote that is never closed takes the rest of the page, so the tag ends at n and
            // the scan in ldJsonScripts stops there.
            const qsizetype close = html.indexOf(html[pos], pos + 1);
            from = pos + 1;
            to = close < 0 ? n : close;
            pos = close < 0 ? n : close + 1;
        } else {
            // A "/" belongs to an unquoted value, unlike between attributes; otherwise
            // type=application/ld+json would be cut to "application".
            while (pos < n && !isBlank(html[pos]) && html[pos] != '>')
                ++pos;
            to = pos;
        }
        // Of two attributes of one name the first counts.
        if (name == "type" && !typed) {
            tag.type = html.mid(from, to - from);
            typed = true;
        }
    }
    tag.end = pos < n ? pos + 1 : n;
    return tag;
}

// Where a script's text ends: at its "</script", which inside "<!--" ...
// "-->" a "<script" of its own defers to the next one.
qsizetype scriptEnd(const QByteArray &html, qsizetype pos)
{
    enum
    {
        Plain,
        Escaped,
        DoublyEscaped
    } state = Plain;
    const qsizetype n = html.size();
    for (; pos < n; ++pos) {
        if (html[pos] == '-' && wordAt(html, pos, "-->")) {
            state = Plain;
            // Stops on the last character of the mark, as the loop's own step moves past it; the
            // skip after an opening comment mark works the same way.
            pos += 2;
            continue;
        }
        if (html[pos] != '<')
            continue;
        if (state == Plain && wordAt(html, pos, "<!--")) {
            state = Escaped;
            pos += 3;
        } else if (endTagAt(html, pos, "script")) {
            // In the doubly escaped state this end tag closes only the inner script, so the state
            // falls back by one and the search goes on for the outer one.
            if (state != DoublyEscaped)
                return pos;
            state = Escaped;
        } else if (state == Escaped && wordAt(html, pos, "<script") && pos + 7 < n &&
                   (isBlank(html[pos + 7]) || html[pos + 7] == '/' || html[pos + 7] == '>')) {
            state = DoublyEscaped;
        }
    }
    // Without an end tag the text runs to the end of the page.
    return n;
}

QList<QByteArray> ldJsonScripts(const QByteArray &html)
{
    // Elements whose text is not markup, up to their end tag.
    static const char *const rawText[] = {"style",  "textarea", "title",   "xmp",
                                          "iframe", "noembed",  "noframes"};
    QList<QByteArray> scripts;
    const qsizetype n = html.size();
    qsizetype pos = 0;
    // Each round starts at a "<" and has to leave pos further on, or at n, for the loop to end.
    // After a raw text pos rests on its end tag, which the next round reads as an ordinary tag.
    while ((pos = html.indexOf('<', pos)) >= 0) {
        if (wordAt(html, pos, "<!--")) {
            // "<!-->" and "<!--->" end at once.
            qsizetype close = html.indexOf("-->", pos + 2);
            pos = close < 0 ? n : close + 3;
        } else if (wordAt(html, pos, "<!") || wordAt(html, pos, "<?")) {
            const qsizetype close = html.indexOf('>', pos + 2);
            pos = close < 0 ? n : close + 1;
        } else if (wordAt(html, pos, "</")) {
            if (pos + 2 < n && isAsciiLetter(html[pos + 2])) {
                pos = readTag(html, pos + 2).end;
            } else {
                // "</>" is dropped, "</" and anything else is a comment.
                const qsizetype close = html.indexOf('>', pos + 2);
                pos = close < 0 ? n : close + 1;
            }
        } else if (pos + 1 < n && isAsciiLetter(html[pos + 1])) {
            const Tag tag = readTag(html, pos + 1);
            pos = tag.end;
            if (tag.name == "script") {
                const qsizetype end = scriptEnd(html, pos);
                // The text is copied as it stands, since HTML decodes no entities inside a script.
                // Scripts of other types are jumped over as well, so that a "<" in their strings
                // is not read as a tag.
                if (tag.type.trimmed().toLower() == "application/ld+json")
                    scripts << html.mid(pos, end - pos);
                pos = end;
            } else if (tag.name == "plaintext") {
                // Nothing after this tag is markup and no end tag closes it, so there are no more
                // scripts to find.
                break;
            } else {
                for (const char *raw : rawText) {
                    if (tag.name == raw) {
                        // Goes from one "<" to the next until the element's own end tag. Searching
                        // from pos + 1 guarantees progress, and n in place of -1 ends both this
                        // loop and the outer one.
                        while (pos < n && !endTagAt(html, pos, raw)) {
                            pos = html.indexOf('<', pos + 1);
                            if (pos < 0)
                                pos = n;
                        }
                        break;
                    }
                }
            }
        } else {
            // A "<" before a blank or a digit is plain text.
            ++pos;
        }
    }
    return scripts;
}

// Whether a page may hold microdata at all: no item without "itemscope".
bool mayHoldItems(const QByteArray &html)
{
    const qsizetype n = html.size();
    // A plain search, so the word in running text counts too; that costs a needless tree but never
    // misses an item. A page shorter than the 9 letters does not enter the loop.
    for (qsizetype i = 0; i + 9 <= n; ++i) {
        if ((html[i] == 'i' || html[i] == 'I') && wordAt(html, i, "itemscope"))
            return true;
    }
    return false;
}

// --- microdata -----------------------------------------------------------

bool hasAttribute(const GumboNode *node, const char *name)
{
    return gumbo_get_attribute(&node->v.element.attributes, name) != nullptr;
}

// Declared ahead because a value may be an item, whose properties have values again:
// propertyValue, itemOf and addProperties call each other.
QJsonValue propertyValue(const GumboNode *node);

void addProperties(const GumboNode *node, QJsonObject &item)
{
    const GumboVector &children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const GumboNode *c = static_cast<const GumboNode *>(children.data[i]);
        if (!isElement(c))
            continue;
        const QString props = attributeText(c, "itemprop").simplified();
        if (!props.isEmpty()) {
            const QJsonValue value = propertyValue(c);
            // One element may name several properties, separated by blanks; each gets the same
            // value.
            for (const QString &prop : props.split(QLatin1Char(' '))) {
                const QJsonValue old = item.value(prop);
                if (old.isUndefined()) {
                    item.insert(prop, value);
                } else {
                    // A repeated property becomes a list, as JSON-LD would have it: "Соль" and
                    // then "Сахар" give a list of two. propertyValue returns no arrays itself, so
                    // an array found here is one started by an earlier repeat.
                    QJsonArray list = old.isArray() ? old.toArray() : QJsonArray{old};
                    list.append(value);
                    item.insert(prop, list);
                }
            }
        }
        // A nested item owns the properties inside it.
        if (!hasAttribute(c, "itemscope"))
            addProperties(c, item);
    }
}

QJsonObject itemOf(const GumboNode *node)
{
    QJsonObject item;
    const QString type = attributeText(node, "itemtype").simplified();
    // itemtype may hold several addresses, so the type is stored as an array even for one, a form
    // typeIsRecipe accepts.
    if (!type.isEmpty())
        item.insert(QStringLiteral("@type"), QJsonArray::fromStringList(type.split(' ')));
    addProperties(node, item);
    return item;
}

// The order of the cases is the order of preference: a nested item first, then a content
// attribute, which overrides the visible text, then the address or machine-readable value of
// certain tags, and last the text. A yield shown as "на четверых" with content "4" thus gives "4".
QJsonValue propertyValue(const GumboNode *node)
{
    if (hasAttribute(node, "itemscope"))
        return itemOf(node);
    if (hasAttribute(node, "content"))
        return attributeText(node, "content");
    switch (node->v.element.tag) {
    case GUMBO_TAG_META:
        return attributeText(node, "content");
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_VIDEO:
        return attributeText(node, "src");
    case GUMBO_TAG_A:
    case GUMBO_TAG_LINK:
        return attributeText(node, "href");
    case GUMBO_TAG_TIME:
        if (hasAttribute(node, "datetime"))
            return attributeText(node, "datetime");
        break;
    case GUMBO_TAG_DATA:
    case GUMBO_TAG_METER:
        if (hasAttribute(node, "value"))
            return attributeText(node, "value");
        break;
    default:
        break;
    }
    QByteArray text;
    appendText(node, text);
    // A block of paragraphs keeps them on lines of their own: steps written
    // as one element of several paragraphs are several steps.
    QStringList lines;
    // collapse turns the source's own line breaks into blanks, so the "\n" put in by the join
    // marks real paragraph ends only, and addTextSteps can split there. In the escaping below "&"
    // has to come first, or the ampersands of the new entities would be escaped again.
    for (const QString &line : QString::fromUtf8(text).split(QChar(0x2029))) {
        const QString t = collapse(line);
        if (!t.isEmpty())
            lines << t;
    }
    // Already markup-free: escape what cleanText would read as markup again.
    return lines.join(QLatin1Char('\n'))
        .replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"));
}

void collectItems(const GumboNode *node, QList<QJsonObject> &found)
{
    if (!isElement(node))
        return;
    if (hasAttribute(node, "itemscope")) {
        const QJsonObject item = itemOf(node);
        // An item of another type is not the end of the search: its children are still visited, so
        // a recipe inside a page's own item is found. Below a recipe nothing more is collected.
        if (typeIsRecipe(item.value(QLatin1String("@type")))) {
            found << item;
            return;
        }
    }
    const GumboVector &children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        collectItems(static_cast<const GumboNode *>(children.data[i]), found);
}

// The scan compares single ASCII bytes, so a page in UTF-16, for one, has to be converted first.
// Bytes already in UTF-8, or in an encoding the decoder does not support, are returned as they
// came.
QByteArray asUtf8(const QByteArray &html)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(html);
    if (!decoder.isValid() || QByteArray(decoder.name()).toLower().replace('-', "") == "utf8")
        return html;
    return QString(decoder.decode(html)).toUtf8();
}

} // namespace

QString cleanText(const QString &text)
{
    // Without these two characters there is nothing to decode, which spares most short texts the
    // building of a tree.
    if (!text.contains(QLatin1Char('&')) && !text.contains(QLatin1Char('<')))
        return collapse(text);
    QString decoded = decodeOnce(text);
    // At most one more decoding: "&amp;frac12; ч. л." first gives "&frac12; ч. л.", which still
    // looks encoded, and then "½ ч. л.".
    if (looksEncoded(decoded))
        decoded = decodeOnce(decoded);
    return collapse(decoded);
}

std::optional<int> durationMinutes(const QString &iso)
{
    static const QRegularExpression re(
        QStringLiteral(
            "^P(?:(\\d+(?:[.,]\\d+)?)Y)?(?:(\\d+(?:[.,]\\d+)?)M)?(?:(\\d+(?:[.,]\\d+)?)W)?"
            "(?:(\\d+(?:[.,]\\d+)?)D)?(?:T(?:(\\d+(?:[.,]\\d+)?)H)?(?:(\\d+(?:[.,]\\d+)?)M)?"
            "(?:(\\d+(?:[.,]\\d+)?)S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString s = iso.trimmed();
    const QRegularExpressionMatch m = re.match(s);
    // All parts of the pattern are optional, so "P" and "PT" match too; the length rules these
    // out, and the closing letter rules out "P1DT".
    if (!m.hasMatch() || s.size() < 3 || s.endsWith(QLatin1Char('T'), Qt::CaseInsensitive))
        return std::nullopt;
    // Years and months as a kitchen counts them: 365 and 30 days.
    static const double minutesOf[] = {0, 365 * 1440, 30 * 1440, 7 * 1440, 1440, 60, 1, 1.0 / 60};
    double total = 0;
    // The groups follow the order of minutesOf, whose entry 0 is a filler for the whole match.
    // "PT1H30M" fills groups 5 and 6: 1 * 60 + 30 * 1 = 90. An "M" before the "T" is group 2,
    // months.
    for (int i = 1; i <= 7; ++i) {
        const QString part = m.captured(i);
        if (!part.isEmpty())
            total +=
                QString(part).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() * minutesOf[i];
    }
    return int(std::lround(total));
}

PageReading readPage(const QByteArray &html)
{
    const QByteArray utf8 = asUtf8(html);
    QList<QJsonObject> found;
    for (const QByteArray &script : ldJsonScripts(utf8)) {
        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(script, &error);
        // A script that does not parse is skipped by itself; the page's other scripts are still
        // read.
        if (error.error != QJsonParseError::NoError)
            continue;
        collectRecipes(json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object()),
                       found);
    }
    // Microdata is read only when the scripts gave nothing, so a recipe a page describes both ways
    // is not counted twice.
    if (found.isEmpty() && mayHoldItems(utf8)) {
        const Document doc = parseHtml(utf8);
        collectItems(doc->root, found);
    }
    PageReading reading;
    // The count covers all the recipes found, though only the first is read out; with none,
    // reading.recipe keeps its initial state.
    reading.recipesFound = int(found.size());
    if (!found.isEmpty())
        reading.recipe = recipeOf(found.first());
    return reading;
}

} // namespace Kovri::WebRecipe
