/*
 * Wraps runHidden() with a callback that sets and restores the override cursor in pairs and
 * disables the window meanwhile.
 */
#include "maintenance/hiddenprocesswindow.h"

#include "maintenance/hiddenprocess.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace Kovri {

bool runHiddenOver(QWidget *window, const QString &program, const QStringList &arguments)
{
    // Turns null by itself when the window is destroyed.
    QPointer<QWidget> guarded = window;
    return runHidden(program, arguments, [guarded](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        if (guarded)
            guarded->setEnabled(!busy);
    });
}

} // namespace Kovri
