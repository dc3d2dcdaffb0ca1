/*
 * Sets the object name and window title of this dialog.
 */
#include "catalogues/unit10.h"

TForm10::TForm10(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Добавить ингридиент в рецепт"));
}
