#pragma once

#include "catalogues/recorddialog.h"

class QLabel;
class QLineEdit;

namespace Kovri {

class RecipesModule;
class LookupComboBox;

// The composition dialog: adds an ingredient row to the current recipe
// (mode 0) or changes the current row (mode 1).
class CompositionDialog : public RecordDialog
{
    Q_OBJECT
public:
    explicit CompositionDialog(QWidget *parent = nullptr);

    void setModule(RecipesModule *module);

    void FormActivate(); // the focus goes to the ingredient list
    void showIngredientPicture();

    LookupComboBox *DBLookupComboboxEh1 = nullptr; // "Ингредиент"
    QLineEdit *Edit1 = nullptr;                    // "Количество"
    LookupComboBox *DBLookupComboboxEh2 = nullptr; // unit
    QLabel *DBImage1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void clearFields() override;
    void fillFields() override;
    bool saveRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RecipesModule *m_module = nullptr;
};

} // namespace Kovri
