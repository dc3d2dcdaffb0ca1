#pragma once

#include "catalogues/aquadialog.h"

// The dialog to add or edit an aquarium plant ("Добавить растение" /
// "Изменить..."). Made once at start-up and shown modally by the plant page's
// commands; the fish form without feed and size.
class TForm2 : public TSpeciesDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};
