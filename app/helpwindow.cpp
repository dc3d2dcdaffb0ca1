#include "app/helpwindow.h"

#include "controls/messages.h"
#include "data/objectnames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace Kovri {

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(ObjectNames::HelpWindow);
    setWindowTitle(QStringLiteral("Словарь кулинарных терминов"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("HelpSearch"));
    m_search->setPlaceholderText(QStringLiteral("Найти в справке (Enter - следующее)"));
    m_search->setClearButtonEnabled(true);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_search);
    layout->addWidget(m_browser, 1);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    connect(m_search, &QLineEdit::textEdited, this, [this] { m_search->setStyleSheet(QString()); });
    // Named after the page it shows: the dictionary, the planner's page.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        if (!m_browser->documentTitle().isEmpty())
            setWindowTitle(m_browser->documentTitle());
    });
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
    if (!isVisible() && parentWidget())
        move(parentWidget()->frameGeometry().center() - rect().center());
    showNormal();
    raise();
    activateWindow();
    m_search->setFocus();
}

bool HelpWindow::findNext()
{
    const QString text = m_search->text();
    if (text.isEmpty())
        return false;
    bool found = m_browser->find(text);
    if (!found) {
        // The next page of the help folder that holds the text, in the
        // order of their names, else the top of this page again.
        const QFileInfo current(m_browser->source().toLocalFile());
        const QStringList pages =
            current.dir().entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
        const qsizetype at = pages.indexOf(current.fileName());
        for (qsizetype i = 1; i < pages.size(); ++i) {
            const QString name = pages.at((at + i) % pages.size());
            QFile file(current.dir().filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QTextDocument page;
            page.setHtml(QString::fromUtf8(file.readAll()));
            if (page.toPlainText().contains(text, Qt::CaseInsensitive)) {
                m_browser->setSource(QUrl::fromLocalFile(file.fileName()));
                break;
            }
        }
        QTextCursor top = m_browser->textCursor();
        top.movePosition(QTextCursor::Start);
        m_browser->setTextCursor(top);
        found = m_browser->find(text);
    }
    m_search->setStyleSheet(found ? QString()
                                  : QStringLiteral("QLineEdit { background: #ffd8d8; }"));
    return found;
}

void HelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Kovri
