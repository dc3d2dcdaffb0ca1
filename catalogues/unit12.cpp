/*
 * Constructs TSpeciesDialog with true, then sets object name and title.
 */
#include "catalogues/unit12.h"

TForm12::TForm12(QWidget *parent) : TSpeciesDialog(true, parent)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Добавить рыбку"));
}
