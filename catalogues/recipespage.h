#pragma once

#include "catalogues/calories/servings.h"
#include "catalogues/pagehost.h"
#include "catalogues/rules/recipefilter.h"

#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace Kovri {

class RecipesModule;
class DatasetGrid;
class DatasetModel;
class LookupComboBox;
class RecipeDialog;
class CompositionDialog;
class IngredientDialog;
class Dataset;
class DeletionUndo;
class ShoppingListWindow;
class CookWindow;

// The page "Все рецепты": the recipe list with its rating pictures, the
// composition of the current recipe, the filter panel Panel34 at its right,
// the description and the strip of ingredient pictures below.
class RecipesPage : public QWidget
{
    Q_OBJECT
public:
    enum PhotoTarget
    {
        NoPhotoTarget = 0,
        IngredientGrid = 1,
        VarietyGrid = 2
    };

    // `module` is opened after the page is made: attach() binds to it then.
    RecipesPage(RecipesModule *module, PageHost host, QWidget *parent = nullptr);

    PageHost &host() { return m_host; }
    // The folder ends with "/"; the rating pictures are read from pics/.
    void setProgramFolder(const QString &folder);
    // Binds the grids and the handlers to the recipes module once it is open.
    void attach();
    bool isAttached() const { return m_module != nullptr; }

    // --- handlers ------------------------------------------------------------
    void openRecipe();        // after every move of the recipe list
    void rebuildStrip();      // the ingredient picture strip
    void removeStrip();       // its pictures, 1 up to the remembered count
    void runFilter();         // the name box, the lookups, the check box
    void CheckBox1Click();    // "Включить фильтр"
    void Button1Click();      // ">": hides the filter panel
    void showStatus();        // "Рецептов - n", "Ингредиентов - n"
    void showCalories();      // the current recipe's, under its composition
    void addToShoppingList(); // "В список покупок"
    // "Импорт рецепта...": the import window, reading `source` (a file or an
    // address pasted or dropped on the list) when one is given.
    void importRecipe(const QString &source = QString());
    // "Экспорт рецепта в формате schema.org...": the current recipe as a page.
    void exportRecipe();
    void addRecipe();       // "Добавить рецепт..."
    void editRecipe();      // "Редактировать..."
    void deleteRecipe();    // "Удалить"
    void addComposition();  // "Добавить ингредиент..."
    void editComposition(); // "Изменить..."
    void deleteComposition();
    void undoDelete(); // Ctrl+Z, "Вернуть удалённое": the last recipe or row deleted
    DeletionUndo *deletionUndo() const { return m_undo; }
    void setRating(int grade);
    // The amounts the composition is shown, printed and listed for: the
    // recipe's own (factor 1) until "на N порций" or a rescale by one
    // ingredient changes them; back to the recipe's own at every move.
    Servings::Choice servingsChoice() const { return m_choice; }
    void SpinServingsChange(int servings); // "на N порций"
    void rescaleByIngredient(); // "Пересчитать по этому ингредиенту..."
    // Shows the current recipe scaled by `factor` (1: as stored).
    void showScaled(double factor);
    // The filter of the panel's present inputs.
    RecipeFilter currentFilter() const;

    int stripCount() const { return int(m_stripLabels.size()); }
    int stripOrigin() const { return m_stripX; }

    // --- controls --------------------------------------------------------------
    DatasetGrid *DBGridEh1 = nullptr; // recipes
    DatasetGrid *DBGridEh2 = nullptr; // composition
    QLabel *LabelCalories = nullptr;  // "≈ 1 840 ккал, 128 ккал на 100 г; ..."
    QSpinBox *SpinServings = nullptr; // "на 4 порции"; disabled without servings
    QPlainTextEdit *DBMemo1 = nullptr;
    // The most of a description the box shows.
    static constexpr int shownDescriptionLength = 200000;
    QWidget *Panel34 = nullptr; // the filter panel
    QCheckBox *CheckBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;                    // the name box
    LookupComboBox *DBLookupComboboxEh1 = nullptr; // dish type
    LookupComboBox *DBLookupComboboxEh2 = nullptr; // cuisine
    QPushButton *Button1 = nullptr;                // ">"
    QWidget *Panel35 = nullptr;                    // the picture strip
    QMenu *PopupMenu1 = nullptr;                   // recipe list
    QMenu *PopupMenu2 = nullptr;                   // rating column
    QMenu *PopupMenu3 = nullptr;                   // composition
    ShoppingListWindow *shoppingList();            // made at its first use
    CookWindow *cookWindow(); // "Что приготовить?", made at its first use
    void openCookWindow();    // N53
    // Makes the recipe current on this page and shows the page; a filter
    // that hides the recipe is turned off.
    void showRecipe(qint64 recipe);
    // The shopping list once it is made, else none.
    const ShoppingListWindow *madeShoppingList() const;

