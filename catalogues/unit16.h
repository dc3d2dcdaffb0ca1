#pragma once

#include <QDialog>

// The dialog to add or edit a houseplant. Made once at start-up and shown modally by
// the catalogue commands; its fields and commands come with the catalogue.
class TForm16 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm16(QWidget *parent = nullptr);
};
