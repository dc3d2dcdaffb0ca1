#pragma once

#include "data/programfolder.h"

#include <QStringConverter>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace Kovri {

// The frame of a terminal command: its output and error streams, written in
// UTF-8 whatever the locale says, its name before every message, and the
// steps every one of them takes before its own work.
struct Terminal
{
    // `name`: the command's name ("kovri-calendar").
    explicit Terminal(const char *name = "") : name(name)
    {
        out.setEncoding(QStringConverter::Utf8);
        err.setEncoding(QStringConverter::Utf8);
    }

    // "<name>: <text>" on the error stream; returns `exitCode`.
    int fail(const QString &text, int exitCode = 1)
    {
        err << name << ": " << text << "\n";
        return exitCode;
    }

    // After the command line is read: the usage on "--help" (exit code 0);
    // after a wrong word its error and the usage (`badArguments`); nothing
    // when the command goes on.
    std::optional<int> answerArguments(const QString &error, bool help, const char *usage,
                                       int badArguments = 2)
    {
        if (help) {
            out << usage;
            return 0;
        }
        if (!error.isEmpty()) {
            fail(error);
            err << usage;
            return badArguments;
        }
        return std::nullopt;
    }

    // `*folder` as given, or the executable's default program folder when
    // it is empty; when there is none, why on the error stream (exit code 1).
    std::optional<int> findFolder(QString *folder)
    {
        if (!folder->isEmpty())
            return std::nullopt;
        const QString none = findProgramFolder(folder);
        if (none.isEmpty())
            return std::nullopt;
        return fail(none);
    }

    const char *name;
    QTextStream out{stdout};
    QTextStream err{stderr};
};

} // namespace Kovri
