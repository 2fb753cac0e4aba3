// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "rules/TLevel.h"

// One key press of a route: before tick `tick` (counted from 0), an arrow key (the direction
// it sets, dirUp .. dirLeft) or the dig key.
struct TKeyPress {
    static constexpr int dig = 5;
    int tick = 0;
    int key = 0;
};

enum class TSolverVerdict {
    won,
    noHero,            // no start mark of the hero
    treasureUnreached, // `row`, `col`: the first treasure that no state found takes
    exitUnreached,     // `row`, `col`: the exit
    limit,             // the bound on work ran out first
    cancelled,
};

struct TSolverResult {
    TSolverVerdict verdict = TSolverVerdict::limit;
    int row = -1;
    int col = -1;
    std::size_t states = 0; // states the search looked at
    int treasures = 0;
    int enemies = 0;
    // A won level: the ticks until the tick that won, the presses in tick order, the holes dug,
    // and the cells the hero passes through (in order, each once) and those dug.
    int ticks = 0;
    int digs = 0;
    std::vector<TKeyPress> script;
    std::vector<std::pair<int, int>> route;
    std::vector<std::pair<int, int>> dug;
    // The par, when asked for: the fewest ticks any way wins in (as the search tells states
    // apart), or -1 when its bound ran out first; the fewest ticks of a way found, and the
    // presses of that way when it is faster than the one above.
    int parTicks = -1;
    int parBest = -1;
    std::size_t parStates = 0;
    std::vector<TKeyPress> parScript;

    bool Won() const { return verdict == TSolverVerdict::won; }
};

// Looks for a way through a level for the hero alone (enemies left out), over the states the
// real rules reach: at every tick in which the hero stands on a cell it tries each arrow key,
// with and without the dig key, and follows the rules until he stands on a cell again. States
// with fewer treasures left are looked at first, the nearer ones among equals. Two states count
// as the same when hero, treasure and nearby holes agree, the hole timers compared in steps of
// a few ticks: that can only lose ways, never invent one, and a way found is played again from
// the start before it is answered.
//
// One solver answers one level. `Cancel` and `StatesSoFar` may be called from any thread
// while `Solve` runs on another.
class TLevelSolver {
public:
    TSolverResult Solve(const TLevel& level);
    void Cancel() { cancelled.store(true, std::memory_order_relaxed); }
    std::size_t StatesSoFar() const { return explored.load(std::memory_order_relaxed); }
    // True once the way is found and the par is being searched for.
    bool SearchingPar() const { return searchingPar.load(std::memory_order_relaxed); }

    // The bound on work; some 250 bytes a state.
    std::size_t maxStates = 500000;
    // When above 0, a won level's par is searched for too, within this many states.
    std::size_t parMaxStates = 0;
    // More holes open at once are not looked at; few levels need more than three.
    int maxOpenHoles = TCells::slotCount;

private:
    std::atomic<bool> cancelled{false};
    std::atomic<std::size_t> explored{0};
    std::atomic<bool> searchingPar{false};
};

// Plays a route from the level's start, the hero alone; the tick that won (counted from 1), or
// -1 when `maxTicks` pass first. Gives the cells passed and dug (each once) and the digs
// when asked.
int PlayRoute(const TLevel& level, const std::vector<TKeyPress>& script, int maxTicks,
              std::vector<std::pair<int, int>>* route = nullptr, std::vector<std::pair<int, int>>* dug = nullptr,
              int* digs = nullptr);

// A short text of a route: "R@0 U@12 +@40 ..." (key, '+' for a dig, '@' tick).
std::string ScriptText(const std::vector<TKeyPress>& script);
