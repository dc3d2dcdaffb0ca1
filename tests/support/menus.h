#pragma once

// Context menus and links as a user reaches them: a right click on a grid
// row opens the row's menu, a click on a command's place in the open menu
// runs it, a click on a label's link follows it.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTextDocumentFragment>

namespace TestMenus {

// The grid's row `row` becomes current by a click (unless `click` is false:
// a cell being edited stays so), and its context menu opens where a right
// click on it would open it. Returns the menu that shows.
inline QMenu *openRowMenu(QAbstractItemView *view, int row, int column = 0, bool click = true)
{
    const QRect cell = view->visualRect(view->model()->index(row, column));
    if (click)
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, cell.center(),
                            view->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(view->viewport(), &event);
    QMenu *shown = nullptr;
    if (!QTest::qWaitFor([&shown] {
            shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return shown != nullptr;
        }))
        return nullptr;
    return shown;
}

// Clicks the command with that caption in the open menu; false when the menu
// holds no such command or the command is disabled (the menu then closes).
inline bool clickCommand(QMenu *menu, const QString &caption)
{
    if (!menu)
        return false;
    for (QAction *a : menu->actions()) {
        if (a->text() != caption)
            continue;
        if (!a->isEnabled()) {
            menu->close();
            return false;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        return true;
    }
    menu->close();
    return false;
}

// A click on the middle of the label's text, which is all one link.
inline void clickLink(QLabel *label)
{
    const QString text = QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    const QRect room = label->contentsRect();
    const int x = room.left() + label->margin() + label->fontMetrics().horizontalAdvance(text) / 2;
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, room.center().y()));
}

} // namespace TestMenus
