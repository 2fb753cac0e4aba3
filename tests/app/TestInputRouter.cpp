// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TFormFixture.h"
#include "app/TInputRouter.h"

namespace {

// Writes down every handler call the router makes.
class TRecordingSink : public TKeySink {
public:
    void KeyDown(int key, int shift) override { Add("down", key, shift); }
    void KeyUp(int key, int shift) override { Add("up", key, shift); }
    void KeyPress(char character) override { log.push_back(std::string("press ") + character); }
    void MenuCommand(int command) override { log.push_back("menu " + std::to_string(command)); }
    // The shift state is written only when it is not zero, so key 39 with no modifiers logs "down
    // 39", while key 88 with Ctrl logs "up 88/4". The expected calls in the tables depend on this
    // exact form.
    void Add(const char* what, int key, int shift)
    {
        std::string call = what;
        call += ' ';
        call += std::to_string(key);
        if (shift != 0) {
            call += '/';
            call += std::to_string(shift);
        }
        log.push_back(call);
    }
    std::vector<std::string> log;
};

// An event as the window system would report it. With the defaults, a row may leave out the
// modifiers and the character; a character of 0 means the key types nothing, so no "press" entry
// is expected for it.
struct TSourceEvent {
    enum TKind { down, repeat, up, repeatUp } kind;
    int key;
    int shift = ssNone;
    char character = 0;
};

// The logged calls must equal the whole list in order, so an extra, missing or reordered call
// fails the case. An empty list means the router must swallow everything.
struct TRouteCase {
    const char* name;
    std::vector<TSourceEvent> events;
    std::vector<std::string> calls;
    const char* disable = nullptr; // an item disabled for the case
};

using E = TSourceEvent;

TEST(InputRouter, SourceEventsToHandlerCalls)
{
    const std::string accelerate = "menu " + std::to_string(cmdAccelerate1);
    // A shortcut must match key and modifiers exactly. Ctrl+X (88 with 4) runs its item, but
    // Ctrl+Alt+X matches none and reaches the game as "down 88/6", since 4 and 2 are combined
    // bits.
    const TRouteCase cases[] = {
        {"a game key down, up", {{E::down, vkRight}, {E::up, vkRight}}, {"down 39", "up 39"}},
        {"a letter types its character", {{E::down, vkA, ssNone, 'a'}}, {"down 65", "press a"}},
        {"automatic repeats are further key-downs", {{E::down, vkLeft}, {E::repeat, vkLeft}, {E::repeat, vkLeft}},
            {"down 37", "down 37", "down 37"}},
        {"a repeat's release is dropped", {{E::repeat, vkUp}, {E::repeatUp, vkUp}, {E::up, vkUp}}, {"down 38", "up 38"}},
        {"an enabled shortcut runs its item", {{E::down, vkX, ssCtrl}}, {accelerate}},
        {"a held shortcut runs on every repeat", {{E::down, vkX, ssCtrl}, {E::repeat, vkX, ssCtrl}, {E::repeat, vkX, ssCtrl}},
            {accelerate, accelerate, accelerate}},
        {"a shortcut's release reaches the game", {{E::down, vkX, ssCtrl}, {E::up, vkX, ssCtrl}}, {accelerate, "up 88/4"}},
        {"a disabled item swallows its shortcut", {{E::down, vkX, ssCtrl, 'x'}, {E::repeat, vkX, ssCtrl}}, {},
            "Accelerate1"},
        {"F5 of the disabled test item", {{E::down, vkF5}}, {}, "Testcurrentlevel1"},
        {"F5 once the item is enabled", {{E::down, vkF5}}, {"menu " + std::to_string(cmdTestcurrentlevel1)}},
        {"Shift+F5 starts the editor", {{E::down, vkF5, ssShift}}, {"menu " + std::to_string(cmdStartEditor1)}},
        {"other modifiers make another key", {{E::down, vkF5, ssShift | ssCtrl}, {E::down, vkX, ssCtrl | ssAlt}},
            {"down 116/5", "down 88/6"}},
        {"O belongs to a menu with no command", {{E::down, vkO, ssNone, 'o'}}, {}},
        {"Shift+O is the game's", {{E::down, vkO, ssShift, 'O'}}, {"down 79/1", "press O"}},
        {"Ctrl+S is the sound's, S the game's", {{E::down, vkS, ssCtrl}, {E::down, vkS}},
            {"menu " + std::to_string(cmdEnableSound1), "down 83"}},
        {"F7 loads the game", {{E::down, vkF7}}, {"menu " + std::to_string(cmdLoadgame1)}},
        {"Ctrl+Q is Exit's, Q the game's", {{E::down, vkQ, ssCtrl}, {E::down, vkQ}},
            {"menu " + std::to_string(cmdExit1), "down 81"}},
        {"no key at all", {{E::down, vkNone}, {E::up, vkNone}}, {}},
    };
    for (const TRouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own menu, sink and router; otherwise an item disabled for one row
        // would stay disabled in the next, and the log would carry over.
        TMainMenu menu;
        if (c.disable)
            menu.Find(c.disable)->enabled = false;
        TRecordingSink sink;
        TInputRouter router(menu, sink);
        for (const TSourceEvent& e : c.events) {
            // A press and its repeats share one call and differ only in the flag, as the two kinds
            // of release do. For key 38, repeat, repeatUp and up must give only "down 38", "up
            // 38".
            if (e.kind == E::down || e.kind == E::repeat)
                router.KeyDown(e.key, e.shift, e.kind == E::repeat, e.character);
            else
                router.KeyUp(e.key, e.shift, e.kind == E::repeatUp);
        }
        EXPECT_EQ(sink.log, c.calls);
    }
}

TEST(InputRouter, ShortcutTexts)
{
    // For a refused text the key and shift are placeholders and are not compared.
    struct TCase {
        const char* text;
        bool ok;
        int key, shift;
    };
    // Refused are an empty text, a function key out of range, an unknown modifier, a modifier with
    // no key after it, and a lower-case letter. Of two modifiers the bits are joined.
    for (const TCase& c : {TCase{"Ctrl+N", true, vkN, ssCtrl}, TCase{"Shift+F5", true, vkF5, ssShift},
             TCase{"F12", true, vkF12, ssNone}, TCase{"O", true, vkO, ssNone}, TCase{"Alt+Ctrl+7", true, vk7, ssAlt | ssCtrl},
             TCase{"", false, 0, 0}, TCase{"F13", false, 0, 0}, TCase{"Hyper+N", false, 0, 0}, TCase{"Ctrl+", false, 0, 0},
             TCase{"o", false, 0, 0}}) {
        // Zero is a valid shift state, so starting from -1 shows whether the parser really wrote
        // both results.
        int key = -1, shift = -1;
        EXPECT_EQ(ParseShortcut(c.text, key, shift), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(key, c.key) << c.text;
            EXPECT_EQ(shift, c.shift) << c.text;
        }
    }
}

class InputRouterFormTest : public TFormFixture {};

// The releases a death posts come back through the event queue and the router, in order.
TEST_F(InputRouterFormTest, PostedReleasesComeThroughTheRouter)
{
    TRecordingSink sink;
    TInputRouter router(form.menu, sink);
    // The handler holds the router by reference, so messages may be processed only while this
    // test's locals exist.
    platform.keyUpHandler = [&](int key) { router.KeyUp(key, ssNone, false); };
    form.ReleaseArrowKeys();
    // Nothing may arrive yet: the releases wait in the queue until ProcessMessages hands them to
    // the handler above.
    EXPECT_TRUE(sink.log.empty());
    platform.ProcessMessages();
    EXPECT_EQ(sink.log, (std::vector<std::string>{"up 38", "up 40", "up 39", "up 37"}));
}

// The router in front of the real handlers: a held Ctrl+X keeps speeding the game up.
TEST_F(InputRouterFormTest, HeldAccelerateKeepsSpeedingUp)
{
    TFormKeySink keys(form);
    TInputRouter router(form.menu, keys);
    const int delay = form.frameDelay;
    router.KeyDown(vkX, ssCtrl, false);
    for (int i = 0; i < 4; ++i)
        router.KeyDown(vkX, ssCtrl, true);
    // One press and four repeats make five runs of the item at 5 each, hence 25.
    EXPECT_EQ(form.frameDelay, delay - 25);
    // The mode is set by hand so that the arrow below steers the hero without starting a level
    // first.
    form.gameMode = gmPlaying;
    router.KeyDown(vkLeft, ssNone, false);
    EXPECT_EQ(form.hero.dirFav, dirLeft);
}

} // namespace
