// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "app/TGameState.h"
#include "files/TReplay.h"
#include "editor/TEditHistory.h"
#include "editor/TLevelCheck.h"
#include "files/TLevelProgress.h"
#include "platform/Platform.h"
#include "platform/TVirtualKey.h"

// The main window's logic: owns the game state and runs every handler.
class TForm1 : public TGameState {
public:
    explicit TForm1(TPlatform& platform);
    // A game that plays where no one looks (a replay checked, a level played with its enemies):
    // on the heap, its picture and strips ready, silent.
    static std::unique_ptr<TForm1> Unseen(TPlatform& platform);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    TPlatform& platform;

    // Life cycle.
    void FormCreate();
    void FormClose();
    void Exit1Click();
    bool FormCloseQuery();
    void PrepareDrawContexts();

    // Main loop and timing.
    void Timer1Timer();
    int MainLoop();
    // One pass of the main loop: when a frame is due, the picture, the watched route's presses,
    // the tick while playing and the strips of a changed skin; then every pending event. The
    // loop and every test that drives the game call it.
    void LoopPass(bool frameDue);
    // Paused, and a look at the picture finds nothing to draw: the loop may sleep until an event.
    bool PausedAndDrawn();
    // Every picture drawn whole, as after a skin change: the reference a test compares the
    // redraw of changed cells with.
    bool composeWhole = false;
    void Accelerate1Click();
    void SlowDown1Click();
    void FormPaint();

    // Keys.
    void FormKeyDown(int key, int shift);
    void FormKeyUp(int key, int shift);
    void FormKeyPress(char character);

    // The game's actions, once the rules of the keys (mode, the death sound, the start of a
    // level) have taken them: each fills the pending command, and the wanted direction and the
    // dig are also set at once, as the key always set them. Whatever binds a key or a control
    // to an action calls these.
    void TakeDirection(int direction);
    void TakeDig();
    void TakeGiveUp();
    // Plays one recorded command as the game took it: its lives given up, then, while the
    // game goes on, the tick with its direction and dig.
    void ReplayCommand(const TPlayCommand& recorded);
    // The game in play as it was played, from New game, Load game or a test run on.
    TPlayRecord playRecord;

    // Every game from New game and Load game is recorded as it is played and kept when it ends
    // (TReplayShelf); keptReplayName is the file the last one went to.
    TReplay replay;
    TReplayRecorder recorder;
    std::string keptReplayName;
    // While a replay is watched or checked, the levels come from it and nothing is written.
    TReplayCursor* replaySource = nullptr;
    bool replayDeparted = false; // the replay asked for something its game did not do
    // Play as the replay's game started, its items to come from the cursor.
    void BeginReplay(const TReplay& source, TReplayCursor& cursor);
    // Plays the replay's next item: a tick, lives given up, a change of speed or options, a
    // check of play; replayDeparted tells when play went another way than recorded.
    TReplayItem ReplayNext();
    void EndReplaySource();

    // File > Replays...: the kept replays, to watch, delete, save elsewhere or open from anywhere.
    void Replays1Click();
    // Watches a replay in the play field: only while no game is running. Leaving it in any way
    // puts back what was there before (the mode, play, the speed).
    bool WatchReplay(TReplay source);
    void EndReplayWatch();
    // The replay tool window's buttons.
    void ReplayToolsClick(int button);
    struct TReplayWatch {
        bool active = false;
        TReplay replay;
        TReplayCursor cursor;
        int speed = 0;       // -1 half, 0 as played, 1 twice, 2 four times as fast
        bool paused = false;
        bool step = false;   // one tick while paused
        bool ended = false;
        bool departed = false;
        bool halfFrame = false;
        uint32_t waitLeft = 0; // frames of a recorded wait still to show
        // What watching put aside.
        TPlayState playBefore;
        int32_t modeBefore = gmIdle;
        int32_t frameDelayBefore = 76;
        int32_t recordRowBefore = -1;
        bool editToolsBefore = false;
    };
    TReplayWatch replayWatch;

    // Sound.
    void EnableSound1Click();
    void PlaySound(int index);

    // Level flow.
    void Newgame1Click();
    void Loadgame1Click();
    void Restartlevel1Click();
    void Back1Click();
    void Score1Click();
    void GameTick();
    void ComposeFrame();

