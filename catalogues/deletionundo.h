#pragma once

#include "catalogues/pagehost.h"
#include "catalogues/rules/deletedrecord.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace Kovri {

class Dataset;
class DatasetGrid;

// The last record a page's "Удалить" commands deleted, kept so that Ctrl+Z
// on the page, its menu command "Вернуть удалённое" or the status bar's
// "Вернуть" puts it back with its key, its change stamp and the rows that
// went with it. The delete itself stays immediate, with no question.
//
// What is kept is dropped as soon as a list the page watches is written
// otherwise (an add, an edit, another delete replaces it), when the list's
// database is disconnected (a restore, a compaction, an import), and with
// the run.
class DeletionUndo : public QObject
{
    Q_OBJECT
public:
    static const QString menuCaption; // "Вернуть удалённое"

    // Ctrl+Z works on `page` and its children; `host` offers "Вернуть" in
    // the status bar.
    DeletionUndo(QWidget *page, const PageHost &host);
    void setHost(const PageHost &host);

    // A list whose writes drop what is kept, and the grid that shows it
    // (its open cell editor is handed over before a delete or an undo).
    void watch(Dataset *list, DatasetGrid *grid = nullptr);
    // Deletes the current record of the watched `list`, keeping it; the
    // status bar names it by the first of `captionFields` that is not empty.
    // A pending edit of the record is posted first, so that what the user
    // typed comes back with it; a new record never posted is only dropped,
    // with nothing to bring back.
    void removeCurrent(Dataset &list, const QStringList &captionFields);
    bool canUndo() const { return !m_record.isEmpty(); }
    // Puts the kept record back and makes it current again (its master
    // first); what is kept is gone either way. Throws DbError when the file
    // refuses it.
    void undo();
    void drop();
    // The command "Вернуть удалённое" in `menu`, enabled while a record is
    // kept.
    QAction *addMenuCommand(QMenu *menu, QWidget *owner);

    QString message() const; // «Запись «…» удалена», empty when nothing is kept

signals:
    void availabilityChanged(bool canUndo);
    // The record is back in `list` and current there.
    void restored(Kovri::Dataset *list);

private:
    void forget();

    decltype(PageHost::offerUndo) m_offer;
    decltype(PageHost::withdrawUndo) m_withdraw;
    void commitEditors();

    std::vector<QPointer<Dataset>> m_watched;
    std::vector<QPointer<DatasetGrid>> m_grids;
    DeletedRecord m_record;
    QPointer<Dataset> m_list;
    int m_place = -1; // its place in the list when deleted
    QString m_caption;
    bool m_busy = false; // set while the undo itself writes, so that its own writes drop nothing
};

} // namespace Kovri
