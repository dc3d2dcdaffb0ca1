// Shows the settings window on several tabs and saves a picture of each:
//   settingswindow_preview <output folder> [ktch.ini]
// With no settings file given, the window loads an empty one.
#include "calendar/timezones.h"
#include "maintenance/settingswindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Kovri;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        QTextStream(stderr) << "usage: settingswindow_preview <output folder> [ktch.ini]\n";
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir folder;
    if (argc > 2)
        QFile::copy(QString::fromLocal8Bit(argv[2]), folder.filePath(QStringLiteral("ktch.ini")));

    SettingsWindow form(folder.path() + QLatin1Char('/'));
    form.timeZoneList()->addItems(Kovri::Calendar::timeZoneNames());
    form.apply(); // paints the swatches as the first show of the main window does
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    // Walk the tree as the user does: each node shows its tab.
    int node = 0;
    for (QTreeWidgetItemIterator it(form.tree()); *it; ++it, ++node) {
        form.tree()->setCurrentItem(*it);
        QCoreApplication::processEvents();
        form.grab().save(QStringLiteral("%1/form5_node%2_tab%3.png")
                             .arg(out)
                             .arg(node, 2, 10, QLatin1Char('0'))
                             .arg(form.pages()->currentIndex()));
    }
    return 0;
}
