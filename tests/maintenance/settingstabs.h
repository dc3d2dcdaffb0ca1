#pragma once

// The settings window's tabs in the running program, driven by control name
// as a user drives them, and a run of the program that leaves the window to
// the test once the main window's first show is over.

#include "tests/app/programfolder.h"
#include "tests/support/keys.h"

#include "catalogues/recipespage.h"
#include "controls/datasetgrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace SettingsTabs {

inline SettingsWindow *settings()
{
    return Kovri::app().Form5;
}

template <typename T> T *control(const char *name)
{
    T *c = settings()->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

inline QString labelText(const char *name)
{
    return control<QLabel>(name)->text();
}

inline void click(const char *button)
{
    QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
}

// Presses a button as a user does from the keyboard: focus, then Space.
inline void press(const char *button)
{
    QPushButton *b = control<QPushButton>(button);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Space);
}

// Chooses an entry of the database selector as a user types it.
inline void choose(const QString &item)
{
    QComboBox *selector = control<QComboBox>("ComboBox1");
    selector->setFocus();
    QTest::keyClick(selector->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    TestKeys::typeKeys(selector->lineEdit(), item);
    QCOMPARE(selector->currentText(), item);
}

inline int recipeRows()
{
    return Kovri::app().Form1->TabSheet1->DBGridEh1->model()->rowCount();
}

// One run of the program that leaves the settings window to the test once
// the main window's first show is over; it ends the loading screen's pause.
class Program
{
public:
    Program()
    {
        m_poll.setInterval(2);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // The start-up size warning's settings window is closed at once.
            const Kovri::Instances &a = Kovri::app();
            if (a.Form5 && a.Form5->isVisible() && a.Form1 && !a.Form1->firstShowDone())
                a.Form5->reject();
            LoadingScreen *loading = a.Form3;
            if (loading && loading->isVisible() && loading->loaded() && !m_loaded) {
                m_loaded = true;
                loading->T1Timer();
            }
        });
        m_poll.start();
    }
    ~Program()
    {
        m_poll.stop();
        Kovri::destroyModulesAndWindows();
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    bool start(const QString &folder)
    {
        if (!AppFixture::startProgram(folder))
            return false;
        Kovri::state().startCategory = 1;
        return QTest::qWaitFor([] { return Kovri::app().Form1->firstShowDone(); }, 20000);
    }
    Kovri::MessageRecorder messages;

private:
    QTimer m_poll;
    bool m_loaded = false;
};

} // namespace SettingsTabs
