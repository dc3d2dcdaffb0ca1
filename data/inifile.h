#pragma once

#include "data/errors.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>
#include <stdexcept>

namespace Kovri {

// A settings file read and written the way the Windows private-profile
// functions do it, so that ktch.ini files from the Windows program work as
// they are:
//  - the text is Windows-1251 (a file that starts with a UTF-8 byte order
//    mark is taken as UTF-8 and written back as UTF-8; writing a value that
//    Windows-1251 cannot spell turns the file into such a one);
//  - section and key names match regardless of letter case; the first of
//    duplicate sections or keys is the one that counts;
//  - writing one key rewrites only that key's line (adding the key or the
//    section when missing) and keeps every other byte of the file, comments,
//    order and line endings included;
//  - every write reaches the disk at once, through a temporary file that is
//    renamed over the old one (Kovri::writeFileSafely), so neither a crash
//    nor a full disk ever leaves a torn file; a write that would leave the
//    file as it is does not touch it;
//  - each read sees the file as it is on the disk at that moment; the file is
//    decoded once per change of it (size, time or inode) rather than once
//    per key.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);
    ~IniFile();

    QString fileName() const { return m_fileName; }

    // The characters after "=", blanks around them trimmed; `def` when the
    // section or key is missing or the file cannot be read.
    QString readString(const QString &section, const QString &key,
                       const QString &def = QString()) const;
    // A flag is on for any integer other than 0; a missing key or a value
    // that does not start with an integer is off.
    bool readBool(const QString &section, const QString &key, bool def = false) const;
    bool hasKey(const QString &section, const QString &key) const;

    // Throws IniWriteError (the file and the reason) when the file
    // cannot be written or the value holds a line break; the file is then
    // left as it was.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBool(const QString &section, const QString &key, bool value);

    // One key's new value, for writing several at once.
    struct Entry
    {
        QString section;
        QString key;
        QString value;
    };
    static Entry flag(const QString &section, const QString &key, bool value)
    {
        return Entry{section, key, value ? QStringLiteral("1") : QStringLiteral("0")};
    }
    // Writes every entry, in order, as one rewrite of the file: either all
    // of them reach the disk or none does, and a failure throws one
    // IniWriteError, the file left as it was. Each entry is written as
    // writeString would write it.
    void writeStrings(const QVector<Entry> &entries);

    // Reads a private-profile integer: optional sign and leading digits,
    // anything else gives `def`. Digits beyond the 64-bit range are no
    // integer either: false, as for a text.
    static bool parseInt(const QString &text, qint64 *value);

private:
    struct Stamp;
    struct Snapshot;
    // The file as it is now: the last one read while it has not changed.
    std::shared_ptr<const Snapshot> snapshot() const;

    QString m_fileName;
    mutable std::shared_ptr<const Snapshot> m_snapshot;
};

// The settings file could not be written, with the reason.
class IniWriteError : public SettingsFileError
{
public:
    // "Не удалось записать файл настроек <path>: <reason>."
    explicit IniWriteError(const QString &fileName, const QString &reason = QString());
};

} // namespace Kovri
