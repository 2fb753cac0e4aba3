// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/Platform.h"

// A platform that shows, plays and asks nothing, for a window's logic that plays a game where
// nobody watches (the level check's games with the enemies). Its clock moves a millisecond a
// look; every question is answered No or Cancel.
class TSilentPlatform : public TPlatform {
public:
    uint32_t GetTickCount() override { return ++now; }
    void ProcessMessages() override {}
    void WaitForEvents(uint32_t) override {}
    void Present(const TSurface&) override {}
    void Invalidate() override {}
    void SetTimerEnabled(bool) override {}
    void PostKeyUp(int) override {}
    int MessageBox(const std::string&, const std::string&, TMsgIcon, TMsgButtons buttons) override
    {
        return buttons == mbOK ? mrOK : buttons == mbYesNoCancel ? mrCancel : mrNo;
    }
    bool RunNewGameDialog(TNewGameDialogData&) override { return false; }
    bool RunGameSetupDialog(TGameSetupDialogData&) override { return false; }
    void RunAboutDialog(const TAboutDialogData&) override {}
    bool RunChoiceDialog(TChoiceDialogData&) override { return false; }
    bool RunTextDialog(TTextDialogData&) override { return false; }
    bool RunCheckProgress(const TCheckDialogData&) override { return false; }
    int RunCheckAnswer(const TCheckDialogData&, const std::string&, bool) override { return chkClosed; }
    void ShowEditTools(bool) override {}
    bool EditToolsShown() override { return false; }
    std::string ClipboardText() override { return std::string(); }
    void SetClipboardText(const std::string&) override {}
    void OpenUrl(const std::string&) override {}
    std::string ManualUrl() override { return std::string(); }
    void GetWindowPos(int& left, int& top) override { left = top = 0; }
    void SetWindowPos(int, int) override {}
    bool CloseMainWindow() override { return false; }
    TSoundLib& Sound() override { return sound; }

private:
    class TNoSound : public TSoundLib {
    public:
        int SoundLib_Initialize(void*) override { return 0; }
        int SoundLib_LoadWaveFromFile(const char*) override { return 0; }
        void SoundLib_Play(int, int) override {}
        int SoundLib_HasPlayed(int) override { return 1; }
    };
    TNoSound sound;
    uint32_t now = 0;
};
