#pragma once

#include <QDialog>

class TDBGridEh;

// "Справочник семейств": the fish families and the aquarium plant families
// side by side, both edited in place. A family posted from the left grid is a
// fish family (tip 1), from the right grid a plant family (tip 2); the data
// module's handlers set the kind.
class TForm14 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm14(QWidget *parent = nullptr);

    TDBGridEh *DBGridEh1 = nullptr; // "Семейства рыб"
    TDBGridEh *DBGridEh2 = nullptr; // "Семейства растений"
};
