// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/TGamepad.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QStyleHints>
#include <SDL.h>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* deviceFolder = "/dev/input";
// The keyboard's delay before repeating is not told by Qt; this is the desktops' usual one.
constexpr uint32_t repeatDelay = 500;

uint32_t RepeatInterval()
{
    const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    return rate > 0 ? static_cast<uint32_t>(1000 / rate) : 33;
}

TPadControl ControlOf(int button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return TPadControl::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return TPadControl::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return TPadControl::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return TPadControl::DpadRight;
    case SDL_CONTROLLER_BUTTON_A: return TPadControl::South;
    case SDL_CONTROLLER_BUTTON_START: return TPadControl::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return TPadControl::Back;
    default: return TPadControl::Other;
    }
}

TPadAxis AxisOf(int axis)
{
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return TPadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return TPadAxis::LeftY;
    default: return TPadAxis::Other;
    }
}

} // namespace

TGamepad::TGamepad(TSink s) : sink(std::move(s)), keys(repeatDelay, RepeatInterval())
{
    clock.start();
    repeat.setSingleShot(true);
    repeat.setTimerType(Qt::PreciseTimer);
    connect(&repeat, &QTimer::timeout, this, [this] {
        Deliver(keys.Repeats(Now()));
        ArmRepeat();
    });
}

TGamepad::~TGamepad()
{
    for (auto& pad : pads) {
        pad->notifier.reset();
        if (pad->fd >= 0)
            ::close(pad->fd);
        SDL_GameControllerClose(pad->controller);
    }
    pads.clear();
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
    }
}

bool TGamepad::Start()
{
    if (started)
        return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL's own USB drivers read the devices from a thread of their own that wakes all the
    // time; the kernel's event devices cost nothing while no button moves.
    SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    started = true;
    if (QDir(deviceFolder).exists()) {
        devices = new QFileSystemWatcher(this);
        devices->addPath(deviceFolder);
        connect(devices, &QFileSystemWatcher::directoryChanged, this, [this] { PumpSoon(); });
    }
    Pump(); // pads already plugged in are announced as added
    return true;
}

void TGamepad::PumpSoon()
{
    // A new device node is readable only once the system has set its rights: look again a
    // little later too.
    for (int delay : {50, 500, 2000})
        QTimer::singleShot(delay, this, [this] { Pump(); });
}

void TGamepad::Pump()
{
    if (!started)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const uint32_t now = Now();
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Add(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Deliver(keys.Control(ControlOf(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN, now));
            break;
        case SDL_CONTROLLERAXISMOTION:
            Deliver(keys.Axis(AxisOf(event.caxis.axis), event.caxis.value, now));
            break;
        default:
            break;
        }
    }
    ArmRepeat();
}

void TGamepad::Add(int joystickIndex)
{
    const int instance = SDL_JoystickGetDeviceInstanceID(joystickIndex);
    for (const auto& pad : pads)
        if (pad->instance == instance)
            return;
    SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
    if (controller == nullptr)
        return;
    auto pad = std::make_unique<TPad>();
    pad->instance = instance;
    pad->controller = controller;
    pad->fd = -1;
    if (const char* path = SDL_GameControllerPath(controller)) {
        pad->fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (pad->fd >= 0) {
            pad->notifier = std::make_unique<QSocketNotifier>(pad->fd, QSocketNotifier::Read);
            const int fd = pad->fd;
            connect(pad->notifier.get(), &QSocketNotifier::activated, this, [this, fd] {
                // Our copy of the device's events only says that there is news; SDL reads its own.
                char discard[1024];
                while (::read(fd, discard, sizeof discard) > 0) {
                }
                Pump();
            });
        }
    }
    pads.push_back(std::move(pad));
}

void TGamepad::Remove(int instance)
{
    const auto it = std::find_if(pads.begin(), pads.end(), [&](const auto& pad) { return pad->instance == instance; });
    if (it == pads.end())
        return;
    (*it)->notifier.reset();
    if ((*it)->fd >= 0)
        ::close((*it)->fd);
    SDL_GameControllerClose((*it)->controller);
    pads.erase(it);
    // A key held on the pad that went must not stay down in the game.
    if (pads.empty())
        Deliver(keys.ReleaseAll());
}

void TGamepad::Deliver(const std::vector<TPadKeyEvent>& events)
{
    for (const TPadKeyEvent& event : events)
        if (sink)
            sink(event);
}

void TGamepad::ArmRepeat()
{
    uint32_t at = 0;
    if (!keys.NextRepeat(at)) {
        repeat.stop();
        return;
    }
    const int32_t wait = static_cast<int32_t>(at - Now());
    repeat.start(std::max(0, wait));
}
