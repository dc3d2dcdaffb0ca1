#pragma once

#include "calendar/sun.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace Kovri {

// The sunrise and sunset window "Расчёт восхода и захода солнца": a place,
// a date, and a list to which every "Вычислить" appends the lines of one
// calculation. The holidays page fills the fields at each refresh, performs
// "Вычислить" itself and reads the lines back.
class SunWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SunWindow(QWidget *parent = nullptr);

    // "&Вычислить": appends one calculation: the sun's lines, then the
    // moon's rise and set, its lit share and civil twilight, as the holidays
    // page shows them. A field that is no number throws the conversion error
    // (Kovri::Error) before anything is appended; the button shows it in the
    // error box.
    void ButtonCalc1Click();
    // The clock whose time of day, on the date of the fields, the moon's lit
    // share is given for; the system's clock unless set.
    void setClock(std::function<QDateTime()> clock);
    void ButtonClearClick(); // "&Очистить": empties the list

    // The six fields as they stand, and all six set at once.
    Kovri::Calendar::SunFields fields() const;
    void setFields(const Kovri::Calendar::SunFields &fields);

    // Shows the window modally, centred on `over` when there is one.
    void showModalOver(QWidget *over);

    QStringList lines() const;   // the list, top to bottom
    QLineEdit *EditB5 = nullptr; // latitude, degrees
    QLineEdit *EditL5 = nullptr; // longitude, degrees, east positive
    QLineEdit *EditH = nullptr;  // time zone, whole hours east of UTC
    QLineEdit *EditD = nullptr;
    QLineEdit *EditM = nullptr;
    QLineEdit *EditY = nullptr;
    QListWidget *ListBox = nullptr;
    QPushButton *ButtonCalc1 = nullptr;
    QPushButton *ButtonClear = nullptr;

private:
    std::function<QDateTime()> m_clock;
};

} // namespace Kovri
