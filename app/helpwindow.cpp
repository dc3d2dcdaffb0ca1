#include "app/helpwindow.h"

#include "controls/messages.h"
#include "data/objectnames.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace Kovri {

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(ObjectNames::HelpWindow);
    setWindowTitle(QStringLiteral("Словарь кулинарных терминов"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(640, 560);
}

void HelpWindow::open(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.isFile()) {
        Kovri::showMessage(parentWidget(),
                           QStringLiteral("Не найден файл справки %1").arg(fileName));
        return;
    }
    m_browser->setSearchPaths({info.absolutePath()});
    m_browser->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    showNormal();
    raise();
    activateWindow();
}

} // namespace Kovri
