#pragma once

#include <QString>

namespace Kovri {

// The single-copy socket of a program folder: the running program listens on
// it, so that a second start hands over to the first, and a terminal command
// that must not work under a running program asks it.
namespace RunningCopy {

// The local socket's name: the same folder (however written) and user give
// the same name.
QString serverName(const QString &programFolder);

// The program running on the folder, found by connecting to its socket
// without asking anything of it.
struct Found
{
    bool running = false;
    qint64 processId = 0; // 0 when the system does not tell
};
Found find(const QString &programFolder);

} // namespace RunningCopy

} // namespace Kovri
