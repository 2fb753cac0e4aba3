// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "TAsciiLevel.h"
#include "TFormFixture.h"
#include "app/TReplayVerify.h"
#include "files/TReplayShelf.h"
#include "view/TUiStrings.h"

// Whole games as values: with the seed fixed and the keys given by tick, a game over the
// shipped levels always ends in the same state. A change to the rules that alters any game
// shows here as a changed digest.
namespace {

// FNV-1a over every field that play changes.
class TDigest {
public:
    void Add(int64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            hash ^= static_cast<uint8_t>(value >> (8 * i));
            hash *= 1099511628211ull;
        }
    }
    void Add(const THuman& f)
    {
        for (int32_t v : {f.bot, f.posX, f.posY, f.startX, f.startY, f.dir, f.dirFav, f.pixelX, f.pixelY, f.FlyFlag,
                 f.StopFlag, f.RiseFlag, f.TreasureWalkFlag, f.ph})
            Add(v);
    }
    uint64_t hash = 14695981039346656037ull;
};

// The same over play alone, for a game played again from its record.
uint64_t PlayDigest(const TPlayState& play, const std::vector<int>& played)
{
    TDigest d;
    const TLevel& level = play.playLevel;
    for (const auto& row : level.grid)
        for (int32_t cell : row)
            d.Add(cell);
    for (int32_t v : {level.exitRow, level.exitCol, level.exitOpen, level.digRequest})
        d.Add(v);
    for (const THoleSlot& s : level.holes.slots)
        for (int32_t v : {s.row, s.col, s.fresh, s.heroVisited, s.occupied, s.timer})
            d.Add(v);
    d.Add(level.random.state);
    d.Add(play.hero);
    for (const THuman& enemy : play.enemies)
        d.Add(enemy);
    const TGameSK& sk = play.gameSK;
    for (int32_t v : {play.enemyCount, sk.Score, sk.Level, sk.Lives, sk.TimeCount, sk.GoldCount, sk.GameFlag,
             sk.TestFlag, static_cast<int32_t>(play.tickCount)})
        d.Add(v);
    for (int handle : played)
        d.Add(handle);
    return d.hash;
}

// The sounds played, by their place in the list of sounds rather than by their handles.
std::vector<int> SoundsPlayed(const TForm1& form, const std::vector<int>& handles)
{
    std::vector<int> played;
    for (int handle : handles)
        played.push_back(static_cast<int>(std::find(form.sounds, form.sounds + 6, handle) - form.sounds));
    return played;
}

uint64_t StateDigest(const TForm1& form, const std::vector<int>& played)
{
    TDigest d;
    const TLevel& level = form.playLevel;
    for (const auto& row : level.grid)
        for (int32_t cell : row)
            d.Add(cell);
    for (int32_t v : {level.exitRow, level.exitCol, level.exitOpen, level.digRequest})
        d.Add(v);
    for (const THoleSlot& s : level.holes.slots)
        for (int32_t v : {s.row, s.col, s.fresh, s.heroVisited, s.occupied, s.timer})
            d.Add(v);
    d.Add(level.random.state);
    d.Add(form.hero);
    for (const THuman& enemy : form.enemies)
        d.Add(enemy);
    const TGameSK& sk = form.gameSK;
    for (int32_t v : {form.enemyCount, form.gameMode, form.startKeyState, sk.Score, sk.Level, sk.Lives, sk.TimeCount,
             sk.GoldCount, sk.GameFlag, sk.TestFlag})
        d.Add(v);
    for (int handle : played)
        d.Add(handle);
    return d.hash;
}

