// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "files/TInstanceLock.h"

class QLocalServer;
class QWidget;

// One running copy of the game per working folder: a second start brings the first copy's
// window to the front and ends, so that no two copies overwrite each other's files.
class TSingleInstance : public QObject {
public:
    TSingleInstance();
    ~TSingleInstance() override;

    // True when this copy holds the folder and goes on. False when another copy does: it was
    // asked to come to the front (Signalled() tells whether it heard); or when the folder
    // cannot be locked at all (Failure() says why, naming the folder).
    bool Claim();
    bool Signalled() const { return signalled; }
    QString Failure() const { return failure; }
    // From now on a second start raises this window.
    void Listen(QWidget* window);
    int RaiseRequests() const { return raiseRequests; }

    // The name of the folder's meeting point, private to the user.
    static QString ServerName();

private:
    std::unique_ptr<TInstanceLock> lock;
    QLocalServer* server = nullptr;
    bool signalled = false;
    QString failure;
    int raiseRequests = 0;
};
