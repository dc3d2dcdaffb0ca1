// The recipe card as the user reaches it: chosen in the preview window (F3),
// remembered in the settings file, printed (Ctrl+P) alone or with the other
// recipes ticked for the shopping list, into one file read back with
// pdftotext.

#include "tests/app/programfolder.h"
#include "tests/support/pdftext.h"
#include "tests/support/recipesprogram.h"

#include "app/helpwindow.h"

#include "catalogues/recipereportcommands.h"
#include "catalogues/recipespage.h"
#include "catalogues/shoppinglistwindow.h"
#include "controls/datasetgrid.h"
#include "data/inifile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

using namespace Kovri;
using namespace AppFixture;

namespace {

RecipesPage *page()
{
    return Run::form1()->TabSheet1;
}

// The recipe picked, then "В список покупок" from the list's menu.
void putOnList(const QString &recipe)
{
    clickRecipe(recipe);
    auto *action = page()->findChild<QAction *>(QStringLiteral("N48"));
    QVERIFY(action);
    action->trigger();
}

using TestPdf::pagesText;
using TestPdf::run;

// F3 on the main window; `inside` runs in the preview window, which is then
// closed as the window manager closes it.
void preview(const std::function<void(QPrintPreviewDialog *)> &inside)
{
    MainWindow *f = Run::form1();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        seen = true;
        inside(dialog);
        dialog->close();
    });
    QTest::keyClick(f, Qt::Key_F3);
    QVERIFY(seen);
}

// Ctrl+P on the main window, the print dialog's printer pointed at `file`.
void printTo(const QString &file)
{
    MainWindow *f = Run::form1();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QPrintDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        dialog->printer()->setOutputFileName(file);
        dialog->done(QDialog::Accepted);
    });
    QTest::keyClick(f, Qt::Key_P, Qt::ControlModifier);
}

// One step down the combo box from the keyboard, as a user with the focus
// in it does.
void stepDown(QComboBox *box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
}

void tick(QCheckBox *box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
}

int previewPages(QPrintPreviewDialog *dialog)
{
    auto *view = dialog->findChild<QPrintPreviewWidget *>();
    return view ? view->pageCount() : -1;
}

} // namespace

class TestRecipeCardPreview : public QObject
{
    Q_OBJECT

    ProgramFolder *m_folder = nullptr;
    Run *m_run = nullptr;

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void init()
    {
        m_folder = new ProgramFolder;
        const QString demo = QStringLiteral(KOVRI_PROGRAM_DIR) + QLatin1Char('/');
        QVERIFY(QFile::copy(demo + QStringLiteral("ktch.ini"), m_folder->file("ktch.ini")));
        QFile(m_folder->file("ktch.ini")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QFile::copy(demo + QLatin1String(RecipesModule::fileName),
                            m_folder->file(QLatin1String(RecipesModule::fileName))));
        QFile(m_folder->file(QLatin1String(RecipesModule::fileName)))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        m_run = new Run;
        QVERIFY(m_run->start(m_folder->path(), {}, 1));
        Run::form1()->openPage(MainWindow::AllRecipes);
    }

    void cleanup()
    {
        QCOMPARE(m_run->messages.all(), QStringList());
        delete m_run;
        m_run = nullptr;
        delete m_folder;
        m_folder = nullptr;
    }

