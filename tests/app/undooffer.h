#pragma once

// The status bar's offer to bring a deleted record back, and the three ways
// a user takes it up.

#include "app/mainwindow.h"
#include "catalogues/deletionundo.h"
#include "tests/support/menus.h"

#include <QAbstractItemView>
#include <QTest>

namespace UndoOffer {

// The offer as the user reads it; empty when none shows.
inline QString text(Kovri::MainWindow *w)
{
    Kovri::StatusBar *bar = w->StatusBar1;
    return bar->UndoLink->isVisibleTo(w) ? bar->UndoText->text() : QString();
}

// Brings the page's last deleted record back the way `way` names: "Ctrl+Z"
// in `grid`, "menu" ("Вернуть удалённое" in the grid's menu) or "link" (the
// status bar's "Вернуть").
inline void bringBack(Kovri::MainWindow *w, const QString &way, QAbstractItemView *grid)
{
    if (way == QLatin1String("Ctrl+Z")) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    } else if (way == QLatin1String("menu")) {
        QVERIFY(TestMenus::clickCommand(TestMenus::openRowMenu(grid, 0),
                                        Kovri::DeletionUndo::menuCaption));
    } else {
        TestMenus::clickLink(w->StatusBar1->UndoLink);
    }
}

} // namespace UndoOffer
