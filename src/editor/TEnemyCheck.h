// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "rules/TLevel.h"
#include "solver/TLevelSolver.h"

class TForm1;

// One game of a way played with the level's enemies.
struct TEnemyRun {
    uint32_t seed = 0;
    bool won = false;
    bool caught = false; // else neither won nor caught when the ticks ran out
    int tick = 0;        // of the win, the catch, or the last tick played (counted from 1)
    int row = -1;        // where the hero was caught, or stood at the end
    int col = -1;
};

struct TEnemyCheckResult {
    int games = 0;
    int wins = 0;
    bool lost = false;
    TEnemyRun firstLoss;
};

// The way a check found, played through the real game with the level's enemies, once for
// each of `games` seeds of their route choice (1, 2, ...), on a thread of its own and on a
// window's logic of its own that shows nothing. The destructor stops the games and waits.
class TEnemyCheck {
public:
    static constexpr int games = 20;
    // Ticks a game may take beyond those of the way found with the hero alone.
    static constexpr int extraTicks = 200;

    TEnemyCheck(const TLevel& level, const std::vector<TKeyPress>& script, int routeTicks);
    ~TEnemyCheck();
    TEnemyCheck(const TEnemyCheck&) = delete;
    TEnemyCheck& operator=(const TEnemyCheck&) = delete;

    bool Done() const { return done.load(std::memory_order_acquire); }
    int Permille() const { return played.load(std::memory_order_relaxed) * 1000 / games; }
    void Cancel() { cancelled.store(true, std::memory_order_relaxed); }
    // Once Done.
    const TEnemyCheckResult& Result() const { return result; }

    // One game on the given window's logic: the level from its start, the enemies' route
    // choice seeded, the way's presses fed to the keys tick by tick as Watch feeds them.
    static TEnemyRun PlayOne(TForm1& form, const TLevel& level, const std::vector<TKeyPress>& script, uint32_t seed,
        int maxTicks);

private:
    void Run();

    const TLevel level;
    const std::vector<TKeyPress> script;
    const int maxTicks;
    TEnemyCheckResult result;
    std::atomic<int> played{0};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::thread thread; // last: it starts once everything it uses is there
};

// The answer in words, in Windows-1251: language 1 is Russian, any other English.
std::string EnemyCheckAnswer(const TEnemyCheckResult& result, int language);
