/*
 * Turns a folder of HTML pages into a stemmed full-text index in an in-memory SQLite database and
 * answers ranked queries from it. A query goes through rank, which calls refresh; that compares
 * the folder's stamp with the stored one and, on a difference, rebuilds everything through addPage
 * and plainText. The readable text stays in m_entries while the database holds only stems, and a
 * row's id is the entry's position in that list. So hits can turn ranked numbers back into names,
 * links and snippets, but only while no rebuild has come between the two calls.
 */
#include "data/helpindex.h"

#include "data/connection.h"
#include "data/dberror.h"
#include "data/russianstemmer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <sqlite3.h>

namespace Kovri {

const QString HelpIndex::pagesCategory = QStringLiteral("Справка");
const QString HelpIndex::termsCategory = QStringLiteral("Словарь");

namespace {

// The named entities the help pages use, and the common ones of HTML 4.
const QHash<QString, QString> &entities()
{
    static const QHash<QString, QString> list = {
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("mdash"), QStringLiteral("—")},
        {QStringLiteral("ndash"), QStringLiteral("–")},
        {QStringLiteral("middot"), QStringLiteral("·")},
        {QStringLiteral("laquo"), QStringLiteral("«")},
        {QStringLiteral("raquo"), QStringLiteral("»")},
        {QStringLiteral("hellip"), QStringLiteral("…")},
        {QStringLiteral("deg"), QStringLiteral("°")},
        {QStringLiteral("times"), QStringLiteral("×")},
        {QStringLiteral("minus"), QStringLiteral("−")},
        {QStringLiteral("copy"), QStringLiteral("©")},
        {QStringLiteral("bull"), QStringLiteral("•")},
        {QStringLiteral("rarr"), QStringLiteral("→")},
        {QStringLiteral("larr"), QStringLiteral("←")},
        {QStringLiteral("frac12"), QStringLiteral("½")},
        {QStringLiteral("plusmn"), QStringLiteral("±")},
        {QStringLiteral("shy"), QString()},
    };
    return list;
}

// Walks the matches from left to right, copying the text between them and replacing each entity
// once. The output is not scanned again, so "&amp;lt;" becomes the text "&lt;" and not "<". What
// cannot be resolved stays as it was written.
QString decodeEntities(const QString &text)
{
    static const QRegularExpression entity(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z][a-zA-Z0-9]{1,9});"));
    QString out;
    qsizetype at = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(at, m.capturedStart() - at);
        const QString name = m.captured(1);
        QString value;
        bool known = true;
        if (name.startsWith(QLatin1Char('#'))) {
            const bool hex = name.size() > 1 &&
                             (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'));
            // For "&#x2014;" the name is "#x2014": two characters are skipped and "2014" is read
            // in base 16, giving the long dash. Decimal "&#8212;" skips one and gives the same
            // character.
            const uint code = name.mid(hex ? 2 : 1).toUInt(&known, hex ? 16 : 10);
            // Zero, surrogate halves and numbers above the Unicode range are no characters, so
            // they count as unknown.
            known = known && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
            if (known) {
                const char32_t c = char32_t(code);
                value = QString::fromUcs4(&c, 1);
            }
        } else {
            const auto found = entities().constFind(name);
            known = found != entities().constEnd();
            if (known)
                value = found.value();
        }
        out += known ? value : m.captured(0);
        at = m.capturedEnd();
    }
    // The tail after the last entity, or the whole text when there was none, as `at` is then still
    // 0.
    out += QStringView(text).mid(at);
    return out;
}

} // namespace

