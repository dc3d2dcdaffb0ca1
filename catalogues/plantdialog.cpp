/*
 * Builds the plant form by passing false to the shared record dialog, then sets its name and
 * title.
 */
#include "catalogues/plantdialog.h"

#include "data/objectnames.h"

namespace Kovri {

PlantDialog::PlantDialog(AquariumModule *module, QWidget *parent)
    : AquariumRecordDialog(false, module, parent)
{
    setObjectName(ObjectNames::PlantDialog);
    setWindowTitle(QStringLiteral("Добавить растение"));
}

} // namespace Kovri
