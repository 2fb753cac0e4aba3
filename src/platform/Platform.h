// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/TSoundLib.h"
#include "view/TSurface.h"

enum TMsgIcon { mbIconNone, mbIconError, mbIconWarning, mbIconQuestion, mbIconInformation };
// mbNoYes asks Yes or No with No as the default answer, for questions whose Yes destroys.
enum TMsgButtons { mbOK, mbYesNo, mbNoYes, mbYesNoCancel };
enum TModalResult { mrNone = 0, mrOK = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// What the New Game dialog shows and gives back. Texts are Windows-1251.
struct TNewGameDialogData {
    std::string caption;
    std::string label;
    std::string name; // in and out, at most 29 characters
};

// What the Game setup dialog shows and gives back.
struct TGameSetupDialogData {
    std::string caption;
    std::string mapLabel;
    std::string wallsCaption;
    std::string treasureCaption;
    std::vector<std::string> mapFiles; // sorted
    std::string mapText;
    int selected = -1;            // out: index into mapFiles, -1 when none is selected
    bool showDestroyedWalls = false;   // in and out
    bool enemiesCrossTreasure = false; // in and out
};

struct TAboutDialogData {
    std::string caption;
    std::string authorLine;
    std::string comment;
    std::string url;   // the page the link opens, UTF-8
    std::string email; // empty: the game has no address to write to
    std::string noViewer; // shown with the manual's place when nothing can open the link
};

// What the level check's boxes show. Texts are Windows-1251.
struct TCheckDialogData {
    std::string caption;
    std::string working; // while the check runs
    std::string cancel;
    std::string watch;
    // When not empty, the answer of a win offers this button too: the way played with the
    // level's enemies (chkEnemies).
    std::string enemies;
    // Asked on the window's thread while the check runs: the work done so far, 0 to 1000; true
    // once the answer is in.
    std::function<bool(int& permille)> poll;
};

// A choice from a list, as the editor asks for another map file. Texts are Windows-1251.
struct TChoiceDialogData {
    std::string caption;
    std::string label;
    std::string cancel; // the Cancel button's text in the player's language
    std::vector<std::string> items;
    int selected = -1; // in and out: index into items
};

// A line of text to type, as the editor asks for a level's name. Texts are Windows-1251.
struct TTextDialogData {
    std::string caption;
    std::string label;
    std::string cancel; // the Cancel button's text in the player's language
    std::string text; // in and out
    int maxLength = 80;
};

// What the practice list shows: a level each, its picture and its line (Windows-1251).
struct TPracticeDialogData {
    struct TItem {
        std::string text;
        TSurface picture; // the level's play field, smaller
    };
    std::string caption;
    std::string play;
    std::string cancel;
    std::vector<TItem> items;
    int selected = 0; // in and out: the index of the level to play
};

// File > Replays...: the kept replays, newest first, and what the player chose to do. Texts are
// Windows-1251; file names are the file system's bytes.
enum TReplaysChoice { rpClose = 0, rpWatch, rpDelete, rpSaveAs, rpOpen };
struct TReplaysDialogData {
    static constexpr int columns = 6; // date, map file, player, levels, score, length
    struct TRow {
        std::string cells[columns];
        bool best = false; // the best game of its map file
        std::string fileName;
    };
    std::string caption;
    std::string headings[columns];
    std::string best; // what marks a map file's best game
    std::vector<TRow> rows;
    std::string watch, remove, saveAs, open, close;
    bool canWatch = true;
    std::string noWatch; // why Watch is not offered, shown when it is not
    int selected = 0;       // in and out: the row
    int choice = rpClose;   // out
    std::string fileName;   // out: where Save as writes, what Open reads
};

// The small window beside the play field while a replay is watched. Texts are Windows-1251.
enum TReplayToolsButton { rtPause = 1, rtSlower, rtFaster, rtStep, rtStop };
struct TReplayToolsData {
    bool shown = false;
    std::string caption;
    std::string position; // "Tick 120 of 5400"
    std::string speed;    // "Speed: 2x"
    std::string state;    // playing, paused, the end
    std::string keys;     // the keys that steer the replay
    int permille = 0;     // how far the replay has got, 0 to 1000
    std::string pause, slower, faster, step, stop;
    bool operator==(const TReplayToolsData&) const = default;
};

// What How to play shows and the choices it offers. Texts are Windows-1251.
struct THowToPlayData {
    std::string caption;
    std::string goal;
    std::string keysHeading;
    std::vector<std::pair<std::string, std::string>> keys; // key, what it does
    std::string rules; // a rule a line
    std::string choicesHeading;
    std::string controls;
    std::string keepGoing, keepGoingHelp;
    std::string holdToMove, holdToMoveHelp;
    std::string visibleDeath, visibleDeathHelp;
    bool holdToMoveChosen = false;   // in and out
    bool visibleDeathChosen = false; // in and out
};

// The Keys window: a row an action with its key and its pad control. The game answers each
// key pressed for a row and each Defaults; the window then shows rows and message anew.
// Texts are Windows-1251; keys cross as virtual-key codes.
struct TKeysDialogData {
    std::string caption;
    std::string actionHeader, keyHeader, padHeader;
    std::string change, defaults, ok, cancel;
    struct TRow {
        std::string action, key, pad;
    };
    std::vector<TRow> rows;
    std::string message; // why the last key was refused, or what it now does
    std::string chordRefused; // shown for a key pressed with Ctrl or Alt held
    // The prompt while the window waits for the row's new key.
    std::function<std::string(int row)> prompt;
    // A key pressed for a row: true when it is the row's key now.
    std::function<bool(int row, int key)> press;
    std::function<void()> reset;
};

// How the level check's answer was left.
enum TCheckChoice { chkCancelled = 0, chkClosed = 1, chkWatch = 2, chkEnemies = 3 };

// The one interface through which the game reaches the window system, the clock and sound.
class TPlatform {
public:
    virtual ~TPlatform() = default;

