#pragma once

// The objectName of every window and module of the program, as the program's
// own names call them. Tests and the settings file meet these names, so they
// never change with a class name; docs/names.md maps each to its class.
namespace Kovri::ObjectNames {

// data modules
inline constexpr char RecipesModule[] = "DataModule1";
inline constexpr char AquariumModule[] = "DataM";
inline constexpr char HouseplantsModule[] = "dataf";
inline constexpr char CalendarModule[] = "dates";
inline constexpr char RecipeReportCommands[] = "ALL";

// windows
inline constexpr char MainWindow[] = "Form1";
inline constexpr char PlantDialog[] = "Form2";
inline constexpr char LoadingScreen[] = "Form3";
inline constexpr char AboutBox[] = "Form4";
inline constexpr char SettingsWindow[] = "Form5";
inline constexpr char NotesWindow[] = "Form6";
inline constexpr char RecipeDialog[] = "Form9";
inline constexpr char CompositionDialog[] = "Form10";
inline constexpr char IngredientDialog[] = "Form11";
inline constexpr char FishDialog[] = "Form12";
inline constexpr char FamiliesWindow[] = "Form14";
inline constexpr char DiseaseDialog[] = "Form15";
inline constexpr char HouseplantDialog[] = "Form16";
inline constexpr char VarietyDialog[] = "Form17";
inline constexpr char HouseplantFamiliesWindow[] = "Form18";
inline constexpr char SunWindow[] = "Sun";
inline constexpr char HelpWindow[] = "HelpWindow";

} // namespace Kovri::ObjectNames
