#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Kovri {

// Runs one program as a child process without a window or a terminal and
// returns when it has ended, without a time limit: the only way the program
// starts the archiver. The program and its arguments go to the process as
// they are, never through a shell, so no folder name or file name can change
// what runs. Its input and output are empty; nothing is read from it.
//
// While it runs, pending paint and timer events are still handled (user input
// is not), so the windows repaint; `busy` is called with true before the
// start and with false after the end, for the caller to disable its window
// and show the busy cursor. Returns true when the program ran and ended with
// exit code 0; false when it did not start, crashed or reported a failure
// (callers still judge success by the files they expect as well).
bool runHidden(const QString &program, const QStringList &arguments,
               const std::function<void(bool busy)> &busy = {});

} // namespace Kovri
