#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Kovri {

// "Пересчитать по этому ингредиенту": asks how much of one ingredient there
// is; the recipe page scales the rest of the composition to it.
class RescaleDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RescaleDialog(QWidget *parent = nullptr);

    // The ingredient, its unit and the amount the composition shows now,
    // which the box starts with.
    void setRow(const QString &ingredient, const QString &unit, double shown);
    // The amount typed, in the comma of the interface or a point; 0 when it
    // reads as no number.
    double amount() const;

    QLabel *LabelIngredient = nullptr;
    QLineEdit *EditAmount = nullptr;
    QLabel *LabelUnit = nullptr;
    QPushButton *ButtonOk = nullptr; // "Пересчитать"
    QPushButton *ButtonCancel = nullptr;

private:
    void ButtonOkClick();
};

} // namespace Kovri
