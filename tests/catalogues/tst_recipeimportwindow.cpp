// "Импорт рецепта" as a user works it: a saved page typed into the source
// box, the preview checked, "Сохранить" pressed; a failed save writes
// nothing, and closing the window never loses the recipe read.

#include "catalogues/recipeimportwindow.h"
#include "controls/messages.h"
#include "data/connection.h"
#include "recipeimportpage.h"
#include "tests/data/fixtures.h"
#include "tests/support/keys.h"

#include <QApplication>
#include <QComboBox>
#include <QConcatenateTablesProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Kovri;

namespace {

// Drives RecipeImportWindow through its own widgets against a real kitchen database. Before each
// test init() writes the saved page, opens a kitchen and points the message hook at m_errors, so a
// test can check both the data and the messages. readPage() then shows the window and makes it
// read m_page; tests that need another page rewrite that file first. Most checks compare count()
// before and after an action, which shows what reached the database rather than what the window
// claims.
qint64 count(Connection &c, const char *table)
{
    // A table name cannot be bound as a parameter, so it is put into the SQL text; pass only fixed
    // names.
    return c.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table)))
        .toLongLong();
}

// Answers the next modal question by pressing a key on it, as a user would.
void answerNextQuestion(int key)
{
    // Call this before the action that raises the question. That action blocks in the box's own
    // event loop, and the zero timer fires inside it. The key is captured by value because this
    // function has returned by then.
    QTimer::singleShot(0, [key] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Escape goes to the box itself, which turns it into the cancel answer. Other keys go to
        // the focused button, so Return gives the default answer.
        if (key == Qt::Key_Escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
    });
}

} // namespace

class TestRecipeImportWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void previewAndSave();
    void failedSaveWritesNothing();
    void closingAsksAndSaves();
    void closingCancelledStaysOpen();
    void pageWithoutRecipe();
    void quantitiesAsTheCompositionShows();
    void rowLookupsShareTheFolderList();

private:
    void readPage(RecipeImportWindow &w);
    // One directory serves all tests, so init() writes to the same two paths each time.
    QTemporaryDir m_dir;
    QString m_page;
    std::unique_ptr<Connection> m_kitchen;
    // Texts of all messages raised during the current test, whatever their kind.
    QStringList m_errors;
};

