#pragma once

#include "catalogues/pagehost.h"
#include "catalogues/recorddialog.h"

#include <QByteArray>

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace Kovri {

class AquariumModule;
class FamiliesWindow;
class Dataset;
class LookupComboBox;

// The form shared by the fish dialog and the aquarium plant dialog: names,
// family, water parameters, photo and description. The fish form also has the
// feed and the size. Add or edit follows the mode set before the
// dialog shows; the photo follows the list's current record (the page puts it
// here on every move).
class AquariumRecordDialog : public RecordDialog
{
    Q_OBJECT
public:
    // The families window that "Справочник семейств" opens.
    void setFamiliesWindow(FamiliesWindow *window) { m_familiesWindow = window; }
    void setPicture(const QByteArray &jpeg);
    QByteArray picture() const { return m_picture; }
    // How the photo's file is chosen and the families window run: the page's
    // own runs.
    void setModalRuns(const ModalRuns &runs) { m_modal = runs; }

    // --- handlers, named after their control and event ----------------------
    void Image1DblClick(); // chooses a picture, stored as JPEG
    void FamiliesClick();  // "Справочник семейств"

    // --- controls ------------------------------------------------------------------
    QLineEdit *Edit1 = nullptr;                    // Latin name
    QLineEdit *Edit2 = nullptr;                    // Russian name
    LookupComboBox *DBLookupComboboxEh1 = nullptr; // family
    LookupComboBox *DBLookupComboboxEh2 = nullptr; // feed (fish only)
    QLineEdit *Edit3 = nullptr;                    // size (fish only)
    QLineEdit *Edit4 = nullptr, *Edit5 = nullptr;  // hardness min, max
    QLineEdit *Edit6 = nullptr, *Edit7 = nullptr;  // pH min, max
    QLineEdit *Edit8 = nullptr, *Edit9 = nullptr;  // temperature min, max
    QLabel *Image1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QMenu *FamilyMenu = nullptr;

protected:
    AquariumRecordDialog(bool fish, AquariumModule *module, QWidget *parent);
    void prepareForm() override; // the family and feed lists
    void clearFields() override;
    void fillFields() override;
    bool saveRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Dataset *list() const;
    bool m_fish;
    AquariumModule *m_module;
    FamiliesWindow *m_familiesWindow = nullptr;
    QByteArray m_picture;
    ModalRuns m_modal;
};

} // namespace Kovri
