/*
 * Runs the program's Connection and Dataset against real database files and compares what they
 * show, store and refuse with the rows the fixtures put in. Test data goes in by SQL on a
 * Connection or by edits in a Dataset. The results are read back through the dataset, by a query
 * on the file, or as a digest of the whole file. The files lie in one temporary folder that all
 * tests share. Tests that change a database take a copy of their own, so their order does not
 * matter.
 */
#include "data/dataset.h"
#include "fixtures.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using namespace Kovri;

// The slots whose names end in _data fill the table for the slot of the same name, which Qt Test
// then runs once per row. A row name appears in the report, so it tells which case failed.
class TestDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared by the tests that just read. A write here would change the rows later tests count on,
    // so a test that writes takes freshKitchen() instead.
    QString m_kitchen;

    // Hashes the whole file, so a change of one byte shows. A file that cannot be opened gives the
    // digest of no data, the same as an empty one, so a caller has to check that the file exists
    // where that matters.
    static QByteArray digest(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
    }
    QString freshKitchen()
    {
        // The counter outlives the call: the first call gives k1.ktch, the next k2.ktch. Each data
        // row thus starts from untouched rows, even while an earlier file is still open.
        static int n = 0;
        return Fixture::kitchen(m_dir.filePath(QStringLiteral("k%1.ktch").arg(++n)));
    }
    // Hides QObject::connect inside this class, so a plain connect(path) opens a database. A
    // failed open comes out as DbError, which the last test relies on.
    static std::unique_ptr<Connection> connect(const QString &path,
                                               const QString &password = Fixture::kitchenPassword)
    {
        return Fixture::open(path, password);
    }
    // Reads row indexes from 0, while recNo() counts from 1. It goes by recordCount() and
    // valueAt(), so the list follows the filter and the sort in force. A null becomes an empty
    // string.
    static QStringList column(Dataset &d, const QString &field)
    {
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, field).toString();
        return out;
    }

