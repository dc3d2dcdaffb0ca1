#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

namespace Kovri {

class AquariumModule;
class CalendarModule;
class DataModuleBase;
class HouseplantsModule;
class MainWindow;
class RecipesModule;
class SettingsWindow;

// The loading screen "Form3": a small borderless picture, always on top, that
// opens the databases while it shows, pauses, and then cross-fades into the
// main window. Window opacity stands in for the alpha value 0 ... 255.
//
// Timers: T1 (4500 ms) ends the pause, T2 (10 ms) fades this screen out and
// closes it, T3 (10 ms) fades the main window in. All three are off at first.
class LoadingScreen : public QDialog
{
    Q_OBJECT
public:
    // The pause after the opening work and the step of both fades. The pause
    // is timed precisely: it is never cut short by the timer's slack.
    struct Timings
    {
        int pauseMs = 4500;
        int fadeTickMs = 10;
    };

    // What the screen opens and shows into: the data modules, the main
    // window it fades in and whose pages it fills, and the settings window
    // (the time-zone list, "Заставка при запуске"). Any may be null.
    struct Parts
    {
        RecipesModule *recipes = nullptr;
        HouseplantsModule *houseplants = nullptr;
        AquariumModule *aquarium = nullptr;
        CalendarModule *dates = nullptr;
        MainWindow *main = nullptr;
        SettingsWindow *settings = nullptr;
    };

    LoadingScreen(const QString &programFolder, const Parts &parts, QWidget *parent = nullptr);
    // The calendar module is made after the screen: handed over once made.
    void setCalendar(CalendarModule *dates) { m_parts.dates = dates; }

    // Other timings, before the screen shows (the tests' short fades).
    void setTimings(const Timings &timings);

    // --- handlers ------------------------------------------------------------
    void FormShow();     // switches T1 on
    void FormActivate(); // the work: version, folders, databases, time zones, holidays
    // The message that a database just opened takes no changes.
    void tellIfReadOnly(DataModuleBase *module);
    void T1Timer(); // the pause is over: progress 45, the fade-out begins
    // A key, a click or the setting "Заставка при запуске" turned off ends
    // the pause at once; before the opening work is done, as soon as it is.
    void endPause();
    void T2Timer(); // one step of the fade-out
    void T3Timer(); // one step of the main window's fade-in

    int alpha() const { return m_alpha; }
    void setAlpha(int alpha);
    bool activated() const { return m_activated; }
    // The opening work has run to its end (or stopped at an error).
    bool loaded() const { return m_loaded; }

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QTimer *T1 = nullptr;
    QTimer *T2 = nullptr;
    QTimer *T3 = nullptr;

    // Only the end of the fade-out closes the screen: Escape or a close
    // request of the window manager would end the modal show early and
    // leave the main window transparent while it already takes input.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void progress(int value, const QString &label);
    void stepProgress();

    QString m_programFolder;
    Parts m_parts;
    int m_alpha = 255;
    bool m_activated = false;
    bool m_loaded = false;
    bool m_fadedOut = false;
    bool m_pauseEnded = false;
};

} // namespace Kovri
