#pragma once

#include "catalogues/care/duelist.h"

#include <QHash>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace Kovri {

// "Напоминания": the program's own window for the day's reminders, shown
// when the desktop has no notification service. A line opens its window or
// page with a double click, Enter or "Открыть".
class RemindersWindow : public QWidget
{
    Q_OBJECT
public:
    explicit RemindersWindow(QWidget *parent = nullptr);
    // Adds the items under their kinds' titles (on top of what is shown).
    void add(const QVector<Care::DueItem> &items);
    void OpenClick();

    QListWidget *ReminderList = nullptr;
    QPushButton *OpenButton = nullptr;
    QPushButton *CloseButton = nullptr;

signals:
    void openRequested(Kovri::Care::DueKind kind);
};

// Shows the day's reminders: one desktop notification a kind through the
// freedesktop notification service on the session bus (its default action
// opens the kind's window or page), or the program's own window when the
// bus or the service is not there or refuses the notification.
class ReminderNotifier : public QObject
{
    Q_OBJECT
public:
    // The own window is made as a child window of `windowParent`.
    explicit ReminderNotifier(QWidget *windowParent);

    bool serviceAvailable() const;
    void show(const QVector<Care::DueItem> &items);
    // The own window, once it was needed.
    RemindersWindow *window() const { return m_window; }

signals:
    void openRequested(Kovri::Care::DueKind kind);
    // A notification reached the service (its id), for the status bar and tests.
    void notified(uint id);

private slots:
    void actionInvoked(uint id, const QString &action);

private:
    void showInWindow(const QVector<Care::DueItem> &items);

    QPointer<QWidget> m_parent;
    QPointer<RemindersWindow> m_window;
    QHash<uint, Care::DueKind> m_sent;
    bool m_listening = false;
};

} // namespace Kovri