    // Milliseconds, wrapping at 2^32.
    virtual uint32_t GetTickCount() = 0;
    // Deliver every pending event; handlers of the game may run inside.
    virtual void ProcessMessages() = 0;
    // Sleep until an event arrives or timeoutMs have passed since the latest GetTickCount,
    // then deliver what came. With waitForever only an event ends the sleep.
    virtual void WaitForEvents(uint32_t timeoutMs) = 0;
    static constexpr uint32_t waitForever = 0xFFFFFFFF;

    // Show a finished 480 x 440 frame.
    virtual void Present(const TSurface& frame) = 0;
    // The same, for a frame that differs from the one presented before only inside the given
    // rectangles (frame pixels); the window need repaint no more than those.
    virtual void PresentChanges(const TSurface& frame, const TRect* /*changed*/, int /*count*/) { Present(frame); }
    // Ask for a repaint; the game's FormPaint runs later.
    virtual void Invalidate() = 0;

    virtual void SetTimerEnabled(bool enabled) = 0;
    // A key release that reaches FormKeyUp later, through the event queue.
    virtual void PostKeyUp(int key) = 0;

    virtual int MessageBox(const std::string& caption, const std::string& text, TMsgIcon icon, TMsgButtons buttons) = 0;
    virtual bool RunNewGameDialog(TNewGameDialogData& data) = 0;
    virtual bool RunGameSetupDialog(TGameSetupDialogData& data) = 0;
    virtual void RunAboutDialog(const TAboutDialogData& data) = 0;
    // Asks for one of the items; false when the player cancels or nothing is chosen.
    virtual bool RunChoiceDialog(TChoiceDialogData& data) = 0;
    // Asks for a line of at most maxLength characters; false when the player cancels.
    virtual bool RunTextDialog(TTextDialogData& data) = 0;
    // Shows the Keys window until OK (true) or Cancel (false).
    virtual bool RunKeysDialog(TKeysDialogData& /*data*/) { return false; }
    // Shows the check working until poll says it is done (true), keeping the windows
    // responsive; Esc or Cancel leave it at once (false).
    virtual bool RunCheckProgress(const TCheckDialogData& data) = 0;
    // The answer, with OK, and Watch when there is a route to watch. chkClosed or chkWatch.
    virtual int RunCheckAnswer(const TCheckDialogData& data, const std::string& answer, bool canWatch) = 0;

    // Shows a note over the play field (a lesson's name and hint), the keys still going to the
    // game, until HideNote. Texts are Windows-1251. rowWeights, one a level row, say how much
    // each row holds that the player must see: the note goes where it covers least.
    virtual void ShowNote(const std::string& /*caption*/, const std::string& /*text*/,
        const std::vector<int>& /*rowWeights*/) {}
    virtual void HideNote() {}
    // How to play, modal; true when it was closed with OK, and the choices are then the player's.
    virtual bool RunHowToPlay(THowToPlayData& /*data*/) { return false; }
    // The practice list, modal; true when a level was chosen to play.
    virtual bool RunPracticeDialog(TPracticeDialogData& /*data*/) { return false; }
    // The list of kept replays, modal; the choice comes back in data.
    virtual void RunReplaysDialog(TReplaysDialogData& data) { data.choice = rpClose; }
    // Shows, updates or (shown false) hides the replay's tool window, never over the play
    // field; its buttons run TForm1::ReplayToolsClick.
    virtual void ShowReplayTools(const TReplayToolsData& /*data*/) {}

    virtual void ShowEditTools(bool show) = 0;
    virtual bool EditToolsShown() = 0;

    // The text on the system clipboard in Windows-1251 (a character it cannot hold becomes
    // '?'); empty when the clipboard holds no text.
    virtual std::string ClipboardText() = 0;
    // Puts a Windows-1251 text on the system clipboard in place of what it held.
    virtual void SetClipboardText(const std::string& text) = 0;

    virtual void OpenUrl(const std::string& url) = 0;
    // The game's own manual installed with it, as a file:// address; empty when it is missing.
    virtual std::string ManualUrl() = 0;
    virtual void GetWindowPos(int& left, int& top) = 0;
    virtual void SetWindowPos(int left, int top) = 0;
    // False when the window stays open: the player kept it at the question before closing.
    virtual bool CloseMainWindow() = 0;
    // Carry out a command of the window's own (its size, fullscreen); the game's state is untouched.
    virtual void WindowCommand(int /*command*/) {}

    // True while a menu of the main window is open: play holds until it closes.
    virtual bool MenuOpen() { return false; }

    virtual TSoundLib& Sound() = 0;
};
