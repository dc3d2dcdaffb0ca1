#pragma once

// What the subcommands with words of their own (cook, search) read alike:
// the program folder's option and the answer to a wrong word.

#include <QStringList>
#include <QTextStream>

namespace Kovri {

// "kovri-db: <problem>" and where the help is; returns the exit code of a
// wrong command line.
inline int badArguments(QTextStream &err, const QString &problem)
{
    err << "kovri-db: " << problem << "\n"
        << "Справка: kovri-db --help\n";
    return 2;
}

// Reads "--folder DIR" or "--folder=DIR" at args[*i] into `*folder`, with
// `*i` left on its last word. False when args[*i] is another word; a
// "--folder" with nothing after it sets `*problem`.
inline bool takeFolderOption(const QStringList &args, int *i, QString *folder, QString *problem)
{
    const QString &a = args.at(*i);
    if (a == QLatin1String("--folder")) {
        if (*i + 1 >= args.size())
            *problem = QStringLiteral("после --folder нужна папка");
        else
            *folder = args.at(++*i);
        return true;
    }
    if (a.startsWith(QLatin1String("--folder="))) {
        *folder = a.mid(9);
        return true;
    }
    return false;
}

} // namespace Kovri
