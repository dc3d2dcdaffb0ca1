#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataModule1;
class TDBLookupComboboxEh;

// The recipe dialog: adds a recipe (mode 0) or changes the current one
// (mode 1). The record is posted when the button is pressed.
class TForm9 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);

    // The lists come from the module; the mode is read on show and on save.
    void setModule(TDataModule1 *module);
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }

    void FormShow();
    void Button1Click();

    QLineEdit *Edit1 = nullptr;                         // "Название рецепта"
    TDBLookupComboboxEh *DBLookupComboboxEh1 = nullptr; // "Тип блюда"
    TDBLookupComboboxEh *DBLookupComboboxEh2 = nullptr; // "Тип кухни"
    QPlainTextEdit *Memo1 = nullptr;                    // "Описание рецепта"
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDataModule1 *m_module = nullptr;
    int m_mode = 0;
};
