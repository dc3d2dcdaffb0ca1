#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

// The sunrise and sunset window "Расчёт восхода и захода солнца": a place,
// a date, and a list to which every "Вычислить" appends the lines of one
// calculation. The holidays page performs "Вычислить" too and reads the
// lines back.
class TSun : public QDialog
{
    Q_OBJECT
public:
    explicit TSun(QWidget *parent = nullptr);

    void ButtonCalc1Click(); // "&Вычислить": appends one calculation
    void ButtonClearClick(); // "&Очистить": empties the list

    QStringList lines() const;   // the list, top to bottom
    QLineEdit *EditB5 = nullptr; // latitude, degrees
    QLineEdit *EditL5 = nullptr; // longitude, degrees
    QLineEdit *EditH = nullptr;  // time zone, whole hours
    QLineEdit *EditD = nullptr;
    QLineEdit *EditM = nullptr;
    QLineEdit *EditY = nullptr;
    QListWidget *ListBox = nullptr;
};