// The order of steps matters. Hidden blocks go first, with their contents, since removing only
// their tags would leave scripts and styles as text. Each remaining tag becomes a space, so that
// neighbouring cells such as "<td>a</td><td>b</td>" give "a b" and not "ab". Entities are decoded
// last, otherwise an escaped "&lt;b&gt;" would turn into a tag and vanish.
QString HelpIndex::plainText(const QString &html)
{
    static const QRegularExpression hidden(
        QStringLiteral("<(head|style|script)\\b[^>]*>.*?</\\1\\s*>|<!--.*?-->"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.remove(hidden);
    text.replace(tag, QStringLiteral(" "));
    return decodeEntities(text).simplified();
}

HelpIndex::HelpIndex(const QString &helpFolder)
    : m_folder(helpFolder), m_stemmer(std::make_unique<RussianStemmer>())
{
}

HelpIndex::~HelpIndex()
{
    if (m_db)
        sqlite3_close(m_db);
}

// The pages' names, sizes and times: an edited, added or removed page
// changes it.
QByteArray HelpIndex::stamp() const
{
    // Sorting by name makes an unchanged folder give the same bytes each time. A folder without
    // pages gives an empty stamp.
    QByteArray out;
    const QFileInfoList pages =
        QDir(m_folder).entryInfoList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QFileInfo &page : pages) {
        out += page.fileName().toUtf8() + '\t' + QByteArray::number(page.size()) + '\t' +
               QByteArray::number(page.lastModified().toMSecsSinceEpoch()) + '\n';
    }
    return out;
}

// Appends one entry for each named term and then one for the page itself, so a page with two terms
// adds three.
void HelpIndex::addPage(const QString &fileName, const QString &html)
{
    static const QRegularExpression titleTag(QStringLiteral("<title[^>]*>(.*?)</title\\s*>"),
                                             QRegularExpression::DotMatchesEverythingOption |
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression term(
        QStringLiteral("<dt\\b[^>]*>(.*?)</dt\\s*>\\s*<dd\\b[^>]*>(.*?)</dd\\s*>"),
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anchor(
        QStringLiteral("<a\\b[^>]*\\b(?:name|id)\\s*=\\s*\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    // Terms are cut from this copy, while matching goes on over the untouched `html`.
    QString page = html;
    // A term is found as itself, opened at its anchor; the page around the
    // terms is found by the rest of its text.
    auto terms = term.globalMatch(html);
    while (terms.hasNext()) {
        const QRegularExpressionMatch m = terms.next();
        const QString name = plainText(m.captured(1));
        const QString place = anchor.match(m.captured(1)).captured(1);
        if (name.isEmpty())
            continue;
        // In "dict.html", a <dt> holding <a name="salt">Salt</a> gets the link "dict.html#salt"
        // and the name "Salt"; without an anchor the link is just the page.
        m_entries.append({termsCategory,
                          place.isEmpty() ? fileName : fileName + QLatin1Char('#') + place, name,
                          plainText(m.captured(2))});
        page.replace(m.captured(0), QStringLiteral(" "));
    }
    // Read from the raw HTML because plainText drops the whole head, title included. A page
    // without a title takes its file name less the last suffix: "a.b.html" gives "a.b".
    QString title = plainText(titleTag.match(html).captured(1));
    if (title.isEmpty())
        title = QFileInfo(fileName).completeBaseName();
    QString body = plainText(page);
    // The heading repeats the title.
    if (body.startsWith(title))
        body = body.mid(title.size()).trimmed();
    m_entries.append({pagesCategory, fileName, title, body});
}

int HelpIndex::refresh()
{
    const QByteArray now = stamp();
    // The stamp alone would not do: m_stamp starts empty, and so is the stamp of a folder without
    // pages. A null m_db forces the first build.
    if (m_db && now == m_stamp)
        return -1;
    if (m_db)
        sqlite3_close(m_db);
    // Cleared before the new database is opened, so that if opening throws, the destructor does
    // not close the old handle a second time.
    m_db = nullptr;
    m_entries.clear();
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be released;
        // closing null does nothing.
        sqlite3_close(db);
        throw DbError(QStringLiteral("Нет памяти для поискового указателя справки."));
    }
    m_db = db;
    createEntries(m_db);
    const QStringList pages =
        QDir(m_folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString &name : pages) {
        QFile file(QDir(m_folder).filePath(name));
        // A page that cannot be opened is passed over and the others are still indexed.
        if (file.open(QIODevice::ReadOnly))
            addPage(name, QString::fromUtf8(file.readAll()));
    }
    sqlite3_exec(m_db, "begin", nullptr, nullptr, nullptr);
    Statement insert(m_db,
                     QStringLiteral("insert into entries (rowid, name, body) values (?, ?, ?)"));
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        insert.reset();
        // The row id is the position in m_entries, counted from 0; hits relies on this.
        insert.bind(1, qint64(i));
        insert.bind(2, m_stemmer->stemText(m_entries.at(i).name));
        insert.bind(3, m_stemmer->stemText(m_entries.at(i).body));
        insert.step();
    }
    sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr);
    // This stamp was taken before the pages were read, so a page edited meanwhile differs from it
    // and is picked up by the next call.
    m_stamp = now;
    return int(m_entries.size());
}

QList<RankedEntry> HelpIndex::rank(const SearchQuery &query, int limit)
{
    // Nothing to look for or to return: the folder is not even looked at.
    if (query.isEmpty() || limit <= 0)
        return {};
    refresh();
    return rankEntries(m_db, query, limit);
}

QList<SearchHit> HelpIndex::hits(const QList<RankedEntry> &entries, const SearchQuery &query)
{
    QList<SearchHit> out;
    for (const RankedEntry &e : entries) {
        // Numbers outside the list are skipped, so there may be fewer hits than entries passed in.
        if (e.entry < 0 || e.entry >= m_entries.size())
            continue;
        const Entry &entry = m_entries.at(e.entry);
        SearchHit hit;
        hit.category = entry.category;
        hit.rowId = e.entry;
        hit.link = entry.link;
        hit.name = entry.name;
        describe(hit, entry.body, entry.name, query);
        // A term found by itself shows the start of its definition.
        if (hit.snippet.isEmpty())
            hit.snippet = pieceAround(entry.body.simplified(), {}, snippetLength);
        hit.rank = e.rank;
        hit.byName = e.byName;
        out << hit;
    }
    return out;
}

} // namespace Kovri
