/*
 * Runs one text search over several indexes and merges their results into a single ranked list.
 * Opening a folder builds a part for each listed database file found there, then one for the help;
 * a caller may also add an index of its own. A search goes over the parts in the order they were
 * added, first to rank entries, then to read the records of the entries that were kept.
 */
#include "data/foldersearch.h"

#include "data/connection.h"
#include "data/datamodules.h"
#include "data/dberror.h"
#include "data/helpindex.h"
#include "data/inifile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Kovri {

struct FolderSearch::Part
{
    // Declared before the index so that it is destroyed after it: the index is built on a
    // reference to this connection.
    std::unique_ptr<Connection> ownConnection;
    std::unique_ptr<SearchSource> ownIndex;
    SearchSource *index = nullptr;
};

const QList<FolderSearch::Database> &FolderSearch::databases()
{
    static const QList<Database> list = {
        {Schema::Database::Kitchen, QLatin1String(RecipesModule::fileName),
         QStringLiteral("kitchen")},
        {Schema::Database::Aquarium, QLatin1String(AquariumModule::fileName),
         QStringLiteral("all")},
        {Schema::Database::Flora, QLatin1String(HouseplantsModule::fileName),
         QStringLiteral("flora")},
        {Schema::Database::Calendar, QLatin1String(CalendarModule::fileName), QString()},
    };
    return list;
}

// Defaulted here, where Part is complete, since destroying the owned parts needs its definition.
FolderSearch::FolderSearch() = default;
FolderSearch::~FolderSearch() = default;

void FolderSearch::open(const QString &programFolder)
{
    const QDir folder(programFolder);
    const IniFile settings(folder.filePath(QStringLiteral("ktch.ini")));
    for (const Database &db : databases()) {
        const QString file = folder.filePath(db.relativeFile);
        if (!QFileInfo::exists(file))
            continue;
        auto part = std::make_unique<Part>();
        part->ownConnection = std::make_unique<Connection>(QStringLiteral("search"));
        part->ownConnection->setFileName(file);
        if (!db.passwordKey.isEmpty())
            part->ownConnection->setPassword(
                settings.readString(QStringLiteral("base"), db.passwordKey));
        try {
            part->ownConnection->open();
            auto index = std::make_unique<SearchIndex>(db.layout, *part->ownConnection);
            index->open();
            part->ownIndex = std::move(index);
            part->index = part->ownIndex.get();
        } catch (const DbError &e) {
            // One database that fails to open does not stop the others: its message is kept, and
            // the unfinished part is dropped with its connection.
            m_problems << e.message();
            continue;
        }
        m_parts.push_back(std::move(part));
    }
    auto help = std::make_unique<Part>();
    help->ownIndex =
        std::make_unique<HelpIndex>(folder.filePath(QLatin1String(HelpIndex::folderName)));
    help->index = help->ownIndex.get();
    m_parts.push_back(std::move(help));
}

void FolderSearch::add(SearchSource &index)
{
    // The part only points to the index, so the caller must keep it alive as long as this object
    // searches.
    auto part = std::make_unique<Part>();
    part->index = &index;
    m_parts.push_back(std::move(part));
}

QList<SearchHit> FolderSearch::search(const QString &text, int limit)
{
    const SearchQuery query(text);
    // Name matches come first, then the lower rank: a name match of rank 5 precedes another match
    // of rank 1.
    auto better = [](const auto &a, const auto &b) {
        if (a.byName != b.byName)
            return a.byName;
        return a.rank < b.rank;
    };
    // Every index ranks; the best `limit` of all are kept, and each index
    // reads the records of its own kept entries only.
    std::vector<std::pair<size_t, RankedEntry>> ranked;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i]->index->isOpen()) {
            for (const RankedEntry &e : m_parts[i]->index->rank(query, limit))
                ranked.emplace_back(i, e);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [&better](const auto &a, const auto &b) {
        return better(a.second, b.second);
    });
    // A negative limit counts as 0; cast directly to size_t it would become huge and cut nothing.
    if (ranked.size() > size_t(qMax(limit, 0)))
        ranked.resize(size_t(qMax(limit, 0)));
    std::vector<QList<RankedEntry>> kept(m_parts.size());
    for (const auto &[part, entry] : ranked)
        kept[part].append(entry);
    QList<SearchHit> all;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (!kept[i].isEmpty())
            all += m_parts[i]->index->hits(kept[i], query);
    }
    // The hits arrive grouped by part, so they are ordered again; ties keep the order of the
    // parts.
    std::stable_sort(all.begin(), all.end(), better);
    return all;
}

} // namespace Kovri
