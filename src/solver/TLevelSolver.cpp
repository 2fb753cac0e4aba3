// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/TLevelSolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "rules/THuman.h"
#include "rules/TPlayTick.h"

namespace {

constexpr int maxTreasures = 64; // the treasures taken are one bit each

// The level in play with the hero alone, as a game starts it: the hero on his start mark,
// every start mark an empty cell.
struct TAlone {
    TLevel level;
    THuman hero;
    bool hasHero = false;

    explicit TAlone(const TLevel& source)
    {
        level.Assign(source);
        level.ResetHoles();
        hero.Reset(0);
        TStartMarks marks;
        int32_t enemyCount = 0;
        PlaceStartMarks(level, hero, {}, enemyCount, marks);
        for (const auto& row : marks.code)
            for (uint8_t code : row)
                hasHero = hasHero || code == tileHero;
    }
};

// One tick of the game's rules, with no enemy.
struct TTickSeen {
    bool dug = false;
    bool won = false;
};

TTickSeen Tick(TLevel& level, THuman& hero)
{
    const TTickEvents events = PlayTick(level, hero, {});
    return {events.Has(TTickEventKind::dug), events.Has(TTickEventKind::atOpenExit)};
}

void Press(TLevel& level, THuman& hero, int key)
{
    if (key == TKeyPress::dig)
        level.SetDigRequest(1);
    else
        hero.SetDirFav(key);
}

// An open hole, as much as the rules look at, in four bytes.
struct THoleBrief {
    int8_t row, col;
    uint8_t flags; // fresh 1, heroVisited 2, occupied 4
    int8_t timer;

    int Fresh() const { return flags & 1; }
    int HeroVisited() const { return flags >> 1 & 1; }
    int Occupied() const { return flags >> 2 & 1; }
};

// The hero in 16 bytes: every field of a figure, in the ranges a level allows. A state that
// did not fit could only lose a way, never make one: a route is played again before it counts.
struct TFigureBrief {
    int16_t pixelX = 0, pixelY = 0;
    int8_t bot = 0, posX = 0, posY = 0, startX = 0, startY = 0, dir = 0, dirFav = 0, FlyFlag = 0, StopFlag = 0,
           RiseFlag = 0, TreasureWalkFlag = 0, ph = 0;

    TFigureBrief() = default;
    explicit TFigureBrief(const THuman& h)
        : pixelX(static_cast<int16_t>(h.pixelX)), pixelY(static_cast<int16_t>(h.pixelY)), bot(static_cast<int8_t>(h.bot)),
          posX(static_cast<int8_t>(h.posX)), posY(static_cast<int8_t>(h.posY)), startX(static_cast<int8_t>(h.startX)),
          startY(static_cast<int8_t>(h.startY)), dir(static_cast<int8_t>(h.dir)), dirFav(static_cast<int8_t>(h.dirFav)),
          FlyFlag(static_cast<int8_t>(h.FlyFlag)), StopFlag(static_cast<int8_t>(h.StopFlag)),
          RiseFlag(static_cast<int8_t>(h.RiseFlag)), TreasureWalkFlag(static_cast<int8_t>(h.TreasureWalkFlag)),
          ph(static_cast<int8_t>(h.ph))
    {
    }
    THuman Figure() const
    {
        THuman h;
        h.bot = bot;
        h.posX = posX;
        h.posY = posY;
        h.startX = startX;
        h.startY = startY;
        h.dir = dir;
        h.dirFav = dirFav;
        h.pixelX = pixelX;
        h.pixelY = pixelY;
        h.FlyFlag = FlyFlag;
        h.StopFlag = StopFlag;
        h.RiseFlag = RiseFlag;
        h.TreasureWalkFlag = TreasureWalkFlag;
        h.ph = ph;
        return h;
    }
};

// A state between two ticks with the hero on a cell. The level is rebuilt from the start
// level, the treasures taken and the open holes; no dig is pending there, since a request
// is tried in the very tick in which the hero stands on a cell.
struct TNode {
    TFigureBrief hero;
    uint64_t taken = 0;
    THoleBrief holes[TCells::slotCount];
    int8_t holeCount = 0;
    uint8_t action = 0; // dirFav | 8 for a dig
    int32_t parent = -1;
    int32_t ticks = 0;
    int32_t cost = 0; // ticks, and a toll for every dig
};

constexpr int holeReach = 3;
// Ways without needless holes first, and nearer treasure first: most holes change nothing.
constexpr int digToll = 10;
constexpr int stepWeight = 3;
// Steps a state may take at most: a fall or a climb ends on a cell well within this.
constexpr int maxTicksAStep = 8;

using TKey = std::array<uint8_t, 16 + 4 * TCells::slotCount>;

uint64_t HashOf(const TKey& key)
{
    static_assert(sizeof(TKey) % 8 == 0);
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < key.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, &key[i], 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return h;
}

struct TKeyHash {
    std::size_t operator()(const TKey& key) const { return static_cast<std::size_t>(HashOf(key)); }
};

// The states seen so far: eight bytes a state in a table at most half full, the node that
// stands for each key and 32 bits of the key's hash, which also give its place (so that the
// table can grow without the keys). Where those agree the keys are compared whole, the
// stored one rebuilt from its node.
class TSeen {
public:
    // True when no state of this key was seen before; node `index` then stands for it.
    template <class TKeyOfNode>
    bool Insert(const TKey& key, int32_t index, const TKeyOfNode& keyOfNode)
    {
        if (2 * (count + 1) > table.size())
            Grow();
        const uint64_t h = HashOf(key);
        const uint32_t tag = static_cast<uint32_t>(h >> 32);
        const std::size_t mask = table.size() - 1;
        for (std::size_t i = tag & mask;; i = (i + 1) & mask) {
            TEntry& entry = table[i];
            if (entry.node < 0) {
                entry = {tag, index};
                ++count;
                return true;
            }
            if (entry.tag == tag && keyOfNode(entry.node) == key)
                return false;
        }
    }

private:
    struct TEntry {
        uint32_t tag = 0;
        int32_t node = -1;
    };

