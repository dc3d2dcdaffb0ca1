#include "data/dataset.h"
#include "fixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Kovri;

// What a catalogue shows must not depend on how its rows are read: a text
// filter's rows and their order, and a detail that follows its master through
// moves, inserts, posts, cancels and deletes, over an indexed link column
// (composition by recipe) and one without an index (composition by unit).
class TestDetailReading : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString freshKitchen()
    {
        static int n = 0;
        const QString path = Fixture::kitchen(m_dir.filePath(QStringLiteral("d%1.ktch").arg(++n)));
        Connection c(QStringLiteral("more"));
        c.setFileName(path);
        c.setPassword(Fixture::kitchenPassword);
        c.open();
        // Names with "ё" and both cases, in a file order that is not the
        // order of their names.
        c.exec(QStringLiteral(
            "insert into recept (recept, naz, strana, tipbluda, ocenka) values "
            "(6, 'Ёжики в томате', 1, 2, 1), (7, 'ежевичный пирог', 3, 1, 2), "
            "(8, 'ЩАВЕЛЕВЫЙ СУП', 1, 1, 3), (9, 'Борщ', 1, 1, 4), (10, 'Ёлочка', 2, 2, 0), "
            "(11, 'Салат «Елисейский»', 3, 2, 5), (12, 'пельмени', 1, 2, 2)"));
        c.exec(QStringLiteral(
            "insert into sostav (recept, ingr, kolvo, izm) values (6, 2, 500, 1), "
            "(6, 3, 1, 2), (7, 1, 10, 2), (9, 1, 200, 1), (9, 2, 300, 1), (9, 3, 1, 2), "
            "(9, 4, 5, 1), (12, 2, 400, 1)"));
        return path;
    }
    static std::unique_ptr<Connection> connect(const QString &path) { return Fixture::open(path); }
    static QStringList column(const Dataset &d, const QString &field)
    {
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            out << d.valueAt(i, field).toString();
        return out;
    }
    // The composition rows of `link` = `value` as the file has them.
    static QStringList expected(Connection &c, const QString &link, const QVariant &value)
    {
        QStringList out;
        Statement st(
            c.handle(),
            QStringLiteral("select sostav from sostav where %1 = ? order by sostav").arg(link));
        st.bind(1, value);
        while (st.step())
            out << st.column(0).toString();
        return out;
    }

    // The master (recipes or units) with the composition as its detail.
    struct Pair
    {
        Pair(Connection *c, const QString &link)
            : master(QStringLiteral("master"), c), sost(QStringLiteral("sost"), c),
              ingr(QStringLiteral("ingr"), c), link(link)
        {
            master.setSql(link == QLatin1String("recept") ? QStringLiteral("select * from recept")
                                                          : QStringLiteral("select * from izm"));
            ingr.setSql(QStringLiteral("select * from ingr order by naz"));
            sost.setSql(QStringLiteral("select * from sostav"));
            sost.setMaster(&master, link);
            sost.addLookup(QStringLiteral("ing"), &ingr, QStringLiteral("ingr"),
                           QStringLiteral("ingr"), QStringLiteral("naz"), 100);
            ingr.open();
            sost.open(); // before its master, as the modules open them
            master.open();
        }
        QVariant key() const { return master.value(link); }
        Dataset master, sost, ingr;
        QString link;
    };

