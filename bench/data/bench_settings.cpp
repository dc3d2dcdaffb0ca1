// Reads and writes every key of a settings file the way the settings window
// does at start (one read per key) and at apply (one write per key, values
// unchanged but one), on a file with one very long line, and prints the times.
//
//   bench_settings [--line-mb N] [--keys N]

#include "data/inifile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Kovri;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int lineMb = 10;
    int keys = 60;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--line-mb"))
            lineMb = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--keys"))
            keys = args[i + 1].toInt();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ktch.ini"));
    {
        QByteArray text = "[vis]\r\n";
        for (int k = 0; k < keys; ++k)
            text += "col" + QByteArray::number(k) + "=" + QByteArray::number(k * 1000) + "\r\n";
        text += "[inet]\r\nserverup=" + QByteArray(lineMb * 1024 * 1024, 'a') + "\r\n";
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return 1;
    }
    IniFile ini(path);
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < keys; ++k)
        ini.readString(QStringLiteral("vis"), QStringLiteral("col%1").arg(k));
    const qint64 readMs = t.elapsed();
    t.restart();
    for (int k = 0; k < keys; ++k)
        ini.writeString(QStringLiteral("vis"), QStringLiteral("col%1").arg(k),
                        QString::number(k == 0 ? 1 : k * 1000));
    const qint64 writeMs = t.elapsed();
    std::printf("settings file with a %d MB line, %d keys\n", lineMb, keys);
    std::printf("  read every key:   %lld ms\n", static_cast<long long>(readMs));
    std::printf("  write every key:  %lld ms (one value changed)\n",
                static_cast<long long>(writeMs));
    return 0;
}