    void Grow()
    {
        std::vector<TEntry> old(std::max<std::size_t>(1024, 2 * table.size()));
        old.swap(table);
        const std::size_t mask = table.size() - 1;
        for (const TEntry& entry : old) {
            if (entry.node < 0)
                continue;
            std::size_t i = entry.tag & mask;
            while (table[i].node >= 0)
                i = (i + 1) & mask;
            table[i] = entry;
        }
    }

    std::vector<TEntry> table;
    std::size_t count = 0;
};

// Hole timers matter exactly around the hero's fall threshold and in the last ticks before
// the brick grows back (a hero waiting in a hole to be lifted out), elsewhere in steps.
uint8_t TimerStep(int timer)
{
    constexpr int lastTicks = 4;
    if (timer >= THuman::heroFallTimer || timer < lastTicks)
        return static_cast<uint8_t>(timer);
    return static_cast<uint8_t>(lastTicks + timer / 4);
}

TKey KeyOf(const TNode& node)
{
    TKey key{};
    const TFigureBrief& h = node.hero;
    key[0] = static_cast<uint8_t>(h.posX);
    key[1] = static_cast<uint8_t>(h.posY);
    key[2] = static_cast<uint8_t>(h.dir);
    // dirFav is left out: every move out of a state sets it anew.
    key[3] = static_cast<uint8_t>(h.FlyFlag);
    key[4] = static_cast<uint8_t>(h.ph);
    std::memcpy(&key[8], &node.taken, 8);
    THoleBrief sorted[TCells::slotCount];
    std::copy(node.holes, node.holes + node.holeCount, sorted);
    // Slot order is no part of a state: holes are compared by place.
    for (int i = 1; i < node.holeCount; ++i)
        for (int j = i; j > 0 && std::tie(sorted[j].row, sorted[j].col) < std::tie(sorted[j - 1].row, sorted[j - 1].col); --j)
            std::swap(sorted[j], sorted[j - 1]);
    int kept = 0;
    for (int i = 0; i < node.holeCount; ++i) {
        // A hole far from the hero seldom matters any more: left behind, it only waits to refill.
        if (std::abs(sorted[i].row - h.posY) > holeReach || std::abs(sorted[i].col - h.posX) > holeReach)
            continue;
        uint8_t* k = &key[16 + 4 * kept++];
        k[0] = static_cast<uint8_t>(sorted[i].row + 1);
        k[1] = static_cast<uint8_t>(sorted[i].col);
        k[2] = sorted[i].flags;
        k[3] = TimerStep(sorted[i].timer);
    }
    return key;
}

// Which cells the hero could ever get to from which, by a generous reading of the rules:
// every brick may be a hole (dug, stepped into, lifted out of), every fall and climb is
// allowed wherever some state of the holes allows it. A state from which a treasure left, or
// the exit, lies beyond this cannot be won and is not looked at further.
class TReach {
public:
    static constexpr int cells = TLevel::rows * TLevel::cols;
    static constexpr uint16_t never = 0xFFFF;

