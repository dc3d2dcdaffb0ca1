/*
 * Hands out accelerator letters one menu at a time: letters already marked are gathered first,
 * then unmarked captions get theirs in order, and last the submenus are entered through
 * assignAccelerators. Each menu has its own set of letters, so the same letter may serve in two
 * menus.
 */
#include "controls/accelerators.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace Kovri {

namespace {

void assignLevel(const QList<QAction *> &actions)
{
    QSet<QChar> taken;
    for (const QAction *a : actions) {
        const QString text = a->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size())
            taken.insert(text.at(at + 1).toLower());
    }
    for (QAction *a : actions) {
        const QString text = a->text();
        if (a->isSeparator() || text.isEmpty() || text.contains(QLatin1Char('&')))
            continue;
        // After "Open" has taken O, "Options" finds no free word start in the first pass, and the
        // second pass gives it P: "O&ptions".
        qsizetype chosen = -1;
        // Word starts first, then any letter.
        for (int pass = 0; pass < 2 && chosen < 0; ++pass)
            for (qsizetype i = 0; i < text.size() && chosen < 0; ++i) {
                const QChar ch = text.at(i);
                const bool wordStart = i == 0 || !text.at(i - 1).isLetterOrNumber();
                if (ch.isLetter() && (pass == 1 || wordStart) && !taken.contains(ch.toLower()))
                    chosen = i;
            }
        if (chosen < 0)
            continue;
        taken.insert(text.at(chosen).toLower());
        QString marked = text;
        marked.insert(chosen, QLatin1Char('&'));
        // An action that opens a menu shows that menu's title, so the mark goes there.
        if (QMenu *menu = a->menu())
            menu->setTitle(marked);
        else
            a->setText(marked);
    }
    for (QAction *a : actions)
        if (QMenu *menu = a->menu())
            assignAccelerators(menu);
}

} // namespace

void assignAccelerators(QMenuBar *bar)
{
    if (bar)
        assignLevel(bar->actions());
}

void assignAccelerators(QMenu *menu)
{
    if (menu)
        assignLevel(menu->actions());
}

} // namespace Kovri
