/*
 * Sets up a dialog by giving it an object name and title.
 */
#include "catalogues/unit15.h"

TForm15::TForm15(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("Добавить болезнь"));
}
