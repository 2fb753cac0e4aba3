// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TForm1.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "files/TReplayShelf.h"

#include <sys/stat.h>

#include "app/TGameFrame.h"
#include "app/TNotePlace.h"
#include "files/TLevelNames.h"
#include "view/TCp1251.h"
#include "view/TFrameComposer.h"
#include "view/TLanguage.h"
#include "view/TScoreScreen.h"
#include "view/TSkins.h"
#include "view/TUiStrings.h"

namespace {
const char* const soundFiles[6] = {"dead.wav", "drop.wav", "gold.wav", "good.wav", "rise.wav", "step.wav"};

// The direction an arrow key asks for, dirNone for any other key.
int ArrowDirection(int key)
{
    switch (key) {
    case vkLeft: return dirLeft;
    case vkUp: return dirUp;
    case vkRight: return dirRight;
    case vkDown: return dirDown;
    default: return dirNone;
    }
}
}

TForm1::TForm1(TPlatform& p) : platform(p) {}

void TForm1::PrepareDrawContexts()
{
    // The shell keeps its own window surface; frames reach it through Present.
}

std::unique_ptr<TForm1> TForm1::Unseen(TPlatform& platform)
{
    // Some 900 KB of state: not on the stack.
    auto form = std::make_unique<TForm1>(platform);
    form->frameBitmap = TSurface(480, 440, 0);
    form->artwork.Load();
    form->ApplySkin();
    form->soundOn = 0;
    return form;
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

    // Only a regular file is read: a folder or a pipe of that name gives the defaults. A first
    // start, which also removes the saved game, is one where nothing of that name exists; a
    // file the player cannot read, or a link whose file is gone, keeps the saved game.
    if (FILE* settings = TGameSK::OpenRegularFile(settingsFileName, false)) {
        std::fclose(settings);
        ReadSettings();
    } else {
        struct stat named {};
        const bool firstStart = ::lstat(settingsFileName, &named) != 0 && errno == ENOENT;
        SetDefaults(0, firstStart);
        // The very first start opens How to play, once.
        welcomeDue = firstStart && !shell.welcomed;
    }

    for (THuman& enemy : enemies)
        enemy.TreasureWalkFlag = enemiesCrossTreasure;

    if (mapFileName.empty())
        mapFileName = defaultMapFileName;
    TGameSK::ReplaceExtension(mapFileName, recordFileName, ".top");

    TSoundLib& sound = platform.Sound();
    menuFlags.soundLibrary = sound.SoundLib_Initialize(nullptr) != 0;
    if (menuFlags.soundLibrary) {
        for (int i = 0; i < 6; ++i)
            sounds[i] = sound.SoundLib_LoadWaveFromFile(soundFiles[i]);
    } else {
        soundChoice = soundOn;
        soundOn = 0;
    }

    ApplyLanguage(*this);

    editMapFileName = mapFileName;
    editModified = 0;

    NoteMenuEvent(*this, TMenuEvent::startUp);

    editMouseDown = 0;
    gameMode = gmIdle;
    enemyCount = 0;
    editLevelNumber = 0;

    progress.Read();

    // Makes an empty table only where no file of that name exists.
    TGameSK::CreateScoreFile(recordFileName);

    skinChanged = 1;
    artwork.Load();
    ApplySkin();
    skinChanged = 1;
    UpdateMenuStates(*this);
}

void TForm1::FormClose()
{
    EndReplayWatch();
    EndReplay(TReplayEnd::left);
    gameMode = gmClosing;
    std::fflush(nullptr);
    WriteSettings();
    frameBitmap = TSurface();
    glyphBitmap = TSurface();
    tileBitmap = TSurface();
}

void TForm1::Exit1Click()
{
    const int32_t before = gameMode;
    gameMode = gmClosing;
    if (!platform.CloseMainWindow())
        gameMode = before;
}

void TForm1::Timer1Timer()
{
    if (!TimerStartsLoop(gameMode))
        return;
    timerEnabled = false;
    platform.SetTimerEnabled(false);
    // A timer event pumped inside the running loop must not start a second one: that loop
    // goes on in the new mode, with the timer off as always while it runs.
    if (!loopRunning)
        MainLoop();
}