    // Options.
    void English1Click();
    void Russian1Click();
    void Quarrendell1Click();
    void NewVorlum1Click();
    void BlackWhite1Click();
    void ApplySkin();
    void Gamesetup1Click();
    // The map files of the working folder (the pattern *.lvl in any case), sorted by name as a
    // file list is read; only regular files and links to them.
    static std::vector<std::string> MapFilesHere();
    void Resettodefaults1Click();

    // Settings file.
    int ReadSettings();
    void WriteSettings();
    // A settings file that is there but cannot be read is no first start: the saved game is
    // then kept (removeSavedGame false).
    void SetDefaults(int fromMenu, bool removeSavedGame = true);

    // Editor.
    void StartEditor1Click();
    void DrawEditor();
    void EditorKeyDown(int key);
    // Mouse on the play field, in client pixels.
    void PaintBox1MouseDown(int x, int y);
    void PaintBox1MouseMove(int x, int y);
    void PaintBox1MouseUp(int x, int y);
    void Savelevel1Click();
    void Savelevelappendtomapfile1Click();
    void Deletelevel1Click();
    void Showtoolpanel1Click();
    void Testcurrentlevel1Click();
    // Checks the level on the canvas off the window's thread and shows the answer; from there
    // the route found can be watched.
    void Checklevel1Click();
    // Plays the checked route as a test run without enemies; any key ends it.
    void StartWatch();
    void EndWatch();
    // Before a tick of a watched run: the route's presses due now.
    void WatchKeys();
    TCheckedRoute checkedRoute;
    TWatchRun watch;
    // A watched run of a script from the editor's level's start: with the enemies, their route
    // choice seeded, or with the hero alone.
    void BeginWatch(const std::vector<TKeyPress>& script, bool withEnemies, uint32_t seed);
    // Plays the checked route with the level's enemies from many seeds, off the window's
    // thread, and answers how many games it wins; from there the first loss can be watched.
    void Checkwithenemies1Click();
    // Where and when the last catch of a hero happened: the tick of the game (from 1), 0 for none.
    struct TCatch {
        int tick = 0;
        int row = -1;
        int col = -1;
    } lastCatch;
    // Writes editLevel as level editLevelNumber of editMapFileName (0 appends); 1 on success.
    int WriteEditLevel();
    // The save report, in the given language.
    void ReportEditSave(int result, int lang);
    // Offers to save a changed level before the program closes.
    void EditorCloseQuery();
    // Undo and redo of the changes made on the canvas, for the level the editor is on; a drag
    // of the mouse is one step.
    void Undo1Click();
    void Redo1Click();
    // The levels of the editor's map file: a new empty one and a copy of this one at the end,
    // this one a place up or down, and a copy of it into another map file.
    void Newlevel1Click();
    void Copylevelatend1Click();
    void Movelevelup1Click();
    void Moveleveldown1Click();
    void Copylevelto1Click();
    // The name of the editor's level, kept in the names file beside its map file.
    void Levelname1Click();
    // Notes for the menu whether the editor's level has a neighbour above and below in its file:
    // up and down are offered only that way.
    void NoteLevelPlace();
    // The level on the clipboard as text in the levels' grid format, and back onto the canvas.
    void Copyleveltext1Click();
    void Pasteleveltext1Click();
    TEditHistory::TSnapshot dragBefore{};
    bool dragRecorded = false;
    // The Edit Tools window's logic, once it is created.
    class TForm2* Form2 = nullptr;
    // The editor's own pictures (they do not follow the skin), its strip and its canvas.
    TSurface Image1, Image2, Image3, Image4, Image5, Image6, Man, Enemy, EditBottom, DrawBox;

