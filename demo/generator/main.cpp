#include "demofolder.h"

#include "data/dberror.h"

#include <QGuiApplication>
#include <QTextStream>

// kovri-demo <source folder> <program folder> [--pictures <folder>]
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    const bool copy = args.size() == 5 && args[3] == QLatin1String("--pictures");
    if (args.size() != 3 && !copy) {
        err << "usage: kovri-demo <source folder> <program folder> [--pictures <folder>]\n";
        return 2;
    }
    try {
        Kovri::DemoFolder folder(args[1], args[2]);
        if (copy)
            folder.copyPicturesTo(args[4]);
        folder.make();
    } catch (const Kovri::DbError &e) {
        err << e.message() << "\n";
        return 1;
    } catch (const std::exception &e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
