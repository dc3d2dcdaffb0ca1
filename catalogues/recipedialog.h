#pragma once

#include "catalogues/recorddialog.h"

class QLineEdit;
class QPlainTextEdit;

namespace Kovri {

class RecipesModule;
class LookupComboBox;

// The recipe dialog: adds a recipe (mode 0) or changes the current one
// (mode 1). The record is posted when the button is pressed.
class RecipeDialog : public RecordDialog
{
    Q_OBJECT
public:
    explicit RecipeDialog(QWidget *parent = nullptr);

    // The lists come from the module; the mode is read on show and on save.
    void setModule(RecipesModule *module);

    QLineEdit *Edit1 = nullptr;                    // "Название рецепта"
    LookupComboBox *DBLookupComboboxEh1 = nullptr; // "Тип блюда"
    LookupComboBox *DBLookupComboboxEh2 = nullptr; // "Тип кухни"
    QPlainTextEdit *Memo1 = nullptr;               // "Описание рецепта"
    QLineEdit *EditServings = nullptr;             // "Порций", empty for not given

protected:
    void clearFields() override;
    void fillFields() override;
    bool saveRecord() override;

private:
    RecipesModule *m_module = nullptr;
};

} // namespace Kovri
