// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/TLevelCheck.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "view/TUiStrings.h"

namespace {

// The text with %1, %2, %3 put in.
std::string Fill(std::string text, std::initializer_list<int> values)
{
    // The first value replaces %1, the next %2, and so on. The number advances even when a mark is
    // absent, so a text may leave one out without shifting the others. Only the first occurrence
    // of each mark is replaced.
    char n = '1';
    for (int value : values) {
        const char mark[] = {'%', n++, '\0'};
        const std::size_t at = text.find(mark);
        if (at != std::string::npos)
            text.replace(at, 2, std::to_string(value));
    }
    return text;
}

std::string Fill(int row, int language, std::initializer_list<int> values)
{
    return Fill(UiText(row, language), values);
}

// The English answer names its counts, and a count of one takes the singular; the Russian one
// puts each number after a dash and reads right for any number.
std::string WonText(const TSolverResult& result, int language)
{
    const int presses = static_cast<int>(result.script.size());
    std::string text = UiText(uiCheckWon, language);
    if (language != 1) {
        const struct {
            int count;
            const char* plural;
            const char* singular;
        } nouns[] = {{result.ticks, "%1 ticks", "%1 tick"},
                     {presses, "%2 key presses", "%2 key press"},
                     {result.digs, "%3 holes dug", "%3 hole dug"}};
        // Must run before Fill, since the nouns are found together with their marks. One hole dug
        // turns "%3 holes dug" into "%3 hole dug", and Fill then makes it "1 hole dug".
        for (const auto& noun : nouns) {
            const std::size_t at = text.find(noun.plural);
            if (noun.count == 1 && at != std::string::npos)
                text.replace(at, std::strlen(noun.plural), noun.singular);
        }
    }
    text = Fill(text, {result.ticks, presses, result.digs});
    // The par, when it was looked for: proven, or at most the fastest way found.
    if (result.parTicks >= 0)
        text += "\n" + Fill(uiCheckPar, language, {result.parTicks});
    else if (result.parBest >= 0)
        text += "\n" + Fill(uiCheckParAtMost, language, {result.parBest});
    return text;
}

} // namespace

std::string CheckAnswer(const TSolverResult& result, int language)
{
    switch (result.verdict) {
    case TSolverVerdict::won:
        return WonText(result, language);
    case TSolverVerdict::noHero: return UiText(uiCheckNoHero, language);
    case TSolverVerdict::treasureUnreached: return Fill(uiCheckTreasure, language, {result.col, result.row});
    case TSolverVerdict::exitUnreached: return Fill(uiCheckExit, language, {result.col, result.row});
    case TSolverVerdict::limit: return UiText(uiCheckLimit, language);
    case TSolverVerdict::cancelled: break;
    }
    return std::string();
}

TLevelCheck::TLevelCheck(const TLevel& source, std::size_t maxStates, std::size_t parStates) : level(source)
{
    // Both bounds are set before the thread starts, because from then on the solver is in use
    // there.
    solver.maxStates = maxStates;
    solver.parMaxStates = parStates;
    // The thread works on the member copy of the level, so the caller may change or destroy its
    // own during the search.
    thread = std::thread([this] {
        result = solver.Solve(level);
        // Stored last, with release order to match the acquire in Done: a thread that sees true
        // also sees the complete result.
        done.store(true, std::memory_order_release);
    });
}

TLevelCheck::~TLevelCheck()
{
    // Cancel comes first, or join would wait for the full search. The join is needed even after
    // the search has ended, as destroying a joinable std::thread ends the program.
    solver.Cancel();
    thread.join();
}

int TLevelCheck::Permille() const
{
    if (Done())
        return 1000;
    // The way first, then the par: each counts its states from 0 again.
    const bool par = solver.SearchingPar();
    // The par's bound is taken a quarter higher: 300000 gives 375000. The lower limit of 1
    // prevents a division by zero.
    const std::size_t bound = std::max<std::size_t>(par ? solver.parMaxStates + solver.parMaxStates / 4 : solver.maxStates, 1);
    // Capped at the bound, so the share cannot pass 1000; 250000 states of 500000 give 500.
    const int share = static_cast<int>(std::min<std::size_t>(solver.StatesSoFar(), bound) * 1000 / bound);
    if (solver.parMaxStates == 0)
        return share;
    // Each search fills half of the range: a share of 500 reads as 250 during the first and 750
    // during the par's.
    return par ? 500 + share / 2 : share / 2;
}

void TCheckedRoute::Keep(const TLevel& level, const TSolverResult& result)
{
    kept = true;
    std::memcpy(grid, level.grid, sizeof grid);
    exitRow = level.exitRow;
    exitCol = level.exitCol;
    script = result.script;
    ticks = result.ticks;
    route = result.route;
    dug = result.dug;
}

bool TCheckedRoute::Fits(const TLevel& level) const
{
    // The kept test comes first because Clear leaves the old cells in place, and a route never
    // filled would otherwise match a level of zeros.
    return kept && exitRow == level.exitRow && exitCol == level.exitCol
        && std::memcmp(grid, level.grid, sizeof grid) == 0;
}
