#include "catalogues/ingredientdialog.h"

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

IngredientDialog::IngredientDialog(QWidget *parent) : RecordDialog(parent)
{
    setObjectName(ObjectNames::IngredientDialog);
    setWindowTitle(QStringLiteral("Добавить ингридиент"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    DBLookupComboboxEh1 = new LookupComboBox(this);
    DBLookupComboboxEh1->setObjectName(QStringLiteral("DBLookupComboboxEh1"));
    form->addRow(QStringLiteral("Ингридиент"), Edit1);
    form->addRow(QStringLiteral("Тип"), DBLookupComboboxEh1);
    layout->addLayout(form);
    DBImage1 = new QLabel(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setAlignment(Qt::AlignCenter);
    DBImage1->setMinimumSize(120, 100);
    layout->addWidget(DBImage1, 1);
    Button1 = Kovri::commandButton(this, QStringLiteral("Button1"), QStringLiteral("Добавить"),
                                   [this] { Button1Click(); });
    layout->addWidget(Button1, 0, Qt::AlignRight);
    resize(360, 260);
}

void IngredientDialog::setModule(RecipesModule *module)
{
    m_module = module;
    DBLookupComboboxEh1->setListSource(module->tipingr, QStringLiteral("Naz"),
                                       QStringLiteral("tip"));
}

void IngredientDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Kovri::runCommand(this, [this] { FormShow(); });
}

void IngredientDialog::FormShow()
{
    DBImage1->clear();
    if (adding()) {
        Edit1->clear();
        DBLookupComboboxEh1->clearKey();
        setWindowTitle(QStringLiteral("Добавить ингридиент"));
        Button1->setText(QStringLiteral("Добавить"));
        return;
    }
    setWindowTitle(QStringLiteral("Изменить ингридиент"));
    Button1->setText(QStringLiteral("Изменить"));
    if (!m_module)
        return;
    Dataset *ingr = m_module->ingr;
    DBLookupComboboxEh1->setKeyValue(ingr->value(QStringLiteral("tip")));
    Edit1->setText(ingr->text(QStringLiteral("naz")));
    showPicture(DBImage1, ingr->blob(QStringLiteral("pic")), PictureKind::Any);
}

void IngredientDialog::Button1Click()
{
    if (!m_module || DBLookupComboboxEh1->currentText().isEmpty() || Edit1->text().isEmpty())
        return;
    Dataset *ingr = m_module->ingr;
    if (adding())
        ingr->append();
    else
        ingr->edit();
    {
        const PendingEdit unposted(*ingr);
        ingr->setValue(QStringLiteral("tip"), DBLookupComboboxEh1->keyValue());
        ingr->setValue(QStringLiteral("naz"), Edit1->text());
        ingr->post();
    }
    accept();
}

} // namespace Kovri
