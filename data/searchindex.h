#pragma once

#include "data/schema.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

struct sqlite3;

namespace Kovri {

class Connection;
class RussianStemmer;

// The places of found words in a text, as (start, length).
using TextMarks = QList<QPair<int, int>>;

// One found record.
struct SearchHit
{
    QString category; // "Рецепты", "Рыбы", ...
    QString table;    // the record's table in its database
    qint64 rowId = 0; // its rowid there (the key where the table has one)
    QString link;     // a help page's file under the help folder, "#" and its anchor
    QString name;
    QString snippet;     // a short piece of the record's text around a found word
    TextMarks nameMarks; // the found words in `name` and in `snippet`
    TextMarks snippetMarks;
    double rank = 0;     // smaller is better
    bool byName = false; // found by its name, not only by its text
};

// A user's text as a query: its words' stems, made once for the index and
// for marking the words found in each hit.
class SearchQuery
{
public:
    explicit SearchQuery(const QString &text);
    QString text() const { return m_text; }
    bool isEmpty() const { return m_stems.isEmpty(); }
    // The MATCH expression: every stem quoted, so that nothing typed is read
    // as the query language; all must occur, the last one, unless a blank
    // follows it, also as the start of a longer stem.
    QString expression() const { return m_expression; }
    // The places of the found words in `text`; with `span` >= 0 the scan
    // stops that many characters after the first of them.
    TextMarks find(const QString &text, int span = -1) const;

private:
    QString m_text;
    QStringList m_stems;
    bool m_typing = false;
    QString m_expression;
};

// What an index found before any record is read: its entry and rank.
struct RankedEntry
{
    qint64 entry = 0;
    double rank = 0;
    bool byName = false;
};

// An index that a search over several asks in two steps: the best entries
// of each first, then the records of only those kept in all.
class SearchSource
{
public:
    virtual ~SearchSource() = default;
    virtual bool isOpen() const = 0;
    // At most `limit` entries with every word of the query, best first:
    // names above texts.
    virtual QList<RankedEntry> rank(const SearchQuery &query, int limit) = 0;
    // The hits of entries that rank() gave, in their order; an entry whose
    // record is gone is left out.
    virtual QList<SearchHit> hits(const QList<RankedEntry> &entries, const SearchQuery &query) = 0;
    QList<SearchHit> search(const QString &text, int limit = 50);

    // The entries of an index's full-text table `entries` (columns name and
    // body) that `query` finds, names first, each part by bm25 over at most
    // `rankedWindow` of them.
    static constexpr int rankedWindow = 1000;
    static QList<RankedEntry> rankEntries(sqlite3 *db, const SearchQuery &query, int limit);
    // Makes that table in `db`.
    static void createEntries(sqlite3 *db);
    // `hit`'s snippet and marks from its text (and the words of its name,
    // shown when the text has none of the found words).
    static void describe(SearchHit &hit, const QString &body, const QString &names,
                         const SearchQuery &query);

    // The places in `text` of its words that `query`'s words find, for
    // highlighting.
    static TextMarks matches(const QString &text, const QString &query);
    // A piece of `text` of about `length` characters around its first found word.
    static constexpr int snippetLength = 120;
    static QString snippet(const QString &text, const QString &query, int length = snippetLength);
    // The piece of `flat` (simplified) around the first of `found` (its
    // matches), and the marks of `found` that fall in it, moved to it.
    static QString pieceAround(const QString &flat, const TextMarks &found, int length,
                               TextMarks *marks = nullptr);
};

// The full-text index of one database, kept in a companion file beside it
// (the file name with ".search" added), so that the database itself stays
// as every version of the program and the plain sqlite3 shell know it.
// The index holds the stems of the words, so word forms meet; it is brought
// up to date with the database before every query, by the stamp that the
// database file's header moves on each commit, whoever wrote it. A database
// that takes no changes, or whose folder takes no companion, gets an index
// in memory for the run.
class SearchIndex : public SearchSource
{
public:
    SearchIndex(Schema::Database layout, Connection &database);
    ~SearchIndex();
    SearchIndex(const SearchIndex &) = delete;
    SearchIndex &operator=(const SearchIndex &) = delete;

    // Opens or makes the index and brings it up to date; `before` runs first
    // when records have to be indexed (an older file: all of them).
    void open(const std::function<void()> &before = {});
    bool isOpen() const override;
    bool inMemory() const { return m_inMemory; }
    QString fileName() const;
    // Reads the changes of the database since the last look, if the file
    // moved on; only changed records are indexed again. Returns how many.
    int refresh();
    // How many records the last refresh read from the database: after the
    // program's own writes only those they touched, else all of them.
    int recordsRead() const { return m_read; }
    // The records with every word of the query (the last one also as the
    // start of a longer word, since it may still be typed), best first: names
    // above texts. A text without words finds nothing. The database's
    // changes are read first.
    QList<RankedEntry> rank(const SearchQuery &query, int limit) override;
    QList<SearchHit> hits(const QList<RankedEntry> &entries, const SearchQuery &query) override;

    // The companion file of a database file.
    static QString indexFileName(const QString &databaseFile);
    // The categories of a layout, in their order on the pages.
    static QStringList categories(Schema::Database layout);

private:
    struct Source;
    struct Changes;
    static const QList<Source> &sources(Schema::Database layout);
    bool watchChanges();
    int refreshAll(const QByteArray &now);
    int refreshTouched(const QByteArray &now);
    QByteArray stamp() const;
    void createTables();
    void recordLayout();
    void exec(const char *sql);

    Schema::Database m_layout;
    Connection &m_database;
    sqlite3 *m_db = nullptr;
    bool m_inMemory = false;
    QByteArray m_stamp; // the database's stamp the index agrees with
    std::unique_ptr<RussianStemmer> m_stemmer;
    // The records the program's own connection wrote since the last refresh.
    std::unique_ptr<Changes> m_changes;
    qint64 m_otherCommits = -1; // the connection's count of others' commits then
    bool m_agrees = false;      // the index held the file's records at that count
    int m_read = 0;
};

} // namespace Kovri
