/*
 * Refreshes an add-or-edit form each time it is shown, through hooks the concrete dialog supplies,
 * and closes it only when that dialog reports a successful save.
 */
#include "catalogues/recorddialog.h"

#include "controls/messages.h"

#include <QBoxLayout>
#include <QPushButton>

namespace Kovri {

RecordDialog::RecordDialog(QWidget *parent, const QString &addTitle, const QString &editTitle)
    : QDialog(parent), m_addTitle(addTitle), m_editTitle(editTitle)
{
}

void RecordDialog::addSaveButton(QBoxLayout *layout)
{
    Button1 = Kovri::commandButton(this, QStringLiteral("Button1"), QStringLiteral("Добавить"),
                                   [this] { Button1Click(); });
    layout->addWidget(Button1, 0, Qt::AlignRight);
}

void RecordDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Kovri::runCommand(this, [this] { FormShow(); });
}

void RecordDialog::FormShow()
{
    prepareForm();
    // Asked once, after prepareForm(), so title, button caption and field contents agree; a dialog
    // may answer true even in edit mode.
    const bool empty = showsNewRecord();
    setWindowTitle(empty ? m_addTitle : m_editTitle);
    Button1->setText(empty ? QStringLiteral("Добавить") : QStringLiteral("Изменить"));
    if (empty)
        clearFields();
    else
        fillFields();
}

void RecordDialog::Button1Click()
{
    if (saveRecord())
        accept();
}

} // namespace Kovri
