/*
 * Exercises DatasetGrid bound to a Dataset over small recipe and aquarium database files, driving
 * it with real mouse, key and menu events. A typical test opens a fixture, gets a visible grid
 * from shown(), acts on either the grid or the dataset, and then checks the other side, so the
 * two-way link between current row and current record is covered in both directions. Tests that
 * write also query the database file by its name, which tells a posted change from one held only
 * in memory. The fixture has to be declared before the grid, since the grid is given a plain
 * pointer to its dataset. Rows count from 0 and record numbers from 1 throughout.
 */
#include "controls/datasetgrid.h"
#include "tests/controls/gridfixtures.h"

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Kovri;

// QtTest runs the private slots as tests; a slot ending in _data fills the table for the slot it
// is named after, which then runs once per row. Only m_files is shared between tests, so none may
// count on what another one left in a grid or dataset.
class TestDatasetGrid : public QObject
{
    Q_OBJECT

    GridFixture::FreshFiles m_files;

    // Tests that change data rely on the starting content: both insert tests expect three rows in
    // str at first, although each of them adds and deletes rows. A path to an already altered file
    // would break their counts.
    QString freshKitchen() { return m_files.kitchen(); }
    QString freshAquarium() { return m_files.aquarium(); }
    // Runs the query from the file name and password instead of through the test's Dataset, so the
    // number reflects what was written to the database. A result that is not a number comes back
    // as 0, because toInt() gives 0 on failure.
    static int count(const QString &file, const QString &password, const QString &sql)
    {
        return GridFixture::scalar(file, password, sql).toInt();
    }