    explicit TReach(const TLevel& level) : steps(cells * cells, never)
    {
        std::vector<int> queue;
        for (int from = 0; from < cells; ++from) {
            uint16_t* row = &steps[from * cells];
            queue.assign(1, from);
            row[from] = 0;
            for (std::size_t head = 0; head < queue.size(); ++head) {
                const int at = queue[head];
                int next[5];
                const int n = Moves(level, at / TLevel::cols, at % TLevel::cols, next);
                for (int i = 0; i < n; ++i)
                    if (row[next[i]] == never) {
                        row[next[i]] = static_cast<uint16_t>(row[at] + 1);
                        queue.push_back(next[i]);
                    }
            }
        }
    }

    // Fewest moves from cell to cell, or `never`.
    uint16_t Steps(int fromRow, int fromCol, int toRow, int toCol) const
    {
        return steps[(fromRow * TLevel::cols + fromCol) * cells + toRow * TLevel::cols + toCol];
    }

private:
    static int Moves(const TLevel& level, int r, int c, int* next)
    {
        auto at = [&](int row, int col) { return level.GetCell(row, col); };
        auto id = [](int row, int col) { return row * TLevel::cols + col; };
        int n = 0;
        const int here = at(r, c);
        if (here == tileConcrete)
            return 0;
        const int below = at(r + 1, c);
        const bool bottom = r == TLevel::rows - 1;
        const bool canFall = !bottom && below != tileConcrete && below != -1;
        const bool stands = bottom || below == tileBrick || below == tileConcrete || below == tileLadder
            || below == tileRope;
        if (canFall)
            next[n++] = id(r + 1, c);
        if (stands || here == tileBrick) {
            for (int dc : {-1, 1}) {
                const int side = at(r, c + dc);
                if (side != -1 && side != tileConcrete && (side != tileBrick || at(r - 1, c + dc) != tileConcrete))
                    next[n++] = id(r, c + dc);
            }
        }
        if (here == tileLadder && at(r - 1, c) == tileLadder)
            next[n++] = id(r - 1, c);
        if (here == tileBrick && r > 0)
            next[n++] = id(r - 1, c);
        return n;
    }

    std::vector<uint16_t> steps;
};

class TSearch {
public:
    TSearch(const TAlone& start, const std::atomic<bool>& cancelled, std::atomic<std::size_t>& explored)
        : reach(start.level), base(start.level), cancelled(cancelled), explored(explored)
    {
        for (int r = 0; r < TLevel::rows; ++r)
            for (int c = 0; c < TLevel::cols; ++c)
                if (base.GetCell(r, c) == tileTreasure)
                    treasures.emplace_back(r, c);
        // Viable asks this of every state: from each cell, the treasures and the exit it
        // reaches, as bits, instead of a look into the table for every treasure left.
        for (int at = 0; at < TReach::cells; ++at) {
            const int r = at / TLevel::cols;
            const int c = at % TLevel::cols;
            for (int i = 0; i < TreasureCount() && i < 64; ++i)
                if (reach.Steps(r, c, treasures[i].first, treasures[i].second) != TReach::never)
                    treasuresFrom[at] |= uint64_t{1} << i;
            exitFrom[at] = reach.Steps(r, c, base.exitRow, base.exitCol) != TReach::never;
        }
        for (int i = 0; i < TreasureCount() && i < 64; ++i)
            if (exitFrom[treasures[i].first * TLevel::cols + treasures[i].second])
                treasuresToExit |= uint64_t{1} << i;
        TNode first;
        first.hero = TFigureBrief(start.hero);
        nodes.push_back(first);
    }

