/*
 * Changes one field of a dataset's current record. The rating and weight edits are posted at once,
 * while care text stays in the pending edit; an empty dataset is left alone.
 */
#include "catalogues/rules/recordedits.h"

#include "data/dataset.h"

#include <QVariant>

namespace Kovri {

namespace RecordEdits {

void setRating(Dataset &recept, int grade)
{
    if (recept.isEmpty())
        return;
    recept.edit();
    recept.setValue(QStringLiteral("ocenka"), grade);
    recept.post();
}

void weightForAllIngredients(Dataset &vesizm)
{
    if (vesizm.isEmpty())
        return;
    vesizm.edit();
    vesizm.setValue(QStringLiteral("ingr"), QVariant());
    vesizm.post();
}

void setCareText(Dataset &flora, int index, const QString &text)
{
    if (!flora.isOpen() || flora.isEmpty() || index < 0 || index >= careFieldCount)
        return;
    // A record already being edited or appended simply takes the text.
    if (flora.state() == Dataset::State::Browse)
        flora.edit();
    flora.setValue(QLatin1String(careFields[index]), text);
}

} // namespace RecordEdits

} // namespace Kovri
