#pragma once

#include "catalogues/aquadialog.h"

// The dialog to add or edit a fish ("Добавить рыбку" / "Изменить..."). Made
// once at start-up and shown modally by the fish page's commands. Hardness
// and temperature take digits only, pH digits and the decimal separator.
class TForm12 : public TSpeciesDialog
{
    Q_OBJECT
public:
    explicit TForm12(QWidget *parent = nullptr);
};