int TForm1::MainLoop()
{
    loopRunning = true;
    while (InLoopMode(gameMode)) {
        nowTicks = platform.GetTickCount();
        const bool frameDue = static_cast<uint32_t>(nowTicks - lastFrameTicks) >= static_cast<uint32_t>(frameDelay);
        LoopPass(frameDue);
        if (!InLoopMode(gameMode))
            break;
        // Paused with the picture as it stands: only an event can change anything, so the
        // loop sleeps until one comes instead of waking for every frame.
        if (frameDue && PausedAndDrawn()) {
            platform.WaitForEvents(TPlatform::waitForever);
            continue;
        }
        // Sleep in the event wait until the next frame is due instead of spinning.
        const uint32_t elapsed = platform.GetTickCount() - lastFrameTicks;
        const uint32_t delay = static_cast<uint32_t>(frameDelay);
        if (elapsed < delay) {
            const uint32_t left = delay - elapsed;
            platform.WaitForEvents(left < 1000 ? left : 1000);
        }
    }
    loopRunning = false;
    return gameMode;
}

bool TForm1::PausedAndDrawn()
{
    if (gameMode != gmPaused || composed.changedCount != 0 || skinChanged == 1 || composeWhole || CatchShown())
        return false;
    // The events delivered after that picture may have changed what it shows: one more look,
    // which draws and shows only what did.
    ::ComposeFrame(*this);
    if (composed.changedCount == 0)
        return true;
    platform.PresentChanges(frameBitmap, composed.changed, composed.changedCount);
    return false;
}

void TForm1::LoopPass(bool frameDue)
{
    if (frameDue && replayWatch.active) {
        ComposeFrame();
        // An open menu holds the replay as it holds play.
        if (!platform.MenuOpen())
            ReplayWatchPass();
        if (skinChanged == 1)
            ApplySkin();
        lastFrameTicks = nowTicks;
        frameDue = false;
    }
    if (frameDue) {
        ComposeFrame();
        // An open menu holds play, so that no one is caught or loses points while reading it.
        const bool held = gameMode == gmPlaying && platform.MenuOpen();
        if (watch.active && !held)
            WatchKeys();
        if (gameMode == gmPlaying && !held) {
            // The records grow here, never inside the tick.
            if (playRecord.active && playRecord.commands.size() == playRecord.commands.capacity())
                playRecord.commands.reserve(playRecord.commands.capacity() * 2 + 4096);
            if (shell.holdToMove && heldCount == 0)
                command.stand = true;
            recorder.Reserve();
            GameTick();
            KeepReplay();
        } else if (recorder.Active() && (gameMode == gmReady || gameMode == gmPaused || held)) {
            recorder.Wait(gameMode != gmReady);
        }
        if (skinChanged == 1)
            ApplySkin();
        lastFrameTicks = nowTicks;
    }
    platform.ProcessMessages();
}

void TForm1::Accelerate1Click()
{
    if (frameDelay > 10)
        frameDelay -= 5;
    recorder.Speed(frameDelay);
}

void TForm1::SlowDown1Click()
{
    if (frameDelay < 400)
        frameDelay += 5;
    recorder.Speed(frameDelay);
}

void TForm1::FormPaint()
{
    switch (gameMode) {
    case gmPlaying:
    case gmReady:
        ComposeFrame();
        break;
    case gmEditor:
        DrawEditor();
        break;
    case gmScoreTable:
        // recordRow is -1 when no result belongs to the current game, which passes 0; an entry at
        // 0 passes 1.
        ShowScoreTable(recordRow + 1);
        break;
    // Paused and game-over frames need nothing here, as MainLoop redraws them at each frame.
    default:
        break;
    }
}

void TForm1::EnableSound1Click()
{
    soundOn = soundOn == 1 ? 0 : 1;
}

void TForm1::PlaySound(int index)
{
    if (soundOn != 0)
        platform.Sound().SoundLib_Play(sounds[index], 1);
}

void TForm1::EnableTimer1()
{
    timerEnabled = true;
    platform.SetTimerEnabled(true);
}

void TForm1::ShowEditToolsHidden()
{
    if (platform.EditToolsShown())
        platform.ShowEditTools(false);
}

bool TForm1::IsGameKey(int key)
{
    return key == vkBack || key == vkSpace || key == vkLeft || key == vkUp || key == vkRight || key == vkDown;
}

