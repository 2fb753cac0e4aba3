#include "editor/TLevelCheck.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "view/TUiStrings.h"

namespace {

// The row's text with %1, %2, %3 put in.
std::string Fill(int row, int language, std::initializer_list<int> values)
{
    std::string text = UiText(row, language);
    char n = '1';
    for (int value : values) {
        const char mark[] = {'%', n++, '\0'};
        const std::size_t at = text.find(mark);
        if (at != std::string::npos)
            text.replace(at, 2, std::to_string(value));
    }
    return text;
}

} // namespace

std::string CheckAnswer(const TSolverResult& result, int language)
{
    switch (result.verdict) {
    case TSolverVerdict::won:
        return Fill(uiCheckWon, language, {result.ticks, static_cast<int>(result.script.size()), result.digs});
    case TSolverVerdict::noHero: return UiText(uiCheckNoHero, language);
    case TSolverVerdict::treasureUnreached: return Fill(uiCheckTreasure, language, {result.row, result.col});
    case TSolverVerdict::exitUnreached: return Fill(uiCheckExit, language, {result.row, result.col});
    case TSolverVerdict::limit: return UiText(uiCheckLimit, language);
    case TSolverVerdict::cancelled: break;
    }
    return std::string();
}

TLevelCheck::TLevelCheck(const TLevel& source, std::size_t maxStates) : level(source)
{
    solver.maxStates = maxStates;
    thread = std::thread([this] {
        result = solver.Solve(level);
        done.store(true, std::memory_order_release);
    });
}

TLevelCheck::~TLevelCheck()
{
    solver.Cancel();
    thread.join();
}

int TLevelCheck::Permille() const
{
    if (Done())
        return 1000;
    const std::size_t bound = std::max<std::size_t>(solver.maxStates, 1);
    return static_cast<int>(std::min<std::size_t>(solver.StatesSoFar(), bound) * 1000 / bound);
}

void TCheckedRoute::Keep(const TLevel& level, const TSolverResult& result)
{
    kept = true;
    std::memcpy(grid, level.grid, sizeof grid);
    exitRow = level.exitRow;
    exitCol = level.exitCol;
    script = result.script;
    route = result.route;
    dug = result.dug;
}

bool TCheckedRoute::Fits(const TLevel& level) const
{
    return kept && exitRow == level.exitRow && exitCol == level.exitCol
        && std::memcmp(grid, level.grid, sizeof grid) == 0;
}
