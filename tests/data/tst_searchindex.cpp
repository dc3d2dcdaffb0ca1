/*
 * Checks Russian full-text search over database files that are built on the spot from SQL inserts.
 * The tests of the index open a Connection to such a file, build a SearchIndex on it, call open()
 * and compare what search() returns with the expected names, order, marks or number of records
 * read; stems, query expressions and snippets are also checked without a database. The index is
 * kept in a file of its own and outlasts the objects, so tests that need a fresh start delete it
 * first. Queries that write nothing share one index, while tests that change data get a file
 * remade before each row.
 */
#include "data/connection.h"
#include "data/russianstemmer.h"
#include "data/searchindex.h"

#include "fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;

namespace {

// Recipes whose words come in several forms, one with "ё" in its name.
QString kitchen(const QString &path)
{
    // Other tests lean on how these rows fit together. The sostav rows tie Свёкла to Борщ
    // украинский, Молоко to Манная каша and Рис to Ёжики; Щи has no composition, and the text of
    // Ёжики does not mention rice. The four recipes and three ingredients are the 7 records
    // counted by readsOnlyTheTouched, so a record added here changes the numbers there.
    return Fixture::make(
        Schema::Database::Kitchen, path, Fixture::kitchenPassword,
        {"insert into ingr (ingr, naz) values (1, 'Свёкла'), (2, 'Молоко'), (3, 'Рис')",
         "insert into recept (recept, naz, opis) values "
         "(1, 'Борщ украинский', 'Свёклу, капусту и картофель варить. Подавать со сметаной.'), "
         "(2, 'Манная каша', 'Манку всыпать в кипящее молоко тонкой струйкой.'), "
         "(3, 'Щи', 'Суп из квашеной капусты.'), "
         "(4, 'Ёжики', 'Тефтели.')",
         "insert into sostav (recept, ingr) values (1, 1), (2, 2), (4, 3)"});
}

// Keeps the order of the hits, so comparing the result with a list checks the ranking as well as
// the set. No hits give an empty list, which is what rows expecting nothing compare with.
QStringList names(const QList<SearchHit> &hits)
{
    QStringList out;
    for (const SearchHit &h : hits)
        out << h.name;
    return out;
}

} // namespace

class TestSearchIndex : public QObject
{
    Q_OBJECT

private slots:
    // The queries that change nothing share one index.
    void initTestCase()
    {
        // The file has a name of its own because init() rewrites kitchen.ktch before every row,
        // which must not happen under a connection that stays open for the whole run.
        m_shared = Fixture::open(kitchen(m_dir.filePath(QStringLiteral("shared.ktch"))));
        m_sharedIndex = std::make_unique<SearchIndex>(Schema::Database::Kitchen, *m_shared);
        m_sharedIndex->open();
    }

