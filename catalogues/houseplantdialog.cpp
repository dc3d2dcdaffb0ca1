/*
 * Builds the species form and carries one record between its widgets and the flora dataset.
 * showsNewRecord tells whether there is a row to read, clearFields and fillFields set the widgets,
 * and saveRecord writes them back. The value -1 stands for "no family" in both directions. The
 * family list reads the module's sem dataset, and its pop-up menu leads through N1Click to the
 * families window.
 */
#include "catalogues/houseplantdialog.h"

#include "catalogues/familymenu.h"
#include "catalogues/houseplantfamilieswindow.h"
#include "catalogues/rules/records.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "data/datamodules.h"
#include "data/dataset.h"
#include "data/objectnames.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovri {

HouseplantDialog::HouseplantDialog(HouseplantsModule *module, QWidget *parent)
    : RecordDialog(parent, QStringLiteral("Добавить растение"),
                   QStringLiteral("Изменить растение")),
      m_module(module)
{
    setObjectName(ObjectNames::HouseplantDialog);
    setWindowTitle(QStringLiteral("Комнатное растение"));
    resize(420, 400);
    auto *layout = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(QStringLiteral("Название"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *names = new QFormLayout(GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(50);
    names->addRow(QStringLiteral("Латинское"), Edit1);
    names->addRow(QStringLiteral("Русское"), Edit2);
    layout->addWidget(GroupBox1);

    auto *family = new QFormLayout;
    DBLookupComboboxEh1 = new LookupComboBox(this);
    DBLookupComboboxEh1->setObjectName(QStringLiteral("DBLookupComboboxEh1"));
    // The list shows naz and takes sem as its key. Without a module it has no source and stays
    // empty.
    if (HouseplantsModule *module = m_module)
        DBLookupComboboxEh1->setListSource(module->sem, QStringLiteral("naz"),
                                           QStringLiteral("sem"));
    // The combo box is both the menu's owner and the widget clicked. The lambda looks up the
    // families window when the command runs, so setFamiliesWindow may be called after
    // construction.
    PopupMenu1 =
        addFamiliesMenu(this, DBLookupComboboxEh1, DBLookupComboboxEh1, [this] { N1Click(); });
    family->addRow(QStringLiteral("Семейство"), DBLookupComboboxEh1);
    layout->addLayout(family);

    layout->addWidget(new QLabel(QStringLiteral("Описание"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(Memo1, 1);

    addSaveButton(layout);
}

bool HouseplantDialog::showsNewRecord() const
{
    HouseplantsModule *module = m_module;
    // The order matters: flora is reached only once the module is known to exist.
    return adding() || !module || module->flora->isEmpty();
}

void HouseplantDialog::clearFields()
{
    Edit1->clear();
    Edit2->clear();
    Memo1->clear();
    DBLookupComboboxEh1->setKeyValue(-1);
}

void HouseplantDialog::fillFields()
{
    // Uses the module unchecked, so it may run only after showsNewRecord has returned false, which
    // rules out a null module and an empty list.
    const auto r = Records::Houseplant::read(*m_module->flora);
    Edit1->setText(r.latin);
    Edit2->setText(r.russian);
    Memo1->setPlainText(r.description);
    DBLookupComboboxEh1->setKeyValue(r.family);
}

bool HouseplantDialog::saveRecord()
{
    HouseplantsModule *module = m_module;
    // The Latin name is the one required field; the Russian name, description and family may be
    // left blank.
    if (Edit1->text().isEmpty() || !module)
        return false;
    // The initialiser follows the member order of Records::Houseplant: Latin name, Russian name,
    // description, family key.
    Records::save(*module->flora, adding(),
                  Records::Houseplant{Edit1->text(), Edit2->text(), Memo1->toPlainText(),
                                      DBLookupComboboxEh1->keyInt(-1)});
    return true;
}

void HouseplantDialog::N1Click()
{
    // Does nothing until setFamiliesWindow has supplied a window.
    if (HouseplantFamiliesWindow *families = m_familiesWindow)
        m_modal.run(families);
}

} // namespace Kovri
