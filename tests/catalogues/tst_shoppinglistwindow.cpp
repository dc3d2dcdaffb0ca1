// The shopping list as the user makes it: "В список покупок" on two recipes
// of the recipe list, the sums shown, a recipe unticked and ticked again,
// the list saved as text and as PDF, cleared.

#include "tests/app/programfolder.h"
#include "tests/support/recipesprogram.h"

#include "app/helpwindow.h"
#include "catalogues/calories/kitchenrows.h"
#include "catalogues/recipespage.h"
#include "catalogues/shoppinglistwindow.h"
#include "controls/datasetgrid.h"
#include "data/connection.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

using namespace Kovri;
using namespace AppFixture;

namespace {

// Looked up afresh on each call, because init starts a new program for every test and data row; a
// pointer kept from an earlier one would outlive its page.
RecipesPage *page()
{
    return Run::form1()->TabSheet1;
}

// The data behind the page. servingsChosenOnThePage goes through it to set the stored servings and
// the current record without touching the page's widgets.
RecipesModule *kitchen()
{
    return Kovri::app().DataModule1;
}

// A click on the recipe's name in the list, then "В список покупок" from
// the list's menu.
void putOnList(const QString &recipe)
{
    clickRecipe(recipe);
    // A check that fails inside a helper ends the helper, not the test, so the failure is asked
    // for here; otherwise the action would run on whatever recipe happened to be current.
    if (QTest::currentTestFailed())
        return;
    // findChild follows QObject parents, and an action shown in a menu need not be the menu's
    // child, so the whole page is searched when the menu yields nothing.
    auto *action = page()->PopupMenu1->findChild<QAction *>(QStringLiteral("N48"));
    if (!action)
        action = page()->findChild<QAction *>(QStringLiteral("N48"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("В список покупок"));
    // trigger() fires an enabled action without the menu being opened, so no popup has to be
    // closed afterwards.
    action->trigger();
}

// Null as long as the page has no child of that name, so amountOf, groupsShown and toggle, which
// use the result directly, belong after a putOnList. The tests also call it again after closing
// the window, to see that the same list is still there.
ShoppingListWindow *window()
{
    return page()->findChild<ShoppingListWindow *>(QStringLiteral("ShoppingList"));
}

// Walks the two levels of the tree, groups and the ingredients under them, comparing column 0 and
// returning the amount from column 1. An ingredient that is not there gives a text no amount can
// equal, so a failed comparison shows the reason in its output.
QString amountOf(const QString &ingredient)
{
    QTreeWidget *tree = window()->TreeShopping;
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        for (int i = 0; i < tree->topLevelItem(g)->childCount(); ++i)
            if (tree->topLevelItem(g)->child(i)->text(0) == ingredient)
                return tree->topLevelItem(g)->child(i)->text(1);
    return QStringLiteral("(нет в списке)");
}

// The groups' names from top to bottom; the order counts, as the result is compared with an
// ordered list.
QStringList groupsShown()
{
    QStringList out;
    QTreeWidget *tree = window()->TreeShopping;
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        out << tree->topLevelItem(g)->text(0);
    return out;
}

// Space on the recipe's line of the list flips its tick.
void toggle(int row)
{
    QListWidget *list = window()->ListRecipes;
    list->setFocus();
    list->setCurrentRow(row);
    QTest::keyClick(list, Qt::Key_Space);
}

// An unreadable file and an empty one both give an empty array, so a caller has to check for
// emptiness before it looks at the content.
QByteArray contentsOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test drives the real program on a kitchen folder of its own: init adds rows to the database
// and starts the program, the test puts recipes on the list through putOnList and reads the window
// back, and cleanup stops the program. The expected sums rest on the rows added in init together
// with those of the fixture: Гуляш brings 600 g of beef and 2 carrots, Харчо 500 g of beef, 150 g
// of carrots and salt to taste. Changing either set of rows changes the figures in nearly all the
// tests.
class TestShoppingListWindow : public QObject
{
    Q_OBJECT

    ProgramFolder *m_folder = nullptr;
    Run *m_run = nullptr;

private slots:
    // The default locale is set before any program starts, so that the results do not depend on
    // the language of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    // Runs before each test and again before each data row, so no list, file or servings setting
    // carries over. The inner block ends the setup connection before the program opens the same
    // database.
    void init()
    {
        m_folder = kitchenFolder();
        {
            // Carrots by the piece in Гуляш, in grams in Харчо; a carrot
            // weighs 80 g, a gram 1 g.
            Connection c(QStringLiteral("setup"));
            c.setFileName(m_folder->file(QLatin1String(RecipesModule::fileName)));
            c.setPassword(Fixture::kitchenPassword);
            c.open();
            // Unit 3 goes in before the composition row that refers to it. That row has a null
            // quantity, which is how salt comes to be shown as "по вкусу" with no number.
            c.exec(QStringLiteral("insert into izm (izm, naz) values (3, 'по вкусу')"));
            c.exec(QStringLiteral("insert into sostav (recept, ingr, kolvo, izm) values "
                                  "(2, 3, 150, 1), (2, 4, null, 3)"));
            // The row with a null ingredient gives the weight of a gram whatever the ingredient;
            // the other row holds for the carrot alone. Without the 80 g, pieces and grams of
            // carrot would have no common measure.
            c.exec(QStringLiteral("insert into vesizm (izm, ingr, gramm) values (1, null, 1), "
                                  "(2, 3, 80)"));
        }
        startOnAllRecipes(m_run, *m_folder);
    }

    // Qt Test calls this after a failed test too, so the program and its folder are cleared away
    // in either case.
    void cleanup() { stopProgram(m_run, m_folder); }

    // Follows one list through adding, adding twice, unticking and ticking. Both recipes share
    // beef in one unit and carrots in two units, so plain addition and conversion are both
    // covered.
    void twoRecipesSummed()
    {
        putOnList(QStringLiteral("Гуляш"));
        QVERIFY(window() && window()->isVisible());
        QCOMPARE(window()->windowTitle(), QStringLiteral("Список покупок"));
        // With a single recipe there is nothing to convert, so the amount stays in pieces as the
        // recipe has it.
        QCOMPARE(amountOf(QStringLiteral("Морковь")), QStringLiteral("2 шт."));
        putOnList(QStringLiteral("Харчо"));
        QCOMPARE(window()->ListRecipes->count(), 2);
        QCOMPARE(window()->tickedNames(), (QStringList{"Гуляш", "Харчо"}));
        // The same ingredient in pieces and grams: added up in grams.
        QCOMPARE(amountOf(QStringLiteral("Морковь")), QStringLiteral("310 г (2 шт. + 150 г)"));
        // 600 g for Гуляш and 500 g for Харчо; one unit throughout, so no parts in brackets follow
        // the sum.
        QCOMPARE(amountOf(QStringLiteral("Говядина")), QStringLiteral("1100 г"));
        QCOMPARE(amountOf(QStringLiteral("Соль")), QStringLiteral("по вкусу"));
        QCOMPARE(groupsShown(), (QStringList{"Мясо", "Овощи", "Прочее"}));

        // A recipe put on the list again is not doubled.
        putOnList(QStringLiteral("Харчо"));
        QCOMPARE(window()->ListRecipes->count(), 2);
        QCOMPARE(amountOf(QStringLiteral("Говядина")), QStringLiteral("1100 г"));

        // Unticked, it no longer counts; ticked again, it does.
        toggle(0);
        QCOMPARE(window()->tickedNames(), QStringList{"Харчо"});
        // 310 g less the two carrots at 80 g each leaves 150 g. With one unit left, the brackets
        // go as well. Row 0 is Гуляш, the first recipe put on the list.
        QCOMPARE(amountOf(QStringLiteral("Морковь")), QStringLiteral("150 г"));
        QCOMPARE(amountOf(QStringLiteral("Говядина")), QStringLiteral("500 г"));
        toggle(0);
        QCOMPARE(amountOf(QStringLiteral("Морковь")), QStringLiteral("310 г (2 шт. + 150 г)"));
        // The program's messages are collected in the run; an empty list shows that none came up
        // along the way.
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // A recipe put on the list for another number of servings is bought
    // for them, and says so; put on again as stored, it is bought as stored.
    void servingsChosenOnThePage()
    {
        // Гуляш is stored for 4 servings, so 6 typed on the page means a factor of 1.5: 600 g of
        // beef become 900 g and 2 carrots become 3.
        Calories::setServings(*kitchen()->kitchen, 3, 4);
        // The page has to stand on Гуляш before the number is typed. putOnList then clicks the
        // recipe that is already current and the 6 stays; coming from another recipe would bring
        // back the stored servings.
        kitchen()->recept->setRecNo(3);
        QSpinBox *box = page()->SpinServings;
        box->setFocus();
        // Selected first so that the 6 replaces the number in the box instead of being added to
        // its digits.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("6"));
        putOnList(QStringLiteral("Гуляш"));
        QCOMPARE(window()->tickedNames(), QStringList{"Гуляш — 6 порций"});
        QCOMPARE(amountOf(QStringLiteral("Говядина")), QStringLiteral("900 г"));
        QCOMPARE(amountOf(QStringLiteral("Морковь")), QStringLiteral("3 шт."));
        QVERIFY(window()->listText().contains(QStringLiteral("Гуляш — 6 порций")));
        putOnList(QStringLiteral("Харчо"));
        // Харчо keeps its stored servings: 900 g and 500 g. The number typed for Гуляш does not
        // spread to the next recipe.
        QCOMPARE(amountOf(QStringLiteral("Говядина")), QStringLiteral("1400 г"));
        // Back on Гуляш, the page shows it as stored again.
        putOnList(QStringLiteral("Гуляш"));
        // Putting a recipe on again replaces its servings in place: still two entries, the suffix
        // gone from the name, and beef back to 600 g and 500 g.
        QCOMPARE(window()->ListRecipes->count(), 2);
        QCOMPARE(window()->tickedNames(), (QStringList{"Гуляш", "Харчо"}));
        QCOMPARE(amountOf(QStringLiteral("Говядина")), QStringLiteral("1100 г"));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // The rows without a typed ending check that the chosen filter supplies it: "покупки" with the
    // PDF filter has to give "покупки.pdf".
    void savedAsTextAndPdf_data()
    {
        QTest::addColumn<QString>("chosen");  // what the user types in the dialog
        QTest::addColumn<QString>("filter");  // the kind chosen there
        QTest::addColumn<QString>("written"); // the file that appears
        QTest::newRow("text") << "покупки.txt"
                              << "Текст (*.txt)"
                              << "покупки.txt";
        QTest::newRow("text, no ending typed") << "покупки"
                                               << "Текст (*.txt)"
                                               << "покупки.txt";
        QTest::newRow("PDF") << "покупки.pdf"
                             << "PDF (*.pdf)"
                             << "покупки.pdf";
        QTest::newRow("PDF, no ending typed") << "покупки"
                                              << "PDF (*.pdf)"
                                              << "покупки.pdf";
    }
    void savedAsTextAndPdf()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QTemporaryDir dir;
        putOnList(QStringLiteral("Гуляш"));
        putOnList(QStringLiteral("Харчо"));
        QString proposed;
        // Takes the place of the system's file dialog. It notes the proposed name and reports the
        // filter back through the pointer, as a user's choice would. If the wanted filter is not
        // offered, it returns an empty name, no file appears and the emptiness check below fails.
        window()->modal().chooseSaveFile = [&](QWidget *, const QString &suggested,
                                               const QString &filters, QString *selected) {
            proposed = suggested;
            if (!filters.contains(filter))
                return QString();
            *selected = filter;
            return dir.filePath(chosen);
        };
        QTest::mouseClick(window()->ButtonSave, Qt::LeftButton);
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Список покупок.txt"));
        const QString file = dir.filePath(written);
        const QByteArray bytes = contentsOf(file);
        QVERIFY2(!bytes.isEmpty(), qPrintable(file));
        // The exact text, down to the blank line between groups, the two blanks before an
        // ingredient and the final line break. The conversion in brackets is saved as the window
        // shows it.
        const QString expected = QStringLiteral("Список покупок\n"
                                                "Рецепты: Гуляш; Харчо\n"
                                                "\n"
                                                "Мясо\n"
                                                "  Говядина — 1100 г\n"
                                                "\n"
                                                "Овощи\n"
                                                "  Морковь — 310 г (2 шт. + 150 г)\n"
                                                "\n"
                                                "Прочее\n"
                                                "  Соль — по вкусу\n");
        if (written.endsWith(QLatin1String(".txt"))) {
            QCOMPARE(QString::fromUtf8(bytes), expected);
        } else {
            QVERIFY(bytes.startsWith("%PDF"));
            // A PDF's bytes cannot be compared with the text, so pdftotext writes it to its
            // standard output ("-"). simplified() folds line breaks and runs of blanks from the
            // layout into single blanks, and the pieces are then looked for one by one.
            QProcess p;
            p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(20000));
            const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
            for (const char *part : {"Список покупок", "Рецепты: Гуляш; Харчо", "Мясо", "Говядина",
                                     "1100 г", "Морковь", "310 г (2 шт. + 150 г)"})
                QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(text));
        }
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // A file that cannot be written is said so, and nothing half-written
    // stays.
    void saveThatFails()
    {
        QTemporaryDir dir;
        putOnList(QStringLiteral("Гуляш"));
        window()->modal().chooseSaveFile = [&](QWidget *, const QString &, const QString &,
                                               QString *) {
            // The folder in this path does not exist, so opening the file has to fail on any
            // system and under any user.
            return dir.filePath(QStringLiteral("нет такой папки/покупки.txt"));
        };
        QTest::mouseClick(window()->ButtonSave, Qt::LeftButton);
        QCOMPARE(m_run->messages.errors().size(), 1);
        QVERIFY(m_run->messages.errors().first().contains(QStringLiteral("покупки.txt")));
        // Hidden entries are listed too, so that a temporary file with a leading dot would also be
        // noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                 QStringList());
    }

    // "Справка" and F1 show the help page on calories and the shopping list.
    void helpPage_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Справка") << false;
        QTest::newRow("F1") << true;
    }
    void helpPage()
    {
        QFETCH(bool, byKey);
        const QString demo = QStringLiteral(KOVRI_PROGRAM_DIR "/db/help/calories.html");
        // QFile::copy creates no folders and does not overwrite, so the path is made first and the
        // target must not be there yet.
        QDir().mkpath(m_folder->file(QStringLiteral("db/help")));
        QVERIFY(QFile::copy(demo, m_folder->file(QStringLiteral("db/help/calories.html"))));
        putOnList(QStringLiteral("Гуляш"));
        if (byKey) {
            // A key shortcut works in the active window, so the test waits for activation before
            // it sends F1; the button needs no such wait.
            window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window()));
            QTest::keyClick(window()->TreeShopping, Qt::Key_F1);
        } else {
            QTest::mouseClick(window()->ButtonHelp, Qt::LeftButton);
        }
        // Searched under the main form and not under the list window, which is where the help
        // window has its parent.
        auto *help = Run::form1()->findChild<HelpWindow *>();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->browser()->source().fileName(), QStringLiteral("calories.html"));
        QVERIFY(help->browser()->toPlainText().contains(QStringLiteral("В список покупок")));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // "Печать..." runs its dialog as the page's host runs modal dialogs: a
    // print dialog cancelled there prints nothing and says nothing.
    void printDialogRunsAsTheHostRunsDialogs()
    {
        putOnList(QStringLiteral("Гуляш"));
        QString shown;
        // Rejecting at once stands for the user's Cancel. The name noted here proves that the
        // print dialog really came through this hook; had it not been called, the text would stay
        // empty and the comparison fail.
        window()->modal().runDialog = [&](QDialog *dialog) {
            shown = dialog->objectName();
            dialog->reject();
        };
        QTest::mouseClick(window()->ButtonPrint, Qt::LeftButton);
        // Taken back before the checks, as the lambda refers to a local of this test and a failing
        // QCOMPARE returns at once.
        window()->modal().runDialog = nullptr;
        QCOMPARE(shown, QStringLiteral("ShoppingListPrint"));
        QCOMPARE(m_run->messages.all(), QStringList());
    }

    // Closed as the window manager closes it, the list stays for the next
    // recipe; "Очистить" empties it and the commands that need it wait.
    void closedKeepsTheListClearEmptiesIt()
    {
        putOnList(QStringLiteral("Гуляш"));
        QVERIFY(window()->close());
        QVERIFY(!window()->isVisible());
        putOnList(QStringLiteral("Харчо"));
        QVERIFY(window()->isVisible());
        // Two entries show that closing merely hid the window: Гуляш is still on the list when
        // Харчо joins it.
        QCOMPARE(window()->ListRecipes->count(), 2);
        QVERIFY(window()->ButtonSave->isEnabled() && window()->ButtonPrint->isEnabled());
        QTest::mouseClick(window()->ButtonClear, Qt::LeftButton);
        QCOMPARE(window()->ListRecipes->count(), 0);
        QCOMPARE(window()->TreeShopping->topLevelItemCount(), 0);
        // Saving and printing need at least one recipe, and both buttons were enabled a moment
        // ago, so it is the clearing that disables them.
        QVERIFY(!window()->ButtonSave->isEnabled() && !window()->ButtonPrint->isEnabled());
    }
};

// Makes a full widget application before the tests run. The .moc file is included because the
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestShoppingListWindow)
#include "tst_shoppinglistwindow.moc"
