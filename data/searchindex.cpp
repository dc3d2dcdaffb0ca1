// Debian's SQLite is built with the hook that tells a write's old values;
// the header declares it only when asked.
#define SQLITE_ENABLE_PREUPDATE_HOOK

#include "data/searchindex.h"

#include "data/connection.h"
#include "data/dberror.h"
#include "data/russianstemmer.h"
#include "data/unicodetext.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <cstring>
#include <vector>

namespace Kovri {

// What a category indexes: the name shown, the words of the name (Russian
// and Latin) and the words of the texts, each as an expression over one row.
struct SearchIndex::Source
{
    QString category;
    QString table;
    QString shown;
    QString name;
    QString body;
};

namespace {

// Bumped when what goes into the index changes: an index of another layout
// is made again.
const char indexLayout[] = "1";

// An entry's rowid in the index: the category in the high bits, the record's
// rowid below.
constexpr int sourceShift = 40;
constexpr qint64 rowMask = (qint64(1) << sourceShift) - 1;

QString textOf(const QStringList &columns)
{
    QStringList parts;
    for (const QString &c : columns)
        parts << QStringLiteral("coalesce(\"%1\", '')").arg(c);
    return parts.join(QStringLiteral(" || ' ' || "));
}

QString nameOr(const QString &first, const QString &second)
{
    return QStringLiteral("coalesce(nullif(\"%1\", ''), \"%2\", '')").arg(first, second);
}

quint64 digest(const QString &name, const QString &body)
{
    QCryptographicHash h(QCryptographicHash::Md5);
    h.addData(name.toUtf8());
    h.addData(QByteArrayView("\0", 1));
    h.addData(body.toUtf8());
    const QByteArray r = h.result();
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | quint8(r.at(i));
    return v;
}

// One stemmer a thread for the queries: each keystroke makes one.
RussianStemmer &queryStemmer()
{
    thread_local RussianStemmer stemmer;
    return stemmer;
}

// A table whose rows go into another category's texts: a composition row
// into its recipe's, an ingredient's name into the recipes holding it.
// `entries` gives the rowids in the category's table of a key in `column`.
struct Link
{
    QString table;
    QString column;
    int source;
    QString entries;
};

const QList<Link> &links(Schema::Database layout)
{
    static const QList<Link> kitchen = {
        {QStringLiteral("sostav"), QStringLiteral("recept"), 0,
         QStringLiteral("select rowid from recept where recept = ?")},
        {QStringLiteral("ingr"), QStringLiteral("ingr"), 0,
         QStringLiteral(
             "select distinct r.rowid from sostav s join recept r on r.recept = s.recept "
             "where s.ingr = ?")},
    };
    static const QList<Link> none;
    return layout == Schema::Database::Kitchen ? kitchen : none;
}

// Past this many touched records a refresh reads the whole file again: one
// statement over all rows is then quicker than a lookup for each.
constexpr int touchedLimit = 20000;

// The writes that keep an entry of the index and its digest together, for
// both ways of catching up.
class EntryWrites
{
public:
    EntryWrites(sqlite3 *db, RussianStemmer &stemmer)
        : m_stemmer(stemmer),
          m_insert(db, QStringLiteral("insert into entries (rowid, name, body) values (?, ?, ?)")),
          m_remove(db, QStringLiteral("delete from entries where rowid = ?")),
          m_setDigest(db, QStringLiteral("insert or replace into digests values (?, ?)")),
          m_dropDigest(db, QStringLiteral("delete from digests where entry = ?"))
    {
    }

    // The entry's texts indexed anew; `replacing` when it was indexed before.
    void put(qint64 entry, bool replacing, const QString &name, const QString &body, quint64 digest)
    {
        if (replacing)
            removeText(entry);
        m_insert.reset();
        m_insert.bind(1, entry);
        m_insert.bind(2, m_stemmer.stemText(name));
        m_insert.bind(3, m_stemmer.stemText(body));
        m_insert.step();
        m_setDigest.reset();
        m_setDigest.bind(1, entry);
        m_setDigest.bind(2, qint64(digest));
        m_setDigest.step();
    }

