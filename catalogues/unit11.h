#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataModule1;
class TDBLookupComboboxEh;

// The ingredient dialog: a new ingredient of the reference (mode 0) or a
// change of the current one (mode 1).
class TForm11 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm11(QWidget *parent = nullptr);

    void setModule(TDataModule1 *module);
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }

    void FormShow();
    void Button1Click();

    QLineEdit *Edit1 = nullptr;                         // "Ингридиент"
    TDBLookupComboboxEh *DBLookupComboboxEh1 = nullptr; // "Тип"
    QLabel *DBImage1 = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDataModule1 *m_module = nullptr;
    int m_mode = 0;
};
