#pragma once

// The recipe windows' tests run the real program on a folder of their own
// with the kitchen database, opened on "Все рецепты".

#include "tests/app/programfolder.h"

#include "catalogues/recipespage.h"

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

// The program first: it still holds the folder's databases open.
inline void stopProgram(Run *&run, ProgramFolder *&folder)
{
    delete run;
    run = nullptr;
    delete folder;
    folder = nullptr;
}

} // namespace AppFixture
