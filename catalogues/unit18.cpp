/*
 * Gives the families dialog its object name and its window title.
 */
#include "catalogues/unit18.h"

TForm18::TForm18(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("Семейства"));
}
