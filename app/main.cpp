#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    if (!QFileInfo::exists(folder + QStringLiteral("plugin/web.so")))
        return 0;
    if (!QFileInfo::exists(folder + QStringLiteral("ktch.ini"))) {
        QMessageBox::information(nullptr, QString(),
                                 QStringLiteral("Не найден файл настроек.Программа будет закрыта"));
        return 0;
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zelvora ") + QStringLiteral(KOVRI_VERSION));
    window.setCentralWidget(new QLabel(QStringLiteral("kovri"), &window));
    window.resize(800, 600);
    window.show();
    app.exec();
    return 0;
}
