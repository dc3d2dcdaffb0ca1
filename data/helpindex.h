#pragma once

#include "data/searchindex.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

struct sqlite3;

namespace Kovri {

class RussianStemmer;

// The help pages of a program folder and the terms of its dictionary (the
// page whose <dl> holds a <dt> with an anchor and a <dd> for each term), in
// a full-text index of the same kind as a database's. It lives in memory:
// the pages are few and small, and the help folder is the program's own,
// which may take no file of ours. It is made again when a page changes.
class HelpIndex : public SearchSource
{
public:
    // The help folder under a program folder.
    static constexpr const char folderName[] = "db/help";
    static const QString pagesCategory; // "Справка"
    static const QString termsCategory; // "Словарь"

    explicit HelpIndex(const QString &helpFolder);
    ~HelpIndex() override;
    HelpIndex(const HelpIndex &) = delete;
    HelpIndex &operator=(const HelpIndex &) = delete;

    bool isOpen() const override { return true; }
    QList<RankedEntry> rank(const SearchQuery &query, int limit) override;
    // Each hit's `link` is its page's file name, for a term with "#" and
    // the term's anchor.
    QList<SearchHit> hits(const QList<RankedEntry> &entries, const SearchQuery &query) override;

    // Reads the pages again when the folder's pages changed since the last
    // look; returns how many entries the index then holds, -1 when nothing
    // changed.
    int refresh();

    // A help page's text without its markup, its character entities read.
    static QString plainText(const QString &html);

private:
    struct Entry
    {
        QString category;
        QString link;
        QString name;
        QString body;
    };
    QByteArray stamp() const;
    void addPage(const QString &fileName, const QString &html);

    QString m_folder;
    sqlite3 *m_db = nullptr;
    QByteArray m_stamp;
    QList<Entry> m_entries;
    std::unique_ptr<RussianStemmer> m_stemmer;
};

} // namespace Kovri