    void drop(qint64 entry)
    {
        removeText(entry);
        m_dropDigest.reset();
        m_dropDigest.bind(1, entry);
        m_dropDigest.step();
    }

private:
    void removeText(qint64 entry)
    {
        m_remove.reset();
        m_remove.bind(1, entry);
        m_remove.step();
    }

    RussianStemmer &m_stemmer;
    Statement m_insert, m_remove, m_setDigest, m_dropDigest;
};

} // namespace

// What the program's own connection wrote, gathered as it writes (SQLite
// calls back before each row changes, with the old and the new values), so
// that a refresh reads only those records. Writes by any other connection
// are not seen here: the connection's count of others' commits tells of
// them, and the whole file is read then.
struct SearchIndex::Changes
{
    struct Watched
    {
        QByteArray table;
        int source = -1; // a category's own table
        int link = -1;   // or a table linked to one,
        int column = -1; // with its key's column (-1: not found)
    };
    std::vector<Watched> watched;
    QSet<qint64> entries;
    std::vector<QSet<qint64>> keys; // one set a link
    bool overflow = false;

    bool isEmpty() const
    {
        if (!entries.isEmpty())
            return false;
        for (const QSet<qint64> &k : keys)
            if (!k.isEmpty())
                return false;
        return true;
    }
    void clear()
    {
        entries.clear();
        for (QSet<qint64> &k : keys)
            k.clear();
        overflow = false;
    }
    qsizetype size() const
    {
        qsizetype n = entries.size();
        for (const QSet<qint64> &k : keys)
            n += k.size();
        return n;
    }
    void addKey(int link, sqlite3_value *v)
    {
        if (v && sqlite3_value_type(v) != SQLITE_NULL)
            keys[size_t(link)].insert(sqlite3_value_int64(v));
    }

    static void onWrite(void *context, sqlite3 *db, int op, const char *database, const char *table,
                        sqlite3_int64 oldRow, sqlite3_int64 newRow)
    {
        auto *c = static_cast<Changes *>(context);
        if (c->overflow || std::strcmp(database, "main") != 0)
            return;
        for (const Watched &w : c->watched) {
            if (sqlite3_stricmp(w.table.constData(), table) != 0)
                continue;
            if (w.source >= 0) {
                const qint64 high = qint64(w.source) << sourceShift;
                if (op != SQLITE_INSERT)
                    c->entries.insert(high | (oldRow & rowMask));
                if (op != SQLITE_DELETE)
                    c->entries.insert(high | (newRow & rowMask));
            } else if (w.column < 0) {
                c->overflow = true;
            } else {
                sqlite3_value *v = nullptr;
                if (op != SQLITE_INSERT && sqlite3_preupdate_old(db, w.column, &v) == SQLITE_OK)
                    c->addKey(w.link, v);
                v = nullptr;
                if (op != SQLITE_DELETE && sqlite3_preupdate_new(db, w.column, &v) == SQLITE_OK)
                    c->addKey(w.link, v);
            }
        }
        if (c->overflow || c->size() > touchedLimit) {
            c->clear();
            c->overflow = true;
        }
    }
};

SearchQuery::SearchQuery(const QString &text) : m_text(text)
{
    RussianStemmer &stemmer = queryStemmer();
    const QStringList words = RussianStemmer::words(text);
    for (const QString &w : words)
        m_stems << stemmer.stem(w);
    m_typing = !words.isEmpty() && !text.back().isSpace();
    QStringList terms;
    for (qsizetype i = 0; i < m_stems.size(); ++i) {
        QString term = QLatin1Char('"') +
                       QString(m_stems.at(i)).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                       QLatin1Char('"');
        if (m_typing && i == m_stems.size() - 1)
            term += QLatin1Char('*');
        terms << term;
    }
    m_expression = terms.join(QLatin1Char(' '));
}

TextMarks SearchQuery::find(const QString &text, int span) const
{
    TextMarks out;
    if (m_stems.isEmpty())
        return out;
    RussianStemmer &stemmer = queryStemmer();
    qsizetype start = -1;
    qsizetype stop = -1; // where the scan ends, once the first word is found
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && text.at(i).isLetterOrNumber();
        if (inWord && start < 0) {
            if (stop >= 0 && i > stop)
                break;
            start = i;
        } else if (!inWord && start >= 0) {
            const QString word = UnicodeText::foldCase(text.mid(start, i - start));
            const QString stem = stemmer.stem(word);
            for (qsizetype k = 0; k < m_stems.size(); ++k) {
                const bool prefix = m_typing && k == m_stems.size() - 1;
                if (stem == m_stems.at(k) || (prefix && stem.startsWith(m_stems.at(k))) ||
                    (prefix && word.startsWith(m_stems.at(k)))) {
                    out.append({int(start), int(i - start)});
                    if (span >= 0 && stop < 0)
                        stop = start + span;
                    break;
                }
            }
            start = -1;
        }
    }
    return out;
}

