/*
 * Shows two datasets of the aquarium module, sem and Semrast, in two grids side by side. The
 * window keeps no copy of the rows and has no save step of its own: the grids work on the datasets
 * directly.
 */
#include "catalogues/familieswindow.h"

#include "controls/datasetgrid.h"
#include "data/datamodules.h"
#include "data/objectnames.h"

#include <QHBoxLayout>

namespace Kovri {

namespace {

// Both grids use the same single column, so each dataset given here needs a field named sem.
DatasetGrid *familyGrid(QWidget *parent, const char *name, const QString &title, Dataset *list)
{
    auto *grid = new DatasetGrid(parent);
    grid->setColumnFitting(true);
    grid->setObjectName(QLatin1String(name));
    grid->setColumns({DbGridColumn(QStringLiteral("sem"), title, 200)});
    grid->setRowInsertAllowed(true);
    grid->setRowDeleteAllowed(true);
    grid->setDataset(list);
    return grid;
}

} // namespace

FamiliesWindow::FamiliesWindow(AquariumModule *module, QWidget *parent)
    : QDialog(parent), m_module(module)
{
    setObjectName(ObjectNames::FamiliesWindow);
    setWindowTitle(QStringLiteral("Справочник семейств"));
    AquariumModule *m = m_module;
    auto *layout = new QHBoxLayout(this);
    // A null module still gives a window, with no dataset in either grid.
    DBGridEh1 =
        familyGrid(this, "DBGridEh1", QStringLiteral("Семейства рыб"), m ? m->sem : nullptr);
    DBGridEh2 = familyGrid(this, "DBGridEh2", QStringLiteral("Семейства растений"),
                           m ? m->Semrast : nullptr);
    layout->addWidget(DBGridEh1);
    layout->addWidget(DBGridEh2);
    resize(500, 400);
}

} // namespace Kovri
