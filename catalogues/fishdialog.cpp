#include "catalogues/fishdialog.h"

#include "data/objectnames.h"

namespace Kovri {

FishDialog::FishDialog(QWidget *parent) : SpeciesDialog(true, parent)
{
    setObjectName(ObjectNames::FishDialog);
    setWindowTitle(QStringLiteral("Добавить рыбку"));
}

} // namespace Kovri
