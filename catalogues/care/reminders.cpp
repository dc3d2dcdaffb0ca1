#include "catalogues/care/reminders.h"

#include "data/errors.h"
#include "data/inifile.h"

namespace Kovri::Care {

namespace {

const QString dayKey = QStringLiteral("den");
const QString shownKey = QStringLiteral("pokazano");

} // namespace

ReminderLog::ReminderLog(QString settingsFile) : m_file(std::move(settingsFile)) {}

QVector<DueItem> ReminderLog::unseen(const QVector<DueItem> &items, const QDate &today) const
{
    const IniFile ini(m_file);
    const QString section = QLatin1String(reminderSection);
    QStringList shown;
    if (ini.readString(section, dayKey) == today.toString(Qt::ISODate))
        shown = ini.readString(section, shownKey).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVector<DueItem> out;
    for (const DueItem &i : items)
        if (!shown.contains(i.key))
            out << i;
    return out;
}

void ReminderLog::markShown(const QVector<DueItem> &items, const QDate &today)
{
    IniFile ini(m_file);
    const QString section = QLatin1String(reminderSection);
    QStringList shown;
    if (ini.readString(section, dayKey) == today.toString(Qt::ISODate))
        shown = ini.readString(section, shownKey).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const DueItem &i : items)
        if (!shown.contains(i.key))
            shown << i.key;
    // The day and what was shown on it go together: a day written without
    // its list would show the day's reminders again.
    ini.writeStrings({{section, dayKey, today.toString(Qt::ISODate)},
                      {section, shownKey, shown.join(QLatin1Char(' '))}});
}

ReminderClock::ReminderClock(std::function<QVector<DueItem>(const QDate &)> collect,
                             const QString &settingsFile, QObject *parent)
    : QObject(parent), m_collect(std::move(collect)), m_log(settingsFile),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    m_timer.setInterval(60 * 1000);
    connect(&m_timer, &QTimer::timeout, this, &ReminderClock::check);
}

void ReminderClock::start()
{
    check();
    m_timer.start();
}

void ReminderClock::check()
{
    const QDateTime now = m_clock();
    const QDate today = now.date();
    if (today == m_lastDay)
        return;
    // While the program runs, a new day is looked at from its first minute.
    if (m_lastDay.isValid() && now.time() < QTime(0, 1))
        return;
    m_lastDay = today;
    // A file that cannot be read or written costs the day's reminders, not
    // a message box from a timer: the windows say the same when opened.
    try {
        const QVector<DueItem> fresh = m_log.unseen(m_collect(today), today);
        if (fresh.isEmpty())
            return;
        m_log.markShown(fresh, today);
        emit remind(fresh);
    } catch (const Kovri::Error &e) {
        emit failed(e.message());
    }
}

} // namespace Kovri::Care
