#include "catalogues/recipedialog.h"

#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "data/objectnames.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovri {

RecipeDialog::RecipeDialog(QWidget *parent) : RecordDialog(parent)
{
    setObjectName(ObjectNames::RecipeDialog);
    setWindowTitle(QStringLiteral("Добавить рецепт"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    DBLookupComboboxEh1 = new LookupComboBox(this);
    DBLookupComboboxEh1->setObjectName(QStringLiteral("DBLookupComboboxEh1"));
    DBLookupComboboxEh2 = new LookupComboBox(this);
    DBLookupComboboxEh2->setObjectName(QStringLiteral("DBLookupComboboxEh2"));
    form->addRow(QStringLiteral("Название рецепта"), Edit1);
    form->addRow(QStringLiteral("Тип блюда"), DBLookupComboboxEh1);
    form->addRow(QStringLiteral("Тип кухни"), DBLookupComboboxEh2);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Описание рецепта"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(Memo1, 1);
    Button1 = Kovri::commandButton(this, QStringLiteral("Button1"), QStringLiteral("Добавить"),
                                   [this] { Button1Click(); });
    layout->addWidget(Button1, 0, Qt::AlignRight);
    resize(460, 420);
}

void RecipeDialog::setModule(RecipesModule *module)
{
    m_module = module;
    DBLookupComboboxEh1->setListSource(module->tipblud, QStringLiteral("naz"),
                                       QStringLiteral("tipbluda"));
    DBLookupComboboxEh2->setListSource(module->tipkuh, QStringLiteral("tipkuhni"),
                                       QStringLiteral("str"));
}

void RecipeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Kovri::runCommand(this, [this] { FormShow(); });
}

void RecipeDialog::FormShow()
{
    if (adding()) {
        // The two lists keep the last choice: recipes are often entered in
        // runs of one cuisine.
        setWindowTitle(QStringLiteral("Добавить рецепт"));
        Button1->setText(QStringLiteral("Добавить"));
        Edit1->clear();
        Memo1->clear();
        return;
    }
    setWindowTitle(QStringLiteral("Изменить рецепт"));
    Button1->setText(QStringLiteral("Изменить"));
    if (!m_module)
        return;
    Dataset *recept = m_module->recept;
    Edit1->setText(recept->text(QStringLiteral("naz")));
    Memo1->setPlainText(recept->text(QStringLiteral("opis")));
    DBLookupComboboxEh1->setKeyValue(recept->value(QStringLiteral("tipbluda")));
    DBLookupComboboxEh2->setKeyValue(recept->value(QStringLiteral("strana")));
}

void RecipeDialog::Button1Click()
{
    if (!m_module || Edit1->text().isEmpty() || Memo1->toPlainText().isEmpty() ||
        DBLookupComboboxEh1->keyInt(-1) < 0 || DBLookupComboboxEh2->keyInt(-1) < 0)
        return;
    Dataset *recept = m_module->recept;
    if (adding())
        recept->append();
    else
        recept->edit();
    {
        const PendingEdit unposted(*recept);
        recept->setValue(QStringLiteral("naz"), Edit1->text());
        recept->setValue(QStringLiteral("opis"), Memo1->toPlainText());
        recept->setValue(QStringLiteral("strana"), DBLookupComboboxEh2->keyValue());
        recept->setValue(QStringLiteral("tipbluda"), DBLookupComboboxEh1->keyValue());
        recept->post();
    }
    accept();
}

} // namespace Kovri