    int TreasureCount() const { return static_cast<int>(treasures.size()); }

    // A treasure or the exit that not even the generous reading of the rules reaches.
    TSolverResult Precheck() const
    {
        TSolverResult result;
        const TFigureBrief& h = nodes[0].hero;
        for (const auto& [r, c] : treasures)
            if (reach.Steps(h.posY, h.posX, r, c) == TReach::never) {
                result.verdict = TSolverVerdict::treasureUnreached;
                result.row = r;
                result.col = c;
                return result;
            }
        bool exitReached = reach.Steps(h.posY, h.posX, base.exitRow, base.exitCol) != TReach::never;
        for (const auto& [r, c] : treasures)
            exitReached = exitReached && reach.Steps(r, c, base.exitRow, base.exitCol) != TReach::never;
        if (!exitReached) {
            result.verdict = TSolverVerdict::exitUnreached;
            result.row = base.exitRow;
            result.col = base.exitCol;
            return result;
        }
        result.verdict = TSolverVerdict::won;
        return result;
    }

    // The last node of a win, or -1 with `verdict` set.
    int Run(std::size_t maxStates, int maxOpenHoles, TSolverVerdict& verdict)
    {
        // Room for every state up front, so that the nodes are never moved and copied while
        // the old and the new block would both be held; pages never written take no memory.
        constexpr std::size_t reserveAtMost = std::size_t{1} << 21;
        nodes.reserve(std::min(maxStates + 8, reserveAtMost));
        const auto keyOfNode = [this](int32_t i) { return KeyOf(nodes[i]); };
        seen.Insert(KeyOf(nodes[0]), 0, keyOfNode);
        Push(0);
        TLevel level;
        THuman hero;
        while (!open.empty()) {
            if (nodes.size() >= maxStates) {
                verdict = TSolverVerdict::limit;
                return -1;
            }
            if (cancelled.load(std::memory_order_relaxed)) {
                verdict = TSolverVerdict::cancelled;
                return -1;
            }
            const int index = std::get<2>(open.top());
            open.pop();
            for (int dig = 0; dig < 2; ++dig) {
                for (int dirFav = dirUp; dirFav <= dirLeft; ++dirFav) {
                    int ticks = 0;
                    bool won = false;
                    TNode child = Step(nodes[index], dirFav, dig, level, hero, ticks, won);
                    child.parent = index;
                    child.action = static_cast<uint8_t>(dirFav | dig << 3);
                    child.ticks = nodes[index].ticks + ticks;
                    child.cost = nodes[index].cost + ticks + (child.holeCount > nodes[index].holeCount ? digToll : 0);
                    takenEver |= child.taken;
                    if (won) {
                        nodes.push_back(child);
                        explored.store(nodes.size(), std::memory_order_relaxed);
                        verdict = TSolverVerdict::won;
                        return static_cast<int>(nodes.size()) - 1;
                    }
                    if (child.holeCount > maxOpenHoles || !Viable(child)
                        || !seen.Insert(KeyOf(child), static_cast<int32_t>(nodes.size()), keyOfNode))
                        continue;
                    nodes.push_back(child);
                    Push(static_cast<int>(nodes.size()) - 1);
                }
            }
            explored.store(nodes.size(), std::memory_order_relaxed);
        }
        // Every state was looked at: name the first treasure no state took. When each was
        // taken by some state, the way on is what fails (a treasure in a pit that leads
        // nowhere, two that shut each other out): the exit is never reached.
        verdict = TSolverVerdict::treasureUnreached;
        for (int i = 0; i < TreasureCount(); ++i)
            if (!(takenEver >> i & 1)) {
                missing = treasures[i];
                return -1;
            }
        verdict = TSolverVerdict::exitUnreached;
        missing = {base.exitRow, base.exitCol};
        return -1;
    }

