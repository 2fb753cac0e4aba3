// SPDX-License-Identifier: GPL-3.0-or-later
// A pad made by SDL itself (a virtual controller), through the real SDL game-controller layer
// into the game's key handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <SDL.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "app/TForm1.h"
#include "platform/headless/THeadlessPlatform.h"
#include "platform/qt/TGamepad.h"
#include "platform/qt/TMainWindow.h"
#include "platform/qt/TQtPlatform.h"
#include "TWindowApp.h"

namespace {

using E = TPadKeyEvent;

// Drives a virtual SDL controller through TGamepad and checks the key events that come out, and in
// the last test what the game does with them. Plug attaches the device, Button or an axis call
// changes its state, and a Pump lets the pad notice the change and call back. The callback records
// each event in seen and passes it to the window's PadKey once a window exists, so the tests
// without a window look at the bare events. SetUp has to start the pad before Plug is called.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowApp();
        pad = std::make_unique<TGamepad>([this](const E& e) {
            seen.push_back(e);
            if (window)
                window->PadKey(e);
        });
        // Skipping here leaves out the test body, but TearDown still runs; index is then still -1,
        // so it detaches nothing.
        if (!pad->Start())
            GTEST_SKIP() << "no game-controller support in this SDL";
    }
    void TearDown() override
    {
        // The pad goes before the window because its callback uses the window, and the window goes
        // before the platform it was built on.
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
        pad.reset();
        window.reset();
        platform.reset();
    }
    // Plugs in a controller of the standard layout and lets the pad open it.
    SDL_Joystick* Plug()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
            return nullptr;
        // SDL finds a joystick by instance ID only once it has been opened, so without this pump,
        // in which the pad opens the device, the lookup below would return null.
        pad->Pump();
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }
    void Button(SDL_Joystick* joystick, int button, bool down)
    {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        pad->Pump();
    }

    std::unique_ptr<TGamepad> pad;
    std::vector<E> seen;
    int index = -1;
    std::unique_ptr<TQtPlatform> platform;
    std::unique_ptr<TMainWindow> window;
    std::filesystem::path oldDir;
};

TEST_F(GamepadTest, ButtonsAndStickArriveAsKeyDownsAndUps)
{
    SDL_Joystick* joystick = Plug();
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    EXPECT_EQ(pad->Open(), 1);
    const struct {
        int button;
        int key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, vkUp}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, vkDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, vkLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, vkRight},
        {SDL_CONTROLLER_BUTTON_A, vkSpace}, {SDL_CONTROLLER_BUTTON_START, vkEscape},
        {SDL_CONTROLLER_BUTTON_BACK, vkBack}, {SDL_CONTROLLER_BUTTON_Y, 0},
    };
    // A press and its release must give exactly two events, down and then up, neither marked as a
    // repeat. Key 0 marks a button that must give no event.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        seen.clear();
        Button(joystick, c.button, true);
        Button(joystick, c.button, false);
        if (c.key == 0)
            EXPECT_TRUE(seen.empty());
        else
            EXPECT_EQ(seen, std::vector<E>({{c.key, true, false}, {c.key, false, false}}));
    }
    seen.clear();
    // The stick goes fully left and back to the centre, with a pump after each move; with a single
    // pump at the end the pad would find it centred and miss the push.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad->Pump();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad->Pump();
    EXPECT_EQ(seen, std::vector<E>({{vkLeft, true, false}, {vkLeft, false, false}}));
}

TEST_F(GamepadTest, AHeldButtonRepeatsAndUnpluggingLetsGo)
{
    SDL_Joystick* joystick = Plug();
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    Button(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    QElapsedTimer waited;
    waited.start();
    // The repeats come out of Qt's event loop, with no further Pump. The loop ends at the third
    // event and gives up after five seconds.
    while (seen.size() < 3 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], (E{vkRight, true, false}));
    EXPECT_EQ(seen[1], (E{vkRight, true, true}));
    EXPECT_EQ(seen[2], (E{vkRight, true, true}));
    seen.clear();
    SDL_JoystickDetachVirtual(index);
    // Marks the device as gone, so that TearDown does not detach it a second time.
    index = -1;
    pad->Pump();
    EXPECT_EQ(pad->Open(), 0);
    EXPECT_EQ(seen, std::vector<E>({{vkRight, false, false}}));
}

TEST_F(GamepadTest, ThePadPlaysTheGameThroughTheKeyboardsHandlers)
{
    oldDir = std::filesystem::current_path();
    // mkdtemp writes the final name over the X's, so the pattern must be a writable array.
    char pattern[] = "/tmp/quarrendell-pad-XXXXXX";
    const std::string dir = mkdtemp(pattern);
    std::filesystem::current_path(dir);
    std::filesystem::copy_file(std::string(QUARRENDELL_DATA_DIR) + "/delvex.lvl", "delvex.lvl");
    platform = std::make_unique<TQtPlatform>(std::make_unique<TRecordingSoundLib>());
    window = std::make_unique<TMainWindow>(*platform);
    window->show();
    window->activateWindow();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    TForm1& form = window->Form();
    SDL_Joystick* joystick = Plug();
    ASSERT_NE(joystick, nullptr) << SDL_GetError();

    form.Newgame1Click();
    form.gameMode = gmReady;
    Button(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Button(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(form.gameMode, gmPlaying) << "an arrow starts the level, as the key does";
    Button(joystick, SDL_CONTROLLER_BUTTON_START, true);
    Button(joystick, SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_EQ(form.gameMode, gmPaused) << "Start is Esc";
    form.gameMode = gmIdle;

    window.reset();
    platform.reset();
    std::filesystem::current_path(oldDir);
    std::filesystem::remove_all(dir);
}

} // namespace