    // The preview fits the screen it opens on and is never taller than a
    // 1024 x 768 screen, frame and panel included.
    void previewSize_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        QTest::newRow("large screen") << QSize(1920, 1050) << QSize(1000, 664);
        QTest::newRow("1024 x 768 with a panel") << QSize(1024, 738) << QSize(1000, 664);
        QTest::newRow("800 x 600") << QSize(800, 600) << QSize(784, 536);
    }
    void previewSize()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        QCOMPARE(RecipeReportCommands::previewSize(available), size);
    }

    // F1 in the preview opens the guide's page on printing.
    void helpInThePreview()
    {
        const QString help = QStringLiteral(KOVRI_PROGRAM_DIR "/db/help/");
        QDir(m_folder->path()).mkpath(QStringLiteral("db/help"));
        for (const QString &name : QDir(help).entryList({QStringLiteral("*.html")}, QDir::Files))
            QFile::copy(help + name, m_folder->file(QStringLiteral("db/help/") + name));
        QString title;
        preview([&](QPrintPreviewDialog *dialog) {
            auto *layout = dialog->findChild<QComboBox *>(QStringLiteral("ComboLayout"));
            layout->setFocus();
            QTest::keyClick(layout, Qt::Key_F1);
            auto *window = dialog->findChild<HelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(window && window->isVisible());
            title = window->windowTitle();
            window->close();
        });
        QCOMPARE(title, QStringLiteral("Печать рецепта"));
    }

    // "Карточка рецепта" chosen in the preview shows the card at once, is
    // kept in the settings file and stays chosen for the next preview and
    // for printing; the paper goes with it.
    void chooseTheCard()
    {
        clickRecipe(QStringLiteral("Щи из свежей капусты"));
        int before = -1, after = -1;
        preview([&](QPrintPreviewDialog *dialog) {
            auto *layout = dialog->findChild<QComboBox *>(QStringLiteral("ComboLayout"));
            QVERIFY(layout);
            QCOMPARE(layout->currentText(), QStringLiteral("Бланк рецепта"));
            QVERIFY(!dialog->findChild<QComboBox *>(QStringLiteral("ComboPaper"))->isEnabled());
            QTRY_VERIFY(previewPages(dialog) > 0);
            before = previewPages(dialog);
            stepDown(layout);
            QCOMPARE(layout->currentText(), QStringLiteral("Карточка рецепта"));
            QTRY_VERIFY(previewPages(dialog) > 0);
            after = previewPages(dialog);
        });
        QCOMPARE(before, 1);
        QCOMPARE(after, 1);
        RecipeReportCommands *all = Kovri::app().ALL;
        QCOMPARE(all->lastCardRecipes().size(), 1);
        QCOMPARE(all->lastCardRecipes().first().name, QStringLiteral("Щи из свежей капусты"));
        const IniFile ini(m_folder->file("ktch.ini"));
        QCOMPARE(ini.readString(QStringLiteral("pechat"), QStringLiteral("maket")),
                 QStringLiteral("1"));

        QString paper;
        preview([&](QPrintPreviewDialog *dialog) {
            auto *layout = dialog->findChild<QComboBox *>(QStringLiteral("ComboLayout"));
            QCOMPARE(layout->currentText(), QStringLiteral("Карточка рецепта"));
            auto *box = dialog->findChild<QComboBox *>(QStringLiteral("ComboPaper"));
            QVERIFY(box->isEnabled());
            stepDown(box);
            paper = box->currentText();
            // The ticks need recipes on the shopping list.
            QVERIFY(!dialog->findChild<QCheckBox *>(QStringLiteral("CheckTicked"))->isEnabled());
        });
        QCOMPARE(paper, QStringLiteral("A5"));
        QCOMPARE(ini.readString(QStringLiteral("pechat"), QStringLiteral("bumaga")),
                 QStringLiteral("A5"));

        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("card.pdf"));
        printTo(out);
        const QStringList pages = pagesText(out);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages[0].startsWith(QStringLiteral("Щи из свежей капусты Кухня: Русская · Супы · "
                                                    "на 8 порций Ингредиенты Говядина 500 г")),
                 qPrintable(pages[0]));
        QVERIFY(pages[0].contains(QStringLiteral("Приготовление")));
        QVERIFY(pages[0].contains(QStringLiteral("Страница 1 из 1")));
        QVERIFY(run(QStringLiteral("pdfinfo"), {out}).contains(QStringLiteral("(A5)")));
    }

    // "на N порций" on the recipe page: the card prints the amounts for
    // those servings, as the page shows them.
    void servingsOfTheRecipePage()
    {
        clickRecipe(QStringLiteral("Щи из свежей капусты")); // 8 servings, 500 g of beef
        RecipesPage *p = page();
        p->SpinServings->setFocus();
        p->SpinServings->selectAll();
        QTest::keyClicks(p->SpinServings, QStringLiteral("4"));
        QCOMPARE(p->SpinServings->text(), QStringLiteral("на 4 порции"));
        preview([&](QPrintPreviewDialog *dialog) {
            stepDown(dialog->findChild<QComboBox *>(QStringLiteral("ComboLayout")));
        });
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("card.pdf"));
        printTo(out);
        const QStringList pages = pagesText(out);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages[0].startsWith(QStringLiteral("Щи из свежей капусты Кухня: Русская · Супы · "
                                                    "на 4 порции Ингредиенты Говядина 250 г "
                                                    "Капуста белокочанная 200 г")),
                 qPrintable(pages[0]));
    }

    // The recipes ticked on the shopping list print one after another into
    // one file, two short ones to a page when asked, the list after them;
    // a recipe the user unticked stays out.
    void tickedRecipesInOneFile()
    {
        // Two short recipes and a longer one between them.
        const QStringList names{QStringLiteral("Айран с мятой"),
                                QStringLiteral("Щи из свежей капусты"),
                                QStringLiteral("Манная каша без комочков")};
        for (const QString &n : names)
            putOnList(n);
        auto *list = page()->findChild<ShoppingListWindow *>(QStringLiteral("ShoppingList"));
        QVERIFY(list);
        list->ListRecipes->setFocus();
        list->ListRecipes->setCurrentRow(1);
        QTest::keyClick(list->ListRecipes, Qt::Key_Space);
        QCOMPARE(list->tickedNames(), QStringList({names[0], names[2]}));
        list->close();

        preview([&](QPrintPreviewDialog *dialog) {
            stepDown(dialog->findChild<QComboBox *>(QStringLiteral("ComboLayout")));
            auto *ticked = dialog->findChild<QCheckBox *>(QStringLiteral("CheckTicked"));
            auto *shopping = dialog->findChild<QCheckBox *>(QStringLiteral("CheckShopping"));
            QVERIFY(ticked->isEnabled());
            QVERIFY(!shopping->isEnabled());
            tick(ticked);
            QVERIFY(shopping->isEnabled());
            tick(shopping);
            QTRY_VERIFY(previewPages(dialog) >= 3);
        });
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("recipes.pdf"));
        printTo(out);
        const QStringList pages = pagesText(out);
        QCOMPARE(pages.size(), 3);
        QVERIFY2(pages[0].startsWith(names[0] + QStringLiteral(" Кухня: ")), qPrintable(pages[0]));
        QVERIFY2(pages[1].startsWith(names[2] + QStringLiteral(" Кухня: ")), qPrintable(pages[1]));
        const QString all = pages.join(QLatin1Char(' '));
        const int second = all.indexOf(names[2] + QStringLiteral(" Кухня: "));
        QVERIFY(!all.contains(names[1]));
        QVERIFY(pages.last().startsWith(QStringLiteral("Список покупок Рецепты: ") + names[0] +
                                        QStringLiteral("; ") + names[2]));
        QVERIFY(all.indexOf(QStringLiteral("Список покупок")) > second);
        const int total = pages.size();
        QVERIFY(pages.last().contains(QStringLiteral("Страница %1 из %1").arg(total)));

        // Two short ones to a page: the second starts on the first page.
        preview([&](QPrintPreviewDialog *dialog) {
            tick(dialog->findChild<QCheckBox *>(QStringLiteral("CheckTwoPerPage")));
        });
        printTo(out);
        const QStringList shared = pagesText(out);
        QCOMPARE(shared.size(), 2);
        QVERIFY(shared[0].startsWith(names[0] + QStringLiteral(" Кухня: ")));
        QVERIFY(shared[0].contains(names[2] + QStringLiteral(" Кухня: ")));
        QVERIFY(shared[1].startsWith(QStringLiteral("Список покупок")));
    }
};

QTEST_MAIN(TestRecipeCardPreview)
#include "tst_recipecardpreview.moc"
