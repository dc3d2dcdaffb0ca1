#pragma once

// The recipe page server of the tests (pageserver.py beside this file) on
// 127.0.0.1, serving the files of a folder of its own.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class PageServer
{
public:
    PageServer()
    {
        m_process.setProgram(QStringLiteral(KOVRI_PYTHON3));
        m_process.setArguments({QStringLiteral(KOVRI_PAGE_SERVER), m_dir.path()});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (m_process.waitForReadyRead(10000)) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("port "))
                m_port = line.mid(5).toInt();
        }
    }
    ~PageServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool running() const { return m_port > 0; }
    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_port) + path;
    }
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