class ReplayTest : public TFormFixture {
protected:
    void SetUp() override
    {
        TFormFixture::SetUp();
        CopyData("delvex.lvl");
        form.FormCreate();
        form.playLevel.random.Seed(20240611);
    }
    // Starts a saved game at the given level of the shipped map file.
    void LoadAtLevel(int level)
    {
        std::ofstream("delvex.sav") << "0\n" << level << "\n10\nReplay\n";
        form.Loadgame1Click();
        ASSERT_EQ(form.gameSK.Level, level);
    }
    // A script is "KEY@TICK ...": each key pressed and released before that pass of the main
    // loop. Keys: U R D L (arrows), + (Space, the dig), B (Backspace), E (Esc).
    void Play(const std::string& script, int passes)
    {
        std::istringstream in(script);
        std::string token;
        std::vector<std::pair<int, int>> presses;
        while (in >> token) {
            const int key = KeyCode(token[0]);
            ASSERT_NE(key, 0) << token;
            presses.push_back({std::stoi(token.substr(2)), key});
        }
        std::size_t next = 0;
        for (int pass = 0; pass < passes; ++pass) {
            for (; next < presses.size() && presses[next].first == pass; ++next) {
                form.FormKeyDown(presses[next].second, 0);
                form.FormKeyUp(presses[next].second, 0);
            }
            form.LoopPass(true);
            if (form.gameSK.Lives < lives)
                soundLeft = deathSoundPasses;
            // The device reports the death sound still playing for as many passes as asked.
            platform.sound.stillPlaying = soundLeft > 0 ? form.sounds[sndDead] : -1;
            soundLeft -= soundLeft > 0;
            deaths += form.gameSK.Lives < lives;
            lives = form.gameSK.Lives;
            for (const THuman& enemy : form.enemies)
                trappedTicks += enemy.bot == 1 && form.playLevel.GetCell(enemy.posY, enemy.posX) == tileHole;
        }
    }
    static int KeyCode(char name)
    {
        switch (name) {
        case 'U': return vkUp;
        case 'R': return vkRight;
        case 'D': return vkDown;
        case 'L': return vkLeft;
        case '+': return vkSpace;
        case 'B': return vkBack;
        case 'E': return vkEscape;
        default: return 0;
        }
    }
    int Played(int soundIndex) const
    {
        return static_cast<int>(std::count(platform.sound.played.begin(), platform.sound.played.end(),
            form.sounds[soundIndex]));
    }
    uint64_t Digest() const { return StateDigest(form, platform.sound.played); }
    // The game's record, played again on a window of its own, ends where the game did.
    void ExpectTheRecordPlaysTheGameAgain()
    {
        THeadlessPlatform again;
        TForm1 replay(again);
        replay.FormCreate();
        replay.Play() = form.playRecord.start;
        replay.gameMode = gmReady;
        for (const TPlayCommand& command : form.playRecord.commands)
            replay.ReplayCommand(command);
        EXPECT_EQ(PlayDigest(replay.Play(), SoundsPlayed(replay, again.sound.played)),
            PlayDigest(form.Play(), SoundsPlayed(form, platform.sound.played)));
    }

    int deathSoundPasses = 0;
    int soundLeft = 0;
    int deaths = 0;
    int lives = 10;
    int trappedTicks = 0; // enemy-ticks spent in a dug hole
};

TEST_F(ReplayTest, FirstLevelWonFromANewGame)
{
    form.Newgame1Click();
    Play("R@0 U@3 L@42 U@45 D@51 U@53 R@61 L@64 U@67 D@76 U@78 L@86 U@89 R@92 U@95 +@125 L@131 U@134 L@144 "
         "U@147 R@192 U@195 L@295 U@298 L@318 U@321 D@330 U@333 R@381 U@384 D@390 U@392 +@398 R@400 L@403 "
         "U@406 R@416 U@419",
        520);
    EXPECT_EQ(form.gameSK.Level, 2);
    EXPECT_EQ(form.gameMode, gmReady);
    EXPECT_EQ(Played(sndGold), 9);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(Digest(), 12125764873699123885u);
    ExpectTheRecordPlaysTheGameAgain();
}

TEST_F(ReplayTest, SecondLevelsEnemyCatchesTheHero)
{
    LoadAtLevel(2);
    Play("R@0 U@3 R@6 U@9 L@85 U@88 L@110 U@113 D@131 U@134 D@149 R@151 D@153 L@159 U@162 R@168 U@171 L@197 "
         "U@200 R@212 U@215 R@245 U@248 L@281 U@284",
        400);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Played(sndDead), 1);
    EXPECT_EQ(form.gameSK.Level, 2);
    EXPECT_EQ(Digest(), 17634857064401887562u);
    ExpectTheRecordPlaysTheGameAgain();
}

