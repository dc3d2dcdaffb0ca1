#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace Kovri {

// runHidden (maintenance/hiddenprocess.h) for a command of a window: while
// the child runs, the busy cursor shows over the whole program and the
// window takes no input (it still repaints). A window destroyed meanwhile is
// left alone. Returns what runHidden returns.
bool runHiddenOver(QWidget *window, const QString &program, const QStringList &arguments);

} // namespace Kovri
