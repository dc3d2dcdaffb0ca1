#pragma once

#include <QDialog>

// The dialog to the houseplant families. Made once at start-up and shown modally by
// the catalogue commands; its fields and commands come with the catalogue.
class TForm18 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm18(QWidget *parent = nullptr);
};
