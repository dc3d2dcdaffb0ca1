/*
 * Builds a dialog with two one-column editable grids side by side, each bound to its own dataset
 * of the application's data module. The constructor does all the work, so the data module has to
 * exist before the dialog is made.
 */
#include "catalogues/unit14.h"

#include "app/globals.h"
#include "controls/dbgrid.h"
#include "data/datamodules.h"

#include <QHBoxLayout>

namespace {

// Both grids show the field sem, so only the object name, title and dataset differ between the
// calls.
TDBGridEh *familyGrid(QWidget *parent, const char *name, const QString &title, Dataset *list)
{
    auto *grid = new TDBGridEh(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setColumns({DbGridColumn(QStringLiteral("sem"), title, 200)});
    grid->setRowInsertAllowed(true);
    grid->setRowDeleteAllowed(true);
    grid->setDataset(list);
    return grid;
}

} // namespace

TForm14::TForm14(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Справочник семейств"));
    // Read once: with a null module both grids get a null dataset, and nothing here binds them
    // later.
    TDataM *m = Kovri::app().DataM;
    auto *layout = new QHBoxLayout(this);
    DBGridEh1 =
        familyGrid(this, "DBGridEh1", QStringLiteral("Семейства рыб"), m ? m->sem : nullptr);
    DBGridEh2 = familyGrid(this, "DBGridEh2", QStringLiteral("Семейства растений"),
                           m ? m->Semrast : nullptr);
    layout->addWidget(DBGridEh1);
    layout->addWidget(DBGridEh2);
    resize(500, 400);
}
