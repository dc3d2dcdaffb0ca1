/*
 * Uses a local socket named after the program folder to let a second start wake the first.
 * handOverToRunning must be called before listen, because listen removes a name in use on the
 * grounds that nobody answered on it. stopListening ends the service while the object lives on.
 */
#include "app/runninginstance.h"

#include "data/runningcopy.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace Kovri {

namespace {
const QByteArray raiseRequest("raise\n");
// Applies to connecting and to writing separately, so a hand-over can wait about two seconds in
// all.
constexpr int connectTimeoutMs = 1000;
} // namespace

RunningInstance::RunningInstance(const QString &programFolder, QObject *parent)
    : QObject(parent), m_name(serverName(programFolder))
{
}

RunningInstance::~RunningInstance() = default;

QString RunningInstance::serverName(const QString &programFolder)
{
    return RunningCopy::serverName(programFolder);
}

bool RunningInstance::handOverToRunning()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(connectTimeoutMs))
        return false;
    socket.write(raiseRequest);
    // No event loop runs yet at this point of the start, so the bytes are pushed out by waiting.
    socket.waitForBytesWritten(connectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool RunningInstance::listen(std::function<void()> raise)
{
    m_raise = std::move(raise);
    m_server = new QLocalServer(this);
    // Has to be set before listen() to take effect on the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        if (m_server->serverError() != QAbstractSocket::AddressInUseError)
            return false;
        // Nobody answered on it a moment ago: the socket of a killed copy.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QLocalSocket *client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (client->readAll().contains(raiseRequest.trimmed()) && m_raise)
                    m_raise();
            });
        }
    });
    return true;
}

void RunningInstance::stopListening()
{
    if (m_server)
        m_server->close();
    // A client that is already connected can still send its request; without the callback it does
    // nothing.
    m_raise = nullptr;
}

} // namespace Kovri
