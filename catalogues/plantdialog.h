#pragma once

#include "catalogues/aquariumrecorddialog.h"

namespace Kovri {

class AquariumModule;

// The dialog to add or edit an aquarium plant ("Добавить растение" /
// "Изменить..."). Made once at start-up and shown modally by the plant page's
// commands; the fish form without feed and size.
class PlantDialog : public AquariumRecordDialog
{
    Q_OBJECT
public:
    explicit PlantDialog(AquariumModule *module, QWidget *parent = nullptr);
};

} // namespace Kovri
