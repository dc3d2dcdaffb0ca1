#pragma once

#include <QDialog>

class QPlainTextEdit;
class TDBGridEh;

// The families of houseplants ("Семейства"): their names edited in place in
// the grid, the description of the current family beside it. Made once at
// start-up and shown modally from the family list of the species dialog.
class TForm18 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm18(QWidget *parent = nullptr);

    TDBGridEh *DBGridEh1 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;

private:
    void showFamily();
};
