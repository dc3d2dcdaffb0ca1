/*
 * Keeps each item's stored value as item data, so loading goes from the binding through setValue()
 * to an index, and saving from the current item's data back to the binding.
 */
#include "maintenance/inicombobox.h"

namespace Kovri {

IniComboBox::IniComboBox(QWidget *parent) : QComboBox(parent) {}

IniComboBox::IniComboBox(const QString &name, const QString &section, const QString &key,
                         QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(name);
    SetSectionName(section);
    SetKeyName(key);
}

void IniComboBox::addValue(const QString &caption, const QString &value)
{
    addItem(caption, value);
}

QString IniComboBox::value() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void IniComboBox::setValue(const QString &value)
{
    const QString wanted = value.trimmed();
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString().compare(wanted, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
    }
    // A default index beyond the list selects nothing: with index 2 and two items the result is
    // -1, and value() is then empty.
    setCurrentIndex(m_defaultIndex < count() ? m_defaultIndex : -1);
}

void IniComboBox::LoadValue()
{
    setValue(m_binding.readString());
}

void IniComboBox::SaveValue()
{
    m_binding.writeString(value());
}

} // namespace Kovri