    // Builds the grid in the order the tests depend on: error handler, columns, dataset, size,
    // show. The caller owns the grid but the dataset is only referred to, so the dataset must live
    // longer; locals are destroyed in reverse order, which makes declaring the fixture first
    // sufficient.
    static std::unique_ptr<DatasetGrid> shown(Dataset &ds, std::vector<DbGridColumn> columns,
                                              QSize size = QSize(640, 260))
    {
        auto grid = std::make_unique<DatasetGrid>();
        grid->setObjectName(QStringLiteral("DBGridEh1"));
        // Any error the grid reports fails the running test. QFAIL returns from this lambda only,
        // so the test body goes on after the failure is recorded. A test that expects errors has
        // to replace the handler, as errorsOfMovesAreReported does.
        grid->setErrorHandler([](const QString &m) { QFAIL(qPrintable(m)); });
        grid->setColumns(std::move(columns));
        grid->setDataset(&ds);
        grid->resize(size);
        grid->show();
        // Clicks and key presses need a window that is really on screen. If it does not appear in
        // time the caller gets null, so callers check the pointer before using it.
        if (!QTest::qWaitForWindowExposed(grid.get()))
            return nullptr;
        return grid;
    }
    static std::vector<DbGridColumn> recipeColumns()
    {
        // Section numbers in the tests follow this order: titleClickSorts clicks 0 and 3 as
        // sortable columns and 1 as an unsortable one. Moving or inserting a column here means
        // changing those numbers.
        return {DbGridColumn(QStringLiteral("naz"), QStringLiteral("Название рецепта"), 160),
                DbGridColumn(QStringLiteral("str"), QStringLiteral("Кухня"), 100).unsortable(),
                DbGridColumn(QStringLiteral("tipbl"), QStringLiteral("Блюдо"), 100).unsortable(),
                DbGridColumn(QStringLiteral("ocenka"), QStringLiteral("Рейтинг"), 60)};
    }
    static std::vector<DbGridColumn> fishColumns()
    {
        // The part of a title before the bar is the upper caption and the part after it the lower
        // one; neighbours with the same upper caption form a group. twoLevelTitles_data names
        // positions 4 to 9 from this list, and Razmer, last and hidden, stands for columns out of
        // sight.
        return {DbGridColumn(QStringLiteral("Naz"), QStringLiteral("Название (лат)"), 150),
                DbGridColumn(QStringLiteral("Rus"), QStringLiteral("Русское название"), 120),
                DbGridColumn(QStringLiteral("semmm"), QStringLiteral("Семейство"), 90),
                DbGridColumn(QStringLiteral("pitanie"), QStringLiteral("Корм"), 60),
                DbGridColumn(QStringLiteral("GHSodm"), QStringLiteral("Жесткость|min"), 40),
                DbGridColumn(QStringLiteral("GHSod"), QStringLiteral("Жесткость|max"), 40),
                DbGridColumn(QStringLiteral("PHSodm"), QStringLiteral("PH|min"), 40),
                DbGridColumn(QStringLiteral("PHSod"), QStringLiteral("PH|max"), 40),
                DbGridColumn(QStringLiteral("Tsodm"), QStringLiteral("Температура|min"), 45),
                DbGridColumn(QStringLiteral("Tsod"), QStringLiteral("Температура|max"), 45),
                DbGridColumn(QStringLiteral("Razmer"), QStringLiteral("Размер"), 50).hidden()};
    }
    // Reads the field from every record in the dataset's present order, so comparing the list
    // checks sorting and filtering at once. Values are fetched by row index from a const dataset,
    // which leaves the current record where it is.
    static QStringList column(const Dataset &ds, const QString &field)
    {
        QStringList out;
        for (int i = 0; i < ds.recordCount(); ++i)
            out << ds.valueAt(i, field).toString();
        return out;
    }
    static void clickTitle(DatasetGrid &grid, int section)
    {
        // The point is given in viewport coordinates, so sideways scrolling is accounted for. Four
        // pixels above the bottom edge lies in the lower row of a two-level header, which belongs
        // to one column, and not in the upper caption spanning several.
        QHeaderView *h = grid.horizontalHeader();
        const QPoint at(h->sectionViewportPosition(section) + h->sectionSize(section) / 2,
                        h->height() - 4);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }
    // The editor open in the grid; a closed one may linger until deleted.
    template <typename Editor> static Editor *openEditor(const DatasetGrid &grid)
    {
        // findChildren also returns editors that are closed but still waiting for deletion, hence
        // the visibility test. Null means that no editor of this type is open, which
        // typingEditsACell uses to prove that a read-only cell refuses to open one.
        for (Editor *e : grid.findChildren<Editor *>())
            if (e->isVisible())
                return e;
        return nullptr;
    }
    // Typed one key at a time, as keyClicks does, but for any letters.
    static void type(QWidget *widget, const QString &text)
    {
        // The letter travels as the event's text with an unknown key code, which is enough for a
        // line edit to insert it. Needed for the Cyrillic names typed in the insert tests.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    static void clickCell(DatasetGrid &grid, int row, int column)
    {
        // visualRect() gives viewport coordinates, the same ones the click is sent in. The cell
        // must be scrolled into view, otherwise the centre of its rectangle falls outside the
        // viewport and the click misses it.
        const QRect r = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    // Runs once before the tests and fixes the default locale, so number texts such as 31.5
    // compare the same on any machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void selectionFollowsDataset_data()
    {
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("row");
        QTest::newRow("record number") << 0 << 2;
        QTest::newRow("last") << 1 << 4;
        QTest::newRow("found by name") << 2 << 3;
        QTest::newRow("sorted: the first row") << 3 << 0;
    }
    void selectionFollowsDataset()
    {
        QFETCH(int, move);
        QFETCH(int, row);
        GridFixture::Kitchen k(freshKitchen());
        auto grid = shown(k.recept, recipeColumns());
        QVERIFY(grid);
        QCOMPARE(grid->currentIndex().row(), 0);
        // Leaves the first row before the step under test. Without this the sorted case, which
        // expects row 0, would pass even if sorting did not move the current record at all.
        k.recept.setRecNo(2);
        switch (move) {
        case 0:
            k.recept.setRecNo(3);
            break;
        case 1:
            k.recept.last();
            break;
        case 2:
            // Searches by the key field, not by position: the record whose recept is 4 is the
            // fourth one, hence row 3 in the table above.
            k.recept.locate(QStringLiteral("recept"), 4);
            break;
        default:
            k.recept.sortBy(QStringLiteral("ocenka"), false);
        }
        // The current index, the selection and currentRow() are separate pieces of state and may
        // drift apart. Requiring exactly one selected row also catches an old row left selected
        // after the move.
        QCOMPARE(grid->currentIndex().row(), row);
        QVERIFY(grid->selectionModel()->isRowSelected(row, QModelIndex()));
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(grid->currentRow(), row);
    }

    void datasetFollowsSelection_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("recNo");
        QTest::newRow("click on the fourth row") << 0 << 4;
        QTest::newRow("Down key") << 1 << 2;
        QTest::newRow("Ctrl+End") << 2 << 5;
        // The edge case: there is nothing above row 0, so the record stays at 1 and the test
        // expects no signal from either side.
        QTest::newRow("Up on the first row") << 3 << 1;
        QTest::newRow("Page Down") << 4 << 5;
    }
    void datasetFollowsSelection()
    {
        QFETCH(int, action);
        QFETCH(int, recNo);
        GridFixture::Kitchen k(freshKitchen());
        auto grid = shown(k.recept, recipeColumns());
        QVERIFY(grid);
        // The spies are attached after the grid is shown, so the signals sent while it was first
        // being bound are not counted.
        QSignalSpy moves(&k.recept, &Dataset::currentChanged);
        QSignalSpy selections(grid->selectionModel(), &QItemSelectionModel::currentRowChanged);
        switch (action) {
        case 0:
            clickCell(*grid, 3, 1);
            break;
        case 1:
            QTest::keyClick(grid.get(), Qt::Key_Down);
            break;
        case 2:
            QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
            break;
        case 3:
            QTest::keyClick(grid.get(), Qt::Key_Up);
            break;
        default:
            QTest::keyClick(grid.get(), Qt::Key_PageDown);
        }
        // For the click on the fourth row, recNo is 4 and the grid row 3, with one signal on each
        // side. A second signal would mean that the dataset's answer to the grid's move had been
        // taken for a new move.
        QCOMPARE(k.recept.recNo(), recNo);
        // one move each way, and no echo back
        QCOMPARE(moves.count(), recNo == 1 ? 0 : 1);
        QCOMPARE(selections.count(), recNo == 1 ? 0 : 1);
        QCOMPARE(grid->currentIndex().row(), recNo - 1);
    }

    void detailGridFollowsMaster()
    {
        GridFixture::Kitchen k(freshKitchen());
        Dataset izm(QStringLiteral("izm"), &k.connection);
        izm.setSql(QStringLiteral("select * from izm"));
        izm.open();
        Dataset sost(QStringLiteral("sost"), &k.connection);
        sost.setSql(QStringLiteral("select * from sostav"));
        // The sostav rows hold keys; the two lookups turn them into the names shown under ing and
        // ism, taken from the naz field of ingr and izm. The izm dataset is opened before sost so
        // that its rows are there to look up.
        sost.addLookup(QStringLiteral("ing"), &k.ingr, QStringLiteral("ingr"),
                       QStringLiteral("ingr"), QStringLiteral("naz"));
        sost.addLookup(QStringLiteral("ism"), &izm, QStringLiteral("izm"), QStringLiteral("izm"),
                       QStringLiteral("naz"));
        // Ties the composition to the current recipe through the recept field. From here a move in
        // recept changes which sost rows are present, with no call made on the second grid.
        sost.setMaster(&k.recept, QStringLiteral("recept"));
        sost.open();
        auto recipes = shown(k.recept, recipeColumns());
        auto composition = shown(
            sost, {DbGridColumn(QStringLiteral("ing"), QStringLiteral("Название ингредиента")),
                   DbGridColumn(QStringLiteral("kolvo"), QStringLiteral("Дозировка|кол.")),
                   DbGridColumn(QStringLiteral("ism"), QStringLiteral("Дозировка|ед. измерения"))});
        QVERIFY(recipes && composition);
        QCOMPARE(composition->model()->rowCount(), 2);
        // This recipe has two ingredients, just like the first one, so the row count alone would
        // not show that the detail was reloaded. The names checked next do.
        clickCell(*recipes, 2, 0); // Гуляш
        QCOMPARE(composition->model()->rowCount(), 2);
        QCOMPARE(composition->model()->index(1, 0).data().toString(), QStringLiteral("Морковь"));
        QCOMPARE(composition->model()->index(1, 2).data().toString(), QStringLiteral("шт."));
        // New detail rows start from the first one, whatever was current under the previous
        // recipe.
        QCOMPARE(composition->currentIndex().row(), 0);
        clickCell(*recipes, 4, 0); // Старый рецепт
        QCOMPARE(composition->model()->rowCount(), 1);
        QCOMPARE(composition->model()->index(0, 0).data().toString(), QStringLiteral("Соль"));
    }

    void titleClickSorts()
    {
        GridFixture::Kitchen k(freshKitchen());
        auto grid = shown(k.recept, recipeColumns());
        QVERIFY(grid);
        // Counts clicks on titles whether or not they lead to a sort, which is what separates the
        // unsortable column from a click that went unnoticed.
        QSignalSpy titles(grid.get(), &DatasetGrid::titleClicked);
        QHeaderView *header = grid->horizontalHeader();

        clickTitle(*grid, 0);
        QCOMPARE(column(k.recept, QStringLiteral("naz")),
                 QStringList({"Гуляш", "Старый рецепт", "Харчо", "Щи", "Щи"}));
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(grid->currentIndex().row(), 0);

        // A second click on the same title reverses the order: the list goes from Гуляш first to
        // Щи first. The two recipes named Щи stay next to each other either way.
        clickTitle(*grid, 0);
        QCOMPARE(column(k.recept, QStringLiteral("naz")),
                 QStringList({"Щи", "Щи", "Харчо", "Старый рецепт", "Гуляш"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QVERIFY(!grid->sortAscending());

        clickTitle(*grid, 3); // another column starts ascending
        QCOMPARE(column(k.recept, QStringLiteral("ocenka")),
                 QStringList({"0", "0", "3", "4", "5"}));
        QCOMPARE(header->sortIndicatorSection(), 3);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(grid->sortField(), QStringLiteral("ocenka"));

        // Takes the recept keys because naz and ocenka both contain repeated values, two Щи and
        // two zeros. A swap within such a pair would not show in those columns.
        const QStringList before = column(k.recept, QStringLiteral("recept"));
        clickTitle(*grid, 1); // not sortable: only told
        QCOMPARE(column(k.recept, QStringLiteral("recept")), before);
        QCOMPARE(header->sortIndicatorSection(), 3);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        // Four clicks so far: section 0 twice, then 3, then 1. The last one is reported with its
        // field name str although the order and the sort indicator stayed as they were.
        QCOMPARE(titles.count(), 4);
        QCOMPARE(titles.last().at(0).toString(), QStringLiteral("str"));

        // With title sorting off even a sortable title leaves the order alone, so the keys still
        // match the list taken after the sort by ocenka.
        grid->setTitleSorting(false);
        clickTitle(*grid, 0);
        QCOMPARE(column(k.recept, QStringLiteral("recept")), before);
    }

    void twoLevelTitles_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("hardness min") << "GHSodm" << 4 << 5 << "Жесткость"
                                      << "min";
        QTest::newRow("hardness max") << "GHSod" << 4 << 5 << "Жесткость"
                                      << "max";
        QTest::newRow("pH max") << "PHSod" << 6 << 7 << "PH"
                                << "max";
        QTest::newRow("temperature min") << "Tsodm" << 8 << 9 << "Температура"
                                         << "min";
        // A column outside any group is expected to give -1 for both ends and an empty upper
        // caption, while its lower caption holds the whole title. The hidden column below gives
        // the same answer.
        QTest::newRow("one-level title") << "Rus" << -1 << -1 << ""
                                         << "Русское название";
        QTest::newRow("hidden column") << "Razmer" << -1 << -1 << ""
                                       << "Размер";
    }
    void twoLevelTitles()
    {
        QFETCH(QString, field);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        GridFixture::Aquarium aq(freshAquarium());
        auto grid = shown(aq.a, fishColumns(), QSize(760, 240));
        QVERIFY(grid);
        DbGridHeader *header = grid->titleHeader();
        const int section = grid->columnOf(field);
        // The first and last of a group are visual positions, which is why they go through
        // logicalIndex() before a section is asked for its size. For GHSodm the pair is 4 and 5.
        QCOMPARE(header->groupOf(section), std::make_pair(first, last));
        QCOMPARE(header->upperCaption(section), upper);
        QCOMPARE(header->lowerCaption(section), lower);
        // Two levels are a property of the whole header: it is two rows high even when the column
        // under test, such as Rus, has a single title.
        QVERIFY(header->isTwoLevel());
        QCOMPARE(header->height(), 2 * header->rowHeight());
        if (first >= 0) {
            // The upper caption covers the whole group, from the left edge of its first section
            // and as wide as both together. Asked from either member the rectangle must be the
            // same, or the caption would be painted differently for each half.
            const QRect span = header->upperRect(section);
            QCOMPARE(span.left(), header->sectionViewportPosition(header->logicalIndex(first)));
            QCOMPARE(span.width(), header->sectionSize(header->logicalIndex(first)) +
                                       header->sectionSize(header->logicalIndex(last)));
            QCOMPARE(header->upperRect(header->logicalIndex(last)), span);
        }
    }

    void groupsAcrossHiddenColumns()
    {
        GridFixture::Aquarium aq(freshAquarium());
        auto grid =
            shown(aq.a, {DbGridColumn(QStringLiteral("Naz"), QStringLiteral("Название (лат)")),
                         DbGridColumn(QStringLiteral("PHSodm"), QStringLiteral("PH|min")),
                         DbGridColumn(QStringLiteral("Razmer"), QStringLiteral("Размер")).hidden(),
                         DbGridColumn(QStringLiteral("PHSod"), QStringLiteral("PH|max")),
                         DbGridColumn(QStringLiteral("Tsodm"), QStringLiteral("Температура|min"))});
        QVERIFY(grid);
        DbGridHeader *header = grid->titleHeader();
        // PHSodm and PHSod sit at 1 and 3 with the hidden Razmer at 2. The pair spans the hidden
        // position, so code that walks from first to last has to expect hidden sections in
        // between.
        QCOMPARE(header->groupOf(1), std::make_pair(1, 3)); // a hidden column does not part them
        QCOMPARE(header->groupOf(4), std::make_pair(4, 4)); // another caption starts a group
        // Once Razmer is visible it stands between the two PH columns, and each becomes a group of
        // its own, (1, 1) and (3, 3), with the same caption repeated.
        grid->setColumnVisible(QStringLiteral("Razmer"), true);
        QCOMPARE(header->groupOf(1), std::make_pair(1, 1));
        QCOMPARE(header->groupOf(3), std::make_pair(3, 3));

        // no upper captions left in sight: one title row
        grid->setColumnVisible(QStringLiteral("PHSodm"), false);
        grid->setColumnVisible(QStringLiteral("PHSod"), false);
        grid->setColumnVisible(QStringLiteral("Tsodm"), false);
        QVERIFY(!header->isTwoLevel());
        QCOMPARE(header->height(), header->rowHeight());
    }

    // Fitted columns: each as wide as its title and values ask, the first
    // text column taking the room left; short of room every column stays in
    // view with at least its title; only when even the titles do not fit
    // does the grid scroll sideways.
    void fittedColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("room to spare") << 900 << false;
        QTest::newRow("short of room") << 640 << false;
        QTest::newRow("not even the titles") << 200 << true;
    }
    void fittedColumns()
    {
        QFETCH(int, width);
        QFETCH(bool, scrolls);
        GridFixture::Aquarium aq(freshAquarium());
        auto grid = shown(aq.a, fishColumns(), QSize(width, 240));
        QVERIFY(grid);
        grid->setColumnFitting(true);
        // Naz, the first text column, is the one that takes the spare width.
        QCOMPARE(grid->stretchColumn(), 0);
        QHeaderView *header = grid->horizontalHeader();
        const QFontMetrics metrics(grid->font());
        // Hidden columns are left out because they take no room; the sum is compared with the
        // viewport width to show that there is neither a gap on the right nor an overflow.
        auto widthsTotal = [&] {
            int total = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    total += grid->columnWidth(c);
            return total;
        };
        // Polled because the fit may finish only after events have been handled. The exact width
        // check that follows relies on this wait.
        QTRY_COMPARE(grid->horizontalScrollBar()->isVisible(), scrolls);
        if (!scrolls)
            QCOMPARE(widthsTotal(), grid->viewport()->width());
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            // The title is never cut.
            QVERIFY2(grid->columnWidth(c) >= header->sectionSizeHint(c),
                     qPrintable(grid->model()->headerData(c, Qt::Horizontal).toString()));
            // Only the widest row of the table promises whole values. At 640 the columns may be
            // narrower than their values as long as the titles fit, which was checked just above.
            if (width < 900)
                continue;
            // With room, no value is cut either.
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                const QString text = grid->model()->index(r, c).data().toString();
                // Strictly greater, since a cell needs some margin besides its text. The text
                // itself is given as the failure message, so the cut value can be identified.
                QVERIFY2(grid->columnWidth(c) > metrics.horizontalAdvance(text), qPrintable(text));
            }
        }
        // An upper caption over its group is whole.
        auto *titles = static_cast<DbGridHeader *>(header);
        const int t = grid->columnOf(QStringLiteral("Tsodm"));
        QVERIFY(titles->upperRect(t).width() >
                metrics.horizontalAdvance(QStringLiteral("Температура")));
        // Wider or narrower, the columns follow.
        grid->resize(width + 150, 240);
        // Comparing with the larger of the two numbers amounts to asking that the columns reach at
        // least the viewport width. That suits the scrolling case as well, where 200 grows to 350
        // and the titles may still be wider than the view; the other cases must match exactly.
        QTRY_COMPARE(widthsTotal(), std::max(grid->viewport()->width(), widthsTotal()));
        if (!scrolls)
            QCOMPARE(widthsTotal(), grid->viewport()->width());
    }

