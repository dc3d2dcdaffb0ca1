#include "data/foldersearch.h"

#include "data/connection.h"
#include "data/datamodules.h"
#include "data/dberror.h"
#include "data/inifile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Kovri {

struct FolderSearch::Part
{
    std::unique_ptr<Connection> ownConnection;
    std::unique_ptr<SearchIndex> ownIndex;
    SearchIndex *index = nullptr;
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
            part->ownIndex = std::make_unique<SearchIndex>(db.layout, *part->ownConnection);
            part->ownIndex->open();
            part->index = part->ownIndex.get();
        } catch (const DbError &e) {
            m_problems << e.message();
            continue;
        }
        m_parts.push_back(std::move(part));
    }
}

void FolderSearch::add(SearchIndex &index)
{
    auto part = std::make_unique<Part>();
    part->index = &index;
    m_parts.push_back(std::move(part));
}

QList<SearchHit> FolderSearch::search(const QString &text, int limit)
{
    QList<SearchHit> all;
    for (const auto &part : m_parts) {
        if (part->index->isOpen())
            all += part->index->search(text, limit);
    }
    std::stable_sort(all.begin(), all.end(), [](const SearchHit &a, const SearchHit &b) {
        if (a.byName != b.byName)
            return a.byName;
        return a.rank < b.rank;
    });
    if (all.size() > limit)
        all.resize(limit);
    return all;
}

} // namespace Kovri
