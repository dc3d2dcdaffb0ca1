/*
 * Keeps a list of fish and plants in a settings file and plans a tank from the database records
 * they name. Edits change a copy of the list and hand it to save(), which writes it, replaces
 * m_entries and emits changed(). records() looks the lines up on demand and caches the result;
 * m_read tells whether that cache still holds, and both save() and the datasets' signals clear it.
 */
#include "catalogues/myaquarium.h"

#include "data/datamodules.h"

#include <algorithm>

namespace Kovri {

MyAquarium::MyAquarium(AquariumModule *module, const QString &settingsFile, QObject *parent)
    : QObject(parent), m_module(module), m_settings(settingsFile)
{
    m_entries = Planner::readList(m_settings);
    if (!module)
        return;
    // Whatever changes the records (an edit, a delete, an import, a restore)
    // is read again for the next plan.
    for (Dataset *d : {module->a, module->rast}) {
        for (auto signal : {&Dataset::opened, &Dataset::closed, &Dataset::layoutReset})
            connect(d, signal, this, &MyAquarium::forgetRecords);
        connect(d, &Dataset::rowUpdated, this, &MyAquarium::forgetRecords);
    }
}

void MyAquarium::save(const QVector<Planner::Entry> &entries)
{
    // Written before the members are touched: if the write throws, m_entries and the cached
    // records still agree with each other.
    Planner::writeList(m_settings, entries);
    m_entries = entries;
    m_read = false;
    emit changed();
}

int MyAquarium::add(bool fish, const QString &latin, int count)
{
    QVector<Planner::Entry> entries = m_entries;
    const bool known = std::any_of(entries.cbegin(), entries.cend(), [&](const Planner::Entry &e) {
        return e.fish == fish && e.latin.compare(latin, Qt::CaseInsensitive) == 0;
    });
    // With a count of 5, a new fish is passed on with 5 and one already listed with 1.
    const int at = Planner::addToList(entries, {fish, latin.trimmed(), known ? 1 : count});
    save(entries);
    return at;
}

void MyAquarium::setCount(int index, int count)
{
    if (index < 0 || index >= m_entries.size())
        return;
    QVector<Planner::Entry> entries = m_entries;
    const int value = entries[index].fish ? std::clamp(count, 1, 9999) : 1;
    // A fish count of 0 has become 1 by now; if the line already held 1, nothing is written and
    // changed() is not emitted.
    if (entries[index].count == value)
        return;
    entries[index].count = value;
    save(entries);
}

void MyAquarium::remove(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    QVector<Planner::Entry> entries = m_entries;
    entries.removeAt(index);
    save(entries);
}

const MyAquarium::Records &MyAquarium::records()
{
    if (m_read)
        return m_records;
    m_records = Records();
    const bool open = m_module && m_module->isOpen();
    for (int i = 0; i < m_entries.size(); ++i) {
        const Planner::Entry &e = m_entries[i];
        std::optional<Planner::Species> s;
        if (open)
            s = Planner::findSpecies(m_module->mainConnection(), e.fish, e.latin, e.count);
        if (!s) {
            m_records.missing << e.latin;
            continue;
        }
        m_records.species << *s;
        m_records.entryOf << i;
    }
    m_read = true;
    return m_records;
}

QString MyAquarium::tankText(const char *key) const
{
    return m_settings.readString(QLatin1String(Planner::settingsSection), QLatin1String(key));
}

void MyAquarium::setTankText(const char *key, const QString &text)
{
    m_settings.writeString(QLatin1String(Planner::settingsSection), QLatin1String(key), text);
}

Planner::Plan MyAquarium::plan()
{
    return Planner::plan(records().species);
}

} // namespace Kovri
