#pragma once

#include <QString>

#include <functional>

namespace Kovri {

class DiseaseDialog;
class FishDialog;
class HouseplantDialog;
class MyAquarium;
class PlantDialog;
class VarietyDialog;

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
    // The picture file for "Добавить фото"; empty when cancelled.
    std::function<QString()> chooseBitmap;
    // The record dialogs of the aquarium and the houseplants.
    std::function<FishDialog *()> fishDialog;
    std::function<PlantDialog *()> plantDialog;
    std::function<DiseaseDialog *()> diseaseDialog;
    std::function<HouseplantDialog *()> houseplantDialog;
    std::function<VarietyDialog *()> varietyDialog;
    // "Мой аквариум": the list the fish and plant pages add to, and its
    // planner window.
    std::function<MyAquarium *()> myAquarium;
    std::function<void()> openPlanner;
};

// A dialog the host offers, or null when it offers none.
template <typename Dialog> Dialog *offered(const std::function<Dialog *()> &get)
{
    return get ? get() : nullptr;
}

} // namespace Kovri
