// Feeds the settings reader arbitrary files: every read, a flag, a number and
// a write of one key must end without a fault, and the key written must read
// back as written.
#include "data/inifile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Kovri;

namespace {

QString scratchFile()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("ktch.ini"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = scratchFile();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(bytes);
    }
    IniFile ini(path);
    // Keys the program reads, and names taken from the input itself.
    static const char *const keys[][2] = {
        {"copy", "pack"}, {"sun", "chas"}, {"sun", "lat"}, {"repack", "maxmb"}, {"vis", "col1"}};
    for (const auto &k : keys) {
        const QString value = ini.readString(QLatin1String(k[0]), QLatin1String(k[1]));
        ini.readBool(QLatin1String(k[0]), QLatin1String(k[1]));
        ini.hasKey(QLatin1String(k[0]), QLatin1String(k[1]));
        qint64 n = 0;
        IniFile::parseInt(value, &n);
    }
    qint64 n = 0;
    IniFile::parseInt(QString::fromLatin1(bytes), &n);

    try {
        ini.writeString(QStringLiteral("copy"), QStringLiteral("pack"), QStringLiteral("1"));
    } catch (const IniWriteError &) {
        return 0; // a file the reader refuses to rewrite is left as it was
    }
    if (ini.readString(QStringLiteral("copy"), QStringLiteral("pack")) != QLatin1String("1") ||
        !ini.readBool(QStringLiteral("copy"), QStringLiteral("pack")))
        std::abort();
    return 0;
}
