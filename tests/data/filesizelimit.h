#pragma once

// Runs this test program again as a child process whose files may not grow
// beyond a given size, as on a full disk: a write past the limit fails with
// EFBIG instead of ending the process (SIGXFSZ ignored). The child does one
// piece of work through the program's real code and prints what it saw.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>

namespace FileSizeLimit {

// The first argument that makes the test program act as the child.
inline const char *childSwitch = "--child-with-file-size-limit";

struct Result
{
    int exitCode = -1;
    QString output; // the child's standard output
    QString errors; // and its standard error
};

inline Result run(qint64 limit, const QStringList &arguments)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(QStringList{QLatin1String(childSwitch)} + arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([limit] {
        // Between fork and exec: only calls that are safe there.
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit r;
        r.rlim_cur = rlim_t(limit);
        r.rlim_max = rlim_t(limit);
        ::setrlimit(RLIMIT_FSIZE, &r);
    });
    child.start();
    Result result;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        result.errors = QStringLiteral("the child did not finish");
        return result;
    }
    result.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    result.output = QString::fromUtf8(child.readAllStandardOutput());
    result.errors = QString::fromUtf8(child.readAllStandardError());
    return result;
}

inline bool isChild(int argc, char **argv)
{
    return argc > 1 && qstrcmp(argv[1], childSwitch) == 0;
}

} // namespace FileSizeLimit
