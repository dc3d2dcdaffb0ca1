// The recipe pages as the user drives them: the list, the filter panel, the
// three dialogs, the rating, the picture strip and the reference grids.

#include "controls/photobox.h"
#include "tests/app/programfolder.h"
#include "tests/app/undooffer.h"
#include "tests/catalogues/rules/modulesfixture.h"
#include "tests/support/keys.h"
#include "tests/support/menus.h"
#include "tests/support/recipesprogram.h"

#include "catalogues/calories/kitchenrows.h"
#include "catalogues/compositiondialog.h"
#include "catalogues/ingredientdialog.h"
#include "catalogues/recipedialog.h"
#include "catalogues/recipespage.h"
#include "controls/datasetgrid.h"
#include "controls/keyedcombobox.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyleHints>
#include <QTest>

using namespace Kovri;

using namespace AppFixture;

using TestKeys::typeKeys;

namespace {

// Asked for anew at each call, because init() starts a program for a test and cleanup() stops it
// again, so a page pointer kept from one test would not fit the next. The "alone" tests run
// without this program and build a page of their own instead.
RecipesPage *page()
{
    return Run::form1()->TabSheet1;
}

ReferencesPage *references()
{
    return Run::form1()->TabSheet2;
}

// The data module of the running program, the same datasets the pages show. A test that moves,
// edits or requeries one of them here therefore drives the page as well, which many tests use in
// place of a click.
RecipesModule *kitchen()
{
    return Kovri::app().DataModule1;
}

// The status bar text by panel number, counted from zero. The tests read panel 2 for the number of
// recipes and panel 3 for the number of ingredients.
QString panel(int i)
{
    return Run::form1()->StatusBar1->panelText(i);
}

// Makes a valid picture of a known size in memory, so that the strip tests can check positions to
// the pixel without picture files. The bytes are those of a whole BMP file and can be stored in a
// blob or written to disk as they are.
QByteArray bitmap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; the fill gives the picture a defined content.
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Writes through the dataset and not by SQL, so that the post is seen by whatever listens to the
// ingredients. It leaves the ingredient dataset on the record changed. Empty bytes take a picture
// away. A failed check returns from this helper alone: the test is marked failed, but its caller
// goes on.
void setPicture(const QString &ingredient, const QByteArray &bytes)
{
    Dataset *ingr = kitchen()->ingr;
    QVERIFY(ingr->locate(QStringLiteral("naz"), ingredient));
    ingr->edit();
    ingr->setBlob(QStringLiteral("pic"), bytes);
    ingr->post();
}

// Runs `command`, which opens a modal dialog of type D, and hands the dialog
// to `drive` once it shows; the dialog is closed afterwards if still open.
// Returns whether it was still open after `drive`. A command that shows no
// such dialog fails the test.
template <typename D>
bool withDialog(const std::function<void()> &command, const std::function<void(D *)> &drive)
{
    // Tells a refused save from an accepted one. Callers write QVERIFY(!withDialog(...)) where the
    // save button should close the dialog, and QVERIFY(withDialog(...)) where it should stay open.
    bool stayedOpen = false;
    bool seen = false;
    // Gone with this call, so that it never fires into a later one.
    QTimer shown;
    shown.setSingleShot(true);
    // Runs inside the dialog's own event loop, while `command` is still waiting for the dialog to
    // end. A check that fails inside `drive` returns from `drive` alone, so the steps below still
    // close the dialog and `command` can return.
    QObject::connect(&shown, &QTimer::timeout, [&] {
        // A modal widget of another type gives null here; `seen` then stays false and the call is
        // reported as failed below.
        D *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        drive(dialog);
        // Asked after `drive` and before the reject below, since an accepted dialog has hidden
        // itself by now and a refused one has not.
        stayedOpen = dialog->isVisible();
        if (stayedOpen)
            dialog->reject();
    });
    // Started before the command, because the command does not return until the dialog is closed.
    // The timer of 0 ms fires as soon as an event loop runs, which is the dialog's.
    shown.start(0);
    command();
    // The failure is recorded without leaving this function, so the caller still gets a return
    // value and runs on to its own checks.
    if (!seen)
        QTest::qFail("the dialog did not show", __FILE__, __LINE__);
    return stayedOpen;
}

// Finds an action by its object name among the children at any depth; a name that does not exist
// gives null. The owner may be a page or a popup menu.
QAction *pageAction(QWidget *owner, const char *name)
{
    return owner->findChild<QAction *>(QLatin1String(name));
}

// The names in the order the list has them, read by row number and not by moving through the
// records. A move would open other recipes and upset the tests that count such events.
QStringList recipeNames()
{
    QStringList out;
    Dataset *r = kitchen()->recept;
    for (int i = 0; i < r->recordCount(); ++i)
        out << r->valueAt(i, QStringLiteral("naz")).toString();
    return out;
}

// What the file holds of a recipe and of its composition, row by row, the
// keys and the change stamp included.
QString recipeInFile(int key)
{
    // In SQL a null joined with || makes the whole text null, hence the coalesce for the stamp,
    // which may be unset. For recipe 3 the result is "3|Гуляш|1|2|3|2026-03-05": key, name,
    // cuisine, dish type, rating, stamp. A recipe that is gone gives an empty string, which the
    // delete tests compare with.
    return kitchen()
        ->kitchen
        ->scalar(QStringLiteral("select recept || '|' || naz || '|' || strana || '|' || tipbluda "
                                "|| '|' || ocenka || '|' || coalesce(data, '-') from recept "
                                "where recept = :k"),
                 {{QStringLiteral("k"), key}})
        .toString();
}

// The inner select sorts the rows by their key before they are joined, so that two readings can be
// compared as text. For recipe 3 this gives "4:2:600.0:1 5:3:2.0:2": row 4 holds ingredient 2,
// amount 600, unit 1, and row 5 holds ingredient 3, amount 2, unit 2. A missing amount shows as
// "-", and a recipe without rows gives an empty string.
QString compositionInFile(int recipe)
{
    return kitchen()
        ->kitchen
        ->scalar(QStringLiteral("select group_concat(r, ' ') from (select sostav || ':' || ingr "
                                "|| ':' || coalesce(kolvo, '-') || ':' || izm as r from sostav "
                                "where recept = :k order by sostav)"),
                 {{QStringLiteral("k"), recipe}})
        .toString();
}

// Carrot reads "3|Морковь|1|35.0": key, name, type, kilocalories. The type and the kilocalories
// may be null and then show as "-", so that one missing value does not empty the whole text. A
// deleted ingredient gives an empty string.
QString ingredientInFile(int key)
{
    return kitchen()
        ->kitchen
        ->scalar(QStringLiteral("select ingr || '|' || naz || '|' || coalesce(tip, '-') || '|' || "
                                "coalesce(cena, '-') from ingr where ingr = :k"),
                 {{QStringLiteral("k"), key}})
        .toString();
}

// The amounts the composition grid shows, row by row.
QStringList shownAmounts()
{
    // Read from the grid's model as displayed text, so scaling and formatting are included: an
    // amount stored as 2 may read "0,5" here. compositionInFile() gives the stored side of the
    // same rows.
    DatasetGrid *g = page()->DBGridEh2;
    const int column = g->columnOf(QStringLiteral("kolvo"));
    QStringList out;
    for (int row = 0; row < g->model()->rowCount(); ++row)
        out << g->model()->index(row, column).data().toString();
    return out;
}

// The text with which the window offers to bring back the last deleted record; empty when nothing
// is offered.
QString undoOffer()
{
    return UndoOffer::text(Run::form1());
}

// `way` is one of "Ctrl+Z", "menu" and "link", the names the data rows of deletedRecordComesBack
// use; `grid` is the grid the record was deleted from.
void bringBack(const QString &way, QAbstractItemView *grid)
{
    UndoOffer::bringBack(Run::form1(), way, grid);
}

} // namespace

// Each test, and each data row of one, gets a program started on a new kitchen folder, so changes
// made by one row are not seen by the next. The tests act through menu actions, keys and clicks,
// then compare three places: the widgets, the datasets and the file itself. Messages are collected
// in m_run->messages instead of being shown, and the check for an empty list that closes many
// tests proves the steps above it raised none.
class TestRecipesPage : public QObject
{
    Q_OBJECT

    ProgramFolder *m_folder = nullptr;
    // Set by init() together with the folder, and handed to stopProgram() by cleanup(). The tests
    // that init() skips must not use either of the two.
    Run *m_run = nullptr;

private slots:
    // Qt Test calls this before each data row, not just once for a function, so a row may delete
    // or rewrite records freely.
    void init()
    {
        // The demo folder's test starts its own program; the page's own
        // behaviour is tested on a page built alone.
        const QByteArray test = QTest::currentTestFunction();
        // The choice goes by the name of the test function. A test named with the prefix "alone"
        // gets no program, and page() and kitchen() are then not to be used in it; renaming a test
        // can change what it runs on.
        if (test == "demoFolder" || test.startsWith("alone"))
            return;
        // The folder comes first, since the program is started on the files in it.
        m_folder = kitchenFolder();
        startOnAllRecipes(m_run, *m_folder);
    }

    // Qt Test calls this after a failed test as well, so a check that returns early still stops
    // the program it ran on.
    void cleanup() { stopProgram(m_run, m_folder); }

