/*
 * Closes the datasets of a module's main connection in the reverse of the order in which it later
 * opens them, keeping their record numbers in between. disconnect() fills the list and sets the
 * flag that reconnect() and the destructor test, so a second call of either does nothing.
 */
#include "maintenance/reconnection.h"

#include "data/datamodules.h"

#include <algorithm>

namespace Kovri {

ModuleReconnection::ModuleReconnection(DataModuleBase *module, const QStringList &order)
    : m_module(module), m_order(order)
{
}

ModuleReconnection::~ModuleReconnection()
{
    if (!m_disconnected)
        return;
    try {
        reconnect();
    } catch (...) {
        // The command that failed has reported its own error.
    }
}

void ModuleReconnection::disconnect()
{
    if (!m_module || m_disconnected)
        return;
    Connection *main = m_module->mainConnection();
    QList<Dataset *> onMain;
    for (Dataset *d : m_module->openingOrder())
        if (d->connection() == main)
            onMain << d;
    // Adds children that the opening order does not name; the contains() test keeps a dataset from
    // being listed, and so reopened, twice.
    for (Dataset *d : m_module->findChildren<Dataset *>())
        if (d->connection() == main && !onMain.contains(d))
            onMain << d;

    for (Dataset *d : std::as_const(onMain))
        if (d->state() == Dataset::State::Edit || d->state() == Dataset::State::Insert)
            d->post();

    m_opened.clear();
    for (Dataset *d : std::as_const(onMain))
        if (d->isOpen())
            m_opened.append({d, d->recNo()});
    // Named ones first, in the given order; the rest keep the module's order.
    std::stable_sort(m_opened.begin(), m_opened.end(), [this](const Opened &a, const Opened &b) {
        auto rank = [this](const Opened &o) {
            const int i = m_order.indexOf(o.dataset->objectName());
            // A dataset without a place in the order ranks behind the named ones: with two names
            // it gets 2, after 0 and 1.
            return i < 0 ? int(m_order.size()) : i;
        };
        return rank(a) < rank(b);
    });
    m_wasConnected = main->isOpen();
    for (auto it = m_opened.crbegin(); it != m_opened.crend(); ++it)
        it->dataset->close();
    main->close();
    m_disconnected = true;
}

void ModuleReconnection::reconnect()
{
    if (!m_module || !m_disconnected)
        return;
    // Cleared before anything can throw, so the destructor does not repeat a reconnect that
    // failed.
    m_disconnected = false;
    if (!m_wasConnected)
        return;
    m_module->openConnection();
    for (const Opened &o : std::as_const(m_opened))
        if (o.dataset)
            o.dataset->open();
    for (const Opened &o : std::as_const(m_opened))
        if (o.dataset && o.dataset->isOpen() && o.recNo > 0 && o.recNo <= o.dataset->recordCount())
            o.dataset->setRecNo(o.recNo);
}

} // namespace Kovri