void TForm1::GameKeyAction(int key)
{
    switch (key) {
    case vkBack: TakeGiveUp(); break;
    case vkSpace: TakeDig(); break;
    case vkLeft: TakeDirection(dirLeft); break;
    case vkUp: TakeDirection(dirUp); break;
    case vkRight: TakeDirection(dirRight); break;
    case vkDown: TakeDirection(dirDown); break;
    default: break;
    }
}

void TForm1::TakeDirection(int direction)
{
    command.direction = static_cast<int8_t>(direction);
    hero.SetDirFav(direction);
}

void TForm1::TakeDig()
{
    command.dig = true;
    playLevel.SetDigRequest(1);
}

void TForm1::TakeGiveUp()
{
    // The death puts the hero back and closes the holes: what was asked before it is gone.
    command.direction = dirNone;
    command.dig = false;
    ++command.giveUps;
    givingUp = true;
    HeroDied();
    givingUp = false;
    // A game given up to its end has no tick left to carry the count.
    if (gameSK.GameFlag != 1) {
        if (playRecord.active) {
            playRecord.commands.push_back(command);
            playRecord.active = false;
        }
        recorder.GiveUpsAtEnd(command.giveUps);
        EndReplay(TReplayEnd::gaveUp);
        command = TPlayCommand();
    }
}

void TForm1::ReplayCommand(const TPlayCommand& recorded)
{
    for (int i = 0; i < recorded.giveUps && gameSK.GameFlag == 1; ++i)
        HeroDied();
    if (gameSK.GameFlag != 1)
        return;
    command = recorded;
    command.giveUps = 0;
    gameMode = gmPlaying;
    GameTick();
}

void TForm1::StartReplay()
{
    replay = TReplay();
    TReplayStart& start = replay.start;
    start.date = static_cast<int64_t>(std::time(nullptr));
    start.mapFileName = mapFileName;
    start.playerName = playerName;
    start.gameSK = gameSK;
    start.random = playLevel.random.state;
    start.showDestroyedWalls = showDestroyedWalls;
    start.enemiesCrossTreasure = enemiesCrossTreasure;
    start.frameDelay = frameDelay;
    start.hero = hero;
    for (int i = 0; i < TCells::slotCount; ++i)
        start.holes[i] = playLevel.holes.slots[i];
    std::memcpy(start.level, levelAsRead, sizeof start.level);
    recorder.Start(replay.items);
}

void TForm1::EndReplay(TReplayEnd end)
{
    if (!recorder.Active())
        return;
    replay.outcome.ticks = recorder.Ticks();
    replay.outcome.score = gameSK.Score;
    replay.outcome.lives = gameSK.Lives;
    replay.outcome.level = gameSK.Level;
    replay.outcome.end = end;
    replay.outcome.digest = PlayDigest(Play());
    recorder.End();
    replayToKeep = true;
    // The file is written once the tick is over.
    if (!inTick)
        KeepReplay();
}

void TForm1::KeepReplay()
{
    if (!replayToKeep)
        return;
    replayToKeep = false;
    TReplayShelf::Keep(replay, &keptReplayName);
}

int TForm1::TakeReplayLevel()
{
    const TReplayItem item = replaySource->Next();
    if (item.kind != TReplayItem::level) {
        replayDeparted = true;
        return -1;
    }
    if (item.result == 1) {
        unsigned char record[TLevel::mapRecordSize];
        std::memcpy(record, item.record, sizeof record);
        playLevel.SetFromMapRecord(record);
    }
    return item.result;
}

void TForm1::BeginReplay(const TReplay& source, TReplayCursor& cursor)
{
    source.StartValue(Play());
    frameDelay = source.start.frameDelay;
    replaySource = &cursor;
    replayDeparted = false;
    playRecord.active = false;
    command = TPlayCommand();
    recordRow = -1;
    gameMode = gmReady;
}

void TForm1::EndReplaySource()
{
    replaySource = nullptr;
}

