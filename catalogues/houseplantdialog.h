#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace Kovri {

class LookupComboBox;

// The dialog to add or edit a houseplant species. Made once at start-up and
// shown modally by the catalogue commands; the program's dialog mode (0 add,
// 1 edit) says which, read on show and on the button.
class HouseplantDialog : public QDialog
{
    Q_OBJECT
public:
    explicit HouseplantDialog(QWidget *parent = nullptr);

    void FormShow();     // fills the fields for the mode
    void Button1Click(); // saves the species when it has a Latin name
    void N1Click();      // "Справочник семейств": the families window

    QGroupBox *GroupBox1 = nullptr;                // "Название"
    QLineEdit *Edit1 = nullptr;                    // Latin name
    QLineEdit *Edit2 = nullptr;                    // Russian name
    LookupComboBox *DBLookupComboboxEh1 = nullptr; // family
    QMenu *PopupMenu1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr; // description
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace Kovri