QList<SearchHit> SearchSource::search(const QString &text, int limit)
{
    const SearchQuery query(text);
    return hits(rank(query, limit), query);
}

void SearchSource::createEntries(sqlite3 *db)
{
    // Stems only: they are made here, so the stock tokenizer just splits at
    // the blanks between them.
    char *error = nullptr;
    if (sqlite3_exec(db,
                     "create virtual table if not exists entries using fts5(name, body, "
                     "tokenize = 'unicode61 remove_diacritics 0')",
                     nullptr, nullptr, &error) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        throw DbError(QStringLiteral("Ошибка поискового указателя: %1.").arg(reason));
    }
}

QList<RankedEntry> SearchSource::rankEntries(sqlite3 *db, const SearchQuery &query, int limit)
{
    QList<RankedEntry> found;
    if (!db || limit <= 0 || query.isEmpty())
        return found;
    // Records found by their names come first, then those found by their
    // texts; bm25 orders each part, with the name weighing more. When the
    // names fill the list the texts are not asked at all. A word in most
    // records says little about which is better, and ranking tens of
    // thousands is most of a query's time: bm25 ranks the last
    // `rankedWindow` entries (in the index's order) that have every word.
    QSet<qint64> seen;
    const QString sql =
        QStringLiteral("select rowid, r from (select rowid, bm25(entries, 10.0, 1.0) as r "
                       "from entries where entries match ? order by rowid desc limit %1) "
                       "order by r limit ?")
            .arg(rankedWindow);
    const QString parts[] = {QStringLiteral("name : (%1)").arg(query.expression()),
                             query.expression()};
    for (int part = 0; part < 2 && found.size() < limit; ++part) {
        const bool byName = part == 0;
        Statement s(db, sql);
        s.bind(1, parts[part]);
        s.bind(2, limit + int(found.size()));
        while (s.step() && found.size() < limit) {
            const qint64 entry = s.column(0).toLongLong();
            if (seen.contains(entry))
                continue;
            seen.insert(entry);
            found.append({entry, s.column(1).toDouble(), byName});
        }
    }
    return found;
}

void SearchSource::describe(SearchHit &hit, const QString &body, const QString &names,
                            const SearchQuery &query)
{
    // The text is scanned only as far as the snippet reaches.
    const QString flat = body.simplified();
    const TextMarks found = query.find(flat, snippetLength);
    hit.snippetMarks.clear();
    if (!found.isEmpty()) {
        hit.snippet = pieceAround(flat, found, snippetLength, &hit.snippetMarks);
    } else {
        const QString other = names.simplified();
        hit.snippet = other != hit.name ? other : QString();
        hit.snippetMarks = query.find(hit.snippet);
    }
    hit.nameMarks = query.find(hit.name);
}

