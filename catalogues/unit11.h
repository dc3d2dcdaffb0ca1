#pragma once

#include <QDialog>

// The dialog to a new ingredient. Made once at start-up and shown modally by
// the catalogue commands; its fields and commands come with the catalogue.
class TForm11 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm11(QWidget *parent = nullptr);
};