TReplayItem TForm1::ReplayNext()
{
    const TReplayItem item = replaySource->Next();
    switch (item.kind) {
    case TReplayItem::tick:
        if (gameSK.GameFlag != 1) {
            replayDeparted = true;
            break;
        }
        ReplayCommand(item.command);
        break;
    case TReplayItem::giveUpsOnly:
        for (int i = 0; i < item.command.giveUps && gameSK.GameFlag == 1; ++i)
            HeroDied();
        break;
    case TReplayItem::level: // a level read that no won level asked for
        replayDeparted = true;
        break;
    case TReplayItem::speed:
        frameDelay = static_cast<int32_t>(item.value);
        break;
    case TReplayItem::check:
        replayDeparted = replayDeparted || PlayDigest(Play()) != item.value;
        break;
    case TReplayItem::options:
        showDestroyedWalls = item.walls;
        enemiesCrossTreasure = item.treasure;
        for (THuman& enemy : enemies)
            enemy.SetTreasureWalk(enemiesCrossTreasure);
        break;
    case TReplayItem::waitReady:
    case TReplayItem::waitPaused:
    case TReplayItem::end:
        break;
    }
    return item;
}

void TForm1::StartRecord()
{
    command = TPlayCommand();
    tickCount = 0;
    playRecord.active = true;
    playRecord.start = Play();
    playRecord.commands.clear();
    playRecord.commands.reserve(4096);
}

void TForm1::FormKeyDown(int key, int)
{
    const uint32_t pressedAt = platform.GetTickCount();
    // The press before this one of the same key, and when.
    const bool heldBefore = key == lastKeyDown && static_cast<uint32_t>(lastKeyUpAt - lastKeyDownAt) >= noteRepeatGapMs;
    lastKeyDown = key;
    lastKeyDownAt = pressedAt;
    // A watched replay takes its own keys and no other: it plays only what was recorded.
    if (replayWatch.active) {
        ReplayWatchKey(key);
        return;
    }
    if (watch.active) {
        EndWatch();
        return;
    }
    if (noteShown) {
        // Without detectable repeat an X server repeats a held key as a release and a press
        // at one instant; no hand that held a key lets go and presses it again that fast.
        const bool repeated = heldBefore && key == lastKeyUp
            && static_cast<uint32_t>(pressedAt - lastKeyUpAt) < noteRepeatGapMs;
        if (!repeated && static_cast<uint32_t>(pressedAt - noteShownAt) >= noteKeyDelayMs)
            CloseNote();
        return;
    }
    switch (gameMode) {
    case gmPlaying:
        if (IsGameKey(key)) {
            GameKeyAction(key);
            HoldArrow(ArrowDirection(key));
        } else if (key == vkEscape) {
            gameMode = gmPaused;
        }
        break;
    case gmReady:
        // The death sound plays out before the level can start again, and so does the
        // picture of the catch.
        if (soundOn != 0 && platform.Sound().SoundLib_HasPlayed(sounds[sndDead]) == 0)
            break;
        if (CatchShown())
            break;
        if (IsGameKey(key)) {
            GameKeyAction(key);
            HoldArrow(ArrowDirection(key));
            startKeyState = 2;
        }
        break;
    case gmGameOver:
        // The banner is not on screen while the catch is.
        if (CatchShown())
            break;
        if (gameSK.TestFlag == 1) {
            StartTestRun();
        } else {
            EnableTimer1();
            NoteMenuEvent(*this, TMenuEvent::gameShownOver);
            ShowScoreTable(recordRow + 1);
        }
        break;
    case gmPaused:
        if (key == vkSpace || key == vkLeft || key == vkUp || key == vkRight || key == vkDown)
            gameMode = gmPlaying;
        break;
    case gmEditor:
        EditorKeyDown(key);
        break;
    default:
        break;
    }
}

void TForm1::FormKeyUp(int key, int)
{
    lastKeyUp = key;
    lastKeyUpAt = platform.GetTickCount();
    if (replayWatch.active)
        return;
    if (const int direction = ArrowDirection(key); direction != dirNone) {
        LetGoArrow(direction);
        // Hold to move: an arrow still held takes over from the one let go.
        if (shell.holdToMove && gameMode == gmPlaying && heldCount > 0)
            TakeDirection(heldArrows[heldCount - 1]);
    }
    if (gameMode != gmReady || startKeyState != 2 || !IsGameKey(key))
        return;
    GameKeyAction(key);
    if (key == vkBack) {
        startKeyState = 0;
        if (gameMode == gmReady)
            gameMode = gmPlaying;
    } else {
        gameMode = gmPlaying;
        startKeyState = 0;
    }
}

