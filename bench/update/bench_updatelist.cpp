// How long the update list's reader holds the window for the hostile lists
// a server can send, fed in blocks of 1024 bytes as the transfer reads them:
// 200 MB of short lines and one line of 50 MB, with the program's caps, and
// the same bytes with no caps for comparison. Prints the time until the
// list is refused (or taken), the longest single block, and the lines kept.
//
//   bench_updatelist [--mb N]     (default 200; the long line is N / 4 MB)

#include "update/updatelist.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <limits>

using namespace Kovri;

namespace {

struct Figures
{
    double totalMs = 0;
    double longestBlockMs = 0;
    qint64 fed = 0;
    qsizetype lines = 0;
    QString fault;
};

// Feeds `bytes` bytes made by `block` until the reader refuses them.
Figures feed(Update::ListLimits limits, qint64 bytes,
             const std::function<QByteArray(qint64)> &block)
{
    Figures f;
    Update::ListReader reader(limits);
    QElapsedTimer total, one;
    total.start();
    bool sound = true;
    while (sound && f.fed < bytes) {
        const QByteArray b = block(f.fed);
        one.start();
        sound = reader.add(b);
        f.longestBlockMs = qMax(f.longestBlockMs, one.nsecsElapsed() / 1e6);
        f.fed += b.size();
    }
    if (sound)
        reader.finish();
    f.totalMs = total.nsecsElapsed() / 1e6;
    f.lines = reader.lines().size();
    f.fault = reader.fault();
    return f;
}

void print(const char *what, const Figures &f)
{
    std::printf("%-34s %10.1f ms  longest block %7.3f ms  fed %8.1f MB  lines %9lld  %s\n", what,
                f.totalMs, f.longestBlockMs, f.fed / 1048576.0, qlonglong(f.lines),
                qPrintable(f.fault.isEmpty() ? QStringLiteral("taken") : f.fault));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qint64 mb = 200;
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("--mb")));
    if (at >= 0 && at + 1 < args.size())
        mb = args.at(at + 1).toLongLong();
    const qint64 listBytes = mb * 1024 * 1024;

    QByteArray lines;
    while (lines.size() < 1024)
        lines += "http://127.0.0.1/get.php?file=a.rar\r\n";
    const auto manyLines = [&lines](qint64 offset) {
        const qsizetype from = qsizetype(offset % 37);
        return lines.mid(from, 1024);
    };
    const QByteArray xs(1024, 'x');
    const auto oneLine = [&xs](qint64) { return xs; };
    constexpr qint64 any = std::numeric_limits<qint64>::max();
    const Update::ListLimits none{any, std::numeric_limits<int>::max(),
                                  std::numeric_limits<int>::max()};

    // The first refusal formats its text and loads the locale: not the reader's time.
    feed({}, 4096, oneLine);
    std::printf("%lld MB of short lines, one line of %lld MB\n", qlonglong(mb), qlonglong(mb / 4));
    print("short lines, the program's caps", feed({}, listBytes, manyLines));
    print("one long line, the program's caps", feed({}, listBytes / 4, oneLine));
    // Last: freeing millions of lines slows whatever comes next.
    print("short lines, no caps", feed(none, listBytes, manyLines));
    print("one long line, no caps", feed(none, listBytes / 4, oneLine));
    return 0;
}
