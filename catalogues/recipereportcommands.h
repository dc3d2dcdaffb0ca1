#pragma once

#include "catalogues/recipecard.h"
#include "catalogues/recipereport.h"

#include <QObject>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace Kovri {

class ShoppingListWindow;

// The commands of the recipe report: preview, print and PDF of the current
// recipe, with what every report carries besides it. The program's shared
// module "ALL" (by its objectName), made once at start-up, before the main
// window.
class RecipeReportCommands : public QObject
{
    Q_OBJECT
public:
    explicit RecipeReportCommands(QObject *parent = nullptr);

    // The recipe report of the current recipe of the recipe list, prepared
    // anew by every command: preview ("Предварительный просмотр", F3), print
    // ("Печать...", Ctrl+P) and save as PDF (from the preview and the file
    // menu), from `kitchen`'s recipe list. Without a current recipe they do
    // nothing. `shown`: the amounts the recipe page shows it with.
    void previewRecipe(QWidget *parent, RecipesModule *kitchen, const Servings::Choice &shown = {});
    void printRecipe(QWidget *parent, RecipesModule *kitchen, const Servings::Choice &shown = {});
    void saveRecipePdf(QWidget *parent, RecipesModule *kitchen, const Servings::Choice &shown = {});

    // What every report carries besides the recipe: the program's name and
    // version, and the product's site (empty: none is printed).
    void setReportFooting(const QString &creator, const QString &site);
    QString reportSite() const { return m_site; }

    // The report the last command prepared.
    const RecipeReportData &lastReport() const { return m_last; }

    // What the user chose to print, in the preview window, kept in section
    // [pechat] of the settings file: the layout ("Бланк рецепта" or
    // "Карточка рецепта") and, for the card, the paper, the ticked recipes
    // in place of the current one, two short ones to a page, and the
    // shopping list after them.
    struct Choice
    {
        bool card = false;
        RecipeCard::Paper paper = RecipeCard::Paper::A4;
        bool ticked = false;
        bool twoPerPage = false;
        bool shopping = false;
    };
    // The settings file the choice is kept in; none: kept for the run.
    void setSettingsFile(const QString &fileName);
    Choice choice() const;
    void setChoice(const Choice &choice);

    // Where the card finds the shopping list: the recipes ticked on it with
    // the amounts they are listed with, and its sums (none before the list
    // is made).
    void setShoppingList(std::function<const ShoppingListWindow *()> list)
    {
        m_list = std::move(list);
    }

    // The card the last command laid out: its recipes and pages.
    const QList<RecipeCard::Recipe> &lastCardRecipes() const { return m_cardRecipes; }
    const QVector<RecipeCard::Page> &lastCard() const { return m_card; }

    // The preview window's size on a screen with `available` room: as large
    // as it was designed but never beyond the screen, nor taller than a
    // 1024 x 768 screen holds.
    static QSize previewSize(const QSize &available);

private:
    bool prepare(RecipesModule *kitchen, const Servings::Choice &shown);
    bool prepareCard(RecipesModule *kitchen, const Choice &choice, const Servings::Choice &shown);
    RecipeCard::Options cardOptions(const Choice &choice) const;
    void savePdf(QWidget *parent, const RecipeReport &report);
    void saveCardPdf(QWidget *parent, const Choice &choice);
    void addChoiceBar(QWidget *dialog, RecipesModule *kitchen, const Servings::Choice &shown);

    RecipeReportData m_last;
    QString m_creator;
    QString m_site;
    QString m_settingsFile;
    Choice m_choice; // when there is no settings file
    std::function<const ShoppingListWindow *()> m_list;
    QList<RecipeCard::Recipe> m_cardRecipes;
    std::optional<RecipeCard::ShoppingPart> m_cardShopping;
    QVector<RecipeCard::Page> m_card;
};

} // namespace Kovri
