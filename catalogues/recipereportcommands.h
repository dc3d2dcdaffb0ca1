#pragma once

#include "catalogues/recipereport.h"

#include <QObject>

class QPrinter;
class QWidget;

namespace Kovri {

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

private:
    bool prepare(RecipesModule *kitchen, const Servings::Choice &shown);
    void savePdf(QWidget *parent, const RecipeReport &report);

    RecipeReportData m_last;
    QString m_creator;
    QString m_site;
};

} // namespace Kovri
