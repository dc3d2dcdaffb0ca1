/*
 * Sets up the photo dialog with its object name and title.
 */
#include "catalogues/unit17.h"

TForm17::TForm17(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Добавить фото"));
}
