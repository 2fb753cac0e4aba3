// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "TAsciiLevel.h"
#include "TFormFixture.h"
#include "app/TMenuStates.h"

namespace {

// The names of the items with the state asked for, separators and submenus left out.
std::string Items(const TMainMenu& menu, bool TMenuItem::*state, bool value)
{
    // The set sorts the names and drops repeats, so a string compared with the result has to list
    // its names in sorted order, whatever their order in the menu.
    std::set<std::string> names;
    // A std::function rather than auto, because the lambda calls itself through the captured
    // reference.
    std::function<void(const std::vector<TMenuItem*>&)> walk = [&](const std::vector<TMenuItem*>& items) {
        for (const TMenuItem* item : items) {
            // A submenu's own state is never reported, only that of the items inside it.
            if (!item->separator && item->items.empty() && item->*state == value)
                names.insert(item->name);
            // Called for leaves as well: their list is empty, so the recursion ends there.
            walk(item->items);
        }
    };
    walk(menu.items);
    std::ostringstream text;
    for (const std::string& name : names)
        text << (text.tellp() > 0 ? " " : "") << name;
    return text.str();
}

// A game of its own for each row, in the fixture's folder.
struct TGame {
    // The order of these members matters: the form holds on to the platform given here, and the
    // router is built from the form's menu and the key sink, so each must exist before the next.
    THeadlessPlatform platform;
    TForm1 form{platform};
    TFormKeySink keys{form};
    TInputRouter input{form.menu, keys};

