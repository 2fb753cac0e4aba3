// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/TReplay.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "files/TSafeFile.h"
#include "rules/TPlayTick.h"

namespace {

// The first byte of an item tells its kind by range: 0x00 to 0x3F is one tick with its command in
// the bits, 0x40 to 0x7F a run of idle ticks, 0xC0 to 0xFF a run of idle ticks that stand. A run's
// low six bits hold its length less one, so 0x45 is 6 ticks. The codes between are single items.
enum : uint8_t {
    itemTickLast = 0x3F,
    itemRun = 0x40,
    itemRunLast = 0x7F,
    itemLevel = 0x80,
    itemWaitReady = 0x81,
    itemWaitPaused = 0x82,
    itemSpeed = 0x83,
    itemCheck = 0x84,
    itemOptions = 0x85,
    itemStands = 0x86,
    itemEnd = 0x8F,
    itemStandRun = 0xC0,
};
// Bits of a tick byte above the three direction bits. Direction 2 with a dig is 0x0A; with
// tickGiveUps set, a count follows the byte.
constexpr uint8_t tickDig = 0x08;
constexpr uint8_t tickGiveUps = 0x10;
constexpr uint8_t tickNone = 0x20;
// Shared by the recorder, the check of the start and the check of the items, so that a recorded
// speed is one that Parse accepts.
constexpr uint32_t maxDelay = 10000;
// The largest count that the command's 16-bit giveUps can hold.
constexpr uint32_t maxGiveUps = 65535;

// The table for the common reflected CRC-32, one entry per byte value, worked out at compile time.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> crcTable = MakeCrcTable();

// Starts from all ones and inverts at the end, as CRC-32 usually does; empty input gives 0.
uint32_t Crc32(const uint8_t* data, std::size_t size)
{
    uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = crcTable[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Appends values to a byte vector it does not own, low byte first whatever the machine's own byte
// order. TIn reads the same forms back.
class TOut {
public:
    explicit TOut(std::vector<uint8_t>& bytes) : bytes(bytes) {}
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) { Le(v, 2); }
    void U32(uint32_t v) { Le(v, 4); }
    void I32(int32_t v) { Le(static_cast<uint32_t>(v), 4); }
    void I64(int64_t v) { Le(static_cast<uint64_t>(v), 8); }
    void Text(const std::string& s)
    {
        // The length has to fit in one byte, so a text of 300 bytes is cut to its first 255.
        const std::size_t n = s.size() < 255 ? s.size() : 255;
        U8(static_cast<uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
    void Raw(const uint8_t* data, std::size_t size) { bytes.insert(bytes.end(), data, data + size); }

private:
    void Le(uint64_t v, int n)
    {
        // For example, 0x0102 in two bytes is written as 02 01.
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t>& bytes;
};

// Reads from a buffer it does not own. The first read that does not fit clears ok, and from then
// on reads give 0, an empty text or null. Parse can therefore read many fields in a row and look
// at ok afterwards.
class TIn {
public:
    TIn(const uint8_t* data, std::size_t size) : data(data), size(size) {}
    // Compares with the bytes left instead of adding n to at, which could overflow for a huge n.
    // The position never passes size, so the subtraction cannot wrap.
    bool Has(std::size_t n) const { return ok && size - at >= n; }
    uint8_t U8() { return static_cast<uint8_t>(Le(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Le(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
    int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Le(4))); }
    int64_t I64() { return static_cast<int64_t>(Le(8)); }
    std::string Text()
    {
        const std::size_t n = U8();
        if (!Has(n)) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return s;
    }
    // The pointer leads into the caller's buffer, so it is good just as long as that buffer is.
    const uint8_t* Raw(std::size_t n)
    {
        if (!Has(n)) {
            ok = false;
            return nullptr;
        }
        const uint8_t* p = data + at;
        at += n;
        return p;
    }
    bool ok = true;
    std::size_t at = 0;

private:
    uint64_t Le(int n)
    {
        if (!Has(static_cast<std::size_t>(n))) {
            ok = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(data[at + i]) << (8 * i);
        at += static_cast<std::size_t>(n);
        return v;
    }
    const uint8_t* data;
    std::size_t size;
};

// LEB128 of at most five bytes; false for one cut short or longer than 32 bits.
bool ReadCount(const std::vector<uint8_t>& items, std::size_t& at, uint32_t& value)
{
    // Seven bits a byte, lowest first, with the top bit set while more follow: AC 02 is 0x2C + (2
    // << 7) = 300.
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= items.size())
            return false;
        const uint8_t b = items[at++];
        // The fifth byte starts at bit 28, so four of its bits still fit into 32; one of the next
        // three would be lost in the shift. If its top bit is set, the loop runs out and the count
        // is refused.
        if (shift == 28 && (b & 0x70) != 0)
            return false;
        value |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            return true;
    }
    return false;
}

// An FNV-1a step for each of the four bytes of each field, low byte first. The order of the fields
// is part of the digest: changing it makes recorded digests disagree.
void AddHuman(uint32_t& hash, const THuman& f)
{
    for (int32_t v : {f.bot, f.posX, f.posY, f.startX, f.startY, f.dir, f.dirFav, f.pixelX, f.pixelY, f.FlyFlag,
             f.StopFlag, f.RiseFlag, f.TreasureWalkFlag, f.ph})
        for (int i = 0; i < 4; ++i)
            hash = (hash ^ static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i))) * 16777619u;
}

// Takes the low 32 bits, so signed and unsigned values with the same bits hash alike.
void Add(uint32_t& hash, int64_t v)
{
    for (int i = 0; i < 4; ++i)
        hash = (hash ^ static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i))) * 16777619u;
}

// Compares in 64 bits, so that both signed and unsigned 32-bit values keep their value.
bool InRange(int64_t v, int64_t low, int64_t high) { return v >= low && v <= high; }

// A hero a game can have stood with: on the grid, a direction, a phase and flags of the
// rules' own values, the picture on the play field.
bool PlausibleHero(const THuman& h)
{
    // The pixel limits are the left and top edges of the last column and row, with cells 16 wide
    // and 20 high.
    return h.bot == 0 && InRange(h.posX, 0, TLevel::cols - 1) && InRange(h.posY, 0, TLevel::rows - 1) &&
           InRange(h.startX, 0, TLevel::cols - 1) && InRange(h.startY, 0, TLevel::rows - 1) &&
           InRange(h.dir, dirNone, dirLeft) && InRange(h.dirFav, dirNone, dirLeft) &&
           InRange(h.pixelX, 0, (TLevel::cols - 1) * 16) && InRange(h.pixelY, 0, (TLevel::rows - 1) * 20) &&
           InRange(h.FlyFlag, 0, 2) && InRange(h.StopFlag, 0, 1) && InRange(h.RiseFlag, 0, 1) &&
           InRange(h.TreasureWalkFlag, 0, 1) && InRange(h.ph, 0, 2);
}

bool PlausibleHole(const THoleSlot& s)
{
    // Row, column and timer may be -1 as well as their usual values.
    return InRange(s.row, -1, TLevel::rows - 1) && InRange(s.col, -1, TLevel::cols - 1) && InRange(s.fresh, 0, 1) &&
           InRange(s.heroVisited, 0, 1) && InRange(s.occupied, 0, 1) && InRange(s.timer, -1, TCells::holeTicks);
}

bool PlausibleStart(const TReplayStart& s)
{
    // Limits the state a replay may start from: a running game with at least one life, and
    // counters within the rules' bounds. StartValue puts these values into the play state without
    // checking them again.
    const TGameSK& sk = s.gameSK;
    if (!InRange(sk.Score, 0, TGameSK::maxStoredScore) || !InRange(sk.Level, 1, TLevel::mapMaxLevels) ||
        !InRange(sk.Lives, 1, 100000) || !InRange(sk.TimeCount, 1, TGameSK::ticksPerPenalty) ||
        !InRange(sk.GoldCount, 0, TGameSK::treasuresPerLife - 1) || sk.TestFlag != 0 || sk.GameFlag != 1)
        return false;
    if (!InRange(s.showDestroyedWalls, 0, 1) || !InRange(s.enemiesCrossTreasure, 0, 1) ||
        !InRange(s.frameDelay, 1, maxDelay) || !PlausibleHero(s.hero))
        return false;
    for (const THoleSlot& slot : s.holes)
        if (!PlausibleHole(slot))
            return false;
    // The two bytes after the 600 cells are the exit's row and column. Being unsigned, they need
    // just an upper limit.
    return s.level[600] < TLevel::rows && s.level[601] < TLevel::cols;
}

// Walks every item once: each well formed, the end last and alone at the end; the ticks held.
bool ItemsWellFormed(const std::vector<uint8_t>& items, uint32_t& ticks)
{
    // TReplayCursor reads items without checking their bounds and relies on this walk having
    // passed. A new kind of item must be added both here and in Next.
    ticks = 0;
    std::size_t at = 0;
    while (at < items.size()) {
        const uint8_t b = items[at++];
        uint32_t n = 0;
        if (b <= itemTickLast) {
            // Three bits can hold 0 to 7, but values above dirLeft are no direction.
            if ((b & 0x07) > dirLeft)
                return false;
            if (b & tickGiveUps) {
                if (!ReadCount(items, at, n) || n < 1 || n > maxGiveUps)
                    return false;
            }
            if (b & tickNone) {
                // Lives given up as the game's last act: the end follows at once.
                if (!(b & tickGiveUps) || (b & 0x0F) != 0 || at + 1 != items.size() || items[at] != itemEnd)
                    return false;
            } else {
                ++ticks;
            }
        } else if (b <= itemRunLast || b >= itemStandRun) {
            // A run byte stands for 1 to 64 ticks: 0x40 adds 1 and 0x7F adds 64, and the same goes
            // for 0xC0 and 0xFF.
            ticks += (b & 0x3F) + 1u;
        } else if (b == itemStands) {
            // A tick that stands: a plain tick follows, never the game's last give-ups.
            if (at >= items.size() || items[at] > (tickGiveUps | tickDig | 0x07) || (items[at] & 0x07) > dirLeft)
                return false;
            // The byte has passed the check above, so its low bits are a direction and just a
            // give-up count can still follow.
            const uint8_t t = items[at++];
            if ((t & tickGiveUps) && (!ReadCount(items, at, n) || n < 1 || n > maxGiveUps))
                return false;
            ++ticks;
        } else if (b == itemLevel) {
            if (at >= items.size())
                return false;
            const uint8_t result = items[at++];
            // Result 1 brings a whole map record with it; 0 and 0xFF stand alone, and other values
            // are refused.
            if (result == 1) {
                if (items.size() - at < static_cast<std::size_t>(TLevel::mapRecordSize))
                    return false;
                // The exit's position is checked as in the starting level, before the walk steps
                // over the record.
                if (items[at + 600] >= TLevel::rows || items[at + 601] >= TLevel::cols)
                    return false;
                at += TLevel::mapRecordSize;
            } else if (result != 0 && result != 0xFF) {
                return false;
            }
        } else if (b == itemWaitReady || b == itemWaitPaused) {
            // The recorder writes a wait once it has counted a frame, so a wait of 0 is not well
            // formed.
            if (!ReadCount(items, at, n) || n < 1)
                return false;
        } else if (b == itemSpeed) {
            if (!ReadCount(items, at, n) || n < 1 || n > maxDelay)
                return false;
        } else if (b == itemCheck) {
            if (items.size() - at < 4)
                return false;
            // The digest is stepped over here; whether it agrees can be told by playing the game
            // again.
            at += 4;
        } else if (b == itemOptions) {
            if (items.size() - at < 2 || items[at] > 1 || items[at + 1] > 1)
                return false;
            at += 2;
        } else if (b == itemEnd) {
            return at == items.size();
        } else {
            return false;
        }
    }
    return false; // no end
}

} // namespace

