/*
 * Gives the dialog its object name and window title; the fields come from AquariumRecordDialog.
 */
#include "catalogues/fishdialog.h"

#include "data/objectnames.h"

namespace Kovri {

FishDialog::FishDialog(AquariumModule *module, QWidget *parent)
    : AquariumRecordDialog(true, module, parent)
{
    setObjectName(ObjectNames::FishDialog);
    setWindowTitle(QStringLiteral("Добавить рыбку"));
}

} // namespace Kovri
