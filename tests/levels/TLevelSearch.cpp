/*
 * Looks for key presses by which the hero alone wins a level, using a best-first search over
 * states in which he has come to rest on a cell. TSearch takes the most promising state, loads it
 * into a TLevelPlayer, tries each direction with and without a dig, and saves what comes out.
 * TReach drops states that cannot lead to a win, and KeyOf recognises states already seen. Each
 * state remembers its parent, so the winning one can be traced back into a script.
 */
#include "TLevelSearch.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <queue>
#include <tuple>
#include <unordered_set>

#include "TLevelPlayer.h"

namespace {

// TNode::taken has one bit for each treasure, which sets this bound.
constexpr int maxTreasures = 64;

// An open hole, as much as the rules look at.
struct THoleBrief {
    int8_t row, col, fresh, heroVisited, occupied, timer;
};

// A state between two ticks with the hero on a cell. The level is rebuilt from the start
// level, the treasures taken and the open holes; no dig is pending there, since a request
// is tried in the very tick in which the hero stands on a cell.
struct TNode {
    THuman hero;
    uint64_t taken = 0;
    THoleBrief holes[TCells::slotCount];
    int8_t holeCount = 0;
    uint8_t action = 0; // dirFav | 8 for a dig
    // An index and not a pointer, because the vector of nodes moves as it grows. The start state
    // has -1.
    int32_t parent = -1;
    int32_t ticks = 0;
    int32_t cost = 0; // ticks, and a toll for every dig
};

// In rows and in columns: a hole 3 away still counts in the key, one 4 away does not.
constexpr int holeReach = 3;
// Ways without needless holes first, and nearer treasure first: most holes change nothing.
constexpr int digToll = 10;
// Weighing the distance this heavily pulls the search towards its goal, at the price that the way
// found need not be the shortest.
constexpr int stepWeight = 3;

using TKey = std::array<uint8_t, 16 + 4 * TCells::slotCount>;

// The set compares whole keys as well, so two keys with the same hash cost time but are never
// confused.
struct TKeyHash {
    std::size_t operator()(const TKey& key) const
    {
        uint64_t h = 1469598103934665603ull;
        for (uint8_t b : key)
            h = (h ^ b) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

// Hole timers matter exactly around the hero's fall threshold, elsewhere in steps.
uint8_t TimerStep(int timer)
{
    // Below the threshold four timer values share a step, so 4 to 7 all give 1. A step stays below
    // the threshold itself, so it cannot be mistaken for an exact value.
    return static_cast<uint8_t>(timer >= THuman::heroFallTimer ? timer : timer / 4);
}

TKey KeyOf(const TNode& node)
{
    // Zeroed first, so that bytes left unused compare equal. The hero takes bytes 0 to 4, the
    // treasures 8 to 15, and the holes follow with four bytes each.
    TKey key{};
    const THuman& h = node.hero;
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
        // The added 1 keeps a hole in row 0 distinct from an unused, all-zero entry.
        k[0] = static_cast<uint8_t>(sorted[i].row + 1);
        k[1] = static_cast<uint8_t>(sorted[i].col);
        // The three flags share a byte: fresh and occupied set without heroVisited gives 5.
        k[2] = static_cast<uint8_t>(sorted[i].fresh | sorted[i].heroVisited << 1 | sorted[i].occupied << 2);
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

    // A breadth-first walk from every cell fills one table row each. The first visit to a cell is
    // by the fewest moves, and with 600 cells no count comes near `never`.
    explicit TReach(const TLevel& level) : steps(cells * cells, never)
    {
        std::vector<int> queue;
        for (int from = 0; from < cells; ++from) {
            uint16_t* row = &steps[from * cells];
            queue.assign(1, from);
            row[from] = 0;
            // Walks by index, since push_back may move the queue's storage.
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
    // Writes the neighbouring cells to `next` and returns how many. At most four come out, one
    // down, two sideways and one up, so an array of five is enough.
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
        // A brick below allows both falling and standing, since it may or may not be dug at that
        // moment.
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
        // The hero may be lifted out of a hole. The row check keeps the cell number from going
        // negative.
        if (here == tileBrick && r > 0)
            next[n++] = id(r - 1, c);
        return n;
    }

    std::vector<uint16_t> steps;
};

class TSearch {
public:
    explicit TSearch(const TLevel& source) : reach(source)
    {
        TLevelPlayer start;
        start.Start(source);
        // The base level has its start marks cleared. Load copies it for every move tried, so it
        // must stay unchanged after this.
        base = start.level;
        // The order of this scan settles which bit of `taken` belongs to which treasure; Load and
        // Save rely on it.
        for (int r = 0; r < TLevel::rows; ++r)
            for (int c = 0; c < TLevel::cols; ++c)
                if (base.GetCell(r, c) == tileTreasure && treasureCount < maxTreasures)
                    treasures[treasureCount++] = {r, c};
        TNode first;
        first.hero = start.hero;
        nodes.push_back(first);
    }

    TSearchResult Run(std::size_t maxStates, int maxOpenHoles)
    {
        TSearchResult result;
        seen.insert(KeyOf(nodes[0]));
        Push(0);
        TLevelPlayer player;
        // The limit is checked before a state is expanded, not for each child, so the last round
        // can pass it by up to seven states.
        while (!open.empty() && nodes.size() < maxStates) {
            const int index = std::get<2>(open.top());
            open.pop();
            for (int dig = 0; dig < 2; ++dig) {
                for (int dirFav = dirUp; dirFav <= dirLeft; ++dirFav) {
                    // Each of the eight tries starts from the same state, so the player is loaded
                    // anew. The node is looked up by index each time because push_back below may
                    // move it.
                    Load(nodes[index], player);
                    player.hero.SetDirFav(dirFav);
                    player.level.SetDigRequest(dig);
                    int ticks = 0;
                    bool won = false;
                    // At least one tick runs, then more until the hero is on a cell again. The cap
                    // of 8 ends a move that never comes to rest.
                    do {
                        won = player.Tick();
                        ++ticks;
                    } while (!won && player.hero.ph != 0 && ticks < 8);
                    TNode child = Save(player);
                    child.parent = index;
                    child.action = static_cast<uint8_t>(dirFav | dig << 3);
                    child.ticks = nodes[index].ticks + ticks;
                    // Only a rise in open holes is charged: a move of 4 ticks that opens one costs
                    // 4 + 10 = 14. The toll steers the order of the search and stays out of
                    // `ticks`.
                    child.cost = nodes[index].cost + ticks + (child.holeCount > nodes[index].holeCount ? digToll : 0);
                    if (won) {
                        nodes.push_back(child);
                        result.won = true;
                        result.ticks = child.ticks;
                        result.states = nodes.size();
                        result.script = ScriptTo(static_cast<int>(nodes.size()) - 1);
                        return result;
                    }
                    // The insert comes last because it also records the state. The first way to
                    // reach a key is kept, even if a cheaper one turns up later.
                    if (child.holeCount > maxOpenHoles || !Viable(child) || !seen.insert(KeyOf(child)).second)
                        continue;
                    nodes.push_back(child);
                    Push(static_cast<int>(nodes.size()) - 1);
                }
            }
        }
        // Reached when no state is left to try or the limit is met. The treasures reported are
        // those missing in the state that came furthest.
        result.states = nodes.size();
        for (int i = 0; i < treasureCount; ++i)
            if (!(nodes[closest].taken >> i & 1))
                result.treasuresLeft.push_back(treasures[i]);
        return result;
    }

private:
    // Each treasure left must be reachable from here and the exit from it. Whether they can all be
    // taken in one tour is not asked, so passing is no promise of a win.
    bool Viable(const TNode& node) const
    {
        const int r = node.hero.posY;
        const int c = node.hero.posX;
        for (int i = 0; i < treasureCount; ++i) {
            if (node.taken >> i & 1)
                continue;
            const auto [tr, tc] = treasures[i];
            if (reach.Steps(r, c, tr, tc) == TReach::never || reach.Steps(tr, tc, base.exitRow, base.exitCol) == TReach::never)
                return false;
        }
        return reach.Steps(r, c, base.exitRow, base.exitCol) != TReach::never;
    }

    // Moves to the nearest treasure left, or to the exit once none is left.
    int Nearest(const TNode& node) const
    {
        const int r = node.hero.posY;
        const int c = node.hero.posX;
        int best = TReach::never;
        for (int i = 0; i < treasureCount; ++i)
            if (!(node.taken >> i & 1))
                best = std::min<int>(best, reach.Steps(r, c, treasures[i].first, treasures[i].second));
        // With nothing left to take, the loop leaves `best` at `never`, and the way to the exit
        // replaces it.
        if (node.taken == AllTaken())
            best = reach.Steps(r, c, base.exitRow, base.exitCol);
        return best;
    }

    void Push(int index)
    {
        const TNode& node = nodes[index];
        const int left = treasureCount - __builtin_popcountll(node.taken);
        // Fewer treasures left always goes first, then the lower estimate, then the older state. A
        // cost of 20 with 5 moves to go is entered as 20 + 3 * 5 = 35.
        open.emplace(left, node.cost + stepWeight * Nearest(node), index);
        if (left < fewestLeft) {
            fewestLeft = left;
            closest = index;
        }
    }

    void Load(const TNode& node, TLevelPlayer& player) const
    {
        player.level.Assign(base);
        // The player still holds the previous try, so its holes must go before the saved ones fill
        // the first slots.
        player.level.holes.ClearAll();
        for (int i = 0; i < treasureCount; ++i)
            if (node.taken >> i & 1)
                player.level.SetCell(treasures[i].first, treasures[i].second, tileEmpty);
        for (int i = 0; i < node.holeCount; ++i) {
            const THoleBrief& b = node.holes[i];
            THoleSlot& slot = player.level.holes.slots[i];
            slot.row = b.row;
            slot.col = b.col;
            slot.fresh = b.fresh;
            slot.heroVisited = b.heroVisited;
            slot.occupied = b.occupied;
            slot.timer = b.timer;
            // A hole exists twice, as a slot and as a cell of the grid, and the rules need both to
            // agree.
            player.level.SetCell(b.row, b.col, tileHole);
        }
        // Worked out from the treasures taken, so a node need not store it.
        player.level.exitOpen = node.taken == AllTaken() ? 1 : 0;
        player.level.digRequest = 0;
        player.hero = node.hero;
    }

    TNode Save(const TLevelPlayer& player) const
    {
        TNode node;
        node.hero = player.hero;
        for (int i = 0; i < treasureCount; ++i)
            if (player.level.GetCell(treasures[i].first, treasures[i].second) != tileTreasure)
                node.taken |= uint64_t{1} << i;
        for (const THoleSlot& slot : player.level.holes.slots) {
            // A negative timer marks a free slot. Skipping it packs the open holes together, so
            // they may return to other slots on Load.
            if (slot.timer < 0)
                continue;
            node.holes[node.holeCount++] = {static_cast<int8_t>(slot.row), static_cast<int8_t>(slot.col),
                                            static_cast<int8_t>(slot.fresh), static_cast<int8_t>(slot.heroVisited),
                                            static_cast<int8_t>(slot.occupied), static_cast<int8_t>(slot.timer)};
        }
        return node;
    }

    // Shifting a 64-bit value by 64 is undefined, so the full mask is a case of its own. Three
    // treasures give 7.
    uint64_t AllTaken() const { return treasureCount == 64 ? ~uint64_t{0} : (uint64_t{1} << treasureCount) - 1; }

    std::vector<TKeyPress> ScriptTo(int index) const
    {
        std::vector<int> path;
        // Stops short of the start state, which no key press led to.
        for (int i = index; nodes[i].parent >= 0; i = nodes[i].parent)
            path.push_back(i);
        std::reverse(path.begin(), path.end());
        std::vector<TKeyPress> script;
        int dirFav = nodes[0].hero.dirFav;
        for (int i : path) {
            const TNode& node = nodes[i];
            // A press belongs to the moment its move began, which is the parent's tick count.
            const int tick = nodes[node.parent].ticks;
            const int wanted = node.action & 7;
            // A direction stays in force until changed, so only a change needs a key, while a dig
            // is pressed every time. Action 10 at tick 40 is direction 2 plus a dig, both at 40.
            if (wanted != dirFav)
                script.push_back({tick, wanted});
            if (node.action & 8)
                script.push_back({tick, TKeyPress::dig});
            dirFav = wanted;
        }
        return script;
    }

    // Starts above any possible count, so the first Push always sets `closest`.
    int fewestLeft = maxTreasures + 1;
    int closest = 0; // the state with the fewest treasures left
    TReach reach;
    TLevel base;
    std::pair<int, int> treasures[maxTreasures];
    int treasureCount = 0;
    std::vector<TNode> nodes;
    std::unordered_set<TKey, TKeyHash> seen;
    // std::greater turns the queue round, so the smallest entry is on top.
    std::priority_queue<std::tuple<int, int, int>, std::vector<std::tuple<int, int, int>>, std::greater<>> open;
};

} // namespace

TSearchResult TLevelSearch::Run(const TLevel& level)
{
    // A new TSearch for every call, so nothing seen in one level carries over to the next.
    TSearch search(level);
    return search.Run(maxStates, maxOpenHoles);
}

std::string ScriptText(const std::vector<TKeyPress>& script)
{
    // Indexed by the key code: a press of 2 at tick 0 and a dig, 5, at tick 12 read "R@0 +@12".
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