    // QtTest calls this before each test function and again for each of its data rows, so a write
    // made by one row is gone in the next. The index file goes too: open() takes up an index it
    // finds there, and one left by the row before would hide whether this row was indexed
    // properly.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_file = kitchen(m_dir.filePath(QStringLiteral("kitchen.ktch")));
        QFile::remove(SearchIndex::indexFileName(m_file));
    }

    void finds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found"); // best first

        QTest::newRow("another word form") << "борща" << QStringList{"Борщ украинский"};
        QTest::newRow("capitals") << "БОРЩ" << QStringList{"Борщ украинский"};
        // Both records hold the word, but it is the whole name of the ingredient, while the recipe
        // has it in its text and, through sostav row (1, 1), in its composition. A word in the
        // name has to rank higher.
        QTest::newRow("е for ё in a name, ingredient before the text naming it")
            << "свекла" << QStringList{"Свёкла", "Борщ украинский"};
        QTest::newRow("ё for е") << "ёжики" << QStringList{"Ёжики"};
        QTest::newRow("е for ё at the start") << "ежик" << QStringList{"Ёжики"};
        QTest::newRow("a word inside a text") << "манку" << QStringList{"Манная каша"};
        QTest::newRow("a form in the text only") << "кипящем" << QStringList{"Манная каша"};
        QTest::newRow("an ingredient's name, the name first")
            << "молоко" << QStringList{"Молоко", "Манная каша"};
        // Ёжики is reached by sostav row (4, 3) alone: the names of a recipe's ingredients are
        // searched along with the recipe. The blank after the word makes it a finished one, so
        // longer words that begin alike do not count.
        QTest::newRow("an ingredient's name only in the composition")
            << "рис " << QStringList{"Рис", "Ёжики"};
        QTest::newRow("one word in two records")
            << "капуста" << QStringList{"Щи", "Борщ украинский"};
        QTest::newRow("every word must occur")
            << "капуста сметана" << QStringList{"Борщ украинский"};
        // A last word with no blank after it may be unfinished, so бо is also tried as the
        // beginning of a stem and reaches Борщ. In the next row the blank ends the word, and no
        // record has бо as a word of its own.
        QTest::newRow("the word being typed") << "бо" << QStringList{"Борщ украинский"};
        QTest::newRow("a word ended by a blank is whole") << "бо " << QStringList{};
        QTest::newRow("nothing of the kind") << "пельмени" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("blanks") << "   " << QStringList{};
        // From here on the text holds signs and words that the query language gives a meaning to.
        // They must act as separators or plain words: signs alone leave nothing to look for and
        // give an empty list, not an error.
        QTest::newRow("signs only") << "\"*-^():" << QStringList{};
        QTest::newRow("an open quote") << "\"борщ" << QStringList{"Борщ украинский"};
        QTest::newRow("a quote inside") << "бо\"рщ" << QStringList{};
        QTest::newRow("a star") << "борщ*" << QStringList{"Борщ украинский"};
        QTest::newRow("a minus") << "-борщ" << QStringList{"Борщ украинский"};
        // Taken as a column filter this would find Борщ украинский by its name. Nothing is found
        // because naz counts as one more word, and no record contains it.
        QTest::newRow("a column name") << "naz:борщ" << QStringList{};
        QTest::newRow("NEAR is a word") << "NEAR(борщ щи)" << QStringList{};
        // As an operator, OR would bring both Борщ украинский and Щи, and NOT in the next row
        // would leave Борщ украинский, the other recipe with cabbage. The empty lists show that
        // both are looked for as words, and that a single missing word is enough to rule a record
        // out.
        QTest::newRow("OR is a word") << "борщ OR щи" << QStringList{};
        QTest::newRow("NOT is a word") << "капуста NOT щи" << QStringList{};
    }
    void finds()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QCOMPARE(names(m_sharedIndex->search(text)), found);
    }

    // What the index is asked: quoted stems, all of them; the word being
    // typed also as the start of a longer stem.
    void expressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expression");
        QTest::newRow("being typed") << "бо"
                                     << R"("бо"*)";
        QTest::newRow("ended by a blank") << "рис "
                                          << R"("рис")";
        // Here the last word is complete, yet it still gets the star, since nothing follows it
        // that says so. The word before it is ended by a blank and is matched as a whole stem. The
        // star stands outside the quotes; inside them it would be part of the text.
        QTest::newRow("all words, in other forms") << "квашеной капусты"
                                                   << R"("квашен" "капуст"*)";
        // Quotes and lower case keep NEAR from being read as an operator, which is what lets the
        // NEAR row of finds_data come out as an ordinary search for three words.
        QTest::newRow("a word of the query language") << "NEAR щи"
                                                      << R"("near" "щи"*)";
        QTest::newRow("quotes and stars are text") << "\"харчо*"
                                                   << R"("харч"*)";
        // With no letters or digits left the expression is empty, not a pair of empty quotes.
        // Searches for blanks or bare signs, as in finds_data, have to end with no hits in that
        // case.
        QTest::newRow("no words") << "\" * -"
                                  << "";
    }
    void expressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, expression);
        QCOMPARE(SearchQuery(text).expression(), expression);
    }

    void categoriesAndSnippets()
    {
        const auto db = Fixture::open(m_file);
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        const QList<SearchHit> hits = index.search(QStringLiteral("свекла"));
        // A failed QCOMPARE returns from the test, so at(0) and at(1) below are reached only when
        // there are two hits.
        QCOMPARE(hits.size(), 2);
        QCOMPARE(hits.at(0).category, QStringLiteral("Ингредиенты"));
        QCOMPARE(hits.at(1).category, QStringLiteral("Рецепты"));
        QCOMPARE(hits.at(1).table, QStringLiteral("recept"));
        QCOMPARE(hits.at(1).rowId, 1);
        // The snippet shows the text as it is written in the record: the query has е and another
        // ending, the piece shown keeps Свёклу. Folding ё and cutting endings serve the comparison
        // and must not leak into what is displayed.
        QVERIFY2(hits.at(1).snippet.contains(QStringLiteral("Свёклу")),
                 qPrintable(hits.at(1).snippet));
    }

    void matches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("marked");
        // Words are compared by stem, so two forms of свекла are marked, one of them with ё, while
        // свет shares only its first letters and is left alone.
        QTest::newRow("word forms") << "Свёклу и свеклы, не свет"
                                    << "свекла" << QStringList{"Свёклу", "свеклы"};
        // The mark covers the whole word Борщ, not just the three letters typed. бобы differs at
        // the third letter and stays unmarked.
        QTest::newRow("the word being typed") << "Борщ и бобы"
                                              << "бор" << QStringList{"Борщ"};
        QTest::newRow("Latin as written") << "Ancistrus sp."
                                          << "ancistrus" << QStringList{"Ancistrus"};
        QTest::newRow("nothing typed") << "Борщ"
                                       << "" << QStringList{};
    }
    void matches()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QStringList, marked);
        QStringList got;
        // Each match is a start and a length in the text as passed in, so mid() returns the word
        // with its own capitals and its ё. Positions counted in a folded or stemmed copy would cut
        // the wrong pieces if lengths differed.
        for (const auto &[start, length] : SearchIndex::matches(text, query))
            got << text.mid(start, length);
        QCOMPARE(got, marked);
    }

    void snippetAroundTheWord()
    {
        // The word sought begins at character 240, after 40 times the 6 characters of "слово ",
        // and as many follow it. A snippet cut from the beginning of the text would miss it at a
        // width of 60.
        const QString text = QString(QStringLiteral("слово ")).repeated(40) +
                             QStringLiteral("редкость ") +
                             QString(QStringLiteral("слово ")).repeated(40);
        const QString s = SearchIndex::snippet(text, QStringLiteral("редкости"), 60);
        QVERIFY2(s.contains(QStringLiteral("редкость")), qPrintable(s));
        QVERIFY(s.startsWith(QStringLiteral("…")));
        // The width bounds the text itself; the two characters above 60 leave room for one "…" at
        // each end.
        QVERIFY(s.size() <= 62);
    }

    // A hit brings the places of its found words, in its name and in its
    // snippet, which may start far into the text.
    void hitMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("inName");
        QTest::addColumn<QStringList>("inSnippet");
        QTest::newRow("in the name") << "борща" << QStringList{"Борщ"} << QStringList{};
        QTest::newRow("far into the text")
            << "редкости" << QStringList{} << QStringList{"Редкость", "редкостью"};
        // The words are found in different fields of the same record, борщ in the name and редк in
        // the text. Every word must occur in the record, not in one field, and each field is
        // marked with what it holds.
        QTest::newRow("name and text")
            << "борщ редк" << QStringList{"Борщ"} << QStringList{"Редкость", "редкостью"};
    }
    void hitMarks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, inName);
        QFETCH(QStringList, inSnippet);
        // This puts 360 characters before and after the two words sought, so the snippet has to
        // start inside the text and its marks must be counted from the start of the snippet, not
        // of the text. The single arg() below fills both places of %1.
        const QString words = QString(QStringLiteral("слово ")).repeated(60);
        const QString file = Fixture::make(
            Schema::Database::Kitchen, m_dir.filePath(QStringLiteral("marks.ktch")),
            Fixture::kitchenPassword,
            {QStringLiteral("insert into recept (recept, naz, opis) values (1, 'Борщ', '%1"
                            "Редкость с редкостью. %1')")
                 .arg(words)});
        // init() clears the index of m_file alone. This file is made again for each row, so its
        // index has to be removed here.
        QFile::remove(SearchIndex::indexFileName(file));
        const auto db = Fixture::open(file);
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        const QList<SearchHit> hits = index.search(text);
        QCOMPARE(hits.size(), 1);
        const SearchHit &h = hits.first();
        auto pieces = [](const QString &s, const TextMarks &marks) {
            QStringList out;
            for (const auto &[start, length] : marks)
                out << s.mid(start, length);
            return out;
        };
        QCOMPARE(pieces(h.name, h.nameMarks), inName);
        QCOMPARE(pieces(h.snippet, h.snippetMarks), inSnippet);
        if (!inSnippet.isEmpty())
            QVERIFY2(h.snippet.startsWith(QStringLiteral("…")), qPrintable(h.snippet));
    }

    void latinNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("as typed") << "ancistrus";
        QTest::newRow("capitalised") << "Ancistrus";
        QTest::newRow("both words") << "ancistrus dolichopterus";
        QTest::newRow("Russian name in another form") << "анциструса";
        QTest::newRow("in the description") << "коряги";
    }
    void latinNames()
    {
        QFETCH(QString, text);
        const QString file = Fixture::make(
            Schema::Database::Aquarium, m_dir.filePath(QStringLiteral("all.mdb")),
            Fixture::aquaPassword,
            {"insert into a (aa, Naz, Rus, memo) values (1, 'Ancistrus dolichopterus', "
             "'Анциструс обыкновенный', 'Держится у коряги.'), (2, 'Corydoras paleatus', "
             "'Коридорас крапчатый', 'Стайная рыба.')"});
        QFile::remove(SearchIndex::indexFileName(file));
        const auto db = Fixture::open(file, Fixture::aquaPassword);
        SearchIndex index(Schema::Database::Aquarium, *db);
        index.open();
        const QList<SearchHit> hits = index.search(text);
        // The hit carries the Russian name from Rus even when the word was found in Naz or memo.
        // The second fish has none of the words asked for, so a list of exactly one name also
        // shows that it stays out.
        QCOMPARE(names(hits), QStringList{"Анциструс обыкновенный"});
        QCOMPARE(hits.at(0).category, QStringLiteral("Рыбы"));
    }

    // A write by any connection (a dialog's post, an import, another
    // program) is found by the very next query.
    void followsChanges_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("added") << "insert into recept (recept, naz) values (9, 'Солянка сборная')"
                               << "солянки" << QStringList{"Солянка сборная"};
        QTest::newRow("renamed") << "update recept set naz = 'Борщ зелёный' where recept = 1"
                                 << "зеленый борщ" << QStringList{"Борщ зелёный"};
        QTest::newRow("old name gone") << "update recept set naz = 'Борщ зелёный' where recept = 1"
                                       << "украинский" << QStringList{};
        QTest::newRow("text edited") << "update recept set opis = 'С черносливом.' where recept = 3"
                                     << "чернослив" << QStringList{"Щи"};
        QTest::newRow("deleted") << "delete from recept where recept = 1"
                                 << "борщ" << QStringList{};
        // The write touches the ingredient alone, yet the recipe that uses it must be found by the
        // new name. Манная каша still has молоко in its text, but кефир can reach it only through
        // the composition.
        QTest::newRow("ingredient renamed, its recipes follow")
            << "update ingr set naz = 'Кефир' where ingr = 2"
            << "кефир" << QStringList{"Кефир", "Манная каша"};
        // Щи gets rice from the new sostav row and joins Ёжики, which had it before. Both have the
        // word in the composition alone and rank equally, hence the sorting of the tail in
        // followsChanges().
        QTest::newRow("composition changed") << "insert into sostav (recept, ingr) values (3, 3)"
                                             << "рис " << QStringList{"Рис", "Щи", "Ёжики"};
    }
    void followsChanges()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        const auto db = Fixture::open(m_file);
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        // Searching before the write shows that the index already holds the old records. What is
        // found afterwards then comes from catching up with the change, not from a first indexing
        // that would have seen the new data anyway.
        QVERIFY(!index.search(QStringLiteral("борщ")).isEmpty());
        // The second connection lives only until the end of this statement, so the write is
        // finished and the connection closed before the search. Nothing tells the index about it;
        // search() has to notice by itself.
        Fixture::open(m_file, Fixture::kitchenPassword, QStringLiteral("other"))->exec(sql);
        QStringList got = names(index.search(text));
        // Equal ranks come in no fixed order.
        if (found.size() == 3)
            std::sort(got.begin() + 1, got.end()), std::sort(found.begin() + 1, found.end());
        QCOMPARE(got, found);
    }

    void changeThroughOwnConnection()
    {
        const auto db = Fixture::open(m_file);
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        QVERIFY(index.search(QStringLiteral("окрошка")).isEmpty());
        db->exec(QStringLiteral("insert into recept (naz) values ('Окрошка')"));
        QCOMPARE(names(index.search(QStringLiteral("окрошка"))), QStringList{"Окрошка"});
        // The search above has already taken the new recipe in, so a refresh straight after it
        // finds nothing left to do and returns 0.
        QCOMPARE(index.refresh(), 0);
    }

    // The program's own writes are read back record by record, those of
    // another connection by reading the whole file (4 recipes and 3
    // ingredients before the write); either way the next query finds
    // exactly what is there, as an index made anew does.
    void readsOnlyTheTouched_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<int>("read");
        // The field read is the number of records read again after a write through the index's own
        // connection, all the number when another connection wrote. Rows of this table are
        // compared without sorting, so their queries must not end in a tie: "рис щи" is asked
        // after adding rice to Щи because "рис " would bring Щи and Ёжики with equal rank.
        const struct
        {
            const char *name;
            const char *sql;
            const char *text;
            QStringList found;
            int read;
            // Rows that leave this out keep 7, the 4 recipes and 3 ingredients of kitchen().
            // Adding a recipe gives 8 and deleting one gives 6; composition rows are no records of
            // their own and do not change the number.
            int all = 7; // the records after the write
        } rows[] = {
            {"edited",
             "update recept set naz = 'Борщ зелёный' where recept = 1",
             "зеленый борщ",
             {"Борщ зелёный"},
             1},
            {"added",
             "insert into recept (recept, naz) values (9, 'Солянка сборная')",
             "солянки",
             {"Солянка сборная"},
             1,
             8},
            {"deleted", "delete from recept where recept = 1", "борщ", {}, 1, 6},
            {"ingredient renamed, its recipe follows",
             "update ingr set naz = 'Кефир' where ingr = 2",
             "кефир",
             {"Кефир", "Манная каша"},
             2},
            {"composition row added",
             "insert into sostav (recept, ingr) values (3, 3)",
             "рис щи",
             {"Щи"},
             1},
            {"composition row deleted", "delete from sostav where recept = 4", "рис ", {"Рис"}, 1},
            {"composition row moved to another recipe",
             "update sostav set recept = 3 where recept = 4",
             "рис ",
             {"Рис", "Щи"},
             2},
        };
        // Each write is tried both ways with the same expected hits, and only the number of
        // records read differs. Renaming ingredient 2 costs 2 through the own connection, the
        // ingredient and its recipe; moving a sostav row from recipe 4 to recipe 3 also costs 2,
        // since the recipe that lost it must be read as well as the one that gained it.
        for (const bool own : {true, false}) {
            for (const auto &r : rows)
                QTest::newRow(qPrintable(QString::fromLatin1(own ? "own: " : "another program: ") +
                                         QString::fromLatin1(r.name)))
                    << own << QString::fromUtf8(r.sql) << QString::fromUtf8(r.text) << r.found
                    << (own ? r.read : r.all);
        }
    }
    void readsOnlyTheTouched()
    {
        QFETCH(bool, own);
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QFETCH(int, read);
        const auto db = Fixture::open(m_file);
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        QVERIFY(!index.search(QStringLiteral("борщ")).isEmpty());
        if (own)
            db->exec(sql);
        else
            Fixture::open(m_file, Fixture::kitchenPassword, QStringLiteral("other"))->exec(sql);
        QCOMPARE(names(index.search(text)), found);
        // The search on the line before is what brings the index up to date, so the count has to
        // be asked after it.
        QCOMPARE(index.recordsRead(), read);
        // A second index over the file, made anew, agrees.
        const QString copy = m_dir.filePath(QStringLiteral("again.ktch"));
        // QFile::copy does not overwrite, so the copy of the row before must go first. Its index
        // goes as well, or the second SearchIndex would start from old contents instead of being
        // made anew.
        QFile::remove(copy);
        QFile::remove(SearchIndex::indexFileName(copy));
        QVERIFY(QFile::copy(m_file, copy));
        const auto again = Fixture::open(copy);
        SearchIndex fresh(Schema::Database::Kitchen, *again);
        fresh.open();
        QCOMPARE(names(fresh.search(text)), found);
    }

    // A write undone leaves the index as the file is.
    void undoneWriteNotFound()
    {
        const auto db = Fixture::open(m_file);
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        // The transaction is left open here and undone by the next call, so the update really runs
        // on recipe 3 before it is taken back. Anything noted about that record in between must
        // not end up in the index as a new name.
        db->exec(QStringLiteral("begin; update recept set naz = 'Окрошка' where recept = 3"));
        db->exec(QStringLiteral("rollback"));
        QCOMPARE(names(index.search(QStringLiteral("щи"))), QStringList{"Щи"});
        QVERIFY(index.search(QStringLiteral("окрошка")).isEmpty());
        db->exec(QStringLiteral("update recept set naz = 'Окрошка' where recept = 4"));
        // Recipe 4 now gets for good the name that recipe 3 had for a moment. Exactly one hit
        // shows that the undone name did not come back with the next real write, and the line
        // below that recipe 3 is still found as Щи.
        QCOMPARE(names(index.search(QStringLiteral("окрошка"))), QStringList{"Окрошка"});
        QCOMPARE(names(index.search(QStringLiteral("щи"))), QStringList{"Щи"});
    }

    // A file put in place of the one indexed (a restore, a compaction) is
    // indexed by what it holds.
    void fileReplaced()
    {
        const QString other =
            Fixture::make(Schema::Database::Kitchen, m_dir.filePath(QStringLiteral("copy.ktch")),
                          Fixture::kitchenPassword,
                          {"insert into recept (recept, naz) values (1, 'Рассольник')"});
        {
            // The inner block closes the index and the connection before the file is swapped, and
            // leaves the finished index file in place. The new file also has a recipe number 1, so
            // an index trusted by path and number would still answer with Борщ.
            const auto db = Fixture::open(m_file);
            SearchIndex index(Schema::Database::Kitchen, *db);
            index.open();
            QCOMPARE(index.search(QStringLiteral("борщ")).size(), 1);
        }
        QVERIFY(QFile::remove(m_file));
        QVERIFY(QFile::copy(other, m_file));
        const auto db = Fixture::open(m_file);
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        QVERIFY(index.search(QStringLiteral("борщ")).isEmpty());
        QCOMPARE(names(index.search(QStringLiteral("рассольника"))), QStringList{"Рассольник"});
    }

    // An older file gets its index at the first opening, and only then.
    void olderFileIndexedOnce()
    {
        int told = 0;
        {
            const auto db = Fixture::open(m_file);
            SearchIndex index(Schema::Database::Kitchen, *db);
            index.open([&] { ++told; });
            QVERIFY(!index.inMemory());
            QVERIFY(QFile::exists(index.fileName()));
        }
        // The callback given to open() runs when the whole file has to be indexed. The second
        // opening finds the index made by the first, so the count stays at 1, and refresh()
        // returning 0 shows that nothing was left to read.
        QCOMPARE(told, 1);
        const auto db = Fixture::open(m_file);
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open([&] { ++told; });
        QCOMPARE(told, 1);
        QCOMPARE(index.refresh(), 0);
        QCOMPARE(index.search(QStringLiteral("борщ")).size(), 1);
    }

    // A whole file indexed leaves no log as large as the index beside it.
    void logCutBackAfterIndexing()
    {
        const QString file = Fixture::make(
            Schema::Database::Kitchen, m_dir.filePath(QStringLiteral("many.ktch")),
            Fixture::kitchenPassword,
            {"with recursive n(i) as (select 1 union all select i + 1 from n where i < 1500) "
             "insert into recept (recept, naz, opis) select i, 'Рецепт ' || i, "
             "'Описание рецепта с капустой и сметаной, номер ' || i from n"});
        QFile::remove(SearchIndex::indexFileName(file));
        const auto db = Fixture::open(file);
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        // QFileInfo gives size 0 for a missing file too, so the check holds whether the log was
        // emptied or removed.
        QCOMPARE(QFileInfo(index.fileName() + QStringLiteral("-wal")).size(), 0);
        // рецепт stands in all 1500 names, so the number decides. It is the word being typed and
        // matches as a beginning too, but numbers go up to 1500 and none other than 1499 starts
        // with 1499.
        QCOMPARE(index.search(QStringLiteral("рецепт 1499")).size(), 1);
    }

    // The database keeps its tables, and other programs see what they saw.
    void databaseUntouched()
    {
        const auto db = Fixture::open(m_file);
        // sqlite_master lists the tables, indexes, views and triggers stored in the file, so
        // anything the index added there would show up in the joined names. Temporary objects are
        // not listed in it. The inner select fixes the order, so that both strings can be
        // compared.
        const QString schemaSql = QStringLiteral("select group_concat(name, ',') from "
                                                 "(select name from sqlite_master order by name)");
        const QString before = db->scalar(schemaSql).toString();
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        index.search(QStringLiteral("борщ"));
        QCOMPARE(db->scalar(schemaSql).toString(), before);
    }

    void damagedIndexMadeAgain()
    {
        // A block of one repeated letter is no SQLite database. init() has removed the real index,
        // so this is all that open() finds under the name, and it must replace it on disk rather
        // than fail or fall back to memory.
        QFile f(SearchIndex::indexFileName(m_file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        const auto db = Fixture::open(m_file);
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        QVERIFY(!index.inMemory());
        QCOMPARE(index.search(QStringLiteral("борщ")).size(), 1);
    }

    void readOnlyFileInMemory()
    {
        // With the database not writable the index is held in memory and no file is made for it,
        // yet searching works as usual.
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadGroup);
        const auto db = Fixture::open(m_file);
        QVERIFY(db->isReadOnly());
        SearchIndex index(Schema::Database::Kitchen, *db);
        index.open();
        QVERIFY(index.inMemory());
        QVERIFY(!QFile::exists(SearchIndex::indexFileName(m_file)));
        QCOMPARE(names(index.search(QStringLiteral("борща"))), QStringList{"Борщ украинский"});
        // The next init() writes to this same path, so the right to write is given back.
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    }

    void stems_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("case") << "борща"
                              << "борщ";
        QTest::newRow("plural") << "капуста"
                                << "капусты";
        QTest::newRow("ё") << "свёклой"
                           << "свекла";
    }
    // Compares the two stems with each other and not with a fixed spelling: for the search it
    // matters that forms of one word meet, while expressions_data pins the exact stems.
    void stems()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        RussianStemmer s;
        QCOMPARE(s.stemText(a), s.stemText(b));
    }

private:
    // Members are destroyed in reverse order, and that order is needed: the shared index goes
    // before the connection it works on, and the folder with the files goes last.
    QTemporaryDir m_dir;
    QString m_file;
    std::unique_ptr<Connection> m_shared;
    std::unique_ptr<SearchIndex> m_sharedIndex;
};

// Makes a main() without a GUI application. As the class with Q_OBJECT is defined in this .cpp,
// the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