    void browse()
    {
        // The state right after the start, with nothing clicked: the full list, the filter panel
        // hidden and both counts in the status bar.
        QCOMPARE(page()->DBGridEh1->model()->rowCount(), recipeCount);
        QCOMPARE(page()->DBGridEh1->toolTip(), QStringLiteral("Список рецептов"));
        QVERIFY(page()->Panel34->isHidden());
        QCOMPARE(panel(2), QStringLiteral("Рецептов - 5"));
        QCOMPARE(panel(3), QStringLiteral("Ингредиентов - 4"));
        // Щи: cabbage and beef.
        kitchen()->recept->first();
        // The same two ingredients are counted in three places: the composition grid, the picture
        // query and the strip. An ingredient without a picture still counts in the strip.
        QCOMPARE(page()->DBGridEh2->model()->rowCount(), 2);
        QCOMPARE(kitchen()->Qpic->recordCount(), 2);
        QCOMPARE(page()->stripCount(), 2);
        // Гуляш: beef and carrot, with the description shown.
        kitchen()->recept->setRecNo(3);
        // Record numbers start at 1, so 3 is the third recipe of the list. The move alone must
        // reload the picture query and the description.
        QCOMPARE(kitchen()->Qpic->recordCount(), 2);
        QCOMPARE(page()->DBMemo1->toPlainText(), kitchen()->recept->text(QStringLiteral("opis")));
        QVERIFY(page()->DBMemo1->isReadOnly());
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // In the columns "dish" and "cuisine", -1 stands for no choice. The expected SQL names just
    // the conditions chosen, in the fixed order name, dish type, cuisine; the recipes are in file
    // order, as no sorting is asked for.
    void filter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("dish");
        QTest::addColumn<int>("cuisine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("recipes");
        QTest::newRow("cuisine only")
            << QString() << -1 << 1 << "select * from recept where strana = :strana"
            << QStringList{"Щи", "Гуляш", "Старый рецепт"};
        QTest::newRow("dish and cuisine")
            << QString() << 1 << 1
            << "select * from recept where tipbluda = :tipbluda and strana = :strana"
            << QStringList{"Щи", "Старый рецепт"};
        // Two recipes are called "Щи". The first has dish type 1 and cuisine 1, so the one found
        // with 2 and 3 is the other, and both key conditions must work to leave a single row.
        QTest::newRow("all three")
            << "Щ" << 2 << 3
            << "select * from recept where naz like :naz escape '\\' and tipbluda = "
               ":tipbluda and strana = :strana"
            << QStringList{"Щи"};
        // The text the empty name box shows is not a name: it adds no condition, and the full list
        // stays.
        QTest::newRow("placeholder name")
            << "Название" << -1 << -1 << "select * from recept"
            << QStringList{"Щи", "Харчо", "Гуляш", "Щи", "Старый рецепт"};
        QTest::newRow("name part")
            << "рецепт" << -1 << -1 << "select * from recept where naz like :naz escape '\\'"
            << QStringList{"Старый рецепт"};
        // A filter that finds nothing is a normal result: an empty list and "Рецептов - 0",
        // without a message.
        QTest::newRow("nothing found")
            << "Борщ" << -1 << -1 << "select * from recept where naz like :naz escape '\\'"
            << QStringList{};
    }

    // Goes through the life of a filter in order: panel shown, conditions entered with the filter
    // off, filter on, panel hidden, filter off. The order matters, since the test proves at each
    // stage that the stage before had no effect of its own on the list.
    void filter()
    {
        QFETCH(QString, name);
        QFETCH(int, dish);
        QFETCH(int, cuisine);
        QFETCH(QString, sql);
        QFETCH(QStringList, recipes);
        RecipesPage *p = page();
        pageAction(p, "N28")->trigger();
        QVERIFY(!p->Panel34->isHidden());
        p->Edit1->setText(name);
        // An empty QVariant clears the box; -1 is just this test's mark for it and is not passed
        // on.
        p->DBLookupComboboxEh1->setKeyValue(dish < 0 ? QVariant() : QVariant(dish));
        p->DBLookupComboboxEh2->setKeyValue(cuisine < 0 ? QVariant() : QVariant(cuisine));
        // Off: nothing is requeried.
        QCOMPARE(kitchen()->recept->sql(), QStringLiteral("select * from recept"));
        QCOMPARE(kitchen()->recept->recordCount(), recipeCount);
        // The click aims at the left end of the check box, where its square is. A QCheckBox reacts
        // to clicks on its square and caption, not on the blank space of a wide widget, so its
        // centre could miss.
        QTest::mouseClick(p->CheckBox1, Qt::LeftButton, {}, QPoint(8, p->CheckBox1->height() / 2));
        QVERIFY(p->CheckBox1->isChecked());
        // The SQL text proves which conditions were used; the names below prove that the
        // parameters behind them had the right values.
        QCOMPARE(kitchen()->recept->sql(), sql);
        QCOMPARE(recipeNames(), recipes);
        QCOMPARE(panel(2), QStringLiteral("Рецептов - %1").arg(recipes.size()));
        // Hiding keeps the filter; "Выключить" restores the full list.
        QTest::mouseClick(p->Button1, Qt::LeftButton);
        QVERIFY(p->Panel34->isHidden());
        QCOMPARE(recipeNames(), recipes);
        // Switching off from the menu must also clear the check box, or the panel would claim a
        // filter that the list no longer has.
        pageAction(p, "N29")->trigger();
        QVERIFY(!p->CheckBox1->isChecked());
        QCOMPARE(kitchen()->recept->sql(), QStringLiteral("select * from recept"));
        QCOMPARE(kitchen()->recept->recordCount(), recipeCount);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // A dish type or a cuisine once chosen can be dropped again while the
    // filter stays on: Delete or Backspace in its box, or its empty entry.
    void lookupConditionsDropped()
    {
        // Works the boxes by keyboard as a user would, with the filter on from the start, so that
        // each key that changes a choice runs the filter at once.
        RecipesPage *p = page();
        pageAction(p, "N28")->trigger();
        QTest::mouseClick(p->CheckBox1, Qt::LeftButton, {}, QPoint(8, p->CheckBox1->height() / 2));
        auto *dish = p->findChild<LookupComboBox *>(QStringLiteral("DBLookupComboboxEh1"));
        auto *cuisine = p->findChild<LookupComboBox *>(QStringLiteral("DBLookupComboboxEh2"));
        QVERIFY(dish && cuisine);
        // The boxes offer an empty first entry. The key steps below count from it: two steps down
        // reach "Супы", one step down reaches "Русская".
        QCOMPARE(dish->itemText(0), QString());
        QCOMPARE(cuisine->itemText(0), QString());
        dish->setFocus();
        QTest::keyClick(dish, Qt::Key_Down);
        QTest::keyClick(dish, Qt::Key_Down);
        QCOMPARE(dish->currentText(), QStringLiteral("Супы"));
        cuisine->setFocus();
        QTest::keyClick(cuisine, Qt::Key_Down);
        QCOMPARE(cuisine->currentText(), QStringLiteral("Русская"));
        QCOMPARE(recipeNames(), QStringList({"Щи", "Старый рецепт"}));

        dish->setFocus();
        // Delete drops the dish type alone. "Гуляш", which has another dish type, returns to the
        // list, while the cuisine still holds back the rest.
        QTest::keyClick(dish, Qt::Key_Delete);
        QCOMPARE(dish->currentText(), QString());
        QCOMPARE(kitchen()->recept->sql(),
                 QStringLiteral("select * from recept where strana = :strana"));
        QCOMPARE(recipeNames(), QStringList({"Щи", "Гуляш", "Старый рецепт"}));

        cuisine->setFocus();
        QTest::keyClick(cuisine, Qt::Key_Backspace);
        QCOMPARE(cuisine->currentText(), QString());
        // Without a condition left the filter is still switched on; the query has merely lost its
        // where clause and the full list is shown.
        QVERIFY(p->CheckBox1->isChecked());
        QCOMPARE(kitchen()->recept->sql(), QStringLiteral("select * from recept"));
        QCOMPARE(kitchen()->recept->recordCount(), recipeCount);

        // the empty first entry does the same
        QTest::keyClick(cuisine, Qt::Key_Down);
        QCOMPARE(recipeNames(), QStringList({"Щи", "Гуляш", "Старый рецепт"}));
        QTest::keyClick(cuisine, Qt::Key_Up);
        QCOMPARE(cuisine->currentText(), QString());
        QCOMPARE(kitchen()->recept->recordCount(), recipeCount);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // The conditions alone, with the inputs the panel cannot produce.
    void filterConditions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("dish");
        QTest::addColumn<int>("cuisine");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        // A key of 0 means no choice, just as a negative key does in a row below: keys from 1
        // upwards make a condition. A name left empty makes none either.
        QTest::newRow("nothing") << QString() << 0 << 0 << "select * from recept" << QVariantMap();
        QTest::newRow("key 0 is no choice")
            << QString() << 0 << 2 << "select * from recept where strana = :strana"
            << QVariantMap{{"strana", 2}};
        QTest::newRow("negative key")
            << QString() << -1 << -5 << "select * from recept" << QVariantMap();
        // The placeholder is ignored when the name equals it exactly. The next row has "Название
        // супа", which merely begins with it, and that is searched for as an ordinary name.
        QTest::newRow("placeholder")
            << "Название" << 1 << 0 << "select * from recept where tipbluda = :tipbluda"
            << QVariantMap{{"tipbluda", 1}};
        QTest::newRow("placeholder with more")
            << "Название супа" << 0 << 0 << "select * from recept where naz like :naz escape '\\'"
            << QVariantMap{{"naz", "%Название супа%"}};
        // The quote stays single in the value and does not appear in the SQL text, because the
        // name travels as a parameter. Doubling it would search for a different name.
        QTest::newRow("quote in name")
            << "O'Henry" << 0 << 0 << "select * from recept where naz like :naz escape '\\'"
            << QVariantMap{{"naz", "%O'Henry%"}};
    }

    // Calls recipeFilter() directly, without touching the page. It compares the text and the
    // parameter map together, so a condition without its value, or a value without its condition,
    // would be noticed.
    void filterConditions()
    {
        QFETCH(QString, name);
        QFETCH(int, dish);
        QFETCH(int, cuisine);
        QFETCH(QString, sql);
        QFETCH(QVariantMap, params);
        const RecipeFilter f = recipeFilter(name, dish, cuisine, RecipesPage::namePlaceholder);
        QCOMPARE(f.sql(), sql);
        QCOMPARE(f.params, params);
    }

    // Of the three columns checked, the kilocalories can be edited in the grid, while the name and
    // the type cannot.
    void caloriesInPlace()
    {
        DatasetGrid *g = references()->DBGridEh5;
        Dataset *ingr = kitchen()->ingr;
        QVERIFY(ingr->locate(QStringLiteral("naz"), QStringLiteral("Морковь")));
        // Record numbers count from 1 and model rows from 0. The same step of one recurs wherever
        // a test turns a current record into a grid row.
        const int row = ingr->recNo() - 1;
        const QModelIndex calories = g->model()->index(row, g->columnOf(QStringLiteral("cena")));
        QVERIFY(g->model()->flags(calories) & Qt::ItemIsEditable);
        for (const char *field : {"naz", "tiping"})
            QVERIFY(!(g->model()->flags(g->model()->index(row, g->columnOf(QLatin1String(field)))) &
                      Qt::ItemIsEditable));
        QVERIFY(g->model()->setData(calories, 41));
        // No post is called here: setting the cell must itself write the value to the file, from
        // which it is read back.
        QCOMPARE(
            kitchen()
                ->kitchen->scalar(QStringLiteral("select cena from ingr where naz = 'Морковь'"))
                .toInt(),
            41);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // The line under the composition: what could not be counted while the
    // units have no weight, the figures once "г" has one (given on
    // "Справочники"), new figures on a move and after a change of an
    // ingredient's kilocalories.
    void caloriesUnderComposition()
    {
        // A QLocale built without arguments is a copy of the current default, so this keeps what
        // has to be put back at the end.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // Read after the switch to Russian, whose separator between thousands is a kind of
        // non-breaking space. The expected texts are put together with it, since a plain space
        // would not compare equal.
        const QString nbsp = QLocale().groupSeparator();
        QLabel *line = page()->LabelCalories;
        kitchen()->recept->first();
        QCOMPARE(line->text(), QStringLiteral("Калорийность не посчитана; не учтено: капуста (300 "
                                              "г), говядина (400 г)"));

        // "Добавить вес" on the weights grid, the unit chosen, the grams typed.
        ReferencesPage *r = references();
        // The menu command prepares the weights grid. The row is then inserted and filled through
        // the model, where the unit is set by its key, 1 for "г", and not by the text shown.
        pageAction(r, "N49")->trigger();
        DatasetGrid *g = r->DBGridEh10;
        const int row = g->datasetModel()->insertRow();
        QVERIFY(row >= 0);
        QVERIFY(g->model()->setData(g->model()->index(row, g->columnOf(QStringLiteral("ism"))), 1,
                                    DatasetModel::LookupKeyRole));
        QVERIFY(g->model()->setData(g->model()->index(row, g->columnOf(QStringLiteral("gramm"))),
                                    QStringLiteral("1")));
        // Until the post the new weight is not in the file. The calorie line, on the other page,
        // must follow the post without a reload.
        kitchen()->vesizm->post();
        // A weight without an ingredient applies to all ingredients, and the footer says so.
        QCOMPARE(g->footerText(QStringLiteral("ing")), QStringLiteral("для всех"));
        // 300 g at 27 and 400 g at 187 kcal per 100 g: 81 + 748 in 700 g.
        QCOMPARE(line->text(), QStringLiteral("≈ 829 ккал, 118 ккал на 100 г"));

        // Гуляш: 600 g of beef, and two carrots that have no weight.
        kitchen()->recept->setRecNo(3);
        QCOMPARE(line->text(), QStringLiteral("≈ 1") + nbsp +
                                   QStringLiteral("122 ккал, 187 ккал на 100 г; не учтено: "
                                                  "морковь (2 шт.)"));
        QVERIFY(kitchen()->ingr->locate(QStringLiteral("naz"), QStringLiteral("Говядина")));
        DatasetGrid *ingredients = r->DBGridEh5;
        // Beef now has 200 kcal, and its 600 g make 1200. The recipe was not reopened: the change
        // in the ingredient grid must reach the line by itself.
        QVERIFY(ingredients->model()->setData(
            ingredients->model()->index(kitchen()->ingr->recNo() - 1,
                                        ingredients->columnOf(QStringLiteral("cena"))),
            200));
        QCOMPARE(line->text(), QStringLiteral("≈ 1") + nbsp +
                                   QStringLiteral("200 ккал, 200 ккал на 100 г; не учтено: "
                                                  "морковь (2 шт.)"));
        // The weight given to beef alone, then back to every ingredient
        // ("Для всех ингредиентов"), then removed ("Удалить").
        const int current = kitchen()->vesizm->recNo() - 1;
        // Key 2 is beef. From now on the weight applies to that ingredient and no longer to the
        // others.
        QVERIFY(g->model()->setData(g->model()->index(current, g->columnOf(QStringLiteral("ing"))),
                                    2, DatasetModel::LookupKeyRole));
        QCOMPARE(g->footerText(QStringLiteral("ing")), QStringLiteral("Говядина"));
        pageAction(r, "N50")->trigger();
        QCOMPARE(g->footerText(QStringLiteral("ing")), QStringLiteral("для всех"));
        QVERIFY(kitchen()->vesizm->value(QStringLiteral("ingr")).isNull());
        // With the last weight gone the line falls back to the wording for "not counted", this
        // time with both ingredients of "Гуляш" in it.
        pageAction(r, "N51")->trigger();
        QCOMPARE(kitchen()->vesizm->recordCount(), 0);
        QCOMPARE(line->text(),
                 QStringLiteral("Калорийность не посчитана; не учтено: говядина (600 г), морковь "
                                "(2 шт.)"));
        QLocale::setDefault(before);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // Separates the two halves of a key press: text that is inserted by the program filters
    // nothing until a key is released in the box.
    void filterFollowsTyping()
    {
        RecipesPage *p = page();
        p->Panel34->show();
        p->CheckBox1->click();
        // Switching the filter on with the placeholder still in the box leaves it there; the click
        // below is what clears it.
        QCOMPARE(p->Edit1->text(), RecipesPage::namePlaceholder);
        // A click into the box takes the placeholder away.
        QTest::mouseClick(p->Edit1, Qt::LeftButton);
        QCOMPARE(p->Edit1->text(), QString());
        // Every key release runs the filter.
        p->Edit1->insert(QStringLiteral("Ха"));
        QTest::keyRelease(p->Edit1, Qt::Key_A);
        QCOMPARE(recipeNames(), QStringList{"Харчо"});
        // The name is a parameter, never part of the text.
        QTest::keyClicks(p->Edit1, QStringLiteral("' or 1=1 --"));
        QCOMPARE(recipeNames(), QStringList());
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // Typed key by key: the rows and their order, "ё" and "е" alike in any
    // case; a move in the list brings its composition and picture strip.
    void typedFilterAndMoves()
    {
        // Written straight to the file. The recipe list needs no requery here because the filter
        // reads it again below. The three names are chosen for "ё", for a small first letter and
        // for a "щ" at the end.
        kitchen()->kitchen->exec(
            QStringLiteral("insert into recept (recept, naz, strana, tipbluda, ocenka) values "
                           "(6, 'Ёжики в томате', 1, 2, 1), (7, 'ежевичный пирог', 3, 1, 2), (8, "
                           "'Борщ', 1, 1, 4)"));
        kitchen()->kitchen->exec(
            QStringLiteral("insert into sostav (recept, ingr, kolvo, izm) values (6, 3, 1, 2), "
                           "(6, 2, 500, 1), (7, 1, 10, 2)"));
        // The new rows went past this dataset, so it must read them before the compositions of
        // recipes 6 and 7 can be shown.
        kitchen()->sost->requery();
        setPicture(QStringLiteral("Морковь"), bitmap(30, 20));
        RecipesPage *p = page();
        pageAction(p, "N28")->trigger();
        QTest::mouseClick(p->CheckBox1, Qt::LeftButton, {}, QPoint(8, p->CheckBox1->height() / 2));
        QTest::mouseClick(p->Edit1, Qt::LeftButton);
        QCOMPARE(p->Edit1->text(), QString());
        // Capital "ЕЖ" must find "Ёж" and "еж" alike. SQLite's own like ignores case for ASCII
        // letters only, so this checks more than the plain operator gives.
        typeKeys(p->Edit1, QStringLiteral("ЕЖ"));
        QCOMPARE(recipeNames(), (QStringList{"Ёжики в томате", "ежевичный пирог"}));
        QCOMPARE(panel(2), QStringLiteral("Рецептов - 2"));
        // Reads the displayed ingredient names from the composition grid, in row order, to be
        // compared with the strip below.
        auto compositionShown = [p] {
            QStringList out;
            auto *m = p->DBGridEh2->model();
            for (int r = 0; r < m->rowCount(); ++r)
                out << m->index(r, p->DBGridEh2->columnOf(QStringLiteral("ing"))).data().toString();
            return out;
        };
        // The strip's labels are named "timage1", "timage2" and so on, counted from 1, and carry
        // the ingredient's name as their tooltip.
        auto strip = [p] {
            QStringList out;
            for (int i = 1; i <= p->stripCount(); ++i)
                out << p->Panel35->findChild<QLabel *>(QStringLiteral("timage%1").arg(i))
                           ->toolTip();
            return out;
        };
        // In the file's order; the strip by name.
        QCOMPARE(compositionShown(), (QStringList{"Морковь", "Говядина"}));
        QCOMPARE(strip(), (QStringList{"Говядина", "Морковь"}));
        // Carrot comes second in the strip, although it is the first row of the composition, so
        // the second label has the size of its picture.
        QCOMPARE(p->Panel35->findChild<QLabel *>(QStringLiteral("timage2"))->size(), QSize(30, 20));
        p->DBGridEh1->setFocus();
        // A key in the list moves to the next recipe. Composition and strip are both compared,
        // since either could be left showing the recipe before.
        QTest::keyClick(p->DBGridEh1, Qt::Key_Down);
        QCOMPARE(kitchen()->recept->text(QStringLiteral("naz")), QStringLiteral("ежевичный пирог"));
        QCOMPARE(compositionShown(), QStringList{"Капуста"});
        QCOMPARE(strip(), QStringList{"Капуста"});
        QTest::keyClick(p->DBGridEh1, Qt::Key_Up);
        QCOMPARE(compositionShown(), (QStringList{"Морковь", "Говядина"}));

        // One letter less leaves "Е". "Старый рецепт" now matches through its "е", comes first in
        // file order and becomes the current recipe, hence its composition, "Соль", below.
        QTest::keyClick(p->Edit1, Qt::Key_Backspace);
        QCOMPARE(recipeNames(),
                 (QStringList{"Старый рецепт", "Ёжики в томате", "ежевичный пирог"}));
        QCOMPARE(compositionShown(), QStringList{"Соль"});
        // With the last letter gone there is no name condition, and the eight recipes are back in
        // file order: the five of the kitchen and the three added above.
        QTest::keyClick(p->Edit1, Qt::Key_Backspace);
        QCOMPARE(recipeNames(), (QStringList{"Щи", "Харчо", "Гуляш", "Щи", "Старый рецепт",
                                             "Ёжики в томате", "ежевичный пирог", "Борщ"}));
        // A small "щ" finds the capital in both "Щи" and the last letter of "Борщ", so neither
        // case nor position in the name matters.
        typeKeys(p->Edit1, QStringLiteral("щ"));
        QCOMPARE(recipeNames(), (QStringList{"Щи", "Щи", "Борщ"}));
        QCOMPARE(compositionShown(), (QStringList{"Капуста", "Говядина"}));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // One keystroke shows the list once and opens its first recipe once; a
    // key that leaves the text as it was reads nothing.
    void keystrokeReadsOnce()
    {
        RecipesPage *p = page();
        pageAction(p, "N28")->trigger();
        QTest::mouseClick(p->CheckBox1, Qt::LeftButton, {}, QPoint(8, p->CheckBox1->height() / 2));
        QTest::mouseClick(p->Edit1, Qt::LeftButton);
        // One counter follows the list's current record and the other the opening of the picture
        // query. Connected after the filter is on, so the setup is not counted.
        int lists = 0, strips = 0;
        connect(kitchen()->recept, &Dataset::currentChanged, this, [&lists] { ++lists; });
        connect(kitchen()->Qpic, &Dataset::opened, this, [&strips] { ++strips; });
        typeKeys(p->Edit1, QStringLiteral("Щ"));
        // A filter that closed, reopened and then repositioned the list would count more than one
        // here, and the recipe and its pictures would be loaded again for nothing.
        QCOMPARE(lists, 1);
        QCOMPARE(strips, 1);
        QCOMPARE(recipeNames(), (QStringList{"Щи", "Щи"}));
        // Keys that move the cursor or are pressed alone also send a release to the box. The text
        // is the same, so no query may run.
        for (const Qt::Key key : {Qt::Key_Shift, Qt::Key_Left, Qt::Key_Right, Qt::Key_End})
            QTest::keyClick(p->Edit1, key);
        QCOMPARE(lists, 1);
        QCOMPARE(strips, 1);
        typeKeys(p->Edit1, QStringLiteral("и"));
        QCOMPARE(lists, 2);
        QCOMPARE(strips, 2);
        // With the filter off a key filters nothing; on again, it does.
        QTest::mouseClick(p->CheckBox1, Qt::LeftButton, {}, QPoint(8, p->CheckBox1->height() / 2));
        QCOMPARE(recipeNames().size(), recipeCount);
        // Taken after the switch, because switching the filter off reads the list itself. The
        // Shift key below must add nothing to this number.
        const int listsOff = lists;
        QTest::keyClick(p->Edit1, Qt::Key_Shift);
        QCOMPARE(lists, listsOff);
        QTest::mouseClick(p->CheckBox1, Qt::LeftButton, {}, QPoint(8, p->CheckBox1->height() / 2));
        // The text typed before, "Щи", was kept while the filter was off and applies again without
        // being retyped.
        QCOMPARE(recipeNames(), (QStringList{"Щи", "Щи"}));
        // A picture changed in the reference shows at the next move.
        setPicture(QStringLiteral("Капуста"), bitmap(20, 10));
        // A step away and back to the same recipe. Cabbage is the second label, since the strip
        // sorts beef before it.
        kitchen()->recept->next();
        kitchen()->recept->prior();
        QCOMPARE(p->Panel35->findChild<QLabel *>(QStringLiteral("timage2"))->size(), QSize(20, 10));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // Adds the recipe twice: once with the description missing, which must be refused, and once
    // complete. The second round also shows which inputs the dialog keeps from the first.
    void addRecipe()
    {
        RecipesPage *p = page();
        Kovri::app().Form9->setMode(RecordDialog::Edit); // left in edit mode by an earlier run
        const bool stayed = withDialog<RecipeDialog>(
            [&] { pageAction(p, "N24")->trigger(); },
            [](RecipeDialog *d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Добавить рецепт"));
                QCOMPARE(d->Button1->text(), QStringLiteral("Добавить"));
                QCOMPARE(d->mode(), RecordDialog::Add);
                d->Edit1->setText(QStringLiteral("Борщ"));
                d->DBLookupComboboxEh1->setKeyValue(1);
                d->DBLookupComboboxEh2->setKeyValue(1);
                // No description yet: the button saves nothing and says why.
                d->Button1->click();
            });
        // The dialog stayed open after the refused save and was closed by withDialog(), so the
        // file has no new recipe.
        QVERIFY(stayed);
        QCOMPARE(kitchen()->recept->recordCount(), recipeCount);
        QCOMPARE(m_run->messages.all(),
                 QStringList{"Рецепт не сохранён: заполните «Описание рецепта»."});
        // Cleared after the expected message has been checked, so that the empty list at the end
        // speaks for the second round alone.
        m_run->messages.clear();

        QVERIFY(!withDialog<RecipeDialog>([&] { pageAction(p, "N24")->trigger(); },
                                          [](RecipeDialog *d) {
                                              // The lists keep their last choice; name and
                                              // description start empty.
                                              QCOMPARE(d->Edit1->text(), QString());
                                              QCOMPARE(d->DBLookupComboboxEh1->keyInt(), 1);
                                              QCOMPARE(d->DBLookupComboboxEh2->keyInt(), 1);
                                              d->Edit1->setText(QStringLiteral("Борщ"));
                                              // Cuisine 2 beside dish type 1: with equal keys the
                                              // checks below could not tell whether the two fields
                                              // were swapped.
                                              d->DBLookupComboboxEh2->setKeyValue(2);
                                              d->Memo1->setPlainText(
                                                  QStringLiteral("Свекла, капуста."));
                                              d->Button1->click();
                                          }));
        Dataset *r = kitchen()->recept;
        QCOMPARE(r->recordCount(), recipeCount + 1);
        // The new recipe is the current record after the save, so its fields can be read without a
        // search.
        QCOMPARE(r->text(QStringLiteral("naz")), QStringLiteral("Борщ"));
        // A new recipe starts with rating 0, the one the menu calls "не пробовали", and with today
        // as its change stamp.
        QCOMPARE(r->value(QStringLiteral("ocenka")).toInt(), 0);
        QCOMPARE(r->value(QStringLiteral("strana")).toInt(), 2);
        QCOMPARE(r->value(QStringLiteral("tipbluda")).toInt(), 1);
        QCOMPARE(r->value(QStringLiteral("data")).toDate(), QDate::currentDate());
        QCOMPARE(panel(2), QStringLiteral("Рецептов - 6"));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // A recipe lacking a field is not saved: the message names every field
    // missing, the focus goes to the first, and the dialog stays open with
    // what was typed.
    void recipeSaysWhatIsMissing_data()
    {
        // In "dish" and "cuisine", -1 leaves the list without a choice. The last column holds the
        // object name of the widget that should have the focus.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("dish");
        QTest::addColumn<int>("cuisine");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("description") << "Борщ" << 1 << 1 << ""
                                     << "Рецепт не сохранён: заполните «Описание рецепта»."
                                     << "Memo1";
        // Blanks alone count as no description, with the same message as for an empty box.
        QTest::newRow("description of blanks")
            << "Борщ" << 1 << 1 << "   "
            << "Рецепт не сохранён: заполните «Описание рецепта»."
            << "Memo1";
        QTest::newRow("name") << "" << 1 << 1 << "Свекла."
                              << "Рецепт не сохранён: заполните «Название рецепта»."
                              << "Edit1";
        QTest::newRow("cuisine") << "Борщ" << 1 << -1 << "Свекла."
                                 << "Рецепт не сохранён: заполните «Тип кухни»."
                                 << "DBLookupComboboxEh2";
        // The fields are named in the order of the form, joined by commas in a single message, and
        // the focus goes to the first of them.
        QTest::newRow("everything")
            << "" << -1 << -1 << ""
            << "Рецепт не сохранён: заполните «Название рецепта», «Тип блюда», «Тип кухни», "
               "«Описание рецепта»."
            << "Edit1";
    }
    void recipeSaysWhatIsMissing()
    {
        QFETCH(QString, name);
        QFETCH(int, dish);
        QFETCH(int, cuisine);
        QFETCH(QString, description);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Filled inside the dialog and compared after it has closed, since by then the dialog's
        // own state is no longer that of the refused save.
        QString focused;
        QString nameLeft;
        QVERIFY(withDialog<RecipeDialog>([&] { pageAction(page(), "N24")->trigger(); },
                                         [&](RecipeDialog *d) {
                                             TestKeys::typeInto(d->Edit1, name);
                                             d->DBLookupComboboxEh1->setKeyValue(dish);
                                             d->DBLookupComboboxEh2->setKeyValue(cuisine);
                                             TestKeys::typeInto(d->Memo1, description);
                                             d->Button1->setFocus();
                                             QTest::keyClick(d->Button1, Qt::Key_Return);
                                             // Asks the dialog and not the application for the
                                             // focus, so the answer does not depend on the window
                                             // being active.
                                             if (QWidget *w = d->focusWidget())
                                                 focused = w->objectName();
                                             nameLeft = d->Edit1->text();
                                         }));
        QCOMPARE(kitchen()->recept->recordCount(), recipeCount);
        QCOMPARE(m_run->messages.all(), QStringList{message});
        QCOMPARE(focused, focus);
        QCOMPARE(nameLeft, name);
    }

    // The opposite case to addRecipe(): the dialog starts with the record's values, and saving
    // changes that record in place, so the count stays the same.
    void editRecipe()
    {
        RecipesPage *p = page();
        Dataset *r = kitchen()->recept;
        // A recipe without a stamp makes the stamp set by the save visible as a change from null
        // to today.
        r->setRecNo(5); // no change stamp yet
        QVERIFY(r->isNull(QStringLiteral("data")));
        QVERIFY(!withDialog<RecipeDialog>(
            [&] { pageAction(p, "N25")->trigger(); },
            [&](RecipeDialog *d) {
                QCOMPARE(d->mode(), RecordDialog::Edit);
                QCOMPARE(d->windowTitle(), QStringLiteral("Изменить рецепт"));
                QCOMPARE(d->Button1->text(), QStringLiteral("Изменить"));
                QCOMPARE(d->Edit1->text(), QStringLiteral("Старый рецепт"));
                QCOMPARE(d->DBLookupComboboxEh1->keyInt(), 1);
                QCOMPARE(d->DBLookupComboboxEh2->keyInt(), 1);
                d->Edit1->setText(QStringLiteral("Новый рецепт"));
                d->Memo1->setPlainText(QStringLiteral("Описание"));
                d->Button1->click();
            }));
        QCOMPARE(r->recordCount(), recipeCount);
        QCOMPARE(r->text(QStringLiteral("naz")), QStringLiteral("Новый рецепт"));
        QCOMPARE(r->value(QStringLiteral("data")).toDate(), QDate::currentDate());
        // The description box on the page shows the new text without a move in the list.
        QCOMPARE(p->DBMemo1->toPlainText(), QStringLiteral("Описание"));
    }

    // "Порций" is typed into the dialog (digits only), shown again on the
    // next edit, and erased to say the recipe has no number of servings.
    void recipeServings()
    {
        Dataset *r = kitchen()->recept;
        r->first();
        // Servings live outside the recipe dataset and are asked for by the recipe's key, so the
        // key is kept here.
        const qint64 key = r->value(QStringLiteral("recept")).toLongLong();
        // Opens the dialog in edit mode, lets `drive` work on it and then saves with Enter. A
        // description is typed where there is none, because without it the save would be refused
        // for a reason this test is not about.
        const auto edit = [&](const std::function<void(RecipeDialog *)> &drive) {
            return withDialog<RecipeDialog>([&] { pageAction(page(), "N25")->trigger(); },
                                            [&](RecipeDialog *d) {
                                                drive(d);
                                                if (d->Memo1->toPlainText().isEmpty())
                                                    TestKeys::typeInto(d->Memo1, "Сварить.");
                                                d->Button1->setFocus();
                                                QTest::keyClick(d->Button1, Qt::Key_Return);
                                            });
        };
        const bool stayed = edit([](RecipeDialog *d) {
            QCOMPARE(d->EditServings->text(), QString());
            d->EditServings->setFocus();
            // The "x" is dropped by the box and "4" is what remains, as the number read back from
            // the file shows.
            QTest::keyClicks(d->EditServings, QStringLiteral("4x"));
        });
        QVERIFY(!stayed);
        QCOMPARE(Calories::servings(*kitchen()->kitchen, key), std::optional<int>(4));
        QString shown;
        QVERIFY(!edit([&](RecipeDialog *d) {
            shown = d->EditServings->text();
            d->EditServings->setFocus();
            // The box holds a single digit, so one Backspace empties it. Saving it empty must
            // remove the number, not store 0.
            QTest::keyClick(d->EditServings, Qt::Key_Backspace);
        }));
        QCOMPARE(shown, QStringLiteral("4"));
        QCOMPARE(Calories::servings(*kitchen()->kitchen, key), std::nullopt);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // A recipe whose servings cannot be written is not saved either: the
    // file and the list are as before, the form keeps what was typed.
    void servingsFailLeaveNothingHalfSaved_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("new recipe") << true;
        QTest::newRow("changed recipe") << false;
    }
    void servingsFailLeaveNothingHalfSaved()
    {
        QFETCH(bool, adding);
        Connection &db = *kitchen()->kitchen;
        // Makes the file itself refuse the servings while it would still accept the recipe. The
        // two writes therefore have to stand or fall together; otherwise the recipe would be saved
        // without its servings.
        Statement(db.handle(), QStringLiteral("create trigger porcii_refused before insert on "
                                              "porcii begin select raise(abort, 'no room'); end"))
            .step();
        Dataset *r = kitchen()->recept;
        // The second recipe, so that a list which jumps to its start after the failure would be
        // noticed.
        r->setRecNo(2);
        const qint64 key = r->value(QStringLiteral("recept")).toLongLong();
        const QString before = recipeInFile(int(key));
        const QString nameBefore = r->text(QStringLiteral("naz"));
        QString left;
        QVERIFY(
            withDialog<RecipeDialog>([&] { pageAction(page(), adding ? "N24" : "N25")->trigger(); },
                                     [&](RecipeDialog *d) {
                                         // In edit mode the box already holds the old name; with
                                         // it selected, the typing replaces it. In add mode there
                                         // is nothing to select.
                                         d->Edit1->selectAll();
                                         TestKeys::typeInto(d->Edit1, QStringLiteral("Борщ"));
                                         // A new recipe needs its two lists chosen to get past the
                                         // check for empty fields. An existing one brings its own
                                         // choices.
                                         if (adding) {
                                             d->DBLookupComboboxEh1->setKeyValue(1);
                                             d->DBLookupComboboxEh2->setKeyValue(1);
                                         }
                                         if (d->Memo1->toPlainText().isEmpty())
                                             TestKeys::typeInto(d->Memo1, "Сварить.");
                                         d->EditServings->setFocus();
                                         d->EditServings->selectAll();
                                         QTest::keyClicks(d->EditServings, QStringLiteral("4"));
                                         d->Button1->setFocus();
                                         QTest::keyClick(d->Button1, Qt::Key_Return);
                                         // Read while the dialog is open, to prove that the failed
                                         // save did not clear what was typed.
                                         left = d->Edit1->text();
                                     }));
        QCOMPARE(left, QStringLiteral("Борщ"));
        // The file's refusal, not a field left empty.
        QCOMPARE(m_run->messages.all().size(), 1);
        // The message for empty fields contains "заполните". Its absence shows that the save got
        // as far as the file.
        QVERIFY(!m_run->messages.all().first().contains(QStringLiteral("заполните")));
        m_run->messages.clear();
        // Counted in the file by SQL, since the dataset could show the old list while the file
        // held a half-saved recipe.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from recept")).toInt(), recipeCount);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from porcii")).toInt(), 0);
        QCOMPARE(recipeInFile(int(key)), before);
        QCOMPARE(r->recordCount(), recipeCount);
        // The list is still on the recipe it was on before, and shows that recipe's old name and
        // not the one typed.
        QCOMPARE(r->value(QStringLiteral("recept")).toLongLong(), key);
        QCOMPARE(r->text(QStringLiteral("naz")), nameBefore);
    }

    // "на N порций" scales the amounts shown and the calories under them;
    // the file keeps the recipe's own, and another recipe shows its own.
    void servingsScaleTheShownComposition_data()
    {
        // The recipe is stored for 4 servings with 600 g of beef and 2 carrots, so the factor is
        // the number typed divided by 4. For 2 it is 0.5: 300 g and 1 carrot, 300 x 1.87 = 561
        // kcal, and 561 / 2 = 280.5, shown as 281 per serving.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("calories");
        QTest::newRow("for 2") << "2" << QStringList{"300", "1"} << "на 2 порции"
                               << "≈ 561 ккал, 187 ккал на 100 г, на порцию 281 ккал; не учтено: "
                                  "морковь (1 шт.)";
        QTest::newRow("for 8") << "8" << QStringList{"1200", "4"} << "на 8 порций"
                               << "≈ 2244 ккал, 187 ккал на 100 г, на порцию 281 ккал; не учтено: "
                                  "морковь (4 шт.)";
        // The factor is 0.25. The carrot becomes a half, shown with a comma. The kilocalories per
        // serving are 281 as in the other rows, since scaling changes the amount and not the share
        // of one person.
        QTest::newRow("for 1") << "1" << QStringList{"150", "0,5"} << "на 1 порцию"
                               << "≈ 281 ккал, 187 ккал на 100 г, на порцию 281 ккал; не учтено: "
                                  "морковь (0,5 шт.)";
        // The factor is 21 / 4 = 5.25, which gives 3150 g and 10,5 carrots; 3150 x 1.87 = 5890.5
        // is shown as 5891. The number 21 takes the same Russian word form as 1, "порцию", unlike
        // 2 and 8.
        QTest::newRow("for 21") << "21" << QStringList{"3150", "10,5"} << "на 21 порцию"
                                << "≈ 5891 ккал, 187 ккал на 100 г, на порцию 281 ккал; не "
                                   "учтено: морковь (10,5 шт.)";
    }
    void servingsScaleTheShownComposition()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, amounts);
        QFETCH(QString, box);
        QFETCH(QString, calories);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // Puts the default locale back on every way out, including a check that fails and returns
        // early. The locale is shared by the whole process and would otherwise carry over into the
        // tests that follow.
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Connection &db = *kitchen()->kitchen;
        db.exec(QStringLiteral("insert into vesizm (izm, ingr, gramm) values (1, null, 1)"));
        // Servings and weight are written before the move to the recipe, so that the page reads
        // them when it opens it.
        Calories::setServings(db, 3, 4); // Гуляш: 600 g of beef, 2 carrots
        const QString stored = compositionInFile(3);
        RecipesPage *p = page();
        kitchen()->recept->setRecNo(3);
        QCOMPARE(shownAmounts(), (QStringList{"600", "2"}));
        QVERIFY(p->SpinServings->isEnabled());
        QCOMPARE(p->SpinServings->text(), QStringLiteral("на 4 порции"));
        p->SpinServings->setFocus();
        // With the old text selected, the digits typed replace it, words included; the box puts
        // the words back around the new number.
        p->SpinServings->selectAll();
        QTest::keyClicks(p->SpinServings, typed);
        QCOMPARE(shownAmounts(), amounts);
        QCOMPARE(p->SpinServings->text(), box);
        // The separators between thousands are removed first, so the data rows can say "2244"
        // without a non-breaking space.
        QCOMPARE(p->LabelCalories->text().remove(QLocale().groupSeparator()), calories);
        QCOMPARE(p->servingsChoice().servings(), std::optional<double>(typed.toInt()));
        // The scaling is a matter of display: neither the composition nor the number of servings
        // in the file may change.
        QCOMPARE(compositionInFile(3), stored);
        QCOMPARE(Calories::servings(db, 3), std::optional<int>(4));

        // Another recipe as stored, without servings: the box says so.
        kitchen()->recept->setRecNo(1);
        QCOMPARE(shownAmounts(), (QStringList{"300", "400"}));
        QVERIFY(!p->SpinServings->isEnabled());
        QCOMPARE(p->SpinServings->text(), QStringLiteral("порций не указано"));
        // Without a stored number there is nothing to scale from, so the box is disabled and the
        // factor is 1, which leaves the amounts as they are.
        QCOMPARE(p->servingsChoice().factor, 1.0);
        // Back on the scaled recipe the stored amounts are shown: the choice made before the move
        // is not remembered.
        kitchen()->recept->setRecNo(3);
        QCOMPARE(shownAmounts(), (QStringList{"600", "2"}));
        QCOMPARE(p->SpinServings->text(), QStringLiteral("на 4 порции"));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // "Пересчитать по этому ингредиенту..." on a row of the composition:
    // the amount at hand typed, Enter, and the rest follows.
    void rescaleByOneIngredient_data()
    {
        // "row" counts the composition rows from 0, and "offered" is the amount the dialog shows
        // before anything is typed.
        QTest::addColumn<int>("recipe");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("box");
        // 900 in place of 600 is a factor of 1.5, which turns 2 carrots into 3 and 4 servings into
        // 6.
        QTest::newRow("more beef") << 3 << 0 << "600"
                                   << "900" << QStringList{"900", "3"} << "на 6 порций";
        // Scaling can start from any row of the two: 1 carrot in place of 2 halves the beef and
        // the servings.
        QTest::newRow("one carrot") << 3 << 1 << "2"
                                    << "1" << QStringList{"300", "1"} << "на 2 порции";
        // The factor is 450.5 / 600, about 0.751. The grid rounds for display, so the beef reads
        // 450 and the carrots 1,5, and the 3.003 servings are shown as 3.
        QTest::newRow("a comma") << 3 << 0 << "600"
                                 << "450,5" << QStringList{"450", "1,5"} << "на 3 порции";
        // The amounts scale without a number of servings too: 150 in place of 300 also halves the
        // 400 to 200, while the box goes on saying that no servings are given.
        QTest::newRow("no servings") << 1 << 0 << "300"
                                     << "150" << QStringList{"150", "200"} << "порций не указано";
    }
    void rescaleByOneIngredient()
    {
        QFETCH(int, recipe);
        QFETCH(int, row);
        QFETCH(QString, offered);
        QFETCH(QString, typed);
        QFETCH(QStringList, amounts);
        QFETCH(QString, box);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Calories::setServings(*kitchen()->kitchen, 3, 4);
        const QString stored = compositionInFile(recipe);
        // The number serves as a position here and as a key in compositionInFile(). The two agree
        // for recipes 1 and 3 in the unsorted list.
        kitchen()->recept->setRecNo(recipe);
        kitchen()->sost->setRecNo(row + 1);
        QString shownFirst;
        QVERIFY(!withDialog<QDialog>([&] { pageAction(page(), "N52")->trigger(); },
                                     [&](QDialog *d) {
                                         // The amount box is looked up by its object name, as the
                                         // dialog is known here just as a QDialog.
                                         auto *edit = d->findChild<QLineEdit *>("EditAmount");
                                         QVERIFY(edit);
                                         shownFirst = edit->text();
                                         QCOMPARE(d->focusWidget(), edit);
                                         // Nothing is selected or erased first: the dialog must
                                         // open with the offered amount ready to be typed over.
                                         QTest::keyClicks(edit, typed);
                                         QTest::keyClick(edit, Qt::Key_Return);
                                     }));
        QCOMPARE(shownFirst, offered);
        QCOMPARE(shownAmounts(), amounts);
        QCOMPARE(page()->SpinServings->text(), box);
        // As with the servings box, the file keeps the recipe's own amounts.
        QCOMPARE(compositionInFile(recipe), stored);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // A row changed while the amounts are scaled: the grid shows the stored
    // amounts again, the ones the dialog edits.
    void editingShowsTheStoredAmounts()
    {
        Calories::setServings(*kitchen()->kitchen, 3, 4);
        kitchen()->recept->setRecNo(3);
        RecipesPage *p = page();
        p->SpinServings->setFocus();
        p->SpinServings->selectAll();
        QTest::keyClicks(p->SpinServings, QStringLiteral("8"));
        QCOMPARE(shownAmounts(), (QStringList{"1200", "4"}));
        QStringList duringEdit;
        QString typedAmount;
        // The result is not needed: `drive` just reads, and withDialog() then closes the dialog
        // without saving.
        withDialog<CompositionDialog>([&] { pageAction(p, "N41")->trigger(); },
                                      [&](CompositionDialog *d) {
                                          // Read while the dialog is open, because the grid must
                                          // already have gone back to the stored amounts at that
                                          // moment. A user who saw 1200 in the grid and 600 in the
                                          // dialog could not tell which one is edited.
                                          duringEdit = shownAmounts();
                                          typedAmount = d->Edit1->text();
                                      });
        QCOMPARE(duringEdit, (QStringList{"600", "2"}));
        QCOMPARE(typedAmount, QStringLiteral("600"));
        // The box has returned to the stored 4 servings along with the amounts, so the two still
        // agree after the dialog is cancelled.
        QCOMPARE(p->SpinServings->text(), QStringLiteral("на 4 порции"));
    }

    // Servings changed in the recipe's own dialog count at once: the box
    // says the new number and scaling starts from it.
    void servingsChangedInTheRecipeDialog_data()
    {
        // "given" sets a number for a recipe that had none; "changed" replaces the 4 set below by
        // 2. "doubled" is what the grid shows once 4 is chosen afterwards, a factor of 4 / 2.
        QTest::addColumn<int>("recipe");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("doubled");
        QTest::newRow("given") << 1 << QStringList{"300", "400"} << QStringList{"600", "800"};
        QTest::newRow("changed") << 3 << QStringList{"600", "2"} << QStringList{"1200", "4"};
    }
    void servingsChangedInTheRecipeDialog()
    {
        QFETCH(int, recipe);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, doubled);
        Calories::setServings(*kitchen()->kitchen, 3, 4);
        kitchen()->recept->setRecNo(recipe);
        RecipesPage *p = page();
        QVERIFY(!withDialog<RecipeDialog>([&] { pageAction(p, "N25")->trigger(); },
                                          [&](RecipeDialog *d) {
                                              // The save is refused without a description, so a
                                              // recipe that lacks one gets it here.
                                              if (d->Memo1->toPlainText().isEmpty())
                                                  TestKeys::typeInto(d->Memo1, "Сварить.");
                                              d->EditServings->setFocus();
                                              d->EditServings->selectAll();
                                              QTest::keyClicks(d->EditServings,
                                                               QStringLiteral("2"));
                                              d->Button1->setFocus();
                                              QTest::keyClick(d->Button1, Qt::Key_Return);
                                          }));
        QCOMPARE(Calories::servings(*kitchen()->kitchen, recipe), std::optional<int>(2));
        QVERIFY(p->SpinServings->isEnabled());
        QCOMPARE(p->SpinServings->text(), QStringLiteral("на 2 порции"));
        // Changing the number of servings changes what the amounts are for, not the amounts
        // themselves.
        QCOMPARE(shownAmounts(), amounts);
        p->SpinServings->setFocus();
        p->SpinServings->selectAll();
        // The factor comes from the new number: 4 / 2 doubles the amounts. Had the page kept the
        // old 4 for the second row, the factor would be 1 and nothing would change.
        QTest::keyClicks(p->SpinServings, QStringLiteral("4"));
        QCOMPARE(shownAmounts(), doubled);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // Protein, fat and carbohydrates typed into the ingredient grid go to
    // their own table (a row made for the first, changed for the next,
    // emptied to none) and into the calorie line at once.
    void nutrientsTypedInTheIngredientGrid()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        Connection &db = *kitchen()->kitchen;
        // Gives unit 1 a weight of 1 g for all ingredients; without a weight the calorie line
        // could not count the beef.
        db.exec(QStringLiteral("insert into vesizm (izm, ingr, gramm) values (1, null, 1)"));
        MainWindow *w = Run::form1();
        w->openPage(MainWindow::References);
        w->activateWindow();
        // Key events reach the cell editor by way of the focus, and a window that is not active
        // has no focus widget to find below.
        QVERIFY(QTest::qWaitForWindowActive(w));
        DatasetGrid *grid = references()->DBGridEh5;
        Dataset *ingr = kitchen()->ingr;
        QVERIFY(ingr->locate(QStringLiteral("naz"), QStringLiteral("Говядина")));
        const int row = ingr->recNo() - 1;
        // Types into a cell as a user does: click, F2, clear, text, Enter. The Backspace matters
        // when `text` is empty, as no key would otherwise replace the selected value. A failed
        // check in here leaves the lambda alone, not the test.
        auto type = [&](const char *field, const QString &text) {
            const QModelIndex cell =
                grid->model()->index(row, grid->columnOf(QLatin1String(field)));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(cell).center());
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_F2);
            QWidget *editor = QApplication::focusWidget();
            QVERIFY(editor && grid->isAncestorOf(editor));
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // committed after the editor's own key handling
        };
        // Shows the three values of beef as "belki/zhiry/ugl", with "-" for one that is unset. If
        // a second row were made for the same ingredient, it would appear after a comma, so the
        // comparisons also prove that there is a single row.
        auto inFile = [&] {
            return db
                .scalar(QStringLiteral("select group_concat(coalesce(belki, '-') || '/' || "
                                       "coalesce(zhiry, '-') || '/' || coalesce(ugl, '-')) "
                                       "from bzhu where ingr = 2"))
                .toString();
        };
        // The first value makes the row and leaves the other two unset. A comma is taken as the
        // decimal mark here, and a point in the next value.
        type("belki", QStringLiteral("18,9"));
        QCOMPARE(inFile(), QStringLiteral("18.9/-/-"));
        type("zhiry", QStringLiteral("12.4"));
        type("ugl", QStringLiteral("0"));
        // A typed 0 is stored as a value. It differs from "-", which means nothing is known.
        QCOMPARE(inFile(), QStringLiteral("18.9/12.4/0.0"));
        QCOMPARE(
            grid->model()->index(row, grid->columnOf(QStringLiteral("zhiry"))).data().toString(),
            QStringLiteral("12,4"));
        // Харчо: 500 g of beef.
        kitchen()->recept->setRecNo(2);
        // 500 g make 5 x 187 = 935 kcal. Protein is 5 x 18.9 = 94.5, shown as 95, and fat is 5 x
        // 12.4 = 62.
        QCOMPARE(page()->LabelCalories->text(),
                 QStringLiteral("≈ 935 ккал (Б 95 г, Ж 62 г, У 0 г), 187 ккал на 100 г"));
        type("belki", QString());
        QCOMPARE(inFile(), QStringLiteral("-/12.4/0.0"));
        // With one of the three values unknown, the line leaves out the whole bracket, as it could
        // not give a true sum for that one.
        QCOMPARE(page()->LabelCalories->text(), QStringLiteral("≈ 935 ккал, 187 ккал на 100 г"));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // The action deletes without asking first; no dialog is driven here, and one would hold up the
    // test.
    void deleteRecipe()
    {
        kitchen()->recept->first();
        pageAction(page(), "N26")->trigger();
        QCOMPARE(kitchen()->recept->recordCount(), recipeCount - 1);
        QCOMPARE(panel(2), QStringLiteral("Рецептов - 4"));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // "Удалить" in the menu of the recipe list or of the composition deletes
    // at once; each way of bringing it back gives the record as it was in
    // the file: its key, its values and change stamp, its composition.
    void deletedRecordComesBack_data()
    {
        QTest::addColumn<bool>("composition");
        QTest::addColumn<QString>("way");
        // Each way is tried for a recipe and for a composition row, which gives six rows.
        for (const char *way : {"Ctrl+Z", "menu", "link"}) {
            QTest::addRow("recipe, %s", way) << false << way;
            QTest::addRow("composition row, %s", way) << true << way;
        }
    }

    void deletedRecordComesBack()
    {
        QFETCH(bool, composition);
        QFETCH(QString, way);
        MainWindow *w = Run::form1();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        RecipesPage *p = page();
        Dataset *recept = kitchen()->recept;
        const QString recipe = recipeInFile(3);
        const QString rows = compositionInFile(3);
        // Fixes the starting values, so that a change in the test kitchen shows here and not as a
        // puzzling difference after the undo.
        QCOMPARE(recipe, QStringLiteral("3|Гуляш|1|2|3|2026-03-05"));
        QCOMPARE(rows, QStringLiteral("4:2:600.0:1 5:3:2.0:2"));
        const QStringList names = recipeNames();

        DatasetGrid *grid = composition ? p->DBGridEh2 : p->DBGridEh1;
        QMenu *menu = nullptr;
        if (composition) {
            // The composition grid shows the rows of the current recipe, so the third recipe is
            // first made current with a click. For a recipe the row menu is opened on its own row
            // instead.
            QTest::mouseClick(
                p->DBGridEh1->viewport(), Qt::LeftButton, {},
                p->DBGridEh1->visualRect(p->DBGridEh1->model()->index(2, 0)).center());
            QCOMPARE(recept->text(QStringLiteral("naz")), QStringLiteral("Гуляш"));
            menu = TestMenus::openRowMenu(grid, 1);
        } else {
            menu = TestMenus::openRowMenu(grid, 2);
        }
        // The two grids have different menus with the same caption "Удалить", so the menu opened
        // is checked before its command is clicked.
        QCOMPARE(menu, composition ? p->PopupMenu3 : p->PopupMenu1);
        QVERIFY(TestMenus::clickCommand(menu, QStringLiteral("Удалить")));
        if (composition) {
            // The beef, row 4, remains. The carrot is gone from the file, and the offer names it
            // by its ingredient.
            QCOMPARE(compositionInFile(3), QStringLiteral("4:2:600.0:1"));
            QCOMPARE(undoOffer(), QStringLiteral("Запись «Морковь» удалена"));
        } else {
            QCOMPARE(recipeInFile(3), QString());
            QCOMPARE(recept->recordCount(), recipeCount - 1);
            QCOMPARE(undoOffer(), QStringLiteral("Запись «Гуляш» удалена"));
        }
        QVERIFY(pageAction(p, "UndoDelete")->isEnabled());

        bringBack(way, grid);
        QCOMPARE(recipeInFile(3), recipe);
        // Compared as text with the keys included: a row added again under a new key would look
        // right on the page but differ here.
        QCOMPARE(compositionInFile(3), rows);
        // The record is current again in its place, shown with its composition.
        QCOMPARE(recipeNames(), names);
        QCOMPARE(recept->value(QStringLiteral("recept")).toInt(), 3);
        QCOMPARE(recept->recordCount(), recipeCount);
        QCOMPARE(kitchen()->sost->recordCount(), 2);
        if (composition)
            QCOMPARE(kitchen()->sost->value(QStringLiteral("sostav")).toInt(), 5);
        QCOMPARE(p->stripCount(), 2);
        QCOMPARE(panel(2), QStringLiteral("Рецептов - %1").arg(recipeCount));
        // Once: nothing more to bring back.
        QCOMPARE(undoOffer(), QString());
        // The command is disabled once it has been used; a second use would otherwise try to
        // insert a key that exists.
        QVERIFY(!pageAction(p, "UndoDelete")->isEnabled());
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // Every lookup box of the recipe and composition dialogs opens its list
    // on the first click, a slow one too (the button held longer than a
    // double click takes), and keeps it open until an entry is chosen.
    void lookupsOpenOnTheFirstClick_data()
    {
        // "composition" chooses the dialog, "box" the object name of the lookup box. Both dialogs
        // have boxes of the same two names.
        QTest::addColumn<bool>("composition");
        QTest::addColumn<QString>("box");
        QTest::newRow("recipe, Тип блюда") << false << "DBLookupComboboxEh1";
        QTest::newRow("recipe, Тип кухни") << false << "DBLookupComboboxEh2";
        QTest::newRow("composition, Ингридиент") << true << "DBLookupComboboxEh1";
        QTest::newRow("composition, unit") << true << "DBLookupComboboxEh2";
    }

    void lookupsOpenOnTheFirstClick()
    {
        QFETCH(bool, composition);
        QFETCH(QString, box);
        QStyleHints *hints = QGuiApplication::styleHints();
        const int interval = hints->mouseDoubleClickInterval();
        // With an interval of 1 ms, a button held for 20 ms counts as a slow click, and the test
        // need not wait for the usual length of a double click. The setting belongs to the whole
        // application, hence the guard below.
        hints->setMouseDoubleClickInterval(1); // a slow click in milliseconds
        const auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
        bool opened = false;
        QString chosen;
        // Takes a plain QDialog, so that the same steps serve both dialogs.
        auto drive = [&](QDialog *d) {
            auto *lookup = d->findChild<LookupComboBox *>(box);
            QVERIFY(lookup);
            const QPoint middle = lookup->rect().center();
            QTest::mousePress(lookup, Qt::LeftButton, {}, middle);
            // The list of a combo box is a window of its own, reached through the view. Its
            // visibility is what tells whether the list is open.
            QWidget *list = lookup->view()->window();
            QTRY_VERIFY(list->isVisible());
            QTest::qWait(20);
            // The window system sends the release to the open list.
            QTest::mouseRelease(list, Qt::LeftButton, {},
                                list->mapFromGlobal(lookup->mapToGlobal(middle)));
            QCoreApplication::processEvents();
            // Kept in a variable instead of being checked here, so that the list is still closed
            // by the keys below, even when it failed to stay open.
            opened = list->isVisible();
            QTest::keyClick(lookup->view(), Qt::Key_Down);
            QTest::keyClick(lookup->view(), Qt::Key_Return);
            // Choosing an entry must close the list; QTRY_VERIFY gives the closing time to happen.
            QTRY_VERIFY(!list->isVisible());
            chosen = lookup->currentText();
        };
        // The dialogs are left without a save, so withDialog() closes them and no record is added.
        if (composition)
            withDialog<CompositionDialog>([&] { pageAction(page(), "N40")->trigger(); },
                                          [&](CompositionDialog *d) { drive(d); });
        else
            withDialog<RecipeDialog>([&] { pageAction(page(), "N24")->trigger(); },
                                     [&](RecipeDialog *d) { drive(d); });
        QVERIFY(opened);
        QVERIFY(!chosen.isEmpty());
    }

    // What is kept goes with the next change of the list made otherwise: an
    // edit, a rating, another delete (which is kept instead).
    void otherChangeDropsTheDeletedRecord_data()
    {
        // The value selects the branch below; an unknown one would end in the last branch, which
        // deletes another recipe.
        QTest::addColumn<QString>("change");
        QTest::newRow("recipe edited") << "edit";
        QTest::newRow("rating given") << "rating";
        QTest::newRow("composition row added") << "composition";
        QTest::newRow("another recipe deleted") << "delete";
    }

    void otherChangeDropsTheDeletedRecord()
    {
        QFETCH(QString, change);
        MainWindow *w = Run::form1();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        RecipesPage *p = page();
        Dataset *recept = kitchen()->recept;
        // Row 2 is "Гуляш", key 3. Its deletion is the one that the later change must make final.
        QVERIFY(TestMenus::clickCommand(TestMenus::openRowMenu(p->DBGridEh1, 2),
                                        QStringLiteral("Удалить")));
        QCOMPARE(undoOffer(), QStringLiteral("Запись «Гуляш» удалена"));
        recept->first(); // "Щи", key 1
        if (change == QLatin1String("edit")) {
            QVERIFY(!withDialog<RecipeDialog>([&] { pageAction(p, "N25")->trigger(); },
                                              [](RecipeDialog *d) {
                                                  d->Edit1->setFocus();
                                                  QTest::keyClick(d->Edit1, Qt::Key_End);
                                                  TestKeys::typeKeys(d->Edit1, QStringLiteral("!"));
                                                  // No description yet: one is needed.
                                                  TestKeys::typeInto(d->Memo1,
                                                                     QStringLiteral("Капуста"));
                                                  d->Button1->setFocus();
                                                  QTest::keyClick(d->Button1, Qt::Key_Return);
                                              }));
            QCOMPARE(recept->text(QStringLiteral("naz")), QStringLiteral("Щи!"));
        } else if (change == QLatin1String("rating")) {
            p->PopupMenu2->findChild<QAction *>(QStringLiteral("N37"))->trigger();
        } else if (change == QLatin1String("composition")) {
            QVERIFY(!withDialog<CompositionDialog>([&] { pageAction(p, "N40")->trigger(); },
                                                   [](CompositionDialog *d) {
                                                       // Carrot by the piece, without an amount, is enough
                                                       // for a row to be saved.
                                                       d->DBLookupComboboxEh1->setKeyValue(3);
                                                       d->DBLookupComboboxEh2->setKeyValue(2);
                                                       d->Button1->click();
                                                   }));
        } else {
            QVERIFY(TestMenus::clickCommand(TestMenus::openRowMenu(p->DBGridEh1, 0),
                                            QStringLiteral("Удалить")));
            QCOMPARE(undoOffer(), QStringLiteral("Запись «Щи» удалена"));
        }
        // Read after the change, so in the first three cases it already includes the edit or the
        // new rating.
        const QString first = recipeInFile(1);
        // After a second deletion there is still one offer, for the newer record. After the other
        // changes there is none.
        const bool replaced = change == QLatin1String("delete");
        QCOMPARE(undoOffer().isEmpty(), !replaced);
        QCOMPARE(pageAction(p, "UndoDelete")->isEnabled(), replaced);
        p->DBGridEh1->setFocus();
        // Ctrl+Z is pressed in both situations: with nothing kept it must do nothing, and with
        // "Щи" kept it must bring back that one and leave "Гуляш" deleted.
        QTest::keyClick(p->DBGridEh1, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(recipeInFile(3), QString());
        if (replaced)
            QCOMPARE(recipeInFile(1), QStringLiteral("1|Щи|1|1|5|2026-01-10"));
        else
            QCOMPARE(recipeInFile(1), first);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // Calories typed into the ingredient grid are kept through a delete and
    // an undo: typed into the row deleted, they come back with it; typed into
    // another row while the undo is asked for, they stay there.
    void typedCaloriesSurviveDeleteAndUndo_data()
    {
        QTest::addColumn<bool>("intoTheDeleted");
        QTest::newRow("typed into the row deleted") << true;
        QTest::newRow("typed into another row") << false;
    }

    void typedCaloriesSurviveDeleteAndUndo()
    {
        QFETCH(bool, intoTheDeleted);
        MainWindow *w = Run::form1();
        w->openPage(MainWindow::References);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        ReferencesPage *r = references();
        DatasetGrid *grid = r->DBGridEh5;
        Dataset *ingr = kitchen()->ingr;
        // The list in name order: Говядина, Капуста, Морковь, Соль.
        auto rowOf = [ingr](int key) {
            for (int i = 0; i < ingr->recordCount(); ++i)
                if (ingr->valueAt(i, QStringLiteral("ingr")).toInt() == key)
                    return i;
            return -1;
        };
        // Unlike the cell typing in nutrientsTypedInTheIngredientGrid(), this ends without Enter.
        // The digits are still in the open editor when the next command comes, and that command
        // has to see to it that they are kept.
        auto typeCalories = [&](int key, const QString &digits) {
            const QModelIndex cell =
                grid->model()->index(rowOf(key), grid->columnOf(QStringLiteral("cena")));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(cell).center());
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_F2);
            QWidget *editor = QApplication::focusWidget();
            QVERIFY(editor && grid->isAncestorOf(editor));
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, digits);
            QVERIFY(editor->isVisible()); // still being edited
        };
        const QString carrot = ingredientInFile(3);
        // 35 kcal before anything is typed, to be told from the 41 that is typed into the same
        // row.
        QCOMPARE(carrot, QStringLiteral("3|Морковь|1|35.0"));
        if (intoTheDeleted) {
            typeCalories(3, QStringLiteral("41"));
            // The menu is opened over the row while its editor is still open. The 41 must be
            // committed before the delete, since what is deleted is also what the undo brings
            // back.
            QVERIFY(TestMenus::clickCommand(TestMenus::openRowMenu(grid, rowOf(3), 0, false),
                                            QStringLiteral("Удалить")));
            QCOMPARE(ingredientInFile(3), QString());
            QCOMPARE(undoOffer(), QStringLiteral("Запись «Морковь» удалена"));
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(ingredientInFile(3), QStringLiteral("3|Морковь|1|41.0"));
        } else {
            // Here the carrot is deleted first and the cabbage then edited. The undo must bring
            // back the carrot with its old 35 and leave the cabbage with the new 25.
            QVERIFY(TestMenus::clickCommand(TestMenus::openRowMenu(grid, rowOf(3)),
                                            QStringLiteral("Удалить")));
            typeCalories(1, QStringLiteral("25"));
            QVERIFY(TestMenus::clickCommand(TestMenus::openRowMenu(grid, rowOf(1), 0, false),
                                            DeletionUndo::menuCaption));
            QCOMPARE(ingredientInFile(3), carrot);
            QCOMPARE(ingredientInFile(1), QStringLiteral("1|Капуста|1|25.0"));
        }
        // In both cases the restored carrot is the current record, also when the editing was in
        // the row of another ingredient.
        QCOMPARE(ingr->value(QStringLiteral("ingr")).toInt(), 3);
        QCOMPARE(ingr->recordCount(), ingredientCount);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    void rating_data()
    {
        // The six actions give the grades 1 to 5 and then 0, so a grade cannot be worked out from
        // the place of its action in the menu.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("caption");
        QTest::newRow("не понравилось") << "N34" << 1 << "пробовали - не понравилось :(";
        QTest::newRow("не поняли") << "N35" << 2 << "пробовали - не поняли";
        QTest::newRow("неплохо") << "N36" << 3 << "неплохо";
        QTest::newRow("понравилось") << "N37" << 4 << "понравилось";
        QTest::newRow("еще попробуем") << "N38" << 5 << "ещё не раз попробуем";
        QTest::newRow("не пробовали") << "N39" << 0 << "не пробовали";
    }

    void rating()
    {
        QFETCH(QString, action);
        QFETCH(int, grade);
        QFETCH(QString, caption);
        // The caption is compared too, because an action wired to the right grade under the wrong
        // words would mislead the user.
        QCOMPARE(page()->PopupMenu2->findChild<QAction *>(action)->text(), caption);
        Dataset *r = kitchen()->recept;
        r->setRecNo(2);
        r->edit();
        // 9 is a grade no action gives, so for each data row the rating is a real change.
        r->setValue(QStringLiteral("ocenka"), 9);
        r->post();
        // The stamp of that post is today; set it back to see the rating's own.
        kitchen()->kitchen->exec(
            QStringLiteral("update recept set data = '2020-01-01' where recept = 2"));
        // The stamp was changed past the dataset, which has to read it again. The requery keeps
        // the list on the same recipe.
        r->requery();
        QCOMPARE(r->value(QStringLiteral("data")).toDate(), QDate(2020, 1, 1));
        page()->PopupMenu2->findChild<QAction *>(action)->trigger();
        QCOMPARE(r->value(QStringLiteral("ocenka")).toInt(), grade);
        // Giving a rating counts as a change of the recipe and moves its stamp to today.
        QCOMPARE(r->value(QStringLiteral("data")).toDate(), QDate::currentDate());
    }

    // Takes one recipe through the life of a composition row: a refused add, an add, two edits and
    // a delete. Besides the rows it follows the recipe's stamp, which the add sets and the delete
    // does not.
    void composition()
    {
        RecipesPage *p = page();
        Dataset *r = kitchen()->recept;
        Dataset *sost = kitchen()->sost;
        r->setRecNo(5); // one row, no stamp
        QCOMPARE(sost->recordCount(), 1);
        // A save with no unit does nothing.
        QVERIFY(withDialog<CompositionDialog>([&] { pageAction(p, "N40")->trigger(); },
                                              [](CompositionDialog *d) {
                                                  QCOMPARE(d->windowTitle(),
                                                           QStringLiteral("Добавить ингредиент"));
                                                  QCOMPARE(d->DBLookupComboboxEh1->keyInt(), -1);
                                                  QCOMPARE(d->Edit1->text(), QString());
                                                  d->DBLookupComboboxEh1->setKeyValue(3);
                                                  d->Button1->click();
                                              }));
        QCOMPARE(sost->recordCount(), 1);
        // A refused save leaves the recipe's stamp alone as well as its rows.
        QVERIFY(r->isNull(QStringLiteral("data")));

        // N31 opens the same dialog in the same mode as N40 above.
        QVERIFY(
            !withDialog<CompositionDialog>([&] { pageAction(p, "N31")->trigger(); },
                                           [](CompositionDialog *d) {
                                               d->DBLookupComboboxEh1->setKeyValue(3);
                                               d->DBLookupComboboxEh2->setKeyValue(2);
                                               // Letters are dropped; the locale's separator stays.
                                               QTest::keyClicks(d->Edit1, QStringLiteral("1x.5"));
                                               QCOMPARE(d->Edit1->text(), QStringLiteral("1.5"));
                                               d->Button1->click();
                                           }));
        QCOMPARE(sost->recordCount(), 2);
        QCOMPARE(r->value(QStringLiteral("data")).toDate(), QDate::currentDate());
        // The picture query and the strip follow the new row at once, though the recipe was not
        // left.
        QCOMPARE(kitchen()->Qpic->recordCount(), 2);
        QCOMPARE(p->stripCount(), 2);
        // Locating the row by its ingredient makes the checks independent of which row is current
        // after the save.
        QVERIFY(sost->locate(QStringLiteral("ingr"), 3));
        QCOMPARE(sost->value(QStringLiteral("kolvo")).toDouble(), 1.5);
        QCOMPARE(sost->value(QStringLiteral("izm")).toInt(), 2);

        // A quantity that is no number is kept empty; editing it shows 0.
        QVERIFY(!withDialog<CompositionDialog>(
            [&] { pageAction(p, "N41")->trigger(); },
            [](CompositionDialog *d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Изменить ингредиент"));
                QCOMPARE(d->Button1->text(), QStringLiteral("Изменить"));
                QCOMPARE(d->DBLookupComboboxEh1->keyInt(), 3);
                // Shown the Russian way, whichever mark it was typed with.
                QCOMPARE(d->Edit1->text(), QStringLiteral("1,5"));
                // A lone separator passes as typing but is no number; the amount becomes null and
                // not 0.
                d->Edit1->setText(QStringLiteral("."));
                d->Button1->click();
            }));
        QVERIFY(sost->locate(QStringLiteral("ingr"), 3));
        QVERIFY(sost->isNull(QStringLiteral("kolvo")));
        QVERIFY(!withDialog<CompositionDialog>([&] { pageAction(p, "N41")->trigger(); },
                                               [](CompositionDialog *d) {
                                                   QCOMPARE(d->Edit1->text(), QStringLiteral("0"));
                                                   // Saving the 0 that was shown stores it as a number,
                                                   // so this round turns the null into 0.
                                                   d->Button1->click();
                                               }));
        QVERIFY(sost->locate(QStringLiteral("ingr"), 3));
        QCOMPARE(sost->value(QStringLiteral("kolvo")).toDouble(), 0.0);

        // Deleting a row refreshes the view and leaves the stamp alone.
        kitchen()->kitchen->exec(
            QStringLiteral("update recept set data = '2020-01-01' where recept = 5"));
        // Needed for the dataset to show the stamp just written to the file by SQL.
        r->requery();
        QCOMPARE(r->value(QStringLiteral("recept")).toInt(), 5);
        QVERIFY(sost->locate(QStringLiteral("ingr"), 3));
        // Removes the carrot row located above; the row the recipe began with is left.
        pageAction(p, "N42")->trigger();
        QCOMPARE(sost->recordCount(), 1);
        QCOMPARE(kitchen()->Qpic->recordCount(), 1);
        QCOMPARE(p->stripCount(), 1);
        QCOMPARE(r->value(QStringLiteral("data")).toDate(), QDate(2020, 1, 1));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // Opening a composition row and saving it unchanged keeps its quantity
    // under the Russian locale: no group separator, no digit cut off.
    void compositionRowSavedUnchanged_data()
    {
        // The values are those a careless conversion would damage: large ones that the locale
        // would split into groups of three, and fractions with more digits than a short format
        // shows.
        QTest::addColumn<double>("kolvo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ten thousand") << 10000.0 << "10000";
        QTest::newRow("five digits") << 12345.0 << "12345";
        QTest::newRow("a third, to four places") << 0.3333 << "0,3333";
        QTest::newRow("a million") << 1000000.0 << "1000000";
        QTest::newRow("one and a half") << 1.5 << "1,5";
    }
    void compositionRowSavedUnchanged()
    {
        QFETCH(double, kolvo);
        QFETCH(QString, shown);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        RecipesPage *p = page();
        Dataset *sost = kitchen()->sost;
        kitchen()->recept->setRecNo(5); // one row
        QCOMPARE(sost->recordCount(), 1);
        // The amount is stored through the dataset, so the dialog starts from the exact number and
        // not from something typed.
        sost->edit();
        sost->setValue(QStringLiteral("kolvo"), kolvo);
        sost->post();
        QString inBox;
        QVERIFY(!withDialog<CompositionDialog>(
            [&] { pageAction(p, "N41")->trigger(); },
            [&](CompositionDialog *d) {
                auto *box = d->findChild<QLineEdit *>(QStringLiteral("Edit1"));
                inBox = box->text();
                QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Button1")),
                                  Qt::LeftButton);
            }));
        // Put back before the comparisons, so that a failing one cannot leave the Russian locale
        // to the tests after it.
        QLocale::setDefault(before);
        QCOMPARE(inBox, shown);
        QCOMPARE(sost->recordCount(), 1);
        QVERIFY(!sost->isNull(QStringLiteral("kolvo")));
        // The number has gone from the file into the box as text and back again; any digit lost on
        // the way would show here.
        QCOMPARE(sost->value(QStringLiteral("kolvo")).toDouble(), kolvo);
    }

    // Enter in the composition grid opens the dialog for a new row, not for the row it stands on.
    // The dialog keeps that mode after it is closed, as the last check shows.
    void enterInComposition()
    {
        RecipesPage *p = page();
        p->DBGridEh2->setFocus();
        const bool stayed = withDialog<CompositionDialog>(
            [&] { QTest::keyClick(p->DBGridEh2, Qt::Key_Return); },
            [](CompositionDialog *d) { QCOMPARE(d->mode(), RecordDialog::Add); });
        QVERIFY(stayed);
        QCOMPARE(Kovri::app().Form10->mode(), RecordDialog::Add);
    }

    // Enter on the focused save button saves, in both modes, as a click does.
    void enterOnTheFocusedSaveButton()
    {
        // Both Enter keys are tried: the main one when adding, the one on the number pad when
        // editing. Qt reports them as different keys, Key_Return and Key_Enter, so handling one
        // does not cover the other.
        RecipesPage *p = page();
        Dataset *sost = kitchen()->sost;
        const int before = sost->recordCount();
        QVERIFY(!withDialog<CompositionDialog>([&] { pageAction(p, "N40")->trigger(); },
                                               [](CompositionDialog *d) {
                                                   d->DBLookupComboboxEh1->setKeyValue(3);
                                                   d->DBLookupComboboxEh2->setKeyValue(2);
                                                   QTest::keyClicks(d->Edit1,
                                                                    QStringLiteral("250"));
                                                   d->Button1->setFocus();
                                                   QTest::keyClick(d->Button1, Qt::Key_Return);
                                               }));
        QCOMPARE(sost->recordCount(), before + 1);
        QVERIFY(sost->locate(QStringLiteral("ingr"), 3));
        QCOMPARE(sost->value(QStringLiteral("kolvo")).toDouble(), 250.0);
        QVERIFY(!withDialog<CompositionDialog>(
            [&] { pageAction(p, "N41")->trigger(); },
            [](CompositionDialog *d) {
                // In edit mode the box holds 250; without the selection the new digits would be
                // added to it.
                d->Edit1->selectAll();
                QTest::keyClicks(d->Edit1, QStringLiteral("300"));
                d->Button1->setFocus();
                QTest::keyClick(d->Button1, Qt::Key_Enter, Qt::KeypadModifier);
            }));
        QCOMPARE(sost->value(QStringLiteral("kolvo")).toDouble(), 300.0);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    void pictureStrip()
    {
        // Щи: Говядина (80 x 60) and Капуста (40 x 30), in name order.
        setPicture(QStringLiteral("Капуста"), bitmap(40, 30));
        setPicture(QStringLiteral("Говядина"), bitmap(80, 60));
        kitchen()->recept->first();
        // The pictures were stored after the recipe had been opened, so the strip is built again
        // before it is measured.
        page()->openRecipe();
        QCOMPARE(page()->stripCount(), 2);
        auto *one = page()->Panel35->findChild<QLabel *>(QStringLiteral("timage1"));
        auto *two = page()->Panel35->findChild<QLabel *>(QStringLiteral("timage2"));
        QVERIFY(one && two);
        QCOMPARE(one->toolTip(), QStringLiteral("Говядина"));
        QCOMPARE(two->toolTip(), QStringLiteral("Капуста"));
        // The first picture starts 5 pixels from the left, at the top of the strip.
        QCOMPARE(one->geometry(), QRect(5, 0, 80, 60));
        // Even pictures sit at the bottom of their 95-pixel band.
        QCOMPARE(two->geometry(), QRect(85, 95 - 30, 40, 30));
        // The origin grows by the width of each picture from a start of 15: here 15 + 80 + 40 =
        // 135.
        QCOMPARE(page()->stripOrigin(), 15 + 80 + 40);

        // Гуляш: Говядина, Морковь (no picture): the missing one takes no
        // width.
        kitchen()->recept->setRecNo(3);
        QCOMPARE(page()->stripCount(), 2);
        two = page()->Panel35->findChild<QLabel *>(QStringLiteral("timage2"));
        QCOMPARE(two->toolTip(), QStringLiteral("Морковь"));
        // An ingredient without a picture still has its label and tooltip, but with no size, so
        // the origin below grows by the 80 of the beef alone.
        QCOMPARE(two->size(), QSize(0, 0));
        QCOMPARE(page()->stripOrigin(), 15 + 80);

        // An empty composition removes the previous pictures.
        kitchen()->sost->remove();
        kitchen()->sost->remove();
        page()->openRecipe();
        QCOMPARE(page()->stripCount(), 0);
        QVERIFY(!page()->Panel35->findChild<QLabel *>(QStringLiteral("timage1")));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // A move keeps the strip's labels and the drawn pictures of the
    // ingredients; a picture changed in the reference shows at the next move.
    void stripKeepsItsLabelsAndFollowsChanges()
    {
        setPicture(QStringLiteral("Капуста"), bitmap(40, 30));
        setPicture(QStringLiteral("Говядина"), bitmap(80, 60));
        kitchen()->recept->first();
        // A QPointer becomes null when its label is deleted, so the checks below can tell a label
        // that was kept from one that was replaced.
        QPointer<QLabel> one = page()->Panel35->findChild<QLabel *>(QStringLiteral("timage1"));
        QPointer<QLabel> two = page()->Panel35->findChild<QLabel *>(QStringLiteral("timage2"));
        QVERIFY(one && two);
        // The cache key identifies the content of a pixmap. The same key after a move means that
        // the picture was taken over and not decoded and scaled again.
        const qint64 drawn = one->pixmap().cacheKey();
        // Гуляш: Говядина, Морковь.
        kitchen()->recept->setRecNo(3);
        QVERIFY(one && two);
        // The same label object and not a new one under the old name. Its tooltip is beef again,
        // as beef comes first in both recipes.
        QCOMPARE(page()->Panel35->findChild<QLabel *>(QStringLiteral("timage1")), one.data());
        QCOMPARE(one->toolTip(), QStringLiteral("Говядина"));
        QCOMPARE(one->pixmap().cacheKey(), drawn);
        QCOMPARE(two->toolTip(), QStringLiteral("Морковь"));
        QVERIFY(two->pixmap().isNull());
        QCOMPARE(two->size(), QSize(0, 0));
        // Харчо: Говядина alone; the second label goes.
        kitchen()->recept->setRecNo(2);
        QVERIFY(one);
        // A strip that needs fewer labels deletes the ones left over, and the first is still the
        // same object.
        QVERIFY(!two);
        QCOMPARE(page()->stripCount(), 1);
        setPicture(QStringLiteral("Говядина"), bitmap(50, 40));
        kitchen()->recept->setRecNo(3);
        // The kept drawing must not outlive the picture it was made from: after the change, the
        // same label shows the new size.
        QCOMPARE(one->size(), QSize(50, 40));
        QCOMPARE(one->pixmap().size(), QSize(50, 40));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    void missingPictureSwapsAlternation()
    {
        // Three ingredients: Говядина (pictured), Капуста (none), Морковь
        // (pictured); after the empty one the odd picture goes to the bottom.
        setPicture(QStringLiteral("Говядина"), bitmap(30, 20));
        setPicture(QStringLiteral("Морковь"), bitmap(30, 40));
        // Adds cabbage to "Гуляш", between beef and carrot in name order. It has no picture, which
        // is the point of the test.
        kitchen()->kitchen->exec(
            QStringLiteral("insert into sostav (recept, ingr, kolvo, izm) values (3, 1, 1, 1)"));
        kitchen()->sost->requery();
        kitchen()->recept->setRecNo(3);
        page()->openRecipe();
        QCOMPARE(page()->stripCount(), 3);
        auto *three = page()->Panel35->findChild<QLabel *>(QStringLiteral("timage3"));
        QCOMPARE(three->toolTip(), QStringLiteral("Морковь"));
        // The left edge is 15 + 30 - 10 = 35, right after the first picture at 5 + 30. The top is
        // 96 - 40 = 56, so that the picture ends at 96.
        QCOMPARE(three->geometry(), QRect(15 + 30 - 10, 96 - 40, 30, 40));
    }

    // A picture that does not decode is drawn as none and told once in the
    // run; the pictures after it still show.
    void brokenPicture()
    {
        // These bytes are there but are no picture, which is a different case from an empty field.
        setPicture(QStringLiteral("Говядина"), QByteArray("not a bitmap"));
        setPicture(QStringLiteral("Морковь"), bitmap(30, 20));
        kitchen()->recept->setRecNo(3);
        QCOMPARE(m_run->messages.errors(),
                 QStringList{QStringLiteral("Рисунок ингредиента \"Говядина\" не читается. ") +
                             Kovri::notPictureText});
        QCOMPARE(page()->stripCount(), 2);
        auto *one = page()->Panel35->findChild<QLabel *>(QStringLiteral("timage1"));
        auto *two = page()->Panel35->findChild<QLabel *>(QStringLiteral("timage2"));
        QCOMPARE(one->toolTip(), QStringLiteral("Говядина"));
        QVERIFY(one->pixmap().isNull());
        QCOMPARE(two->toolTip(), QStringLiteral("Морковь"));
        QCOMPARE(two->pixmap().size(), QSize(30, 20));
        // "Щи" contains beef too, so the unreadable picture comes up twice more here, and the
        // number of messages must still be one.
        kitchen()->recept->setRecNo(1);
        kitchen()->recept->setRecNo(3);
        QCOMPARE(m_run->messages.errors().size(), 1);
        QCOMPARE(kitchen()->recept->recNo(), 3);
        // Emptying the field makes the beef an ingredient without a picture, which is no error and
        // adds no message.
        setPicture(QStringLiteral("Говядина"), QByteArray());
        kitchen()->recept->setRecNo(2);
        QCOMPARE(m_run->messages.errors().size(), 1);
        QCOMPARE(page()->stripCount(), 1);
    }

    // A bitmap far larger than the strip is drawn within its band.
    void hugePictureKeptInItsBand()
    {
        setPicture(QStringLiteral("Говядина"), bitmap(3000, 2000));
        kitchen()->recept->setRecNo(3);
        auto *one = page()->Panel35->findChild<QLabel *>(QStringLiteral("timage1"));
        QVERIFY(one->height() <= 95);
        QVERIFY(one->width() <= page()->Panel35->width());
        // The pixmap has been scaled down to the label; a pixmap left at 3000 x 2000 would be cut
        // off by it.
        QCOMPARE(one->pixmap().size(), one->size());
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // A description far longer than anyone writes (an import of a file made
    // elsewhere) shows its head and says so; the stored text stays whole.
    void hugeDescriptionShownInPart()
    {
        const int limit = RecipesPage::shownDescriptionLength;
        // The sentence has 14 characters, so repeating it limit / 7 times gives about twice the
        // length shown.
        const QString text = QStringLiteral("Долго варить. ").repeated(limit / 7);
        Dataset *recept = kitchen()->recept;
        recept->setRecNo(3);
        recept->edit();
        recept->setValue(QStringLiteral("opis"), text);
        recept->post();
        // Leaves the recipe and returns, so that the description box is filled from the stored
        // text.
        recept->setRecNo(1);
        recept->setRecNo(3);
        const QString shown = page()->DBMemo1->toPlainText();
        // The allowance of 200 characters is for the note that follows the shortened text.
        QVERIFY2(shown.size() < limit + 200, qPrintable(QString::number(shown.size())));
        QVERIFY(shown.startsWith(text.left(limit)));
        const QLocale russian(QLocale::Russian);
        const QString note =
            QStringLiteral("[Описание показано не целиком: первые %1 знаков из %2.]")
                .arg(russian.toString(limit), russian.toString(text.size()));
        // The box gives the digits' non-breaking spaces back as plain ones.
        QVERIFY2(shown.endsWith(QString(note).replace(QChar(0xa0), QLatin1Char(' '))),
                 qPrintable(shown.right(120)));
        // The shortening concerns the box alone; the field still gives the full text, so nothing
        // is lost from the recipe.
        QCOMPARE(recept->text(QStringLiteral("opis")), text);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // The ingredient dialog goes through the same stages as the other two: refused, added, edited,
    // deleted. An ingredient needs a type as well as a name before the dialog will save it.
    void ingredientDialog()
    {
        ReferencesPage *r = references();
        Dataset *ingr = kitchen()->ingr;
        QVERIFY(withDialog<IngredientDialog>([&] { pageAction(r, "N44")->trigger(); },
                                             [](IngredientDialog *d) {
                                                 QCOMPARE(d->windowTitle(),
                                                          QStringLiteral("Добавить ингредиент"));
                                                 d->Edit1->setText(QStringLiteral("Лук"));
                                                 d->Button1->click(); // no type
                                             }));
        QCOMPARE(ingr->recordCount(), ingredientCount);
        QVERIFY(!withDialog<IngredientDialog>([&] { pageAction(r, "N44")->trigger(); },
                                              [](IngredientDialog *d) {
                                                  QCOMPARE(d->Edit1->text(), QString());
                                                  d->Edit1->setText(QStringLiteral("Лук"));
                                                  d->DBLookupComboboxEh1->setKeyValue(1);
                                                  d->Button1->click();
                                              }));
        QCOMPARE(ingr->recordCount(), ingredientCount + 1);
        QCOMPARE(ingr->text(QStringLiteral("naz")), QStringLiteral("Лук"));
        // The type's name is looked up from the key chosen, so the new row already shows it in the
        // grid.
        QCOMPARE(ingr->text(QStringLiteral("tiping")), QStringLiteral("Овощи"));
        QCOMPARE(panel(3), QStringLiteral("Ингредиентов - 4")); // counted when started

        QVERIFY(ingr->locate(QStringLiteral("naz"), QStringLiteral("Соль")));
        QVERIFY(!withDialog<IngredientDialog>(
            [&] { pageAction(r, "N45")->trigger(); },
            [](IngredientDialog *d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("Изменить ингредиент"));
                QCOMPARE(d->Edit1->text(), QStringLiteral("Соль"));
                // Salt has no type in the test kitchen, and a box without a choice gives -1 as its
                // key.
                QCOMPARE(d->DBLookupComboboxEh1->keyInt(), -1);
                d->DBLookupComboboxEh1->setKeyValue(2);
                d->Button1->click();
            }));
        QVERIFY(ingr->locate(QStringLiteral("naz"), QStringLiteral("Соль")));
        QCOMPARE(ingr->value(QStringLiteral("tip")).toInt(), 2);
        // Deletes the current ingredient, the salt. With the onion added before, the count is back
        // where it began.
        pageAction(r, "N46")->trigger();
        QCOMPARE(ingr->recordCount(), ingredientCount);
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    void photoAndColours()
    {
        ReferencesPage *r = references();
        Run::form1()->openPage(MainWindow::References);
        const QString file = m_folder->file(QStringLiteral("pics/onion.bmp"));
        {
            // The block closes the file, so that its bytes are on disk before the page reads it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bitmap(16, 12));
        }
        // Stands in for the file dialog and answers with the picture at once. A real dialog would
        // wait for a user.
        r->host().modal.chooseFile = [file](QWidget *, const QString &) { return file; };
        Dataset *ingr = kitchen()->ingr;
        QVERIFY(ingr->locate(QStringLiteral("naz"), QStringLiteral("Морковь")));
        const int row = ingr->recNo() - 1;
        const int col = r->DBGridEh5->columnOf(QStringLiteral("naz"));
        // Asked of the model anew at each call, since the colour depends on whether the ingredient
        // has a picture: pale green without one, white with one.
        auto background = [&] {
            return r->DBGridEh5->model()->index(row, col).data(Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(background(), QColor(243, 255, 243));
        // Without the mouse over the grid there is no target.
        r->addPhoto();
        QVERIFY(ingr->isNull(QStringLiteral("pic")));
        // The page takes the grid under the mouse as the target of the photo. The Enter event is
        // also sent directly, so that the test does not depend on the window system reporting the
        // move.
        QTest::mouseMove(r->DBGridEh5->viewport(), QPoint(10, 10));
        QCoreApplication::sendEvent(r->DBGridEh5->viewport(), new QEvent(QEvent::Enter));
        QCOMPARE(r->photoTarget(), 1);
        r->addPhoto();
        // The target is used up by the photo, so the next one needs the mouse over the grid again.
        QCOMPARE(r->photoTarget(), 0);
        QCOMPARE(ingr->text(QStringLiteral("naz")), QStringLiteral("Морковь"));
        // The stored bytes are decoded again, which proves that the picture itself went into the
        // record and not the name of its file.
        QCOMPARE(QImage::fromData(ingr->blob(QStringLiteral("pic"))).size(), QSize(16, 12));
        QCOMPARE(background(), QColor(Qt::white));
        QVERIFY(!r->DBImage1->pixmap().isNull());
        // A small picture grows to twice its size, no more.
        QCOMPARE(r->DBImage1->pixmap().size(), QSize(32, 24));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    void referenceGrids_data()
    {
        // "field" is the field the footer is checked for, and "title" the header of the grid's
        // first column.
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("title");
        QTest::newRow("cuisines") << "DBGridEh6"
                                  << "tipkuhni"
                                  << "Тип кухни";
        QTest::newRow("units") << "DBGridEh7"
                               << "naz"
                               << "Единицы измерения";
        QTest::newRow("ingredient types") << "DBGridEh8"
                                          << "Naz"
                                          << "Вид продукта";
        QTest::newRow("dish types") << "DBGridEh9"
                                    << "naz"
                                    << "Блюдо";
    }

    void referenceGrids()
    {
        // The four small reference lists share one set of rules: rows can be added, changed and
        // deleted in the grid itself, and a footer shows the value of the current record.
        QFETCH(QString, grid);
        QFETCH(QString, field);
        QFETCH(QString, title);
        auto *g = references()->findChild<DatasetGrid *>(grid);
        QVERIFY(g);
        QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), title);
        QVERIFY(g->isFooterVisible() && g->isRowInsertAllowed() && g->isRowDeleteAllowed());
        QVERIFY(!g->isReadOnly());
        // The last record is made current, so a footer that stayed on the first one would be
        // noticed.
        g->dataset()->last();
        QCOMPARE(g->footerText(field), g->dataset()->text(field));
    }

    void ingredientTypeFilter()
    {
        ReferencesPage *r = references();
        // Two of the four ingredients, cabbage and carrot, have type 1. Salt has no type and is
        // filtered out as well.
        r->setIngredientTypeFilter({1});
        QCOMPARE(kitchen()->ingr->recordCount(), 2);
        // The page switch clears it.
        Run::form1()->PageControl1Change();
        QCOMPARE(kitchen()->ingr->recordCount(), ingredientCount);
    }

    // Both pages on the demo program folder. With KOVRI_SCREENSHOT set, the
    // main window is saved to that file on each page ("<file>" and
    // "<file>.references.png").
    // A click on "Рейтинг" sorts by the rating; Shift (or Ctrl) and a click
    // on "Название рецепта" orders the recipes of one rating by name; a click
    // without either sorts by that column alone again.
    void sortOnTwoTitles_data()
    {
        // "adding" is held for the first click on the name, which makes it the second key;
        // "reversing" for the click after it. The mixed rows prove that the two modifiers mean the
        // same at each step.
        QTest::addColumn<Qt::KeyboardModifiers>("adding");
        QTest::addColumn<Qt::KeyboardModifiers>("reversing");
        QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier)
                              << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Shift, then Ctrl") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                          << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Ctrl, then Shift") << Qt::KeyboardModifiers(Qt::ControlModifier)
                                          << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void sortOnTwoTitles()
    {
        QFETCH(Qt::KeyboardModifiers, adding);
        QFETCH(Qt::KeyboardModifiers, reversing);
        auto *grid = Run::form1()->findChild<DatasetGrid *>(QStringLiteral("DBGridEh1"));
        QVERIFY(grid);
        QHeaderView *h = grid->horizontalHeader();
        // Finds the middle of a column title by its caption, so the test does not depend on the
        // order of the columns. A caption that is not there gives -1, which the check below
        // catches.
        auto title = [&](const QString &caption) {
            for (int i = 0; i < h->count(); ++i)
                if (grid->model()->headerData(i, Qt::Horizontal).toString() == caption)
                    return QPoint(h->sectionViewportPosition(i) + h->sectionSize(i) / 2,
                                  h->height() / 2);
            return QPoint(-1, -1);
        };
        const QPoint rating = title(QStringLiteral("Рейтинг"));
        const QPoint name = title(QStringLiteral("Название рецепта"));
        QVERIFY(rating.x() >= 0 && name.x() >= 0);
        Dataset *r = kitchen()->recept;
        auto ratings = [r] {
            QStringList out;
            for (int i = 0; i < r->recordCount(); ++i)
                out << r->valueAt(i, QStringLiteral("ocenka")).toString();
            return out;
        };
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, rating);
        // By the rating alone the two unrated recipes keep the query's order.
        QCOMPARE(recipeNames(), (QStringList{"Щи", "Старый рецепт", "Гуляш", "Харчо", "Щи"}));
        QCOMPARE(ratings(), (QStringList{"0", "0", "3", "4", "5"}));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, adding, name);
        // Of the two recipes rated 0, "Старый рецепт" now comes before "Щи". The ratings are in
        // the same order as before, so the first key has not been disturbed.
        QCOMPARE(recipeNames(), (QStringList{"Старый рецепт", "Щи", "Гуляш", "Харчо", "Щи"}));
        QCOMPARE(ratings(), (QStringList{"0", "0", "3", "4", "5"}));
        // Shift or Ctrl and a second click reverses the second key only.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, reversing, name);
        QCOMPARE(recipeNames(), (QStringList{"Щи", "Старый рецепт", "Гуляш", "Харчо", "Щи"}));
        // The rating is still the main key, and the arrow in the header stays on its column
        // although the last click was on the name.
        QCOMPARE(grid->sortField(), QStringLiteral("ocenka"));
        QCOMPARE(h->sortIndicatorSection(), h->logicalIndexAt(rating));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, name);
        // A click without a modifier drops the rating from the order. The two "Щи" are now equal
        // and keep the order of the query, the one rated 5 first.
        QCOMPARE(recipeNames(), (QStringList{"Гуляш", "Старый рецепт", "Харчо", "Щи", "Щи"}));
        QCOMPARE(ratings(), (QStringList{"3", "0", "4", "5", "0"}));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // --- the pages built alone, on modules of their own, without the program ---

    // "Добавить фото" of the reference page: the file chosen through the
    // page's host goes to the ingredient, to the houseplant variety grid
    // (as a signal the page's owner takes), or nowhere without a target.
    void alonePhotoGoesToItsTarget_data()
    {
        // "target" is the value of the page's photo target, and "chosen" says whether the file
        // choice is confirmed. A file goes to one place at most, so the last two columns are not
        // both true in one row.
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("toIngredient");
        QTest::addColumn<bool>("toVarieties");
        QTest::newRow("the ingredient grid")
            << int(RecipesPage::IngredientGrid) << true << true << false;
        QTest::newRow("the variety grid") << int(RecipesPage::VarietyGrid) << true << false << true;
        QTest::newRow("no target") << int(RecipesPage::NoPhotoTarget) << true << false << false;
        QTest::newRow("the choice cancelled")
            << int(RecipesPage::VarietyGrid) << false << false << false;
    }
    void alonePhotoGoesToItsTarget()
    {
        QFETCH(int, target);
        QFETCH(bool, chosen);
        QFETCH(bool, toIngredient);
        QFETCH(bool, toVarieties);
        // Modules with files of their own take the place of the program. They are declared before
        // the page, so they are destroyed after it and outlive its use of them.
        RuledModules modules;
        modules.open();
        const QString file = modules.dir.filePath(QStringLiteral("onion.bmp"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bitmap(16, 12));
        }
        PageHost host;
        // An empty name is what a cancelled choice gives; the page must then change nothing.
        host.modal.chooseFile = [&](QWidget *, const QString &) {
            return chosen ? file : QString();
        };
        ReferencesPage r(&modules.kitchen, host);
        r.attach();
        Dataset *ingr = modules.kitchen.ingr;
        QVERIFY(ingr->locate(QStringLiteral("naz"), QStringLiteral("Морковь")));
        QStringList toGrid;
        connect(&r, &ReferencesPage::varietyPhotoChosen, this,
                [&toGrid](const QString &f) { toGrid << f; });
        // Set directly, since no mouse is over a page that is not shown.
        r.setPhotoTarget(target);
        pageAction(&r, "N47")->trigger();
        // The target is cleared in each of the four cases, a cancelled choice included, so that it
        // cannot apply to a later photo.
        QCOMPARE(r.photoTarget(), 0);
        QCOMPARE(toGrid, toVarieties ? QStringList{file} : QStringList());
        QCOMPARE(ingr->text(QStringLiteral("naz")), QStringLiteral("Морковь"));
        QCOMPARE(!ingr->isNull(QStringLiteral("pic")), toIngredient);
    }

    // A grade from the rating column's menu on the page alone: the current
    // recipe takes it, and the list stays on that recipe.
    void aloneRatingMenu_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("grade");
        QTest::newRow("понравилось") << "N37" << 4;
        QTest::newRow("пробовали - не понравилось") << "N34" << 1;
        QTest::newRow("не пробовали") << "N39" << 0;
    }
    void aloneRatingMenu()
    {
        QFETCH(QString, action);
        QFETCH(int, grade);
        RuledModules modules;
        modules.open();
        QStringList status;
        PageHost host;
        // Records what the page would write into the status bar, as the panel number, a space and
        // the text. The page has no window here and reaches the bar through its host alone.
        host.status = [&status](int panel, const QString &text) {
            status << QString::number(panel) + QLatin1Char(' ') + text;
        };
        RecipesPage r(&modules.kitchen, host);
        r.attach();
        QVERIFY(r.isAttached());
        Dataset *recept = modules.kitchen.recept;
        QVERIFY(recept->locate(QStringLiteral("naz"), QStringLiteral("Гуляш")));
        // The byte array made by toLatin1() lives until the end of this statement, long enough for
        // the search by name.
        pageAction(r.PopupMenu2, action.toLatin1().constData())->trigger();
        QCOMPARE(recept->text(QStringLiteral("naz")), QStringLiteral("Гуляш"));
        QCOMPARE(recept->value(QStringLiteral("ocenka")).toInt(), grade);
        r.showStatus();
        // Looks for the entry anywhere in the record, as the page may have reported its counts
        // before; the joined list is printed if it is missing.
        QVERIFY2(status.contains(QStringLiteral("2 Рецептов - 5")), qPrintable(status.join('|')));
        QVERIFY2(status.contains(QStringLiteral("3 Ингредиентов - 4")),
                 qPrintable(status.join('|')));
    }

    // Runs the program on a copy of the demo folder, so the files the program comes with are not
    // changed by the test. It uses local objects for the folder and the run, as init() leaves this
    // test alone. The run is declared later, so it ends before its folder goes.
    void demoFolder()
    {
        const QString demo = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');
        ProgramFolder folder;
        QVERIFY(QFile::copy(demo + QStringLiteral("ktch.ini"), folder.file("ktch.ini")));
        // QFile::copy() does not overwrite an existing file, so whatever stands at that place is
        // removed first.
        QFile::remove(folder.file(QLatin1String(RecipesModule::fileName)));
        QVERIFY(QFile::copy(demo + QLatin1String(RecipesModule::fileName),
                            folder.file(QLatin1String(RecipesModule::fileName))));
        for (const QString &picture : QDir(demo + QStringLiteral("pics")).entryList(QDir::Files))
            QFile::copy(demo + QStringLiteral("pics/") + picture,
                        folder.file(QStringLiteral("pics/") + picture));
        Run run;
        QVERIFY(run.start(folder.path(), {}, 1));
        RecipesPage *p = page();
        QVERIFY(p && p->isAttached());
        Run::form1()->resize(1000, 720);
        Run::form1()->CategoryButtons1Categories0Items0Click();
        QCOMPARE(Run::form1()->PageControl1->currentIndex(), int(MainWindow::AllRecipes));
        // The demo recipes may change, so the test compares the counts with each other and not
        // with fixed numbers.
        QVERIFY(kitchen()->recept->recordCount() > 0);
        QCOMPARE(panel(2), QStringLiteral("Рецептов - %1").arg(kitchen()->recept->recordCount()));
        QCOMPARE(p->stripCount(), kitchen()->Qpic->recordCount());
        p->Panel34->show();
        QCOMPARE(run.messages.all(), QStringList());
        const QString shot = qEnvironmentVariable("KOVRI_SCREENSHOT");
        if (!shot.isEmpty()) {
            // A picture taken during the fade-in would show a half-transparent window.
            QVERIFY(run.waitForFadeIn());
            QTest::qWait(200);
            Run::form1()->PageControl1Change();
            QTest::qWait(100);
            QVERIFY(Run::form1()->grab().save(shot));
            Run::form1()->CategoryButtons1Categories0Items1Click();
            QTest::qWait(200);
            QVERIFY(Run::form1()->grab().save(shot + QStringLiteral(".references.png")));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestRecipesPage)
#include "tst_recipespage.moc"