TEST_F(ReplayTest, FourthLevelDigsAndTrapsItsEnemies)
{
    LoadAtLevel(4);
    Play("L@0 U@3 R@9 U@12 R@24 U@27 +@39 L@45 U@48 R@58 U@61 D@70 R@80 U@83 L@89 U@92 R@124 U@127 R@136 +@136 "
         "L@139 R@142 U@145 L@165 U@168 L@200 U@203 D@215 U@217 L@221 U@224 L@242 U@245 L@281 +@281 U@284 R@287 "
         "U@290 R@310 U@313 R@319 U@322 L@349 U@352 R@389 U@392 L@398 U@401 R@423 U@426 D@429 U@431 R@435 "
         "U@438 +@447 L@453 U@456 L@466 U@469 L@479 U@482 R@523 U@526 D@529 U@531 R@535 U@538 R@556 U@559 "
         "+@559 L@565 U@568 R@578 L@581 U@584 L@597 U@600 R@653 U@656",
        800);
    EXPECT_GT(trappedTicks, 0);
    EXPECT_GT(Played(sndDrop), 0);
    EXPECT_GT(Played(sndRise), 0);
    EXPECT_GT(deaths, 0);
    EXPECT_EQ(Digest(), 7274172173108043169u);
    ExpectTheRecordPlaysTheGameAgain();
}

// While the death sound plays, keys in the ready state are not taken, so the same keys make
// another game when the sound ends later. What is recorded is what was taken: each game,
// played again from its record on a device that reports the sound playing or finished, is
// that game and no other.
TEST_F(ReplayTest, ARecordPlaysTheSameGameWhateverTheDeathSoundReports)
{
    const char* script = "R@0 U@3 R@6 U@9 L@85 U@88 L@110 U@113 D@131 U@134 D@149 R@151 D@153 L@159 U@162 R@168 "
                         "U@171 L@197 U@200 R@212 U@215 R@245 U@248 L@281 U@284";
    std::vector<uint64_t> games;
    for (int soundPasses : {0, 60}) {
        form.FormCreate();
        form.playLevel.random.Seed(20240611);
        platform.sound.played.clear();
        deathSoundPasses = soundPasses;
        deaths = 0;
        lives = 10;
        LoadAtLevel(2);
        const TPlayRecord record = form.playRecord;
        ASSERT_TRUE(record.active);
        Play(script, 400);
        ASSERT_EQ(deaths, 1) << soundPasses;
        const uint64_t played = PlayDigest(form.Play(), SoundsPlayed(form, platform.sound.played));
        games.push_back(played);
        for (bool playing : {false, true}) {
            THeadlessPlatform again;
            TForm1 replay(again);
            replay.FormCreate();
            again.sound.stillPlaying = playing ? replay.sounds[sndDead] : -1;
            replay.Play() = form.playRecord.start;
            replay.gameMode = gmReady;
            for (const TPlayCommand& command : form.playRecord.commands)
                replay.ReplayCommand(command);
            EXPECT_EQ(PlayDigest(replay.Play(), SoundsPlayed(replay, again.sound.played)), played)
                << soundPasses << " passes of the death sound, replayed with it " << (playing ? "playing" : "finished");
        }
    }
    EXPECT_NE(games[0], games[1]); // the keys alone would not have told the two games apart
}

// Lives given up are taken at once, in the ready state (press and release each cost one) and
// in play, and the last of them ends the game with no tick after it: the record holds them all.
TEST_F(ReplayTest, LivesGivenUpToTheEndAreInTheRecord)
{
    std::ofstream("delvex.sav") << "0\n1\n4\nReplay\n";
    form.Loadgame1Click();
    lives = 4;
    Play("B@0 R@5 U@8 B@40 L@45 U@48 B@70", 90);
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(form.gameSK.Lives, 0);
    EXPECT_EQ(form.gameMode, gmGameOver);
    ASSERT_FALSE(form.playRecord.commands.empty());
    EXPECT_EQ(form.playRecord.commands.back().giveUps, 1);
    EXPECT_FALSE(form.playRecord.active);
    ExpectTheRecordPlaysTheGameAgain();
}

