// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "rules/TLevel.h"
#include "solver/TLevelSolver.h"

// The answer of a check in words, in Windows-1251: language 1 is Russian, any other English.
// A cancelled check has no answer.
std::string CheckAnswer(const TSolverResult& result, int language);

// A check of one level on a thread of its own, so that the window's thread stays free. The
// destructor stops the search and waits for it.
class TLevelCheck {
public:
    // The bound on the par's search (some 250 bytes a state): a few seconds at most.
    static constexpr std::size_t parMaxStates = 300000;
    explicit TLevelCheck(const TLevel& level, std::size_t maxStates = 500000, std::size_t parStates = parMaxStates);
    ~TLevelCheck();
    TLevelCheck(const TLevelCheck&) = delete;
    TLevelCheck& operator=(const TLevelCheck&) = delete;

    bool Done() const { return done.load(std::memory_order_acquire); }
    // The share of the bound on work used so far, 0 to 1000.
    int Permille() const;
    void Cancel() { solver.Cancel(); }
    // Once Done.
    const TSolverResult& Result() const { return result; }
    const TLevel& Level() const { return level; }

private:
    const TLevel level;
    TLevelSolver solver;
    TSolverResult result;
    std::atomic<bool> done{false};
    std::thread thread; // last: it starts once everything it uses is there
};

// The route of the last check that won, kept while the level stays as it was checked.
class TCheckedRoute {
public:
    void Keep(const TLevel& level, const TSolverResult& result);
    void Clear() { kept = false; }
    // Is there a route for the level as it is now (its cells and its exit)?
    bool Fits(const TLevel& level) const;

    std::vector<TKeyPress> script;
    int ticks = 0;
    std::vector<std::pair<int, int>> route;
    std::vector<std::pair<int, int>> dug;

private:
    bool kept = false;
    int32_t grid[TLevel::rows][TLevel::cols] = {};
    int32_t exitRow = 0;
    int32_t exitCol = 0;
};

// A watched run: the route's presses, fed to the game tick by tick.
struct TWatchRun {
    bool active = false;
    bool won = false;
    int tick = 0;         // ticks played so far
    std::size_t next = 0; // the next press
    std::vector<TKeyPress> script;
};
