#pragma once

#include <QFile>
#include <QTemporaryDir>

// Small files in a temporary folder, for the settings-file tests.
class TestFiles
{
public:
    // A new file in the folder holding exactly `content`.
    QString fileWith(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("f%1.ini").arg(++m_count));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QString path() const { return m_dir.path(); }

    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    QTemporaryDir m_dir;
    int m_count = 0;
};
