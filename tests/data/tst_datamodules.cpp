/*
 * Checks the data modules for recipes, aquarium, houseplants and calendar against SQLite files
 * that are built for the purpose in temporary folders. Before the tests run, initTestCase fills
 * one shared folder, and the tests on opening order and on a wrong password open their modules
 * there. Tests that rename a column, leave out indexes or take away write permission build a
 * folder of their own, so the shared files keep the contents the others count on. The usual path
 * is to create a file, give the module its password, open it on the folder, then look at its
 * datasets or at the DbError it throws. Where a file must stay unchanged, its bytes are read
 * before and after.
 */
#include "data/datamodules.h"
#include "fixtures.h"
#include "tests/support/bytes.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

using namespace Kovri;

// QtTest runs initTestCase first and calls a test once for each row of the slot with the same name
// and the ending _data. Outside initTestCase nothing assigns the members, so the other tests may
// rely on them.
class TestDataModules : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends with a slash, because the modules' file names are appended to it by plain
    // concatenation.
    QString m_folder;

    // Turns datasets into their object names, in the order of the list, so that an opening order
    // can be compared with literals and a mismatch prints readable names. The list must hold no
    // null pointers.
    static QStringList names(const QList<Dataset *> &list)
    {
        QStringList out;
        for (Dataset *d : list)
            out << d->objectName();
        return out;
    }

