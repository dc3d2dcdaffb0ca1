/*
 * Gives a widget a context menu with one command that runs the callback passed in. The menu
 * belongs to owner, while the command's connection ends with dialog.
 */
#include "catalogues/familymenu.h"

#include "controls/messages.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace Kovri {

QMenu *addFamiliesMenu(QWidget *dialog, QWidget *owner, QWidget *box,
                       std::function<void()> openFamilies)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *families = menu->addAction(QStringLiteral("Справочник семейств"));
    families->setObjectName(QStringLiteral("N1"));
    QObject::connect(families, &QAction::triggered, dialog,
                     [dialog, openFamilies] { Kovri::runCommand(dialog, openFamilies); });
    // Without this policy Qt does not emit customContextMenuRequested. The position arrives in the
    // box's own coordinates, while popup() needs global ones.
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(box, &QWidget::customContextMenuRequested, menu,
                     [menu, box](const QPoint &at) { menu->popup(box->mapToGlobal(at)); });
    return menu;
}

} // namespace Kovri
