/*
 * Gives the recipe dialog its object name and its window title.
 */
#include "catalogues/unit9.h"

TForm9::TForm9(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Добавить рецепт"));
}
