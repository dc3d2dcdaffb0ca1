/*
 * Sets the module's object name and defines the two report commands with empty bodies.
 */
#include "catalogues/sharedmodule.h"

#include "data/objectnames.h"

namespace Kovri {

SharedModule::SharedModule(QObject *parent) : QObject(parent)
{
    setObjectName(ObjectNames::SharedModule);
}

void SharedModule::previewRecipe(QWidget *) {}

void SharedModule::printRecipe(QWidget *) {}

} // namespace Kovri
