/*
 * Shows the module's sem dataset in a grid that accepts new rows, with the memo text of the
 * current row in a read-only box beside it. Dataset signals drive showFamily, which refills the
 * box. Without a module both widgets stay empty.
 */
#include "catalogues/houseplantfamilieswindow.h"

#include "controls/datasetgrid.h"
#include "data/datamodules.h"
#include "data/dataset.h"
#include "data/objectnames.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>

namespace Kovri {

HouseplantFamiliesWindow::HouseplantFamiliesWindow(HouseplantsModule *module, QWidget *parent)
    : QDialog(parent), m_module(module)
{
    setObjectName(ObjectNames::HouseplantFamiliesWindow);
    setWindowTitle(QStringLiteral("Семейства"));
    resize(560, 360);
    auto *layout = new QHBoxLayout(this);
    DBGridEh1 = new DatasetGrid(this);
    DBGridEh1->setColumnFitting(true);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setColumns({{QStringLiteral("naz"), QStringLiteral("Семейства растений"), 200}});
    DBGridEh1->setRowInsertAllowed(true);
    layout->addWidget(DBGridEh1, 1);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    layout->addWidget(DBMemo1, 1);
    if (HouseplantsModule *module = m_module) {
        Dataset *sem = module->sem;
        DBGridEh1->setDataset(sem);
        for (auto signal : {&Dataset::currentChanged, &Dataset::opened, &Dataset::closed})
            connect(sem, signal, this, [this] { showFamily(); });
        connect(sem, &Dataset::rowUpdated, this, [this] { showFamily(); });
    }
    // Fills the box once by hand, since a dataset opened earlier sends no signal now.
    showFamily();
}

void HouseplantFamiliesWindow::showFamily()
{
    HouseplantsModule *module = m_module;
    // Short-circuits from module to open to non-empty, so text is read only from an existing row;
    // otherwise the box is cleared and keeps nothing of the previous family.
    const bool current = module && module->sem->isOpen() && !module->sem->isEmpty();
    DBMemo1->setPlainText(current ? module->sem->text(QStringLiteral("memo")) : QString());
}

} // namespace Kovri