    // The fewest ticks to a win, looked for in order of ticks so far and a bound on those
    // still to come (see Remaining); ways no shorter than `upperBound` are not followed. The
    // last node of the fastest win found, or -1 when none shorter was found; `complete` tells
    // whether every way shorter was looked at. A greedy search looks at states with fewer
    // treasures left first: it finds fast ways sooner, but says nothing of those it left.
    int RunFewestTicks(std::size_t maxStates, int maxOpenHoles, int upperBound, bool greedy, bool& complete)
    {
        complete = false;
        std::unordered_map<TKey, int32_t, TKeyHash> fastest;
        fastest.emplace(KeyOf(nodes[0]), 0);
        // (treasures left when greedy, ticks so far and still to come, node)
        std::priority_queue<std::tuple<int, int, int>, std::vector<std::tuple<int, int, int>>, std::greater<>> queue;
        auto push = [&](int index, int estimate) {
            const TNode& node = nodes[index];
            if (greedy) // as the search for a way: fewer treasures left, then the nearest next
                queue.emplace(TreasureCount() - std::popcount(node.taken), node.ticks + 3 * Nearest(node), index);
            else
                queue.emplace(0, estimate, index);
        };
        push(0, Remaining(nodes[0]));
        TLevel level;
        THuman hero;
        while (!queue.empty()) {
            if (nodes.size() >= maxStates || cancelled.load(std::memory_order_relaxed))
                return bestWin;
            const auto [left, estimate, index] = queue.top();
            queue.pop();
            // Nothing left can be faster.
            if (!greedy && estimate >= upperBound)
                break;
            if (nodes[index].ticks + Remaining(nodes[index]) >= upperBound)
                continue;
            const auto known = fastest.find(KeyOf(nodes[index]));
            if (known != fastest.end() && known->second < nodes[index].ticks)
                continue; // reached faster since
            for (int dig = 0; dig < 2; ++dig) {
                for (int dirFav = dirUp; dirFav <= dirLeft; ++dirFav) {
                    int ticks = 0;
                    bool won = false;
                    TNode child = Step(nodes[index], dirFav, dig, level, hero, ticks, won);
                    child.parent = index;
                    child.action = static_cast<uint8_t>(dirFav | dig << 3);
                    child.ticks = nodes[index].ticks + ticks;
                    if (won) {
                        // A win is a new bound; the strict search takes the states whose
                        // bound lies below it still.
                        if (child.ticks < upperBound) {
                            nodes.push_back(child);
                            upperBound = child.ticks;
                            bestWin = static_cast<int>(nodes.size()) - 1;
                        }
                        continue;
                    }
                    if (child.holeCount > maxOpenHoles || !Viable(child))
                        continue;
                    const int bound = child.ticks + Remaining(child);
                    if (bound >= upperBound)
                        continue;
                    const auto [at, fresh] = fastest.emplace(KeyOf(child), child.ticks);
                    if (!fresh) {
                        if (at->second <= child.ticks)
                            continue;
                        at->second = child.ticks;
                    }
                    nodes.push_back(child);
                    push(static_cast<int>(nodes.size()) - 1, bound);
                }
            }
            explored.store(nodes.size(), std::memory_order_relaxed);
        }
        complete = !greedy;
        return bestWin;
    }

