#pragma once

#include <QStringConverter>
#include <QTextStream>

#include <cstdio>

namespace Kovri {

// The output and error streams of a terminal command, written in UTF-8
// whatever the locale says.
struct Terminal
{
    Terminal()
    {
        out.setEncoding(QStringConverter::Utf8);
        err.setEncoding(QStringConverter::Utf8);
    }

    QTextStream out{stdout};
    QTextStream err{stderr};
};

} // namespace Kovri
