/*
 * Sets the module's object name; both report methods are empty.
 */
#include "catalogues/unit13.h"

TALL::TALL(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("ALL"));
}

void TALL::previewRecipe(QWidget *) {}

void TALL::printRecipe(QWidget *) {}
