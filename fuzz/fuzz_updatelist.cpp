// Feeds the update list reader arbitrary lists: reading the lines, the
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
