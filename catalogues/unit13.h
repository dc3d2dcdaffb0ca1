#pragma once

#include <QObject>

class QWidget;

// The module shared by the catalogue pages: their pop-up menus, the common
// dialogs and the recipe report. Made once at start-up, before the main
// window.
class TALL : public QObject
{
    Q_OBJECT
public:
    explicit TALL(QObject *parent = nullptr);

    // The recipe report of the current recipe: preview ("Предварительный
    // просмотр", F3) and print ("Печать...", Ctrl+P). The report comes with
    // the recipe printing; until then both do nothing.
    void previewRecipe(QWidget *parent);
    void printRecipe(QWidget *parent);
};