void TForm1::FormKeyPress(char) {}

void TForm1::HoldArrow(int direction)
{
    if (direction == dirNone)
        return;
    LetGoArrow(direction);
    heldArrows[heldCount++] = direction;
}

void TForm1::LetGoArrow(int direction)
{
    int kept = 0;
    for (int i = 0; i < heldCount; ++i)
        if (heldArrows[i] != direction)
            heldArrows[kept++] = heldArrows[i];
    heldCount = kept;
}

void TForm1::ShowCatch()
{
    // The picture of the moment itself, before the death puts everyone back.
    ComposeFrame();
    const uint32_t ring = Rgb(255, 40, 40);
    const int left = hero.pixelX - 3;
    const int top = hero.pixelY - 3;
    const int right = hero.pixelX + 16 + 2;
    const int bottom = hero.pixelY + 20 + 2;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const bool edge = x < left + 2 || x > right - 2 || y < top + 2 || y > bottom - 2;
            if (edge && x >= 0 && y >= 0 && x < frameBitmap.width && y < 400)
                frameBitmap.At(x, y) = ring;
        }
    ForgetComposedFrame(*this);
    platform.Present(frameBitmap);
    catchShown = true;
    catchShownAt = platform.GetTickCount();
}

bool TForm1::CatchShown()
{
    if (!catchShown)
        return false;
    const uint32_t shownFor = platform.GetTickCount() - catchShownAt;
    const bool soundPlaying = soundOn != 0 && platform.Sound().SoundLib_HasPlayed(sounds[sndDead]) == 0;
    if (shownFor < catchHoldMs || (soundPlaying && shownFor < catchHoldMaxMs))
        return true;
    catchShown = false;
    return false;
}

void TForm1::GameTick()
{
    // The tick's input is the command taken since the tick before.
    const TPlayCommand input = command;
    command = TPlayCommand();
    if (playRecord.active)
        playRecord.commands.push_back(input);
    recorder.Tick(input);
    if (input.direction != dirNone)
        hero.SetDirFav(input.direction);
    if (input.dig)
        playLevel.SetDigRequest(1);
    // Hold to move with every arrow let go: the hero stands at the first cell he is on.
    if (input.stand && input.direction == dirNone && hero.ph == 0) {
        hero.SetDirFav(dirNone);
        hero.dir = dirNone;
    }
    ++tickCount;
    inTick = true;
    PlayTheTick();
    inTick = false;
    if (recorder.Active() && recorder.Ticks() % TReplay::checkEvery == 0)
        recorder.Check(PlayDigest(Play()));
}

void TForm1::PlayTheTick()
{
    gameSK.CountTime();
    const TTickEvents events = PlayTick(playLevel, hero, enemies);
    for (const TTickEvent& event : events) {
        switch (event.kind) {
        case TTickEventKind::risen:
            PlaySound(sndRise);
            break;
        case TTickEventKind::caught:
            lastCatch = {static_cast<int>(tickCount), hero.posY, hero.posX};
            PlaySound(sndDead);
            if (shell.visibleDeath)
                ShowCatch();
            HeroDied();
            return;
        case TTickEventKind::dug:
            PlaySound(sndDrop);
            break;
        case TTickEventKind::treasureTaken:
            gameSK.AddScore(TGameSK::treasurePoints);
            if (gameSK.CountGold() == 1)
                PlaySound(sndGood);
            PlaySound(sndGold);
            break;
        case TTickEventKind::atOpenExit:
            LevelWon();
            return;
        }
    }
}

void TForm1::FreeEnemySlots()
{
    enemyCount = 0;
    for (THuman& enemy : enemies) {
        // GameTick passes over slots whose bot is not 1.
        enemy.bot = 0;
        enemy.StopFlag = 0;
    }
}

void TForm1::ReportMissingMap(int readResult)
{
    // 1 means the level was read, 0 that the file did not open; other values are reported as a
    // missing level 1.
    if (readResult == 1)
        return;
    std::string text = language == 1
        ? TCp1251::FromUtf8("Файл карты «") + mapFileName
            + TCp1251::FromUtf8(readResult == 0 ? "» не открывается." : "» не содержит уровня 1.")
        : "The map file \"" + mapFileName + (readResult == 0 ? "\" cannot be opened." : "\" holds no level 1.");
    platform.MessageBox("Quarrendell", text, mbIconError, mbOK);
}

