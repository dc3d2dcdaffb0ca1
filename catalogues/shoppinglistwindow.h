#pragma once

#include "catalogues/calories/servings.h"
#include "catalogues/calories/shoppinglist.h"
#include "catalogues/pagehost.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QListWidget;
class QPushButton;
class QTextDocument;
class QTreeWidget;

namespace Kovri {

class RecipesModule;

// "Список покупок": the recipes put on the list (each with its tick: only
// the ticked ones count) and their ingredients summed per ingredient and
// unit, grouped by kind of product. Printed, or saved as text or PDF. The
// list lives while the program runs; it reads the recipes afresh whenever
// it changes.
class ShoppingListWindow : public QWidget
{
    Q_OBJECT
public:
    // `modal`: how the save and print dialogs run (the page's host's).
    explicit ShoppingListWindow(ModalRuns modal = {}, QWidget *parent = nullptr);

    void setModule(RecipesModule *module) { m_module = module; }
    // Puts the recipe on the list, ticked, with the amounts `shown` (its
    // servings in its name); one already there is ticked again and takes
    // these amounts.
    void addRecipe(qint64 recipe, const QString &name, const Servings::Choice &shown = {});
    QList<qint64> tickedRecipes() const;
    // The ticked recipes with the factor of the amounts each is listed with.
    struct Ticked
    {
        qint64 recipe = 0;
        double factor = 1.0;
    };
    QList<Ticked> ticked() const;
    QStringList tickedNames() const;

    // Reads the ticked recipes' rows and sums them again.
    void refresh();
    const QList<Shopping::Group> &groups() const { return m_groups; }
    QString listText() const;
    // The list laid out for printing and PDF (the caller owns it).
    std::unique_ptr<QTextDocument> document() const;

    void ButtonPrintClick(); // "Печать..."
    void ButtonSaveClick();  // "Сохранить...": text or PDF, by the file's ending
    void ButtonClearClick(); // "Очистить"
    void removeCurrent();    // "Убрать": the current recipe leaves the list
    // Writes the list to `fileName`: PDF for a name ending in ".pdf", plain
    // UTF-8 text otherwise. Raises FileWriteError when it cannot be written.
    void writeTo(const QString &fileName) const;

    // The save and print dialogs' runs; tests give their own.
    ModalRuns &modal() { return m_modal; }

    QListWidget *ListRecipes = nullptr;
    QTreeWidget *TreeShopping = nullptr;
    QPushButton *ButtonRemove = nullptr;
    QPushButton *ButtonClear = nullptr;
    QPushButton *ButtonPrint = nullptr;
    QPushButton *ButtonSave = nullptr;
    QPushButton *ButtonClose = nullptr;
    QPushButton *ButtonHelp = nullptr; // "Справка", also F1

signals:
    // The help page on calories and the shopping list is asked for.
    void helpRequested();

private:
    void fillTree();
    void updateButtons();

    RecipesModule *m_module = nullptr; // lives as long as the program
    QList<Shopping::Group> m_groups;
    ModalRuns m_modal;
};

} // namespace Kovri
