#pragma once

#include <QDialog>

// The dialog to add or edit a fish. Made once at start-up and shown modally by
// the catalogue commands; its fields and commands come with the catalogue.
class TForm12 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm12(QWidget *parent = nullptr);
};