    // The way to a node with the fewest presses that play it: at each step every arrow that
    // leads to the very same state will do, and the arrow chosen last needs no press again.
    std::vector<TKeyPress> FewestPresses(int index) const
    {
        std::vector<int> path;
        for (int i = index; nodes[i].parent >= 0; i = nodes[i].parent)
            path.push_back(i);
        std::reverse(path.begin(), path.end());
        constexpr int none = std::numeric_limits<int>::max() / 2;
        struct TChoice {
            int cost = none;
            int8_t from = -1;    // the arrow in force before the step
            int8_t pressed = -1; // the arrow pressed at the step, -1 for none
        };
        // best[i][d]: the fewest presses that play the first i steps and leave arrow d in force.
        std::vector<std::array<TChoice, 5>> best(path.size() + 1);
        best[0][nodes[0].hero.dirFav].cost = 0;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const TNode& node = nodes[path[i]];
            const bool dig = (node.action & 8) != 0;
            int after[5];
            for (int d = dirNone; d <= dirLeft; ++d)
                after[d] = Replay(nodes[node.parent], d, dig, node);
            for (int held = dirNone; held <= dirLeft; ++held) {
                if (best[i][held].cost >= none)
                    continue;
                for (int d = dirNone; d <= dirLeft; ++d) {
                    const bool press = d != held;
                    // No key asks for no direction.
                    if (after[d] < 0 || (press && d == dirNone))
                        continue;
                    const int cost = best[i][held].cost + (press ? 1 : 0) + (dig ? 1 : 0);
                    TChoice& next = best[i + 1][after[d]];
                    if (cost < next.cost)
                        next = {cost, static_cast<int8_t>(held), static_cast<int8_t>(press ? d : -1)};
                }
            }
        }
        int held = 0;
        for (int d = dirNone; d <= dirLeft; ++d)
            if (best[path.size()][d].cost < best[path.size()][held].cost)
                held = d;
        std::vector<TKeyPress> script;
        for (std::size_t i = path.size(); i-- > 0;) {
            const TChoice& choice = best[i + 1][held];
            const TNode& node = nodes[path[i]];
            const int tick = nodes[node.parent].ticks;
            if (node.action & 8)
                script.push_back({tick, TKeyPress::dig});
            if (choice.pressed >= 0)
                script.push_back({tick, choice.pressed});
            held = choice.from;
        }
        std::reverse(script.begin(), script.end());
        return script;
    }

    std::size_t States() const { return nodes.size(); }
    int TicksTo(int index) const { return nodes[index].ticks; }
    std::pair<int, int> missing{-1, -1};

private:
    // One step from `from` with arrow `dirFav` in force: the arrow in force after it when it
    // ends in exactly the state `to`, else -1.
    int Replay(const TNode& from, int dirFav, bool dig, const TNode& to) const
    {
        TLevel level;
        THuman hero;
        int ticks = 0;
        bool won = false;
        const TNode reached = Step(from, dirFav, dig ? 1 : 0, level, hero, ticks, won);
        TFigureBrief a = reached.hero, b = to.hero;
        a.dirFav = b.dirFav = 0;
        const bool same = from.ticks + ticks == to.ticks && std::memcmp(&a, &b, sizeof a) == 0
            && reached.taken == to.taken && reached.holeCount == to.holeCount
            && std::memcmp(reached.holes, to.holes, sizeof(THoleBrief) * reached.holeCount) == 0;
        return same ? hero.dirFav : -1;
    }

    bool Viable(const TNode& node) const
    {
        if (!TLevel::InGrid(node.hero.posY, node.hero.posX))
            return false;
        const int at = node.hero.posY * TLevel::cols + node.hero.posX;
        const uint64_t left = AllTaken() & ~node.taken;
        return (left & ~treasuresFrom[at]) == 0 && (left & ~treasuresToExit) == 0 && exitFrom[at];
    }

    // Ticks at least still to come: a cell takes two ticks up or down and three sideways, and
    // the farthest treasure left and the exit are still to be reached.
    int Remaining(const TNode& node) const
    {
        const int r = node.hero.posY;
        const int c = node.hero.posX;
        auto ticksTo = [&](int row, int col) {
            const int moves = reach.Steps(r, c, row, col);
            return std::max(2 * moves, 3 * std::abs(col - c) + 2 * std::abs(row - r));
        };
        int farthest = ticksTo(base.exitRow, base.exitCol);
        for (int i = 0; i < TreasureCount(); ++i)
            if (!(node.taken >> i & 1))
                farthest = std::max(farthest, ticksTo(treasures[i].first, treasures[i].second));
        return farthest;
    }

    // Moves to the nearest treasure left, or to the exit once none is left.
    int Nearest(const TNode& node) const
    {
        const int r = node.hero.posY;
        const int c = node.hero.posX;
        int best = TReach::never;
        for (int i = 0; i < TreasureCount(); ++i)
            if (!(node.taken >> i & 1))
                best = std::min<int>(best, reach.Steps(r, c, treasures[i].first, treasures[i].second));
        if (node.taken == AllTaken())
            best = reach.Steps(r, c, base.exitRow, base.exitCol);
        return best;
    }

    void Push(int index)
    {
        const TNode& node = nodes[index];
        const int left = TreasureCount() - std::popcount(node.taken);
        open.emplace(left, node.cost + stepWeight * Nearest(node), index);
    }