void TForm1::Newgame1Click()
{
    recordRow = -1;
    TNewGameDialogData dialog;
    dialog.caption = UiText(uiNewGame, language);
    dialog.label = UiText(uiEnterName, language);
    dialog.name = playerName;
    if (!platform.RunNewGameDialog(dialog))
        return;
    playerName = dialog.name.substr(0, TGameSK::maxNameLength);
    practice.active = false;
    EndReplay(TReplayEnd::left);
    ShowEditToolsHidden();
    NoteMenuEvent(*this, TMenuEvent::newGame);
    gameMode = gmReady;
    FreeEnemySlots();
    gameSK.NewGame();
    const int read = playLevel.ReadLevel(mapFileName, gameSK.Level);
    if (read == 1)
        NoteLevelReached();
    playLevel.MapRecord(levelAsRead);
    ComposeFrame();
    StartRecord();
    StartReplay();
    ReportMissingMap(read);
    if (read == 1)
        ShowLessonNote();
}

void TForm1::LevelWon()
{
    ReleaseArrowKeys();
    gameMode = gmReady;
    FreeEnemySlots();
    // A watched run stays on the won level until a key takes the designer back.
    if (watch.active) {
        watch.won = true;
        ComposeFrame();
        return;
    }
    if (gameSK.TestFlag == 1) {
        StartTestRun();
        return;
    }
    gameSK.Level += 1;
    // A replay brings its own levels, as they were read when it was played.
    const int read = replaySource ? TakeReplayLevel() : playLevel.ReadLevel(mapFileName, gameSK.Level);
    recorder.Level(read, playLevel);
    if (read != -1) {
        if (!replaySource) {
            gameSK.SaveGame(playerName, savedGameName);
            if (read == 1)
                NoteLevelReached();
        }
        ComposeFrame();
        if (read == 1)
            ShowLessonNote();
        // A map file gone or unreadable since the level began: play goes on, but not silently.
        if (read == 0 && !replaySource)
            ReportMissingMap(read);
        return;
    }
    gameMode = gmGameOver;
    gameSK.GameFlag = 0;
    if (gameSK.Level > 1)
        gameSK.Level -= 1;
    recordRow = replaySource ? -1 : gameSK.EnterResult(playerName, mapFileName, recordFileName);
    EndReplay(TReplayEnd::finished);
}

void TForm1::HeroDied()
{
    ReleaseArrowKeys();
    gameMode = gmReady;
    hero.Reset(1);
    for (THuman& enemy : enemies)
        enemy.Reset(1);
    playLevel.ResetHoles();
    gameSK.AddLives(-1);
    if (gameSK.Lives >= 1) {
        ComposeFrame();
        return;
    }
    gameMode = gmGameOver;
    gameSK.GameFlag = 0;
    recordRow = replaySource ? -1 : gameSK.EnterResult(playerName, mapFileName, recordFileName);
    // A life given up ends the record itself, with the count after the last tick.
    if (!givingUp)
        EndReplay(TReplayEnd::lost);
}

void TForm1::EndGameInProgress(const std::string& oldMap, const std::string& oldRecord)
{
    EndReplay(TReplayEnd::left);
    gameMode = gmGameOver;
    gameSK.GameFlag = 0;
    recordRow = gameSK.EnterResult(playerName, oldMap, oldRecord);
    NoteMenuEvent(*this, TMenuEvent::gameShownOver);
    EnableTimer1();
    ShowScoreTable(recordRow + 1);
}

void TForm1::Restartlevel1Click()
{
    if (gameSK.GameFlag == 1)
        TakeGiveUp();
}

void TForm1::Back1Click()
{
    ShowEditToolsHidden();
    if (gameSK.GameFlag == 1)
        gameMode = gmPlaying;
    NoteMenuEvent(*this, TMenuEvent::returnToGame);
}

void TForm1::ShowScoreTable(int row)
{
    ShowEditToolsHidden();
    EnableTimer1();
    gameMode = gmScoreTable;
    DrawScoreTable(*this, row);
    platform.Present(frameBitmap);
}