const QList<SearchIndex::Source> &SearchIndex::sources(Schema::Database layout)
{
    using L = Schema::Database;
    static const QList<Source> kitchen = {
        {QStringLiteral("Рецепты"), QStringLiteral("recept"), QStringLiteral("coalesce(naz, '')"),
         QStringLiteral("coalesce(naz, '')"),
         QStringLiteral("coalesce(opis, '') || ' ' || coalesce((select group_concat(i.naz, ', ') "
                        "from sostav s join ingr i on i.ingr = s.ingr "
                        "where s.recept = recept.recept), '')")},
        {QStringLiteral("Ингредиенты"), QStringLiteral("ingr"), QStringLiteral("coalesce(naz, '')"),
         QStringLiteral("coalesce(naz, '')"), QStringLiteral("''")},
    };
    static const QList<Source> aquarium = {
        {QStringLiteral("Рыбы"), QStringLiteral("a"), nameOr("Rus", "Naz"), textOf({"Rus", "Naz"}),
         textOf({"memo"})},
        {QStringLiteral("Растения"), QStringLiteral("rast"), nameOr("Rus", "Naz"),
         textOf({"Rus", "Naz"}), textOf({"memo"})},
        {QStringLiteral("Болезни"), QStringLiteral("bol"), QStringLiteral("coalesce(Naz, '')"),
         textOf({"Naz"}), textOf({"memo"})},
    };
    static const QList<Source> flora = {
        {QStringLiteral("Комнатные растения"), QStringLiteral("flora"), nameOr("rus", "lat"),
         textOf({"rus", "lat"}),
         textOf({"memo", "memo2", "Temp", "Light", "Poliv", "poch", "H2O", "peres", "razmnog"})},
        {QStringLiteral("Семейства"), QStringLiteral("sem"), QStringLiteral("coalesce(naz, '')"),
         textOf({"naz"}), textOf({"memo"})},
        {QStringLiteral("Сорта"), QStringLiteral("pic"), QStringLiteral("coalesce(naz, '')"),
         textOf({"naz"}), textOf({"memo"})},
    };
    static const QList<Source> calendar = {
        {QStringLiteral("Календарь"), QStringLiteral("dates"), QStringLiteral("coalesce(opis, '')"),
         textOf({"opis"}), QStringLiteral("''")},
    };
    switch (layout) {
    case L::Kitchen:
        return kitchen;
    case L::Aquarium:
        return aquarium;
    case L::Flora:
        return flora;
    case L::Calendar:
        break;
    }
    return calendar;
}

QStringList SearchIndex::categories(Schema::Database layout)
{
    QStringList out;
    for (const Source &s : sources(layout))
        out << s.category;
    return out;
}

QString SearchIndex::indexFileName(const QString &databaseFile)
{
    return databaseFile + QStringLiteral(".search");
}

SearchIndex::SearchIndex(Schema::Database layout, Connection &database)
    : m_layout(layout), m_database(database), m_stemmer(std::make_unique<RussianStemmer>())
{
}

SearchIndex::~SearchIndex()
{
    // The connection may outlive the index: it must not call back into it.
    if (m_changes && m_database.isOpen())
        sqlite3_preupdate_hook(m_database.handle(), nullptr, nullptr);
    if (m_db)
        sqlite3_close(m_db);
}

bool SearchIndex::isOpen() const
{
    return m_db != nullptr;
}

QString SearchIndex::fileName() const
{
    return m_inMemory ? QString() : indexFileName(m_database.fileName());
}

void SearchIndex::exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        throw DbError(QStringLiteral("Ошибка поискового указателя %1: %2.")
                          .arg(m_inMemory ? m_database.fileName() : fileName(), reason));
    }
}

// The database file's change counter and size: the counter moves on with
// every commit to a file in rollback-journal mode, by any program, and a
// file put in its place (a restore, a compaction) brings its own.
QByteArray SearchIndex::stamp() const
{
    QFile f(m_database.fileName());
    QByteArray out;
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray header = f.read(100);
        out = header.mid(24, 4) + header.mid(92, 8);
        out += QByteArray::number(f.size());
    }
    return out;
}

