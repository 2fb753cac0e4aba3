// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QTimer>
#include <cstdio>
#include <memory>

#include "platform/Platform.h"

class TAboutBox;
class TEditToolsWindow;
class TGameSetupDialog;
class TMainWindow;
class TNewGameDialog;
class QSocketNotifier;

// The platform over Qt: the window, its event queue, the clock and the sound library.
class TQtPlatform : public TPlatform {
public:
    explicit TQtPlatform(std::unique_ptr<TSoundLib> sound);
    ~TQtPlatform() override;

    // Called from the main window's constructor; the pointer is not owned.
    void Attach(TMainWindow* window) { mainWindow = window; }
    TMainWindow* MainWindow() { return mainWindow; }

    // The other windows, created after the main window; owned by the caller.
    TEditToolsWindow* editTools = nullptr;
    TNewGameDialog* newGameDialog = nullptr;
    TAboutBox* aboutBox = nullptr;
    TGameSetupDialog* gameSetupDialog = nullptr;
    // Where the manual lies; found by the entry from the program's own place.
    std::string manualPath;

    uint32_t GetTickCount() override;
    void ProcessMessages() override;
    void WaitForEvents(uint32_t timeoutMs) override;
    void Present(const TSurface& frame) override;
    void PresentChanges(const TSurface& frame, const TRect* changed, int count) override;
    void Invalidate() override;
    void SetTimerEnabled(bool enabled) override;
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
    void ShowNote(const std::string& caption, const std::string& text, const std::vector<int>& rowWeights) override;
    void RunReplaysDialog(TReplaysDialogData& data) override;
    void ShowReplayTools(const TReplayToolsData& data) override;
    // The replay's tool window, made at the first replay watched.
    class TReplayToolsWindow* ReplayTools() { return replayTools; }
    void HideNote() override;
    // The note over the play field, while one shows.
    class QLabel* Note() { return note; }
    void ShowEditTools(bool show) override;
    bool EditToolsShown() override;
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;
    void OpenUrl(const std::string& url) override;
    std::string ManualUrl() override;
    void GetWindowPos(int& left, int& top) override;
    void SetWindowPos(int left, int top) override;
    bool CloseMainWindow() override;
    void WindowCommand(int command) override;
    bool MenuOpen() override;
    bool RunHowToPlay(THowToPlayData& data) override;
    bool RunPracticeDialog(TPracticeDialogData& data) override;
    TSoundLib& Sound() override { return *sound; }

    // Frames presented since the start.
    int PresentCount() const { return presentCount; }

private:
    int RunMessageBox(const std::string& caption, const std::string& text, TMsgIcon icon, TMsgButtons buttons);
    // Makes the main window active again with the keys on its play field.
    void ReturnFocus();
    // Milliseconds since the start, not wrapped.
    int64_t ElapsedMs() const;
    // Counts a present; with QUARRENDELL_PRESENT_LOG set, writes its millisecond (since the
    // start, to the microsecond) and the frame delay then in force to that file.
    void LogPresent();

    TMainWindow* mainWindow = nullptr;
    class QLabel* note = nullptr; // a child of the canvas, made at the first note
    class TReplayToolsWindow* replayTools = nullptr;
    std::unique_ptr<TSoundLib> sound;
    int64_t startNs = 0;
    int64_t lastTickMs = 0;
    // Wakes the event wait at the exact millisecond a frame is due.
    int wakeFd = -1;
    std::unique_ptr<QSocketNotifier> wakeNotifier;
    QTimer wakeTimer; // where there is no timerfd
    std::FILE* presentLog = nullptr;
    int presentCount = 0;
};