// Reduces the state of play to 32 bits, so that two plays can be compared at a tick. The values
// are taken in a fixed order. The two option flags of the play state are left out, though each
// figure's TreasureWalkFlag is included.
uint32_t PlayDigest(const TPlayState& play)
{
    // The usual FNV-1a starting value for 32 bits.
    uint32_t hash = 2166136261u;
    const TLevel& level = play.playLevel;
    for (const auto& row : level.grid)
        for (int32_t cell : row)
            Add(hash, cell);
    for (int32_t v : {level.exitRow, level.exitCol, level.exitOpen, level.digRequest})
        Add(hash, v);
    for (const THoleSlot& s : level.holes.slots)
        for (int32_t v : {s.row, s.col, s.fresh, s.heroVisited, s.occupied, s.timer})
            Add(hash, v);
    Add(hash, level.random.state);
    AddHuman(hash, play.hero);
    // Keeps the loop inside the enemies array even if the count is out of range. The count itself
    // is hashed as it stands, and slots past it are left out, so leftovers there do not change the
    // digest.
    const int used = play.enemyCount >= 0 && play.enemyCount <= maxEnemies ? play.enemyCount : maxEnemies;
    Add(hash, play.enemyCount);
    for (int i = 0; i < used; ++i)
        AddHuman(hash, play.enemies[i]);
    const TGameSK& sk = play.gameSK;
    for (int32_t v : {sk.Score, sk.Level, sk.Lives, sk.TimeCount, sk.GoldCount, sk.GameFlag, sk.TestFlag})
        Add(hash, v);
    Add(hash, play.tickCount);
    return hash;
}

