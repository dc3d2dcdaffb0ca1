#include "pagehost.h"

#include "controls/dialogfolders.h"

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
    // The aquarium pictures: one dialog, one folder.
    const QString file = QFileDialog::getOpenFileName(
        parent, QString(), DialogFolders::folder(QStringLiteral("aquariumphoto")), filter);
    DialogFolders::remember(QStringLiteral("aquariumphoto"), file);
    return file;
}

} // namespace Kovri
