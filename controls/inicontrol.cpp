/*
 * Reads and writes one settings key for a bound control, through the shared settings object when
 * one is set, else through a file object made for that single call. The functions at the end
 * gather the bound controls below a root object.
 */
#include "controls/inicontrol.h"

namespace Kovri {

// Null also marks the binding as shared and clears the file name: reads then give the empty text
// or the caller's default.
void IniBinding::setShared(IniFile *ini)
{
    m_shared = ini;
    m_fileName = ini ? ini->fileName() : QString();
    m_isShared = true;
}

QString IniBinding::readString() const
{
    if (m_isShared)
        return m_shared ? m_shared->readString(m_section, m_key) : QString();
    if (m_fileName.isEmpty())
        return QString();
    return IniFile(m_fileName).readString(m_section, m_key);
}

bool IniBinding::readBool(bool def) const
{
    if (m_isShared)
        return m_shared ? m_shared->readBool(m_section, m_key, def) : def;
    if (m_fileName.isEmpty())
        return def;
    return IniFile(m_fileName).readBool(m_section, m_key, def);
}

void IniBinding::writeString(const QString &value) const
{
    if (m_isShared && m_shared) {
        m_shared->writeString(m_section, m_key, value);
        return;
    }
    // Standalone without a file name: there is nowhere to write.
    if (m_fileName.isEmpty())
        throw IniWriteError(m_fileName, QStringLiteral("не задан файл настроек"));
    IniFile(m_fileName).writeString(m_section, m_key, value);
}

void IniBinding::writeBool(bool value) const
{
    writeString(value ? QStringLiteral("1") : QStringLiteral("0"));
}

static void collect(QObject *o, QList<IIniControl *> &out)
{
    for (QObject *child : o->children()) {
        // The cast finds the interface only in classes that declare it with Q_INTERFACES; the
        // children of other objects are still searched.
        if (auto *c = qobject_cast<IIniControl *>(child))
            out.append(c);
        collect(child, out);
    }
}

QList<IIniControl *> iniControlsOf(QObject *root)
{
    QList<IIniControl *> out;
    if (root)
        collect(root, out);
    return out;
}

} // namespace Kovri
