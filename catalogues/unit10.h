#pragma once

#include <QDialog>

// The dialog to add an ingredient to the current recipe. Made once at start-up and shown modally by
// the catalogue commands; its fields and commands come with the catalogue.
class TForm10 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm10(QWidget *parent = nullptr);
};
