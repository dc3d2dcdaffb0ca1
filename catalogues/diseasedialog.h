#pragma once

#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Kovri {

// The dialog to add or edit a fish disease ("Добавить болезнь" / "Изменить
// болезнь"). Made once at start-up and shown modally by the disease page's
// commands; its picture follows the current disease.
class DiseaseDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DiseaseDialog(QWidget *parent = nullptr);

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
    QByteArray m_picture;
};

} // namespace Kovri
