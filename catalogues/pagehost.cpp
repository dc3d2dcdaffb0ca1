#include "pagehost.h"

#include <QDialog>
#include <QFileDialog>

namespace Kovri {

void ModalRuns::run(QDialog *dialog) const
{
    if (runDialog)
        runDialog(dialog);
    else
        dialog->exec();
}

QString ModalRuns::choose(QWidget *parent, const QString &filter) const
{
    if (chooseFile)
        return chooseFile(parent, filter);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

} // namespace Kovri
