// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/TPadKeys.h"

class QFileSystemWatcher;
class QSocketNotifier;
struct _SDL_GameController;

// Gamepads through SDL's game-controller layer, as key events. It costs nothing at rest: SDL
// is asked for news only when a pad's device has something to read, when the device folder
// changes (a pad plugged in or out), or when a held key is due to repeat.
class TGamepad : public QObject {
public:
    using TSink = std::function<void(const TPadKeyEvent&)>;

    explicit TGamepad(TSink sink);
    ~TGamepad() override;

    // False when SDL has no game-controller support here; the game then plays on without.
    bool Start();
    // Takes what SDL has: pads come and go, buttons and the stick move.
    void Pump();
    int Open() const { return static_cast<int>(pads.size()); }

private:
    struct TPad {
        int instance;
        _SDL_GameController* controller;
        int fd; // our own reading end of the pad's device: it wakes us, SDL reads the events
        std::unique_ptr<QSocketNotifier> notifier;
    };

    void Add(int joystickIndex);
    void Remove(int instance);
    void Deliver(const std::vector<TPadKeyEvent>& events);
    void ArmRepeat();
    void PumpSoon();
    uint32_t Now() const { return static_cast<uint32_t>(clock.elapsed()); }

    TSink sink;
    TPadKeys keys;
    bool started = false;
    std::vector<std::unique_ptr<TPad>> pads;
    QFileSystemWatcher* devices = nullptr;
    QTimer repeat;
    QElapsedTimer clock;
};
