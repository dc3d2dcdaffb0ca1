/*
 * Searches the databases of a program folder for the words given and prints the hits as lines of
 * tab-separated fields. Options are read first, the folder is settled, and only then are the
 * databases opened. Trouble in opening them goes to the error stream while the search carries on,
 * so the exit code depends on the hits alone.
 */
#include "searchcommand.h"

#include "data/foldersearch.h"
#include "data/programfolder.h"
#include "maintenance/cli/subcommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace Kovri {

namespace {

// A field of a line: tabs and line breaks in it would split the line.
QString field(const QString &text)
{
    return text.simplified();
}

} // namespace

int runSearch(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString folder;
    int limit = 20;
    QStringList words;
    bool haveText = false;
    auto usage = [&err](const QString &problem) { return badArguments(err, problem); };
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        QString problem;
        if (takeFolderOption(args, &i, &folder, &problem)) {
            if (!problem.isEmpty())
                return usage(problem);
        } else if (a == QLatin1String("--limit")) {
            bool number = false;
            // A missing value leaves `number` false, so it is refused like "abc" or 0.
            limit = i + 1 < args.size() ? args.at(++i).toInt(&number) : 0;
            if (!number || limit <= 0)
                return usage(QStringLiteral("после --limit нужно число больше нуля"));
        } else if (a == QLatin1String("--")) {
            // Everything after it is the text, also what starts with "-".
            for (++i; i < args.size(); ++i, haveText = true)
                words << args.at(i);
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage(QStringLiteral("неизвестный параметр %1").arg(a));
        } else {
            // Only two dashes mark an option, so "-5" is searched for as text.
            words << a;
            haveText = true;
        }
    }
    // A "--" with nothing after it leaves the flag unset and ends here too.
    if (!haveText)
        return usage(QStringLiteral("команде search нужен текст"));
    const QString noFolder = findProgramFolder(&folder);
    if (!noFolder.isEmpty())
        return usage(noFolder);

    FolderSearch search;
    search.open(QDir(folder).absolutePath());
    for (const QString &problem : search.problems())
        err << "kovri-db: " << problem << "\n";
    // Joined by spaces, so two words and the same two in quotes make one query.
    const QList<SearchHit> hits = search.search(words.join(QLatin1Char(' ')), limit);
    for (const SearchHit &h : hits)
        out << field(h.category) << '\t' << field(h.name) << '\t' << field(h.snippet) << "\n";
    return hits.isEmpty() ? 1 : 0;
}

} // namespace Kovri
