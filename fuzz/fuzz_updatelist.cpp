// Feeds the update list readers arbitrary lists: reading the lines (whole,
// and as they arrive under the caps), the
// offers against a done list, the names and addresses taken from each line
// must end without a fault, and a name passed as plain never leaves the
// download folder.
#include "update/updatelist.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Kovri::Update;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("up.cfg"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char *>(data), qsizetype(size));
    }
    bool ok = false;
    const QList<QByteArray> lines = readLines(path, &ok);
    if (!ok)
        std::abort();
    for (const QByteArray &line : lines)
        if (line.isEmpty() || line.contains('\n') || line.contains('\r'))
            std::abort();

    // The list as it arrives from the server: in blocks whose sizes the
    // input's first byte chooses, through the default caps and through small
    // ones that the input can break.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype block = size ? 1 + data[0] % 61 : 1;
    for (const ListLimits limits : {ListLimits{}, ListLimits{300, 40, 6}}) {
        ListReader reader(limits);
        bool sound = true;
        for (qsizetype at = 0; at < bytes.size() && sound; at += block)
            sound = reader.add(bytes.mid(at, block));
        if (sound)
            sound = reader.finish();
        if (sound != reader.fault().isEmpty())
            std::abort();
        const QList<QByteArray> got = reader.lines();
        if (got.size() > limits.maxLines)
            std::abort();
        for (const QByteArray &line : got)
            if (line.isEmpty() || line.size() > limits.maxLineLength || line.contains('\n') ||
                line.contains('\r'))
                std::abort();
        // A list within the caps reads as the whole file does.
        if (sound && got != lines)
            std::abort();
    }

    // The list's first line is the server's address; the rest are offers.
    const QString server = lines.isEmpty() ? QString() : displayText(lines.first());
    isWebAddress(server);
    sameAddress(joinAddress(server, QStringLiteral("download/st.php")),
                joinAddress(server, QStringLiteral("\\newversion.php")));
    const QList<QByteArray> done = lines.mid(lines.size() / 2);
    offers(lines, done);
    joinLines(lines);
    for (const QByteArray &line : lines) {
        const QString name = downloadFileName(line);
        downloadBaseName(name);
        if (isPlainFileName(name) &&
            (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
             name.contains(QStringLiteral(".."))))
            std::abort();
        joinAddress(server, name);
    }
    return 0;
}
