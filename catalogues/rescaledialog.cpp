/*
 * Asks for a positive amount of one ingredient. The opener fills the form with setRow() and can
 * read amount() once the dialog is accepted. Zero stands for every unusable entry, and the OK
 * handler keeps the dialog open on it.
 */
#include "catalogues/rescaledialog.h"

#include "catalogues/calories/calories.h"
#include "controls/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Kovri {

RescaleDialog::RescaleDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RescaleDialog"));
    setWindowTitle(QStringLiteral("Пересчитать по ингредиенту"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    LabelIngredient = new QLabel(this);
    LabelIngredient->setObjectName(QStringLiteral("LabelIngredient"));
    LabelIngredient->setWordWrap(true);
    layout->addWidget(LabelIngredient);
    auto *amount = new QHBoxLayout;
    EditAmount = new QLineEdit(this);
    EditAmount->setObjectName(QStringLiteral("EditAmount"));
    EditAmount->setMaxLength(8);
    // The pattern also matches an empty text and a lone separator, so the check in ButtonOkClick()
    // is still needed.
    EditAmount->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")), EditAmount));
    LabelUnit = new QLabel(this);
    LabelUnit->setObjectName(QStringLiteral("LabelUnit"));
    amount->addWidget(EditAmount);
    amount->addWidget(LabelUnit, 1);
    layout->addLayout(amount);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ButtonOk = commandButton(this, QStringLiteral("ButtonOk"), QStringLiteral("Пересчитать"),
                             [this] { ButtonOkClick(); });
    ButtonOk->setDefault(true);
    ButtonCancel = commandButton(this, QStringLiteral("ButtonCancel"), QStringLiteral("Отмена"),
                                 [this] { reject(); });
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);
    resize(360, 130);
}

void RescaleDialog::setRow(const QString &ingredient, const QString &unit, double shown)
{
    LabelIngredient->setText(
        QStringLiteral("Сколько есть: %1? Остальное будет пересчитано.").arg(ingredient));
    LabelUnit->setText(unit);
    EditAmount->setText(Calories::quantityText(shown, QLocale()));
    // With the old amount selected, the first key typed replaces it.
    EditAmount->selectAll();
    EditAmount->setFocus();
}

double RescaleDialog::amount() const
{
    const QString t = EditAmount->text().trimmed();
    bool ok = false;
    double v = QLocale().toDouble(t, &ok);
    if (!ok)
        v = QLocale::c().toDouble(QString(t).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok && v > 0 ? v : 0;
}

void RescaleDialog::ButtonOkClick()
{
    if (!(amount() > 0)) {
        EditAmount->setFocus();
        showMessage(this, QStringLiteral("Укажите, сколько есть, числом больше нуля."));
        return;
    }
    accept();
}

} // namespace Kovri