void TForm1::StartTestRun()
{
    NoteMenuEvent(*this, TMenuEvent::testRun);
    EndReplay(TReplayEnd::left);
    // A practice run plays its level again; any other test run the editor's.
    playLevel.Assign(practice.active ? practice.level : editLevel);
    gameSK.NewTest(practice.active ? practice.number : editLevelNumber);
    FreeEnemySlots();
    hero.Reset(1);
    playLevel.ResetHoles();
    gameMode = gmReady;
    ComposeFrame();
    StartRecord();
}

void TForm1::ReleaseArrowKeys()
{
    // Posted for all four arrows, whether they are held or not.
    platform.PostKeyUp(vkUp);
    platform.PostKeyUp(vkDown);
    platform.PostKeyUp(vkRight);
    platform.PostKeyUp(vkLeft);
}

void TForm1::Score1Click()
{
    ShowEditToolsHidden();
    NoteMenuEvent(*this, TMenuEvent::score);
    ShowScoreTable(recordRow + 1);
}

void TForm1::Loadgame1Click()
{
    recordRow = -1;
    std::string name;
    TGameSK loaded = gameSK;
    if (loaded.LoadGame(name, savedGameName) == 1) {
        platform.MessageBox("Quarrendell", UiText(uiFileDamaged, language), mbIconError, mbOK);
        return;
    }
    EndReplay(TReplayEnd::left);
    gameSK = loaded;
    playerName = name;
    practice.active = false;
    ShowEditToolsHidden();
    NoteMenuEvent(*this, TMenuEvent::loadGame);
    gameMode = gmReady;
    FreeEnemySlots();
    const int read = playLevel.ReadLevel(mapFileName, gameSK.Level);
    if (read == 1)
        NoteLevelReached();
    playLevel.MapRecord(levelAsRead);
    ComposeFrame();
    StartRecord();
    StartReplay();
    // A map file that cannot be opened is said as New game says it, not played as a blank level.
    if (read == 0)
        ReportMissingMap(read);
    if (read == 1)
        ShowLessonNote();
}

void TForm1::ComposeFrame()
{
    // The catch stays on screen as it was drawn.
    if (CatchShown())
        return;
    if (composeWhole)
        ForgetComposedFrame(*this);
    ::ComposeFrame(*this);
    platform.PresentChanges(frameBitmap, composed.changed, composed.changedCount);
}

void TForm1::English1Click()
{
    if (SelectLanguage(*this, 0))
        platform.Invalidate();
}

void TForm1::Russian1Click()
{
    if (SelectLanguage(*this, 1))
        platform.Invalidate();
}

void TForm1::Quarrendell1Click() { SelectSkin(*this, skinQuarrendell); }
void TForm1::NewVorlum1Click() { SelectSkin(*this, skinNewVorlum); }
void TForm1::BlackWhite1Click() { SelectSkin(*this, skinBlackWhite); }

void TForm1::ApplySkin()
{
    ::ApplySkin(*this);
}


void TForm1::N5Click()
{
    TAboutDialogData about;
    about.caption = UiText(uiAbout, language);
    about.authorLine = UiText(uiAuthorLine, language);
    about.comment = UiText(uiCommentLine, language);
    about.url = platform.ManualUrl();
    about.noViewer = UiText(uiNoManualViewer, language);
    platform.RunAboutDialog(about);
}

void TForm1::Hintforthislevel1Click()
{
    const bool editing = gameMode == gmEditor;
    const std::string& map = editing ? editMapFileName : mapFileName;
    // Before the first game the level a new game starts with.
    const int level = std::max(1, editing ? editLevelNumber : gameSK.Level);
    // The box would hold the player while the enemies run on.
    HoldPlay();
    TLevelNames names;
    names.ReadFor(map, language);
    std::string text = std::string(UiText(uiLevel, language)) + " " + std::to_string(level);
    if (!names.Name(level).empty())
        text += ": " + names.Name(level);
    text += "\n\n" + (names.Hint(level).empty() ? std::string(UiText(uiNoHint, language)) : names.Hint(level));
    platform.MessageBox(UiText(uiHintForLevel, language), text, mbIconInformation, mbOK);
}