    static const QString namePlaceholder; // "Название"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *action(QMenu *menu, const char *name, const QString &caption,
                    std::function<void()> command);
    void showDescription();
    // The spin box and its words for the present choice, without a signal.
    void showServingsBox();
    // The quantity text of composition row `row` as shown.
    QString shownQuantity(const DatasetModel &model, int row) const;
    // Before a row of the composition is added or changed: the grid shows
    // the stored amounts again, which the dialog edits.
    void showStoredAmounts();

    PageHost m_host;
    RecipesModule *m_given = nullptr;  // the page's module, open or not
    RecipesModule *m_module = nullptr; // the same once attached
    QString m_programFolder;
    // The strip's labels, timage1 on, reused from one recipe to the next.
    QList<QPointer<QLabel>> m_stripLabels;
    void keepStripLabels(int count);
    // The ingredients' pictures as drawn in the strip, by ingredient name,
    // while the file holds what the ingredient list read and the strip
    // keeps its width.
    struct StripPicture
    {
        QPixmap pixmap;
        QString problem;
        bool decoded = true;
    };
    QHash<QString, StripPicture> m_stripPictures;
    QSize m_stripCell;
    QSet<QString> m_reportedPictures; // ingredients whose picture did not decode
    int m_stripX = 15;                // the strip origin
    // The name box's text the list was last filtered by; none while the
    // filter is off.
    std::optional<QString> m_filteredName;
    QPointer<ShoppingListWindow> m_shoppingList;
    QPointer<CookWindow> m_cookWindow;
    DeletionUndo *m_undo = nullptr;
    Servings::Choice m_choice;
    QVariant m_choiceRecipe; // the recipe the choice was made for
};

// The page "Справочники": the ingredient reference with its picture, and the
// cuisines, units, ingredient types and dish types edited in place.
class ReferencesPage : public QWidget
{
    Q_OBJECT
public:
    // `module` is opened after the page is made: attach() binds to it then.
    ReferencesPage(RecipesModule *module, PageHost host, QWidget *parent = nullptr);

    PageHost &host() { return m_host; }
    void attach();

    void addIngredient();  // "Добавить новый ингредиент"
    void editIngredient(); // "Изменить..."
    void deleteIngredient();
    void undoDelete(); // Ctrl+Z, "Вернуть удалённое": the last ingredient deleted
    DeletionUndo *deletionUndo() const { return m_undo; }
    void addPhoto(); // "Добавить фото"
    // The "Тип" column's filter over ingredient type keys; none shows all.
    void setIngredientTypeFilter(const QVariantList &types);
    void clearIngredientFilter(); // clears and applies
    void showIngredientPicture();

    int photoTarget() const { return m_photoTarget; }
    void setPhotoTarget(int target) { m_photoTarget = target; }

    DatasetGrid *DBGridEh5 = nullptr;  // ingredients
    QLabel *DBImage1 = nullptr;        // the current ingredient's picture
    DatasetGrid *DBGridEh6 = nullptr;  // cuisines
    DatasetGrid *DBGridEh7 = nullptr;  // units
    DatasetGrid *DBGridEh8 = nullptr;  // ingredient types
    DatasetGrid *DBGridEh9 = nullptr;  // dish types
    DatasetGrid *DBGridEh10 = nullptr; // grams in one unit (vesizm)
    QMenu *PopupMenu4 = nullptr;
    QMenu *PopupMenuVesizm = nullptr; // the unit weights' commands
    void addUnitWeight();             // "Добавить вес"
    void weightForAllIngredients();   // "Для всех ингредиентов"
    void deleteUnitWeight();          // "Удалить"
    // Protein ("belki"), fat ("zhiry") or carbohydrates ("ugl") per 100 g of
    // the ingredient on grid row `row`, as typed; an empty text removes the
    // value. Raises DbError for a text that is no such number.
    void setNutrient(int row, const QString &field, const QString &text);

    static constexpr int withPictureColour = 16777215;
    static constexpr int withoutPictureColour = 15990771;

signals:
    // "Добавить фото" aimed at the houseplant variety grid: its file.
    void varietyPhotoChosen(const QString &file);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PageHost m_host;
    RecipesModule *m_given = nullptr;
    RecipesModule *m_module = nullptr;
    int m_photoTarget = 0;
    DeletionUndo *m_undo = nullptr;
};

} // namespace Kovri
