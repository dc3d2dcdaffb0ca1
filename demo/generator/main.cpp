#include "demofolder.h"

#include "data/dberror.h"

#include <QGuiApplication>
#include <QTextStream>

// kovri-demo <source folder> <program folder>
int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: kovri-demo <source folder> <program folder>\n";
        return 2;
    }
    try {
        DemoFolder(args[1], args[2]).make();
    } catch (const DbError &e) {
        err << e.message() << "\n";
        return 1;
    } catch (const std::exception &e) {
        err << e.what() << "\n";
        return 1;
    }
    return 0;
}
