#pragma once

#include <QDialog>

namespace Kovri {

class AquariumModule;
class DatasetGrid;

// "Справочник семейств": the fish families and the aquarium plant families
// side by side, both edited in place. A family posted from the left grid is a
// fish family (tip 1), from the right grid a plant family (tip 2); the data
// module's handlers set the kind.
class FamiliesWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FamiliesWindow(AquariumModule *module, QWidget *parent = nullptr);

    DatasetGrid *DBGridEh1 = nullptr; // "Семейства рыб"
    DatasetGrid *DBGridEh2 = nullptr; // "Семейства растений"

private:
    AquariumModule *m_module;
};

} // namespace Kovri
