#pragma once

#include "plugins/host/pluginhost.h"

namespace Kovri {

class MainWindow;

// The main window as the plug-in host builds in it: commands of the menu
// "Примочки", items "[+] ..." at the top of a category, collapsed categories
// at the end of the panel, pages appended to the page control.
class MainWindowPluginSite : public PluginSite
{
public:
    // The colour of a category that a plug-in brings: the panel's regular
    // button colour.
    static constexpr int newCategoryColour = 16316657;

    explicit MainWindowPluginSite(MainWindow &window);

    QWidget *pluginOwner() const override;
    void addPluginCommand(const QString &caption, const QIcon &picture,
                          std::function<void()> run) override;
    int categoryCount() const override;
    QString categoryCaption(int category) const override;
    void insertPluginItem(int category, const QString &caption, const QString &hint) override;
    int appendCategory(const QString &caption) override;
    QWidget *appendPage(const QString &caption) override;

private:
    MainWindow &m_window;
};

} // namespace Kovri
