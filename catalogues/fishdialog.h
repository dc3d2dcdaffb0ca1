#pragma once

#include "catalogues/aquariumrecorddialog.h"

namespace Kovri {

class AquariumModule;

// The dialog to add or edit a fish ("Добавить рыбку" / "Изменить..."). Made
// once at start-up and shown modally by the fish page's commands. Hardness
// and temperature take digits only, pH digits and the decimal separator.
class FishDialog : public AquariumRecordDialog
{
    Q_OBJECT
public:
    explicit FishDialog(AquariumModule *module, QWidget *parent = nullptr);
};

} // namespace Kovri
