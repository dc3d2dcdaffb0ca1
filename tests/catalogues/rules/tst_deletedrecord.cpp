// A deleted record put back as it stood: the same row id and key, every
// value (the change stamp and the pictures among them), and the rows that
// went with it; without a window.
#include "catalogues/rules/deletedrecord.h"
#include "data/dberror.h"
#include "tests/data/fixtures.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Kovri;

namespace {

// Each row of `table` with its row id, every column as SQL reads it back
// (typeof and the value as text or hex), in row id order.
QStringList rowsOf(Connection &c, const QString &table, const QString &where = QString())
{
    // typeof keeps apart values that would otherwise look alike, such as a NULL and an empty text,
    // or the number 5 and the text '5'. hex carries the whole of a picture, zero bytes included.
    QStringList columns;
    {
        Statement info(c.handle(), QStringLiteral("pragma table_info(\"%1\")").arg(table));
        while (info.step())
            columns << QStringLiteral("typeof(\"%1\") || ':' || coalesce(hex(\"%1\"), 'null')")
                           .arg(info.column(1).toString());
    }
    // The row id leads each line, so a row put back with the same values under another id makes
    // the lists differ. `where` is a bare condition; the keyword is added here.
    Statement st(c.handle(),
                 QStringLiteral("select rowid || ' ' || %1 from \"%2\" %3 order by rowid")
                     .arg(columns.join(QStringLiteral(" || ' ' || ")), table,
                          where.isEmpty() ? QString() : QStringLiteral("where ") + where));
    QStringList out;
    while (st.step())
        out << st.column(0).toString();
    return out;
}

// One statement as it stands: a trigger's body holds semicolons of its own.
void run(Connection &c, const QString &sql)
{
    // One step is enough for a create trigger, which gives no rows back.
    Statement(c.handle(), sql).step();
}

// Deletes by row id and touches no other table itself. If dependent rows go too, a trigger in the
// file took them.
void removeRow(Connection &c, const QString &table, qint64 rowId)
{
    c.exec(QStringLiteral("delete from \"%1\" where rowid = :id").arg(table),
           {{QStringLiteral("id"), rowId}});
}

// The length is given because the bytes hold a zero: without it the array would stop there, and a
// picture cut short by a restore would go unnoticed.
const QByteArray jpeg("\xff\xd8\xff\xe0 a photo\0 with a zero", 24);

} // namespace

// The tests follow one sequence: read the record while it is still there, delete its row, settle,
// then restore. They compare tables as lists of text taken before and after. Each test, and each
// data row, works on a file of its own name in m_dir, so no deletion reaches another case.
class DeletedRecordTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The statements in `more` run on the open connection, after the fixture has filled the file.
    std::unique_ptr<Connection> kitchen(const QString &name, const QStringList &more = {})
    {
        const QString path = m_dir.filePath(name);
        Fixture::kitchen(path);
        auto c = Fixture::open(path);
        for (const QString &sql : more)
            c->exec(sql);
        return c;
    }

    // The fish carries what a restore could easily change: an empty Russian name that must not
    // turn into NULL, a stamp from 2020 that must not turn into today's, a fractional pH and a
    // picture.
    std::unique_ptr<Connection> aquarium(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        Fixture::make(Schema::Database::Aquarium, path, Fixture::aquaPassword);
        auto c = Fixture::open(path, Fixture::aquaPassword, QStringLiteral("aquarium"));
        c->exec(QStringLiteral("insert into a (aa, Naz, Rus, GHSodm, PHSodm, Razmer, Data, pic, "
                               "memo) values (7, 'Danio rerio', '', 5, 6.5, '5 см', '2020-03-04', "
                               ":pic, 'стайка')"),
                {{QStringLiteral("pic"), jpeg}});
        // The row id is set outright. SQLite numbers the first row of an empty table 1, so a
        // restore that left the id to SQLite would not come back as 12.
        c->exec(QStringLiteral("insert into bol (rowid, Naz, data, memo, blop) values "
                               "(12, 'Ихтиофтириоз', '2020-01-01', 'манка', :pic)"),
                {{QStringLiteral("pic"), jpeg}});
        return c;
    }

    // Plant 3 owns varieties 10 and 11 and plant 4 owns 12, so a restore of plant 3 can be seen to
    // leave another plant's variety alone. The memos include a text, an empty text and a NULL,
    // which must stay different.
    std::unique_ptr<Connection> flora(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        Fixture::make(Schema::Database::Flora, path, Fixture::aquaPassword);
        auto c = Fixture::open(path, Fixture::aquaPassword, QStringLiteral("flora"));
        c->exec(QStringLiteral("insert into flora (flora, rus, lat, sem, Temp, data) values "
                               "(3, 'Фикус', 'Ficus', -1, '18-23', '2019-05-06'), "
                               "(4, 'Кливия', 'Clivia', 1, null, '2019-07-08')"));
        c->exec(QStringLiteral("insert into pic (kod, flora, naz, memo, pic) values "
                               "(10, 3, 'Starlight', 'пёстрый', :pic), (11, 3, 'Natasja', '', "
                               "null), (12, 4, 'Citrina', null, null)"),
                {{QStringLiteral("pic"), jpeg}});
        return c;
    }

    // A kind other than "kitchen" and "aquarium" gives the houseplant file, so a misspelt kind in
    // a data row does not fail here.
    std::unique_ptr<Connection> database(const QString &kind, const QString &name)
    {
        if (kind == QLatin1String("kitchen"))
            return kitchen(name);
        if (kind == QLatin1String("aquarium"))
            return aquarium(name);
        return flora(name);
    }

