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

// One found record.
struct SearchHit
{
    QString category; // "Рецепты", "Рыбы", ...
    QString table;    // the record's table in its database
    qint64 rowId = 0; // its rowid there (the key where the table has one)
    QString name;
    QString snippet;     // a short piece of the record's text around a found word
    double rank = 0;     // smaller is better
    bool byName = false; // found by its name, not only by its text
};

// The full-text index of one database, kept in a companion file beside it
// (the file name with ".search" added), so that the database itself stays
// as every version of the program and the plain sqlite3 shell know it.
// The index holds the stems of the words, so word forms meet; it is brought
// up to date with the database before every query, by the stamp that the
// database file's header moves on each commit, whoever wrote it. A database
// that takes no changes, or whose folder takes no companion, gets an index
// in memory for the run.
class SearchIndex
{
public:
    SearchIndex(Schema::Database layout, Connection &database);
    ~SearchIndex();
    SearchIndex(const SearchIndex &) = delete;
    SearchIndex &operator=(const SearchIndex &) = delete;

    // Opens or makes the index and brings it up to date; `before` runs first
    // when records have to be indexed (an older file: all of them).
    void open(const std::function<void()> &before = {});
    bool isOpen() const;
    bool inMemory() const { return m_inMemory; }
    QString fileName() const;
    // Reads the changes of the database since the last look, if the file
    // moved on; only changed records are indexed again. Returns how many.
    int refresh();
    // The records with every word of `text` (the last one also as the start
    // of a longer word, since it may still be typed), best first: names
    // above texts. A text without words finds nothing.
    QList<SearchHit> search(const QString &text, int limit = 50);

    // The companion file of a database file.
    static QString indexFileName(const QString &databaseFile);
    // The categories of a layout, in their order on the pages.
    static QStringList categories(Schema::Database layout);
    // The places in `text` of its words that `query`'s words find, as
    // (start, length), for highlighting.
    static QList<QPair<int, int>> matches(const QString &text, const QString &query);
    // A piece of `text` of about `length` characters around its first found word.
    static constexpr int snippetLength = 120;
    static QString snippet(const QString &text, const QString &query, int length = snippetLength);

private:
    struct Source;
    static const QList<Source> &sources(Schema::Database layout);
    // The piece of `flat` (simplified) around the first of `found` (its
    // matches).
    static QString pieceAround(const QString &flat, const QList<QPair<int, int>> &found,
                               int length);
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
};

} // namespace Kovri
