#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/TLevel.h"

// One key press of a script: before tick `tick` (counted from 0), an arrow key (the direction
// it sets, dirUp .. dirLeft) or the dig key.
struct TKeyPress {
    static constexpr int dig = 5;
    int tick = 0;
    int key = 0;
};

struct TSearchResult {
    bool won = false;
    int ticks = 0;                  // ticks until the tick that won
    std::size_t states = 0;         // states the search looked at
    std::vector<TKeyPress> script;  // the winning presses, in tick order
    // When no way was found: the treasures (row, column) still lying at the best state.
    std::vector<std::pair<int, int>> treasuresLeft;
};

// Looks for a way through a level alone, over the states that the real rules reach (see
// TLevelPlayer): at every tick in which the hero stands on a cell it tries each arrow key,
// with and without the dig key, and follows the rules until he stands on a cell again.
// States with fewer treasures left are looked at first, the earlier ones among equals.
// Two states count as the same when hero, treasure and holes agree, the hole timers
// compared in steps of a few ticks: that can only lose ways, never invent one, and every
// way found is played again from the start to prove it.
class TLevelSearch {
public:
    TSearchResult Run(const TLevel& level);

    std::size_t maxStates = 500000; // some 120 MB
    // More holes open at once are not looked at; few levels need more than three.
    int maxOpenHoles = 4;
};

// A short text of a script: "R@0 U@12 D+@40 ..." (key, '+' for a dig, '@' tick).
std::string ScriptText(const std::vector<TKeyPress>& script);
