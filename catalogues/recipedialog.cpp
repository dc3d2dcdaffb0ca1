/*
 * Shows one recipe as a form and writes it back as a record. The dialog needs setModule before
 * use: it feeds the two lists, and the other methods reach the datasets through m_module, so
 * without it fillFields changes nothing and saveRecord returns false. Filling takes the current
 * row of the recept dataset and adds the servings, which are looked up separately by the recipe's
 * key. Saving checks the required fields, then writes the row and the servings under one
 * transaction; an exception puts the list back in step with the file and goes on to the caller.
 */
#include "catalogues/recipedialog.h"

#include "catalogues/calories/kitchenrows.h"
#include "catalogues/rules/records.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "data/connection.h"
#include "data/datamodules.h"
#include "data/objectnames.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovri {

RecipeDialog::RecipeDialog(QWidget *parent)
    : RecordDialog(parent, QStringLiteral("Добавить рецепт"), QStringLiteral("Изменить рецепт"))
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
    EditServings = new QLineEdit(this);
    EditServings->setObjectName(QStringLiteral("EditServings"));
    // The validator keeps letters and numbers above 999 from being typed, but an empty box or a
    // lone "0" can still stand there, so saveRecord checks the value again.
    EditServings->setValidator(new QIntValidator(1, 999, EditServings));
    EditServings->setMaximumWidth(80);
    form->addRow(QStringLiteral("Порций"), EditServings);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Описание рецепта"), this));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    layout->addWidget(Memo1, 1);
    addSaveButton(layout);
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

void RecipeDialog::clearFields()
{
    // The two lists keep the last choice: recipes are often entered in runs
    // of one cuisine.
    Edit1->clear();
    Memo1->clear();
    EditServings->clear();
}

void RecipeDialog::fillFields()
{
    if (!m_module)
        return;
    const auto r = Records::Recipe::read(*m_module->recept);
    Edit1->setText(r.name);
    Memo1->setPlainText(r.description);
    DBLookupComboboxEh1->setKeyValue(r.dishType);
    DBLookupComboboxEh2->setKeyValue(r.cuisine);
    // Servings are asked for only while the kitchen connection is open. A closed connection and a
    // recipe without servings look the same here: the box stays empty.
    const std::optional<int> servings =
        m_module->kitchen->isOpen()
            ? Calories::servings(*m_module->kitchen,
                                 m_module->recept->value(QStringLiteral("recept")).toLongLong())
            : std::nullopt;
    EditServings->setText(servings ? QString::number(*servings) : QString());
}

bool RecipeDialog::saveRecord()
{
    if (!m_module)
        return false;
    // A recipe needs all four: the list shows the name, the page the
    // description, and the filters the two lists. The user is told which
    // are missing and taken to the first.
    const struct
    {
        bool missing;
        QWidget *control;
        const char *caption;
    } fields[] = {
        {Edit1->text().trimmed().isEmpty(), Edit1, "Название рецепта"},
        {DBLookupComboboxEh1->keyInt(-1) < 0, DBLookupComboboxEh1, "Тип блюда"},
        {DBLookupComboboxEh2->keyInt(-1) < 0, DBLookupComboboxEh2, "Тип кухни"},
        {Memo1->toPlainText().trimmed().isEmpty(), Memo1, "Описание рецепта"},
    };
    QStringList missing;
    // Besides taking the focus, this pointer tells whether anything is missing. With the name and
    // the cuisine empty it ends on Edit1, and the message lists «Название рецепта», «Тип кухни».
    QWidget *first = nullptr;
    for (const auto &f : fields) {
        if (!f.missing)
            continue;
        // The captions are plain char literals holding Cyrillic, hence the conversion from UTF-8.
        missing << QStringLiteral("«%1»").arg(QString::fromUtf8(f.caption));
        if (!first)
            first = f.control;
    }
    if (first) {
        first->setFocus();
        showMessage(this, QStringLiteral("Рецепт не сохранён: заполните %1.")
                              .arg(missing.join(QStringLiteral(", "))));
        return false;
    }
    // Servings are optional, so a bad value does not stop the save: "4" gives 4, while an empty
    // text (ok is false) and "0" both give nullopt, meaning not given.
    bool ok = false;
    const int servings = EditServings->text().trimmed().toInt(&ok);
    const std::optional<int> given =
        ok && servings > 0 ? std::optional<int>(servings) : std::nullopt;
    Dataset &recept = *m_module->recept;
    // Taken before the save, because adding moves the dataset to the new row. When a recipe is
    // changed the key stays invalid, and the catch block skips its locate.
    const QVariant shownKey = adding() ? recept.value(QStringLiteral("recept")) : QVariant();
    // The recipe and its servings reach the file together or not at all.
    try {
        Transaction tr(*m_module->kitchen);
        Records::save(recept, adding(),
                      Records::Recipe{Edit1->text(), Memo1->toPlainText(),
                                      DBLookupComboboxEh1->keyValue(),
                                      DBLookupComboboxEh2->keyValue()});
        // Must follow Records::save: the key is read from the row the dataset stands on, and for a
        // new recipe that row exists only now.
        Calories::setServings(*m_module->kitchen,
                              recept.value(QStringLiteral("recept")).toLongLong(), given);
        tr.commit();
    } catch (...) {
        // The file is as it was; the list, which took the posted row, reads
        // it again. The form keeps what was typed.
        recept.requery();
        if (shownKey.isValid() && !shownKey.isNull())
            recept.locate(QStringLiteral("recept"), shownKey);
        // Passed on so that the caller does not take the failed save for a finished one. By this
        // point tr is already destroyed, since unwinding leaves the try block before the handler
        // runs.
        throw;
    }
    return true;
}

} // namespace Kovri
