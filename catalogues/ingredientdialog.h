#pragma once

#include "catalogues/recorddialog.h"

class QLabel;
class QLineEdit;

namespace Kovri {

class RecipesModule;
class LookupComboBox;

// The ingredient dialog: a new ingredient of the reference (mode 0) or a
// change of the current one (mode 1).
class IngredientDialog : public RecordDialog
{
    Q_OBJECT
public:
    explicit IngredientDialog(QWidget *parent = nullptr);

    void setModule(RecipesModule *module);

    QLineEdit *Edit1 = nullptr;                    // "Ингредиент"
    LookupComboBox *DBLookupComboboxEh1 = nullptr; // "Тип"
    QLabel *DBImage1 = nullptr;

protected:
    void prepareForm() override;
    void clearFields() override;
    void fillFields() override;
    bool saveRecord() override;

private:
    RecipesModule *m_module = nullptr;
};

} // namespace Kovri
