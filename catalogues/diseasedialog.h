#pragma once

#include "catalogues/pagehost.h"
#include "catalogues/recorddialog.h"

#include <QByteArray>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Kovri {

class AquariumModule;

// The dialog to add or edit a fish disease ("Добавить болезнь" / "Изменить
// болезнь"). Made once at start-up and shown modally by the disease page's
// commands; its picture follows the current disease.
class DiseaseDialog : public RecordDialog
{
    Q_OBJECT
public:
    explicit DiseaseDialog(AquariumModule *module, QWidget *parent = nullptr);

    // JPEG or bitmap bytes, shown decoded; empty clears the picture.
    void setPicture(const QByteArray &bytes);
    QByteArray picture() const { return m_picture; }
    // How the photo's file is chosen: the page's own runs.
    void setModalRuns(const ModalRuns &runs) { m_modal = runs; }

    void Image1DblClick(); // chooses a picture, stored as JPEG or bitmap

    QLineEdit *Edit1 = nullptr; // "Название болезни"
    QLabel *Image1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

protected:
    void clearFields() override;
    void fillFields() override;
    bool saveRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AquariumModule *m_module;
    QByteArray m_picture;
    ModalRuns m_modal;
};

} // namespace Kovri