    // Read again, fitted rows start at the left edge; a move of the record
    // from elsewhere (a filter, a card, another grid) keeps the grid where
    // the user scrolled it; a width the user gives a
    // column stays through a new fit.
    void fittedGridScrollsAndKeepsUserWidths()
    {
        GridFixture::Aquarium aq(freshAquarium());
        // Narrow enough that not even the titles fit, so there is a sideways range to scroll in.
        // The wait below makes sure the range exists before the bar is moved to its end.
        auto grid = shown(aq.a, fishColumns(), QSize(200, 240));
        QVERIFY(grid);
        grid->setColumnFitting(true);
        QScrollBar *sideways = grid->horizontalScrollBar();
        QTRY_VERIFY(sideways->maximum() > 0);
        sideways->setValue(sideways->maximum());
        aq.a.next();
        QCOMPARE(aq.a.recNo(), 2);
        // A move made through the dataset still has to select the new row, and bringing that row
        // into view must not shift the grid sideways. Only the requery that follows resets the
        // position.
        QCOMPARE(sideways->value(), sideways->maximum());
        aq.a.requery();
        QTRY_COMPARE(sideways->value(), 0);

        grid->resize(900, 240);
        const int rus = grid->columnOf(QStringLiteral("Rus"));
        // Makes sure the fit by itself gives this column less than 200. Otherwise finding 200 at
        // the end would not prove that the user's width was kept.
        QTRY_VERIFY(grid->columnWidth(rus) < 200);
        // What a drag of the title's edge does.
        grid->horizontalHeader()->resizeSection(rus, 200);
        // Both a fresh read and a new grid width call for another fit, and the width set by hand
        // has to outlast the two of them.
        aq.a.requery();
        grid->resize(800, 240);
        // Gives a postponed fit time to run. Checked at once, the width could still be 200 simply
        // because nothing had been recalculated yet.
        QTest::qWait(20);
        QCOMPARE(grid->columnWidth(rus), 200);
    }

