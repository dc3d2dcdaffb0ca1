#pragma once

#include <QDialog>

// The dialog to add or edit an aquarium plant. Made once at start-up and shown modally by
// the catalogue commands; its fields and commands come with the catalogue.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};
