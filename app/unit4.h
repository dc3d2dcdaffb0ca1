#pragma once

#include <QDialog>

class QLabel;

// The about box "О программе": the program's picture and the support
// contacts. It has no commands of its own.
class TForm4 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm4(const QString &programFolder, QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
