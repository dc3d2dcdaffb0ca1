/*
 * Delivers due reminders grouped by kind, either as one desktop notification per kind over D-Bus
 * or as lines in a list window. The service's replies arrive later, and the ids they carry are
 * remembered with their kind so that a click can be traced back to it. A refused notification
 * sends just its own group to the window. Both routes end in the notifier's openRequested signal,
 * so a listener need not know which one was used.
 */
#include "catalogues/remindernotifier.h"

#include "controls/messages.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovri {

using Care::DueItem;
using Care::DueKind;

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

// A notification shows a few lines; the rest are counted.
constexpr int linesShown = 8;

// QMap iterates by ascending key, so the groups come out in the numeric order of DueKind, while
// items within a kind keep the order they arrived in.
QMap<int, QVector<DueItem>> byKind(const QVector<DueItem> &items)
{
    QMap<int, QVector<DueItem>> out;
    for (const DueItem &i : items)
        out[int(i.kind)] << i;
    return out;
}

} // namespace

RemindersWindow::RemindersWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("RemindersWindow"));
    setWindowTitle(QStringLiteral("Напоминания"));
    // It comes up while the user works elsewhere: it must not take the keys.
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(520, 360);
    auto *layout = new QVBoxLayout(this);
    ReminderList = new QListWidget(this);
    ReminderList->setObjectName(QStringLiteral("ReminderList"));
    ReminderList->setWordWrap(true);
    connect(ReminderList, &QListWidget::itemActivated, this, [this] { OpenClick(); });
    layout->addWidget(ReminderList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OpenButton = new QPushButton(QStringLiteral("Открыть"), this);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    OpenButton->setAutoDefault(true);
    connect(OpenButton, &QPushButton::clicked, this, [this] { OpenClick(); });
    CloseButton = new QPushButton(QStringLiteral("Закрыть"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(OpenButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
}

// Inserts from row 0 down, so the new block stands above older ones; nothing is removed or
// compared, and an item added twice is listed twice. Two kinds with two items and one item fill
// rows 0 to 4: title, two lines, title, one line.
void RemindersWindow::add(const QVector<DueItem> &items)
{
    int at = 0;
    const auto groups = byKind(items);
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        auto *title = new QListWidgetItem(Care::dueTitle(DueKind(it.key())));
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        // Titles carry the kind as well, so opening from a heading works just like opening from a
        // line beneath it.
        title->setData(Qt::UserRole, it.key());
        ReminderList->insertItem(at++, title);
        for (const DueItem &i : it.value()) {
            auto *line = new QListWidgetItem(QStringLiteral("    ") + i.text);
            line->setData(Qt::UserRole, it.key());
            if (i.overdue)
                line->setForeground(QColor(200, 0, 0));
            ReminderList->insertItem(at++, line);
        }
    }
    ReminderList->setCurrentRow(0);
}

void RemindersWindow::OpenClick()
{
    // There is no current item while the list is empty, and then no request goes out.
    const QListWidgetItem *item = ReminderList->currentItem();
    if (!item)
        return;
    emit openRequested(DueKind(item->data(Qt::UserRole).toInt()));
}

ReminderNotifier::ReminderNotifier(QWidget *windowParent)
    : QObject(windowParent), m_parent(windowParent)
{
}

bool ReminderNotifier::serviceAvailable() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // interface() can be null without a working connection, and it is dereferenced just below.
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(service))
        return true;
    // A service the bus starts when first called.
    const QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")));
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toStringList().contains(service);
}

void ReminderNotifier::show(const QVector<DueItem> &items)
{
    if (items.isEmpty())
        return;
    if (!serviceAvailable()) {
        showInWindow(items);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Subscribed before the first Notify is sent, so the slot is in place when a click comes. If
    // connecting fails the flag stays false and the next show() tries again.
    if (!m_listening)
        m_listening = bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                                  SLOT(actionInvoked(uint, QString)));
    const auto groups = byKind(items);
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QVector<DueItem> &group = it.value();
        QStringList lines;
        for (int i = 0; i < group.size() && i < linesShown; ++i)
            lines << group[i].text;
        // With 11 items the body holds the first eight lines and then a count of 3.
        if (group.size() > linesShown)
            lines << QStringLiteral("и ещё %1").arg(group.size() - linesShown);
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
        const QVariantMap hints = {
            {QStringLiteral("desktop-entry"), QStringLiteral("org.kovri.Zelvora")},
            {QStringLiteral("category"), QStringLiteral("reminder")}};
        // The explicit uint and int casts matter because D-Bus checks argument types. Id 0 asks
        // for a new notification instead of replacing one, and -1 leaves the display time to the
        // service. The "default" key must match the one actionInvoked() compares with.
        call << QCoreApplication::applicationName() << uint(0) << QStringLiteral("kovri")
             << Care::dueTitle(DueKind(it.key())) << lines.join(QLatin1Char('\n'))
             << QStringList{QStringLiteral("default"), QStringLiteral("Открыть")} << hints
             << int(-1);
        // Asynchronous: a slow service never holds the window.
        auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        // Kind and group are captured by value, since the loop and its map are gone by the time
        // the reply arrives.
        const DueKind kind = DueKind(it.key());
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, kind, group] {
            const QDBusPendingReply<uint> reply = *watcher;
            // Placed ahead of the branch so that both outcomes release the watcher; deletion is
            // deferred because its own signal is still being delivered.
            watcher->deleteLater();
            if (reply.isError()) {
                showInWindow(group);
                return;
            }
            m_sent.insert(reply.value(), kind);
            emit notified(reply.value());
        });
    }
}

// The service may also announce clicks on other programs' notifications, so an id not recorded in
// m_sent is ignored.
void ReminderNotifier::actionInvoked(uint id, const QString &action)
{
    const auto it = m_sent.constFind(id);
    if (it == m_sent.cend() || action != QLatin1String("default"))
        return;
    emit openRequested(*it);
}

void ReminderNotifier::showInWindow(const QVector<DueItem> &items)
{
    // The pointer is null before first use and again if the window was destroyed. Closing only
    // hides the window, so its earlier reminders are still listed when it is next shown.
    if (!m_window) {
        m_window = new RemindersWindow(m_parent);
        connect(m_window, &RemindersWindow::openRequested, this, &ReminderNotifier::openRequested);
    }
    m_window->add(items);
    m_window->show();
    m_window->raise();
}

} // namespace Kovri