    void hiddenColumnsAndWidthsSurviveReopening()
    {
        GridFixture::Aquarium aq(freshAquarium());
        auto grid = shown(aq.a, fishColumns());
        QVERIFY(grid);
        const int razmer = grid->columnOf(QStringLiteral("Razmer"));
        QVERIFY(grid->isColumnHidden(razmer));
        QVERIFY(!grid->isColumnVisible(QStringLiteral("Razmer")));
        QCOMPARE(grid->columnWidth(0), 150);
        grid->setColumnWidth(1, 133);
        grid->setColumnVisible(QStringLiteral("semmm"), false);

        // Sorting, reading again and reopening each renew the rows under the grid. Width 133 and
        // the two hidden columns were set before that and must not fall back to what fishColumns()
        // declares.
        grid->sortByField(QStringLiteral("Rus"), true);
        aq.a.requery();
        aq.a.close();
        aq.a.open();
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(grid->columnWidth(1), 133);
        QVERIFY(grid->isColumnHidden(razmer));
        QVERIFY(grid->isColumnHidden(grid->columnOf(QStringLiteral("semmm"))));

        grid->setColumnVisible(QStringLiteral("Razmer"), true);
        QVERIFY(grid->isColumnVisible(QStringLiteral("Razmer")));
        // 50 is the width declared for Razmer in fishColumns(); a column that was hidden from the
        // start gets it when shown, instead of a zero or default width.
        QCOMPARE(grid->columnWidth(razmer), 50);
        QCOMPARE(grid->model()->index(1, razmer).data().toString(), QStringLiteral("5"));
    }

