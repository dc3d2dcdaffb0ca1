/*
 * Passes the plug-in host's requests on to the main window's own menu, category panel and page
 * control, holding nothing but a reference to that window. Categories are addressed by their index
 * in the panel, so the number from appendCategory can go straight into insertPluginItem. Pages and
 * commands get numbered object names from the counts at the time they are added.
 */
#include "app/pluginsite.h"

#include "app/categorybuttons.h"
#include "app/mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace Kovri {

MainWindowPluginSite::MainWindowPluginSite(MainWindow &window) : m_window(window) {}

QWidget *MainWindowPluginSite::pluginOwner() const
{
    return &m_window;
}

void MainWindowPluginSite::addPluginCommand(const QString &caption, const QIcon &picture,
                                            std::function<void()> run)
{
    QMenu *menu = m_window.pluginMenu;
    QAction *action = menu->addAction(picture, caption);
    // The new action is already counted here, as are any separators: the first one in an empty
    // menu becomes PluginCommand1.
    action->setObjectName(QStringLiteral("PluginCommand%1").arg(menu->actions().size()));
    // The handler captures this object, which must therefore outlive the menu command.
    QObject::connect(action, &QAction::triggered, &m_window, [this, run = std::move(run)] {
        // What goes wrong inside the plug-in's call is the plug-in's own.
        run();
        m_window.pluginCommandReturned();
    });
}

int MainWindowPluginSite::categoryCount() const
{
    return m_window.CategoryButtons1->categoryCount();
}

QString MainWindowPluginSite::categoryCaption(int category) const
{
    return m_window.CategoryButtons1->categoryCaption(category);
}

// Inserts at position 0, so a later item stands above an earlier one.
void MainWindowPluginSite::insertPluginItem(int category, const QString &caption,
                                            const QString &hint)
{
    // The item has no command of its own: choosing it opens its page
    // (CategoryButtons1SelectedItemChange).
    m_window.CategoryButtons1->insertItem(
        category, 0, caption, [] {}, hint);
}

int MainWindowPluginSite::appendCategory(const QString &caption)
{
    CategoryButtons *panel = m_window.CategoryButtons1;
    const int category = panel->addCategory(caption, newCategoryColour);
    panel->setCollapsed(category, true);
    return category;
}

QWidget *MainWindowPluginSite::appendPage(const QString &caption)
{
    auto *page = new QWidget;
    // Counted before the tab is added: when count() is Holidays + 1, this page is PluginPage1 and
    // the next PluginPage2.
    page->setObjectName(
        QStringLiteral("PluginPage%1").arg(m_window.PageControl1->count() - MainWindow::Holidays));
    m_window.PageControl1->addTab(page, caption);
    return page;
}

} // namespace Kovri
