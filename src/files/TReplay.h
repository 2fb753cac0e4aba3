// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/TPlayState.h"
#include "rules/TCells.h"
#include "rules/THuman.h"
#include "rules/TLevel.h"

// A whole game as a file: the value play started from, then, in the order they happened, the
// command of every tick, each level as it was read from the map file, the frames in which no
// tick ran (the ready state, a pause), the speed changes and the options changed during play.
//
// The file, all numbers little-endian:
//   "QRDLRPLY" (8 bytes), version (u16, 1), 0 (u16)
//   the game's start: date (i64, seconds since 1970, UTC), map file name and player name (each
//   a u8 length and that many bytes, Windows-1251), Score Level Lives TimeCount GoldCount
//   TestFlag (i32 each), the random generator's state (u32), show destroyed walls and enemies
//   on treasure (u8 each), the frame delay (i32), the hero (14 i32, in THuman's order), the ten
//   hole slots (6 i32 each, in THoleSlot's order), the first level's map record (602 bytes)
//   the game's end: ticks (u32), Score Lives Level (i32 each), how it ended (u8, TReplayEnd),
//   a digest of play at the end (u32)
//   the items' length (u32) and the items
//   CRC-32 of every byte before it (u32)
// Items:
//   0x00-0x3F a tick: bits 0-2 the direction (0-4), bit 3 a dig, bit 4 lives given up follow
//             (a count, LEB128, 1-65535), bit 5 no tick runs (only the game's last item before
//             the end, with bit 4)
//   0x40-0x7F 1-64 ticks with nothing asked
//   0x80      a level read: 1 and its map record (602 bytes), 0 (the file could not be opened,
//             play went on), or 0xFF (no such level: the game ended)
//   0x81 n    n frames in the ready state; 0x82 n: n frames paused (LEB128, 1 and more)
//   0x83 n    the frame delay became n (LEB128, 1-10000)
//   0x84 d    a digest of play at this point (u32), every checkEvery ticks
//   0x85 w t  the options became w and t (u8 each, 0 or 1)
//   0x86 t    the tick t (0x00-0x1F) also stands: hold to move with every arrow let go
//   0x8F      the end; nothing follows
//   0xC0-0xFF 1-64 ticks that only stand
enum class TReplayEnd : uint8_t {
    lost = 0,      // the last life was lost
    finished = 1,  // the last level of the map file was won
    gaveUp = 2,    // the last life was given up
    left = 3,      // the game was left unfinished (another game, another map file, the window closed)
};

// Why a file is not a replay that can be played.
enum class TReplayFault : uint8_t {
    none,
    unreadable, // missing, not a regular file, too big, or a read failed
    foreign,    // not a replay at all
    newer,      // a replay of a later version
    truncated,  // cut short
    damaged,    // its check sum or an item is wrong
};

// A digest of what decides play: the level in play with its holes and generator, the hero, the
// enemies in use and the score keeper.
uint32_t PlayDigest(const TPlayState& play);

struct TReplayStart {
    int64_t date = 0;
    std::string mapFileName;
    std::string playerName;
    TGameSK gameSK;
    uint32_t random = 1;
    int32_t showDestroyedWalls = 0;
    int32_t enemiesCrossTreasure = 0;
    int32_t frameDelay = 76;
    THuman hero;
    THoleSlot holes[TCells::slotCount];
    unsigned char level[TLevel::mapRecordSize] = {};
};

struct TReplayOutcome {
    uint32_t ticks = 0;
    int32_t score = 0;
    int32_t lives = 0;
    int32_t level = 0;
    TReplayEnd end = TReplayEnd::left;
    uint32_t digest = 0;
};

// One item of a replay, as the cursor gives it; a run of idle ticks comes as single ticks.
struct TReplayItem {
    enum TKind : uint8_t { tick, giveUpsOnly, level, waitReady, waitPaused, speed, check, options, end };
    TKind kind = end;
    TPlayCommand command;   // tick, giveUpsOnly
    int result = 1;         // level: 1, 0 or -1 as ReadLevel answers
    const unsigned char* record = nullptr; // level with result 1: TLevel::mapRecordSize bytes
    uint32_t value = 0;     // waits: frames; speed: the delay; check: the digest
    int32_t walls = 0;      // options
    int32_t treasure = 0;
};

class TReplay {
public:
    static constexpr char magic[9] = "QRDLRPLY";
    static constexpr uint16_t version = 1;
    static constexpr int checkEvery = 256;
    static constexpr const char* extension = ".qrp";

    TReplayStart start;
    TReplayOutcome outcome;
    std::vector<uint8_t> items;

    // The file's bytes, and back. Parse refuses anything that is not a whole replay of this
    // version with every item well formed and a start play can begin from, and says why; the
    // replay is then left as it was.
    std::vector<uint8_t> Bytes() const;
    bool Parse(const uint8_t* data, std::size_t size, TReplayFault* fault = nullptr);
    // Through the private temporary file and a rename, as every whole file is written.
    // WriteNew never replaces a file of that name.
    bool Write(const std::string& fileName) const;
    bool WriteNew(const std::string& fileName) const;
    // A regular file only, and at most maxFileSize bytes.
    bool Read(const std::string& fileName, TReplayFault* fault = nullptr);
    static constexpr std::size_t maxFileSize = 64u << 20;

    // The CRC-32 the file ends with.
    static uint32_t Checksum(const uint8_t* data, std::size_t size);

    // Play as it stood when the game started.
    void StartValue(TPlayState& play) const;
    // The ticks the items hold.
    uint32_t CountTicks() const;
    // How long the game took as played: its ticks and its frames without a tick, each at the
    // frame delay then in force.
    uint64_t PlayedMilliseconds() const;
};

// Walks the items of a parsed replay in order.
class TReplayCursor {
public:
    TReplayCursor() = default;
    explicit TReplayCursor(const std::vector<uint8_t>& items) : items(&items) {}
    TReplayItem Next();
    bool AtEnd() const { return ended; }
    uint32_t Ticks() const { return ticks; }
    std::size_t Offset() const { return at; }

private:
    const std::vector<uint8_t>* items = nullptr;
    std::size_t at = 0;
    int runLeft = 0;
    bool runStands = false;
    uint32_t ticks = 0;
    bool ended = false;
};

// Writes the items of a game as it is played. Nothing here allocates while the space kept
// (Reserve) is enough for what one tick can add.
class TReplayRecorder {
public:
    static constexpr std::size_t tickRoom = 2 * TLevel::mapRecordSize + 64;

    void Start(std::vector<uint8_t>& items);
    // Room for one more tick's items; call it outside a tick.
    void Reserve();
    void Tick(const TPlayCommand& command);
    void Check(uint32_t digest);
    void GiveUpsAtEnd(uint16_t count);
    void Level(int result, const TLevel& level);
    void Wait(bool paused);
    void Speed(int32_t frameDelay);
    void Options(int32_t walls, int32_t treasure);
    void End();
    bool Active() const { return out != nullptr; }
    uint32_t Ticks() const { return ticks; }

private:
    void Flush();
    void Put(uint8_t byte) { out->push_back(byte); }
    void PutCount(uint32_t value);

    std::vector<uint8_t>* out = nullptr;
    std::size_t runAt = 0; // where the open run of idle ticks is
    bool runOpen = false;
    bool runStands = false; // the open run is of ticks that only stand
    uint8_t waitKind = 0;
    uint32_t waitFrames = 0;
    uint32_t ticks = 0;
};
