/*
 * Starts a child process with its three standard streams on the null device and waits for it in a
 * local event loop, reporting busy before and after.
 */
#include "maintenance/hiddenprocess.h"

#include <QEventLoop>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <unistd.h>

namespace Kovri {

#endif

bool runHidden(const QString &program, const QStringList &arguments,
               const std::function<void(bool busy)> &busy)
{
    if (busy)
        busy(true);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
#ifdef Q_OS_UNIX
    // The lowest priority, as the archiver always ran.
    process.setChildProcessModifier([] { [[maybe_unused]] int ignored = ::nice(19); });
#endif
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start();
    const bool started = process.waitForStarted(-1);
    // A child that ended during waitForStarted() has already sent its finished signal to a loop
    // that was not running; exec() would then wait for ever, so the state is tested first.
    if (started && process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (busy)
        busy(false);
    return started && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace Kovri