    void N5Click();
    // The name and hint of the level on screen, from the map file's names file.
    void Hintforthislevel1Click();
    // In the lessons, each level starts with its name and hint in a note over the play field;
    // the first key pressed after it shows closes it and does nothing else.
    void ShowLessonNote();
    void CloseNote();
    bool noteShown = false;
    uint32_t noteShownAt = 0;
    // Keys this soon after the note came are taken for ones held from the level before.
    static constexpr uint32_t noteKeyDelayMs = 400;
    // A press of the key let go less than this before is the key held, repeating.
    static constexpr uint32_t noteRepeatGapMs = 30;
    int lastKeyDown = 0;
    uint32_t lastKeyDownAt = 0;
    int lastKeyUp = 0;
    uint32_t lastKeyUpAt = 0;
    static constexpr const char* lessonsMapFileName = "lessons.lvl";

    // Lists the levels reached in the map file in use and plays the chosen one as a test run:
    // one life, nothing saved, no high-score entry; won or lost, it starts again.
    void Practicelevel1Click();
    struct TPracticeRun {
        bool active = false;
        TLevel level;
        int number = 0;
    } practice;
    // The highest level reached in each map file; a level started in a game counts.
    TLevelProgress progress;
    void NoteLevelReached();

    // Help > How to play: the goal, the keys, the rules a new player must know and the choices of
    // controls and of a death you can see. It opens by itself on the very first start.
    void Howtoplay1Click();
    bool welcomeDue = false; // set by FormCreate on the very first start
    void ShowWelcomeIfDue();

    // Hold to move: the arrows held now, the latest last.
    int heldArrows[4] = {};
    int heldCount = 0;
    void HoldArrow(int direction);
    void LetGoArrow(int direction);

    // A death you can see: the picture of the catch, with the hero marked, stays until the
    // hold is over (catchHoldMs, and while the death sound plays); keys wait for it.
    static constexpr uint32_t catchHoldMs = 500;
    static constexpr uint32_t catchHoldMaxMs = 3000;
    bool catchShown = false;
    uint32_t catchShownAt = 0;
    void ShowCatch();
    bool CatchShown();
    static constexpr int practicePreviewScale = 2; // a level's picture in the list, this many times smaller
    // Options > Keys...: the player's keys for the actions, changed in a copy that OK keeps.
    void Keys1Click();

    // The window lost the focus: play pauses as Esc pauses it, unless the player turned that off.
    void FormDeactivate();
    // Play waits while a window of ours is read: a game in play pauses, a watched replay too.
    void HoldPlay();

    // Runs the handler of a menu item; the shell calls it for clicks and enabled shortcuts.
    void MenuClick(int command);

    // True while a mode keeps the main loop running.
    static bool InLoopMode(int mode)
    {
        return mode == gmPlaying || mode == gmReady || mode == gmGameOver || mode == gmPaused;
    }
    // True for the modes in which a timer event starts the main loop; in any other the timer
    // has nothing to do, so the shell need not arm it.
    static bool TimerStartsLoop(int mode) { return mode == gmPlaying || mode == gmReady || mode == gmGameOver; }

    // Level flow.
    void LevelWon();
    void HeroDied();
    void ShowScoreTable(int row);
    void StartTestRun();
    void ReleaseArrowKeys();
    void FreeEnemySlots();
    // A game or a test run starts with nothing asked yet; its record starts from play as it is.
    void StartRecord();
    void StartReplay();
    void EndReplay(TReplayEnd end);
    void KeepReplay();
    int TakeReplayLevel();
    // Ends the game on screen, enters its result in the given table and shows that table.
    void EndGameInProgress(const std::string& oldMap, const std::string& oldRecord);

    void EnableTimer1();

    static constexpr const char* savedGameName = "delvex.sav";
    static constexpr const char* settingsFileName = "delvex.dat";
    static constexpr const char* defaultMapFileName = "delvex.lvl";

private:
    static bool IsGameKey(int key);
    void GameKeyAction(int key);
    void ShowEditToolsHidden();
    void ReportMissingMap(int readResult);

    // The player's sound choice while a run without a device forces soundOn to 0: it is what
    // the settings file keeps.
    int32_t soundChoice = 1;

    void PlayTheTick();
    void ReplayWatchPass();
    void ReplayWatchFrame();
    void ReplayWatchKey(int key);
    void ShowReplayTools();
    void ReportReplayFault(TReplayFault fault);

    bool inTick = false;
    bool givingUp = false;
    bool replayToKeep = false;
    unsigned char levelAsRead[TLevel::mapRecordSize] = {};
    bool loopRunning = false;
};
