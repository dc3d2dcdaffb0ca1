#pragma once

#include <QDialog>

// The dialog to add a photo of a houseplant variety. Made once at start-up and shown modally by
// the catalogue commands; its fields and commands come with the catalogue.
class TForm17 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm17(QWidget *parent = nullptr);
};
