#include "app/startup.h"
#include "controls/translation.h"
#include "data/programfolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Kovri::loadQtTranslation();
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst();

    // "--folder DIR" (or "--folder=DIR") names the program folder; the rest
    // of the arguments are the program's own.
    QString given;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--folder") && i + 1 < arguments.size()) {
            given = arguments.at(i + 1);
            arguments.remove(i, 2);
            break;
        }
        if (a.startsWith(QLatin1String("--folder="))) {
            given = a.mid(9);
            arguments.removeAt(i);
            break;
        }
    }
    QString folder;
    if (!given.isEmpty()) {
        if (!QFileInfo(given).isDir()) {
            QMessageBox::critical(nullptr, QStringLiteral("Ошибка"),
                                  QStringLiteral("Папки %1 нет.").arg(given));
            return 2;
        }
        folder = QDir(given).absolutePath();
    } else {
        const Kovri::ProgramFolder found =
            Kovri::defaultProgramFolder(QCoreApplication::applicationDirPath());
        // Neither settings here nor an installed template: the executable's
        // folder it is, and the start-up's own checks say what is missing.
        folder = found.folder.isEmpty() ? QCoreApplication::applicationDirPath() : found.folder;
    }
    return Kovri::runProgram(folder + QLatin1Char('/'), arguments);
}
