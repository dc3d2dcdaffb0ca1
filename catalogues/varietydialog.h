#pragma once

#include "catalogues/pagehost.h"
#include "catalogues/recorddialog.h"

#include <QByteArray>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Kovri {

class HouseplantsModule;

// The dialog to add or edit a variety of the current houseplant: its name,
// note and photo. Made once at start-up and shown modally by the catalogue
// commands in the dialog mode (0 add, 1 edit). Its picture follows
// the current variety while the dialog is closed, so that edit mode starts
// with that variety's photo.
class VarietyDialog : public RecordDialog
{
    Q_OBJECT
public:
    explicit VarietyDialog(HouseplantsModule *module, QWidget *parent = nullptr);

    // How the picture file is chosen: the page that opens the dialog hands
    // over its own.
    void setModalRuns(const ModalRuns &runs) { m_modal = runs; }

    void Image1Click(); // "Изображение": any common picture, stored as JPEG

    // The JPEG data of the picture; empty clears it.
    void setPicture(const QByteArray &jpeg);
    QByteArray picture() const { return m_picture; }

    QLineEdit *Edit1 = nullptr;      // name
    QPlainTextEdit *Memo1 = nullptr; // note
    QLabel *Image1 = nullptr;        // picture

protected:
    void clearFields() override;
    void fillFields() override;
    bool saveRecord() override; // when it has a name
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ModalRuns m_modal;
    HouseplantsModule *m_module;
    QByteArray m_picture;
};

} // namespace Kovri