// Lays out the replay field by field. Parse reads the same fields in the same order, so the two
// must be changed together.
std::vector<uint8_t> TReplay::Bytes() const
{
    std::vector<uint8_t> bytes;
    // A guess at the size that saves regrowth, not a limit.
    bytes.reserve(1200 + items.size());
    TOut out(bytes);
    out.Raw(reinterpret_cast<const uint8_t*>(magic), 8);
    out.U16(version);
    // A word of flags, none of them in use: Parse refuses any value but 0.
    out.U16(0);
    out.I64(start.date);
    out.Text(start.mapFileName);
    out.Text(start.playerName);
    // GameFlag is not stored; Parse sets it to 1.
    const TGameSK& sk = start.gameSK;
    for (int32_t v : {sk.Score, sk.Level, sk.Lives, sk.TimeCount, sk.GoldCount, sk.TestFlag})
        out.I32(v);
    out.U32(start.random);
    out.U8(static_cast<uint8_t>(start.showDestroyedWalls));
    out.U8(static_cast<uint8_t>(start.enemiesCrossTreasure));
    out.I32(start.frameDelay);
    const THuman& h = start.hero;
    for (int32_t v : {h.bot, h.posX, h.posY, h.startX, h.startY, h.dir, h.dirFav, h.pixelX, h.pixelY, h.FlyFlag,
             h.StopFlag, h.RiseFlag, h.TreasureWalkFlag, h.ph})
        out.I32(v);
    for (const THoleSlot& s : start.holes)
        for (int32_t v : {s.row, s.col, s.fresh, s.heroVisited, s.occupied, s.timer})
            out.I32(v);
    out.Raw(start.level, sizeof start.level);
    out.U32(outcome.ticks);
    out.I32(outcome.score);
    out.I32(outcome.lives);
    out.I32(outcome.level);
    out.U8(static_cast<uint8_t>(outcome.end));
    out.U32(outcome.digest);
    // The length comes before the items so that Parse can tell where they end and the checksum
    // begins.
    out.U32(static_cast<uint32_t>(items.size()));
    out.Raw(items.data(), items.size());
    // The sum is worked out before its own four bytes are appended, so it covers everything in
    // front of it.
    out.U32(Crc32(bytes.data(), bytes.size()));
    return bytes;
}

