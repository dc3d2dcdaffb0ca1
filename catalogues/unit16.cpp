/*
 * Sets up the houseplant dialog with its object name and title.
 */
#include "catalogues/unit16.h"

TForm16::TForm16(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Комнатное растение"));
}