private slots:
    // Qt Test calls this once before the first test, so m_kitchen is set for every slot that opens
    // it.
    void initTestCase()
    {
        m_kitchen = Fixture::kitchen(m_dir.filePath(QStringLiteral("kitchen.ktch")));
    }

    void password_data()
    {
        QTest::addColumn<bool>("calendar");
        QTest::addColumn<QString>("password");
        // Empty means that the open must succeed. Otherwise it is a part of the message the failed
        // open must carry.
        QTest::addColumn<QString>("error");
        QTest::newRow("right password") << false << Fixture::kitchenPassword << QString();
        QTest::newRow("wrong password")
            << false << QStringLiteral("secret") << QStringLiteral("Неверный пароль");
        QTest::newRow("missing password")
            << false << QString() << QStringLiteral("защищена паролем");
        QTest::newRow("password in other case")
            << false << Fixture::kitchenPassword.toUpper() << QStringLiteral("Неверный пароль");
        // This layout is built with a null password and opened with one, so a file without a
        // password must open and not be reported as protected.
        QTest::newRow("calendar without password") << true << QString() << QString();
    }
    void password()
    {
        QFETCH(bool, calendar);
        QFETCH(QString, password);
        QFETCH(QString, error);
        const QString path = calendar ? Fixture::make(Schema::Database::Calendar,
                                                      m_dir.filePath("date.mdb"), QString())
                                      : m_kitchen;
        // Taken before the open, to show at the end that neither a good nor a refused password
        // changes a byte of the file.
        const QByteArray before = digest(path);
        Connection c(QStringLiteral("c"));
        c.setFileName(path);
        c.setPassword(password);
        try {
            c.open();
            QVERIFY2(error.isEmpty(), "opened with a wrong password");
            QVERIFY(c.isOpen());
        } catch (const DbError &e) {
            QVERIFY2(!error.isEmpty(), qPrintable(e.message()));
            QVERIFY2(e.message().contains(error), qPrintable(e.message()));
            // The path has to be in the message, since the program works with several database
            // files and the reason alone would not tell which one failed.
            QVERIFY(e.message().contains(path));
            QVERIFY(!c.isOpen());
        }
        // Runs after a failed open as well, so close() must accept a connection that is not open.
        // The digest is compared after it, when anything written on closing would be in the file.
        c.close();
        QCOMPARE(digest(path), before);
    }

    void badFiles_data()
    {
        // Picks the branch that builds the file and also names it. "missing" matches no branch, so
        // nothing is made at that path.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("text file") << "text" << QStringLiteral("не является базой данных");
        // SQLite by itself takes a file of zero bytes for a new, empty database, so the refusal
        // has to come from the program's own check.
        QTest::newRow("empty file") << "empty" << QStringLiteral("не является базой данных");
        QTest::newRow("truncated") << "truncated" << QStringLiteral("повреждён");
        QTest::newRow("locked by another program") << "locked" << QStringLiteral("заблокирована");
        QTest::newRow("missing") << "missing" << QStringLiteral("Не найден файл");
    }
    void badFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        const QString path = m_dir.filePath(kind + QStringLiteral(".ktch"));
        // Declared outside the branches because the lock lasts as long as this connection. If it
        // ended with its branch, the file would be free again before c.open() tries it.
        std::unique_ptr<Connection> locker;
        if (kind == QLatin1String("text")) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(5000, 'x'));
        } else if (kind == QLatin1String("empty")) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
        } else if (kind == QLatin1String("truncated")) {
            // a file of many pages cut after its first page
            Fixture::kitchen(path);
            {
                // Five recipes with 50,000 characters each make the file far longer than the 4096
                // bytes kept below. The inner block closes the connection first, so the cut is
                // made on a finished file.
                auto c = connect(path);
                c->exec(QStringLiteral("update recept set opis = printf('%.50000c', 'x')"));
            }
            QFile f(path);
            f.resize(4096);
        } else if (kind == QLatin1String("locked")) {
            Fixture::kitchen(path);
            locker = connect(path);
            // An exclusive transaction keeps other connections from reading as well as writing.
            // The update inside it is not committed, so the lock holds until the locker goes.
            locker->exec(QStringLiteral("begin exclusive"));
            locker->exec(QStringLiteral("update recept set ocenka = 1"));
        }
        // A missing file has no digest to compare, so both this line and the comparison below ask
        // first whether it exists.
        const QByteArray before = QFile::exists(path) ? digest(path) : QByteArray();
        Connection c(QStringLiteral("c"));
        c.setFileName(path);
        c.setPassword(Fixture::kitchenPassword);
        try {
            c.open();
            QFAIL("opened a bad file");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(error), qPrintable(e.message()));
            QVERIFY(e.message().contains(path));
        }
        QVERIFY(!c.isOpen());
        if (QFile::exists(path))
            QCOMPARE(digest(path), before);
        // A refused open must leave no journal beside the file. In the locked case the journal may
        // belong to the locker's open transaction, so it is allowed there.
        QVERIFY(!QFile::exists(path + QStringLiteral("-journal")) ||
                kind == QLatin1String("locked"));
    }

    void jetDialect_data()
    {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("sqlite");
        // Jet puts the row count after "select", SQLite at the end of the statement: "top 1" is
        // taken out and "limit 1" is appended.
        QTest::newRow("top 1") << "select top 1 * from recept where naz=(:rec)"
                               << "select * from recept where naz=(:rec) limit 1";
        // The closing semicolon has to go, or "limit 5" would stand after the end of the
        // statement. The keywords are found in capitals too, and the rest keeps its case.
        QTest::newRow("top with semicolon") << "SELECT TOP 5 naz FROM ingr ORDER BY naz;"
                                            << "SELECT naz FROM ingr ORDER BY naz limit 5";
        // With no number after it, "top" is an ordinary column name, and the statement must come
        // through unchanged.
        QTest::newRow("top as a column is kept") << "select top from t"
                                                 << "select top from t";
        QTest::newRow("no top") << "select * from sostav"
                                << "select * from sostav";
    }
    void jetDialect()
    {
        QFETCH(QString, jet);
        QFETCH(QString, sqlite);
        QCOMPARE(JetSql::toSqlite(jet), sqlite);
    }

    void textComparisonIgnoresCase_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QStringList>("names");
        // Given to the dataset in Jet's form, which SQLite cannot parse. The rows that use it pass
        // only if the statement is translated on its way to the file.
        const QString find = QStringLiteral("select top 1 * from recept where naz=(:rec)");
        const QString like =
            QStringLiteral("select * from recept where naz like :rec order by recept");
        QTest::newRow("find ЩИ gives the first щи") << find << "ЩИ" << QStringList{"Щи"};
        QTest::newRow("find ХАРЧО") << find << "хАРЧО" << QStringList{"Харчо"};
        QTest::newRow("find nothing") << find << "Борщ" << QStringList{};
        QTest::newRow("like %РЕЦЕПТ%") << like << "%РЕЦЕПТ%" << QStringList{"Старый рецепт"};
        // The underscore stands for one character, not one byte: "и" takes two bytes in UTF-8, yet
        // "щ_" has to find both recipes named "Щи".
        QTest::newRow("like with _") << like << "щ_" << QStringList{"Щи", "Щи"};
        QTest::newRow("like prefix") << like << "г%" << QStringList{"Гуляш"};
    }
    void textComparisonIgnoresCase()
    {
        QFETCH(QString, sql);
        QFETCH(QString, param);
        QFETCH(QStringList, names);
        auto c = connect(m_kitchen);
        Dataset d(QStringLiteral("receptF"), c.get());
        d.setSql(sql);
        d.setParam(QStringLiteral("rec"), param);
        d.open();
        // Compared with case, so the names must come back as stored. Only the search ignores case,
        // not the result.
        QCOMPARE(column(d, "naz"), names);
        if (param == QStringLiteral("ЩИ"))
            QCOMPARE(d.value("recept").toInt(), 1); // the first of two equal names
    }

    // A table's columns are read whatever its name holds: a blank, a quote.
    void columnsOfAnyTableName_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("plain") << "plain";
        QTest::newRow("a blank") << "two words";
        QTest::newRow("a quote") << "say \"cheese\"";
    }
    void columnsOfAnyTableName()
    {
        // The name goes to tableColumns() as it is, while the create statement gets it quoted. The
        // function therefore has to cope with the blank and the quote by itself. The second column
        // carries a quote too, to show that column names come back unharmed.
        QFETCH(QString, table);
        auto c = connect(freshKitchen());
        c->exec(QStringLiteral("create table %1 (x integer, %2 text)")
                    .arg(quotedName(table), quotedName(QStringLiteral("y\"z"))));
        QCOMPARE(tableColumns(c->handle(), table), (QStringList{"x", "y\"z"}));
    }

    // SQLite's built-in "like" ignores case for ASCII letters alone, so these lines depend on what
    // the connection adds.
    void likeMatchesCyrillicInAnyCase()
    {
        auto c = connect(m_kitchen);
        QCOMPARE(c->scalar(QStringLiteral("select 'Привет мир' like '%МИР%'")).toInt(), 1);
        // "Ё" also counts as "е" here, as it does in sorting.
        QCOMPARE(c->scalar(QStringLiteral("select 'Ёлка' like 'ел%'")).toInt(), 1);
        QCOMPARE(c->scalar(QStringLiteral("select 'Привет' like '%МИР%'")).toInt(), 0);
        // After the escape sign "%" is a plain character: "a%b" matches itself, and on the next
        // line "axb" must not match.
        QCOMPARE(c->scalar(QStringLiteral("select 'a%b' like 'a!%b' escape '!'")).toInt(), 1);
        QCOMPARE(c->scalar(QStringLiteral("select 'axb' like 'a!%b' escape '!'")).toInt(), 0);
    }

    void orderByIgnoresCaseForCyrillic()
    {
        auto c = connect(freshKitchen());
        // The fixture already holds "г" and "шт.", so six units are sorted. By character code,
        // "Банка" and "Ящик" would come before "абрикос", and "ёмкость" would come last of all.
        c->exec(QStringLiteral(
            "insert into izm (naz) values ('Банка'), ('абрикос'), ('Ящик'), ('ёмкость')"));
        Dataset d(QStringLiteral("izm"), c.get());
        d.setSql(QStringLiteral("select * from izm order by naz"));
        d.open();
        QCOMPARE(column(d, "naz"),
                 (QStringList{"абрикос", "Банка", "г", "ёмкость", "шт.", "Ящик"}));
        // The first order came from the query, this one from the dataset's own sort. The exact
        // reverse shows that both compare text by the same rule.
        d.sortBy(QStringLiteral("naz"), false);
        QCOMPARE(column(d, "naz"),
                 (QStringList{"Ящик", "шт.", "ёмкость", "г", "Банка", "абрикос"}));
    }

    void sortOnTwoFields_data()
    {
        QTest::addColumn<QVector<Dataset::SortKey>>("keys");
        QTest::addColumn<QStringList>("names");
        using K = Dataset::SortKey;
        // Two recipes are rated 0 and five are rated 3. Among the five, "Ежевичный" comes before
        // "Ёжики": with "ё" read as "е" they first differ in the fourth letter, "е" before "и" is
        // decided there or earlier.
        QTest::newRow("rating, then name")
            << QVector<K>{{"ocenka", true}, {"naz", true}}
            << QStringList{
                   "Абрикосовый джем", "Жаркое", "Ежевичный морс", "Ёжики", "Ерш запечённый",
                   "ёрш запеченный",   "Щи"};
        QTest::newRow("rating down, then name")
            << QVector<K>{{"ocenka", false}, {"naz", true}}
            << QStringList{"Ежевичный морс",   "Ёжики", "Ерш запечённый", "ёрш запеченный", "Щи",
                           "Абрикосовый джем", "Жаркое"};
        // Descending order is not the ascending list turned round: the two "ерш" recipes are equal
        // by name and stay in the query's order, 6 before 7. The field name in capitals shows that
        // its case does not matter.
        QTest::newRow("rating, then name down")
            << QVector<K>{{"OCENKA", true}, {"naz", false}}
            << QStringList{"Жаркое", "Абрикосовый джем", "Щи", "Ерш запечённый", "ёрш запеченный",
                           "Ёжики",  "Ежевичный морс"};
        // The one pair equal by name, recipes 6 and 7, has the rating 3 on both sides. The second
        // key cannot part them either, so the query's order decides.
        QTest::newRow("name, then rating down")
            << QVector<K>{{"naz", true}, {"ocenka", false}}
            << QStringList{"Абрикосовый джем", "Ежевичный морс", "Ёжики", "Ерш запечённый",
                           "ёрш запеченный",   "Жаркое",         "Щи"};
        // An empty list takes off the sort set just before it, and the rows return to the order of
        // their keys, 1 to 7.
        QTest::newRow("no keys: the query's order")
            << QVector<K>{} << QStringList{"Щи",
                                           "Жаркое",
                                           "Ёжики",
                                           "Ежевичный морс",
                                           "Абрикосовый джем",
                                           "Ерш запечённый",
                                           "ёрш запеченный"};
    }

    // Ties of the first key go by the second; "ё" sorts as "е" in any case;
    // rows equal on both keys keep the query's order.
    void sortOnTwoFields()
    {
        QFETCH(QVector<Dataset::SortKey>, keys);
        QFETCH(QStringList, names);
        auto c = connect(freshKitchen());
        c->exec(QStringLiteral("delete from sostav"));
        c->exec(QStringLiteral("delete from recept"));
        c->exec(QStringLiteral("insert into recept (recept, naz, strana, tipbluda, ocenka) values "
                               "(1, 'Щи', 1, 1, 3), (2, 'Жаркое', 1, 2, 0), (3, 'Ёжики', 1, 2, 3), "
                               "(4, 'Ежевичный морс', 1, 1, 3), (5, 'Абрикосовый джем', 1, 1, 0), "
                               "(6, 'Ерш запечённый', 1, 2, 3), (7, 'ёрш запеченный', 1, 2, 3)"));
        Dataset d(QStringLiteral("recept"), c.get());
        d.setSql(QStringLiteral("select * from recept order by recept"));
        d.open();
        d.sortBy(QStringLiteral("naz"), false); // a sort in force is replaced
        d.sortBy(keys);
        QCOMPARE(column(d, "naz"), names);
        // Sorting puts the cursor on the first row and does not follow the record. In "rating,
        // then name" the current recipe "Щи" ends up seventh, yet the record number is 1.
        QCOMPARE(d.recNo(), 1);
        // The order survives a requery, as after the recipe filter.
        d.close();
        d.open();
        QCOMPARE(column(d, "naz"), names);
    }

    void lookups()
    {
        auto c = connect(freshKitchen());
        // Leaves recipes 3 and 4 with a dish type key that matches no row, for the empty lookups
        // below.
        c->exec(QStringLiteral("delete from tipbluda where tipbluda = 2"));
        Dataset tipkuh(QStringLiteral("tipkuh"), c.get());
        tipkuh.setSql(QStringLiteral("select * from str"));
        Dataset tipblud(QStringLiteral("tipblud"), c.get());
        tipblud.setSql(QStringLiteral("select * from tipbluda order by naz"));
        Dataset recept(QStringLiteral("recept"), c.get());
        recept.setSql(QStringLiteral("select * from recept"));
        // The new field "str" takes the recipe's "strana", finds the row of tipkuh whose "str"
        // equals it and shows that row's "tipkuhni". For recipe 2 the key 2 gives "Грузинская".
        recept.addLookup("str", &tipkuh, "strana", "str", "tipkuhni", 50);
        recept.addLookup("tipbl", &tipblud, "tipbluda", "tipbluda", "naz", 4);
        tipkuh.open();
        tipblud.open();
        recept.open();
        QCOMPARE(recept.recordCount(), 5);
        QCOMPARE(column(recept, "str"),
                 (QStringList{"Русская", "Грузинская", "Русская", "Итальянская", "Русская"}));
        // the dish type of Гуляш is gone: empty, the recipe still listed;
        // the lookup is cut to its size
        QCOMPARE(column(recept, "tipbl"), (QStringList{"Супы", "Супы", "", "", "Супы"}));
        recept.edit();
        // A lookup field is derived and has no column to write to, so setting it is refused. It is
        // changed through its key field.
        QVERIFY_THROWS_EXCEPTION(DbError, recept.setValue("str", "x"));
        recept.setValue("strana", 3);
        // The lookup follows the key at once, before any post. Cancel restores the key 1 and with
        // it the old name.
        QCOMPARE(recept.value("str").toString(), QStringLiteral("Итальянская"));
        recept.cancel();
        QCOMPARE(recept.value("str").toString(), QStringLiteral("Русская"));
    }

    void masterDetail()
    {
        auto c = connect(freshKitchen());
        Dataset recept(QStringLiteral("recept"), c.get());
        recept.setSql(QStringLiteral("select * from recept"));
        Dataset sost(QStringLiteral("sost"), c.get());
        sost.setSql(QStringLiteral("select * from sostav"));
        sost.setMaster(&recept, "recept");
        // With no master record there is nothing to match, so the open succeeds with no rows. The
        // detail then fills by itself when the master opens, without a second open.
        sost.open(); // before its master, as the loading screen does
        QCOMPARE(sost.recordCount(), 0);
        recept.open();
        QCOMPARE(sost.recordCount(), 2);
        QCOMPARE(column(sost, "kolvo"), (QStringList{"300", "400"}));
        recept.next();
        QCOMPARE(sost.recordCount(), 1);
        // Any move of the master must reload the detail, a search as well as next(). Recipe 3 has
        // two composition rows, with the ingredients 2 and 3.
        recept.locate("naz", "Гуляш");
        QCOMPARE(column(sost, "ingr"), (QStringList{"2", "3"}));

        sost.append();
        QCOMPARE(sost.value("recept").toInt(), 3); // the master's key
        sost.setValue("ingr", 1);
        sost.setValue("kolvo", 50.5);
        sost.post();
        QCOMPARE(sost.recordCount(), 3);
        QCOMPARE(c->scalar("select count(*) from sostav where recept = 3 and kolvo = 50.5").toInt(),
                 1);
        // The fixture inserts seven composition rows, so a key above 7 is one the database gave to
        // the new row, read back after the post.
        QVERIFY(sost.value("sostav").toInt() > 7); // AutoNumber filled in

        // Leaving the master record and coming back makes the detail load again, so the third row
        // counted below is not just left over in memory.
        recept.first();
        QCOMPARE(sost.recordCount(), 2);
        recept.locate("naz", "Гуляш");
        QCOMPARE(sost.recordCount(), 3);
        sost.last();
        sost.remove();
        QCOMPARE(sost.recordCount(), 2);
        QCOMPARE(c->scalar("select count(*) from sostav where recept = 3").toInt(), 2);
    }

    void editPostAndTextLimit()
    {
        auto c = connect(freshKitchen());
        Dataset recept(QStringLiteral("recept"), c.get());
        recept.setSql(QStringLiteral("select * from recept"));
        recept.open();
        recept.edit();
        // The length is checked by post(), not here. 41 letters are refused and 40 accepted,
        // though 40 of these take 80 bytes in UTF-8: the limit counts characters.
        recept.setValue("naz", QString(41, QChar(0x0416)));
        try {
            recept.post();
            QFAIL("a 41-character name was stored");
        } catch (const DbError &e) {
            QVERIFY(e.message().contains(QLatin1String("naz")));
            QVERIFY(e.message().contains(QLatin1String("40")));
        }
        // A refused post keeps the record in editing, so the value can be corrected and posted
        // again without a new edit().
        QCOMPARE(recept.state(), Dataset::State::Edit);
        recept.setValue("naz", QString(40, QChar(0x0416)));
        recept.setValue("data", QDate(2026, 12, 30));
        recept.post();
        QCOMPARE(recept.state(), Dataset::State::Browse);
        QCOMPARE(c->scalar("select naz from recept where recept = 1").toString(),
                 QString(40, QChar(0x0416)));
        // Dates lie in the file as year-month-day text, which also sorts and compares by time. The
        // dataset turns them back into a QDate.
        QCOMPARE(c->scalar("select data from recept where recept = 1").toString(),
                 QStringLiteral("2026-12-30"));
        QCOMPARE(recept.value("data").toDate(), QDate(2026, 12, 30));
        // the file itself refuses it too, whoever writes
        QVERIFY_THROWS_EXCEPTION(
            DbError, c->exec(QStringLiteral("update izm set naz = printf('%.26c', 'x')")));
    }

    void blobRoundTrip()
    {
        const QString path = freshKitchen();
        QByteArray picture(70000, Qt::Uninitialized);
        // Since 7 is odd, each run of 256 bytes holds every byte value once, zeros included. A
        // picture cut at a zero or treated as text would not compare equal. The length is past
        // 65,535, the most a 16-bit count can hold.
        for (int i = 0; i < picture.size(); ++i)
            picture[i] = char(i * 7);
        {
            // The block ends this connection, so the second half reads the picture from the file
            // and not from a dataset's memory.
            auto c = connect(path);
            Dataset ingr(QStringLiteral("ingr"), c.get());
            ingr.setSql(QStringLiteral("select * from ingr order by naz"));
            ingr.open();
            QVERIFY(ingr.locate("naz", "Морковь"));
            QVERIFY(ingr.isNull("pic"));
            ingr.edit();
            QBuffer in(&picture);
            in.open(QIODevice::ReadOnly);
            ingr.loadBlobFromStream("pic", in);
            ingr.post();
            QCOMPARE(ingr.blob("pic"), picture);
        }
        auto c = connect(path);
        Dataset ingr(QStringLiteral("ingr"), c.get());
        ingr.setSql(QStringLiteral("select * from ingr order by naz"));
        ingr.open();
        QCOMPARE(column(ingr, "naz"), (QStringList{"Говядина", "Капуста", "Морковь", "Соль"}));
        QVERIFY(ingr.locate("naz", "Морковь"));
        QVERIFY(!ingr.isNull("pic"));
        QByteArray out;
        QBuffer sink(&out);
        sink.open(QIODevice::WriteOnly);
        ingr.saveBlobToStream("pic", sink);
        QCOMPARE(out, picture);
        ingr.first();
        QVERIFY(ingr.isNull("pic"));
        // A null picture reads as an empty array, without an error. Only isNull() tells that
        // nothing is stored.
        QCOMPARE(ingr.blob("pic"), QByteArray());
        // the kept marker answers without reading the picture
        QCOMPARE(ingr.isNullAt(0, "pic"), true);
        // Rows count from 0 here: by name the order is "Говядина", "Капуста", "Морковь", "Соль",
        // so index 2 is the one with the picture.
        QCOMPARE(ingr.isNullAt(2, "pic"), false);
        QCOMPARE(ingr.isNullAt(2, "naz"), false);
        // There are four rows, so index 9 is past the end. It answers as null instead of failing.
        QCOMPARE(ingr.isNullAt(9, "pic"), true);
    }

    void handlersRunInOrder()
    {
        auto c = connect(freshKitchen());
        Dataset d(QStringLiteral("izm"), c.get());
        d.setSql(QStringLiteral("select * from izm order by naz"));
        QStringList log;
        // Builds a handler that adds its own name to the log. The text is kept as a pointer, which
        // is fine for the literals passed here. The log is held by reference and is declared after
        // the dataset, so no handler may run once this function is ending.
        auto note = [&log](const char *what) { return [&log, what](Dataset &) { log << what; }; };
        d.afterOpen = note("afterOpen");
        d.beforeInsert = note("beforeInsert");
        d.afterInsert = note("afterInsert");
        d.beforeEdit = note("beforeEdit");
        d.afterEdit = note("afterEdit");
        d.beforePost = note("beforePost");
        d.afterPost = note("afterPost");
        d.beforeDelete = note("beforeDelete");
        d.afterDelete = note("afterDelete");
        d.afterScroll = note("afterScroll");
        d.open();
        d.next();
        d.insert();
        d.setValue("naz", "кг");
        d.post();
        d.edit();
        // Nothing was changed since edit(), but the post still runs both of its handlers.
        d.post();
        d.remove();
        // Opening, next(), insert() and remove() each end with afterScroll, because the current
        // record changes. Posting and starting an edit stay on the record and do not scroll.
        QCOMPARE(log, (QStringList{"afterOpen", "afterScroll", "afterScroll", "beforeInsert",
                                   "afterInsert", "afterScroll", "beforePost", "afterPost",
                                   "beforeEdit", "afterEdit", "beforePost", "afterPost",
                                   "beforeDelete", "afterDelete", "afterScroll"}));

        // a before-handler can refuse the post; nothing is written
        d.beforePost = [](Dataset &ds) {
            // The appended row has no name yet, so this throws before anything reaches the file.
            // The row stays pending until cancel().
            if (ds.value("naz").toString().isEmpty())
                throw DbAbort();
        };
        d.append();
        QVERIFY_THROWS_EXCEPTION(DbAbort, d.post());
        d.cancel();
        // Two units from the fixture, one posted and one removed make two. The refused row would
        // have made three.
        QCOMPARE(c->scalar("select count(*) from izm").toInt(), 2);
    }

    void filterAndLocate()
    {
        auto c = connect(m_kitchen);
        Dataset d(QStringLiteral("recept"), c.get());
        d.setSql(QStringLiteral("select * from recept"));
        d.open();
        // The filter is asked about a row by its index and reads it with rowValue(), not from the
        // current record.
        d.setFilter(
            [](const Dataset &ds, int row) { return ds.rowValue(row, "strana").toInt() == 1; });
        QCOMPARE(d.recordCount(), 5); // set, but not switched on
        d.setFiltered(true);
        QCOMPARE(column(d, "naz"), (QStringList{"Щи", "Гуляш", "Старый рецепт"}));
        // A search sees just the rows that pass the filter: "Харчо" is in the file but has cuisine
        // 2.
        QVERIFY(!d.locate("naz", "Харчо"));
        QVERIFY(d.locate("naz", "гуляш"));
        // Record numbers count the filtered rows: recipe 3 is the second of the three shown.
        QCOMPARE(d.recNo(), 2);
        d.setFiltered(false);
        QCOMPARE(d.recordCount(), 5);
        d.setRecNo(4);
        QCOMPARE(d.value("strana").toInt(), 3);
        d.last();
        // last() reports the end while still standing on a record, and a next() that cannot move
        // reports it too. Merely arriving at the last record with next() does not, or the walk
        // below would miss it.
        QVERIFY(d.eof());
        d.next();
        QVERIFY(d.eof());

        // the usual walk visits every record, the last one included
        QStringList walked;
        for (d.first(); !d.eof(); d.next())
            walked << d.text("naz");
        QCOMPARE(walked, column(d, "naz"));
        QStringList back;
        // The same rule backwards: arriving at the first record leaves bof() false, so that record
        // is visited too, and the next prior() ends the loop.
        for (d.last(); !d.bof(); d.prior())
            back.prepend(d.text("naz"));
        QCOMPARE(back, walked);
        d.setRecNo(2);
        d.setRecNo(1);
        QVERIFY(!d.bof()); // only first() and a failed prior() say so
        d.prior();
        QVERIFY(d.bof());
    }

    void twoConnectionsOnOneFile()
    {
        const QString path = freshKitchen();
        auto first = connect(path);
        auto second = connect(path);
        Dataset a(QStringLiteral("a"), first.get());
        a.setSql(QStringLiteral("select * from izm"));
        Dataset b(QStringLiteral("b"), second.get());
        b.setSql(QStringLiteral("select * from izm"));
        a.open();
        b.open();
        a.append();
        a.setValue("naz", "л");
        a.post();
        // The dataset holds the rows it read when it opened, so the other connection's third unit
        // shows only after requery().
        QCOMPARE(b.recordCount(), 2); // a static cursor sees it after a reopen
        b.requery();
        QCOMPARE(b.recordCount(), 3);
    }

    void savedQueries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("recipes");
        QTest::addColumn<int>("compositionRows");
        const QDate from(2026, 1, 9), to(2026, 2, 1); // the day before the period, its last day
        // A saved query deletes what lies outside the period. The start date is left out and the
        // end date kept, so recipes 1, 2 and 4 stay. Recipe 3 is later and recipe 5 has no date.
        // Their compositions go too, which leaves 2 + 1 + 1 = 4 rows.
        QTest::newRow("del: the period, ends included")
            << "del" << QVariantMap{{"datn", from}, {"datk", to}} << "1,2,4" << 4;
        QTest::newRow("del: one day")
            << "del" << QVariantMap{{"datn", QDate(2026, 1, 19)}, {"datk", QDate(2026, 1, 20)}}
            << "4" << 1;
        // The parameter is one more than the key: 2 means cuisine 1. Of the recipes in the period
        // only recipe 1 has it, with two composition rows.
        QTest::newRow("deldatastr: cuisine key + 1")
            << "deldatastr" << QVariantMap{{"datan", from}, {"datak", to}, {"str", 2}} << "1" << 2;
        // 3 means dish type 2, which recipes 3 and 4 have, with 2 + 1 composition rows.
        QTest::newRow("deldatablud: dish type key + 1")
            << "deldatablud"
            << QVariantMap{{"datan", from}, {"datak", QDate(2026, 12, 31)}, {"blud", 3}} << "3,4"
            << 3;
        QTest::newRow("deldatabludstr: both")
            << "deldatabludstr"
            << QVariantMap{{"datan", from}, {"datak", QDate(2026, 12, 31)}, {"blud", 2}, {"str", 3}}
            << "2" << 1;
        // A null cuisine means no limit by cuisine, so the result equals that of "del" for the
        // same period.
        QTest::newRow("deldatastr: no cuisine chosen")
            << "deldatastr" << QVariantMap{{"datan", from}, {"datak", to}, {"str", QVariant()}}
            << "1,2,4" << 4;
    }
    void savedQueries()
    {
        QFETCH(QString, name);
        QFETCH(QVariantMap, params);
        QFETCH(QString, recipes);
        QFETCH(int, compositionRows);
        auto c = connect(freshKitchen());
        c->runSavedQuery(name, params);
        // The inner query fixes the order before the keys are joined, since group_concat alone
        // promises none.
        QCOMPARE(
            c->scalar(
                 "select group_concat(recept) from (select recept from recept order by recept)")
                .toString(),
            recipes);
        QCOMPARE(c->scalar("select count(*) from sostav").toInt(), compositionRows);
        QCOMPARE(c->scalar("select count(*) from ingr").toInt(),
                 4); // the purge is the export's own
        QVERIFY_THROWS_EXCEPTION(DbError, c->runSavedQuery("nosuch", {}));
    }

    void savedQueriesOfTheOtherDatabases()
    {
        // The first date is the day before the period, as above: "Old" lies exactly on it and has
        // to go, while "End" on the last day stays.
        const QDate from(2026, 3, 31), to(2026, 4, 30);
        const QVariantMap period{{"datn", from}, {"datk", to}};
        const QString aqua = Fixture::make(
            Schema::Database::Aquarium, m_dir.filePath("all.mdb"), Fixture::aquaPassword,
            {"insert into a (Naz, Data) values ('Old', '2026-03-31'), ('In', '2026-04-01'), "
             "('End', '2026-04-30'), ('None', null)",
             "insert into rast (Naz, data) values ('R1', '2026-04-10'), ('R2', '2026-05-01')",
             "insert into bol (Naz, data) values ('B1', '2026-04-15'), ('B2', null)",
             "insert into sem (sem, tip) values ('Карповые', 1)",
             "insert into pitanie (pitanie) values ('Живой')"});
        Connection a(QStringLiteral("Zagr"));
        a.setFileName(aqua);
        a.setPassword(Fixture::aquaPassword);
        a.open();
        // Each query clears one table by the same two parameters. Rows without a date, "None" and
        // "B2", go as well.
        for (const char *q : {"dela", "delbol", "delrast"})
            a.runSavedQuery(QLatin1String(q), period);
        QCOMPARE(
            a.scalar("select group_concat(Naz) from (select Naz from a order by aa)").toString(),
            QStringLiteral("In,End"));
        QCOMPARE(a.scalar("select group_concat(Naz) from rast").toString(), QStringLiteral("R1"));
        QCOMPARE(a.scalar("select group_concat(Naz) from bol").toString(), QStringLiteral("B1"));
        // The reference tables have no dates and must keep the one row put into each.
        QCOMPARE(a.scalar("select count(*) from sem").toInt() +
                     a.scalar("select count(*) from pitanie").toInt(),
                 2);

        const QString flora = Fixture::make(
            Schema::Database::Flora, m_dir.filePath("flora.mdb"), Fixture::aquaPassword,
            {"insert into flora (flora, rus, data, sem) values (1, 'Фикус', '2026-04-02', 1), "
             "(2, 'Кактус', '2025-01-01', 1)",
             "insert into pic (flora, naz) values (1, 'Старлайт'), (2, 'Колючий'), (2, 'Пушистый')",
             "insert into sem (naz) values ('Тутовые')"});
        Connection f(QStringLiteral("zagr"));
        f.setFileName(flora);
        f.setPassword(Fixture::aquaPassword);
        f.open();
        // Takes "Кактус" by its date and the two pictures that belong to it. The picture rows have
        // no date of their own and go by their plant's key.
        f.runSavedQuery(QStringLiteral("delflora"), period);
        QCOMPARE(f.scalar("select group_concat(rus) from flora").toString(),
                 QStringLiteral("Фикус"));
        QCOMPARE(f.scalar("select group_concat(naz) from pic").toString(),
                 QStringLiteral("Старлайт"));
        QCOMPARE(f.scalar("select count(*) from sem").toInt(), 1);
    }

    // A copy or an exchange file made elsewhere may carry any text as a saved
    // query; running it touches nothing but the rows of that file.
    void savedQueryKeepsToItsOwnFile_data()
    {
        QTest::addColumn<QString>("sql"); // %1: a database outside, %2: a file not to be made
        QTest::newRow("attach and delete outside") << "attach '%1' as p; delete from p.t";
        // The first statement is one a saved query may hold. The refusal that follows must undo it
        // too, which the count of five recipes below checks.
        QTest::newRow("attach after a delete of its own")
            << "delete from recept where recept = 1; attach '%1' as p; delete from p.t";
        QTest::newRow("vacuum into a file outside") << "vacuum into '%2'";
        QTest::newRow("pragma opening the schema")
            << "pragma writable_schema = on; delete from sqlite_master where name = 'recept'";
        // This touches no row, but it would change how the connection keeps its journal from then
        // on. The mode is read again after the refusal.
        QTest::newRow("pragma of the connection") << "pragma journal_mode = off";
        QTest::newRow("extension") << "select load_extension('%1')";
        QTest::newRow("schema change") << "drop table recept";
        // A temporary trigger lives as long as the connection and would go on acting on later
        // statements.
        QTest::newRow("trigger of its own")
            << "create temp trigger t after delete on main.recept begin select 1; end";
        // A commit inside the text would make the delete final, and a later rollback could not
        // bring the recipe back.
        QTest::newRow("transaction of its own") << "delete from recept; commit";
        QTest::newRow("rows added") << "insert into izm (naz) values ('чужое')";
    }
    void savedQueryKeepsToItsOwnFile()
    {
        QFETCH(QString, sql);
        const QString outside = m_dir.filePath(QStringLiteral("outside.db"));
        const QString unwanted = m_dir.filePath(QStringLiteral("unwanted.db"));
        // The rows of this test share both paths, so each starts without the files of the one
        // before. Otherwise the last check could not tell who made the second file.
        QFile::remove(outside);
        QFile::remove(unwanted);
        {
            sqlite3 *raw = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(outside).constData(), &raw), SQLITE_OK);
            SqliteHandle db(raw);
            // Three rows give a delete something to take, so one that got through would change the
            // digest.
            QCOMPARE(sqlite3_exec(raw, "create table t (x); insert into t values (1), (2), (3)",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        const QByteArray before = digest(outside);
        const QString path = freshKitchen();
        auto c = connect(path);
        // The text goes in as a bound value, so its quotes and semicolons are stored as they are.
        // Texts without %1 or %2 pass through arg() unchanged.
        c->exec(QStringLiteral("update savedqueries set sql = :sql where name = 'del'"),
                {{"sql", sql.arg(outside, unwanted)}});
        try {
            c->runSavedQuery(QStringLiteral("del"), {});
            QFAIL("the saved query ran");
        } catch (const DbError &e) {
            // The message names the query by its stored name but must not repeat the path from its
            // text.
            QVERIFY2(e.message().contains(QStringLiteral("«del»")), qPrintable(e.message()));
            QVERIFY2(!e.message().contains(outside), qPrintable(e.message()));
        }
        QCOMPARE(digest(outside), before);
        QVERIFY(!QFileInfo::exists(unwanted));
        // Nothing of the refused run stays in its own file either.
        QCOMPARE(c->scalar("select count(*) from recept").toInt(), 5);
        QCOMPARE(c->scalar("select count(*) from izm").toInt(), 2);
        QCOMPARE(c->scalar("pragma journal_mode").toString(), QStringLiteral("delete"));
        // The connection works on afterwards, with its own statements.
        c->exec(QStringLiteral("insert into izm (naz) values ('пучок')"));
        QCOMPARE(c->scalar("select count(*) from izm").toInt(), 3);
    }

    // What a user reads of a failure: the file and the reason in the
    // program's words, in a line or two; never the statement.
    void errorMessagesNameTheFileAndTheReason_data()
    {
        // A statement to run, or the bare word "vacuum", which makes the test call vacuumInto()
        // instead.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a table another program's file lacks")
            << "insert into vesizm (izm, gramm) select izm, 1 from nosuch"
            << "нет нужной таблицы";
        QTest::newRow("a name longer than its column")
            << "insert into izm (naz) values ('" + QString(30, QLatin1Char('x')) + "')"
            << "запись не принята";
        QTest::newRow("a statement that does not parse") << "selec naz from izm"
                                                         << "ошибка";
        QTest::newRow("a compacted copy into a folder that is not there") << "vacuum"
                                                                          << "не открывается";
    }
    void errorMessagesNameTheFileAndTheReason()
    {
        QFETCH(QString, what);
        QFETCH(QString, reason);
        const QString path = freshKitchen();
        auto c = connect(path);
        // No such folder is made, so the target cannot be opened while the source is in order.
        const QString target = m_dir.filePath(QStringLiteral("нет такой папки/copy.ktch"));
        QString message;
        try {
            if (what == QLatin1String("vacuum"))
                c->vacuumInto(target);
            else
                c->exec(what);
            QFAIL("no error");
        } catch (const DbError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        // Here two files take part, so the message has to name the target besides the open
        // database.
        if (what == QLatin1String("vacuum"))
            QVERIFY2(message.contains(target), qPrintable(message));
        QVERIFY2(!message.contains(QLatin1Char('\n')), qPrintable(message));
        // Words from the statements and from SQLite's own English messages. They are looked for in
        // any case, so neither may show through in the text a user reads.
        for (const char *sql : {"insert", "select", "vacuum", "nosuch", "error", "constraint"})
            QVERIFY2(!message.contains(QLatin1String(sql), Qt::CaseInsensitive), sql);
    }

    void copiesOfALiveFile()
    {
        const QString path = freshKitchen();
        auto c = connect(path);
        c->exec(QStringLiteral("begin"));
        c->exec(QStringLiteral("insert into izm (naz) values ('пучок')")); // not committed
        // The first connection has written but not committed. A second one must still be able to
        // open and read the file, and it sees the two committed units.
        auto other = connect(path);
        const QString copy = m_dir.filePath(QStringLiteral("copy.ktch"));
        other->backupTo(copy);
        const QString compact = m_dir.filePath(QStringLiteral("compact.ktb"));
        other->vacuumInto(compact);
        // Comes after both copies, so the transaction was open the whole time they were made.
        c->exec(QStringLiteral("rollback"));
        for (const QString &p : {copy, compact}) {
            // Opens with the kitchen's password, so both copies must carry the same protection as
            // their source.
            auto k = connect(p);
            QCOMPARE(k->scalar("select count(*) from izm").toInt(), 2);
            QCOMPARE(k->scalar("select count(*) from recept").toInt(), 5);
        }
        // The right password alone would also fit a copy whose password is not checked, so a wrong
        // one has to fail.
        QVERIFY_THROWS_EXCEPTION(DbError, connect(copy, QStringLiteral("wrong")));
    }
};

// Starts the tests with a QCoreApplication, so they run without a display. The include below it
// brings in the meta-object code that a Q_OBJECT class in a .cpp file needs.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
