#pragma once

#include "data/searchindex.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Kovri {

class Connection;

// One search over every database of a program folder: the catalogues, the
// calendar and the help, each with its own index, the results merged best
// first.
class FolderSearch
{
public:
    struct Database
    {
        Schema::Database layout;
        QString relativeFile; // under the program folder: "db/kitchen.ktch"
        QString passwordKey;  // its key in section "base" of ktch.ini; empty: none
    };
    // The program's databases in the order of its pages.
    static const QList<Database> &databases();

    FolderSearch();
    ~FolderSearch();

    // Opens every database of the folder that is there, with the passwords
    // of its ktch.ini, and its index, and the index of its help pages. A
    // database that does not open is left out; its message is in problems().
    void open(const QString &programFolder);
    // Searches an index opened elsewhere (the program's own), which must
    // outlive this search.
    void add(SearchSource &index);
    QStringList problems() const { return m_problems; }

    // Records found by their names first, then by their texts, each part by
    // rank; at most `limit`. Only the records kept are read.
    QList<SearchHit> search(const QString &text, int limit = 50);

private:
    struct Part;
    std::vector<std::unique_ptr<Part>> m_parts;
    QStringList m_problems;
};

} // namespace Kovri
