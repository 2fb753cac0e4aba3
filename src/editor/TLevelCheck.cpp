#include "editor/TLevelCheck.h"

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
