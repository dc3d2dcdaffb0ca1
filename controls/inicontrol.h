#pragma once

#include "data/inifile.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Kovri {

// A control bound to one key of a settings file. The settings window finds
// every such control among its children, hands them one shared settings-file
// object and has them load (when it is created) or save (on apply).
class IIniControl
{
public:
    virtual ~IIniControl() = default;

    virtual IniFile *GetIniFile() const = 0;
    // Stores the shared object, takes its file name and marks the control as
    // using a shared object; from then on it never opens a file of its own.
    virtual void SetIniFile(IniFile *ini) = 0;
    virtual QString IniFileName() const = 0;
    virtual void SetIniFileName(const QString &fileName) = 0;
    virtual QString SectionName() const = 0;
    virtual void SetSectionName(const QString &section) = 0;
    virtual QString KeyName() const = 0;
    virtual void SetKeyName(const QString &key) = 0;
    // Throws IniWriteError (the file and the reason) when the write fails.
    virtual void SaveValue() = 0;
    // A missing file or key gives the default: off, or the empty text.
    virtual void LoadValue() = 0;
};

} // namespace Kovri

#define IIniControl_iid "{95EFA38B-2712-4DD4-A7B0-21CD7C30CFFB}"
Q_DECLARE_INTERFACE(Kovri::IIniControl, IIniControl_iid)

namespace Kovri {

// The binding that both controls share: file, section, key and the settings
// object in use (its own for one call while standalone, else the shared one).
class IniBinding
{
public:
    IniFile *file() const { return m_shared; }
    void setShared(IniFile *ini);
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name; }
    QString section() const { return m_section; }
    void setSection(const QString &s) { m_section = s; }
    QString key() const { return m_key; }
    void setKey(const QString &k) { m_key = k; }
    bool isShared() const { return m_isShared; }

    QString readString() const;
    // `def` when the file lacks the key.
    bool readBool(bool def = false) const;
    void writeString(const QString &value) const;
    void writeBool(bool value) const;

private:
    QString m_section;
    QString m_fileName;
    QString m_key;
    IniFile *m_shared = nullptr; // not owned
    bool m_isShared = false;
};

// The part of IIniControl that every bound control has alike: file,
// section and key kept in an IniBinding. A control adds LoadValue and
// SaveValue for its own kind of value.
class IniBoundControl : public IIniControl
{
public:
    IniFile *GetIniFile() const override { return m_binding.file(); }
    void SetIniFile(IniFile *ini) override { m_binding.setShared(ini); }
    QString IniFileName() const override { return m_binding.fileName(); }
    void SetIniFileName(const QString &f) override { m_binding.setFileName(f); }
    QString SectionName() const override { return m_binding.section(); }
    void SetSectionName(const QString &s) override { m_binding.setSection(s); }
    QString KeyName() const override { return m_binding.key(); }
    void SetKeyName(const QString &k) override { m_binding.setKey(k); }

    bool usesSharedFile() const { return m_binding.isShared(); }

protected:
    IniBinding m_binding;
};

// Every bound control below `root`, depth first in the order of each
// object's children. That is the creation order only while no container
// reorders its children: a tab widget raises its pages as they are shown, so
// a window with tabs keeps its own list in creation order.
QList<IIniControl *> iniControlsOf(QObject *root);

} // namespace Kovri
