#pragma once

// The recipe windows' tests run the real program on a folder of their own
// with the kitchen database, opened on "Все рецепты".

#include "tests/app/programfolder.h"

#include "catalogues/recipespage.h"
#include "controls/datasetgrid.h"
#include "data/datamodules.h"

#include <QTest>

namespace AppFixture {

// A new program folder with the settings and the kitchen database; the test
// adds what it needs before the start.
inline ProgramFolder *kitchenFolder()
{
    auto *folder = new ProgramFolder;
    folder->writeSettings();
    folder->makeDatabases(Kitchen);
    return folder;
}

// Starts the program on `folder` and opens the recipe list.
inline void startOnAllRecipes(Run *&run, const ProgramFolder &folder)
{
    run = new Run;
    QVERIFY(run->start(folder.path(), {}, 1));
    RecipesPage *page = Run::form1()->TabSheet1;
    QVERIFY(page && page->isAttached());
    Run::form1()->openPage(MainWindow::AllRecipes);
}

// A click on the recipe's name in the list of "Все рецепты", which makes it
// the current recipe.
inline void clickRecipe(const QString &recipe)
{
    DatasetGrid *grid = Run::form1()->TabSheet1->DBGridEh1;
    int row = -1;
    for (int i = 0; i < grid->model()->rowCount(); ++i)
        if (grid->model()->index(i, 0).data().toString() == recipe)
            row = i;
    QVERIFY2(row >= 0, qPrintable(recipe));
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Kovri::app().DataModule1->recept->text(QStringLiteral("naz")), recipe);
}

// The program first: it still holds the folder's databases open.
inline void stopProgram(Run *&run, ProgramFolder *&folder)
{
    delete run;
    run = nullptr;
    delete folder;
    folder = nullptr;
}

} // namespace AppFixture