// Everything is read into a replay of its own, which replaces this one after the last check. A
// refusal therefore leaves this object as it was and gives the reason in fault, where the caller
// passed one.
bool TReplay::Parse(const uint8_t* data, std::size_t size, TReplayFault* fault)
{
    auto Refuse = [&](TReplayFault why) {
        if (fault)
            *fault = why;
        return false;
    };
    TIn in(data, size);
    const uint8_t* head = in.Raw(8);
    // With fewer than 8 bytes, a beginning that matches magic means a replay cut short; an empty
    // file or other bytes mean a foreign one.
    if (!head)
        return Refuse(size == 0 || std::memcmp(data, magic, size) != 0 ? TReplayFault::foreign : TReplayFault::truncated);
    if (std::memcmp(head, magic, 8) != 0)
        return Refuse(TReplayFault::foreign);
    const uint16_t fileVersion = in.U16();
    const uint16_t flags = in.U16();
    // Asked before the other fields are judged, because a later version may lay them out
    // differently and would otherwise be reported as truncated or damaged.
    if (in.ok && fileVersion > version)
        return Refuse(TReplayFault::newer);
    TReplay read;
    read.start.date = in.I64();
    read.start.mapFileName = in.Text();
    read.start.playerName = in.Text();
    TGameSK& sk = read.start.gameSK;
    sk.Score = in.I32();
    sk.Level = in.I32();
    sk.Lives = in.I32();
    sk.TimeCount = in.I32();
    sk.GoldCount = in.I32();
    sk.TestFlag = in.I32();
    // Not in the file, but PlausibleStart demands it.
    sk.GameFlag = 1;
    read.start.random = in.U32();
    read.start.showDestroyedWalls = in.U8();
    read.start.enemiesCrossTreasure = in.U8();
    read.start.frameDelay = in.I32();
    THuman& h = read.start.hero;
    for (int32_t* v : {&h.bot, &h.posX, &h.posY, &h.startX, &h.startY, &h.dir, &h.dirFav, &h.pixelX, &h.pixelY,
             &h.FlyFlag, &h.StopFlag, &h.RiseFlag, &h.TreasureWalkFlag, &h.ph})
        *v = in.I32();
    for (THoleSlot& s : read.start.holes)
        for (int32_t* v : {&s.row, &s.col, &s.fresh, &s.heroVisited, &s.occupied, &s.timer})
            *v = in.I32();
    // If the bytes run out, Raw gives null and clears ok; the copy is skipped and the check
    // further down reports it.
    if (const uint8_t* level = in.Raw(sizeof read.start.level))
        std::memcpy(read.start.level, level, sizeof read.start.level);
    read.outcome.ticks = in.U32();
    read.outcome.score = in.I32();
    read.outcome.lives = in.I32();
    read.outcome.level = in.I32();
    const uint8_t end = in.U8();
    read.outcome.digest = in.U32();
    const uint32_t itemsSize = in.U32();
    // Answers for all the reads above at once. Has comes before the subtraction, which would
    // otherwise wrap for a length larger than what is left. Four bytes must remain for the
    // checksum.
    if (!in.ok || !in.Has(itemsSize) || size - in.at - itemsSize < 4)
        return Refuse(TReplayFault::truncated);
    const uint8_t* itemBytes = in.Raw(itemsSize);
    const uint32_t sum = in.U32();
    // Bytes after the checksum count as damage too. The last four bytes are left out of the sum,
    // as they hold it.
    if (in.at != size || sum != Crc32(data, size - 4))
        return Refuse(TReplayFault::damaged);
    read.items.assign(itemBytes, itemBytes + itemsSize);
    uint32_t ticks = 0;
    // A matching checksum does not prove that the values make sense, so they are checked as well.
    // The ticks counted in the items must equal those in the outcome.
    if (flags != 0 || fileVersion < 1 || end > static_cast<uint8_t>(TReplayEnd::left) ||
        read.start.playerName.size() > static_cast<std::size_t>(TGameSK::maxNameLength) || !PlausibleStart(read.start) ||
        !ItemsWellFormed(read.items, ticks) || ticks != read.outcome.ticks)
        return Refuse(TReplayFault::damaged);
    // The cast comes after the range check on end, so it gives one of the values up to left.
    read.outcome.end = static_cast<TReplayEnd>(end);
    *this = std::move(read);
    if (fault)
        *fault = TReplayFault::none;
    return true;
}

