/*
 * Edits one ingredient row of a recipe: the ingredient with its picture, the quantity and the
 * unit. setModule comes first, as it gives both boxes their lists and the dialog the dataset sost,
 * which fillFields reads and saveRecord writes. clearFields and fillFields put the fields into a
 * known state before the user edits them, and the picture follows the key of the ingredient box.
 */
#include "catalogues/compositiondialog.h"

#include "catalogues/rules/records.h"
#include "controls/keyedcombobox.h"
#include "controls/messages.h"
#include "controls/photobox.h"
#include "data/datamodules.h"
#include "data/objectnames.h"
#include "data/typednumber.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace Kovri {

namespace {
// The usual limit; fillFields raises it for a longer stored number and clearFields sets it back.
constexpr int quantityLength = 5; // characters of the quantity box
}

CompositionDialog::CompositionDialog(QWidget *parent)
    : RecordDialog(parent, QStringLiteral("Добавить ингредиент"),
                   QStringLiteral("Изменить ингредиент"))
{
    setObjectName(ObjectNames::CompositionDialog);
    setWindowTitle(QStringLiteral("Добавить ингредиент"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    DBLookupComboboxEh1 = new LookupComboBox(this);
    DBLookupComboboxEh1->setObjectName(QStringLiteral("DBLookupComboboxEh1"));
    form->addRow(QStringLiteral("Ингредиент"), DBLookupComboboxEh1);
    auto *amount = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(quantityLength);
    // Digits and a decimal mark only, the comma of the interface or the point
    // of an English keyboard; anything else typed is dropped.
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), Edit1));
    DBLookupComboboxEh2 = new LookupComboBox(this);
    DBLookupComboboxEh2->setObjectName(QStringLiteral("DBLookupComboboxEh2"));
    amount->addWidget(Edit1);
    amount->addWidget(DBLookupComboboxEh2, 1);
    form->addRow(QStringLiteral("Количество"), amount);
    layout->addLayout(form);
    DBImage1 = new QLabel(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setAlignment(Qt::AlignCenter);
    DBImage1->setMinimumSize(120, 100);
    layout->addWidget(DBImage1, 1);
    addSaveButton(layout);
    // fillFields does not load the picture itself, so it depends on this connection.
    Kovri::connectCommand(DBLookupComboboxEh1, &KeyedComboBox::keyValueChanged, this,
                          [this] { showIngredientPicture(); });
    // The save button gets no filter, so Enter there is left to the button. The casts give the
    // list one element type, which the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(DBLookupComboboxEh1), static_cast<QWidget *>(Edit1),
                       static_cast<QWidget *>(DBLookupComboboxEh2)})
        w->installEventFilter(this);
    resize(360, 300);
}

// The boxes show naz, while their key values, ingr and izm, are what the row stores.
void CompositionDialog::setModule(RecipesModule *module)
{
    m_module = module;
    DBLookupComboboxEh1->setListSource(module->ingr, QStringLiteral("naz"), QStringLiteral("ingr"));
    DBLookupComboboxEh2->setListSource(module->izm, QStringLiteral("naz"), QStringLiteral("izm"));
}

bool CompositionDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter walks the fields to the button; on the button it saves.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched != Button1) {
            // The order is ingredient, quantity, unit, button.
            if (watched == DBLookupComboboxEh1)
                Edit1->setFocus();
            else if (watched == Edit1)
                DBLookupComboboxEh2->setFocus();
            else
                Button1->setFocus();
            // The key stops here; passed on, it could reach QDialog, which answers Enter by
            // pressing its default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CompositionDialog::showEvent(QShowEvent *event)
{
    RecordDialog::showEvent(event);
    // The zero delay sets the focus after the show event has been handled. With `this` as context,
    // the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void CompositionDialog::FormActivate()
{
    DBLookupComboboxEh1->setFocus();
}

void CompositionDialog::clearFields()
{
    DBLookupComboboxEh1->clearKey();
    DBLookupComboboxEh2->clearKey();
    DBImage1->clear();
    // An earlier row may have widened the limit; a new one starts from the usual length.
    Edit1->setMaxLength(quantityLength);
    Edit1->clear();
}

void CompositionDialog::fillFields()
{
    if (!m_module)
        return;
    const auto r = Records::CompositionRow::read(*m_module->sost);
    DBLookupComboboxEh1->setKeyValue(r.ingredient);
    DBLookupComboboxEh2->setKeyValue(r.unit);
    // An empty quantity reads as 0. The stored value is shown in full and
    // without group separators ("10000", not "10 000"), so that saving the
    // row unchanged stores the same number; a longer one widens the limit.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    // The shortest form that reads back as the same number: 2 is shown as "2", without a tail of
    // zeros.
    const QString shown = locale.toString(r.amount.toDouble(), 'f', QLocale::FloatingPointShortest);
    // Must come before setText, which cuts the text to the limit: a shown value of 8 characters
    // raises it to 8, while "12" leaves it at 5.
    Edit1->setMaxLength(std::max(quantityLength, int(shown.size())));
    Edit1->setText(shown);
}

void CompositionDialog::showIngredientPicture()
{
    // Cleared first, so that each early return below leaves an empty picture and not that of the
    // ingredient chosen before.
    DBImage1->clear();
    if (!m_module)
        return;
    const QVariant key = DBLookupComboboxEh1->keyValue();
    Dataset *ingr = m_module->ingr;
    // The list's current record follows the choice, as the picture shows it.
    if (key.isNull() || !ingr->locate(QStringLiteral("ingr"), key))
        return;
    showPicture(DBImage1, ingr->blob(QStringLiteral("pic")), PictureKind::Any);
}

// Returns false with nothing saved when the ingredient or the unit is empty; the quantity may be
// left out.
bool CompositionDialog::saveRecord()
{
    if (!m_module || DBLookupComboboxEh1->currentText().isEmpty() ||
        DBLookupComboboxEh2->currentText().isEmpty())
        return false;
    // Text that gives no number is stored as NULL, which fillFields later shows as 0.
    const std::optional<double> amount = readTypedNumber(Edit1->text());
    // adding() tells whether this becomes a new row or changes an existing one.
    Records::save(*m_module->sost, adding(),
                  Records::CompositionRow{DBLookupComboboxEh1->keyValue(),
                                          DBLookupComboboxEh2->keyValue(),
                                          amount ? QVariant(*amount) : QVariant()});
    return true;
}

} // namespace Kovri
