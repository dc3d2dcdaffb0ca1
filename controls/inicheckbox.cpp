#include "controls/inicheckbox.h"

TIniCheckBox::TIniCheckBox(QWidget *parent) : QCheckBox(parent) {}

TIniCheckBox::TIniCheckBox(const QString &name, const QString &caption, const QString &section,
                           const QString &key, QWidget *parent)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    SetSectionName(section);
    SetKeyName(key);
}

void TIniCheckBox::LoadValue()
{
    setChecked(m_binding.readBool());
}

void TIniCheckBox::SaveValue()
{
    m_binding.writeBool(isChecked());
}
