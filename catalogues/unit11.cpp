/*
 * Gives the ingredient dialog its object name and window title.
 */
#include "catalogues/unit11.h"

TForm11::TForm11(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Новый ингридиент"));
}
