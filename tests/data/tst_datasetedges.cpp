/*
 * Drives Dataset cursors over real SQLite files and compares what they show, and which handlers
 * they call, with what the file holds. A test makes a new kitchen file, opens a Connection on it,
 * puts one or two datasets over that connection and then moves, edits or closes them. Where a test
 * has a twin ending in _data, Qt Test runs it once for each row of that table, and QFETCH picks up
 * the values. The datasets are given a raw pointer to the connection, so the connection is
 * declared before them and is destroyed after them.
 */
#include "data/dataset.h"
#include "fixtures.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using namespace Kovri;

// The cursor's edge cases: where rows appear and vanish, which handlers run
// at which moment, how a detail follows its master, and what is refused.
class TestDatasetEdges : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString freshKitchen()
    {
        // The counter outlives the call, so the files are e1.ktch, e2.ktch and so on within the
        // one temporary directory. No test, and no data row of a test, meets rows that another one
        // changed.
        static int n = 0;
        return Fixture::kitchen(m_dir.filePath(QStringLiteral("e%1.ktch").arg(++n)));
    }
    static std::unique_ptr<Connection> connect(const QString &path) { return Fixture::open(path); }
    // recept with its composition `sost` as the recipes module links them
    struct Recipes
    {
        // The query of `sost` has no where clause: the link set by setMaster is what limits its
        // rows to those whose `recept` equals that of the current recipe.
        explicit Recipes(Connection *c)
            : recept(QStringLiteral("recept"), c), sost(QStringLiteral("sost"), c)
        {
            recept.setSql(QStringLiteral("select * from recept"));
            sost.setSql(QStringLiteral("select * from sostav"));
            sost.setMaster(&recept, QStringLiteral("recept"));
        }
        // The detail is opened while its master is still closed, so it is the opening of the
        // master that fills it. masterHandlersSeeTheDetailFollowed depends on this order: its
        // first entry, "afterOpen 2", needs a detail that is already open.
        void open()
        {
            sost.open();
            recept.open();
        }
        // Members are destroyed in reverse order, so `sost` goes first, while the master whose
        // address it was given still exists. Keep `recept` declared above it.
        Dataset recept;
        Dataset sost;
    };

    static int preparedStatements(Connection *c)
    {
        // sqlite3_next_stmt returns the first statement of the connection when given null, and
        // null after the last one. The count covers the whole connection, so it includes the
        // statements of each dataset on it and means something only when compared with an earlier
        // count.
        int n = 0;
        for (sqlite3_stmt *s = sqlite3_next_stmt(c->handle(), nullptr); s;
             s = sqlite3_next_stmt(c->handle(), s))
            ++n;
        return n;
    }