    explicit TGame(bool soundLibrary = true)
    {
        // Empties the current folder, so a saved game or map file from an earlier row cannot
        // change this one. The fixture must already have moved to its own folder, since whatever
        // is here is deleted.
        for (const auto& entry : std::filesystem::directory_iterator("."))
            std::filesystem::remove_all(entry.path());
        // The handler captures this, so a TGame must stay where it was built and not be copied or
        // moved.
        platform.keyUpHandler = [this](int key) { input.GameKeyUp(key); };
        WriteMapFile("delvex.lvl", {CorridorLevel("P   $   X"), CorridorLevel("P $ X")});
        // Set ahead of FormCreate, so the form starts up on a platform whose sound fails to
        // initialize.
        if (!soundLibrary)
            platform.sound.initializeResult = 0;
        form.FormCreate();
        // A fixed seed makes the random part of play the same on each run.
        form.playLevel.random.Seed(7);
    }
    // Goes through the router, which has both the menu and the form's key sink, so the same helper
    // serves a shortcut such as F5 and the keys of play.
    void Press(int key)
    {
        input.KeyDown(key, ssNone, false);
        input.KeyUp(key, ssNone, false);
    }
    // One turn of the main loop, done by hand. The game advances only in gmPlaying; in the ready
    // or paused state a pass draws and handles messages but runs no tick.
    void Pass()
    {
        form.ComposeFrame();
        if (form.gameMode == gmPlaying)
            form.GameTick();
        // A chosen skin takes effect here, after the frame has been composed, so a test that picks
        // one has to run a pass before it looks at the result.
        if (form.skinChanged == 1)
            form.ApplySkin();
        platform.ProcessMessages();
    }
    // A new game waits in gmReady until a key is pressed; the arrow starts it and the pass runs
    // the first tick.
    void Play()
    {
        form.Newgame1Click();
        Press(vkRight);
        Pass();
    }
    // Needs a game in play. With Lives set to 1, the single life that Backspace gives up is the
    // last, and the game ends.
    void LoseTheLastLife()
    {
        form.gameSK.Lives = 1;
        Press(vkBack);
        Pass();
    }
};

using MenuStatesTest = TFormFixture;

// The items disabled as long as the editor has not been opened. Their order is free, as the test
// sorts the expected names before comparing.
const char* const editorItems =
    "Checklevel1 Checkwithenemies1 Deletelevel1 Savelevel1 Savelevelappendtomapfile1 Showtoolpanel1 "
    "Testcurrentlevel1 Undo1 Redo1 "
    "Copyleveltext1 Pasteleveltext1 Newlevel1 Copylevelatend1 Copylevelto1 Movelevelup1 Moveleveldown1 Levelname1";
// The items that work on the editor's canvas and its map file only; up and down in the editor only
// (this game has no Edit Tools window, so the editor holds no level of the file and offers neither).
const char* const canvasItems = " Undo1 Redo1 Copyleveltext1 Pasteleveltext1 Newlevel1 Copylevelatend1 Copylevelto1"
                                " Movelevelup1 Moveleveldown1 Levelname1";

// Each row: how the game got there, the mode it is then in, and the items that are disabled.
// Every other item is enabled.
struct TMenuCase {
    const char* name;
    std::function<void(TGame&)> steps;
    int mode;
    // Names separated by spaces, in any order.
    std::string disabled;
};

// The mode alone does not decide what is offered. Five rows end in gmReady, yet a plain new game
// disables all the editor's items, a test run leaves checking, saving and deleting enabled, and a
// loaded game leaves only the checks and the test run.
TEST_F(MenuStatesTest, EachModeOffersTheItemsItsWayInLeft)
{
    const std::string editor = editorItems;
    const TMenuCase cases[] = {
        {"start-up", [](TGame&) {}, gmIdle, "Back1 Restartlevel1 " + editor},
        {"new game", [](TGame& t) { t.form.Newgame1Click(); }, gmReady, "Back1 " + editor},
        {"playing", [](TGame& t) { t.Play(); }, gmPlaying, "Back1 " + editor},
        {"paused", [](TGame& t) { t.Play(); t.Press(vkEscape); }, gmPaused, "Back1 " + editor},
        {"game over", [](TGame& t) { t.Play(); t.LoseTheLastLife(); }, gmGameOver, "Back1 " + editor},
        {"its high-score table",
            [](TGame& t) {
                // Space leads from the game's end to the table. Restartlevel1, still enabled at
                // game over, is disabled once the table shows.
                t.Play();
                t.LoseTheLastLife();
                t.Press(vkSpace);
            },
            gmScoreTable, "Back1 Restartlevel1 " + editor},
        {"score during play", [](TGame& t) { t.Play(); t.form.Score1Click(); }, gmScoreTable, editor},
        {"back from the score",
            [](TGame& t) {
                t.Play();
                t.form.Score1Click();
                t.form.Back1Click();
            },
            gmPlaying, "Back1 " + editor},
        {"editor, no game", [](TGame& t) { t.form.StartEditor1Click(); }, gmEditor, "Back1 Moveleveldown1 Movelevelup1 Restartlevel1 Redo1 Undo1"},
        {"editor during a game", [](TGame& t) { t.Play(); t.form.StartEditor1Click(); }, gmEditor, "Moveleveldown1 Movelevelup1 Redo1 Undo1"},
        {"back from the editor",
            [](TGame& t) {
                // Back in play, the editor's items stay enabled, apart from the four for undo,
                // redo and moving levels.
                t.Play();
                t.form.StartEditor1Click();
                t.form.Back1Click();
            },
            gmPlaying, "Back1 Movelevelup1 Moveleveldown1 Redo1 Undo1"},
        {"test run",
            [](TGame& t) {
                t.form.StartEditor1Click();
                t.Press(vkF5);
            },
            gmReady, std::string("Back1 Showtoolpanel1") + canvasItems},
        {"test run lost, started again",
            [](TGame& t) {
                // Starting the test run again must offer the same items as its first start in the
                // row above.
                t.form.StartEditor1Click();
                t.Press(vkF5);
                t.Press(vkRight);
                t.Press(vkBack);
                t.Pass();
                t.Press(vkSpace);
            },
            gmReady, std::string("Back1 Showtoolpanel1") + canvasItems},
        {"saved game loaded after the editor",
            [](TGame& t) {
                // The constructor has emptied the folder, so the row writes the saved game it is
                // about to load.
                TGameSK saved;
                saved.NewGame();
                saved.SaveGame("Ann", TForm1::savedGameName);
                t.form.StartEditor1Click();
                t.form.Loadgame1Click();
            },
            gmReady, std::string("Back1 Deletelevel1 Savelevel1 Savelevelappendtomapfile1 Showtoolpanel1")
                + canvasItems},
        {"new game after the editor",
            [](TGame& t) {
                // Unlike loading a saved game, a new game disables all the editor's items again.
                t.form.StartEditor1Click();
                t.form.Newgame1Click();
            },
            gmReady, "Back1 " + editor},
        {"defaults during play",
            [](TGame& t) {
                // Resetting ends in the score table with Back1 disabled, whereas Score1Click
                // during play leaves Back1 enabled to return to the game.
                t.Play();
                t.form.Resettodefaults1Click();
            },
            gmScoreTable, "Back1 " + editor + " Restartlevel1"},
    };
    for (const TMenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGame game;
        c.steps(game);
        TForm1& form = game.form;
        // Called after the steps, because the states are worked out from the form as they left it.
        UpdateMenuStates(form);
        EXPECT_EQ(form.gameMode, c.mode);
        // Sorted in the same way as in Items, so "Back1 Undo1 Redo1" is compared as "Back1 Redo1
        // Undo1".
        std::set<std::string> want;
        std::istringstream words(c.disabled);
        for (std::string word; words >> word;)
            want.insert(word);
        std::ostringstream joined;
        for (const std::string& name : want)
            joined << (joined.tellp() > 0 ? " " : "") << name;
        EXPECT_EQ(Items(form.menu, &TMenuItem::enabled, false), joined.str());
    }
}

TEST_F(MenuStatesTest, UndoAndRedoAreOfferedWhereTheyHaveAStepToTake)
{
    TGame game;
    TForm1& form = game.form;
    form.StartEditor1Click();
    struct TStep {
        const char* what;
        std::function<void()> act;
        bool undo, redo;
    };
    // The steps run in order on one game, each starting from what the last one left. One brick
    // makes one step: undoing it moves the offer from Undo to Redo, and redoing moves it back.
    // Going to level 2 leaves neither.
    const TStep steps[] = {
        {"nothing changed yet", [] {}, false, false},
        {"a brick put at the cursor", [&] { game.Press(vk5); }, true, false},
        {"taken back", [&] { form.Undo1Click(); }, false, true},
        {"put again", [&] { form.Redo1Click(); }, true, false},
        {"another level of the file", [&] { form.editLevelNumber = 2; }, false, false},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        UpdateMenuStates(form);
        EXPECT_EQ(form.menu.Undo1.enabled, step.undo);
        EXPECT_EQ(form.menu.Redo1.enabled, step.redo);
    }
}

TEST_F(MenuStatesTest, MarksFollowTheChoices)
{
    struct TCase {
        const char* name;
        std::function<void(TGame&)> steps;
        // Compared as written, unlike the disabled lists above, so these names must be kept in
        // sorted order.
        std::string checked;
    };
    const TCase cases[] = {
        {"start-up", [](TGame&) {}, "EnableSound1 English1 Keepgoing1 Pausewheninactive1 Quarrendell1 Showtoolpanel1 Size1x1"},
        {"sound off, Russian, no panel",
            [](TGame& t) {
                t.form.EnableSound1Click();
                t.form.Russian1Click();
                t.form.StartEditor1Click();
                t.form.Showtoolpanel1Click();
            },
            "Keepgoing1 Pausewheninactive1 Quarrendell1 Russian1 Size1x1"},
        {"skin chosen in play shows with its mark",
            [](TGame& t) {
                // The passes are needed because ApplySkin is called from Pass and not by this
                // helper's click.
                t.Play();
                t.form.BlackWhite1Click();
                t.Pass();
                t.Pass();
            },
            "BlackWhite1 EnableSound1 English1 Keepgoing1 Pausewheninactive1 Showtoolpanel1 Size1x1"},
        {"hold to move and a death you can see",
            [](TGame& t) {
                // Holdtomove1 takes the mark from Keepgoing1, as the two are alternatives;
                // Visibledeath1 has a mark of its own.
                t.form.MenuClick(cmdHoldtomove1);
                t.form.MenuClick(cmdVisibledeath1);
            },
            "EnableSound1 English1 Holdtomove1 Pausewheninactive1 Quarrendell1 Showtoolpanel1 Size1x1 Visibledeath1"},
        {"keep going again, the death as drawn",
            [](TGame& t) {
                // The second click on Visibledeath1 clears its mark, while Keepgoing1 takes the
                // mark back from Holdtomove1.
                t.form.MenuClick(cmdHoldtomove1);
                t.form.MenuClick(cmdVisibledeath1);
                t.form.MenuClick(cmdKeepgoing1);
                t.form.MenuClick(cmdVisibledeath1);
            },
            "EnableSound1 English1 Keepgoing1 Pausewheninactive1 Quarrendell1 Showtoolpanel1 Size1x1"},
        {"defaults",
            [](TGame& t) {
                // Skin, language and sound are all moved off their defaults first, so the expected
                // marks, equal to those at start-up, can only come from the reset.
                t.form.NewVorlum1Click();
                t.form.Russian1Click();
                t.form.EnableSound1Click();
                t.form.Resettodefaults1Click();
            },
            "EnableSound1 English1 Keepgoing1 Pausewheninactive1 Quarrendell1 Showtoolpanel1 Size1x1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGame game;
        c.steps(game);
        TForm1& form = game.form;
        UpdateMenuStates(form);
        EXPECT_EQ(Items(form.menu, &TMenuItem::checked, true), c.checked);
    }
}

// The defaults normally turn sound on, so the reset is the step that could wrongly mark the item
// when no sound library was found.
TEST_F(MenuStatesTest, WithoutSoundLibrarySoundStaysOffAndItsItemDisabled)
{
    TGame game(false);
    TForm1& form = game.form;
    form.Resettodefaults1Click();
    UpdateMenuStates(form);
    EXPECT_FALSE(form.menu.EnableSound1.enabled);
    EXPECT_FALSE(form.menu.EnableSound1.checked);
    EXPECT_EQ(form.soundOn, 0);
}

} // namespace
