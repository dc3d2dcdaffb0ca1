#include "catalogues/deletionundo.h"

#include "controls/datasetgrid.h"
#include "controls/messages.h"
#include "data/dataset.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QWidget>

namespace Kovri {

const QString DeletionUndo::menuCaption = QStringLiteral("Вернуть удалённое");

DeletionUndo::DeletionUndo(QWidget *page, const PageHost &host) : QObject(page)
{
    setHost(host);
    auto *shortcut = new QShortcut(QKeySequence::Undo, page);
    shortcut->setObjectName(QStringLiteral("UndoDeleteShortcut"));
    // A text box of the page keeps Ctrl+Z for its own text.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connectCommand(shortcut, &QShortcut::activated, page, [this] { undo(); });
}

void DeletionUndo::setHost(const PageHost &host)
{
    m_offer = host.offerUndo;
    m_withdraw = host.withdrawUndo;
}

void DeletionUndo::watch(Dataset *list, DatasetGrid *grid)
{
    if (!list)
        return;
    m_watched.emplace_back(list);
    if (grid)
        m_grids.emplace_back(grid);
    connect(list, &Dataset::written, this, [this] {
        if (!m_busy)
            drop();
    });
    if (Connection *c = list->connection())
        connect(c, &Connection::aboutToClose, this, [this] { drop(); });
}

void DeletionUndo::removeCurrent(Dataset &list, const QStringList &captionFields)
{
    commitEditors();
    if (!list.isOpen() || list.isEmpty())
        return;
    if (list.state() == Dataset::State::Insert) {
        list.remove(); // drops the new row
        return;
    }
    if (list.state() == Dataset::State::Edit)
        list.post();
    Connection *connection = list.connection();
    QString caption;
    for (const QString &field : captionFields)
        if (caption.isEmpty())
            caption = list.text(field);
    const int place = list.recNo() - 1;
    DeletedRecord record;
    if (connection && !list.originTable().isEmpty() && list.rowId() >= 0)
        record = DeletedRecord::read(*connection, list.originTable(), list.rowId());
    {
        const QScopedValueRollback<bool> busy(m_busy, true);
        list.remove();
    }
    // Another delete replaces what was kept.
    const bool had = canUndo();
    forget();
    if (record.isEmpty()) {
        if (had)
            emit availabilityChanged(false);
        return;
    }
    record.settle(*connection);
    m_record = std::move(record);
    m_list = &list;
    m_place = place;
    m_caption = caption;
    if (m_offer)
        m_offer(this, message(), [self = QPointer<DeletionUndo>(this)] {
            if (self)
                self->undo();
        });
    emit availabilityChanged(true);
}

void DeletionUndo::undo()
{
    if (m_record.isEmpty())
        return;
    {
        // What is being typed in a cell is kept, and asked for after the
        // undo: it does not count as a change that drops the record.
        const QScopedValueRollback<bool> busy(m_busy, true);
        commitEditors();
    }
    const DeletedRecord record = m_record;
    const QPointer<Dataset> list = m_list;
    const int place = m_place;
    drop();
    if (!list || !list->isOpen() || !list->connection())
        return;
    const QScopedValueRollback<bool> busy(m_busy, true);
    // Written first: a new row posted before it could take the record's key.
    record.restore(*list->connection());
    // A detail row shows under its master: that one first, then the detail
    // read again for it.
    if (Dataset *master = list->master()) {
        const QVariant link = record.value(list->linkField());
        if (master->isOpen() && !link.isNull())
            master->locate(list->linkField(), link);
    }
    // Where it was, when the list has not moved since.
    list->showWrittenRow(record.rowId(), place);
    emit restored(list);
}

void DeletionUndo::commitEditors()
{
    for (const QPointer<DatasetGrid> &grid : m_grids)
        if (grid)
            grid->commitEditor();
}

void DeletionUndo::drop()
{
    if (m_record.isEmpty())
        return;
    forget();
    emit availabilityChanged(false);
}

void DeletionUndo::forget()
{
    const bool had = !m_record.isEmpty();
    m_record = DeletedRecord();
    m_list.clear();
    m_caption.clear();
    if (had && m_withdraw)
        m_withdraw(this);
}

QString DeletionUndo::message() const
{
    if (m_record.isEmpty())
        return QString();
    // A long name is cut, so that the status bar keeps its other panels.
    constexpr int longest = 40;
    const QString caption =
        m_caption.size() > longest ? m_caption.left(longest - 1) + QStringLiteral("…") : m_caption;
    return QStringLiteral("Запись «%1» удалена").arg(caption);
}

QAction *DeletionUndo::addMenuCommand(QMenu *menu, QWidget *owner)
{
    QAction *action =
        Kovri::addMenuCommand(menu, "UndoDelete", menuCaption, owner, [this] { undo(); });
    action->setEnabled(canUndo());
    connect(this, &DeletionUndo::availabilityChanged, action, &QAction::setEnabled);
    return action;
}

} // namespace Kovri
