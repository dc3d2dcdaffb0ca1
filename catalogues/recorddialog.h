#pragma once

#include <QDialog>
#include <QString>

class QBoxLayout;
class QPushButton;
class QShowEvent;

namespace Kovri {

// A dialog that adds a record or changes the current one. The page that opens
// it sets the mode just before; the dialog reads it when it shows (clear the
// fields or fill them from the record) and when it saves (append or edit).
// The mode is held here only.
//
// What is the same for every record dialog is here: the captions of the two
// modes, the form cleared or filled on every show, and the save button that
// closes the dialog once the record is posted. A dialog fills in the hooks
// below; the record's fields themselves are read and written in
// catalogues/rules/records.h.
class RecordDialog : public QDialog
{
public:
    enum Mode
    {
        Add,
        Edit
    };

    void setMode(Mode mode) { m_mode = mode; }
    Mode mode() const { return m_mode; }
    bool adding() const { return m_mode == Add; }

    // --- handlers, named after their control and event ------------------------
    void FormShow();     // the captions of the mode, then the form cleared or filled
    void Button1Click(); // saves; closes the dialog once the record is posted

    QPushButton *Button1 = nullptr; // "Добавить" / "Изменить"

protected:
    // `addTitle` and `editTitle`: the window's title in each mode, set on
    // show. The title before the first show is the dialog's own.
    RecordDialog(QWidget *parent, const QString &addTitle, const QString &editTitle);

    // Adds Button1 to the foot of `layout`, at its right.
    void addSaveButton(QBoxLayout *layout);

    // --- hooks ----------------------------------------------------------------
    // Whether the form shows an empty new record: in add mode, and where a
    // dialog says so also for an edit with no record to show.
    virtual bool showsNewRecord() const { return adding(); }
    // Before the form is cleared or filled, in either mode.
    virtual void prepareForm() {}
    // The empty form of a new record.
    virtual void clearFields() = 0;
    // The form of the current record.
    virtual void fillFields() = 0;
    // Reads the controls and saves the record (Records::save). Returns
    // false, with nothing saved, when the form lacks what the record needs;
    // an error is thrown and leaves the dialog open.
    virtual bool saveRecord() = 0;

    void showEvent(QShowEvent *event) override;

private:
    Mode m_mode = Add;
    QString m_addTitle;
    QString m_editTitle;
};

} // namespace Kovri
