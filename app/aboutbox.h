#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;

namespace Kovri {

// The about box "О программе": the program's picture, its name and the
// version of this build, what it is for, and the support contacts that
// ktch.ini gives ([about] mail and site; a missing one is not shown, and
// without both the group "Техподдержка" is not shown). It has no commands of
// its own.
class AboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit AboutBox(const QString &programFolder, QWidget *parent = nullptr);
    // The window the box shows over the middle of; none: where it stands.
    void centreOn(QWidget *window) { m_centreOn = window; }

    QLabel *Image1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QWidget> m_centreOn;
};

} // namespace Kovri
