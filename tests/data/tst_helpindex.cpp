/*
 * Exercises full-text search over a folder of HTML pages and the function that turns their markup
 * into text. One set of pages, written before the first test, serves the tests that only search;
 * the test that edits pages makes a folder of its own. No test loads an index by hand: a search
 * right after construction must already find the pages, and a later one must reflect files changed
 * in between.
 */
#include "data/helpindex.h"

#include "tests/support/helppages.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;

class TestHelpIndex : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other tests and runs none of them if it fails.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(TestHelp::writeHelpPages(m_dir.path()));
    }

    void finds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found"); // category, name and link of each, best first

        QTest::newRow("a term in another form")
            << "бланширования" << QStringList{"Словарь", "Бланширование", "kovri.html#term1"};
        QTest::newRow("a word of a definition")
            << "желтков" << QStringList{"Словарь", "Льезон", "kovri.html#term2"};
        // The word stands inside the definition of term1, which is part of kovri.html. The whole
        // list is compared, so a second hit for the page itself would fail the row.
        QTest::newRow("a definition's word only in its term, not also the dictionary page")
            << "кипящей" << QStringList{"Словарь", "Бланширование", "kovri.html#term1"};
        QTest::newRow("a page by its title, entities read")
            << "рыбки" << QStringList{"Справка", "Страница «Рыбки»", "guide-fish.html"};
        QTest::newRow("a page by its text, е for ё")
            << "жесткость" << QStringList{"Справка", "Страница «Рыбки»", "guide-fish.html"};
        QTest::newRow("the dictionary page by its own text")
            << "объяснения" << QStringList{"Справка", "Словарь кулинарных терминов", "kovri.html"};
        QTest::newRow("the markup is no text") << "term1" << QStringList{};
        QTest::newRow("an entity's name is no text") << "laquo" << QStringList{};
        QTest::newRow("the style sheet is no text") << "bold" << QStringList{};
    }
    void finds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        HelpIndex index(m_dir.path());
        QStringList got;
        for (const SearchHit &h : index.search(text))
            got << h.category << h.name << h.link;
        QCOMPARE(got, found);
    }

    void snippetAndMarks()
    {
        HelpIndex index(m_dir.path());
        const QList<SearchHit> hits = index.search(QStringLiteral("соусов"));
        QCOMPARE(hits.size(), 1);
        const SearchHit &h = hits.first();
        QCOMPARE(h.snippet,
                 QStringLiteral("Смесь яичных желтков со сливками для загустения соуса."));
        QCOMPARE(h.snippetMarks.size(), 1);
        // A mark is a start and a length. Searching for one form of a word marks the form that
        // stands in the text, without the full stop after it.
        QCOMPARE(h.snippet.mid(h.snippetMarks.first().first, h.snippetMarks.first().second),
                 QStringLiteral("соуса"));
    }

    // A page edited, added or removed is found as it is now.
    void followsThePages()
    {
        QTemporaryDir dir;
        QVERIFY(TestHelp::writeHelpPages(dir.path()));
        HelpIndex index(dir.path());
        QCOMPARE(index.search(QStringLiteral("фильтр")).size(), 1);
        QVERIFY(TestHelp::writePage(dir.path(), QStringLiteral("guide-fish.html"),
                                    "<html><head><title>Рыбки</title></head>"
                                    "<body><p>Карточки и таблица.</p></body></html>"));
        // The page still exists, but its new text lacks the word, so the old text must be gone
        // from the index.
        QCOMPARE(index.search(QStringLiteral("фильтр")).size(), 0);
        QCOMPARE(index.search(QStringLiteral("карточки")).size(), 1);
        QVERIFY(TestHelp::writePage(dir.path(), QStringLiteral("guide-plants.html"),
                                    "<html><head><title>Растения</title></head>"
                                    "<body><p>Карточки растений.</p></body></html>"));
        QCOMPARE(index.search(QStringLiteral("карточки")).size(), 2);
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("guide-fish.html"))));
        QCOMPARE(index.search(QStringLiteral("карточки")).size(), 1);
        // The search above has already taken in the removal, so an explicit refresh finds nothing
        // to do and returns -1.
        QCOMPARE(index.refresh(), -1);
    }

    void noFolder()
    {
        HelpIndex index(m_dir.filePath(QStringLiteral("нет")));
        QVERIFY(index.search(QStringLiteral("рыбки")).isEmpty());
    }

    void plainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("tags and blanks") << "<p>Два <b>слова</b></p>\n<p>ещё</p>"
                                         << "Два слова ещё";
        QTest::newRow("named entities") << "&laquo;а&raquo; &mdash; &amp;&lt;&gt;&quot;"
                                        << "«а» — &<>\"";
        // 1105 in decimal is 451 in hexadecimal, so all three spell ё; the x may be of either
        // case.
        QTest::newRow("numbered entities") << "&#1105;&#x451;&#X451;"
                                           << "ёёё";
        // A number that gives no usable character, such as zero or D800, half of a surrogate pair,
        // stays as written, just like a name that is not known.
        QTest::newRow("unknown and broken entities stay") << "&nosuch; &#0; &#xD800; & a"
                                                          << "&nosuch; &#0; &#xD800; & a";
        // The title goes with the head here, though finds() expects pages to be found by title, so
        // plainText() alone cannot supply it.
        QTest::newRow("head, style, script and comments dropped")
            << "<head><title>T</title></head><style>p{}</style><script>x()</script>"
               "<!-- note -->текст"
            << "текст";
    }
    void plainText()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(HelpIndex::plainText(html), text);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestHelpIndex)
#include "tst_helpindex.moc"
