#include "data/searchindex.h"

#include "data/connection.h"
#include "data/dberror.h"
#include "data/russianstemmer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <sqlite3.h>

#include <tuple>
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

// The MATCH expression of a user's text: every stem quoted, so that nothing
// typed is read as the query language; all of them must occur, the last one
// may be the start of a longer word.
QString matchExpression(RussianStemmer &stemmer, const QString &text)
{
    const QStringList words = RussianStemmer::words(text);
    QStringList terms;
    for (int i = 0; i < words.size(); ++i) {
        const QString stem = stemmer.stem(words.at(i));
        QString term = QLatin1Char('"') +
                       QString(stem).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                       QLatin1Char('"');
        const bool typing = i == words.size() - 1 && !text.back().isSpace();
        if (typing)
            term += QLatin1Char('*');
        terms << term;
    }
    return terms.join(QLatin1Char(' '));
}

} // namespace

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
    // Stems only: they are made here, so the stock tokenizer just splits at
    // the blanks between them.
    exec("create virtual table if not exists entries using fts5(name, body, "
         "tokenize = 'unicode61 remove_diacritics 0')");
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

int SearchIndex::refresh()
{
    if (!m_db)
        throw DbError(QStringLiteral("Поисковый указатель не открыт."));
    const QByteArray now = stamp();
    if (!now.isEmpty() && now == m_stamp)
        return 0;
    QHash<qint64, quint64> known;
    {
        Statement s(m_db, QStringLiteral("select entry, digest from digests"));
        while (s.step())
            known.insert(s.column(0).toLongLong(), quint64(s.column(1).toLongLong()));
    }
    int changed = 0;
    exec("begin");
    try {
        Statement insert(
            m_db, QStringLiteral("insert into entries (rowid, name, body) values (?, ?, ?)"));
        Statement remove(m_db, QStringLiteral("delete from entries where rowid = ?"));
        Statement setDigest(m_db, QStringLiteral("insert or replace into digests values (?, ?)"));
        Statement dropDigest(m_db, QStringLiteral("delete from digests where entry = ?"));
        const QList<Source> &list = sources(m_layout);
        for (int i = 0; i < list.size(); ++i) {
            const Source &src = list.at(i);
            Statement rows(m_database.handle(), QStringLiteral("select rowid, %1, %2 from \"%3\"")
                                                    .arg(src.name, src.body, src.table));
            while (rows.step()) {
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
                if (had) {
                    known.remove(entry);
                    remove.reset();
                    remove.bind(1, entry);
                    remove.step();
                }
                insert.reset();
                insert.bind(1, entry);
                insert.bind(2, m_stemmer->stemText(name));
                insert.bind(3, m_stemmer->stemText(body));
                insert.step();
                setDigest.reset();
                setDigest.bind(1, entry);
                setDigest.bind(2, qint64(d));
                setDigest.step();
                ++changed;
            }
        }
        for (auto it = known.cbegin(); it != known.cend(); ++it) {
            remove.reset();
            remove.bind(1, it.key());
            remove.step();
            dropDigest.reset();
            dropDigest.bind(1, it.key());
            dropDigest.step();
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
    m_stamp = now;
    return changed;
}

QList<SearchHit> SearchIndex::search(const QString &text, int limit)
{
    QList<SearchHit> out;
    if (!m_db || limit <= 0)
        return out;
    const QString expression = matchExpression(*m_stemmer, text);
    if (expression.isEmpty())
        return out;
    refresh();
    // Records found by their names come first, then those found by their
    // texts; bm25 orders each part, with the name weighing more.
    QList<std::tuple<qint64, double, bool>> found;
    QSet<qint64> seen;
    const QString sql = QStringLiteral("select rowid, bm25(entries, 10.0, 1.0) as r from entries "
                                       "where entries match ? order by r limit ?");
    const QString parts[] = {QStringLiteral("name : (%1)").arg(expression), expression};
    for (int part = 0; part < 2; ++part) {
        const QString &e = parts[part];
        const bool byName = part == 0;
        Statement s(m_db, sql);
        s.bind(1, e);
        s.bind(2, limit + int(found.size()));
        while (s.step() && found.size() < limit) {
            const qint64 entry = s.column(0).toLongLong();
            if (seen.contains(entry))
                continue;
            seen.insert(entry);
            found.append({entry, s.column(1).toDouble(), byName});
        }
    }
    const QList<Source> &list = sources(m_layout);
    // One statement a category, prepared at its first hit.
    std::vector<std::unique_ptr<Statement>> rows(size_t(list.size()));
    for (const auto &[entry, rank, byName] : std::as_const(found)) {
        const int i = int(entry >> sourceShift);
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
        row->bind(1, entry & rowMask);
        if (!row->step())
            continue;
        SearchHit hit;
        hit.category = src.category;
        hit.table = src.table;
        hit.rowId = entry & rowMask;
        hit.name = row->column(0).toString();
        const QString body = row->column(2).toString().simplified();
        const QList<QPair<int, int>> places = matches(body, text);
        hit.snippet = places.isEmpty() ? QString() : pieceAround(body, places, snippetLength);
        if (hit.snippet.isEmpty()) {
            const QString names = row->column(1).toString().simplified();
            if (names != hit.name)
                hit.snippet = names;
        }
        hit.rank = rank;
        hit.byName = byName;
        out << hit;
    }
    return out;
}

QList<QPair<int, int>> SearchIndex::matches(const QString &text, const QString &query)
{
    // Made once per thread: every result's snippet passes here.
    thread_local RussianStemmer stemmer;
    const QStringList words = RussianStemmer::words(query);
    QStringList stems;
    for (const QString &w : words)
        stems << stemmer.stem(w);
    const bool typing = !query.isEmpty() && !query.back().isSpace();
    QList<QPair<int, int>> out;
    if (stems.isEmpty())
        return out;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool inWord = i < text.size() && text.at(i).isLetterOrNumber();
        if (inWord && start < 0) {
            start = i;
        } else if (!inWord && start >= 0) {
            const QString word = RussianStemmer::words(text.mid(start, i - start)).value(0);
            const QString stem = stemmer.stem(word);
            for (int k = 0; k < stems.size(); ++k) {
                const bool prefix = typing && k == stems.size() - 1;
                if (stem == stems.at(k) || (prefix && stem.startsWith(stems.at(k))) ||
                    (prefix && word.startsWith(stems.at(k)))) {
                    out.append({int(start), int(i - start)});
                    break;
                }
            }
            start = -1;
        }
    }
    return out;
}

QString SearchIndex::snippet(const QString &text, const QString &query, int length)
{
    const QString flat = text.simplified();
    if (flat.size() <= length)
        return flat;
    return pieceAround(flat, matches(flat, query), length);
}

QString SearchIndex::pieceAround(const QString &flat, const QList<QPair<int, int>> &found,
                                 int length)
{
    if (flat.size() <= length)
        return flat;
    int from = found.isEmpty() ? 0 : qMax(0, found.first().first - length / 3);
    // Start at a word's beginning.
    while (from > 0 && !flat.at(from - 1).isSpace())
        --from;
    QString piece = flat.mid(from, length);
    const int cut = int(piece.lastIndexOf(QLatin1Char(' ')));
    if (from + length < flat.size() && cut > length / 2)
        piece.truncate(cut);
    return (from > 0 ? QStringLiteral("…") : QString()) + piece +
           (from + piece.size() < flat.size() ? QStringLiteral("…") : QString());
}

} // namespace Kovri