// Backspace at every pass from the first given, as often as asked.
std::string GiveUps(int from, int count)
{
    std::string script;
    for (int i = 0; i < count; ++i)
        script += " B@" + std::to_string(from + i);
    return script;
}

std::string FileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A whole game from New game: the first level won with holes dug on the way, the speed
// changed, a pause, a death and the last lives given up. Its replay is kept at the game's end,
// reads back to the same bytes and plays again to the same end, also once the map file has
// been rewritten.
TEST_F(ReplayTest, AGameIsKeptAsAReplayThatPlaysAgainToItsEnd)
{
    form.Newgame1Click();
    Play("R@0 U@3 L@42 U@45 D@51 U@53 R@61 L@64 U@67 D@76 U@78 L@86 U@89 R@92 U@95 +@125 L@131 U@134 L@144 "
         "U@147 R@192 U@195 L@295 U@298 L@318 U@321 D@330 U@333 R@381 U@384 D@390 U@392 +@398 R@400 L@403 "
         "U@406 R@416 U@419",
        520);
    ASSERT_EQ(form.gameSK.Level, 2);
    form.Accelerate1Click();
    Play("R@0 E@12 L@30", 300); // paused from pass 12 to 30, then standing where an enemy comes
    EXPECT_GT(deaths, 0);
    EXPECT_GT(Played(sndDrop), 0);
    Play(GiveUps(0, 12), 24);
    ASSERT_EQ(form.gameSK.GameFlag, 0);
    ASSERT_FALSE(form.keptReplayName.empty());

    TReplay kept;
    ASSERT_TRUE(kept.Read(form.keptReplayName));
    EXPECT_EQ(kept.start.mapFileName, "delvex.lvl");
    EXPECT_EQ(kept.start.playerName, form.playerName);
    EXPECT_EQ(kept.outcome.score, form.gameSK.Score);
    EXPECT_EQ(kept.outcome.level, 2);
    EXPECT_EQ(kept.outcome.lives, 0);
    EXPECT_EQ(kept.outcome.end, TReplayEnd::gaveUp);
    EXPECT_EQ(kept.outcome.ticks, form.tickCount);
    const std::vector<uint8_t> bytes = kept.Bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), FileBytes(form.keptReplayName));

    const std::string saved = FileBytes("delvex.sav");
    const std::string table = FileBytes("delvex.top");
    for (const char* when : {"as played", "after the map file was rewritten"}) {
        THeadlessPlatform quiet;
        const TReplayVerdict verdict = VerifyReplay(kept, quiet);
        EXPECT_TRUE(verdict.asRecorded) << when << ", departed by tick " << verdict.departedAt;
        EXPECT_EQ(verdict.played.score, form.gameSK.Score) << when;
        EXPECT_EQ(verdict.played.digest, PlayDigest(form.Play())) << when;
        EXPECT_TRUE(quiet.messages.empty()) << when;
        WriteMapFile("delvex.lvl", {CorridorLevel("P  $  E"), CorridorLevel("E  P")});
    }
    // Played again, it wrote no saved game and no score.
    EXPECT_EQ(FileBytes("delvex.sav"), saved);
    EXPECT_EQ(FileBytes("delvex.top"), table);
}

