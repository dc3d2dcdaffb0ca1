#pragma once

#include <QDialog>

// The dialog to add or edit a fish disease. Made once at start-up and shown modally by
// the catalogue commands; its fields and commands come with the catalogue.
class TForm15 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm15(QWidget *parent = nullptr);
};
