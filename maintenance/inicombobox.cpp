#include "maintenance/inicombobox.h"

TIniComboBox::TIniComboBox(QWidget *parent) : QComboBox(parent) {}

TIniComboBox::TIniComboBox(const QString &name, const QString &section, const QString &key,
                           QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(name);
    SetSectionName(section);
    SetKeyName(key);
}

void TIniComboBox::addValue(const QString &caption, const QString &value)
{
    addItem(caption, value);
}

QString TIniComboBox::value() const
{
    return currentIndex() < 0 ? QString() : currentData().toString();
}

void TIniComboBox::setValue(const QString &value)
{
    const QString wanted = value.trimmed();
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString().compare(wanted, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(m_defaultIndex < count() ? m_defaultIndex : -1);
}

void TIniComboBox::LoadValue()
{
    setValue(m_binding.readString());
}

void TIniComboBox::SaveValue()
{
    m_binding.writeString(value());
}
