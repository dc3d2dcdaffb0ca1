#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace Kovri {

class HouseplantsModule;
class DatasetGrid;

// The families of houseplants ("Семейства"): their names edited in place in
// the grid, the description of the current family beside it. Made once at
// start-up and shown modally from the family list of the species dialog.
class HouseplantFamiliesWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HouseplantFamiliesWindow(HouseplantsModule *module, QWidget *parent = nullptr);

    DatasetGrid *DBGridEh1 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;

private:
    HouseplantsModule *m_module;
    void showFamily();
};

} // namespace Kovri
