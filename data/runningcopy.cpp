/*
 * Turns a program folder and user into a socket name, and tests whether a program answers there by
 * connecting and hanging up.
 */
#include "data/runningcopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace Kovri::RunningCopy {

namespace {
constexpr int connectTimeoutMs = 1000;
}

QString serverName(const QString &programFolder)
{
    // The canonical path resolves links and dots, but is empty for a folder that does not exist;
    // the cleaned absolute path then stands in.
    QString folder = QFileInfo(programFolder).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    const QByteArray key = folder.toUtf8() + '\n' + QByteArray::number(qulonglong(::getuid()));
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
    return QStringLiteral("kovri-") + QString::fromLatin1(hash.left(20));
}

Found find(const QString &programFolder)
{
    QLocalSocket socket;
    socket.connectToServer(serverName(programFolder));
    Found found;
    if (!socket.waitForConnected(connectTimeoutMs))
        return found;
    found.running = true;
#ifdef SO_PEERCRED
    // The kernel supplies the peer's process id, so nothing has to be sent; if the call fails, the
    // id stays 0.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0)
        found.processId = peer.pid;
#endif
    socket.disconnectFromServer();
    return found;
}

} // namespace Kovri::RunningCopy
