/*
 * Each method hands the work to its replacement function when one is set, and otherwise runs the
 * standard Qt dialog.
 */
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

QString ModalRuns::choose(QWidget *parent, const QString &filter, const QString &folder) const
{
    // A replacement is not told `folder`, so the remembered folders are read and changed only by
    // the standard dialog below.
    if (chooseFile)
        return chooseFile(parent, filter);
    const QString file =
        QFileDialog::getOpenFileName(parent, QString(), DialogFolders::folder(folder), filter);
    // After a cancel `file` is empty, and it is passed on all the same.
    DialogFolders::remember(folder, file);
    return file;
}

QString ModalRuns::chooseSave(QWidget *parent, const QString &caption, const QString &proposed,
                              const QString &filters, QString *selectedFilter) const
{
    if (chooseSaveFile)
        return chooseSaveFile(parent, proposed, filters, selectedFilter);
    return QFileDialog::getSaveFileName(parent, caption, proposed, filters, selectedFilter);
}

} // namespace Kovri
