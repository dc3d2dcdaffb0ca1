#pragma once

#include <QString>
#include <QStringList>

// The process-wide instances: every data module and window is made once at
// start-up, in a fixed order, and lives until the process ends. Windows reach
// each other's commands through these.
class TDataModule1;
class TDataM;
class Tdataf;
class Tdates;
class TALL;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm14;
class TForm15;
class TForm16;
class TForm17;
class TForm18;
class TSun;

namespace Kovri {

struct Instances
{
    TDataModule1 *DataModule1 = nullptr;
    Tdataf *dataf = nullptr;
    TDataM *DataM = nullptr;
    TALL *ALL = nullptr;
    TForm1 *Form1 = nullptr;
    TForm5 *Form5 = nullptr;
    TForm6 *Form6 = nullptr;
    TForm3 *Form3 = nullptr;
    TForm4 *Form4 = nullptr;
    TForm2 *Form2 = nullptr;
    TForm9 *Form9 = nullptr;
    TForm10 *Form10 = nullptr;
    TForm11 *Form11 = nullptr;
    TForm12 *Form12 = nullptr;
    TForm14 *Form14 = nullptr;
    TForm15 *Form15 = nullptr;
    TForm16 *Form16 = nullptr;
    TForm17 *Form17 = nullptr;
    TForm18 *Form18 = nullptr;
    Tdates *dates = nullptr;
    TSun *Sun = nullptr;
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
    int settingsStartTab = 0; // tab on which the settings window opens
    int dialogMode = 0;       // 0 add, 1 edit
    QStringList arguments;    // the command line without the program's own path
    QStringList pictures;     // names matching pics/*.jpg, in the file system's order
    QStringList kind1Plugins; // file names of the menu-command plug-ins, in binding order
    int kind2Count = 0;       // page plug-ins bound so far
};

ProgramState &state();

// False on the platforms without window opacity (offscreen, minimal), where
// the fades keep their alpha values without asking the platform.
bool showsOpacity();

} // namespace Kovri