// A file that is cut short, damaged, of a later version or not a replay at all is refused with
// its reason, and the replay it was read into stays as it was.
TEST_F(ReplayTest, ADamagedReplayIsRefusedAndChangesNothing)
{
    form.Newgame1Click();
    Play("R@0 U@3 L@42 " + GiveUps(60, 12), 80);
    ASSERT_EQ(form.gameSK.GameFlag, 0);
    TReplay good;
    ASSERT_TRUE(good.Read(form.keptReplayName));
    const std::vector<uint8_t> bytes = good.Bytes();

    auto WithSum = [](std::vector<uint8_t> b) {
        const uint32_t sum = TReplay::Checksum(b.data(), b.size() - 4);
        for (int i = 0; i < 4; ++i)
            b[b.size() - 4 + i] = static_cast<uint8_t>(sum >> (8 * i));
        return b;
    };
    std::vector<uint8_t> flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x40;
    std::vector<uint8_t> newer = bytes;
    newer[8] = 2;
    std::vector<uint8_t> badHero = bytes;
    badHero[8 + 4 + 8 + 1 + good.start.mapFileName.size() + 1 + good.start.playerName.size() + 6 * 4 + 4 + 2 + 4 + 4] = 40;
    std::vector<uint8_t> noEnd = bytes;
    noEnd[bytes.size() - 5] = 0x40; // the end item made a tick
    const std::string mapFile = FileBytes("delvex.lvl");
    struct TCase {
        const char* name;
        std::vector<uint8_t> file;
        TReplayFault fault;
    };
    const TCase cases[] = {
        {"empty", {}, TReplayFault::foreign},
        {"the magic only, cut", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5), TReplayFault::truncated},
        {"cut in the start", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 200), TReplayFault::truncated},
        {"cut before the sum", std::vector<uint8_t>(bytes.begin(), bytes.end() - 2), TReplayFault::truncated},
        {"a byte changed", flipped, TReplayFault::damaged},
        {"a later version", WithSum(newer), TReplayFault::newer},
        {"a hero off the grid", WithSum(badHero), TReplayFault::damaged},
        {"no end", WithSum(noEnd), TReplayFault::damaged},
        {"a map file", std::vector<uint8_t>(mapFile.begin(), mapFile.end()), TReplayFault::foreign},
    };
    for (const TCase& c : cases) {
        TReplay replay = good;
        TReplayFault fault = TReplayFault::none;
        EXPECT_FALSE(replay.Parse(c.file.data(), c.file.size(), &fault)) << c.name;
        EXPECT_EQ(fault, c.fault) << c.name;
        EXPECT_EQ(replay.Bytes(), bytes) << c.name;
    }
    // A replay whose commands were changed, with its sum made right again, reads but departs.
    std::vector<uint8_t> changed = bytes;
    const std::size_t items = bytes.size() - 4 - good.items.size();
    for (std::size_t i = items; i < bytes.size() - 4; ++i)
        if (changed[i] == dirRight) {
            changed[i] = dirLeft;
            break;
        }
    changed = WithSum(changed);
    TReplay other;
    ASSERT_TRUE(other.Parse(changed.data(), changed.size()));
    THeadlessPlatform quiet;
    const TReplayVerdict verdict = VerifyReplay(other, quiet);
    EXPECT_FALSE(verdict.asRecorded);
    EXPECT_GT(verdict.departedAt, 0u);
}

// The folder keeps the last fifty games and, whatever their age, the best game of each map
// file; what is not a replay is left alone.
TEST_F(ReplayTest, TheShelfKeepsTheLastFiftyAndEachMapFilesBest)
{
    form.Newgame1Click();
    Play("R@0 " + GiveUps(10, 12), 24);
    ASSERT_EQ(form.gameSK.GameFlag, 0);
    TReplay model;
    ASSERT_TRUE(model.Read(form.keptReplayName));
    std::filesystem::remove(form.keptReplayName);
    std::ofstream("replays/notes.qrp") << "not a replay";
    // 60 older games: the oldest the best of b.lvl, the second the best of delvex.lvl.
    for (int i = 0; i < 60; ++i) {
        TReplay r = model;
        r.start.date = 1000000 + i * 100;
        r.start.mapFileName = i % 3 == 0 ? "b.lvl" : "delvex.lvl";
        r.outcome.score = i == 0 ? 900 : i == 1 ? 800 : i;
        std::string name;
        ASSERT_TRUE(TReplayShelf::Keep(r, &name)) << i;
    }
    const std::vector<TReplayShelf::TEntry> left = TReplayShelf::List();
    ASSERT_EQ(left.size(), 52u);
    EXPECT_EQ(left.front().start.date, 1000000 + 59 * 100);
    int bests = 0;
    for (const auto& entry : left)
        if (entry.start.date < 1000000 + 10 * 100) {
            EXPECT_TRUE(entry.best) << entry.fileName;
            ++bests;
        }
    EXPECT_EQ(bests, 2);
    EXPECT_EQ(FileBytes("replays/notes.qrp"), "not a replay");
}

