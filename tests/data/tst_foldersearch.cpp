#include "data/foldersearch.h"

#include "tests/support/helppages.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;

namespace {

// An index of `count` entries of one word, ranked `first`, `first + step`,
// ...; it counts the entries whose records it is asked for.
class CountingSource : public SearchSource
{
public:
    CountingSource(QString category, double first, double step, int count)
        : m_category(std::move(category)), m_first(first), m_step(step), m_count(count)
    {
    }
    bool isOpen() const override { return true; }
    QList<RankedEntry> rank(const SearchQuery &query, int limit) override
    {
        QList<RankedEntry> out;
        for (int i = 0; i < m_count && i < limit && !query.isEmpty(); ++i)
            out.append({i, m_first + i * m_step, false});
        return out;
    }
    QList<SearchHit> hits(const QList<RankedEntry> &entries, const SearchQuery &) override
    {
        read += int(entries.size());
        QList<SearchHit> out;
        for (const RankedEntry &e : entries) {
            SearchHit h;
            h.category = m_category;
            h.rowId = e.entry;
            h.name = QStringLiteral("%1 %2").arg(m_category).arg(e.entry);
            h.rank = e.rank;
            out << h;
        }
        return out;
    }
    int read = 0;

private:
    QString m_category;
    double m_first;
    double m_step;
    int m_count;
};

} // namespace

class TestFolderSearch : public QObject
{
    Q_OBJECT

private slots:
    // Each index ranks; only the records of the hits kept in all are read.
    void readsOnlyTheKept()
    {
        CountingSource a(QStringLiteral("А"), -10, 1, 100);
        CountingSource b(QStringLiteral("Б"), -9.5, 1, 100);
        FolderSearch search;
        search.add(a);
        search.add(b);
        QStringList got;
        for (const SearchHit &h : search.search(QStringLiteral("слово"), 5))
            got << h.name;
        QCOMPARE(got, (QStringList{"А 0", "Б 0", "А 1", "Б 1", "А 2"}));
        QCOMPARE(a.read, 3);
        QCOMPARE(b.read, 2);
    }

    // The help pages of a program folder come with its databases.
    void helpOfTheFolder()
    {
        QTemporaryDir dir;
        QVERIFY(TestHelp::writeHelpPages(dir.filePath(QStringLiteral("db/help"))));
        FolderSearch search;
        search.open(dir.path());
        QCOMPARE(search.problems(), QStringList());
        const QList<SearchHit> hits = search.search(QStringLiteral("льезона"));
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits.first().category, QStringLiteral("Словарь"));
        QCOMPARE(hits.first().link, QStringLiteral("kovri.html#term2"));
    }
};

QTEST_GUILESS_MAIN(TestFolderSearch)
#include "tst_foldersearch.moc"
