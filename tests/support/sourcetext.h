#pragma once

// The program's own C++ sources and the string literals in them: the
// captions and messages a user reads, for the tests that check them.

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

namespace SourceText {

// The .cpp and .h files of the program's folders, sorted.
inline QStringList programSources()
{
    QStringList files;
    for (const char *folder : {"app", "calendar", "catalogues", "controls", "maintenance",
                               "plugins", "tools", "update"}) {
        QDirIterator it(QStringLiteral(KOVRI_SOURCE_DIR) + QLatin1Char('/') + QLatin1String(folder),
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(QLatin1String(".cpp")) || path.endsWith(QLatin1String(".h")))
                files << path;
        }
    }
    files.sort();
    return files;
}

// The string literals of C++ source text, comments and character literals
// left out; an escaped quote or backslash is the character, a letter escape
// ("\n") a blank.
inline QStringList stringLiterals(const QString &source)
{
    QStringList out;
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = source.at(i);
        const QChar next = i + 1 < n ? source.at(i + 1) : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            i = source.indexOf(QLatin1Char('\n'), i);
            if (i < 0)
                break;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = source.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"')) {
            const qsizetype open = source.indexOf(QLatin1Char('('), i + 2);
            if (open < 0)
                break;
            const QString end =
                QLatin1Char(')') + source.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype close = source.indexOf(end, open + 1);
            if (close < 0)
                break;
            out << source.mid(open + 1, close - open - 1);
            i = close + end.size() - 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            QString text;
            qsizetype j = i + 1;
            for (; j < n && source.at(j) != c && source.at(j) != QLatin1Char('\n'); ++j) {
                if (source.at(j) == QLatin1Char('\\') && j + 1 < n) {
                    ++j;
                    // "\n", "\t" and the like part words as the text shown does
                    if (source.at(j).isLetter()) {
                        text += QLatin1Char(' ');
                        continue;
                    }
                }
                text += source.at(j);
            }
            if (c == QLatin1Char('"'))
                out << text;
            i = j;
        }
    }
    return out;
}

} // namespace SourceText