// Hold to move: the ticks in which every arrow is let go stand, and the replay file says so.
TEST_F(ReplayTest, HoldToMoveStandsInTheReplayFileToo)
{
    form.shell.holdToMove = true;
    form.Newgame1Click();
    const struct {
        int key;
        int held; // passes held, then as many let go
    } holds[] = {{vkRight, 7}, {vkLeft, 4}, {vkRight, 11}, {vkUp, 3}};
    for (const auto& hold : holds) {
        form.FormKeyDown(hold.key, 0);
        for (int pass = 0; pass < hold.held; ++pass)
            form.LoopPass(true);
        form.FormKeyUp(hold.key, 0);
        for (int pass = 0; pass < 20; ++pass)
            form.LoopPass(true);
    }
    Play(GiveUps(0, 12), 14);
    ASSERT_EQ(form.gameSK.GameFlag, 0);
    TReplay kept;
    ASSERT_TRUE(kept.Read(form.keptReplayName));
    EXPECT_TRUE(std::any_of(kept.items.begin(), kept.items.end(), [](uint8_t b) { return b >= 0xC0; }));
    THeadlessPlatform quiet;
    const TReplayVerdict verdict = VerifyReplay(kept, quiet);
    EXPECT_TRUE(verdict.asRecorded) << verdict.departedAt;
    EXPECT_EQ(verdict.played.digest, PlayDigest(form.Play()));
}

// File > Replays...: Watch plays the chosen game in the play field, as it was played, with
// its keys of its own (Esc pauses, Space steps a tick, F and S change the pace); Q puts back
// what was there before: the score table, play as it stood, the speed.
TEST_F(ReplayTest, AWatchedReplayPlaysItsGameAndLeavesTheScreenAsItWas)
{
    form.Newgame1Click();
    Play("R@0 U@3 L@42 +@45 R@60 " + GiveUps(120, 12), 140);
    ASSERT_EQ(form.gameSK.GameFlag, 0);
    form.FormKeyDown(vkReturn, 0); // the game's end gives way to the score table
    ASSERT_EQ(form.gameMode, gmScoreTable);
    TReplay kept;
    ASSERT_TRUE(kept.Read(form.keptReplayName));
    const uint32_t before = PlayDigest(form.Play());
    form.frameDelay = 120;

    platform.replaysAnswers.push_back([](TReplaysDialogData& d) {
        d.choice = rpWatch;
        d.selected = 0;
    });
    form.MenuClick(cmdReplays1);
    ASSERT_EQ(platform.replaysShown.size(), 1u);
    const TReplaysDialogData& shown = platform.replaysShown[0];
    ASSERT_EQ(shown.rows.size(), 1u);
    EXPECT_EQ(shown.rows[0].cells[1], "delvex.lvl");
    EXPECT_EQ(shown.rows[0].cells[4], std::to_string(kept.outcome.score));
    EXPECT_TRUE(shown.rows[0].best);
    EXPECT_TRUE(shown.canWatch);
    ASSERT_TRUE(form.replayWatch.active);
    EXPECT_TRUE(platform.replayTools.shown);
    EXPECT_EQ(form.frameDelay, kept.start.frameDelay);

    // Paused, passes go by and nothing moves; Space plays one tick.
    form.LoopPass(true);
    form.LoopPass(true);
    form.FormKeyDown(vkEscape, 0);
    const uint32_t at = form.replayWatch.cursor.Ticks();
    for (int i = 0; i < 5; ++i)
        form.LoopPass(true);
    EXPECT_EQ(form.replayWatch.cursor.Ticks(), at);
    EXPECT_EQ(platform.replayTools.state, UiText(uiReplayPaused, 0));
    form.FormKeyDown(vkSpace, 0);
    form.LoopPass(true);
    EXPECT_LE(form.replayWatch.cursor.Ticks(), at + 1);
    // On at four times the pace, to the end.
    form.FormKeyDown(vkEscape, 0);
    form.FormKeyDown('F', 0);
    form.FormKeyDown('F', 0);
    const uint32_t from = form.replayWatch.cursor.Ticks();
    form.LoopPass(true);
    EXPECT_GE(form.replayWatch.cursor.Ticks(), from + 1);
    for (int i = 0; i < 2000 && !form.replayWatch.ended; ++i)
        form.LoopPass(true);
    ASSERT_TRUE(form.replayWatch.ended);
    EXPECT_FALSE(form.replayWatch.departed);
    EXPECT_EQ(PlayDigest(form.Play()), kept.outcome.digest);
    EXPECT_EQ(platform.replayTools.state, UiText(uiReplayEnded, 0));
    // Keys of the game do nothing to it: only its own.
    form.FormKeyDown(vkLeft, 0);
    form.FormKeyUp(vkLeft, 0);
    EXPECT_EQ(PlayDigest(form.Play()), kept.outcome.digest);

    // How to play, read while watching, holds the replay and leaves it on screen.
    ASSERT_FALSE(form.replayWatch.paused);
    const int watchedMode = form.gameMode;
    form.MenuClick(cmdHowtoplay1);
    EXPECT_TRUE(form.replayWatch.active);
    EXPECT_TRUE(form.replayWatch.paused);
    EXPECT_EQ(form.gameMode, watchedMode);

    form.FormKeyDown('Q', 0);
    EXPECT_FALSE(form.replayWatch.active);
    EXPECT_FALSE(platform.replayTools.shown);
    EXPECT_EQ(form.gameMode, gmScoreTable);
    EXPECT_EQ(form.frameDelay, 120);
    EXPECT_EQ(PlayDigest(form.Play()), before);
}

