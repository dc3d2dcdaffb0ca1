#pragma once

#include <QString>

#include <functional>

class QDialog;
class QObject;
class QWidget;

namespace Kovri {

class CompositionDialog;
class DiseaseDialog;
class FishDialog;
class HouseplantDialog;
class IngredientDialog;
class MyAquarium;
class PlantDialog;
class RecipeDialog;
class VarietyDialog;

// How a page and its dialogs run a modal dialog and ask for a file to open.
// Empty functions stand for the standard ones (exec() and the file dialog);
// tests put their own here, so that no modal window waits for a user.
struct ModalRuns
{
    std::function<void(QDialog *dialog)> runDialog;
    // The chosen file, or an empty text when the choice was cancelled.
    std::function<QString(QWidget *parent, const QString &filter)> chooseFile;
    // The file to save to: the proposed file and the filters in, the chosen
    // file and filter out; an empty text when the choice was cancelled.
    std::function<QString(QWidget *parent, const QString &proposed, const QString &filters,
                          QString *selectedFilter)>
        chooseSaveFile;

    void run(QDialog *dialog) const;
    // `folder`: which of the remembered dialog folders the file dialog opens
    // in and keeps (controls/dialogfolders.h).
    QString choose(QWidget *parent, const QString &filter,
                   const QString &folder = QStringLiteral("aquariumphoto")) const;
    // The save dialog with `caption`; the caller keeps the folder.
    QString chooseSave(QWidget *parent, const QString &caption, const QString &proposed,
                       const QString &filters, QString *selectedFilter) const;
};

// What a catalogue page asks of the program around it. app/ fills one for
// every page when it makes the page; tests fill their own. The dialogs are
// made after the main window and its pages, so they are asked for when
// needed. An empty function stands for "not there": the page then does
// without (no status text, no settings window, no dialog).
struct PageHost
{
    // The text of a status bar panel.
    std::function<void(int panel, const QString &text)> status;
    // The settings window, shown modally on a tab.
    std::function<void(int tab)> openSettings;
    // The record dialogs of the recipes, the aquarium and the houseplants.
    std::function<RecipeDialog *()> recipeDialog;
    std::function<CompositionDialog *()> compositionDialog;
    std::function<IngredientDialog *()> ingredientDialog;
    std::function<FishDialog *()> fishDialog;
    std::function<PlantDialog *()> plantDialog;
    std::function<DiseaseDialog *()> diseaseDialog;
    std::function<HouseplantDialog *()> houseplantDialog;
    std::function<VarietyDialog *()> varietyDialog;
    // "Мой аквариум": the list the fish and plant pages add to, and its
    // planner window.
    std::function<MyAquarium *()> myAquarium;
    std::function<void()> openPlanner;
    // A page of the help file, by its name in db/help ("calories.html").
    std::function<void(const QString &page)> showHelp;
    // The modal runs of the page and of the dialogs and windows it opens.
    ModalRuns modal;
    // The status bar's offer to bring a deleted record back: its text and
    // what "Вернуть" does. An offer stands until its `owner` withdraws it or
    // another offer replaces it; a withdrawal leaves another owner's offer.
    std::function<void(QObject *owner, const QString &text, std::function<void()> undo)> offerUndo;
    std::function<void(QObject *owner)> withdrawUndo;
};

// A dialog the host offers, or null when it offers none.
template <typename Dialog> Dialog *offered(const std::function<Dialog *()> &get)
{
    return get ? get() : nullptr;
}

} // namespace Kovri