private slots:
    void filterRowsAndOrder_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QStringList>("names");
        const QString byName = QStringLiteral("select * from recept where naz like :naz");
        QTest::newRow("ё finds е and ё in both cases")
            << byName << QVariantMap{{"naz", "%ёж%"}}
            << QStringList{"Ёжики в томате", "ежевичный пирог"};
        QTest::newRow("е finds ё")
            << byName << QVariantMap{{"naz", "%ел%"}}
            << QStringList{"ЩАВЕЛЕВЫЙ СУП", "Ёлочка", "Салат «Елисейский»", "пельмени"};
        QTest::newRow("capitals find small letters")
            << byName << QVariantMap{{"naz", "%Щ%"}}
            << QStringList{"Щи", "Щи", "ЩАВЕЛЕВЫЙ СУП", "Борщ"};
        QTest::newRow("at the start") << byName << QVariantMap{{"naz", "е%"}}
                                      << QStringList{"Ёжики в томате", "ежевичный пирог", "Ёлочка"};
        QTest::newRow("no match") << byName << QVariantMap{{"naz", "%ъъ%"}} << QStringList{};
        QTest::newRow("every recipe") << byName << QVariantMap{{"naz", "%%"}}
                                      << QStringList{"Щи",
                                                     "Харчо",
                                                     "Гуляш",
                                                     "Щи",
                                                     "Старый рецепт",
                                                     "Ёжики в томате",
                                                     "ежевичный пирог",
                                                     "ЩАВЕЛЕВЫЙ СУП",
                                                     "Борщ",
                                                     "Ёлочка",
                                                     "Салат «Елисейский»",
                                                     "пельмени"};
        QTest::newRow("name and cuisine")
            << QStringLiteral("select * from recept where naz like :naz and strana = :strana")
            << QVariantMap{{"naz", "%е%"}, {"strana", 1}}
            << QStringList{"Старый рецепт", "Ёжики в томате", "ЩАВЕЛЕВЫЙ СУП", "пельмени"};
    }
    void filterRowsAndOrder()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, params);
        QFETCH(QStringList, names);
        auto c = connect(freshKitchen());
        Dataset d(QStringLiteral("recept"), c.get());
        d.setSql(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            d.setParam(it.key(), it.value());
        d.open();
        QCOMPARE(column(d, QStringLiteral("naz")), names);
        // Narrowing the whole list held in memory shows the same, and back.
        Dataset held(QStringLiteral("held"), c.get());
        held.setSql(QStringLiteral("select * from recept"));
        held.open();
        held.narrow(sql, params);
        QCOMPARE(held.sql(), sql);
        QCOMPARE(column(held, QStringLiteral("naz")), names);
        QCOMPARE(held.recNo(), names.isEmpty() ? 0 : 1);
        held.narrow(QStringLiteral("select * from recept"), {});
        QCOMPARE(held.recordCount(), 12);
        // Long texts still read on demand, by row.
        c->exec(QStringLiteral("update recept set opis = 'Описание ' || naz"));
        d.requery();
        for (int i = 0; i < d.recordCount(); ++i)
            QCOMPARE(d.valueAt(i, QStringLiteral("opis")).toString(),
                     QStringLiteral("Описание ") + names[i]);
    }

    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("indexed link") << "recept";
        QTest::newRow("link without index") << "izm";
    }

    // Every master row in turn, forwards and back, with the lookups.
    void compositionAfterAMove_data() { links_data(); }
    void compositionAfterAMove()
    {
        QFETCH(QString, link);
        auto c = connect(freshKitchen());
        Pair p(c.get(), link);
        QVERIFY(p.master.recordCount() > 1);
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < p.master.recordCount(); ++i) {
                const int recNo = pass == 0 ? i + 1 : p.master.recordCount() - i;
                p.master.setRecNo(recNo);
                QCOMPARE(p.master.recNo(), recNo);
                QCOMPARE(column(p.sost, QStringLiteral("sostav")), expected(*c, link, p.key()));
                QCOMPARE(p.sost.recNo(), p.sost.isEmpty() ? 0 : 1);
                for (int r = 0; r < p.sost.recordCount(); ++r)
                    QCOMPARE(p.sost.valueAt(r, QStringLiteral("ing")),
                             p.ingr.lookup(QStringLiteral("ingr"),
                                           p.sost.valueAt(r, QStringLiteral("ingr")),
                                           QStringLiteral("naz")));
            }
        }
        // The detail's own moves stay within the master's rows.
        p.master.first();
        p.sost.last();
        QCOMPARE(p.sost.recNo(), p.sost.recordCount());
        p.sost.next();
        QVERIFY(p.sost.eof());
    }

    void followsInsertPostCancelDelete_data() { links_data(); }
    void followsInsertPostCancelDelete()
    {
        QFETCH(QString, link);
        auto c = connect(freshKitchen());
        Pair p(c.get(), link);
        p.master.setRecNo(2);
        const QStringList second = expected(*c, link, p.key());
        QCOMPARE(column(p.sost, QStringLiteral("sostav")), second);

        // An insert shows no rows; its cancel brings the rows back.
        p.master.insert();
        QCOMPARE(p.sost.recordCount(), 0);
        p.master.cancel();
        QCOMPARE(column(p.sost, QStringLiteral("sostav")), second);

        // A post of an edit that keeps the key keeps the rows and the
        // detail's position.
        p.sost.last();
        const int at = p.sost.recNo();
        p.master.edit();
        p.master.setValue(QStringLiteral("naz"), QStringLiteral("Новое имя"));
        p.master.post();
        QCOMPARE(column(p.sost, QStringLiteral("sostav")), second);
        QCOMPARE(p.sost.recNo(), at);

        // A posted new master row has no rows until one is added to it.
        p.master.append();
        p.master.setValue(QStringLiteral("naz"), QStringLiteral("Новая"));
        p.master.post();
        QVERIFY(!p.key().isNull());
        QCOMPARE(p.sost.recordCount(), 0);
        p.sost.append();
        QCOMPARE(p.sost.value(link), p.key());
        p.sost.setValue(QStringLiteral("ingr"), 3);
        p.sost.post();
        QCOMPARE(column(p.sost, QStringLiteral("sostav")), expected(*c, link, p.key()));
        QCOMPARE(p.sost.recordCount(), 1);
        QCOMPARE(p.sost.value(QStringLiteral("ing")).toString(), QStringLiteral("Морковь"));
        // A second row of the detail goes last, where a new reading puts it.
        p.sost.append();
        p.sost.setValue(QStringLiteral("ingr"), 1);
        p.sost.post();
        QCOMPARE(column(p.sost, QStringLiteral("sostav")), expected(*c, link, p.key()));
        // A detail edit is posted before its master moves.
        p.sost.first();
        p.sost.edit();
        p.sost.setValue(QStringLiteral("kolvo"), 77);
        p.master.first();
        QCOMPARE(c->scalar(QStringLiteral("select count(*) from sostav where kolvo = 77")).toInt(),
                 1);
        p.master.last();
        QCOMPARE(p.sost.value(QStringLiteral("kolvo")).toDouble(), 77.0);

        // A delete of the master shows the rows of the master now current.
        p.master.setRecNo(1);
        p.master.remove();
        QCOMPARE(column(p.sost, QStringLiteral("sostav")), expected(*c, link, p.key()));
        p.master.last();
        p.master.remove();
        QCOMPARE(column(p.sost, QStringLiteral("sostav")), expected(*c, link, p.key()));

        // A reading again of the detail alone keeps following the master.
        p.master.first();
        p.sost.requery();
        QCOMPARE(column(p.sost, QStringLiteral("sostav")), expected(*c, link, p.key()));
        // Closing the master empties the detail; opening it fills it again.
        p.master.close();
        QCOMPARE(p.sost.recordCount(), 0);
        p.master.open();
        QCOMPARE(column(p.sost, QStringLiteral("sostav")), expected(*c, link, p.key()));
    }

    // A record filter of the detail narrows the master's rows further.
    void detailRecordFilter()
    {
        auto c = connect(freshKitchen());
        Pair p(c.get(), QStringLiteral("recept"));
        p.sost.setFilter([](const Dataset &d, int row) {
            return d.rowValue(row, QStringLiteral("izm")).toInt() == 1;
        });
        p.sost.setFiltered(true);
        QVERIFY(p.master.locate(QStringLiteral("recept"), 9));
        QCOMPARE(p.sost.recordCount(), 3);
        QVERIFY(p.master.locate(QStringLiteral("recept"), 6));
        QCOMPARE(p.sost.recordCount(), 1);
        p.sost.setFiltered(false);
        QCOMPARE(p.sost.recordCount(), 2);
    }
    // A file in the older column order, pictures and long texts among the
    // short columns, reads and edits the same by name.
    void olderColumnOrderReadsTheSame()
    {
        QStringList statements = Schema::statements(Schema::Database::Kitchen);
        for (QString &st : statements)
            if (st.startsWith(QLatin1String("create table \"recept\"")))
                st = QStringLiteral(
                    "create table \"recept\" (\"recept\" INTEGER PRIMARY KEY, \"naz\" TEXT(40) "
                    "COLLATE NOCASE, \"opis\" TEXT COLLATE NOCASE, \"pic\" BLOB, \"strana\" "
                    "INTEGER, \"tipbluda\" INTEGER, \"ocenka\" INTEGER, \"data\" DATE)");
        const QString path = m_dir.filePath(QStringLiteral("older.ktch"));
        Connection::createDatabase(path, Fixture::kitchenPassword, statements);
        auto c = connect(path);
        c->exec(QStringLiteral("insert into recept values (1, 'Щи', 'Варить', x'0102', 2, 1, 5, "
                               "'2026-01-10')"));
        Dataset d(QStringLiteral("recept"), c.get());
        d.setSql(QStringLiteral("select * from recept"));
        d.open();
        QCOMPARE(d.fieldNames(), (QStringList{"recept", "naz", "opis", "pic", "strana", "tipbluda",
                                              "ocenka", "data"}));
        QCOMPARE(d.text(QStringLiteral("opis")), QStringLiteral("Варить"));
        QCOMPARE(d.blob(QStringLiteral("pic")), QByteArray("\x01\x02"));
        QCOMPARE(d.value(QStringLiteral("strana")).toInt(), 2);
        QCOMPARE(d.value(QStringLiteral("data")).toDate(), QDate(2026, 1, 10));
        d.edit();
        d.setValue(QStringLiteral("ocenka"), 3);
        d.post();
        QCOMPARE(c->scalar(QStringLiteral("select ocenka from recept")).toInt(), 3);
        // A new file puts them last.
        auto fresh = connect(freshKitchen());
        Dataset n(QStringLiteral("recept"), fresh.get());
        n.setSql(QStringLiteral("select * from recept"));
        n.open();
        QCOMPARE(n.fieldNames(), (QStringList{"recept", "naz", "strana", "tipbluda", "ocenka",
                                              "data", "opis", "pic"}));
    }
    // The file's writes that a dataset has not read: others' on the same
    // connection, and another connection's commits; its own are read.
    void changedSinceRead()
    {
        const QString path = freshKitchen();
        auto c = connect(path);
        Dataset d(QStringLiteral("ingr"), c.get());
        d.setSql(QStringLiteral("select * from ingr"));
        QVERIFY(d.changedSinceRead()); // closed
        d.open();
        QVERIFY(!d.changedSinceRead());
        d.edit();
        d.setValue(QStringLiteral("cena"), 5);
        d.post();
        d.append();
        d.setValue(QStringLiteral("naz"), QStringLiteral("Лук"));
        d.post();
        d.remove();
        QVERIFY(!d.changedSinceRead());
        Dataset other(QStringLiteral("other"), c.get());
        other.setSql(QStringLiteral("select * from ingr"));
        other.open();
        other.edit();
        other.setValue(QStringLiteral("cena"), 6);
        other.post();
        QVERIFY(d.changedSinceRead());
        d.requery();
        QVERIFY(!d.changedSinceRead());
        auto second = connect(path);
        second->exec(QStringLiteral("update ingr set cena = 7"));
        c->scalar(QStringLiteral("select count(*) from izm")); // its next reading
        QVERIFY(d.changedSinceRead());
        d.requery();
        QVERIFY(!d.changedSinceRead());
    }
    // A narrowing reads the file again when it was written since, keeps the
    // order of an ORDER BY, and keeps a row inserted into it.
    // A row written back into the file by other means (a deleted record put
    // back) shows without the rest being read again: in a detail among its
    // master's rows, in a list at the place asked for, also while narrowed.
    void writtenRowShowsInADetail_data() { links_data(); }
    void writtenRowShowsInADetail()
    {
        QFETCH(QString, link);
        auto c = connect(freshKitchen());
        Pair p(c.get(), link);
        // A recipe of four rows, or grams, the unit of many.
        QVERIFY(p.master.locate(link, link == QLatin1String("recept") ? 9 : 1));
        const QStringList rows = expected(*c, link, p.key());
        QVERIFY(rows.size() > 2);
        const qint64 second = rows[1].toLongLong();
        const QString copy = QStringLiteral("select * from sostav where sostav = %1").arg(second);
        c->exec(QStringLiteral("create temp table kept as ") + copy);
        QVERIFY(p.sost.locateRowId(second));
        p.sost.remove();
        QVERIFY(!p.sost.showWrittenRow(second)); // not in the file
        c->exec(QStringLiteral("insert into sostav select * from temp.kept"));
        QSignalSpy written(&p.sost, &Dataset::written);
        QVERIFY(p.sost.showWrittenRow(second));
        QCOMPARE(written.count(), 0); // nothing written through the dataset
        QCOMPARE(p.sost.rowId(), second);
        QStringList shown = column(p.sost, QStringLiteral("sostav"));
        if (link == QLatin1String("recept")) {
            QCOMPARE(shown, rows); // read again for the master: in the file's order
        } else {
            shown.sort();
            QStringList sorted = rows;
            sorted.sort();
            QCOMPARE(shown, sorted);
        }
        QCOMPARE(p.sost.value(QStringLiteral("ing")),
                 p.ingr.lookup(QStringLiteral("ingr"), p.sost.value(QStringLiteral("ingr")),
                               QStringLiteral("naz")));
    }

    void writtenRowShowsInAList_data()
    {
        QTest::addColumn<bool>("narrowed");
        QTest::addColumn<int>("place");
        QTest::newRow("at its place") << false << 2;
        QTest::newRow("at the current place") << false << -1;
        QTest::newRow("narrowed, at its place") << true << 1;
    }

    void writtenRowShowsInAList()
    {
        QFETCH(bool, narrowed);
        QFETCH(int, place);
        auto c = connect(freshKitchen());
        Dataset d(QStringLiteral("recept"), c.get());
        d.setSql(QStringLiteral("select * from recept"));
        d.open();
        if (narrowed)
            d.narrow(QStringLiteral("select * from recept where naz like :naz"), {{"naz", "%щ%"}});
        const QStringList before = column(d, QStringLiteral("naz"));
        d.setRecNo(place < 0 ? 2 : place + 1);
        const qint64 id = d.rowId();
        c->exec(QStringLiteral("create temp table kept as select * from recept where rowid = %1")
                    .arg(id));
        QSignalSpy written(&d, &Dataset::written);
        d.remove();
        QCOMPARE(written.count(), 1);
        c->exec(QStringLiteral("insert into recept select * from temp.kept"));
        d.first(); // the user moved away meanwhile
        if (place < 0)
            d.last();
        const int current = d.recNo() - 1;
        QVERIFY(d.showWrittenRow(id, place));
        QCOMPARE(d.rowId(), id);
        QStringList expectedNames = before;
        if (place < 0) {
            expectedNames.removeAt(1);
            expectedNames.insert(current, before[1]);
        }
        QCOMPARE(column(d, QStringLiteral("naz")), expectedNames);
        QCOMPARE(written.count(), 1);
    }

    void narrowingFollowsTheFile()
    {
        const QString path = freshKitchen();
        auto c = connect(path);
        Dataset d(QStringLiteral("recept"), c.get());
        const QString byName = QStringLiteral("select * from recept order by naz");
        const QString narrowed =
            QStringLiteral("select * from recept where naz like :naz order by naz");
        d.setSql(byName);
        d.open();
        QStringList shown;
        d.afterScroll = [&shown](Dataset &x) { shown << x.text(QStringLiteral("naz")); };
        d.narrow(narrowed, {{"naz", "%щ%"}});
        QCOMPARE(column(d, QStringLiteral("naz")),
                 (QStringList{"Борщ", "ЩАВЕЛЕВЫЙ СУП", "Щи", "Щи"}));
        QCOMPARE(shown, QStringList{"Борщ"}); // the first row shown once
        auto other = connect(path);
        other->exec(QStringLiteral("update recept set naz = 'Щука' where recept = 9"));
        d.narrow(narrowed, {{"naz", "%щ%"}});
        QCOMPARE(column(d, QStringLiteral("naz")),
                 (QStringList{"ЩАВЕЛЕВЫЙ СУП", "Щи", "Щи", "Щука"}));
        d.narrow(narrowed, {{"naz", "%ёж%"}});
        QCOMPARE(column(d, QStringLiteral("naz")),
                 (QStringList{"ежевичный пирог", "Ёжики в томате"}));
        d.append();
        d.setValue(QStringLiteral("naz"), QStringLiteral("Суп"));
        d.post();
        QCOMPARE(d.recordCount(), 3);
        d.sortBy(QStringLiteral("naz"), true);
        QCOMPARE(column(d, QStringLiteral("naz")),
                 (QStringList{"ежевичный пирог", "Ёжики в томате", "Суп"}));
        // A pending edit is posted first.
        d.edit();
        d.setValue(QStringLiteral("ocenka"), 4);
        d.narrow(byName, {});
        QCOMPARE(
            c->scalar(QStringLiteral("select ocenka from recept where naz = 'ежевичный пирог'"))
                .toInt(),
            4);
        QCOMPARE(d.recordCount(), 13);
    }
};

QTEST_GUILESS_MAIN(TestDetailReading)
#include "tst_detailreading.moc"
