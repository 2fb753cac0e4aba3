#include "app/TForm1.h"

#include <cstdio>
#include <ctime>

namespace {
const char* const soundFiles[6] = {"dead.wav", "drop.wav", "gold.wav", "good.wav", "rise.wav", "step.wav"};
}

TForm1::TForm1(TPlatform& p) : platform(p) {}

void TForm1::PrepareDrawContexts()
{
    // The shell keeps its own window surface; frames reach it through Present.
}

void TForm1::FormCreate()
{
    startKeyState = 0;
    nowTicks = 0;
    lastFrameTicks = 0;
    playLevel.random.Seed(static_cast<uint32_t>(std::time(nullptr)));
    frameBitmap = TSurface(480, 440, 0);
    tileBitmap = TSurface(16, 20, 0);
    glyphBitmap = TSurface(14, 20, 0);
    maskColor = 0xFF00FF;
    PrepareDrawContexts();
    frameDelay = 76;
    recordRow = -1;

    // First start: no settings file is read yet.
    playerName = "Player";
    soundOn = 1;
    frameDelay = 76;
    showToolPanel = 1;
    windowTop = 20;
    windowLeft = 177;
    platform.SetWindowPos(windowLeft, windowTop);
    showDestroyedWalls = 0;
    enemiesCrossTreasure = 0;
    mapFileName = "delvex.lvl";
    std::remove("delvex.sav");
    editMapFileName = mapFileName;
    recordFileName = "delvex.top";
    skin = 0;
    skinChanged = 1;
    language = 0;

    for (THuman& enemy : enemies)
        enemy.TreasureWalkFlag = enemiesCrossTreasure;

    menu.Quarrendell1.checked = skin == 0;
    menu.NewVorlum1.checked = skin == 1;
    menu.BlackWhite1.checked = skin == 2;

    if (mapFileName.empty())
        mapFileName = "delvex.lvl";
    recordFileName = "delvex.top";

    TSoundLib& sound = platform.Sound();
    soundLibReady = sound.SoundLib_Initialize(nullptr) != 0;
    if (soundLibReady) {
        for (int i = 0; i < 6; ++i)
            sounds[i] = sound.SoundLib_LoadWaveFromFile(soundFiles[i]);
    } else {
        soundOn = 0;
        menu.EnableSound1.enabled = false;
    }
    menu.EnableSound1.checked = soundOn != 0;

    menu.English1.checked = language == 0;
    menu.Russian1.checked = language == 1;

    editMapFileName = mapFileName;
    editModified = 0;

    menu.Showtoolpanel1.checked = showToolPanel == 1;
    menu.Showtoolpanel1.enabled = false;
    menu.Savelevel1.enabled = false;
    menu.Savelevelappendtomapfile1.enabled = false;
    menu.Testcurrentlevel1.enabled = false;
    menu.Deletelevel1.enabled = false;
    menu.Back1.enabled = false;
    menu.Restartlevel1.enabled = false;

    editMouseDown = 0;
    gameMode = gmIdle;
    enemyCount = 0;
    editLevelNumber = 0;

    skinChanged = 1;
    artwork.Load();
    ApplySkin();
    skinChanged = 1;
}

void TForm1::FormClose()
{
    gameMode = gmClosing;
    std::fflush(nullptr);
    frameBitmap = TSurface();
    glyphBitmap = TSurface();
    tileBitmap = TSurface();
}

void TForm1::Exit1Click()
{
    gameMode = gmClosing;
    platform.CloseMainWindow();
}

void TForm1::Timer1Timer()
{
    if (gameMode == gmPlaying || gameMode == gmReady || gameMode == gmGameOver) {
        timerEnabled = false;
        platform.SetTimerEnabled(false);
        MainLoop();
    }
}