    void footerFollowsCurrentRow()
    {
        GridFixture::Aquarium aq(freshAquarium());
        auto grid = shown(aq.a, fishColumns(), QSize(700, 110));
        QVERIFY(grid);
        QVERIFY(!grid->footer()->isVisible());
        grid->setFooterVisible(true);
        // The first name is the column the text stands under and the second the field it is read
        // from, so the Russian name appears below the Latin one. With a single name, as for GHSod,
        // the column shows its own field.
        grid->setFooterCurrentValue(QStringLiteral("Naz"), QStringLiteral("Rus"));
        grid->setFooterCurrentValue(QStringLiteral("GHSod"));
        // The text comes from a function and not from a fixed string. It refers to aq by
        // reference, so the fixture must still exist whenever the footer asks for it.
        grid->setFooterText(QStringLiteral("Tsod"),
                            [&] { return QString::number(aq.a.recordCount()); });

        QCOMPARE(grid->footerText(QStringLiteral("Naz")), QStringLiteral("Анциструс"));
        QCOMPARE(grid->footerText(QStringLiteral("GHSod")), QStringLiteral("20"));
        QCOMPARE(grid->footerText(QStringLiteral("Tsod")), QStringLiteral("4"));
        QCOMPARE(grid->footerText(QStringLiteral("Rus")), QString());
        aq.a.next();
        QCOMPARE(grid->footerText(QStringLiteral("Naz")), QStringLiteral("Данио рерио"));
        // The previous move came from the dataset and this one comes from the grid's own keys; the
        // footer has to follow both.
        QTest::keyClick(grid.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid->footerText(QStringLiteral("Naz")), QStringLiteral("Скалярия"));
        QCOMPARE(grid->footerText(QStringLiteral("GHSod")), QStringLiteral("15"));

        // the footer takes its own room under the rows: the current row is
        // scrolled into view above it, also after a resize
        for (const QSize size : {QSize(700, 110), QSize(520, 100)}) {
            grid->resize(size);
            // Lets the resize be carried out before any geometry is read.
            QCoreApplication::processEvents();
            const QRect viewport = grid->viewport()->geometry();
            const QRect footer = grid->footer()->geometry();
            QVERIFY(grid->footer()->isVisible());
            // QRect::bottom() is the last pixel inside the rectangle, so adding 1 means the footer
            // starts directly under the viewport with neither gap nor overlap.
            QCOMPARE(footer.top(), viewport.bottom() + 1);
            QCOMPARE(footer.right(), viewport.right());
            QCOMPARE(footer.height(), grid->footer()->sizeHint().height());
            grid->scrollTo(grid->currentIndex());
            const QRect last = grid->visualRect(grid->currentIndex());
            QVERIFY2(
                last.bottom() < grid->viewport()->height(),
                qPrintable(
                    QStringLiteral("%1 / %2").arg(last.bottom()).arg(grid->viewport()->height())));
        }
        const int withFooter = grid->viewport()->height();
        grid->setFooterVisible(false);
        // Hiding the footer gives back exactly the height it took, so the rows regain the full
        // viewport.
        QCOMPARE(grid->viewport()->height(), withFooter + grid->footer()->sizeHint().height());
        QVERIFY(!grid->footer()->isVisible());
    }

