#pragma once

#include <QProcess>

namespace TestProcesses {

// A process id that no process has now: one of a child that has ended.
inline qint64 endedProcessId()
{
    QProcess p;
    p.start(QStringLiteral("true"));
    p.waitForStarted();
    const qint64 id = p.processId();
    p.waitForFinished();
    return id;
}

} // namespace TestProcesses
