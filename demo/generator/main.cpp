#include "demofolder.h"

#include "data/dberror.h"
#include "data/inifile.h"

#include <QGuiApplication>
#include <QTextStream>

// kovri-demo <source folder> <program folder> [--pictures <folder>]
// kovri-demo <source folder> <template folder> --installed <final template folder> <archiver
// folder>
//   makes the template of an installed program: the settings name the installed
//   archiver and the template's final place (a user's copy moves the paths into
//   itself), and no update server, so that nothing is asked of the network until
//   the user sets one.
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    const bool copy = args.size() == 5 && args[3] == QLatin1String("--pictures");
    const bool installed = args.size() == 6 && args[3] == QLatin1String("--installed");
    if (args.size() != 3 && !copy && !installed) {
        err << "usage: kovri-demo <source folder> <program folder> [--pictures <folder>]\n";
        return 2;
    }
    try {
        Kovri::DemoFolder folder(args[1], args[2]);
        if (copy)
            folder.copyPicturesTo(args[4]);
        folder.make();
        if (installed) {
            Kovri::IniFile ini(args[2] + QStringLiteral("/ktch.ini"));
            ini.writeStrings({
                {QStringLiteral("first"), QStringLiteral("rar"), args[5]},
                // Relative: a user's copy of the template keeps its copies in itself.
                {QStringLiteral("copy"), QStringLiteral("copydir"), QStringLiteral("db/copy")},
                {QStringLiteral("inet"), QStringLiteral("serverup"), QString()},
                {QStringLiteral("inet"), QStringLiteral("bootup"), QString()},
            });
        }
    } catch (const Kovri::Error &e) {
        err << e.message() << "\n";
        return 1;
    } catch (const std::exception &e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