// A file from anywhere that is no replay, or a damaged one, is refused with its reason; so is
// watching while a game runs; the game and the list stay as they were. Delete and Save as
// work on the chosen row.
TEST_F(ReplayTest, TheReplaysListRefusesWhatItCannotPlayAndKeepsTheGame)
{
    form.Newgame1Click();
    Play(GiveUps(0, 12), 12);
    ASSERT_EQ(form.gameSK.GameFlag, 0);
    const std::string keptName = form.keptReplayName;
    std::ofstream("damaged.qrp") << FileBytes(keptName).substr(0, 100);
    // A game in progress: Watch is not offered and not done.
    form.Newgame1Click();
    Play("R@0", 5);
    ASSERT_EQ(form.gameSK.GameFlag, 1);
    const uint32_t playing = PlayDigest(form.Play());
    ASSERT_EQ(form.gameMode, gmPlaying);
    platform.replaysAnswers.push_back([](TReplaysDialogData& d) { d.choice = rpWatch; d.selected = 0; });
    platform.replaysAnswers.push_back([](TReplaysDialogData& d) { d.choice = rpOpen; d.fileName = "damaged.qrp"; });
    platform.replaysAnswers.push_back([](TReplaysDialogData& d) { d.choice = rpOpen; d.fileName = "delvex.lvl"; });
    platform.replaysAnswers.push_back([](TReplaysDialogData& d) {
        d.choice = rpSaveAs;
        d.selected = 0;
        d.fileName = "shared.qrp";
    });
    platform.replaysAnswers.push_back([](TReplaysDialogData& d) { d.choice = rpDelete; d.selected = 0; });
    form.MenuClick(cmdReplays1);
    ASSERT_EQ(platform.replaysShown.size(), 6u);
    EXPECT_FALSE(platform.replaysShown[0].canWatch);
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(platform.messages[0].text, UiText(uiReplayNoWatchInGame, 0));
    EXPECT_EQ(platform.messages[1].text, UiText(uiReplayTruncated, 0));
    EXPECT_EQ(platform.messages[2].text, UiText(uiReplayForeign, 0));
    EXPECT_FALSE(form.replayWatch.active);
    // Held while the list was open, like every window read during play.
    EXPECT_EQ(form.gameMode, gmPaused);
    EXPECT_EQ(form.gameSK.GameFlag, 1);
    EXPECT_EQ(PlayDigest(form.Play()), playing);
    // Saved elsewhere as it was, then deleted from the list.
    EXPECT_FALSE(std::filesystem::exists(keptName));
    TReplay shared;
    ASSERT_TRUE(shared.Read("shared.qrp"));
    EXPECT_EQ(platform.replaysShown[5].rows.size(), 0u);
}

} // namespace
