#pragma once

#include "controls/inicontrol.h"

#include <QComboBox>

namespace Kovri {

// A drop-down list bound to one text value: each item carries the value
// written for it, and its caption is what the user reads. A missing key or
// a value that no item carries selects the default item, whose value is
// written back at the next save.
class IniComboBox : public QComboBox, public IniBoundControl
{
    Q_OBJECT
    Q_INTERFACES(Kovri::IIniControl)
    Q_PROPERTY(QString IniFileName READ IniFileName WRITE SetIniFileName)
    Q_PROPERTY(QString SectionName READ SectionName WRITE SetSectionName)
    Q_PROPERTY(QString KeyName READ KeyName WRITE SetKeyName)
public:
    explicit IniComboBox(QWidget *parent = nullptr);
    IniComboBox(const QString &name, const QString &section, const QString &key, QWidget *parent);

    // Adds an item whose value is `value` (compared without regard to case
    // on loading).
    void addValue(const QString &caption, const QString &value);
    // The item chosen when the stored value matches none; the first by default.
    void setDefaultIndex(int index) { m_defaultIndex = index; }
    // The value of the current item; empty when there is none.
    QString value() const;
    // Selects the item of `value`, or the default item.
    void setValue(const QString &value);

    void SaveValue() override;
    void LoadValue() override;

private:
    int m_defaultIndex = 0;
};

} // namespace Kovri