void TestRecipeImportWindow::initTestCase()
{
    // The program writes its numbers the Russian way.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void TestRecipeImportWindow::init()
{
    m_page = m_dir.filePath(QStringLiteral("shchi.html"));
    QFile f(m_page);
    // WriteOnly truncates, so a page rewritten by the previous test is replaced in full.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(page);
    f.close();
    const QString file = m_dir.filePath(QStringLiteral("kitchen.ktch"));
    Fixture::kitchen(file);
    m_kitchen = Fixture::open(file, Fixture::kitchenPassword);
    m_errors.clear();
    // The hook is global and captures this object, so cleanup() has to clear it.
    messageHook() = [this](QWidget *, MessageKind, const QString &text) { m_errors << text; };
}

void TestRecipeImportWindow::cleanup()
{
    messageHook() = nullptr;
    // Closes the database before the next init() prepares a kitchen under the same file name.
    m_kitchen.reset();
}

// Leaves the window open with the page read. Callers look at the fields at once, with no wait, so
// they rely on a local file being read within the Return key press. A QVERIFY that fails here
// leaves only this helper; the calling test runs on.
void TestRecipeImportWindow::readPage(RecipeImportWindow &w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *source = w.findChild<QLineEdit *>(QStringLiteral("EditSource"));
    QVERIFY(source);
    TestKeys::typeInto(source, m_page);
    QTest::keyClick(source, Qt::Key_Return);
}

void TestRecipeImportWindow::previewAndSave()
{
    // Counted before the page is read: reading it must write nothing.
    const qint64 recipes = count(*m_kitchen, "recept");
    const qint64 ingredients = count(*m_kitchen, "ingr");
    RecipeImportWindow w(m_kitchen.get());
    readPage(w);
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("EditName"))->text(),
             QStringLiteral("Щи ленивые"));
    QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("ComboCuisine"))->currentText(),
             QStringLiteral("Русская"));
    QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("ComboDish"))->currentText(),
             QStringLiteral("Супы"));
    QCOMPARE(w.findChild<QTableWidget *>(QStringLiteral("TableRows"))->rowCount(), 4);
    // The combo boxes are numbered from 1, while the table's rows count from 0.
    QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("ComboIngredient1"))->currentText(),
             QStringLiteral("Капуста"));
    QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("ComboIngredient3"))->currentText(),
             QStringLiteral("Соль"));
    // The kitchen has no match for the fourth ingredient, so its row offers to create one. That is
    // why the "ingr" count must grow by exactly one after saving.
    auto *potato = w.findChild<QComboBox *>(QStringLiteral("ComboIngredient4"));
    QCOMPARE(potato->currentText(), QStringLiteral("создать ингредиент «картофелины»"));
    QVERIFY(!potato->toolTip().isEmpty());
    QCOMPARE(w.findChild<QPlainTextEdit *>(QStringLiteral("MemoDescription"))->toPlainText(),
             QStringLiteral("1. Нашинковать капусту.\n2. Варить 30 минут."));

    // The user corrects the name; the correction is what is stored.
    auto *name = w.findChild<QLineEdit *>(QStringLiteral("EditName"));
    // The text is added to the name already in the box, as the stored value checked below shows.
    TestKeys::typeInto(name, QStringLiteral(" по-домашнему"));
    QCOMPARE(count(*m_kitchen, "recept"), recipes); // nothing written before "Сохранить"
    QCOMPARE(count(*m_kitchen, "ingr"), ingredients);
    auto *save = w.findChild<QPushButton *>(QStringLiteral("ButtonSave"));
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join("; ")));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(w.savedRecipe() > 0);
    QCOMPARE(count(*m_kitchen, "recept"), recipes + 1);
    QCOMPARE(count(*m_kitchen, "ingr"), ingredients + 1);
    // Name, cuisine and dish type are compared in one go. In SQL, joining a null gives null, so a
    // column left unset would fail the comparison too.
    QCOMPARE(m_kitchen
                 ->scalar(QStringLiteral("select naz || '/' || strana || '/' || tipbluda from "
                                         "recept where recept = :r"),
                          {{QStringLiteral("r"), w.savedRecipe()}})
                 .toString(),
             QStringLiteral("Щи ленивые по-домашнему/1/1"));
    // One composition row for each of the four rows in the table.
    QCOMPARE(m_kitchen
                 ->scalar(QStringLiteral("select count(*) from sostav where recept = :r"),
                          {{QStringLiteral("r"), w.savedRecipe()}})
                 .toLongLong(),
             qint64(4));
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join("; ")));
}

void TestRecipeImportWindow::failedSaveWritesNothing()
{
    // Refuses only composition rows without an amount, so the save can fail after other rows have
    // gone in. The unchanged counts below therefore show that the save is undone as a whole, not
    // just stopped.
    Statement(m_kitchen->handle(),
              QStringLiteral("create trigger refuse before insert on sostav when new.kolvo is null "
                             "begin select raise(abort, 'refused'); end"))
        .step();
    RecipeImportWindow w(m_kitchen.get());
    readPage(w);
    const qint64 recipes = count(*m_kitchen, "recept");
    const qint64 ingredients = count(*m_kitchen, "ingr");
    const qint64 rows = count(*m_kitchen, "sostav");
    auto *save = w.findChild<QPushButton *>(QStringLiteral("ButtonSave"));
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    // The user is told once, not once for each row.
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(w.isVisible()); // the recipe read is still there to save again
    // -1 means that no recipe was saved.
    QCOMPARE(w.savedRecipe(), qint64(-1));
    QCOMPARE(count(*m_kitchen, "recept"), recipes);
    QCOMPARE(count(*m_kitchen, "ingr"), ingredients);
    QCOMPARE(count(*m_kitchen, "sostav"), rows);
}

void TestRecipeImportWindow::closingAsksAndSaves()
{
    RecipeImportWindow w(m_kitchen.get());
    readPage(w);
    const qint64 recipes = count(*m_kitchen, "recept");
    // Queued before close(), which does not return until the question is answered.
    answerNextQuestion(Qt::Key_Return); // "Save" is the default answer
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(count(*m_kitchen, "recept"), recipes + 1);
    // Saving from the closing question ends the window with the same result as the "Сохранить"
    // button.
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void TestRecipeImportWindow::closingCancelledStaysOpen()
{
    RecipeImportWindow w(m_kitchen.get());
    readPage(w);
    const qint64 recipes = count(*m_kitchen, "recept");
    answerNextQuestion(Qt::Key_Escape);
    w.close();
    // Cancelling the question cancels the close as well, and the fields keep what was read.
    QVERIFY(w.isVisible());
    QCOMPARE(count(*m_kitchen, "recept"), recipes);
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("EditName"))->text(),
             QStringLiteral("Щи ленивые"));
}

