/*
 * Runs Qt Test cases against a table model that shows a dataset's records as rows and configured
 * fields as columns. A typical case opens a fixture database, gives the model its columns and then
 * a dataset, and reads cells back through item roles. Editing goes both ways: some cases write
 * through the model and look at the dataset and the file, others change the dataset and look at
 * the model. Row numbers start at 0 in the model and at 1 in the dataset, so record 2 is row 1.
 * Expected values depend on the fixture records and their order.
 */
#include "controls/datasetmodel.h"
#include "controls/dbgridcolours.h"
#include "controls/messages.h"
#include "gridfixtures.h"

#include <QBrush>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Kovri;

using Kind = DbGridColumn::Kind;

// Qt Test runs the private slots. A slot whose name ends in _data fills a table, and the slot of
// the same name without the ending then runs once for each line of that table.
class TestDatasetModel : public QObject
{
    Q_OBJECT

    GridFixture::FreshFiles m_files;

    // Several tests write to the file and others count on its starting values, such as Капуста
    // with cena 27. The path must therefore lead to a file that no earlier test has changed.
    QString freshKitchen() { return m_files.kitchen(); }
    QString freshAquarium() { return m_files.aquarium(); }

    // The order matters as well as the content: some tests address columns by number, taking naz
    // as 0 and str as 1. Add new columns at the end, and adjust the column count checked in
    // showsRowsAndLookups.
    static std::vector<DbGridColumn> recipeColumns()
    {
        return {DbGridColumn(QStringLiteral("naz"), QStringLiteral("Название рецепта")),
                DbGridColumn(QStringLiteral("str"), QStringLiteral("Кухня")),
                DbGridColumn(QStringLiteral("tipbl"), QStringLiteral("Блюдо")),
                DbGridColumn(QStringLiteral("ocenka"), QStringLiteral("Рейтинг")),
                DbGridColumn(QStringLiteral("data"), QStringLiteral("Изменён"))};
    }
    // Other tests rely on naz being column 0 and cena column 1, and readOnly changes columns[1]
    // directly.
    static std::vector<DbGridColumn> ingredientColumns()
    {
        return {DbGridColumn(QStringLiteral("naz"), QStringLiteral("Название ингредиента")),
                DbGridColumn(QStringLiteral("cena"), QStringLiteral("Ккал на 100гр")),
                DbGridColumn(QStringLiteral("tiping"), QStringLiteral("Тип"))};
    }
    // Compares the displayed text row by row, so a lookup field is searched by what the user sees
    // and not by its key. The first match wins when texts repeat, and -1 means that no row shows
    // the text.
    static int rowOf(const DatasetModel &m, const QString &field, const QString &text)
    {
        const int c = m.columnOf(field);
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, c).data().toString() == text)
                return r;
        return -1;
    }