private slots:
    // Deleted as the program deletes (the record alone), then put back:
    // the file holds what it held, row for row.
    void putBackAsItStood_data()
    {
        // Each row names the record to delete and a second table that the delete must not change.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<qint64>("rowId");
        QTest::addColumn<QString>("detail"); // a table whose rows must stay as they are
        QTest::newRow("recipe and its composition") << "kitchen"
                                                    << "recept" << qint64(3) << "sostav";
        QTest::newRow("recipe without a stamp") << "kitchen"
                                                << "recept" << qint64(5) << "sostav";
        QTest::newRow("composition row") << "kitchen"
                                         << "sostav" << qint64(4) << "recept";
        QTest::newRow("ingredient used by recipes") << "kitchen"
                                                    << "ingr" << qint64(2) << "sostav";
        QTest::newRow("fish with a photo and an empty name") << "aquarium"
                                                             << "a" << qint64(7) << "bol";
        QTest::newRow("disease keyed by its row id") << "aquarium"
                                                     << "bol" << qint64(12) << "a";
        QTest::newRow("houseplant and its varieties") << "flora"
                                                      << "flora" << qint64(3) << "pic";
        QTest::newRow("variety with its photo") << "flora"
                                                << "pic" << qint64(10) << "flora";
    }

    void putBackAsItStood()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(qint64, rowId);
        QFETCH(QString, detail);
        // The name is built from all three values, such as flora-flora-3, since several rows use
        // the same table's schema and each needs an untouched file.
        auto c = database(kind, QStringLiteral("%1-%2-%3").arg(kind, table).arg(rowId));
        const QStringList before = rowsOf(*c, table);
        const QStringList details = rowsOf(*c, detail);
        // Reading comes first because the row's values are gone from the file after the delete.
        DeletedRecord record = DeletedRecord::read(*c, table, rowId);
        QCOMPARE(record.rowId(), rowId);
        removeRow(*c, table, rowId);
        // settle runs between the delete and the restore: it has to see the file as the delete
        // left it.
        record.settle(*c);
        // Shows that the row really went; otherwise the comparison after the restore would prove
        // nothing.
        QCOMPARE(rowsOf(*c, table).size(), before.size() - 1);
        record.restore(*c);
        QCOMPARE(rowsOf(*c, table), before);
        // The dependent rows never left, so the restore must not write them a second time.
        QCOMPARE(rowsOf(*c, detail), details);
    }

    // A file whose own rules delete the dependent rows with their record:
    // putting the record back brings them back too.
    void rowsTheFileDeletedComeBack_data()
    {
        // `rule` is a trigger added to the file, and `gone` is how many rows of `detail` it takes
        // along.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<qint64>("rowId");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<int>("gone");
        QTest::newRow("composition of a recipe")
            << "kitchen"
            << "recept" << qint64(1) << "sostav"
            << "create trigger t after delete on recept begin "
               "delete from sostav where recept = old.recept; end"
            << 2;
        // This trigger clears two tables, but `gone` counts the rows of sostav alone, and sostav
        // is the only dependent table compared.
        QTest::newRow("composition rows and weights of an ingredient")
            << "kitchen"
            << "ingr" << qint64(2) << "sostav"
            << "create trigger t after delete on ingr begin "
               "delete from sostav where ingr = old.ingr; delete from vesizm where ingr = "
               "old.ingr; end"
            << 3;
        // Of the three varieties two belong to plant 3; variety 12 of plant 4 stays throughout.
        QTest::newRow("varieties of a houseplant")
            << "flora"
            << "flora" << qint64(3) << "pic"
            << "create trigger t after delete on flora begin "
               "delete from pic where flora = old.flora; end"
            << 2;
    }

    void rowsTheFileDeletedComeBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(qint64, rowId);
        QFETCH(QString, detail);
        QFETCH(QString, rule);
        QFETCH(int, gone);
        // The prefix keeps these files apart from those of the test above, which lie in the same
        // folder.
        auto c = database(kind, QStringLiteral("cascade-%1-%2").arg(kind, table));
        // The trigger has to be in place before the delete, since it fires on it.
        run(*c, rule);
        const QStringList details = rowsOf(*c, detail);
        DeletedRecord record = DeletedRecord::read(*c, table, rowId);
        removeRow(*c, table, rowId);
        // Checked before settle, so that a trigger which did not fire is told from a count that
        // settle got wrong.
        QCOMPARE(rowsOf(*c, detail).size(), details.size() - gone);
        record.settle(*c);
        // After settle the record counts as dependent only the rows that went with the delete;
        // with no trigger the count is 0, as the next test shows.
        QCOMPARE(record.dependentCount(detail), gone);
        record.restore(*c);
        // The lists hold row ids too, so the rows must return under their old ids and not merely
        // in the same number.
        QCOMPARE(rowsOf(*c, detail), details);
    }

    // A composition row left behind by its recipe's delete and deleted by
    // the user afterwards is not brought back with the recipe.
    void rowDeletedOnItsOwnStaysDeleted()
    {
        auto c = kitchen(QStringLiteral("own-delete"));
        DeletedRecord record = DeletedRecord::read(*c, QStringLiteral("recept"), 1);
        removeRow(*c, QStringLiteral("recept"), 1);
        record.settle(*c);
        // Without a trigger both composition rows outlive the recipe, so settle finds none to
        // bring back. That decision must hold for the later restore.
        QCOMPARE(record.dependentCount(QStringLiteral("sostav")), 0);
        removeRow(*c, QStringLiteral("sostav"), 1);
        record.restore(*c);
        // The recipe had two composition rows. One was deleted after settle, so one is left; a 2
        // here would mean that the restore had undone a delete of the user's own.
        QCOMPARE(rowsOf(*c, QStringLiteral("sostav"), QStringLiteral("recept = 1")).size(), 1);
        QCOMPARE(c->scalar(QStringLiteral("select naz from recept where recept = 1")).toString(),
                 QStringLiteral("Щи"));
    }

    // Another record took the key meanwhile: nothing is written, the
    // dependent rows included, and the error says why.
    void keyTakenWritesNothing()
    {
        auto c = flora(QStringLiteral("taken"));
        // With the trigger the record also holds two varieties, so a restore that wrote them
        // before it met the taken key would show in the second comparison.
        run(*c, QStringLiteral("create trigger t after delete on flora begin "
                               "delete from pic where flora = old.flora; end"));
        DeletedRecord record = DeletedRecord::read(*c, QStringLiteral("flora"), 3);
        removeRow(*c, QStringLiteral("flora"), 3);
        record.settle(*c);
        c->exec(QStringLiteral("insert into flora (flora, lat) values (3, 'Monstera')"));
        // Taken after Monstera went in: the state to keep is the one just before the restore, not
        // the one before the delete.
        const QStringList plants = rowsOf(*c, QStringLiteral("flora"));
        const QStringList varieties = rowsOf(*c, QStringLiteral("pic"));
        try {
            record.restore(*c);
            // Reached only if restore did not throw. The test stops here, so the comparisons below
            // are made only after a refusal.
            QFAIL("a taken key must stop the restore");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("занят")), qPrintable(e.message()));
        }
        // Monstera still holds key 3, and the deleted plant's varieties are still gone.
        QCOMPARE(rowsOf(*c, QStringLiteral("flora")), plants);
        QCOMPARE(rowsOf(*c, QStringLiteral("pic")), varieties);
    }

    // Reading a row id that does not exist throws, so a caller never gets an empty record that it
    // might later restore.
    void missingRowIsAnError()
    {
        auto c = kitchen(QStringLiteral("missing"));
        QVERIFY_THROWS_EXCEPTION(DbError, DeletedRecord::read(*c, QStringLiteral("recept"), 99));
    }
};

QTEST_GUILESS_MAIN(DeletedRecordTest)
#include "tst_deletedrecord.moc"