    // One move of the search: from `from`, arrow `dirFav` (and a dig) in force until the hero
    // stands on a cell again, wins, or the step's ticks run out.
    TNode Step(const TNode& from, int dirFav, int dig, TLevel& level, THuman& hero, int& ticks, bool& won) const
    {
        Load(from, level, hero);
        hero.SetDirFav(dirFav);
        level.SetDigRequest(dig);
        ticks = 0;
        won = false;
        do {
            won = Tick(level, hero).won;
            ++ticks;
        } while (!won && hero.ph != 0 && ticks < maxTicksAStep);
        return Save(level, hero);
    }

    void Load(const TNode& node, TLevel& level, THuman& hero) const
    {
        // A copy of the whole start level, whose hole bookkeeping is known, so that the ticks
        // from here need not look at every cell.
        level = base;
        for (int i = 0; i < TreasureCount(); ++i)
            if (node.taken >> i & 1)
                level.SetCell(treasures[i].first, treasures[i].second, tileEmpty);
        for (int i = 0; i < node.holeCount; ++i) {
            const THoleBrief& b = node.holes[i];
            THoleSlot& slot = level.holes.slots[i];
            slot.row = b.row;
            slot.col = b.col;
            slot.fresh = b.Fresh();
            slot.heroVisited = b.HeroVisited();
            slot.occupied = b.Occupied();
            slot.timer = b.timer;
            level.SetCell(b.row, b.col, tileHole);
        }
        level.exitOpen = node.taken == AllTaken() ? 1 : 0;
        level.digRequest = 0;
        hero = node.hero.Figure();
    }

    TNode Save(const TLevel& level, const THuman& hero) const
    {
        TNode node;
        node.hero = TFigureBrief(hero);
        for (int i = 0; i < TreasureCount(); ++i)
            if (level.GetCell(treasures[i].first, treasures[i].second) != tileTreasure)
                node.taken |= uint64_t{1} << i;
        for (const THoleSlot& slot : level.holes.slots) {
            if (slot.timer < 0)
                continue;
            node.holes[node.holeCount++] = {static_cast<int8_t>(slot.row), static_cast<int8_t>(slot.col),
                                            static_cast<uint8_t>((slot.fresh & 1) | (slot.heroVisited & 1) << 1
                                                                 | (slot.occupied & 1) << 2),
                                            static_cast<int8_t>(slot.timer)};
        }
        return node;
    }

    uint64_t AllTaken() const
    {
        return TreasureCount() == 64 ? ~uint64_t{0} : (uint64_t{1} << TreasureCount()) - 1;
    }

    uint64_t takenEver = 0;
    int bestWin = -1;
    TReach reach;
    TLevel base;
    uint64_t treasuresFrom[TReach::cells] = {};
    bool exitFrom[TReach::cells] = {};
    uint64_t treasuresToExit = 0;
    const std::atomic<bool>& cancelled;
    std::atomic<std::size_t>& explored;
    std::vector<std::pair<int, int>> treasures;
    std::vector<TNode> nodes;
    TSeen seen;
    std::priority_queue<std::tuple<int, int, int>, std::vector<std::tuple<int, int, int>>, std::greater<>> open;
};

int CountCells(const TLevel& level, int code)
{
    int n = 0;
    for (int r = 0; r < TLevel::rows; ++r)
        for (int c = 0; c < TLevel::cols; ++c)
            n += level.GetCell(r, c) == code;
    return n;
}

// The par: a greedy search in order of ticks finds a fast way, and a search in strict order
// of ticks, bounded by the fastest way known, proves that none is faster or finds it.
void SearchPar(const TAlone& start, const TLevel& level, TSolverResult& result, std::size_t parMaxStates,
    int maxOpenHoles, const std::atomic<bool>& cancelled, std::atomic<std::size_t>& explored)
{
    int best = result.ticks;
    std::vector<TKeyPress> bestScript;
    auto take = [&](TSearch& search, int win) {
        if (win < 0)
            return;
        std::vector<TKeyPress> script = search.FewestPresses(win);
        // Only a way played again from the start counts.
        if (PlayRoute(level, script, search.TicksTo(win)) == search.TicksTo(win) && search.TicksTo(win) < best) {
            best = search.TicksTo(win);
            bestScript = std::move(script);
        }
    };
    bool complete = false;
    {
        TSearch greedy(start, cancelled, explored);
        take(greedy, greedy.RunFewestTicks(parMaxStates / 4, maxOpenHoles, best, true, complete));
        result.parStates = greedy.States();
    }
    TSearch strict(start, cancelled, explored);
    take(strict, strict.RunFewestTicks(parMaxStates, maxOpenHoles, best, false, complete));
    result.parStates += strict.States();
    result.parTicks = complete ? best : -1;
    result.parBest = best;
    result.parScript = std::move(bestScript);
}

} // namespace

