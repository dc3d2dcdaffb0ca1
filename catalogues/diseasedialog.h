#pragma once

#include "catalogues/recorddialog.h"

#include <QByteArray>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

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

    void FormShow();
    void Button1Click();   // "Добавить" / "Изменить"
    void Image1DblClick(); // chooses a JPEG file

    QLineEdit *Edit1 = nullptr; // "Название болезни"
    QLabel *Image1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AquariumModule *m_module;
    QByteArray m_picture;
};

} // namespace Kovri
