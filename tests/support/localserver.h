#pragma once

// A test's own web server on 127.0.0.1: a Python script run on a folder of
// its own, which it serves, and which prints "port <number>" once it listens
// and ends when its input closes.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class LocalServer
{
public:
    LocalServer() = default;
    ~LocalServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    LocalServer(const LocalServer &) = delete;
    LocalServer &operator=(const LocalServer &) = delete;

    // Runs `script` with `python` on the folder and waits for its port.
    void start(const QString &python, const QString &script)
    {
        m_process.setProgram(python);
        m_process.setArguments({script, m_dir.path()});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (m_process.waitForReadyRead(10000)) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("port "))
                m_port = line.mid(5).toInt();
        }
    }
    bool running() const { return m_port > 0; }
    // The served folder, ending with "/".
    QString root() const { return m_dir.path() + QLatin1Char('/'); }
    // The server's address, ending with "/", followed by `path`.
    QString url(const QString &path = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_port) + path;
    }
    // Writes a file of the folder (its own folders must be there).
    void put(const QString &relative, const QByteArray &bytes) const
    {
        QFile f(root() + relative);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};
