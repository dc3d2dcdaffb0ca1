#pragma once

#include "catalogues/care/duelist.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

#include <functional>

namespace Kovri::Care {

// Which reminders were shown on which day, in the settings file ([napominaniya]
// den and pokazano), so that each is shown once a day, not at every start.
class ReminderLog
{
public:
    explicit ReminderLog(QString settingsFile);
    // The items not yet shown on `today`.
    QVector<DueItem> unseen(const QVector<DueItem> &items, const QDate &today) const;
    // Throws IniWriteError when the file cannot be written.
    void markShown(const QVector<DueItem> &items, const QDate &today);

private:
    QString m_file;
};

// When reminders are looked for: at start, and again on each new day while
// the program runs, from the first minute after midnight. The clock is a
// function so that a test can move it; the timer only asks it every minute,
// which also catches a day that began while the computer slept.
class ReminderClock : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // `collect` gives everything due on a day; `settingsFile` keeps the log.
    ReminderClock(std::function<QVector<DueItem>(const QDate &)> collect,
                  const QString &settingsFile, QObject *parent = nullptr);

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Looks at once and then every minute.
    void start();
    // One look: on a day not looked at yet (from 00:01), the items not yet
    // shown that day go out through remind(), and are logged as shown.
    void check();
    QDate lastDay() const { return m_lastDay; }

signals:
    void remind(const QVector<Kovri::Care::DueItem> &items);
    // The day's look failed (a database or the settings file unreadable).
    void failed(const QString &message);

private:
    std::function<QVector<DueItem>(const QDate &)> m_collect;
    ReminderLog m_log;
    Clock m_clock;
    QTimer m_timer;
    QDate m_lastDay;
};

} // namespace Kovri::Care
