#pragma once

// The main window's category panel clicked as a user clicks it.

#include "app/categorybuttons.h"
#include "app/globals.h"
#include "app/mainwindow.h"

#include <QTest>

namespace AppFixture {

// A click of the mouse on an item of the category panel, expanding its
// category first when it is collapsed.
inline void clickItem(int category, int item)
{
    Kovri::CategoryButtons *c = Kovri::app().Form1->CategoryButtons1;
    if (c->isCollapsed(category))
        QTest::mouseClick(c, Qt::LeftButton, {}, c->categoryRect(category).center());
    QVERIFY(!c->isCollapsed(category));
    QTest::mouseClick(c, Qt::LeftButton, {}, c->itemRect(category, item).center());
}

} // namespace AppFixture
