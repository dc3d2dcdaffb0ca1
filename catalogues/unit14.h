#pragma once

#include <QDialog>

// The dialog to the fish and aquarium plant families. Made once at start-up and shown modally by
// the catalogue commands; its fields and commands come with the catalogue.
class TForm14 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm14(QWidget *parent = nullptr);
};