private slots:
    void initTestCase()
    {
        m_folder = m_dir.path() + QLatin1Char('/');
        // SQLite creates a missing file but not a missing folder, so the folder comes before the
        // files.
        QDir(m_folder).mkdir(QStringLiteral("db"));
        Fixture::kitchen(m_folder + QLatin1String(RecipesModule::fileName));
        // One fish and one plant have no date on purpose. openInOrder expects both fish to be
        // listed, but of the two plants just Anubias nana. Danio rerio points to family 2 and food
        // 1, which must be shown as Карповые and Живой.
        Fixture::make(
            Schema::Database::Aquarium, m_folder + QLatin1String(AquariumModule::fileName),
            Fixture::aquaPassword,
            {"insert into sem (sem, semm, tip) values ('Харациновые', 1, 1), "
             "('Карповые', 2, 1), ('Ароидные', 3, 2)",
             "insert into pitanie (pitanie, pit) values ('Живой', 1), ('Сухой', 2)",
             "insert into a (Naz, Rus, sem, pit, Data) values "
             "('Paracheirodon innesi', 'Неон', 1, 2, '2026-01-01'), "
             "('Danio rerio', 'Данио', 2, 1, null)",
             "insert into rast (Naz, sem, data) values ('Anubias nana', 3, '2026-01-01'), "
             "('Cryptocoryne wendtii', 3, null)",
             "insert into bol (Naz) values ('Ихтиофтириоз')"});
        // Plant 1 has two rows in pic, plant 3 has one and plant 2 none, so a pic dataset that did
        // not follow its plant would give another count than the 2 expected for the first.
        Fixture::make(
            Schema::Database::Flora, m_folder + QLatin1String(HouseplantsModule::fileName),
            Fixture::aquaPassword,
            {"insert into sem (naz, sem) values ('Тутовые', 1), ('Ароидные', 2)",
             "insert into flora (flora, rus, lat, sem, Temp) values "
             "(1, 'Фикус Бенджамина', 'Ficus benjamina', 1, '18-23'), "
             "(2, 'Спатифиллум', 'Spathiphyllum', 2, '18-25'), "
             "(3, 'Антуриум', 'Anthurium', 2, '18-25')",
             "insert into pic (flora, naz) values (1, 'Starlight'), (1, 'Kinky'), (3, 'Red')"});
        // The calendar is made with an empty password. Flags 0, 5 and 3 are among those primeti
        // selects and 7 is not, so 3 of the 4 dates remain. Of the three blobs two have flag 2,
        // the first of them x'01', and these are the ones znak must return.
        Fixture::make(
            Schema::Database::Calendar, m_folder + QLatin1String(CalendarModule::fileName),
            QString(),
            {"insert into dates (data, opis, flag) values ('1961-04-12', 'Полёт Гагарина', 0), "
             "('1900-01-07', 'Рождество', 5), (null, 'Пятница, 13', 3), ('1900-01-01', 'x', 7)",
             "insert into sour (blop, flag) values (x'00', 1), (x'01', 2), (x'02', 2)"});
    }

    // A file that lacks a column the program shows: the module says which
    // one, with its table, and stays closed.
    void missingColumnNamed_data()
    {
        // The database kind travels as an int, which QtTest can carry without registering a type,
        // and the test casts it back to the enum.
        QTest::addColumn<int>("database");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("recipe names") << int(Schema::Database::Kitchen) << "recept"
                                      << "naz";
        QTest::newRow("calendar events") << int(Schema::Database::Calendar) << "dates"
                                         << "opis";
        QTest::newRow("fish food") << int(Schema::Database::Aquarium) << "pitanie"
                                   << "pit";
        QTest::newRow("houseplant watering") << int(Schema::Database::Flora) << "flora"
                                             << "Poliv";
    }
    // Renaming keeps the table, its rows and its other columns, so the one thing missing is the
    // name. In the calendar row opis becomes opis_old, and the error must give the file's path,
    // the table dates and the column opis.
    void missingColumnNamed()
    {
        QFETCH(int, database);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QDir(folder).mkdir(QStringLiteral("db"));
        const auto db = Schema::Database(database);
        std::unique_ptr<DataModuleBase> module;
        const char *file = nullptr;
        // This start value serves the aquarium and the houseplants; the recipes replace it and the
        // calendar clears it.
        QString password = Fixture::aquaPassword;
        // Each case has to set both module and file, since the code after the switch uses them
        // without a check.
        switch (db) {
        case Schema::Database::Kitchen:
            module = std::make_unique<RecipesModule>();
            file = RecipesModule::fileName;
            password = Fixture::kitchenPassword;
            break;
        case Schema::Database::Aquarium:
            module = std::make_unique<AquariumModule>();
            file = AquariumModule::fileName;
            break;
        case Schema::Database::Flora:
            module = std::make_unique<HouseplantsModule>();
            file = HouseplantsModule::fileName;
            break;
        case Schema::Database::Calendar:
            module = std::make_unique<CalendarModule>();
            file = CalendarModule::fileName;
            password.clear();
            break;
        }
        const QString path = folder + QLatin1String(file);
        Fixture::make(
            db, path, password,
            {QStringLiteral("alter table %1 rename column %2 to %2_old").arg(table, column)});
        module->setPassword(password);
        try {
            module->open(folder);
            // QFAIL records the failure and returns from the test, so the checks after the catch
            // are reached when the module did throw.
            QFAIL("the file opened");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("В базе данных %1 в таблице %2 нет столбца %3.")
                                      .arg(path, table, column));
        }
        QVERIFY(!module->isOpen());
    }

    // Another program's database in the place of the recipes: said as such,
    // in a line, and nothing is added to it.
    void anotherProgramsFileNamed()
    {
        // The file is made through the SQLite interface itself, with neither a password nor the
        // program's tables. The module still gets the recipes password, and the error must
        // nevertheless be about the missing table recept.
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QDir(folder).mkdir(QStringLiteral("db"));
        const QString path = folder + QLatin1String(RecipesModule::fileName);
        {
            sqlite3 *raw = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
            // The handle lives to the end of this block, so it is gone before the file's bytes are
            // read.
            SqliteHandle db(raw);
            QCOMPARE(sqlite3_exec(raw, "create table orders (id integer, item text)", nullptr,
                                  nullptr, nullptr),
                     SQLITE_OK);
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Comparing the whole file shows more than a list of tables would: even a changed header
        // would count. The file object is closed here because it is opened again for the second
        // reading.
        const QByteArray before = f.readAll();
        f.close();
        RecipesModule module;
        module.setPassword(Fixture::kitchenPassword);
        try {
            module.open(folder);
            QFAIL("the file opened");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("В базе данных %1 нет таблицы recept.").arg(path));
        }
        QVERIFY(!module.isOpen());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // A file that takes no changes: said by the connection, and a write's
    // error names the file and the reason, without the statement.
    // A recipes file of an earlier version has no table of unit weights:
    // it opens all the same, and gets the table with the weights of the
    // units whose names tell them; the others are left to the user. A file
    // that takes no changes stays as it is and reads the same.
    void olderFileGetsTheUnitWeights_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("a file that takes changes") << true;
        QTest::newRow("a read-only file") << false;
    }
    void olderFileGetsTheUnitWeights()
    {
        QFETCH(bool, writable);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QDir(folder).mkdir(QStringLiteral("db"));
        const QString path = folder + QLatin1String(RecipesModule::fileName);
        // Of these seven units five have names that tell a weight. The pieces (шт.) and the spoon
        // (ст. л.) do not, and must get no row.
        Fixture::older(Schema::Database::Kitchen, path, Fixture::kitchenPassword,
                       {"insert into izm (izm, naz) values (1, 'шт.'), (2, 'Кг'), (3, 'г'), "
                        "(4, 'мл'), (5, 'Литр'), (6, 'ст. л.'), (7, 'гр.')"});
        if (!writable)
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        // Read before the module touches the file, as the reference for the read-only row of the
        // test.
        const QByteArray before = TestBytes::readBytes(path);
        RecipesModule k;
        k.setPassword(Fixture::kitchenPassword);
        k.open(folder);
        // Both datasets must open in the read-only case too, although the file itself then has
        // neither table, as the hasTable checks below confirm.
        QVERIFY(k.vesizm->isOpen());
        QVERIFY(k.bzhu->isOpen());
        QCOMPARE(k.bzhu->recordCount(), 0);
        QMap<QString, double> grams;
        // Record numbers start at 1, so the loop runs up to and including recordCount. Rows made
        // from unit names leave ingr null.
        for (int r = 1; r <= k.vesizm->recordCount(); ++r) {
            k.vesizm->setRecNo(r);
            QVERIFY(k.vesizm->value(QStringLiteral("ingr")).isNull());
            grams.insert(k.vesizm->text(QStringLiteral("ism")),
                         k.vesizm->value(QStringLiteral("gramm")).toDouble());
        }
        // The same map is expected for both rows of the test. It shows that upper case is
        // understood as well (Кг gives 1000) and that г and гр. both count as 1.
        QCOMPARE(grams, (QMap<QString, double>{
                            {"Кг", 1000}, {"г", 1}, {"мл", 1}, {"Литр", 1000}, {"гр.", 1}}));
        k.close();
        // Write permission returns only after the module is closed, so it cannot change what the
        // module did with the file.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Comparing with writable covers both cases in one line: the table must be there if the
        // file took changes and must be absent if it did not.
        QCOMPARE(Fixture::hasTable(path, Fixture::kitchenPassword, QStringLiteral("vesizm")),
                 writable);
        // The table of nutrients comes the same way, empty.
        QCOMPARE(Fixture::hasTable(path, Fixture::kitchenPassword, QStringLiteral("bzhu")),
                 writable);
        if (!writable) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }

    // A file of an earlier version has no filter indexes: opened to be
    // written, it gets them, once; nothing else of it changes. A file that
    // takes no changes stays as it is, byte for byte, and its lists read the
    // same without them.
    void olderFileGetsTheFilterIndexes_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("writable");
        // The calendar is not among the layouts. The test's last branch takes whatever is neither
        // recipes nor aquarium as houseplants, so a further layout needs a branch of its own
        // there.
        const struct
        {
            const char *name;
            Schema::Database db;
        } layouts[] = {{"recipes", Schema::Database::Kitchen},
                       {"aquarium", Schema::Database::Aquarium},
                       {"houseplants", Schema::Database::Flora}};
        for (const auto &l : layouts) {
            QTest::addRow("%s, a file that takes changes", l.name) << int(l.db) << true;
            QTest::addRow("%s, a read-only file", l.name) << int(l.db) << false;
        }
    }
    void olderFileGetsTheFilterIndexes()
    {
        QFETCH(int, layout);
        QFETCH(bool, writable);
        const auto db = Schema::Database(layout);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QDir(folder).mkdir(QStringLiteral("db"));
        std::unique_ptr<DataModuleBase> module;
        QString password = Fixture::aquaPassword;
        if (db == Schema::Database::Kitchen) {
            module = std::make_unique<RecipesModule>();
            password = Fixture::kitchenPassword;
        } else if (db == Schema::Database::Aquarium) {
            module = std::make_unique<AquariumModule>();
        } else {
            module = std::make_unique<HouseplantsModule>();
        }
        const QString path = folder + module->relativeFileName();
        QStringList statements;
        // The older file is the present schema without the statements that contain _filter
        // followed by a closing quote. This relies on how the indexes are named: one with another
        // ending would stay in the file and not be tested as missing.
        for (const QString &sql : Schema::statements(db))
            if (!sql.contains(QLatin1String("_filter\"")))
                statements << sql;
        Connection::createDatabase(path, password, statements);
        // Lists each schema object as its type, name and SQL text, in a fixed order, through a
        // connection that lives only during the call. The statement is declared after the
        // connection and is therefore destroyed before it.
        auto objects = [&path, &password] {
            QStringList out;
            auto c = Fixture::open(path, password, QStringLiteral("look"));
            Statement s(c->handle(), QStringLiteral("select type, name, sql from sqlite_master "
                                                    "order by type, name"));
            while (s.step())
                out << s.column(0).toString() + QLatin1Char(' ') + s.column(1).toString() +
                           QLatin1Char(' ') + s.column(2).toString();
            return out;
        };
        const QStringList before = objects();
        if (!writable)
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        // Taken after the first look at the schema, so that nothing but the module's own work lies
        // between the two readings.
        const QByteArray bytesBefore = TestBytes::readBytes(path);
        module->setPassword(password);
        // Counts how often the module announces that it is about to build indexes, over both runs
        // together.
        int indexings = 0;
        module->beforeIndexing = [&indexings] { ++indexings; };
        QList<int> schemaVersions;
        // The first run may add the indexes and the second must find nothing left to do. The same
        // module object is opened twice, so closing has to leave it ready for another opening.
        for (int run = 0; run < 2; ++run) {
            module->open(folder);
            // SQLite raises schema_version with every change of the schema. It is read after
            // opening, so the first value already includes new indexes, and an equal second value
            // means that the second opening changed nothing.
            schemaVersions << module->mainConnection()
                                  ->scalar(QStringLiteral("pragma schema_version"))
                                  .toInt();
            // For a read-only file the indexes must still be missing after opening, which is no
            // error.
            QCOMPARE(Schema::missingIndexes(db, *module->mainConnection()).isEmpty(), writable);
            module->close();
        }
        QCOMPARE(indexings, writable ? 1 : 0);
        QCOMPARE(schemaVersions[1], schemaVersions[0]);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QStringList after = objects();
        if (!writable) {
            QCOMPARE(TestBytes::readBytes(path), bytesBefore);
            QCOMPARE(after, before);
            return;
        }
        // The tables as they were; the indexes those of a new file.
        QStringList tablesBefore, tablesAfter, indexes;
        // Index lines are left out, because indexes are the one kind of object that may differ
        // between the two lists.
        for (const QString &o : before)
            if (!o.startsWith(QLatin1String("index ")))
                tablesBefore << o;
        // SQLite names the indexes it makes for keys sqlite_autoindex_ and so on; they are not in
        // the program's own list and are skipped. From the others the second word is taken, which
        // is the name, since each line begins with the type.
        for (const QString &o : after)
            if (o.startsWith(QLatin1String("index sqlite_"))) // a key's own
                continue;
            else if (o.startsWith(QLatin1String("index ")))
                indexes << o.section(QLatin1Char(' '), 1, 1);
            else
                tablesAfter << o;
        QCOMPARE(tablesAfter, tablesBefore);
        QStringList expected = Schema::objects(db).indexes;
        // Sorted because the names read from the file come ordered by name.
        expected.sort();
        QCOMPARE(indexes, expected);
    }

    // The weights are filled once, when the table is made: a weight the
    // user removed does not come back at the next start.
    void removedWeightStaysRemoved()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        QDir(folder).mkdir(QStringLiteral("db"));
        // Both units have names that tell a weight, hence the 2 records at the first opening.
        Fixture::older(Schema::Database::Kitchen, folder + QLatin1String(RecipesModule::fileName),
                       Fixture::kitchenPassword,
                       {"insert into izm (izm, naz) values (1, 'г'), (2, 'кг')"});
        {
            // The block ends the first module's life, so the second one has to read what was
            // really stored in the file.
            RecipesModule k;
            k.setPassword(Fixture::kitchenPassword);
            k.open(folder);
            QCOMPARE(k.vesizm->recordCount(), 2);
            // Removes whichever record is current; the test depends on the count alone, not on
            // which unit lost its weight.
            k.vesizm->remove();
            QCOMPARE(k.vesizm->recordCount(), 1);
        }
        RecipesModule again;
        again.setPassword(Fixture::kitchenPassword);
        again.open(folder);
        QCOMPARE(again.vesizm->recordCount(), 1);
    }

    // Uses Connection directly, without a module. Reading has to work on a file without write
    // permission, while a write must fail with a message that holds the path and the reason but
    // not the SQL.
    void readOnlyFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kitchen.ktch"));
        Fixture::kitchen(path);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        Connection c(QStringLiteral("kitchen"));
        c.setFileName(path);
        c.setPassword(Fixture::kitchenPassword);
        c.open();
        QVERIFY(c.isReadOnly());
        QCOMPARE(c.scalar(QStringLiteral("select naz from recept where recept = 1")).toString(),
                 QStringLiteral("Щи"));
        try {
            c.exec(QStringLiteral("update recept set naz = 'Борщ' where recept = 1"));
            QFAIL("the write went through");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("Изменения не сохранены: файл базы данных %1 "
                                                 "открыт только для чтения.")
                                      .arg(path));
        }
        // The state is checked again on a new connection, opened while the first one is still
        // open: with write permission back, the same file must no longer count as read-only.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        Connection w(QStringLiteral("kitchen"));
        w.setFileName(path);
        w.setPassword(Fixture::kitchenPassword);
        w.open();
        QVERIFY(!w.isReadOnly());
    }

    // Creating a module must not open anything, as its folder and password come later. The
    // connections and datasets are found as QObject children, so the check also takes in those
    // that have no member of their own.
    void noConnectionOpensAtCreation()
    {
        RecipesModule kitchen;
        AquariumModule aqua;
        HouseplantsModule flora;
        CalendarModule dates;
        // The casts give the list a single element type, which the loop needs to deduce it from
        // the braces.
        for (const QObject *m : {static_cast<QObject *>(&kitchen), static_cast<QObject *>(&aqua),
                                 static_cast<QObject *>(&flora), static_cast<QObject *>(&dates)}) {
            for (const Connection *c : m->findChildren<Connection *>())
                QVERIFY2(!c->isOpen(), qPrintable(c->objectName()));
            for (const Dataset *d : m->findChildren<Dataset *>())
                QVERIFY2(!d->isOpen(), qPrintable(d->objectName()));
        }
        // The object names are compared literally, so renaming a module object fails here.
        QCOMPARE(kitchen.objectName(), QStringLiteral("DataModule1"));
        QCOMPARE(aqua.objectName(), QStringLiteral("DataM"));
        QCOMPARE(flora.objectName(), QStringLiteral("dataf"));
        QCOMPARE(dates.objectName(), QStringLiteral("dates"));
    }

    // Nothing is opened here; the texts are compared character by character, including spaces,
    // letter case and line breaks. TOP in receptF is not SQLite syntax, so that line checks the
    // text alone and not that SQLite would accept it.
    void namesAndTexts()
    {
        RecipesModule k;
        QCOMPARE(k.Qpic->sql(),
                 QStringLiteral("select ingr.naz from sostav left outer join ingr on ingr.ingr= "
                                "sostav.ingr where recept=:recept group by naz"));
        QCOMPARE(k.receptF->sql(), QStringLiteral("select top 1 * from recept where naz=(:rec)"));
        // Found by its object name, so the spelling reeptza must stay the same in the module.
        QCOMPARE(k.findChild<DataSource *>("reeptza")->dataset(), k.receptZagr);
        QCOMPARE(k.z2->procedureName(), QStringLiteral("del"));
        QCOMPARE(k.del4->procedureName(), QStringLiteral("deldatabludstr"));
        AquariumModule m;
        QCOMPARE(m.rast->sql(),
                 QStringLiteral(
                     "select * from rast \r\nWHERE (((rast.data) Is Not Null))\r\norder by naz"));
        CalendarModule d;
        // The condition lets through the flags 0, 1, 2, 3 and 5 and everything from 100 up; 4 and
        // the range from 6 to 99 are left out.
        QCOMPARE(d.primeti->sql(),
                 QStringLiteral("select * from dates where (flag=5)or(flag=1)or(flag=0)or"
                                "(flag=3)or (flag>=100)or(flag=2) order by data"));
    }

    // Compares the announced order of all four modules before any is opened, then opens them one
    // after another on the shared files and checks what their datasets show.
    void openInOrder()
    {
        RecipesModule k;
        HouseplantsModule f;
        AquariumModule m;
        CalendarModule d;
        // Qpic stands before pics, which takes its position from Qpic's current record.
        QCOMPARE(names(k.openingOrder()),
                 (QStringList{"tipkuh", "tipblud", "tipingr", "bzhu", "ingr", "izm", "sost", "Qpic",
                              "pics", "recept", "vesizm"}));
        QCOMPARE(names(f.openingOrder()), (QStringList{"flora", "sem", "pic"}));
        QCOMPARE(names(m.openingOrder()),
                 (QStringList{"sem", "Semrast", "pitanie", "rast", "a", "Bol"}));
        QCOMPARE(names(d.openingOrder()), (QStringList{"ADOTable1", "primeti", "sour", "znak"}));

        QStringList opened;
        // The hooks are set before open, so the names arrive in the order in which the datasets
        // really open. That order is then compared with the announced one.
        for (Dataset *ds : k.openingOrder())
            ds->afterOpen = [&opened](Dataset &x) { opened << x.objectName(); };
        k.setPassword(Fixture::kitchenPassword);
        k.open(m_folder);
        QCOMPARE(opened, names(k.openingOrder()));
        // save is not in the opening order, so opening the module must leave it closed.
        QVERIFY(!k.save->isOpen());
        QCOMPARE(k.recept->recordCount(), 5);
        QCOMPARE(k.recept->value("str").toString(), QStringLiteral("Русская"));
        QCOMPARE(k.recept->value("tipbl").toString(), QStringLiteral("Супы"));
        QCOMPARE(k.sost->recordCount(), 2);
        QCOMPARE(k.sost->value("ing").toString(), QStringLiteral("Капуста"));
        QCOMPARE(k.sost->value("ism").toString(), QStringLiteral("г"));
        QCOMPARE(k.ingr->value("tiping").toString(),
                 QStringLiteral("Мясо")); // Говядина first by name
        // The ingredients of no recipe until one is asked for: Щи's two.
        QCOMPARE(k.Qpic->recordCount(), 0);
        QCOMPARE(k.pics->recordCount(), 0);
        // The parameter and the requery belong together: the query is run again with the new
        // value, and the count goes from 0 to 2.
        k.Qpic->setParam("recept", k.recept->value("recept"));
        k.Qpic->requery();
        QCOMPARE(k.Qpic->recordCount(), 2);
        QCOMPARE(k.Qpic->value("naz").toString(), QStringLiteral("Говядина"));
        QCOMPARE(k.pics->recordCount(), 1); // follows Qpic by name
        QCOMPARE(k.pics->value("naz").toString(), k.Qpic->value("naz").toString());
        // Moving Qpic is enough: pics must show Капуста without any call of its own.
        k.Qpic->next();
        QCOMPARE(k.pics->value("naz").toString(), QStringLiteral("Капуста"));

        f.setPassword(Fixture::aquaPassword);
        f.open(m_folder);
        // Moves to the plant that has two rows in pic; the count below is for this plant and not
        // for the whole table, which has three.
        QVERIFY(f.flora->locate("rus", "Фикус Бенджамина"));
        QCOMPARE(f.pic->recordCount(), 2);
        QCOMPARE(f.flora->value("seme").toString(), QStringLiteral("Тутовые"));

        m.setPassword(Fixture::aquaPassword);
        m.open(m_folder);
        // a fish without a change stamp is listed, a plant without one is not
        QCOMPARE(m.a->recordCount(), 2);
        // Danio rerio was inserted second but comes first, as the fish are listed by name.
        QCOMPARE(m.a->value("Naz").toString(), QStringLiteral("Danio rerio"));
        QCOMPARE(m.a->value("semmm").toString(), QStringLiteral("Карповые"));
        QCOMPARE(m.a->value("pitanie").toString(), QStringLiteral("Живой"));
        QCOMPARE(m.rast->recordCount(), 1);
        QCOMPARE(m.rast->value("semmm").toString(), QStringLiteral("Ароидные"));
        // This plant is in the table but has no date, and rast_1 must not find it. The next
        // search, in capitals, must find Anubias nana, so letter case does not matter. The dataset
        // is closed before its parameter changes and opened again to apply it.
        m.rast_1->setParam("rec", "Cryptocoryne wendtii");
        m.rast_1->open();
        QCOMPARE(m.rast_1->recordCount(), 0);
        m.rast_1->close();
        m.rast_1->setParam("rec", "ANUBIAS NANA");
        m.rast_1->open();
        QCOMPARE(m.rast_1->recordCount(), 1);
        m.a_1->setParam("rec", "danio rerio");
        m.a_1->open();
        QCOMPARE(m.a_1->recordCount(), 1);

        // No password is set, since the calendar file was made without one.
        d.open(m_folder);
        QCOMPARE(d.primeti->recordCount(), 3); // flag 7 is no event kind
        QCOMPARE(d.primeti->value("opis").toString(),
                 QStringLiteral("Пятница, 13")); // empty date first
        QCOMPARE(d.sour->recordCount(), 3);
        // Just the two blobs with flag 2, while sour gives all three.
        QCOMPARE(d.znak->recordCount(), 2);
        QCOMPARE(d.znak->blob("blop"), QByteArray(1, '\x01'));

        // Closing the module must close its datasets along with it.
        m.close();
        QVERIFY(!m.isOpen());
        QVERIFY(!m.a->isOpen());
    }

    // The failure must reach the caller as a DbError and leave nothing half open: neither the
    // module nor its fish dataset may report itself open afterwards.
    void wrongPasswordStopsTheModule()
    {
        AquariumModule m;
        m.setPassword(QStringLiteral("nope"));
        QVERIFY_THROWS_EXCEPTION(DbError, m.open(m_folder));
        QVERIFY(!m.a->isOpen());
        QVERIFY(!m.isOpen());
    }
};

// Runs without a graphical application object, so no display is needed. The class with Q_OBJECT
// stands in this source file, and therefore its moc output is included below.
QTEST_GUILESS_MAIN(TestDataModules)
#include "tst_datamodules.moc"
