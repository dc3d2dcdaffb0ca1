#pragma once

#include "catalogues/pagehost.h"
#include "catalogues/recorddialog.h"

class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace Kovri {

class HouseplantsModule;
class HouseplantFamiliesWindow;
class LookupComboBox;

// The dialog to add or edit a houseplant species. Made once at start-up and
// shown modally by the catalogue commands; the dialog mode (Add or Edit)
// says which, read on show and on the button.
class HouseplantDialog : public RecordDialog
{
    Q_OBJECT
public:
    explicit HouseplantDialog(HouseplantsModule *module, QWidget *parent = nullptr);
    // The families window that "Справочник семейств" opens.
    void setFamiliesWindow(HouseplantFamiliesWindow *window) { m_familiesWindow = window; }
    // How the families window is run: the page that opens the dialog hands
    // over its own.
    void setModalRuns(const ModalRuns &runs) { m_modal = runs; }

    void N1Click(); // "Справочник семейств": the families window

    QGroupBox *GroupBox1 = nullptr;                // "Название"
    QLineEdit *Edit1 = nullptr;                    // Latin name
    QLineEdit *Edit2 = nullptr;                    // Russian name
    LookupComboBox *DBLookupComboboxEh1 = nullptr; // family
    QMenu *PopupMenu1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr; // description

protected:
    // An edit with no species to show is an empty form too.
    bool showsNewRecord() const override;
    void clearFields() override;
    void fillFields() override;
    bool saveRecord() override; // when it has a Latin name

private:
    HouseplantsModule *m_module;
    HouseplantFamiliesWindow *m_familiesWindow = nullptr;
    ModalRuns m_modal;
};

} // namespace Kovri
