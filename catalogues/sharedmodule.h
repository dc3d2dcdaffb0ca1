#pragma once

#include <QObject>

class QWidget;

namespace Kovri {

// The module shared by the catalogue pages: their pop-up menus, the common
// dialogs and the recipe report. Made once at start-up, before the main
// window.
class SharedModule : public QObject
{
    Q_OBJECT
public:
    explicit SharedModule(QObject *parent = nullptr);

    // The recipe report of the current recipe: preview ("Предварительный
    // просмотр", F3) and print ("Печать...", Ctrl+P). Both do nothing: there
    // is no recipe report.
    void previewRecipe(QWidget *parent);
    void printRecipe(QWidget *parent);
};

} // namespace Kovri