void SearchIndex::createTables()
{
    // A crash may lose the last refresh, never tear the file: the stamp
    // then differs and the refresh is made again.
    exec("pragma journal_mode = wal; pragma synchronous = normal");
    exec("create table if not exists meta (key TEXT PRIMARY KEY, value)");
    createEntries(m_db);
    exec("create table if not exists digests (entry INTEGER PRIMARY KEY, digest INTEGER)");
}

void SearchIndex::recordLayout()
{
    Statement s(m_db, QStringLiteral("insert into meta values ('layout', ?)"));
    s.bind(1, QString::fromLatin1(indexLayout));
    s.step();
}

void SearchIndex::open(const std::function<void()> &before)
{
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    m_inMemory = m_database.isReadOnly();
    const QString file = indexFileName(m_database.fileName());
    auto openAt = [this](const QByteArray &name) {
        sqlite3 *db = nullptr;
        const int rc = sqlite3_open_v2(name.constData(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        // The program and kovri-db may refresh the same companion at once.
        sqlite3_busy_timeout(db, 5000);
        m_db = db;
        return true;
    };
    if (!m_inMemory) {
        bool usable = openAt(file.toUtf8());
        if (usable) {
            try {
                createTables();
                Statement s(m_db, QStringLiteral("select value from meta where key = 'layout'"));
                const bool same = s.step() && s.column(0).toString() == QLatin1String(indexLayout);
                if (!same) {
                    exec("delete from entries; delete from digests; delete from meta");
                    recordLayout();
                }
            } catch (const DbError &) {
                // A damaged index is only a copy of what the database holds.
                sqlite3_close(m_db);
                m_db = nullptr;
                QFile::remove(file);
                usable = openAt(file.toUtf8());
                if (usable) {
                    try {
                        createTables();
                        recordLayout();
                    } catch (const DbError &) {
                        usable = false;
                    }
                }
            }
        }
        if (!usable) {
            if (m_db)
                sqlite3_close(m_db);
            m_db = nullptr;
            m_inMemory = true;
        }
    }
    if (m_inMemory) {
        if (!openAt(QByteArrayLiteral(":memory:")))
            throw DbError(QStringLiteral("Нет памяти для поискового указателя."));
        createTables();
    }
    Statement s(m_db, QStringLiteral("select value from meta where key = 'stamp'"));
    m_stamp = s.step() ? s.column(0).toByteArray() : QByteArray();
    if (m_stamp != stamp() && before)
        before();
    refresh();
}

bool SearchIndex::watchChanges()
{
    sqlite3 *h = m_database.handle();
    if (!m_changes) {
        m_changes = std::make_unique<Changes>();
        const QList<Source> &list = sources(m_layout);
        for (int i = 0; i < list.size(); ++i)
            m_changes->watched.push_back({list.at(i).table.toUtf8(), i, -1, -1});
        const QList<Link> &linked = links(m_layout);
        m_changes->keys.resize(size_t(linked.size()));
        for (int j = 0; j < linked.size(); ++j) {
            Changes::Watched w{linked.at(j).table.toUtf8(), -1, j, -1};
            Statement info(h, QStringLiteral("pragma table_info(\"%1\")").arg(linked.at(j).table));
            while (info.step()) {
                if (info.column(1).toString().compare(linked.at(j).column, Qt::CaseInsensitive) ==
                    0)
                    w.column = info.column(0).toInt();
            }
            m_changes->watched.push_back(w);
        }
    }
    // A connection opened again (a restore, a compaction) comes without it.
    return sqlite3_preupdate_hook(h, &Changes::onWrite, m_changes.get()) == m_changes.get();
}

int SearchIndex::refresh()
{
    if (!m_db)
        throw DbError(QStringLiteral("Поисковый указатель не открыт."));
    m_read = 0;
    // What a transaction still open has written may yet be undone: it is
    // read once committed.
    if (!sqlite3_get_autocommit(m_database.handle()))
        return 0;
    const bool watched = watchChanges();
    // The file's stamp before the count of others' commits: equal counts
    // then mean that the stamp moved by this connection's writes alone.
    const QByteArray now = stamp();
    const qint64 others = m_database.changeStamp().otherCommits;
    const bool ownOnly =
        watched && m_agrees && others == m_otherCommits && others >= 0 && !m_changes->overflow;
    if (!now.isEmpty() && now == m_stamp) {
        // Writes gathered that left the file as it was (undone) are only
        // read again at the next refresh.
        m_otherCommits = others;
        m_agrees = true;
        return 0;
    }
    m_agrees = false;
    const int changed = ownOnly ? refreshTouched(now) : refreshAll(now);
    m_stamp = now;
    m_otherCommits = others;
    m_agrees = true;
    return changed;
}

int SearchIndex::refreshTouched(const QByteArray &now)
{
    // The records touched, by their entries; a linked table's keys give
    // their records here.
    QSet<qint64> touched = m_changes->entries;
    const QList<Link> &linked = links(m_layout);
    for (int j = 0; j < linked.size(); ++j) {
        if (m_changes->keys[size_t(j)].isEmpty())
            continue;
        Statement find(m_database.handle(), linked.at(j).entries);
        for (const qint64 key : std::as_const(m_changes->keys[size_t(j)])) {
            find.reset();
            find.bind(1, key);
            while (find.step())
                touched.insert((qint64(linked.at(j).source) << sourceShift) |
                               (find.column(0).toLongLong() & rowMask));
        }
    }
    m_changes->clear();
    const QList<Source> &list = sources(m_layout);
    std::vector<std::unique_ptr<Statement>> rows(size_t(list.size()));
    int changed = 0;
    exec("begin");
    try {
        Statement known(m_db, QStringLiteral("select digest from digests where entry = ?"));
        EntryWrites writes(m_db, *m_stemmer);
        for (const qint64 entry : std::as_const(touched)) {
            const int i = int(entry >> sourceShift);
            if (i < 0 || i >= list.size())
                continue;
            std::unique_ptr<Statement> &row = rows[size_t(i)];
            if (row)
                row->reset();
            else
                row = std::make_unique<Statement>(
                    m_database.handle(),
                    QStringLiteral("select %1, %2 from \"%3\" where rowid = ?")
                        .arg(list.at(i).name, list.at(i).body, list.at(i).table));
            row->bind(1, entry & rowMask);
            const bool present = row->step();
            ++m_read;
            known.reset();
            known.bind(1, entry);
            const bool had = known.step();
            const quint64 before = had ? quint64(known.column(0).toLongLong()) : 0;
            if (!present) {
                if (!had)
                    continue;
                writes.drop(entry);
                ++changed;
                continue;
            }
            const QString name = row->column(0).toString();
            const QString body = row->column(1).toString();
            const quint64 d = digest(name, body);
            if (had && before == d)
                continue;
            writes.put(entry, had, name, body, d);
            ++changed;
        }
        Statement saveStamp(m_db,
                            QStringLiteral("insert or replace into meta values ('stamp', ?)"));
        saveStamp.bind(1, now);
        saveStamp.step();
        exec("commit");
    } catch (...) {
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
        throw;
    }
    return changed;
}

int SearchIndex::refreshAll(const QByteArray &now)
{
    // Everything written so far is in the rows read below.
    m_changes->clear();
    QHash<qint64, quint64> known;
    {
        Statement s(m_db, QStringLiteral("select entry, digest from digests"));
        while (s.step())
            known.insert(s.column(0).toLongLong(), quint64(s.column(1).toLongLong()));
    }
    int changed = 0;
    exec("begin");
    try {
        EntryWrites writes(m_db, *m_stemmer);
        const QList<Source> &list = sources(m_layout);
        for (int i = 0; i < list.size(); ++i) {
            const Source &src = list.at(i);
            Statement rows(m_database.handle(), QStringLiteral("select rowid, %1, %2 from \"%3\"")
                                                    .arg(src.name, src.body, src.table));
            while (rows.step()) {
                ++m_read;
                const qint64 entry =
                    (qint64(i) << sourceShift) | (rows.column(0).toLongLong() & rowMask);
                const QString name = rows.column(1).toString();
                const QString body = rows.column(2).toString();
                const quint64 d = digest(name, body);
                const auto it = known.constFind(entry);
                const bool had = it != known.constEnd();
                if (had && it.value() == d) {
                    known.remove(entry);
                    continue;
                }
                if (had)
                    known.remove(entry);
                writes.put(entry, had, name, body, d);
                ++changed;
            }
        }
        for (auto it = known.cbegin(); it != known.cend(); ++it) {
            writes.drop(it.key());
            ++changed;
        }
        Statement saveStamp(m_db,
                            QStringLiteral("insert or replace into meta values ('stamp', ?)"));
        saveStamp.bind(1, now);
        saveStamp.step();
        exec("commit");
    } catch (...) {
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
        throw;
    }
    // A whole file indexed leaves a write-ahead log as large as the index:
    // copied into it and cut back, so that the log beside it stays small and
    // the queries read the index alone.
    if (changed > 1000 && !m_inMemory)
        sqlite3_exec(m_db, "pragma wal_checkpoint(truncate)", nullptr, nullptr, nullptr);
    return changed;
}

QList<RankedEntry> SearchIndex::rank(const SearchQuery &query, int limit)
{
    if (!m_db || limit <= 0 || query.isEmpty())
        return {};
    refresh();
    return rankEntries(m_db, query, limit);
}

QList<SearchHit> SearchIndex::hits(const QList<RankedEntry> &entries, const SearchQuery &query)
{
    QList<SearchHit> out;
    const QList<Source> &list = sources(m_layout);
    // One statement a category, prepared at its first hit.
    std::vector<std::unique_ptr<Statement>> rows(size_t(list.size()));
    for (const RankedEntry &e : entries) {
        const int i = int(e.entry >> sourceShift);
        if (i < 0 || i >= list.size())
            continue;
        const Source &src = list.at(i);
        std::unique_ptr<Statement> &row = rows[size_t(i)];
        if (row)
            row->reset();
        else
            row = std::make_unique<Statement>(
                m_database.handle(), QStringLiteral("select %1, %2, %3 from \"%4\" where rowid = ?")
                                         .arg(src.shown, src.name, src.body, src.table));
        row->bind(1, e.entry & rowMask);
        if (!row->step())
            continue;
        SearchHit hit;
        hit.category = src.category;
        hit.table = src.table;
        hit.rowId = e.entry & rowMask;
        hit.name = row->column(0).toString();
        describe(hit, row->column(2).toString(), row->column(1).toString(), query);
        hit.rank = e.rank;
        hit.byName = e.byName;
        out << hit;
    }
    return out;
}

TextMarks SearchSource::matches(const QString &text, const QString &query)
{
    return SearchQuery(query).find(text);
}

QString SearchSource::snippet(const QString &text, const QString &query, int length)
{
    const QString flat = text.simplified();
    if (flat.size() <= length)
        return flat;
    return pieceAround(flat, SearchQuery(query).find(flat, length), length);
}

QString SearchSource::pieceAround(const QString &flat, const TextMarks &found, int length,
                                  TextMarks *marks)
{
    int from = 0;
    QString piece = flat;
    QString before;
    QString after;
    if (flat.size() > length) {
        from = found.isEmpty() ? 0 : qMax(0, found.first().first - length / 3);
        // Start at a word's beginning.
        while (from > 0 && !flat.at(from - 1).isSpace())
            --from;
        piece = flat.mid(from, length);
        const int cut = int(piece.lastIndexOf(QLatin1Char(' ')));
        if (from + length < flat.size() && cut > length / 2)
            piece.truncate(cut);
        if (from > 0)
            before = QStringLiteral("…");
        if (from + piece.size() < flat.size())
            after = QStringLiteral("…");
    }
    if (marks) {
        marks->clear();
        const int shift = int(before.size()) - from;
        for (const auto &[start, size] : found) {
            if (start >= from && start + size <= from + piece.size())
                marks->append({start + shift, size});
        }
    }
    return before + piece + after;
}

} // namespace Kovri
