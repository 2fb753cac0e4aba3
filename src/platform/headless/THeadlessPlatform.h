// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "view/TSurface.h"

// A sound library that records what it is asked to do.
class TRecordingSoundLib : public TSoundLib {
public:
    int SoundLib_Initialize(void*) override { return initializeResult; }
    int SoundLib_LoadWaveFromFile(const char* fileName) override
    {
        loaded.push_back(fileName);
        return static_cast<int>(loaded.size());
    }
    void SoundLib_Play(int handle, int) override { played.push_back(handle); }
    int SoundLib_HasPlayed(int handle) override { return stillPlaying == handle ? 0 : 1; }

    int initializeResult = 1;
    int stillPlaying = -1; // handle that reports "still playing"
    std::vector<std::string> loaded;
    std::vector<int> played;
};

// The platform the tests drive: a clock they set, events they schedule at
// given milliseconds, scripted answers to dialogs and message boxes.
class THeadlessPlatform : public TPlatform {
public:
    struct TMessage {
        std::string caption;
        std::string text;
        TMsgIcon icon;
        TMsgButtons buttons;
    };

    uint32_t GetTickCount() override { return now; }
    void ProcessMessages() override;
    void WaitForEvents(uint32_t timeoutMs) override;

    void Present(const TSurface& frame) override;
    void Invalidate() override { ++invalidations; }
    void SetTimerEnabled(bool enabled) override { timerEnabled = enabled; }
    void PostKeyUp(int key) override;

    int MessageBox(const std::string& caption, const std::string& text, TMsgIcon icon, TMsgButtons buttons) override;
    bool RunNewGameDialog(TNewGameDialogData& data) override;
    bool RunGameSetupDialog(TGameSetupDialogData& data) override;
    void RunAboutDialog(const TAboutDialogData& data) override;
    bool RunChoiceDialog(TChoiceDialogData& data) override;
    bool RunTextDialog(TTextDialogData& data) override;
    bool RunKeysDialog(TKeysDialogData& data) override;
    bool RunCheckProgress(const TCheckDialogData& data) override;
    int RunCheckAnswer(const TCheckDialogData& data, const std::string& answer, bool canWatch) override;

    void ShowNote(const std::string& caption, const std::string& text, const std::vector<int>& rowWeights) override
    {
        noteRowWeights = rowWeights;
        notes.push_back({caption, text, mbIconInformation, mbOK});
        noteShown = true;
    }
    void HideNote() override { noteShown = false; }
    bool RunPracticeDialog(TPracticeDialogData& data) override;
    void RunReplaysDialog(TReplaysDialogData& data) override;
    void ShowReplayTools(const TReplayToolsData& data) override { replayTools = data; ++replayToolsShown; }
    bool RunHowToPlay(THowToPlayData& data) override;
    void ShowEditTools(bool show) override { editToolsShown = show; }
    bool EditToolsShown() override { return editToolsShown; }
    std::string ClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    void OpenUrl(const std::string& url) override { openedUrls.push_back(url); }
    std::string ManualUrl() override { return manualUrl; }
    void GetWindowPos(int& left, int& top) override { left = windowLeft; top = windowTop; }
    void SetWindowPos(int left, int top) override { windowLeft = left; windowTop = top; }
    bool CloseMainWindow() override
    {
        closeRequested = true;
        return true;
    }
    void WindowCommand(int command) override { windowCommands.push_back(command); }
    TSoundLib& Sound() override { return sound; }
    bool MenuOpen() override { return menuOpen; }

    // Runs action when the clock reaches atMs (or at the next pump if already past).
    void At(uint32_t atMs, std::function<void()> action);
    // Runs action at the next pump.
    void Post(std::function<void()> action);

    // Runs after every presented frame, if set.
    std::function<void()> onPresent;
    // The key-up handler posted releases go to; set by the test.
    std::function<void(int)> keyUpHandler;

    uint32_t now = 0;
    std::string clipboard;
    bool timerEnabled = true;
    bool editToolsShown = false;
    // Every note shown, and whether one shows now.
    std::vector<TMessage> notes;
    bool noteShown = false;
    std::vector<int> noteRowWeights;
    bool closeRequested = false;
    bool menuOpen = false;
    int windowLeft = 0;
    int windowTop = 0;
    int invalidations = 0;
    int frameCount = 0;
    int waits = 0;        // WaitForEvents calls
    int waitsForever = 0; // of them, those with no deadline
    bool keepFrames = false;
    TSurface lastFrame;
    std::vector<TSurface> frames;
    std::vector<uint32_t> frameTimes;
    std::vector<TMessage> messages;
    std::vector<std::string> openedUrls;
    std::vector<int> windowCommands;
    std::string manualUrl = "file:///usr/share/doc/quarrendell/manual.html";
    TRecordingSoundLib sound;

    // Scripted answers, taken front first; when empty: OK / Yes and the dialog's data unchanged.
    std::deque<int> messageAnswers;
    std::deque<std::function<bool(TNewGameDialogData&)>> newGameAnswers;
    std::deque<std::function<bool(TGameSetupDialogData&)>> gameSetupAnswers;
    // Scripted answers of the choice and text dialogs; none left means Cancel.
    std::deque<std::function<bool(TChoiceDialogData&)>> choiceAnswers;
    std::deque<std::function<bool(TTextDialogData&)>> textAnswers;
    // The Keys window's answers: presses and Defaults through the data's calls, then OK or not.
    std::deque<std::function<bool(TKeysDialogData&)>> keysAnswers;
    std::vector<TChoiceDialogData> choiceShown;
    std::vector<TTextDialogData> textShown;
    std::vector<TNewGameDialogData> newGameShown;
    std::vector<TGameSetupDialogData> gameSetupShown;
    std::vector<TAboutDialogData> aboutShown;
    // The practice list: answered front first; when empty, Play with the level offered.
    std::deque<std::function<bool(TPracticeDialogData&)>> practiceAnswers;
    std::vector<TPracticeDialogData> practiceShown;
    // The replays list: answered front first (the answer sets choice, selected and fileName);
    // when empty, Close.
    std::deque<std::function<void(TReplaysDialogData&)>> replaysAnswers;
    std::vector<TReplaysDialogData> replaysShown;
    TReplayToolsData replayTools;
    int replayToolsShown = 0;
    // How to play: answered front first; when empty, OK with the choices as offered.
    std::deque<std::function<bool(THowToPlayData&)>> howToPlayAnswers;
    std::vector<THowToPlayData> howToPlayShown;
    // The level check's boxes: chkCancelled leaves the progress after the first look at the
    // work; chkClosed and chkWatch wait for the answer and leave it so (Watch only where it is
    // offered). Empty: chkClosed. Each check shown, with its answer once there is one.
    struct TCheckShown {
        std::string caption;
        std::string answer;
        bool canWatch = false;
        int polls = 0;
    };
    std::deque<int> checkAnswers;
    std::vector<TCheckShown> checksShown;

private:
    struct TEvent {
        uint32_t at;
        uint64_t order;
        std::function<void()> action;
    };
    bool RunDue();
    std::vector<TEvent> events;
    uint64_t nextOrder = 0;
};
