/*
 * Shows one ingredient's name, type and picture on a form and hands the name and type to the
 * record store as a new or a changed record. The tables come from the module passed to setModule,
 * which has to be called first: without it filling does nothing and saving returns false. Saving a
 * new ingredient also clears its nutrients when that table is open.
 */
#include "catalogues/ingredientdialog.h"

#include "catalogues/calories/kitchenrows.h"

#include "catalogues/rules/records.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/datamodules.h"
#include "data/objectnames.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovri {

IngredientDialog::IngredientDialog(QWidget *parent)
    : RecordDialog(parent, QStringLiteral("Добавить ингредиент"),
                   QStringLiteral("Изменить ингредиент"))
{
    setObjectName(ObjectNames::IngredientDialog);
    setWindowTitle(QStringLiteral("Добавить ингредиент"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    DBLookupComboboxEh1 = new LookupComboBox(this);
    DBLookupComboboxEh1->setObjectName(QStringLiteral("DBLookupComboboxEh1"));
    form->addRow(QStringLiteral("Ингредиент"), Edit1);
    form->addRow(QStringLiteral("Тип"), DBLookupComboboxEh1);
    layout->addLayout(form);
    DBImage1 = new QLabel(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setAlignment(Qt::AlignCenter);
    DBImage1->setMinimumSize(120, 100);
    layout->addWidget(DBImage1, 1);
    addSaveButton(layout);
    resize(360, 260);
}

// The module is used at once, so it must not be null here; fillFields and saveRecord test m_module
// because the dialog can exist before this call.
void IngredientDialog::setModule(RecipesModule *module)
{
    m_module = module;
    DBLookupComboboxEh1->setListSource(module->tipingr, QStringLiteral("Naz"),
                                       QStringLiteral("tip"));
}

void IngredientDialog::prepareForm()
{
    // clearFields leaves the picture alone, so it is wiped here; fillFields is what puts one in.
    DBImage1->clear();
}

void IngredientDialog::clearFields()
{
    Edit1->clear();
    DBLookupComboboxEh1->clearKey();
}

void IngredientDialog::fillFields()
{
    if (!m_module)
        return;
    const auto r = Records::Ingredient::read(*m_module->ingr);
    DBLookupComboboxEh1->setKeyValue(r.type);
    Edit1->setText(r.name);
    showPicture(DBImage1, r.picture, PictureKind::Any);
}

bool IngredientDialog::saveRecord()
{
    if (!m_module || DBLookupComboboxEh1->currentText().isEmpty() || Edit1->text().isEmpty())
        return false;
    Records::save(*m_module->ingr, adding(),
                  Records::Ingredient{Edit1->text(), DBLookupComboboxEh1->keyValue(), {}});
    // The key is read back from ingr after the save, so this relies on the save leaving ingr on
    // the new row. A changed ingredient skips the step and keeps its nutrients.
    if (adding() && m_module->kitchen->isOpen()) {
        Calories::clearNutrients(*m_module->kitchen,
                                 m_module->ingr->value(QStringLiteral("ingr")).toLongLong());
        if (m_module->bzhu->isOpen() && m_module->bzhu->changedSinceRead())
            m_module->bzhu->requery();
    }
    return true;
}

} // namespace Kovri
