#include "catalogues/plantdialog.h"

#include "data/objectnames.h"

namespace Kovri {

PlantDialog::PlantDialog(QWidget *parent) : SpeciesDialog(false, parent)
{
    setObjectName(ObjectNames::PlantDialog);
    setWindowTitle(QStringLiteral("Добавить растение"));
}

} // namespace Kovri
