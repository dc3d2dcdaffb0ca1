#pragma once

#include <QString>

namespace Kovri {

// The LIKE pattern of a name box: the typed text anywhere in the value, with
// "%", "_" and the escape character itself standing for themselves, so that
// the box finds what was typed ("50%" is not "50 and anything"). A condition
// using it adds likeEscape after the pattern: "naz like :naz" + likeEscape.
inline QString containsPattern(const QString &text)
{
    QString pattern;
    pattern.reserve(text.size() + 2);
    pattern += QLatin1Char('%');
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    return pattern;
}

inline const QString likeEscape = QStringLiteral(" escape '\\'");

} // namespace Kovri
