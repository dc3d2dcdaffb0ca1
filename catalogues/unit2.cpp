/*
 * Passes false to the shared species dialog, then names and titles it.
 */
#include "catalogues/unit2.h"

TForm2::TForm2(QWidget *parent) : TSpeciesDialog(false, parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Добавить растение"));
}
