#pragma once

#include <QDialog>

// The dialog to add a recipe. Made once at start-up and shown modally by
// the catalogue commands; its fields and commands come with the catalogue.
class TForm9 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);
};