TSolverResult TLevelSolver::Solve(const TLevel& level)
{
    const TAlone start(level);
    TSolverResult result;
    result.treasures = CountCells(level, tileTreasure);
    result.enemies = CountCells(level, tileEnemy);
    if (!start.hasHero) {
        result.verdict = TSolverVerdict::noHero;
        return result;
    }
    if (result.treasures > maxTreasures)
        return result; // beyond what the search can tell apart: its limit
    TSearch search(start, cancelled, explored);
    const TSolverResult early = search.Precheck();
    if (!early.Won()) {
        result.verdict = early.verdict;
        result.row = early.row;
        result.col = early.col;
        result.states = 1;
        return result;
    }
    TSolverVerdict verdict = TSolverVerdict::limit;
    const int last = search.Run(maxStates, maxOpenHoles, verdict);
    result.states = search.States();
    result.verdict = verdict;
    if (last < 0) {
        result.row = search.missing.first;
        result.col = search.missing.second;
        return result;
    }
    result.script = search.FewestPresses(last);
    // The proof: the route played from the start wins.
    result.ticks = PlayRoute(level, result.script, search.TicksTo(last), &result.route, &result.dug, &result.digs);
    if (result.ticks != search.TicksTo(last)) {
        // Never seen: a state rebuilt differently from the one played. No proof, no answer.
        TSolverResult none;
        none.states = result.states;
        none.treasures = result.treasures;
        none.enemies = result.enemies;
        result = none;
        return result;
    }
    if (parMaxStates > 0) {
        searchingPar.store(true, std::memory_order_relaxed);
        explored.store(0, std::memory_order_relaxed);
    }
    if (parMaxStates > 0)
        SearchPar(start, level, result, parMaxStates, maxOpenHoles, cancelled, explored);
    return result;
}

int PlayRoute(const TLevel& source, const std::vector<TKeyPress>& script, int maxTicks,
              std::vector<std::pair<int, int>>* route, std::vector<std::pair<int, int>>* dug, int* digs)
{
    TAlone play(source);
    if (!play.hasHero)
        return -1;
    bool passed[TLevel::rows][TLevel::cols] = {};
    bool holed[TLevel::rows][TLevel::cols] = {};
    auto mark = [](std::vector<std::pair<int, int>>* cells, bool (&marked)[TLevel::rows][TLevel::cols], int row, int col) {
        if (cells && TLevel::InGrid(row, col) && !marked[row][col]) {
            marked[row][col] = true;
            cells->emplace_back(row, col);
        }
    };
    mark(route, passed, play.hero.posY, play.hero.posX);
    std::size_t next = 0;
    for (int tick = 0; tick < maxTicks; ++tick) {
        for (; next < script.size() && script[next].tick <= tick; ++next)
            Press(play.level, play.hero, script[next].key);
        const TTickSeen seen = Tick(play.level, play.hero);
        // A dig leaves the hero where he dug from, above the hole.
        if (seen.dug) {
            mark(dug, holed, play.hero.posY + 1, play.hero.posX);
            if (digs)
                ++*digs;
        }
        mark(route, passed, play.hero.posY, play.hero.posX);
        if (seen.won)
            return tick + 1;
    }
    return -1;
}

std::string ScriptText(const std::vector<TKeyPress>& script)
{
    static const char names[] = "-URDL+";
    std::string text;
    for (const TKeyPress& press : script) {
        if (!text.empty())
            text += ' ';
        text += names[press.key];
        text += '@';
        text += std::to_string(press.tick);
    }
    return text;
}
