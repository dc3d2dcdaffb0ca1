// kovri-db search as a user runs it in a terminal.

#include "programfolder.h"

#include "tests/support/helppages.h"

#include <QtTest>

// The rows of lines() only read, so they share one ToolFolder, and the help pages are written into
// it once, before the first search. followsRestore() changes its database and therefore builds a
// folder of its own.
class TestKovriSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(TestHelp::writeHelpPages(m_folder.path() + "db/help")); }

    void lines_data()
    {
        QTest::addColumn<QStringList>("arguments"); // after --folder
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("lines");

        // The query is in another grammatical case than the names it must find. Each line is
        // section, name and snippet, parted by tabs; the snippet stays empty when the name itself
        // matched, but the second tab is still there.
        QTest::newRow("names before texts, a snippet of the text")
            << QStringList{"search", "капусты"} << 0
            << QStringList{"Ингредиенты\tКапуста\t", "Рецепты\tЩи\tКапуста",
                           "Рецепты\tЩи\tКапуста, Говядина"};
        QTest::newRow("limit") << QStringList{"search", "капуста", "--limit", "1"} << 0
                               << QStringList{"Ингредиенты\tКапуста\t"};
        QTest::newRow("several words, all of them")
            << QStringList{"search", "капуста говядина"} << 0
            << QStringList{"Рецепты\tЩи\tКапуста, Говядина"};
        QTest::newRow("words as separate arguments")
            << QStringList{"search", "капуста", "говядина"} << 0
            << QStringList{"Рецепты\tЩи\tКапуста, Говядина"};
        QTest::newRow("a term of the dictionary")
            << QStringList{"search", "бланширования"} << 0
            << QStringList{"Словарь\tБланширование\tКратковременное погружение продукта в "
                           "кипящую воду."};
        QTest::newRow("a help page")
            << QStringList{"search", "фильтр"} << 0
            << QStringList{"Справка\tСтраница «Рыбки»\tНажмите «Фильтр» — и задайте жёсткость "
                           "воды & кислотность."};
        QTest::newRow("nothing found") << QStringList{"search", "пельмени"} << 1 << QStringList{};
        QTest::newRow("empty text") << QStringList{"search", ""} << 1 << QStringList{};
        // The quote and the star have a meaning in full-text query languages. Here they must
        // neither cause an error nor change the search: what is left is харчо, and it is found.
        QTest::newRow("query signs are text")
            << QStringList{"search", "\"харчо*"} << 0 << QStringList{"Рецепты\tХарчо\t"};
        // Read as an operator this could find щи. Read as text it asks for two words, and since
        // all words must match, nothing is found.
        QTest::newRow("NEAR is text") << QStringList{"search", "NEAR(щи)"} << 1 << QStringList{};
        QTest::newRow("a text starting with a minus")
            << QStringList{"search", "--", "-харчо"} << 0 << QStringList{"Рецепты\tХарчо\t"};
        QTest::newRow("no text") << QStringList{"search"} << 2 << QStringList{};
        QTest::newRow("limit zero")
            << QStringList{"search", "щи", "--limit", "0"} << 2 << QStringList{};
        QTest::newRow("limit not a number")
            << QStringList{"search", "щи", "--limit", "много"} << 2 << QStringList{};
        QTest::newRow("limit without a number")
            << QStringList{"search", "щи", "--limit"} << 2 << QStringList{};
        QTest::newRow("unknown option")
            << QStringList{"search", "щи", "--fast"} << 2 << QStringList{};
    }
    void lines()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QStringList, lines);
        QString out, err;
        QCOMPARE(m_folder.run(m_folder.withFolder(arguments), &out, &err), exitCode);
        // The piece after the last newline must be empty, which shows that the output ends with a
        // whole line. With no output at all split() gives one empty string; taking it off leaves
        // an empty list, as the rows for 1 and 2 expect.
        QStringList got = out.split(QLatin1Char('\n'));
        QCOMPARE(got.takeLast(), QString());
        if (exitCode == 2)
            QVERIFY2(err.contains(QStringLiteral("kovri-db --help")), qPrintable(err));
        QCOMPARE(got, lines);
    }

    void folderMissing()
    {
        QString out;
        QCOMPARE(m_folder.run({"--folder", m_folder.path() + "нет", "search", "щи"}, &out), 2);
        QCOMPARE(out, QString());
    }

    // A record added after a backup copy is found, and no longer once the
    // copy is restored.
    void followsRestore()
    {
        ToolFolder folder;
        QCOMPARE(folder.run(folder.withFolder({"backup", "kitchen"})), 0);
        // value(0) gives an empty string for an empty list where indexing would stop the program,
        // so the check below can fail in the ordinary way.
        const QString copy = folder.copies().value(0);
        QVERIFY(!copy.isEmpty());
        QCOMPARE(folder.run(folder.withFolder({"search", "окрошки"})), 1);
        // The record goes straight into the live file, past kovri-db, so the next search has to
        // notice by itself that the data changed. The same holds for the restore below.
        Fixture::open(folder.live(QStringLiteral("kitchen.ktch")))
            ->exec(QStringLiteral("insert into recept (naz) values ('Окрошка')"));
        QString out;
        QCOMPARE(folder.run(folder.withFolder({"search", "окрошки"}), &out), 0);
        QCOMPARE(out, QStringLiteral("Рецепты\tОкрошка\t\n"));
        QCOMPARE(folder.run(folder.withFolder({"restore", copy})), 0);
        QCOMPARE(folder.run(folder.withFolder({"search", "окрошки"}), &out), 1);
        QCOMPARE(out, QString());
    }

private:
    ToolFolder m_folder;
};

QTEST_GUILESS_MAIN(TestKovriSearch)
#include "tst_kovrisearch.moc"
