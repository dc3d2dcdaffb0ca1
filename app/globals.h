#pragma once

#include <QString>
#include <QStringList>

// The process-wide instances: every data module and window is made once at
// start-up, in a fixed order, and lives until the process ends. Windows reach
// each other's commands through these.

namespace Kovri {

class RecipesModule;
class AquariumModule;
class HouseplantsModule;
class CalendarModule;
class RecipeReportCommands;
class MainWindow;
class PlantDialog;
class LoadingScreen;
class AboutBox;
class SettingsWindow;
class NotesWindow;
class RecipeDialog;
class CompositionDialog;
class IngredientDialog;
class FishDialog;
class FamiliesWindow;
class DiseaseDialog;
class HouseplantDialog;
class VarietyDialog;
class HouseplantFamiliesWindow;
class SunWindow;

struct Instances
{
    RecipesModule *DataModule1 = nullptr;
    HouseplantsModule *dataf = nullptr;
    AquariumModule *DataM = nullptr;
    RecipeReportCommands *ALL = nullptr;
    MainWindow *Form1 = nullptr;
    SettingsWindow *Form5 = nullptr;
    NotesWindow *Form6 = nullptr;
    LoadingScreen *Form3 = nullptr;
    AboutBox *Form4 = nullptr;
    PlantDialog *Form2 = nullptr;
    RecipeDialog *Form9 = nullptr;
    CompositionDialog *Form10 = nullptr;
    IngredientDialog *Form11 = nullptr;
    FishDialog *Form12 = nullptr;
    FamiliesWindow *Form14 = nullptr;
    DiseaseDialog *Form15 = nullptr;
    HouseplantDialog *Form16 = nullptr;
    VarietyDialog *Form17 = nullptr;
    HouseplantFamiliesWindow *Form18 = nullptr;
    CalendarModule *dates = nullptr;
    SunWindow *Sun = nullptr;
};

// The one set of instances of this process.
Instances &app();

// Program-wide values set during start-up.
struct ProgramState
{
    QString programFolder; // the executable's folder with a trailing "/"
    QString version;       // "1.1.1.20" once the loading screen has read it
    QString title = QStringLiteral("Zelvora ");
    QString helpFile = QStringLiteral("db/help/kovri.html");
    int startCategory = 1;    // 1 to 4, drawn at random
    QStringList pictures;     // names matching pics/*.jpg, in the file system's order
    QStringList kind1Plugins; // file names of the menu-command plug-ins, in binding order
    int kind2Count = 0;       // page plug-ins bound so far
};

ProgramState &state();

// False on the platforms without window opacity (offscreen, minimal), where
// the fades keep their alpha values without asking the platform.
bool showsOpacity();

} // namespace Kovri
