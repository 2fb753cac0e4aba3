// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TSingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cstring>

#include <unistd.h>

// Lets one copy run per working folder and user. The holder of the folder's lock listens on a
// local socket, and a later start that finds the lock held connects to it, which brings the
// holder's window forward. Claim must come first, since Listen does nothing without an acquired
// lock. Both sides work out the socket name from the current folder, so that folder must not
// change between the two calls.
QString TSingleInstance::ServerName()
{
    // The folder and the user, hashed: a short name the socket path can hold.
    const QByteArray key = QDir::current().canonicalPath().toUtf8() + '\0' + QByteArray::number(::getuid());
    return "quarrendell-" + QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
}

TSingleInstance::TSingleInstance() = default;
TSingleInstance::~TSingleInstance() = default;

bool TSingleInstance::Claim()
{
    lock = std::make_unique<TInstanceLock>();
    if (lock->Acquired())
        return true;
    if (!lock->HeldElsewhere()) {
        failure = QString("Quarrendell cannot lock its folder %1 (%2), so it cannot keep a second copy from "
                          "writing the same files, and does not start.")
                      .arg(QDir::current().absolutePath(), QString::fromLocal8Bit(std::strerror(lock->Error())));
        return false;
    }
    // A holder that has not reached Listen yet has no socket: the connection then fails and
    // signalled stays false. Each wait is capped at one second.
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (socket.waitForConnected(1000)) {
        socket.write("raise\n");
        signalled = socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
    }
    return false;
}

void TSingleInstance::Listen(QWidget* window)
{
    if (!lock || !lock->Acquired() || server)
        return;
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the folder's lock, so a socket of that name is a crashed copy's leftover.
    QLocalServer::removeServer(ServerName());
    if (!server->listen(ServerName()))
        return;
    connect(server, &QLocalServer::newConnection, this, [this, window] {
        // The connection itself is the request; the bytes the peer wrote are not read.
        while (QLocalSocket* peer = server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            ++raiseRequests;
            if (window) {
                if (window->isMinimized())
                    window->showNormal();
                window->raise();
                window->activateWindow();
            }
        }
    });
}
