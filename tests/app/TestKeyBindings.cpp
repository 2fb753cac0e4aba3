// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TAsciiLevel.h"
#include "TFormFixture.h"
#include "app/TKeyBindings.h"
#include "files/TShellSettings.h"
#include "view/TCp1251.h"
#include "view/TUiStrings.h"

namespace {

// One attempt to bind a key, starting from the default bindings. The reason is filled in for a
// success too, where it announces the new key.
struct TBindCase {
    TGameAction action;
    int key;
    TKeyRefusal answer;
    const char* reason; // in English
};

// Each row: an action, the key pressed for it in the Keys window, whether it is taken and why not.
TEST(KeyBindings, AKeyIsTakenUnlessTheMenuOrAnotherActionHasItOrItIsNoKey)
{
    const TMainMenu menu;
    const TBindCase cases[] = {
        {TGameAction::dig, vkZ, TKeyRefusal::none, "The key for \"Dig\" is now Z."},
        {TGameAction::dig, vkSpace, TKeyRefusal::none, "The key for \"Dig\" is now Space."},
        {TGameAction::left, vkA, TKeyRefusal::none, "The key for \"Run left\" is now A."},
        // Ctrl+S is the menu's; S alone is not.
        {TGameAction::down, vkS, TKeyRefusal::none, "The key for \"Climb down\" is now S."},
        {TGameAction::giveUp, vkF2, TKeyRefusal::none, "The key for \"Give up the life\" is now F2."},
        {TGameAction::pause, vkNumpad5, TKeyRefusal::none, "The key for \"Pause\" is now Num5."},
        {TGameAction::dig, vkLeft, TKeyRefusal::otherAction, "Left arrow is already the key for \"Run left\"."},
        {TGameAction::up, vkEscape, TKeyRefusal::otherAction, "Esc is already the key for \"Pause\"."},
        {TGameAction::left, vkF7, TKeyRefusal::menuShortcut, "F7 is the shortcut of the menu item \"Load game\"."},
        // A disabled item takes its shortcut as well.
        {TGameAction::dig, vkF5, TKeyRefusal::menuShortcut,
            "F5 is the shortcut of the menu item \"Test current level\"."},
        {TGameAction::dig, vkO, TKeyRefusal::menuShortcut, "O is the shortcut of the menu item \"Options\"."},
        {TGameAction::pause, vkShift, TKeyRefusal::unusable, "? cannot be a game key."},
        {TGameAction::pause, vkControl, TKeyRefusal::unusable, "? cannot be a game key."},
        {TGameAction::dig, vkOther, TKeyRefusal::unusable, "? cannot be a game key."},
        {TGameAction::dig, vkNone, TKeyRefusal::unusable, "? cannot be a game key."},
    };
    for (const TBindCase& c : cases) {
        SCOPED_TRACE(c.reason);
        // Fresh bindings for each row, or a key taken earlier, such as Z for dig, would change
        // later answers.
        TKeyBindings bindings;
        // Reason is asked before Bind changes anything, so it has to foresee the outcome against
        // the same bindings that Bind will judge. The final 0 selects English.
        EXPECT_EQ(bindings.Reason(c.action, c.key, menu, 0), c.reason);
        EXPECT_EQ(bindings.Bind(c.action, c.key, menu), c.answer);
        // A refusal must leave the action on its default key: after F7 is refused for left, left
        // still has the key from its action row.
        EXPECT_EQ(bindings.KeyOf(c.action), c.answer == TKeyRefusal::none ? c.key : ActionRow(c.action).gameKey);
    }
}

TEST(KeyBindings, TheReasonSpeaksThePlayersLanguage)
{
    const TMainMenu menu;
    const TKeyBindings bindings;
    // The interface texts are held in code page 1251, so they are converted before being compared
    // with the UTF-8 literals here. Language 1 is Russian.
    EXPECT_EQ(TCp1251::ToUtf8(bindings.Reason(TGameAction::dig, vkLeft, menu, 1)),
        "Стрелка влево уже назначена для «Бежать влево».");
    EXPECT_EQ(TCp1251::ToUtf8(PressPrompt(TGameAction::pause, 1)), "Нажмите новую клавишу для «Пауза».");
}

// In play a bound key is its action; an action's old key, once another has it, is any other key.
TEST(KeyBindings, PlayersKeysBecomeTheActionsKeys)
{
    const TMainMenu menu;
    TKeyBindings bindings;
    ASSERT_EQ(bindings.Bind(TGameAction::dig, vkZ, menu), TKeyRefusal::none);
    ASSERT_EQ(bindings.Bind(TGameAction::pause, vkP, menu), TKeyRefusal::none);
    // Two actions that swap their keys, through a spare key.
    ASSERT_EQ(bindings.Bind(TGameAction::left, vkQ, menu), TKeyRefusal::none);
    // The left arrow is free only because left has just moved to Q; without that step this would
    // be refused as another action's key. The next line then takes the right arrow, which this one
    // gave up.
    ASSERT_EQ(bindings.Bind(TGameAction::right, vkLeft, menu), TKeyRefusal::none);
    ASSERT_EQ(bindings.Bind(TGameAction::left, vkRight, menu), TKeyRefusal::none);
    // Each row pairs the pressed key with the key the game sees. Space was dig's and nobody took
    // it over, so it becomes vkOther; the left arrow now runs right, so it becomes vkRight. Q,
    // which ended up belonging to no action, passes unchanged.
    const struct {
        int key;
        int game;
    } cases[] = {
        {vkZ, vkSpace}, {vkSpace, vkOther}, {vkP, vkEscape}, {vkEscape, vkOther}, {vkLeft, vkRight},
        {vkRight, vkLeft}, {vkUp, vkUp}, {vkBack, vkBack}, {vkQ, vkQ}, {vkF3, vkF3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bindings.GameKey(c.key), c.game) << c.key;
}

TEST(KeyBindings, TheSettingsKeepAWholeSetAndTheOtherLines)
{
    const TMainMenu menu;
    TShellSettings settings;
    // Left and right are swapped in the file with no spare key. Taken line by line,
    // "key.left=Right" would clash with the default of right, so the set has to be judged as a
    // whole.
    settings.Parse("scale=2\nsomeone.else=7\nkey.dig=Z\nkey.left=Right\nkey.right=Left\n");
    TKeyBindings read;
    read.Read(settings, menu);
    EXPECT_EQ(read.KeyOf(TGameAction::dig), vkZ);
    EXPECT_EQ(read.KeyOf(TGameAction::left), vkRight);
    EXPECT_EQ(read.KeyOf(TGameAction::right), vkLeft);
    // An action with no line in the settings keeps its default key.
    EXPECT_EQ(read.KeyOf(TGameAction::pause), vkEscape);

    read.Bind(TGameAction::pause, vkNumpad0, menu);
    // Write goes into the settings that were parsed above, so the scale and the unknown line must
    // survive beside the keys.
    read.Write(settings);
    TShellSettings again;
    // The round trip goes through the text, as a saved file would, and not through the object in
    // memory.
    again.Parse(settings.Text());
    EXPECT_EQ(again.scale, 2);
    std::string other;
    ASSERT_TRUE(again.Find("someone.else", other));
    EXPECT_EQ(other, "7");
    TKeyBindings back;
    back.Read(again, menu);
    EXPECT_EQ(back, read);

    // A set the menu or the actions would not allow is not taken at all.
    for (const char* text : {"key.dig=F7\n", "key.dig=Left\n", "key.dig=Shift\n", "key.dig=nothing\n", "key.dig=\n"}) {
        TShellSettings bad;
        // A valid line for pause comes before each bad one. The result must still equal the
        // defaults, so one bad line also discards the good one: "key.dig=Left" clashes with the
        // default of left, and P is then not taken for pause either.
        bad.Parse(std::string("key.pause=P\n") + text);
        TKeyBindings b;
        b.Read(bad, menu);
        EXPECT_EQ(b, TKeyBindings()) << text;
    }
}

TEST(KeyBindings, EveryNamedKeyReadsBackByItsName)
{
    // Counts the keys that were really checked; without it the loop would pass even if no key had
    // a name.
    int named = 0;
    for (int key = 1; key < vkOther; ++key) {
        const std::string name = KeyFileName(key);
        if (name.empty())
            continue;
        ++named;
        EXPECT_EQ(KeyOfFileName(name), key) << name;
    }
    // The sum is 58, so at least 59 keys must have a name.
    EXPECT_GT(named, 26 + 10 + 12 + 10);
    // Modifiers cannot be game keys, so their names must not read back as keys from a settings
    // file.
    for (const char* modifier : {"Shift", "Ctrl", "Alt", ""})
        EXPECT_EQ(KeyOfFileName(modifier), vkNone) << modifier;
}

// The game played through the router with keys of the player's.
class RemappedPlayTest : public TFormFixture {
protected:
    void SetUp() override
    {
        TFormFixture::SetUp();
        WriteMapFile("delvex.lvl", {CorridorLevel("P $  H  $  X"), CorridorLevel("P $ X")});
        form.FormCreate();
        // A fixed seed makes whatever the level draws at random the same on every run.
        form.playLevel.random.Seed(7);
        // Only the first pair spells out its type; the other braces are converted to it. The up
        // and down actions keep their default keys.
        for (auto [action, key] : {std::pair{TGameAction::left, vkA}, {TGameAction::right, vkD},
                 {TGameAction::dig, vkZ}, {TGameAction::pause, vkP}, {TGameAction::giveUp, vkF2}})
            ASSERT_EQ(form.keyBindings.Bind(action, key, form.menu), TKeyRefusal::none);
    }
    // A full press and release through the router, so the player's bindings apply, unlike a direct
    // call to the form's handlers.
    void Press(int key)
    {
        input.KeyDown(key, ssNone, false);
        input.KeyUp(key, ssNone, false);
    }
    void Pass() { form.LoopPass(true); }
};

TEST_F(RemappedPlayTest, TheNewKeysPlayInEveryModeAndTheOldOnesNoLonger)
{
    form.Newgame1Click();
    Press(vkRight); // no longer an arrow of the game's: the level waits
    EXPECT_EQ(form.gameMode, gmReady);
    Press(vkD);
    EXPECT_EQ(form.gameMode, gmPlaying);
    for (int i = 0; i < 8; ++i)
        Pass();
    const int x = form.hero.posX;
    EXPECT_GT(x, 0);

    // Pause has moved to P, so Escape reaches the game as vkOther and must not stop play.
    input.KeyDown(vkEscape, ssNone, false);
    EXPECT_EQ(form.gameMode, gmPlaying);
    input.KeyDown(vkP, ssNone, false);
    EXPECT_EQ(form.gameMode, gmPaused);
    Press(vkSpace); // Space no longer digs, so it no longer resumes
    EXPECT_EQ(form.gameMode, gmPaused);
    Press(vkA); // resumes, as the arrow it stands for does
    EXPECT_EQ(form.gameMode, gmPlaying);
    // No pass runs between the two readings of the position, so x2 is where the hero stood on
    // resuming. The passes after the next press of A must bring the hero to the left of it.
    const int x2 = form.hero.posX;
    Press(vkA);
    for (int i = 0; i < 8; ++i)
        Pass();
    EXPECT_GE(x2, x);
    EXPECT_LT(form.hero.posX, x2);

    // Backspace must cost no life now that giving up is on F2; F2 must cost exactly one and leave
    // the level waiting for a key.
    const int lives = form.gameSK.Lives;
    Press(vkBack);
    EXPECT_EQ(form.gameSK.Lives, lives);
    Press(vkF2);
    EXPECT_EQ(form.gameSK.Lives, lives - 1);
    EXPECT_EQ(form.gameMode, gmReady);
}

TEST_F(RemappedPlayTest, TheEditorKeepsItsKeysAndThePadItsControls)
{
    form.StartEditor1Click();
    const int col = form.editLevel.cursorCol;
    // Right is bound to D here, so in play this arrow would do nothing. That the cursor still
    // moves by one column shows that the editor gets its keys untranslated.
    Press(vkRight);
    EXPECT_EQ(form.editLevel.cursorCol, col + 1);
    Press(vkA); // the editor's own meaning of A, not the hero's
    EXPECT_EQ(form.gameMode, gmEditor);

    form.Newgame1Click();
    // The pad gives the action itself, whatever key the player chose for it.
    input.GameKeyDown(TPadKeys::KeyOf(TPadControl::DpadRight));
    // GameKeyDown and GameKeyUp skip the player's bindings. Sent through KeyDown, the right
    // arrow's key would no longer count as right and the level would go on waiting.
    input.GameKeyUp(TPadKeys::KeyOf(TPadControl::DpadRight));
    EXPECT_EQ(form.gameMode, gmPlaying);
    EXPECT_EQ(form.command.direction, dirRight);
}

// Posted releases are in the actions' own keys already: translated again, the release of Up
// would become that of the action whose key the player made Up.
TEST(KeyBindings, PostedReleasesAreNotTranslatedAgain)
{
    // A sink with real bindings, which the router consults through GameKey before it passes a key
    // on. The log therefore shows the actions' keys and not the pressed ones.
    struct TSink : TKeySink {
        void KeyDown(int key, int) override { log.push_back("down " + std::to_string(key)); }
        void KeyUp(int key, int) override { log.push_back("up " + std::to_string(key)); }
        void KeyPress(char) override {}
        void MenuCommand(int) override {}
        int GameKey(int key) override { return bindings.GameKey(key); }
        TKeyBindings bindings;
        std::vector<std::string> log;
    } sink;
    const TMainMenu menu;
    ASSERT_EQ(sink.bindings.Bind(TGameAction::up, vkW, menu), TKeyRefusal::none);
    // Up has to move to W first, since until then the up arrow is its key and would be refused to
    // left.
    ASSERT_EQ(sink.bindings.Bind(TGameAction::left, vkUp, menu), TKeyRefusal::none);
    TInputRouter router(menu, sink);
    router.KeyDown(vkUp, ssNone, false);
    router.KeyUp(vkUp, ssNone, false);
    // The same key by two routes: KeyUp translates the up arrow to left's key and logs "up 37",
    // while GameKeyUp passes it as it is and logs "up 38".
    router.GameKeyUp(vkUp);
    const std::vector<std::string> want = {"down 37", "up 37", "up 38"};
    EXPECT_EQ(sink.log, want);
}

TEST_F(RemappedPlayTest, TheKeysWindowShowsTheTableAndOKKeepsTheChange)
{
    // Each queued function plays the user in the next Keys window: it works on the dialog's data,
    // and its result is OK when true and Cancel when false.
    platform.keysAnswers.push_back([](TKeysDialogData& d) {
        EXPECT_EQ(d.rows.size(), static_cast<std::size_t>(actionCount));
        EXPECT_EQ(d.rows[4].action, "Dig");
        EXPECT_EQ(d.rows[4].key, "Z");
        EXPECT_EQ(d.rows[4].pad, "Lower face button (A)");
        // A refused press returns false and leaves its explanation in the message for the window
        // to show.
        EXPECT_FALSE(d.press(4, vkA));
        EXPECT_EQ(d.message, "A is already the key for \"Run left\".");
        // X alone is free, because the menu's shortcut is Ctrl+X. The row must show the new key at
        // once, before OK is chosen.
        EXPECT_TRUE(d.press(4, vkX));
        EXPECT_EQ(d.rows[4].key, "X");
        return true;
    });
    form.Keys1Click();
    EXPECT_EQ(form.keyBindings.KeyOf(TGameAction::dig), vkX);

    platform.keysAnswers.push_back([](TKeysDialogData& d) {
        // Reset changes what the window shows, but after Cancel dig must still be on X, so the
        // dialog works on a copy of the bindings.
        d.reset();
        EXPECT_EQ(d.rows[0].key, "Left arrow");
        return false; // Cancel
    });
    form.Keys1Click();
    EXPECT_EQ(form.keyBindings.KeyOf(TGameAction::dig), vkX);

    platform.keysAnswers.push_back([](TKeysDialogData& d) {
        d.reset();
        return true;
    });
    form.Keys1Click();
    // Reset followed by OK brings back the whole default set, including the keys bound in SetUp
    // and not just dig.
    EXPECT_EQ(form.keyBindings, TKeyBindings());
}

} // namespace