void TestRecipeImportWindow::pageWithoutRecipe()
{
    QFile f(m_page);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A heading alone is not enough: the name must come from structured recipe data, which this
    // page lacks.
    f.write("<html><body><h1>Щи</h1></body></html>");
    f.close();
    RecipeImportWindow w(m_kitchen.get());
    readPage(w);
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("LabelState"))->text(),
             QStringLiteral("На странице нет рецепта (данных schema.org Recipe)"));
    QVERIFY(!w.findChild<QPushButton *>(QStringLiteral("ButtonSave"))->isEnabled());
    w.close(); // nothing read: no question
    QVERIFY(!w.isVisible());
}

void TestRecipeImportWindow::quantitiesAsTheCompositionShows()
{
    QFile f(m_page);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The page writes its half with a decimal point, as JSON sources do, while the window must
    // show "0,5". 1500 is large enough to reveal a group separator, which would give "1 500".
    f.write(R"(<script type="application/ld+json">{"@type":"Recipe","name":"Морс",
"recipeIngredient":["1500 мл воды","0.5 стакана сахара"]}</script>)");
    f.close();
    RecipeImportWindow w(m_kitchen.get());
    readPage(w);
    auto *rows = w.findChild<QTableWidget *>(QStringLiteral("TableRows"));
    QCOMPARE(rows->rowCount(), 2);
    // In full, without a group of thousands, a decimal comma: as in the
    // composition grid the recipe will show them.
    QCOMPARE(rows->item(0, 1)->text(), QStringLiteral("1500"));
    QCOMPARE(rows->item(1, 1)->text(), QStringLiteral("0,5"));
}

void TestRecipeImportWindow::rowLookupsShareTheFolderList()
{
    const qint64 ingredients = count(*m_kitchen, "ingr");
    RecipeImportWindow w(m_kitchen.get());
    readPage(w);
    // Set from the first row's box; the boxes of rows 2 to 4 are then compared with it by address,
    // so equal copies would not pass.
    const QAbstractItemModel *shared = nullptr;
    for (int i = 1; i <= 4; ++i) {
        auto *box = w.findChild<QComboBox *>(QStringLiteral("ComboIngredient%1").arg(i));
        QVERIFY(box);
        // Its own "create" line, then every ingredient of the folder.
        QCOMPARE(box->count(), int(ingredients) + 1);
        QVERIFY(box->itemText(0).startsWith(QStringLiteral("создать ингредиент «")));
        // The folder's ingredients follow in order of their "ingr" number, so the lowest one
        // stands right after the "create" line.
        QCOMPARE(box->itemText(1), m_kitchen
                                       ->scalar(QStringLiteral("select naz from ingr order by "
                                                               "ingr limit 1"))
                                       .toString());
        // The folder's list is one for all rows, not a copy in each box.
        auto *items = qobject_cast<QConcatenateTablesProxyModel *>(box->model());
        // Each box joins two models: first its own one-line "create" model, last the list common
        // to all rows.
        QVERIFY(items);
        QCOMPARE(items->sourceModels().size(), 2);
        if (!shared)
            shared = items->sourceModels().last();
        QCOMPARE(items->sourceModels().last(), shared);
    }
    // The row's choice is still what is saved.
    auto *potato = w.findChild<QComboBox *>(QStringLiteral("ComboIngredient4"));
    // One step down moves from the "create" line at index 0 to the first existing ingredient at
    // index 1, so this save must not add an ingredient.
    potato->setFocus();
    QTest::keyClick(potato, Qt::Key_Down);
    QCOMPARE(potato->currentIndex(), 1);
    auto *save = w.findChild<QPushButton *>(QStringLiteral("ButtonSave"));
    save->setFocus();
    QTest::keyClick(save, Qt::Key_Return);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join("; ")));
    QCOMPARE(count(*m_kitchen, "ingr"), ingredients); // the fourth row took the first ingredient
}

// The class is declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestRecipeImportWindow)
#include "tst_recipeimportwindow.moc"
