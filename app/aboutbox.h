#pragma once

#include <QDialog>

class QLabel;

namespace Kovri {

// The about box "О программе": the program's picture and the support
// contacts. It has no commands of its own.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(const QString &programFolder, QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace Kovri