private slots:
    // A date column's stored text, as the lists read it: the day of an ISO
    // text (a time after it counts for nothing), none for a day the calendar
    // lacks or a text that is no date.
    void datesAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("read");
        QTest::newRow("a day") << "2026-01-10" << QDate(2026, 1, 10);
        QTest::newRow("with a time") << "2026-03-05 12:30:00" << QDate(2026, 3, 5);
        QTest::newRow("a leap day") << "2024-02-29" << QDate(2024, 2, 29);
        QTest::newRow("no such day") << "2026-02-30" << QDate();
        QTest::newRow("month 13") << "2026-13-01" << QDate();
        QTest::newRow("letters") << "20x6-01-10" << QDate();
        QTest::newRow("no date") << "вчера" << QDate();
    }
    void datesAsStored()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, read);
        auto c = connect(freshKitchen());
        // The text goes in through SQL before the dataset opens, so setValue has no chance to
        // check or reshape it and the reading alone is tested.
        c->exec(QStringLiteral("update recept set data = :d where recept = 1"),
                {{QStringLiteral("d"), stored}});
        Dataset d(QStringLiteral("recept"), c.get());
        d.setSql(QStringLiteral("select * from recept"));
        d.open();
        QVERIFY(d.locate(QStringLiteral("recept"), 1));
        QCOMPARE(d.value(QStringLiteral("data")).toDate(), read);
        // A text that gives no day must read as null and not merely as an invalid date. For
        // "2026-02-30" the expected QDate() is invalid, so isNull() has to be true; for
        // "2026-01-10" it has to be false.
        QCOMPARE(d.value(QStringLiteral("data")).isNull(), !read.isValid());
    }

    // A list read again with new parameters shows the rows of those, from
    // the first, with what follows it told, through the statement it was
    // first read with: nothing is prepared again.
    void readAgainWithNewParameters_data()
    {
        QTest::addColumn<qint64>("recipe");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two ingredients") << qint64(1) << QStringList{"Говядина", "Капуста"};
        QTest::newRow("one") << qint64(2) << QStringList{"Говядина"};
        // The fixture has no composition for recipe 99, which gives the reading that ends with no
        // current row.
        QTest::newRow("none") << qint64(99) << QStringList{};
    }
    void readAgainWithNewParameters()
    {
        QFETCH(qint64, recipe);
        QFETCH(QStringList, names);
        auto c = connect(freshKitchen());
        Dataset q(QStringLiteral("Qpic"), c.get());
        q.setSql(QStringLiteral("select ingr.naz from sostav left outer join ingr on ingr.ingr = "
                                "sostav.ingr where recept = :recept group by naz"));
        // The first reading is for recipe 3, which is in none of the data rows, so each of them
        // really changes the parameter.
        q.setParam(QStringLiteral("recept"), qint64(3));
        Dataset pics(QStringLiteral("pics"), c.get());
        pics.setSql(QStringLiteral("select naz, cena from ingr"));
        // The link here is a name and not a key: `pics` shows the ingredient whose `naz` equals
        // that of the current row of `q`.
        pics.setMaster(&q, QStringLiteral("naz"));
        pics.open();
        q.open();
        // Leaves the first row on purpose, so that a return to it after readAgain cannot be
        // mistaken for a cursor that stayed where it was.
        q.last();
        // Taken once both datasets have been opened, so their own statements are part of the base
        // that the last check compares with.
        const int prepared = preparedStatements(c.get());
        int scrolls = 0, opened = 0;
        q.afterScroll = [&scrolls](Dataset &) { ++scrolls; };
        QObject::connect(&q, &Dataset::opened, &q, [&opened] { ++opened; });
        q.readAgain({{QStringLiteral("recept"), recipe}});
        QStringList shown;
        // Record numbers start at 1. The first pass sets the number the cursor already has, which
        // must not count as a move.
        for (int r = 1; r <= q.recordCount(); ++r) {
            q.setRecNo(r);
            shown << q.text(QStringLiteral("naz"));
        }
        QCOMPARE(shown, names);
        // readAgain scrolls once, and each later row adds one move. Two names give 1 + 1 = 2 and
        // one name gives 1. With no names the max turns -1 into 0, so the result is still 1: an
        // empty reading calls afterScroll too.
        QCOMPARE(scrolls, 1 + std::max(0, int(names.size()) - 1));
        QCOMPARE(opened, 1);
        q.first();
        // Record number 0 stands for no current row, even after first() was called on the empty
        // list.
        QCOMPARE(q.recNo(), names.isEmpty() ? 0 : 1);
        QCOMPARE(pics.isEmpty(), names.isEmpty());
        if (!names.isEmpty())
            QCOMPARE(pics.text(QStringLiteral("naz")), names.first());
        QCOMPARE(q.param(QStringLiteral("recept")).toLongLong(), recipe);
        QCOMPARE(preparedStatements(c.get()), prepared);
    }

    // Which handlers run, in which order, for the moves the pages make.
    void handlerMoments_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("recNo");
        // Cancelling an insert is a second move, back to the row left before, so the scroll pair
        // comes twice. The count stays at the two units of the fixture.
        QTest::newRow("insert then cancel scrolls back")
            << "insert cancel"
            << QStringList{"beforeInsert", "beforeScroll", "afterInsert", "afterScroll",
                           "beforeCancel", "beforeScroll", "afterCancel", "afterScroll"}
            << 2 << 1;
        // The first scroll pair belongs to last(), the second to the delete. The cursor then falls
        // back to the row before the deleted one: record 1 of 1.
        QTest::newRow("delete of the last row")
            << "last remove" << QStringList{"beforeScroll", "afterScroll", "beforeDelete",
                                            "beforeScroll", "afterDelete", "afterScroll"}
            << 1 << 1;
        // The post must be over before beforeScroll runs, so a scroll handler finds nothing
        // pending. The "set" step adds no entry of its own, since setValue calls none of the
        // logged handlers.
        QTest::newRow("edit then scroll posts first")
            << "edit set next" << QStringList{"beforeEdit", "afterEdit",    "beforePost",
                                              "afterPost",  "beforeScroll", "afterScroll"}
            << 2 << 2;
        // The scroll pair runs although there was no row to leave, so handlers that fill a page
        // from the current row are called here as well.
        QTest::newRow("insert into an empty dataset")
            << "empty insert set post" << QStringList{"beforeInsert", "beforeScroll", "afterInsert",
                                                      "afterScroll",  "beforePost",   "afterPost"}
            << 1 << 1;
        QTest::newRow("delete of the only row")
            << "empty insert set post remove"
            << QStringList{"beforeInsert", "beforeScroll", "afterInsert",  "afterScroll",
                           "beforePost",   "afterPost",    "beforeDelete", "beforeScroll",
                           "afterDelete",  "afterScroll"}
            << 0 << 0;
    }
    void handlerMoments()
    {
        QFETCH(QString, steps);
        QFETCH(QStringList, log);
        QFETCH(int, count);
        QFETCH(int, recNo);
        auto c = connect(freshKitchen());
        QStringList plan = steps.split(QLatin1Char(' '));
        Dataset d(QStringLiteral("izm"), c.get());
        // "empty" is not a cursor step: it clears the table before the dataset opens and is then
        // taken off the plan, so the loop below sees only moves and edits.
        if (plan.first() == QLatin1String("empty")) {
            c->exec(QStringLiteral("delete from izm"));
            plan.removeFirst();
        }
        d.setSql(QStringLiteral("select * from izm order by naz"));
        d.open();
        QStringList seen;
        // Makes a handler that adds its own name to `seen`. The inner lambda copies the pointer
        // `what`, which is sound because the names are literals and live as long as the program.
        auto note = [&seen](const char *what) {
            return [&seen, what](Dataset &) { seen << what; };
        };
        d.beforeInsert = note("beforeInsert");
        d.afterInsert = note("afterInsert");
        d.beforeEdit = note("beforeEdit");
        d.afterEdit = note("afterEdit");
        d.beforePost = note("beforePost");
        d.afterPost = note("afterPost");
        d.beforeCancel = note("beforeCancel");
        d.afterCancel = note("afterCancel");
        d.beforeDelete = note("beforeDelete");
        d.afterDelete = note("afterDelete");
        d.beforeScroll = note("beforeScroll");
        d.afterScroll = note("afterScroll");
        // as_const keeps the range loop from detaching the list. A new word in the data table
        // needs a branch here as well.
        for (const QString &step : std::as_const(plan)) {
            if (step == QLatin1String("insert"))
                d.insert();
            else if (step == QLatin1String("cancel"))
                d.cancel();
            else if (step == QLatin1String("last"))
                d.last();
            else if (step == QLatin1String("next"))
                d.next();
            else if (step == QLatin1String("remove"))
                d.remove();
            else if (step == QLatin1String("edit"))
                d.edit();
            else if (step == QLatin1String("post"))
                d.post();
            else if (step == QLatin1String("set"))
                d.setValue(QStringLiteral("naz"), QStringLiteral("кг"));
        }
        QCOMPARE(seen, log);
        QCOMPARE(d.recordCount(), count);
        QCOMPARE(d.recNo(), recNo);
        QCOMPARE(d.state(), Dataset::State::Browse);
        // Asks the table itself, so a post or a delete that changed only the rows held in memory
        // would fail here.
        QCOMPARE(c->scalar(QStringLiteral("select count(*) from izm")).toInt(), count);
    }

    // A detail follows every change of its master's current row, the
    // insert, its cancel and its post included.
    void detailFollowsMasterInsert()
    {
        auto c = connect(freshKitchen());
        Recipes r(c.get());
        r.open();
        QCOMPARE(r.sost.recordCount(), 2); // Щи
        r.recept.insert();
        QCOMPARE(r.sost.recordCount(), 0); // the new recipe has no composition yet
        r.recept.cancel();
        QCOMPARE(r.sost.recordCount(), 2);
        // The count alone could match another recipe with two rows, such as Гуляш; the link value
        // shows that the rows are those of recipe 1 again.
        QCOMPARE(r.sost.value("recept").toInt(), 1);

        r.recept.append();
        r.recept.setValue("naz", QStringLiteral("Окрошка"));
        r.recept.post();
        QCOMPARE(r.sost.recordCount(), 0);
        r.sost.append();
        // The test gives the new recipe no key, so this is the one its post left in the row.
        const int key = r.recept.value("recept").toInt();
        // append() has already copied the key of the master into the link column; the test never
        // sets it.
        QCOMPARE(r.sost.value("recept").toInt(), key);
        r.sost.setValue("ingr", 3);
        r.sost.post();
        QCOMPARE(r.sost.recordCount(), 1);
        QCOMPARE(
            c->scalar(QStringLiteral("select count(*) from sostav where recept = :k"), {{"k", key}})
                .toInt(),
            1);
    }

    // A master's own handlers already see the detail of its new row.
    void masterHandlersSeeTheDetailFollowed()
    {
        auto c = connect(freshKitchen());
        Recipes r(c.get());
        QStringList seen;
        // The count is taken while the handler runs, not at the end, so an entry tells whether the
        // detail had already followed by that moment.
        auto note = [&seen, &r](const char *what) {
            return [&seen, &r, what](Dataset &) {
                seen << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(r.sost.recordCount());
            };
        };
        r.recept.afterOpen = note("afterOpen");
        r.recept.afterScroll = note("afterScroll");
        r.recept.afterPost = note("afterPost");
        r.recept.afterDelete = note("afterDelete");
        r.recept.afterCancel = note("afterCancel");
        r.open();        // Щи: 2 rows
        r.recept.next(); // Харчо: 1 row
        // Adds just "afterScroll 0" to the log, because afterInsert is not hooked. The cancel then
        // adds "afterCancel 1" and "afterScroll 1", both with the one row of Харчо back.
        r.recept.insert();
        r.recept.cancel();
        r.recept.remove(); // Харчо goes, Гуляш (2 rows) is current
        QCOMPARE(seen,
                 (QStringList{"afterOpen 2", "afterScroll 2", "afterScroll 1", "afterScroll 0",
                              "afterCancel 1", "afterScroll 1", "afterDelete 2", "afterScroll 2"}));
    }

    // A detail row must belong to a master row: without one it would be
    // written with no link and never be seen again.
    void detailInsertNeedsAMasterRow_data()
    {
        QTest::addColumn<QString>("master");
        QTest::newRow("master with no rows") << "empty";
        QTest::newRow("master inserting") << "inserting";
        QTest::newRow("master closed") << "closed";
    }
    void detailInsertNeedsAMasterRow()
    {
        QFETCH(QString, master);
        auto c = connect(freshKitchen());
        Recipes r(c.get());
        r.open();
        if (master == QLatin1String("empty")) {
            // A filter that refuses each row leaves the master open but with no current row, which
            // differs from a closed master and needs no change to the file.
            r.recept.setFilter([](const Dataset &, int) { return false; });
            r.recept.setFiltered(true);
        } else if (master == QLatin1String("inserting")) {
            r.recept.insert();
        } else {
            r.recept.close();
        }
        QCOMPARE(r.sost.recordCount(), 0);
        // Caught by hand and not with QVERIFY_THROWS_EXCEPTION, because the message has to be
        // looked at too: it must contain "recept".
        try {
            r.sost.insert();
            QFAIL("a composition row without its recipe was started");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QLatin1String("recept")), qPrintable(e.message()));
        }
        // The refused insert leaves no half-started row behind, and the detail is still open even
        // where its master was closed.
        QCOMPARE(r.sost.state(), Dataset::State::Browse);
        // Seven is the number of composition rows in the fixture, so nothing was written.
        QCOMPARE(c->scalar(QStringLiteral("select count(*) from sostav")).toInt(), 7);
    }

    // A master edit that changes the link value moves the detail with it.
    void detailFollowsAnEditedLinkValue()
    {
        auto c = connect(freshKitchen());
        Dataset izm(QStringLiteral("izm"), c.get());
        izm.setSql(QStringLiteral("select * from izm order by naz"));
        Dataset byName(QStringLiteral("pics"), c.get());
        byName.setSql(QStringLiteral("select naz, pic from ingr"));
        // Units and ingredients have nothing in common but a column called `naz`. That makes the
        // link value an ordinary editable text, where a key would hardly change.
        byName.setMaster(&izm, QStringLiteral("naz"));
        izm.open();
        byName.open();
        QCOMPARE(izm.value("naz").toString(), QStringLiteral("г"));
        // No ingredient is called "г", so the detail starts empty and the row that shows later can
        // come only from the edit.
        QCOMPARE(byName.recordCount(), 0);
        izm.edit();
        izm.setValue("naz", QStringLiteral("Соль"));
        // The cursor does not move here, so it is the post itself, without a scroll, that makes
        // the detail read its rows again.
        izm.post();
        QCOMPARE(byName.recordCount(), 1);
        QCOMPARE(byName.value("naz").toString(), QStringLiteral("Соль"));
    }

    // A master does not move away while its detail holds an edit it cannot
    // post.
    void masterStaysWhenTheDetailCannotPost()
    {
        auto c = connect(freshKitchen());
        Recipes r(c.get());
        r.open();
        // Stands for a page that refuses the row. The exception has to pass through the post of
        // the detail and out of the master's next().
        r.sost.beforePost = [](Dataset &) { throw DbAbort(); };
        r.sost.edit();
        r.sost.setValue("kolvo", 1.5);
        QVERIFY_THROWS_EXCEPTION(DbAbort, r.recept.next());
        // The detail is posted before the master gives up its row, so the failure finds nothing
        // moved: record 1, the edit still open, the rows still those of recipe 1.
        QCOMPARE(r.recept.recNo(), 1);
        QCOMPARE(r.sost.state(), Dataset::State::Edit);
        QCOMPARE(r.sost.value("recept").toInt(), 1);
        // With the edit dropped there is nothing left to post, so the same next() now succeeds
        // although the refusing handler is still set.
        r.sost.cancel();
        r.recept.next();
        QCOMPARE(r.sost.recordCount(), 1);
    }

    // Reading the file again posts a pending edit and keeps the position.
    void requeryKeepsPendingEditAndPosition()
    {
        auto c = connect(freshKitchen());
        Dataset d(QStringLiteral("recept"), c.get());
        d.setSql(QStringLiteral("select * from recept"));
        d.open();
        d.setRecNo(3);
        d.edit();
        d.setValue("ocenka", 1);
        // Without the post the fresh rows would replace the typed rating. The edit therefore goes
        // to the file first, is read back from it, and the cursor returns to record 3.
        d.requery();
        QCOMPARE(d.state(), Dataset::State::Browse);
        QCOMPARE(d.recNo(), 3);
        QCOMPARE(d.value("ocenka").toInt(), 1);
        QCOMPARE(c->scalar(QStringLiteral("select ocenka from recept where recept = 3")).toInt(),
                 1);
    }

    // Closing, as a filter or a reconnection does, saves what was typed into
    // the dataset or into its detail; only an explicit cancel drops it.
    void closePostsPendingEdits_data()
    {
        QTest::addColumn<QString>("pending");
        QTest::addColumn<bool>("cancelFirst");
        QTest::addColumn<int>("ocenka");
        QTest::addColumn<double>("kolvo");
        QTest::addColumn<int>("recipes");
        // the fixture: five recipes, the first rated 5, its first
        // composition row 300 g
        QTest::newRow("edit of the closed dataset") << "recept" << false << 2 << 300.0 << 5;
        // The new recipe makes six of the five, while the rating and the weight looked at belong
        // to other rows and stay 5 and 300.
        QTest::newRow("insert of the closed dataset") << "insert" << false << 5 << 300.0 << 6;
        QTest::newRow("edit of its detail") << "sost" << false << 5 << 7.5 << 5;
        QTest::newRow("cancelled before the close") << "recept" << true << 5 << 300.0 << 5;
    }
    void closePostsPendingEdits()
    {
        QFETCH(QString, pending);
        QFETCH(bool, cancelFirst);
        QFETCH(int, ocenka);
        QFETCH(double, kolvo);
        QFETCH(int, recipes);
        auto c = connect(freshKitchen());
        Recipes r(c.get());
        r.open();
        // The key is noted now, because the detail has no current row to ask once its master is
        // closed.
        const int sostavRow = r.sost.value("sostav").toInt();
        QCOMPARE(r.recept.value("ocenka").toInt(), 5);
        QCOMPARE(r.sost.value("kolvo").toDouble(), 300.0);
        if (pending == QLatin1String("recept")) {
            r.recept.edit();
            r.recept.setValue("ocenka", 2);
        } else if (pending == QLatin1String("insert")) {
            r.recept.insert();
            r.recept.setValue("naz", QStringLiteral("Окрошка"));
        } else {
            r.sost.edit();
            r.sost.setValue("kolvo", 7.5);
        }
        // Cancels both datasets although only the recipe has an edit open; for the detail, which
        // is just browsing, the call changes nothing.
        if (cancelFirst) {
            r.recept.cancel();
            r.sost.cancel();
        }
        r.recept.close();
        QCOMPARE(r.recept.state(), Dataset::State::Inactive);
        // Closing a master empties its detail but does not close it, and the edit of the detail
        // was posted before its rows went.
        QCOMPARE(r.sost.state(), Dataset::State::Browse);
        QCOMPARE(c->scalar(QStringLiteral("select ocenka from recept where recept = 1")).toInt(),
                 ocenka);
        QCOMPARE(
            c->scalar(QStringLiteral("select kolvo from sostav where sostav = %1").arg(sostavRow))
                .toDouble(),
            kolvo);
        QCOMPARE(c->scalar(QStringLiteral("select count(*) from recept")).toInt(), recipes);
    }

    // A row that another connection deleted cannot take the edit: saying
    // nothing would lose the user's change without a word.
    void editOfARowGoneFromTheFile()
    {
        const QString path = freshKitchen();
        auto mine = connect(path);
        // A second connection to the same file, so the delete below happens without `d` being told
        // and its row 1 stays in memory.
        auto other = connect(path);
        Dataset d(QStringLiteral("recept"), mine.get());
        d.setSql(QStringLiteral("select * from recept"));
        d.open();
        other->exec(QStringLiteral("delete from recept where recept = 1"));
        d.edit();
        d.setValue("naz", QStringLiteral("Щи суточные"));
        QVERIFY_THROWS_EXCEPTION(DbError, d.post());
        // The failed post keeps the edit open, so the typed text is still there for the user to
        // copy or give up.
        QCOMPARE(d.state(), Dataset::State::Edit);
        // Looks for the new name and not for the key, which also shows that the edit did not land
        // on another row.
        QCOMPARE(
            mine->scalar(QStringLiteral("select count(*) from recept where naz = 'Щи суточные'"))
                .toInt(),
            0);
        d.cancel();
    }

    // Values given as text are read as the field's type; a text that is not
    // one is refused rather than stored as 0 or as nothing.
    void typedValuesFromText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("stored"); // as the file holds it; "NULL" for nothing
        // Each of these characters takes two UTF-16 units, so the string has 40 characters but a
        // size() of 80. A length limit counted in units would refuse or cut a name that fits.
        const QString soup = QString::fromUcs4(std::u32string(40, U'\U0001F372').c_str(), 40);
        QTest::newRow("integer text") << "ocenka" << QVariant("4") << true << "4";
        QTest::newRow("empty integer is empty") << "ocenka" << QVariant("") << true << "NULL";
        QTest::newRow("word for an integer") << "ocenka" << QVariant("пять") << false << "";
        QTest::newRow("integer beyond Long") << "ocenka" << QVariant("99999999999") << false << "";
        // A number, not a text, so the range has to be checked for both. 2^40 and the 99999999999
        // above fit in a qint64 and are still refused. The cast comes before the shift because a
        // plain int cannot be shifted by 40.
        QTest::newRow("number beyond Long") << "ocenka" << QVariant(qint64(1) << 40) << false << "";
        QTest::newRow("ISO date") << "data" << QVariant("2026-05-01") << true << "2026-05-01";
        // The day comes first in the dotted form: 01.05.2026 is the first of May, and it is stored
        // in the ISO form like the row above.
        QTest::newRow("date with dots") << "data" << QVariant("01.05.2026") << true << "2026-05-01";
        QTest::newRow("empty date is empty") << "data" << QVariant("") << true << "NULL";
        QTest::newRow("no such day") << "data" << QVariant("31.02.2026") << false << "";
        QTest::newRow("40 characters beyond 16 bits") << "naz" << QVariant(soup) << true << soup;
    }
    void typedValuesFromText()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, taken);
        QFETCH(QString, stored);
        auto c = connect(freshKitchen());
        Dataset d(QStringLiteral("recept"), c.get());
        d.setSql(QStringLiteral("select * from recept"));
        d.open();
        d.edit();
        const QString sql = QStringLiteral("select \"%1\" from recept where recept = 1").arg(field);
        const QVariant before = c->scalar(sql);
        if (!taken) {
            // Either call may refuse the value; the test asks only that a DbError comes before the
            // row is written and that its message names the field.
            try {
                d.setValue(field, value);
                d.post();
                QFAIL("the value was taken");
            } catch (const DbError &e) {
                QVERIFY2(e.message().contains(field), qPrintable(e.message()));
            }
            // Ends the edit whether setValue or post refused, so the comparison below sees the
            // file with nothing pending.
            d.cancel();
            QCOMPARE(c->scalar(sql), before);
            return;
        }
        d.setValue(field, value);
        d.post();
        const QVariant now = c->scalar(sql);
        // Null and empty text both turn into an empty string, so null is spelled out as "NULL" to
        // keep the two apart.
        QCOMPARE(now.isNull() ? QStringLiteral("NULL") : now.toString(), stored);
    }

    // A lookup follows its source: an edited name, a deleted row, a filter
    // and a fresh read of the file all show in the user's column at once.
    void lookupsAfterTheSourceChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name edited") << "edit" << QStringLiteral("Русская кухня");
        QTest::newRow("row deleted") << "remove" << QString();
        QTest::newRow("row filtered out") << "filter" << QString();
        QTest::newRow("reread after a change elsewhere") << "requery" << QStringLiteral("Домашняя");
        QTest::newRow("source closed") << "close" << QString();
    }
    void lookupsAfterTheSourceChanges()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        auto c = connect(freshKitchen());
        Dataset tipkuh(QStringLiteral("tipkuh"), c.get());
        tipkuh.setSql(QStringLiteral("select * from str"));
        Dataset recept(QStringLiteral("recept"), c.get());
        recept.setSql(QStringLiteral("select * from recept"));
        // The new column `str` of the recipes takes their `strana`, finds the source row whose
        // `str` is equal and shows its `tipkuhni`.
        recept.addLookup("str", &tipkuh, "strana", "str", "tipkuhni", 50);
        tipkuh.open();
        recept.open();
        QCOMPARE(recept.text("str"), QStringLiteral("Русская"));
        // Attached after both datasets are open, so the signals counted at the end come from the
        // change and not from the opening.
        QSignalSpy reset(&recept, &Dataset::layoutReset);
        if (change == QLatin1String("edit")) {
            tipkuh.edit();
            tipkuh.setValue("tipkuhni", QStringLiteral("Русская кухня"));
            tipkuh.post();
        } else if (change == QLatin1String("remove")) {
            tipkuh.remove();
        } else if (change == QLatin1String("filter")) {
            // The filter is asked about a row by its index, which need not be the current one,
            // hence rowValue and not value.
            tipkuh.setFilter(
                [](const Dataset &d, int row) { return d.rowValue(row, "str").toInt() != 1; });
            tipkuh.setFiltered(true);
        } else if (change == QLatin1String("requery")) {
            // Plain SQL goes past `tipkuh`, which still holds the old name until the requery.
            c->exec(QStringLiteral("update str set tipkuhni = 'Домашняя' where str = 1"));
            tipkuh.requery();
        } else {
            tipkuh.close();
        }
        QCOMPARE(recept.text("str"), shown);
        // valueAt counts rows from 0, so 2 is the third recipe. The whole column has to follow the
        // source, not just the current row.
        QCOMPARE(recept.valueAt(2, "str").toString(), shown); // Гуляш, also Russian
        QVERIFY(reset.count() > 0);                           // views of the user repaint
    }

    // A lookup user that goes away while closed leaves no trace in its
    // source, whose next change would otherwise reach freed memory.
    void closedLookupUserGoneBeforeItsSource()
    {
        auto c = connect(freshKitchen());
        Dataset tipkuh(QStringLiteral("tipkuh"), c.get());
        tipkuh.setSql(QStringLiteral("select * from str"));
        // Held by pointer so that it can be destroyed ahead of `tipkuh`, the reverse of what two
        // local variables would do. It is never opened, so no close can undo the link that
        // addLookup made.
        auto recept = std::make_unique<Dataset>(QStringLiteral("recept"), c.get());
        recept->setSql(QStringLiteral("select * from recept"));
        recept->addLookup("str", &tipkuh, "strana", "str", "tipkuhni", 50);
        recept.reset();
        tipkuh.open();
        // An edit and a post make the source notify the datasets that look names up in it, which
        // is the moment a link left behind would be followed.
        tipkuh.edit();
        tipkuh.setValue("tipkuhni", QStringLiteral("Русская кухня"));
        tipkuh.post();
        QCOMPARE(tipkuh.value("tipkuhni").toString(), QStringLiteral("Русская кухня"));
    }

    // Errors of the engine tell which file they come from.
    void engineErrorsNameTheFile()
    {
        const QString path = freshKitchen();
        auto c = connect(path);
        try {
            // In SQLite's printf the precision of %c repeats the character, so this makes a text
            // of 26 x. The statement is valid and is refused only when it runs.
            c->exec(QStringLiteral("update izm set naz = printf('%.26c', 'x')"));
            QFAIL("a 26-character unit was stored");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QFileInfo(path).fileName()), qPrintable(e.message()));
        }
        // The second kind of failure: SQLite rejects an unknown table while preparing the
        // statement, before a row is touched, and the file name has to be added there too.
        try {
            c->exec(QStringLiteral("select * from nosuchtable"));
            QFAIL("a query on a missing table ran");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QFileInfo(path).fileName()), qPrintable(e.message()));
        }
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDatasetEdges)
#include "tst_datasetedges.moc"
