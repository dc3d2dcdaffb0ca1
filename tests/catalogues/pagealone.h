#pragma once

#include "catalogues/pagehost.h"
#include "catalogues/rules/modulerules.h"
#include "controls/messages.h"
#include "data/datamodules.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

// A page's own module on a file of its own in a temporary folder, with the
// module's rules in place, and a host that keeps what the page tells the
// status bar, and the messages it shows (recorded, not shown): enough to
// build the page alone, without starting the program.
// The test writes the module's file under folder() before open().
template <typename Module> struct PageAlone
{
    QTemporaryDir dir;
    Module module;
    Kovri::PageHost host;
    QStringList status;
    Kovri::MessageRecorder messages;

    PageAlone()
    {
        QDir(dir.path()).mkdir(QStringLiteral("db"));
        host.status = [this](int panel, const QString &text) {
            status << QString::number(panel) + QLatin1Char(' ') + text;
        };
    }

    QString folder() const { return dir.path() + QLatin1Char('/'); }
    QString file() const { return folder() + QLatin1String(Module::fileName); }

    void open(const QString &password)
    {
        module.setPassword(password);
        module.open(folder());
        Kovri::installRules(module);
    }
};