void TForm1::ShowLessonNote()
{
    CloseNote();
    const std::size_t slash = mapFileName.rfind('/');
    const std::string file = slash == std::string::npos ? mapFileName : mapFileName.substr(slash + 1);
    if (file != lessonsMapFileName || gameSK.TestFlag == 1)
        return;
    TLevelNames names;
    names.ReadFor(mapFileName, language);
    const int level = gameSK.Level;
    if (names.Name(level).empty() && names.Hint(level).empty())
        return;
    std::string caption = std::string(UiText(uiLevel, language)) + " " + std::to_string(level);
    if (!names.Name(level).empty())
        caption += ": " + names.Name(level);
    std::string text = names.Hint(level);
    if (!text.empty())
        text += "\n\n";
    text += UiText(uiNoteClose, language);
    platform.ShowNote(caption, text, NoteRowWeights(playLevel));
    noteShown = true;
    noteShownAt = platform.GetTickCount();
}

void TForm1::CloseNote()
{
    if (!noteShown)
        return;
    noteShown = false;
    platform.HideNote();
}

void TForm1::MenuClick(int command)
{
    // A command that starts or leaves something ends a watched run; speed, sound, looks and
    // the window's own commands leave it playing. A new check starts from the editor.
    if (watch.active && (command == cmdChecklevel1 || command == cmdCheckwithenemies1))
        EndWatch();
    // A watched replay goes on under the same commands; any other puts back what was before.
    switch (command) {
    case cmdAccelerate1: case cmdSlowDown1: case cmdEnableSound1: case cmdEnglish1: case cmdRussian1:
    case cmdN5: case cmdHowtoplay1:
        break;
    default:
        if (!IsWindowCommand(command) && !IsSkinCommand(command))
            EndReplayWatch();
        break;
    }
    switch (command) {
    case cmdAccelerate1: case cmdSlowDown1: case cmdEnableSound1: case cmdEnglish1: case cmdRussian1:
    case cmdN5: case cmdHintforthislevel1: case cmdKeys1:
    case cmdKeepgoing1: case cmdHoldtomove1: case cmdVisibledeath1: case cmdHowtoplay1:
        break;
    default:
        if (!IsWindowCommand(command) && !IsSkinCommand(command)) {
            watch = TWatchRun();
            CloseNote();
        }
        break;
    }
    switch (command) {
    case cmdNewgame1: Newgame1Click(); break;
    case cmdReplays1: Replays1Click(); break;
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
    case cmdResettodefaults1: Resettodefaults1Click(); break;
    case cmdScore1: Score1Click(); break;
    case cmdStartEditor1: StartEditor1Click(); break;
    case cmdSavelevel1: Savelevel1Click(); break;
    case cmdSavelevelappendtomapfile1: Savelevelappendtomapfile1Click(); break;
    case cmdDeletelevel1: Deletelevel1Click(); break;
    case cmdShowtoolpanel1: Showtoolpanel1Click(); break;
    case cmdTestcurrentlevel1: Testcurrentlevel1Click(); break;
    case cmdChecklevel1: Checklevel1Click(); break;
    case cmdUndo1: Undo1Click(); break;
    case cmdRedo1: Redo1Click(); break;
    case cmdCopyleveltext1: Copyleveltext1Click(); break;
    case cmdPasteleveltext1: Pasteleveltext1Click(); break;
    case cmdNewlevel1: Newlevel1Click(); break;
    case cmdCopylevelatend1: Copylevelatend1Click(); break;
    case cmdMovelevelup1: Movelevelup1Click(); break;
    case cmdMoveleveldown1: Moveleveldown1Click(); break;
    case cmdCopylevelto1: Copylevelto1Click(); break;
    case cmdLevelname1: Levelname1Click(); break;
    case cmdCheckwithenemies1: Checkwithenemies1Click(); break;
    case cmdN5: N5Click(); break;
    case cmdHintforthislevel1: Hintforthislevel1Click(); break;
    case cmdPracticelevel1: Practicelevel1Click(); break;
    case cmdKeepgoing1: shell.holdToMove = false; break;
    case cmdHoldtomove1: shell.holdToMove = true; break;
    case cmdVisibledeath1: shell.visibleDeath = !shell.visibleDeath; break;
    case cmdHowtoplay1: Howtoplay1Click(); break;
    case cmdKeys1: Keys1Click(); break;
    default:
        if (IsSkinCommand(command))
            SelectSkin(*this, command - cmdSkin);
        else if (IsWindowCommand(command))
            platform.WindowCommand(command);
        break;
    }
}
