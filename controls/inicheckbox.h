#pragma once

#include "controls/inicontrol.h"

#include <QCheckBox>

// A check box bound to one flag: ticked is "1", clear is "0"; on reading any
// integer other than 0 is ticked.
class TIniCheckBox : public QCheckBox, public IIniControl
{
    Q_OBJECT
    Q_INTERFACES(IIniControl)
    Q_PROPERTY(QString IniFileName READ IniFileName WRITE SetIniFileName)
    Q_PROPERTY(QString SectionName READ SectionName WRITE SetSectionName)
    Q_PROPERTY(QString KeyName READ KeyName WRITE SetKeyName)
public:
    explicit TIniCheckBox(QWidget *parent = nullptr);
    TIniCheckBox(const QString &name, const QString &caption, const QString &section,
                 const QString &key, QWidget *parent);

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

    bool usesSharedFile() const { return m_binding.isShared(); }

private:
    IniBinding m_binding;
};
