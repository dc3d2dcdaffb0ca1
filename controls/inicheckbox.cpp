/*
 * Loads and saves a check box through its binding to one settings key; ticking the box writes
 * nothing until SaveValue() is called.
 */
#include "controls/inicheckbox.h"

namespace Kovri {

IniCheckBox::IniCheckBox(QWidget *parent) : QCheckBox(parent) {}

IniCheckBox::IniCheckBox(const QString &name, const QString &caption, const QString &section,
                         const QString &key, QWidget *parent)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    SetSectionName(section);
    SetKeyName(key);
}

void IniCheckBox::LoadValue()
{
    setChecked(m_binding.readBool(m_missingKeyChecked));
}

void IniCheckBox::SaveValue()
{
    m_binding.writeBool(isChecked());
}

} // namespace Kovri
