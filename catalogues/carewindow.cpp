/*
 * Keeps the day that the care windows count from and puts it into their day field before each
 * refresh on showing. A subclass calls setDayEdit before setToday or the first show, since both
 * write to that field.
 */
#include "catalogues/carewindow.h"

#include "controls/messages.h"
#include "data/connection.h"
#include "data/datamodules.h"

#include <QDateEdit>

namespace Kovri {

CareWindow::CareWindow(DataModuleBase *module, QWidget *parent)
    : QWidget(parent, Qt::Window), m_database(module), m_today([] { return QDate::currentDate(); })
{
}

void CareWindow::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
    m_dayEdit->setDate(this->today());
}

QDate CareWindow::today() const
{
    return m_today();
}

void CareWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Kovri::runCommand(this, [this] {
        m_dayEdit->setDate(today());
        refresh();
    });
}

// The QPointer turns null once the module is destroyed, which then counts as not writable.
bool CareWindow::writable() const
{
    return m_database && m_database->isOpen() && !m_database->mainConnection()->isReadOnly();
}

} // namespace Kovri