int TForm1::MainLoop()
{
    while (InLoopMode(gameMode)) {
        nowTicks = platform.GetTickCount();
        if (static_cast<uint32_t>(nowTicks - lastFrameTicks) >= static_cast<uint32_t>(frameDelay)) {
            ComposeFrame();
            if (gameMode == gmPlaying)
                GameTick();
            if (skinChanged == 1)
                ApplySkin();
            lastFrameTicks = nowTicks;
        }
        platform.ProcessMessages();
        if (!InLoopMode(gameMode))
            break;
        // Sleep in the event wait until the next frame is due instead of spinning.
        const uint32_t elapsed = platform.GetTickCount() - lastFrameTicks;
        const uint32_t delay = static_cast<uint32_t>(frameDelay);
        if (elapsed < delay) {
            const uint32_t left = delay - elapsed;
            platform.WaitForEvents(left < 1000 ? left : 1000);
        }
    }
    return gameMode;
}

void TForm1::Accelerate1Click()
{
    if (frameDelay > 10)
        frameDelay -= 5;
}

void TForm1::SlowDown1Click()
{
    if (frameDelay < 400)
        frameDelay += 5;
}

void TForm1::FormPaint()
{
    switch (gameMode) {
    case gmPlaying:
    case gmReady:
        ComposeFrame();
        break;
    default:
        break;
    }
}

void TForm1::EnableSound1Click()
{
    if (soundOn == 1) {
        soundOn = 0;
        menu.EnableSound1.checked = false;
    } else {
        soundOn = 1;
        menu.EnableSound1.checked = true;
    }
}

void TForm1::PlaySound(int index)
{
    if (soundOn != 0)
        platform.Sound().SoundLib_Play(sounds[index], 1);
}

void TForm1::FormKeyDown(int, int) {}
void TForm1::FormKeyUp(int, int) {}
void TForm1::FormKeyPress(char) {}

void TForm1::Newgame1Click() {}
void TForm1::Loadgame1Click() {}
void TForm1::Restartlevel1Click() {}
void TForm1::Back1Click() {}
void TForm1::Score1Click() {}
void TForm1::GameTick() {}

void TForm1::ComposeFrame()
{
    platform.Present(frameBitmap);
}

void TForm1::English1Click() {}
void TForm1::Russian1Click() {}
void TForm1::Quarrendell1Click() {}
void TForm1::NewVorlum1Click() {}
void TForm1::BlackWhite1Click() {}

void TForm1::ApplySkin()
{
    skinChanged = 0;
}

void TForm1::Gamesetup1Click() {}
void TForm1::Resettodefaults1Click() {}
void TForm1::StartEditor1Click() {}
void TForm1::Savelevel1Click() {}
void TForm1::Savelevelappendtomapfile1Click() {}
void TForm1::Deletelevel1Click() {}
void TForm1::Showtoolpanel1Click() {}
void TForm1::Testcurrentlevel1Click() {}
void TForm1::N5Click() {}

void TForm1::MenuClick(int command)
{
    switch (command) {
    case cmdNewgame1: Newgame1Click(); break;
    case cmdLoadgame1: Loadgame1Click(); break;
    case cmdRestartlevel1: Restartlevel1Click(); break;
    case cmdBack1: Back1Click(); break;
    case cmdExit1: Exit1Click(); break;
    case cmdAccelerate1: Accelerate1Click(); break;
    case cmdSlowDown1: SlowDown1Click(); break;
    case cmdEnableSound1: EnableSound1Click(); break;
    case cmdEnglish1: English1Click(); break;
    case cmdRussian1: Russian1Click(); break;
    case cmdGamesetup1: Gamesetup1Click(); break;
    case cmdQuarrendell1: Quarrendell1Click(); break;
    case cmdNewVorlum1: NewVorlum1Click(); break;
    case cmdBlackWhite1: BlackWhite1Click(); break;
    case cmdResettodefaults1: Resettodefaults1Click(); break;
    case cmdScore1: Score1Click(); break;
    case cmdStartEditor1: StartEditor1Click(); break;
    case cmdSavelevel1: Savelevel1Click(); break;
    case cmdSavelevelappendtomapfile1: Savelevelappendtomapfile1Click(); break;
    case cmdDeletelevel1: Deletelevel1Click(); break;
    case cmdShowtoolpanel1: Showtoolpanel1Click(); break;
    case cmdTestcurrentlevel1: Testcurrentlevel1Click(); break;
    case cmdN5: N5Click(); break;
    default: break;
    }
}