    void insertAndDeleteThroughTheGrid()
    {
        GridFixture::Kitchen k(freshKitchen());
        const QString file = k.connection.fileName();
        const QString sql = QStringLiteral("select count(*) from str");
        auto grid = shown(
            k.str, {DbGridColumn(QStringLiteral("tipkuhni"), QStringLiteral("Тип кухни"), 200)});
        QVERIFY(grid);
        int asked = 0;
        bool answer = false;
        // Stands in for the question to the user. Both variables are captured by reference, so the
        // test can change the answer later and count how often it was asked.
        grid->setDeleteConfirmation([&](QWidget *) {
            ++asked;
            return answer;
        });

        QTest::keyClick(grid.get(), Qt::Key_Insert); // not allowed yet
        QCOMPARE(grid->model()->rowCount(), 3);
        grid->setRowInsertAllowed(true);
        grid->setRowDeleteAllowed(true);

        QTest::keyClick(grid.get(), Qt::Key_Insert);
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(k.str.state(), Dataset::State::Insert);
        // The new row is appended after the three existing ones and becomes current at index 3,
        // with its editor already open, so typing can start without another key.
        QCOMPARE(grid->currentIndex().row(), 3);
        auto *editor = openEditor<QLineEdit>(*grid);
        QVERIFY(editor && editor->isVisible());
        // The column is declared with a caption and a width of 200 only, so the limit of 30
        // characters has to come from the dataset's field.
        QCOMPARE(editor->maxLength(), 30);
        type(editor, QStringLiteral("Французская"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor is committed after its own key handling
        QCOMPARE(k.str.state(), Dataset::State::Browse);
        // The state alone would not show that the row was stored; the count read from the file
        // does.
        QCOMPARE(count(file, Fixture::kitchenPassword, sql), 4);
        QCOMPARE(k.str.recNo(), 4);
        QCOMPARE(grid->currentIndex().row(), 3);
        QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("Французская"));

        // a new row left empty is dropped
        QTest::keyClick(grid.get(), Qt::Key_Insert);
        QCOMPARE(grid->model()->rowCount(), 5);
        editor = openEditor<QLineEdit>(*grid);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        // Escape closes the editor first and the empty row goes afterwards, hence the polling. The
        // file still has four rows, as the fifth was never written.
        QTRY_COMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(k.str.state(), Dataset::State::Browse);
        QCOMPARE(count(file, Fixture::kitchenPassword, sql), 4);

        k.str.setRecNo(1);
        // The answer is still no: the question is asked once and nothing is deleted. With the
        // answer changed to yes, the same key removes the record, here Русская.
        QTest::keyClick(grid.get(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(asked, 1);
        QCOMPARE(count(file, Fixture::kitchenPassword, sql), 4);
        answer = true;
        QTest::keyClick(grid.get(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(asked, 2);
        QCOMPARE(count(file, Fixture::kitchenPassword, sql), 3);
        QCOMPARE(count(file, Fixture::kitchenPassword,
                       QStringLiteral("select count(*) from str where tipkuhni = 'Русская'")),
                 0);
        QCOMPARE(grid->model()->rowCount(), 3);

        // Read-only overrides the insert and delete permissions granted earlier. The counter
        // staying at 2 shows that the user is not even asked.
        grid->setReadOnly(true);
        QTest::keyClick(grid.get(), Qt::Key_Insert);
        QTest::keyClick(grid.get(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(asked, 2);
        QCOMPARE(k.str.state(), Dataset::State::Browse);
    }

    // A grid that appends and deletes rows offers both on its context menu
    // (the right button or the Menu key), with their keys shown.
    void contextMenuAppendsAndDeletes()
    {
        GridFixture::Kitchen k(freshKitchen());
        const QString file = k.connection.fileName();
        const QString sql = QStringLiteral("select count(*) from str");
        auto grid = shown(
            k.str, {DbGridColumn(QStringLiteral("tipkuhni"), QStringLiteral("Тип кухни"), 200)});
        QVERIFY(grid);
        grid->setRowInsertAllowed(true);
        grid->setRowDeleteAllowed(true);
        grid->setDeleteConfirmation([](QWidget *) { return true; });
        auto openMenu = [&grid] {
            // Sent as if from the Menu key. The event is delivered synchronously and the popup is
            // looked up right after, so this works only while the grid opens its menu without
            // waiting for it to close.
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(10, 10),
                                    grid->viewport()->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(grid->viewport(), &event);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu;
        };
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QStringList items;
        for (QAction *a : menu->actions())
            items << a->text() + QLatin1Char('\t') +
                         a->shortcut().toString(QKeySequence::NativeText);
        QCOMPARE(items, (QStringList{QStringLiteral("Добавить\tIns"),
                                     QStringLiteral("Удалить\tCtrl+Del")}));
        // Chooses the command with a real click inside the menu, at the centre of the item's
        // rectangle. The order checked above matters here: 0 adds a row and 1 deletes it.
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().at(0)).center());
        QTRY_COMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(k.str.state(), Dataset::State::Insert);
        auto *editor = openEditor<QLineEdit>(*grid);
        QVERIFY(editor);
        type(editor, QStringLiteral("Грузинская"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(count(file, Fixture::kitchenPassword, sql), 4);

        menu = openMenu();
        QVERIFY(menu);
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().at(1)).center());
        QTRY_COMPARE(count(file, Fixture::kitchenPassword, sql), 3);

        // Read-only, the commands are there but do nothing.
        grid->setReadOnly(true);
        // The menu is opened anew because the enabled state has to reflect the read-only flag just
        // set.
        menu = openMenu();
        QVERIFY(menu);
        QVERIFY(!menu->actions().at(0)->isEnabled());
        QVERIFY(!menu->actions().at(1)->isEnabled());
        // An open popup takes mouse and keyboard input, so it is closed before the grid is
        // destroyed.
        menu->close();
    }

    void typingEditsACell()
    {
        GridFixture::Kitchen k(freshKitchen());
        auto grid = shown(
            k.ingr,
            {DbGridColumn(QStringLiteral("naz"), QStringLiteral("Название ингредиента"), 200)
                 .readOnlyColumn(),
             DbGridColumn(QStringLiteral("cena"), QStringLiteral("Ккал на 100гр"), 90),
             DbGridColumn(QStringLiteral("tiping"), QStringLiteral("Тип"), 90).readOnlyColumn()});
        QVERIFY(grid);
        // Setting the grid's index also moves the dataset: row 1 becomes record 2, confirmed below
        // even though no editor opens.
        grid->setCurrentIndex(grid->model()->index(1, 0)); // Капуста
        QTest::keyClick(grid.get(), Qt::Key_F2);
        QVERIFY(!openEditor<QLineEdit>(*grid)); // the name is read-only here
        QCOMPARE(k.ingr.recNo(), 2);

        grid->setCurrentIndex(grid->model()->index(1, 1));
        QTest::keyClick(grid.get(), Qt::Key_F2);
        auto *editor = openEditor<QLineEdit>(*grid);
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("27"));
        // Selects the old 27 so that the typed text replaces it instead of being added to it.
        editor->selectAll();
        // Typed with a decimal comma, yet stored as the number 31.5 and displayed with a point.
        // The query finds a row only if the text was converted properly.
        QTest::keyClicks(editor, QStringLiteral("31,5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor is committed after its own key handling
        QCOMPARE(count(k.connection.fileName(), Fixture::kitchenPassword,
                       QStringLiteral(
                           "select count(*) from ingr where naz = 'Капуста' and cena = 31.5")),
                 1);
        QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("31.5"));
    }

    void checkAndListEditors()
    {
        GridFixture::Aquarium aq(freshAquarium());
        const QString file = aq.connection.fileName();
        auto grid = shown(
            aq.a, {DbGridColumn(QStringLiteral("Naz"), QStringLiteral("Название (лат)"), 160),
                   DbGridColumn(QStringLiteral("semmm"), QStringLiteral("Семейство"), 120),
                   DbGridColumn(QStringLiteral("razmnog"), QStringLiteral("Икромечущая"), 80)});
        QVERIFY(grid);
        // A single click switches the check and posts it at once: the file is queried straight
        // afterwards, with no key press and no event processing in between.
        clickCell(*grid, 0, 2); // Ancistrus: no
        QCOMPARE(count(file, Fixture::aquaPassword,
                       QStringLiteral("select razmnog from a where aa = 4")),
                 1);
        QCOMPARE(grid->model()->index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        grid->setCurrentIndex(grid->model()->index(0, 1));
        QTest::keyClick(grid.get(), Qt::Key_F2);
        auto *list = openEditor<QComboBox>(*grid);
        QVERIFY(list);
        QCOMPARE(list->count(), 3);
        // This fish has no family yet, so nothing is preselected; -1 is how a combo box says so.
        QCOMPARE(list->currentIndex(), -1);
        list->setCurrentIndex(list->findText(QStringLiteral("Харациновые")));
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The list offers names while the table stores keys: choosing Харациновые writes 3 into
        // sem, and the cell goes on showing the name.
        QCOMPARE(
            count(file, Fixture::aquaPassword, QStringLiteral("select sem from a where aa = 4")),
            3);
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("Харациновые"));

        grid->setReadOnly(true);
        // A check cell needs no editor, so read-only must also block the click itself. The value
        // stays 1 and is not switched back.
        clickCell(*grid, 0, 2);
        QCOMPARE(count(file, Fixture::aquaPassword,
                       QStringLiteral("select razmnog from a where aa = 4")),
                 1);
    }

    void columnFilter()
    {
        GridFixture::Kitchen k(freshKitchen());
        auto grid = shown(
            k.ingr, {DbGridColumn(QStringLiteral("naz"), QStringLiteral("Название ингредиента")),
                     DbGridColumn(QStringLiteral("tiping"), QStringLiteral("Тип"))});
        QVERIFY(grid);
        // Setting a filter only records the wanted values; the rows change when applyFilter() is
        // called. For the lookup column the value is the key 1, not the displayed name.
        grid->setColumnFilter(QStringLiteral("tiping"), {1}); // by the type's key
        grid->applyFilter();
        QCOMPARE(column(k.ingr, QStringLiteral("naz")), QStringList({"Капуста", "Морковь"}));
        QCOMPARE(grid->model()->rowCount(), 2);
        // Filters on different columns are combined: type 1 leaves Капуста and Морковь, and the
        // name narrows them to one. The lower-case value also shows that letter case is ignored.
        grid->setColumnFilter(QStringLiteral("naz"), {QStringLiteral("морковь")});
        grid->applyFilter();
        QCOMPARE(column(k.ingr, QStringLiteral("naz")), QStringList({"Морковь"}));
        // Clearing also takes effect through applyFilter(), after which the four rows are back and
        // the dataset no longer counts as filtered.
        grid->clearFilter();
        grid->applyFilter();
        QCOMPARE(grid->model()->rowCount(), 4);
        QVERIFY(!k.ingr.isFiltered());
    }

    void coloursByFieldList()
    {
        GridFixture::Aquarium aq(freshAquarium());
        auto grid = shown(aq.a, fishColumns());
        QVERIFY(grid);
        // a pair of two-level columns takes one pair of colours; the hidden
        // and unknown fields are passed over
        grid->setColumnColours(QStringList{"GHSodm", "GHSod", "nosuchfield"}, QColor(220, 240, 255),
                               QColor(128, 0, 0));
        for (const char *field : {"GHSodm", "GHSod"}) {
            const QModelIndex cell = grid->model()->index(2, grid->columnOf(QLatin1String(field)));
            QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(220, 240, 255));
            QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(128, 0, 0));
        }
        // A column that was not listed gets no background at all from the model, so the view
        // paints it in its usual colours.
        QVERIFY(!grid->model()
                     ->index(2, grid->columnOf(QStringLiteral("PHSodm")))
                     .data(Qt::BackgroundRole)
                     .isValid());
    }

    void errorsOfMovesAreReported()
    {
        GridFixture::Kitchen k(freshKitchen());
        auto grid = shown(k.recept, recipeColumns());
        QVERIFY(grid);
        QStringList errors;
        // Replaces the handler from shown(), which would fail the test on the first message, with
        // one that collects the texts.
        grid->setErrorHandler([&](const QString &m) { errors << m; });
        // a pending edit that cannot be posted stops the move
        k.recept.edit();
        // One character over the limit of 40 that the error message names. The value is accepted
        // into the pending edit and refused only when the click on another row tries to post it.
        k.recept.setValue(QStringLiteral("naz"), QString(41, QLatin1Char('x')));
        clickCell(*grid, 2, 0);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().contains(QStringLiteral("длиннее 40")));
        QCOMPARE(k.recept.recNo(), 1);
        // The click may already have moved the grid to row 2 while the dataset stayed on record 1.
        // The grid has to return to row 0, which is polled because it may happen after the click
        // has been handled.
        QTRY_COMPARE(grid->currentIndex().row(), 0);
        // Drops the value that cannot be posted, so no pending edit is left when the grid and the
        // fixture are destroyed.
        k.recept.cancel();
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestDatasetGrid)
#include "tst_datasetgrid.moc"
