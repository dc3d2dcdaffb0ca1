#pragma once

#include "controls/inicontrol.h"

#include <QComboBox>

// A drop-down list bound to one text value: each item carries the value
// written for it, and its caption is what the user reads. A missing key or
// a value that no item carries selects the default item, whose value is
// written back at the next save.
class TIniComboBox : public QComboBox, public IIniControl
{
    Q_OBJECT
    Q_INTERFACES(IIniControl)
    Q_PROPERTY(QString IniFileName READ IniFileName WRITE SetIniFileName)
    Q_PROPERTY(QString SectionName READ SectionName WRITE SetSectionName)
    Q_PROPERTY(QString KeyName READ KeyName WRITE SetKeyName)
public:
    explicit TIniComboBox(QWidget *parent = nullptr);
    TIniComboBox(const QString &name, const QString &section, const QString &key, QWidget *parent);

    // Adds an item whose value is `value` (compared without regard to case
    // on loading).
    void addValue(const QString &caption, const QString &value);
    // The item chosen when the stored value matches none; the first by default.
    void setDefaultIndex(int index) { m_defaultIndex = index; }
    // The value of the current item; empty when there is none.
    QString value() const;
    // Selects the item of `value`, or the default item.
    void setValue(const QString &value);

    IniFile *GetIniFile() const override { return m_binding.file(); }
    void SetIniFile(IniFile *ini) override { m_binding.setShared(ini); }
    QString IniFileName() const override { return m_binding.fileName(); }
    void SetIniFileName(const QString &f) override { m_binding.setFileName(f); }
    QString SectionName() const override { return m_binding.section(); }
    void SetSectionName(const QString &s) override { m_binding.setSection(s); }
    QString KeyName() const override { return m_binding.key(); }
    void SetKeyName(const QString &k) override { m_binding.setKey(k); }
    void SaveValue() override;
    void LoadValue() override;

private:
    IniBinding m_binding;
    int m_defaultIndex = 0;
};