private slots:
    // Fixes the default locale so that the results do not vary with the machine's settings. The
    // Russian date order and the decimal comma expected below therefore cannot come from the
    // default locale.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // The rows are model rows, counted from 0 in the order in which the recept dataset delivers
    // its records. Changing that order or the fixture data means changing these numbers too.
    void showsRowsAndLookups_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << 1 << "naz"
                              << "Харчо";
        QTest::newRow("cuisine through its lookup") << 1 << "str"
                                                    << "Грузинская";
        QTest::newRow("dish type through its lookup") << 2 << "tipbl"
                                                      << "Вторые блюда";
        QTest::newRow("whole number") << 0 << "ocenka"
                                      << "5";
        QTest::newRow("date in the Russian order") << 0 << "data"
                                                   << "10.01.2026";
        // A record without a date has to give an empty text, not a placeholder or a default date.
        QTest::newRow("no date") << 4 << "data"
                                 << "";
    }
    // The fixture is declared before the model, here and in the other tests that use both. Locals
    // are destroyed in reverse order, so the model goes before the dataset whose address it was
    // given.
    void showsRowsAndLookups()
    {
        QFETCH(int, row);
        QFETCH(QString, field);
        QFETCH(QString, text);
        GridFixture::Kitchen k(freshKitchen());
        DatasetModel model;
        model.setColumns(recipeColumns());
        model.setDataset(&k.recept);
        QCOMPARE(model.rowCount(), 5);
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.index(row, model.columnOf(field)).data().toString(), text);
    }

    // A decimals value of -1 leaves the number as stored, while 2 pads it to two places, so 6.5
    // becomes 6.50. Alignment follows the type of the field and not its look: Razmer shows a 5 but
    // is text and stays on the left.
    void numbersAndMarks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::newRow("fraction as stored")
            << "PHSodm" << -1 << "6.5" << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("fraction with two places")
            << "PHSodm" << 2 << "6.50" << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("whole number")
            << "Tsod" << -1 << "24" << int(Qt::AlignRight | Qt::AlignVCenter);
        // The value is shown as a check mark, so the text must be empty and the cell centred.
        QTest::newRow("yes/no shows no text") << "razmnog" << -1 << "" << int(Qt::AlignCenter);
        QTest::newRow("text left")
            << "Razmer" << -1 << "5" << int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    void numbersAndMarks()
    {
        QFETCH(QString, field);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(int, alignment);
        GridFixture::Aquarium aq(freshAquarium());
        DbGridColumn column(field);
        column.decimals = decimals;
        DatasetModel model;
        model.setColumns({column});
        model.setDataset(&aq.a);
        // "order by naz": Ancistrus, Danio, Paracheirodon, Pterophyllum
        const QModelIndex danio = model.index(1, 0);
        QCOMPARE(danio.data().toString(), text);
        QCOMPARE(danio.data(Qt::TextAlignmentRole).toInt(), alignment);
    }

    // A yes/no cell is toggled through the check state role only. It is checkable but not
    // editable, so a view offers the box without opening a text editor over it.
    void yesNoIsACheckMark()
    {
        GridFixture::Aquarium aq(freshAquarium());
        DatasetModel model;
        model.setColumns({DbGridColumn(QStringLiteral("razmnog"))});
        model.setDataset(&aq.a);
        QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

        // One call does the whole edit: the record is changed and posted at once. The query that
        // follows finds the 1 in the file, with no separate post by the caller. Row 0 is the
        // record with aa = 4.
        QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(GridFixture::scalar(aq.connection.fileName(), Fixture::aquaPassword,
                                     QStringLiteral("select razmnog from a where aa = 4"))
                     .toInt(),
                 1);
        QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // Changes made directly on the dataset must reach the model by signals. Editing a value and
    // cancelling it may only report changed cells, because a reset makes a view lose its selection
    // and current cell. A new sort order moves the rows, so there a single reset is expected.
    void followsTheDataset()
    {
        GridFixture::Kitchen k(freshKitchen());
        DatasetModel model;
        model.setColumns(recipeColumns());
        model.setDataset(&k.recept);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        k.recept.setRecNo(2);
        k.recept.edit();
        k.recept.setValue(QStringLiteral("naz"), QStringLiteral("Харчо по-мегрельски"));
        QVERIFY(!changed.isEmpty());
        // The first argument of dataChanged is the top left index of the changed area. Record 2
        // must be reported as row 1, and the new text is visible before anything is posted.
        QCOMPARE(changed.last().at(0).toModelIndex().row(), 1);
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Харчо по-мегрельски"));
        k.recept.cancel();
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Харчо"));
        QCOMPARE(reset.count(), 0);

        k.recept.sortBy(QStringLiteral("naz"), true);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Гуляш"));

        // a lookup source that changes shows in the lookup column
        k.str.locate(QStringLiteral("str"), 1);
        k.str.edit();
        k.str.setValue(QStringLiteral("tipkuhni"), QStringLiteral("Русская кухня"));
        k.str.post();
        // Row 0 is Гуляш after the sort. Its own record was not touched: only the text behind its
        // cuisine key changed, so the model has to follow the lookup's source as well as its main
        // dataset.
        QCOMPARE(model.index(0, model.columnOf(QStringLiteral("str"))).data().toString(),
                 QStringLiteral("Русская кухня"));

        // Closing empties the model without detaching it. After reopening, the five rows return
        // although setDataset is not called again.
        k.recept.close();
        QCOMPARE(model.rowCount(), 0);
        k.recept.open();
        QCOMPARE(model.rowCount(), 5);
    }

    // While a record is being appended, the model shows one row more than the dataset has stored.
    // With 3 records the new one is row 3, at the end, even though the dataset stood on record 2
    // when append was called.
    void appendedRecordIsAnExtraRow()
    {
        GridFixture::Kitchen k(freshKitchen());
        DatasetModel model;
        model.setColumns({DbGridColumn(QStringLiteral("tipkuhni"))});
        model.setDataset(&k.str);
        QCOMPARE(model.rowCount(), 3);
        k.str.setRecNo(2);
        k.str.append();
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(model.isInsertRow(3));
        QCOMPARE(model.index(3, 0).data().toString(), QString());
        // the current record keeps its own value while the buffer is empty
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Грузинская"));
        // Writing to the extra row posts it. The count stays at 4 because the insert row turns
        // into an ordinary one, and the dataset is back in Browse.
        QVERIFY(model.setData(model.index(3, 0), QStringLiteral("Французская")));
        QCOMPARE(k.str.state(), Dataset::State::Browse);
        QCOMPARE(model.rowCount(), 4);
        QVERIFY(!model.isInsertRow(3));
        QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("Французская"));
        QCOMPARE(GridFixture::scalar(k.connection.fileName(), Fixture::kitchenPassword,
                                     QStringLiteral("select count(*) from str"))
                     .toInt(),
                 4);

        // Cancelling an append takes the extra row away again, so the count goes from 4 to 5 and
        // back.
        k.str.append();
        QCOMPARE(model.rowCount(), 5);
        k.str.cancel();
        QCOMPARE(model.rowCount(), 4);
    }

    // Each check query counts the records that match the expected result, so it must give exactly
    // 1. The shown text can differ from the typed one: 12,5 is stored as a number and displayed as
    // 12.5.
    void editPostsToTheFile_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("shown");
        QTest::newRow("calories") << "cena"
                                  << "99"
                                  << "select count(*) from ingr where naz = 'Капуста' and cena = 99"
                                  << "99";
        QTest::newRow("decimal comma")
            << "cena"
            << "12,5"
            << "select count(*) from ingr where naz = 'Капуста' and cena = 12.5"
            << "12.5";
        // A blank in a number field means no value. It is stored as null, not as 0, and shows as
        // an empty cell.
        QTest::newRow("emptied number")
            << "cena"
            << " "
            << "select count(*) from ingr where naz = 'Капуста' and cena is null"
            << "";
        // This query finds the record by its key, ingr = 1, because the edit replaces the name
        // that the other queries search for.
        QTest::newRow("name")
            << "naz"
            << "Капуста белокочанная"
            << "select count(*) from ingr where ingr = 1 and naz = 'Капуста белокочанная'"
            << "Капуста белокочанная";
    }
    void editPostsToTheFile()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, check);
        QFETCH(QString, shown);
        GridFixture::Kitchen k(freshKitchen());
        DatasetModel model;
        QStringList errors;
        model.setErrorHandler([&](const QString &m) { errors << m; });
        model.setColumns(ingredientColumns());
        model.setDataset(&k.ingr);
        const int row = rowOf(model, QStringLiteral("naz"), QStringLiteral("Капуста"));
        QVERIFY(row >= 0);
        const QModelIndex cell = model.index(row, model.columnOf(field));
        QVERIFY(model.flags(cell) & Qt::ItemIsEditable);
        QVERIFY(model.setData(cell, typed));
        QCOMPARE(errors, QStringList());
        QCOMPARE(k.ingr.state(), Dataset::State::Browse);
        QCOMPARE(k.ingr.recNo(), row + 1); // the edit moved the dataset to the row
        QCOMPARE(
            GridFixture::scalar(k.connection.fileName(), Fixture::kitchenPassword, check).toInt(),
            1);
        // The index holds only a row and a column, so the record must still be in the same row
        // after the post. That holds for the renamed one too: Капуста белокочанная still sorts
        // between Говядина and Морковь.
        QCOMPARE(cell.data().toString(), shown);
    }

    // Each line is refused for its content. The name has 101 characters, one over the limit. The
    // words inf and nan need their own lines because Qt's text to number conversion accepts both
    // as valid doubles.
    void refusedEditIsReported_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("name longer than its 100 characters")
            << "naz" << QString(101, QChar(0x44F)) << "длиннее 100";
        QTest::newRow("calories that are not a number") << "cena"
                                                        << "много"
                                                        << "не является числом";
        QTest::newRow("calories of infinity") << "cena"
                                              << "inf"
                                              << "не является числом";
        QTest::newRow("calories that are nan") << "cena"
                                               << "nan"
                                               << "не является числом";
    }
    // A refused edit has to leave no trace: setData returns false, exactly one message is
    // reported, the dataset returns to Browse, and both the cell and the file keep the old value.
    void refusedEditIsReported()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        GridFixture::Kitchen k(freshKitchen());
        DatasetModel model;
        QStringList errors;
        model.setErrorHandler([&](const QString &m) { errors << m; });
        model.setColumns(ingredientColumns());
        model.setDataset(&k.ingr);
        const int row = rowOf(model, QStringLiteral("naz"), QStringLiteral("Капуста"));
        const QModelIndex cell = model.index(row, model.columnOf(field));
        const QString before = cell.data().toString();

        QVERIFY(!model.setData(cell, typed));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(message), qPrintable(errors.first()));
        QCOMPARE(k.ingr.state(), Dataset::State::Browse);
        QCOMPARE(cell.data().toString(), before);
        QCOMPARE(
            GridFixture::scalar(k.connection.fileName(), Fixture::kitchenPassword,
                                QStringLiteral("select count(*) from ingr where naz = 'Капуста' "
                                               "and cena = 27"))
                .toInt(),
            1);
    }

    // No error handler is set here, so the message must go to the error box. The recorder has to
    // exist before the edit in order to catch it.
    void refusedEditGoesToTheErrorBoxByDefault()
    {
        GridFixture::Kitchen k(freshKitchen());
        DatasetModel model;
        model.setColumns(ingredientColumns());
        model.setDataset(&k.ingr);
        Kovri::MessageRecorder boxes;
        QVERIFY(!model.setData(model.index(0, 0), QString(101, QLatin1Char('x'))));
        QCOMPARE(boxes.errors().size(), 1);
    }

    // The column shows a name taken from another table, but what gets written is the key behind
    // it. Setting key 2 through LookupKeyRole stores sem = 2 and the cell then reads Цихлиды. A
    // record without a family has a null key and an empty text.
    void lookupColumnEditsItsKey()
    {
        GridFixture::Aquarium aq(freshAquarium());
        DatasetModel model;
        model.setColumns(
            {DbGridColumn(QStringLiteral("Naz")), DbGridColumn(QStringLiteral("semmm"))});
        model.setDataset(&aq.a);
        const QModelIndex family = model.index(0, 1); // Ancistrus, no family
        QCOMPARE(family.data().toString(), QString());
        QVERIFY(family.data(DatasetModel::LookupKeyRole).isNull());
        QVERIFY(model.flags(family) & Qt::ItemIsEditable);
        QVERIFY(model.setData(family, 2, DatasetModel::LookupKeyRole));
        QCOMPARE(family.data().toString(), QStringLiteral("Цихлиды"));
        QCOMPARE(GridFixture::scalar(aq.connection.fileName(), Fixture::aquaPassword,
                                     QStringLiteral("select sem from a where aa = 4"))
                     .toInt(),
                 2);
        // the lookup's text itself is not a value to write
        QVERIFY(!model.setData(family, QStringLiteral("Карповые"), Qt::EditRole));
    }

    void readOnly_data()
    {
        QTest::addColumn<bool>("wholeGrid");
        QTest::newRow("grid read-only") << true;
        QTest::newRow("column read-only") << false;
    }
    // Covers both ways to block editing. With the whole grid read-only, column 0 is blocked as
    // well. With only cena blocked, column 0 must stay editable, hence the !wholeGrid in the last
    // comparison.
    void readOnly()
    {
        QFETCH(bool, wholeGrid);
        GridFixture::Kitchen k(freshKitchen());
        DatasetModel model;
        auto columns = ingredientColumns();
        if (!wholeGrid)
            columns[1].readOnlyColumn();
        model.setColumns(columns);
        model.setDataset(&k.ingr);
        model.setReadOnly(wholeGrid);
        const QModelIndex cena = model.index(0, 1);
        QVERIFY(!(model.flags(cena) & Qt::ItemIsEditable));
        // The flags only tell a view not to open an editor. The model must also refuse a direct
        // write, and do so without leaving the dataset in an edit state.
        QVERIFY(!model.setData(cena, QStringLiteral("1")));
        QCOMPARE(k.ingr.state(), Dataset::State::Browse);
        QCOMPARE(bool(model.flags(model.index(0, 0)) & Qt::ItemIsEditable), !wholeGrid);
    }

    void columnColours()
    {
        GridFixture::Kitchen k(freshKitchen());
        DatasetModel model;
        model.setColumns(recipeColumns());
        model.setDataset(&k.recept);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The field name is matched without regard to case: STR colours the column declared as
        // str. The call sends one dataChanged, and the neighbouring column keeps no colour of its
        // own.
        model.setColumnColours(QStringLiteral("STR"), QColor(Qt::yellow), QColor(Qt::darkBlue));
        QCOMPARE(changed.count(), 1);
        const QModelIndex cuisine = model.index(2, 1);
        QCOMPARE(cuisine.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
        QCOMPARE(cuisine.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkBlue));
        QVERIFY(!model.index(2, 0).data(Qt::BackgroundRole).isValid());
        model.setColumnColours(QStringLiteral("no such column"), Qt::red, Qt::red);
        // Invalid colours remove the earlier setting, after which the role returns no value at all
        // and the view uses its normal background.
        model.setColumnColours(QStringLiteral("str"), QColor(), QColor());
        QVERIFY(!cuisine.data(Qt::BackgroundRole).isValid());
    }

    void cellRuleByPicture()
    {
        const QString file = freshKitchen();
        {
            // The inner block ends this connection before the fixture opens the same file, so the
            // pictures are already there when the dataset loads.
            Connection c(QStringLiteral("pictures"));
            c.setFileName(file);
            c.setPassword(Fixture::kitchenPassword);
            c.open();
            c.exec(QStringLiteral("update ingr set pic = :pic where naz in ('Капуста', 'Соль')"),
                   {{QStringLiteral("pic"),
                     GridFixture::encoded(GridFixture::filled(4, 3, Qt::green), "BMP")}});
        }
        GridFixture::Kitchen k(file);
        DatasetModel model;
        model.setColumns(ingredientColumns());
        model.setDataset(&k.ingr);
        // The rule is asked per cell and fills in the background. It reads pic by row number
        // although pic is not among the model's columns. Rows 0 and 2 have no picture and become
        // pale green, rows 1 and 3 become white.
        model.setCellColourRule([&](int row, const QString &, QColor &background, QColor &) {
            background = Kovri::colourFromWindowsValue(
                model.isNullAt(row, QStringLiteral("pic")) ? 15990771 : 16777215);
        });
        // order by name: Говядина, Капуста, Морковь, Соль
        const QList<QColor> expected{QColor(243, 255, 243), Qt::white, QColor(243, 255, 243),
                                     Qt::white};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column)
                QCOMPARE(model.index(row, column).data(Qt::BackgroundRole).value<QBrush>().color(),
                         expected[row]);

        // a picture added later changes the row's colour
        k.ingr.setRecNo(1);
        // Row 0 starts without a picture. Once one is posted, the rule must be applied anew,
        // turning the row from pale green to white.
        k.ingr.edit();
        k.ingr.setBlob(QStringLiteral("pic"),
                       GridFixture::encoded(GridFixture::filled(2, 2, Qt::red), "BMP"));
        k.ingr.post();
        QCOMPARE(model.index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(Qt::white));
    }

    // These values keep red in the lowest byte and blue in the third. For example, 8404992 is 128
    // * 65536 + 64 * 256 + 0, which gives red 0, green 64 and blue 128. Reading it in the usual
    // RGB order would swap red and blue.
    void windowsColourOrder_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("red in the low byte") << qint64(255) << QColor(255, 0, 0);
        QTest::newRow("pale green") << qint64(15990771) << QColor(243, 255, 243);
        QTest::newRow("white") << qint64(16777215) << QColor(255, 255, 255);
        QTest::newRow("dark blue text") << qint64(8404992) << QColor(0, 64, 128);
    }
    void windowsColourOrder()
    {
        QFETCH(qint64, value);
        QFETCH(QColor, colour);
        QCOMPARE(Kovri::colourFromWindowsValue(value), colour);
        QCOMPARE(Kovri::windowsValueFromColour(colour), value);
    }

    void pictureFromBlob_data()
    {
        QTest::addColumn<QByteArray>("format");
        // The explicit QByteArray is needed: Qt Test stores a plain literal as a QString, which
        // would not match the type of the column.
        QTest::newRow("Windows bitmap") << QByteArray("BMP");
        QTest::newRow("JPEG") << QByteArray("JPEG");
        QTest::newRow("PNG") << QByteArray("PNG");
    }
    // The format is used only for encoding the blob. Nobody tells the model which one it is, so it
    // has to be recognised from the bytes.
    void pictureFromBlob()
    {
        QFETCH(QByteArray, format);
        const QString file = freshKitchen();
        {
            Connection c(QStringLiteral("pictures"));
            c.setFileName(file);
            c.setPassword(Fixture::kitchenPassword);
            c.open();
            c.exec(QStringLiteral("update ingr set pic = :pic where naz = 'Морковь'"),
                   {{QStringLiteral("pic"),
                     GridFixture::encoded(GridFixture::filled(16, 9, QColor(250, 120, 0)),
                                          format.constData())}});
        }
        GridFixture::Kitchen k(file);
        DatasetModel model;
        model.setColumns(
            {DbGridColumn(QStringLiteral("naz")), DbGridColumn(QStringLiteral("pic"))});
        model.setDataset(&k.ingr);
        QCOMPARE(model.index(2, 1).data(DatasetModel::KindRole).toInt(), int(Kind::BlobPicture));
        QCOMPARE(model.index(2, 1).data().toString(), QString());
        const QImage carrot = model.index(2, 1).data(Qt::DecorationRole).value<QImage>();
        QCOMPARE(carrot.size(), QSize(16, 9));
        // JPEG is lossy, so the colour in the middle of the picture may differ slightly from the
        // one drawn. Less than 8 steps in red and green is accepted.
        const QColor centre = carrot.pixelColor(8, 4);
        QVERIFY2(qAbs(centre.red() - 250) < 8 && qAbs(centre.green() - 120) < 8,
                 qPrintable(centre.name()));
        QVERIFY(!model.index(0, 1).data(Qt::DecorationRole).isValid());

        // the current row's picture is decoded once and follows a new picture
        k.ingr.setRecNo(3);
        // Record 3 is row 2. This call has the 16 by 9 picture decoded, so an outdated copy would
        // be noticed after the post below, where the size must be 5 by 5.
        QCOMPARE(model.pictureAt(2, 1).size(), QSize(16, 9));
        k.ingr.edit();
        k.ingr.setBlob(QStringLiteral("pic"),
                       GridFixture::encoded(GridFixture::filled(5, 5, Qt::red), "PNG"));
        k.ingr.post();
        QCOMPARE(model.pictureAt(2, 1).size(), QSize(5, 5));
    }

    void ratingFromImageList()
    {
        GridFixture::Kitchen k(freshKitchen());
        QList<QImage> ratings;
        // The width identifies the picture: grade 0 is 90 pixels wide and grade 5 is 95. Comparing
        // widths later shows which image was chosen, although all of them are plain white.
        for (int grade = 0; grade <= 5; ++grade)
            ratings << GridFixture::filled(90 + grade, 20, Qt::white);
        DatasetModel model;
        model.setColumns({DbGridColumn(QStringLiteral("naz")),
                          DbGridColumn(QStringLiteral("ocenka"), QStringLiteral("Рейтинг"), 100)
                              .imageList(ratings)});
        model.setDataset(&k.recept);
        const QList<int> grades{5, 4, 3, 0, 0};
        for (int row = 0; row < 5; ++row)
            QCOMPARE(model.index(row, 1).data(Qt::DecorationRole).value<QImage>().width(),
                     90 + grades[row]);
        QCOMPARE(model.index(0, 1).data().toString(), QString());
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));

        // a grade without its picture shows none
        k.recept.setRecNo(1);
        k.recept.edit();
        // The list holds pictures for grades 0 to 5, so 7 lies beyond its end and must give an
        // empty decoration instead of the nearest picture.
        k.recept.setValue(QStringLiteral("ocenka"), 7);
        k.recept.post();
        QVERIFY(!model.index(0, 1).data(Qt::DecorationRole).isValid());
    }

    // A bar in the title splits it into two levels. Жесткость|min gives the upper title Жесткость
    // and the column's own title min. Without a bar the whole text is the column's title and the
    // upper one is empty.
    void headerTitles()
    {
        DatasetModel model;
        model.setColumns({DbGridColumn(QStringLiteral("GHSodm"), QStringLiteral("Жесткость|min")),
                          DbGridColumn(QStringLiteral("Naz"), QStringLiteral("Название (лат)"))});
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("min"));
        QCOMPARE(model.headerData(0, Qt::Horizontal, DatasetModel::UpperTitleRole).toString(),
                 QStringLiteral("Жесткость"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Название (лат)"));
        QCOMPARE(model.headerData(1, Qt::Horizontal, DatasetModel::UpperTitleRole).toString(),
                 QString());
        QCOMPARE(model.rowCount(), 0); // no dataset: no rows, still the columns
    }
};

QTEST_MAIN(TestDatasetModel)
#include "tst_datasetmodel.moc"
