#include "app/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return Kovri::runProgram(QCoreApplication::applicationDirPath() + QLatin1Char('/'), arguments);
}