bool TReplay::Write(const std::string& fileName) const
{
    const std::vector<uint8_t> bytes = Bytes();
    TSafeFile file(fileName);
    // Commit is reached just when all the bytes were written.
    return file.Write(bytes.data(), bytes.size()) && file.Commit();
}

bool TReplay::WriteNew(const std::string& fileName) const
{
    const std::vector<uint8_t> bytes = Bytes();
    TSafeFile file(fileName);
    // Differs from Write in ending with CommitNew, the commit for a file that is not there yet.
    return file.Write(bytes.data(), bytes.size()) && file.CommitNew();
}

bool TReplay::Read(const std::string& fileName, TReplayFault* fault)
{
    FILE* file = TSafeFile::OpenRegular(fileName, false);
    if (!file) {
        if (fault)
            *fault = TReplayFault::unreadable;
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    bool ok = true;
    // Reads in pieces of 64 KiB and stops once the total passes maxFileSize, so an endless file
    // costs at most one piece more than the limit. A file of exactly maxFileSize bytes is
    // accepted.
    while (ok) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (bytes.size() > maxFileSize)
            ok = false;
        // A short piece means the end or an error, and ferror tells which. After a full last
        // piece, one more read returns 0 and ends the loop here.
        if (got < sizeof buffer) {
            ok = ok && !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    if (!ok) {
        if (fault)
            *fault = TReplayFault::unreadable;
        return false;
    }
    return Parse(bytes.data(), bytes.size(), fault);
}

// Rebuilds the state in which the recording began, dropping whatever play held before.
void TReplay::StartValue(TPlayState& play) const
{
    play = TPlayState();
    play.gameSK = start.gameSK;
    play.gameSK.GameFlag = 1;
    play.showDestroyedWalls = start.showDestroyedWalls;
    play.enemiesCrossTreasure = start.enemiesCrossTreasure;
    // Set in all the enemy slots before the enemies are placed.
    for (THuman& enemy : play.enemies)
        enemy.TreasureWalkFlag = start.enemiesCrossTreasure;
    play.playLevel.SetFromMapRecord(start.level);
    // The recorded holes and random seed go in after the map record, so that they stand over
    // anything the loading leaves in the level.
    for (int i = 0; i < TCells::slotCount; ++i)
        play.playLevel.holes.slots[i] = start.holes[i];
    play.playLevel.random.Seed(start.random);
    // As the first picture of a level does.
    TStartMarks marks;
    PlaceStartMarks(play.playLevel, play.hero, play.enemies, play.enemyCount, marks);
    // Comes last so that the recorded hero replaces the one from the level's start mark. The
    // enemies keep the places the marks gave them.
    play.hero = start.hero;
}

uint32_t TReplay::Checksum(const uint8_t* data, std::size_t size)
{
    return Crc32(data, size);
}

uint32_t TReplay::CountTicks() const
{
    uint32_t ticks = 0;
    // Items that are not well formed give 0, the same as a replay without ticks.
    return ItemsWellFormed(items, ticks) ? ticks : 0;
}

uint64_t TReplay::PlayedMilliseconds() const
{
    // The cursor needs well-formed items, such as those Parse has accepted.
    TReplayCursor cursor(items);
    uint64_t ms = 0;
    // The delay holds until a speed item changes it. At 50 ms, 10 ticks and a wait of 20 frames
    // make 1500; a change to 40 and 5 more ticks bring it to 1700.
    uint32_t delay = static_cast<uint32_t>(start.frameDelay);
    while (!cursor.AtEnd()) {
        const TReplayItem item = cursor.Next();
        if (item.kind == TReplayItem::tick)
            ms += delay;
        else if (item.kind == TReplayItem::waitReady || item.kind == TReplayItem::waitPaused)
            ms += static_cast<uint64_t>(item.value) * delay;
        else if (item.kind == TReplayItem::speed)
            delay = item.value;
    }
    return ms;
}

TReplayItem TReplayCursor::Next()
{
    TReplayItem item;
    // Hands out the rest of a run one tick at a time without moving on in the bytes. For 0x43 the
    // first tick comes from decoding the byte and three come from here.
    if (runLeft > 0) {
        --runLeft;
        ++ticks;
        item.kind = TReplayItem::tick;
        item.command.stand = runStands;
        return item;
    }
    if (ended || !items || at >= items->size()) {
        ended = true;
        return item;
    }
    const std::vector<uint8_t>& bytes = *items;
    uint8_t b = bytes[at++];
    uint32_t n = 0;
    // This byte is a prefix: the tick byte after it is decoded below in its place.
    if (b == itemStands) {
        item.command.stand = true;
        b = bytes[at++];
    }
    if (b <= itemTickLast) {
        item.command.direction = static_cast<int8_t>(b & 0x07);
        item.command.dig = (b & tickDig) != 0;
        if (b & tickGiveUps) {
            ReadCount(bytes, at, n);
            item.command.giveUps = static_cast<uint16_t>(n);
        }
        // Lives given up after the last tick are not a tick, so the count stays as it is.
        if (b & tickNone) {
            item.kind = TReplayItem::giveUpsOnly;
        } else {
            item.kind = TReplayItem::tick;
            ++ticks;
        }
    } else if (b <= itemRunLast || b >= itemStandRun) {
        // Holds the ticks still to come after this one, and runStands keeps their kind for the
        // calls that follow.
        runLeft = b & 0x3F;
        runStands = b >= itemStandRun;
        item.kind = TReplayItem::tick;
        item.command.stand = runStands;
        ++ticks;
    } else if (b == itemLevel) {
        item.kind = TReplayItem::level;
        const uint8_t result = bytes[at++];
        item.result = result == 1 ? 1 : result == 0 ? 0 : -1;
        if (result == 1) {
            // Points into the items themselves, so it is good just while the vector is neither
            // changed nor destroyed.
            item.record = bytes.data() + at;
            at += TLevel::mapRecordSize;
        }
    } else if (b == itemWaitReady || b == itemWaitPaused) {
        ReadCount(bytes, at, n);
        item.kind = b == itemWaitReady ? TReplayItem::waitReady : TReplayItem::waitPaused;
        item.value = n;
    } else if (b == itemSpeed) {
        ReadCount(bytes, at, n);
        item.kind = TReplayItem::speed;
        item.value = n;
    } else if (b == itemCheck) {
        item.kind = TReplayItem::check;
        // Low byte first, as the recorder's Check writes it.
        item.value = static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                     static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
        at += 4;
    } else if (b == itemOptions) {
        item.kind = TReplayItem::options;
        item.walls = bytes[at];
        item.treasure = bytes[at + 1];
        at += 2;
    } else {
        // In well-formed items just itemEnd gets this far.
        ended = true;
        item.kind = TReplayItem::end;
    }
    return item;
}

void TReplayRecorder::Start(std::vector<uint8_t>& items)
{
    // Keeps a pointer to the caller's vector, which must stay in place until End. What it held
    // before is cleared.
    out = &items;
    out->clear();
    runOpen = false;
    waitKind = 0;
    waitFrames = 0;
    ticks = 0;
    Reserve();
}

void TReplayRecorder::Reserve()
{
    // Grows in one large step once less than tickRoom is free. From no capacity at all, that makes
    // room for 8 * tickRoom bytes.
    if (out && out->capacity() - out->size() < tickRoom)
        out->reserve(out->capacity() * 2 + 8 * tickRoom);
}

void TReplayRecorder::PutCount(uint32_t value)
{
    // The counterpart of ReadCount: 300 becomes AC 02. The loop runs at least once, so 0 still
    // takes one byte.
    do {
        const uint8_t low = value & 0x7F;
        value >>= 7;
        Put(value != 0 ? static_cast<uint8_t>(low | 0x80) : low);
    } while (value != 0);
}

void TReplayRecorder::Flush()
{
    // A wait is held back while its frames are counted. Each method that adds another item calls
    // this first, or the wait would end up behind something that came after it.
    if (waitFrames > 0) {
        Put(waitKind);
        PutCount(waitFrames);
        waitFrames = 0;
    }
}

void TReplayRecorder::Tick(const TPlayCommand& command)
{
    if (!out)
        return;
    Flush();
    const bool idle = command.direction == dirNone && !command.dig && command.giveUps == 0;
    // Lengthens the last run in place by raising its low six bits: 0x40 becomes 0x41 for two
    // ticks. At 64 ticks a new run must start, as one step more would turn 0x7F into the code of a
    // level item and 0xFF into 0.
    if (idle && runOpen && runStands == command.stand && ((*out)[runAt] & 0x3F) < 0x3F) {
        ++(*out)[runAt];
    } else if (idle) {
        // Kept as an index because the vector may move its bytes when it grows.
        runAt = out->size();
        Put(command.stand ? itemStandRun : itemRun);
        runOpen = true;
        runStands = command.stand;
    } else {
        if (command.stand)
            Put(itemStands);
        // Direction 2 with a dig and one life given up gives 0x1A, followed by the count 01.
        Put(static_cast<uint8_t>((command.direction & 0x07) | (command.dig ? tickDig : 0) |
            (command.giveUps ? tickGiveUps : 0)));
        if (command.giveUps)
            PutCount(command.giveUps);
        // Closes the run: a later idle tick added to it would be played before this one.
        runOpen = false;
    }
    ++ticks;
}

void TReplayRecorder::Check(uint32_t digest)
{
    if (!out)
        return;
    Flush();
    Put(itemCheck);
    for (int i = 0; i < 4; ++i)
        Put(static_cast<uint8_t>(digest >> (8 * i)));
    // The next idle tick must start a new run, or it would be counted ahead of this check.
    runOpen = false;
}

void TReplayRecorder::GiveUpsAtEnd(uint16_t count)
{
    if (!out || count == 0)
        return;
    Flush();
    // Not counted in ticks. End has to be the next call, since ItemsWellFormed accepts nothing but
    // the end item after this one.
    Put(static_cast<uint8_t>(tickGiveUps | tickNone));
    PutCount(count);
    runOpen = false;
}

void TReplayRecorder::Level(int result, const TLevel& level)
{
    if (!out)
        return;
    Flush();
    Put(itemLevel);
    // Results other than 0 and 1 are stored as 0xFF, which the cursor gives back as -1.
    Put(result == 1 ? 1 : result == 0 ? 0 : 0xFF);
    if (result == 1) {
        unsigned char record[TLevel::mapRecordSize];
        level.MapRecord(record);
        out->insert(out->end(), record, record + sizeof record);
    }
    runOpen = false;
}

void TReplayRecorder::Wait(bool paused)
{
    if (!out)
        return;
    const uint8_t kind = paused ? itemWaitPaused : itemWaitReady;
    // Waits of the two kinds are separate items, so a change of kind writes out the one counted so
    // far.
    if (waitFrames > 0 && waitKind != kind)
        Flush();
    waitKind = kind;
    // Nothing is written yet: three paused frames become 82 03 at the next Flush.
    ++waitFrames;
    runOpen = false;
}

void TReplayRecorder::Speed(int32_t frameDelay)
{
    // A delay outside the limits is passed over, as one such item would make the whole replay be
    // refused when read.
    if (!out || frameDelay < 1 || frameDelay > static_cast<int32_t>(maxDelay))
        return;
    Flush();
    Put(itemSpeed);
    PutCount(static_cast<uint32_t>(frameDelay));
    runOpen = false;
}

void TReplayRecorder::Options(int32_t walls, int32_t treasure)
{
    if (!out)
        return;
    Flush();
    Put(itemOptions);
    // Any value but 0 is stored as 1, because ItemsWellFormed accepts just 0 and 1.
    Put(walls ? 1 : 0);
    Put(treasure ? 1 : 0);
    runOpen = false;
}

void TReplayRecorder::End()
{
    if (!out)
        return;
    Flush();
    Put(itemEnd);
    // Lets go of the caller's vector. Until the next Start, the calls that record something return
    // at once.
    out = nullptr;
}
