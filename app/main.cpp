#include "app/startup.h"
#include "controls/translation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Kovri::loadQtTranslation();
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return Kovri::runProgram(QCoreApplication::applicationDirPath() + QLatin1Char('/'), arguments);
}
