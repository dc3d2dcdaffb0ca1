#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace Kovri {

// The aquarium calculator "DLLForm": inner length, width and water height of
// a tank in millimetres give the thickness and deflection of the front glass
// and the bottom, the volume, the heater power for a rise in temperature and
// the lamp power by three rules of thumb.
//
// The window lives on a page of the main window for the whole run. It is
// made hidden and shows itself once, 7000 ms after its creation (Timer1).
// Result labels start empty and keep their texts between calculations.
//
// It publishes the volume of its last calculation, in litres (0 before the
// first), as the property "volume", for the program's aquarium planner.
class AquariumCalculator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
public:
    explicit AquariumCalculator(QWidget *parent = nullptr);

    void FormCreate();
    void Timer1Timer();
    // "Расчёт": an empty dimension field does nothing; a size that is no
    // number stops the calculation with a message naming the box before any
    // label is written; one that is not above zero also clears the results;
    // a rise in temperature that is no number stops it after the glass and
    // volume labels.
    void Button3Click();
    double volume() const { return m_volume; }

    QLineEdit *MaskEdit1 = nullptr; // length, mm
    QLineEdit *MaskEdit2 = nullptr; // width, mm
    QLineEdit *MaskEdit3 = nullptr; // working height, mm
    QLineEdit *MaskEdit4 = nullptr; // rise in temperature, degrees
    QPushButton *Button3 = nullptr;
    QGroupBox *GroupBox1 = nullptr; // glass
    QGroupBox *GroupBox2 = nullptr; // lamps
    QGroupBox *GroupBox3 = nullptr; // heater
    QLabel *Label11 = nullptr;      // front glass
    QLabel *Label12 = nullptr;      // bottom
    QLabel *Label19 = nullptr;      // volume
    QLabel *Label18 = nullptr;      // heater power
    QLabel *Label16 = nullptr;      // lamps, method 1
    QLabel *Label15 = nullptr;      // lamps, method 2
    QLabel *Label22 = nullptr;      // lamps, method 3
    QLabel *Label20 = nullptr;      // "При повышении температуры на"
    QLabel *Label21 = nullptr;      // "градусов"
    QTimer *Timer1 = nullptr;

signals:
    void volumeChanged();

private:
    void calculate();
    double m_volume = 0;
};

} // namespace Kovri
