// SPDX-License-Identifier: GPL-3.0-or-later
// The level solver on small levels drawn as text: each gives its answer, a found route wins in
// the real game, and a search can be stopped from another thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <unistd.h>
#include <vector>

#include "../app/TAsciiLevel.h"
#include "TEndlessLevel.h"
#include "app/TForm1.h"
#include "editor/TLevelCheck.h"
#include "platform/headless/THeadlessPlatform.h"
#include "solver/TLevelSolver.h"

namespace {

// The rows end at the bottom of the level; everything above them is empty.
TLevel Bottom(const std::vector<std::string>& rows)
{
    std::vector<std::string> all(TLevel::rows - rows.size());
    all.insert(all.end(), rows.begin(), rows.end());
    return AsciiLevel(all);
}

const TLevel walk = Bottom({
    "=P  $    X=",
    "===========",
});

const TLevel digAndFall = Bottom({
    "=P ====",
    "=#=====",
    "=$   X=",
    "=======",
});

// Digging the right-hand brick first drops the hero by the exit with the treasure out of reach.
const TLevel digOrder = Bottom({
    "=    P    =",
    "==#=====#==",
    "=$  =H   X=",
    "===  H=====",
    "===========",
});

const TLevel behindConcrete = Bottom({
    "=P $ =$= X=",
    "===========",
});

const TLevel tooHigh = Bottom({
    "=  $     =",
    "=P #    X=",
    "==========",
});

TLevel ExitInTheAir()
{
    TLevel level = Bottom({
        "=P  $    =",
        "==========",
    });
    level.SetExit(10, 8);
    return level;
}

// Each treasure lies in a pit that holds the hero for good: either can be taken, never both.
const TLevel twoPits = Bottom({
    "=   P    X=",
    "=$#====#$==",
    "===========",
});

// Through a floor three bricks thick: five holes are open at once on the way down.
const TLevel thickFloor = Bottom({
    "=P   =",
    "=####=",
    "=####=",
    "=####=",
    "=$  X=",
    "======",
});

const TLevel noHero = Bottom({
    "=   $    X=",
    "===========",
});

struct TCase {
    const char* name;
    TLevel level;
    std::size_t maxStates;
    TSolverVerdict verdict;
    int row, col;        // of the treasure or exit named
    const char* answer;  // in English
};

std::vector<TCase> Cases()
{
    const std::size_t plenty = 500000;
    return {
        // One press of Right plays the whole way.
        {"walk", walk, plenty, TSolverVerdict::won, -1, -1, "This level can be won: 24 ticks, 1 key press, 0 holes dug."},
        {"dig and fall", digAndFall, plenty, TSolverVerdict::won, -1, -1, "This level can be won: "},
        {"dig order", digOrder, plenty, TSolverVerdict::won, -1, -1, "This level can be won: "},
        {"behind concrete", behindConcrete, plenty, TSolverVerdict::treasureUnreached, 18, 6,
         "The treasure at column 6, row 18 is never reached."},
        {"a step too high", tooHigh, plenty, TSolverVerdict::treasureUnreached, 17, 3,
         "The treasure at column 3, row 17 is never reached."},
        {"exit in the air", ExitInTheAir(), plenty, TSolverVerdict::exitUnreached, 10, 8,
         "The exit at column 8, row 10 is never reached."},
        {"two pits that hold the hero", twoPits, plenty, TSolverVerdict::exitUnreached, 17, 9,
         "The exit at column 9, row 17 is never reached."},
        {"five holes open at once", thickFloor, plenty, TSolverVerdict::won, -1, -1, "This level can be won: "},
        {"no hero", noHero, plenty, TSolverVerdict::noHero, -1, -1, "No hero start."},
        {"tiny bound", digOrder, 5, TSolverVerdict::limit, -1, -1, "Not proven within the search's limit."},
    };
}

void PrintTo(const TCase& c, std::ostream* out) { *out << c.name; }

class LevelSolverAnswers : public testing::TestWithParam<TCase> {};

TEST_P(LevelSolverAnswers, Level)
{
    const TCase& c = GetParam();
    TLevelSolver solver;
    solver.maxStates = c.maxStates;
    const TSolverResult result = solver.Solve(c.level);
    EXPECT_EQ(result.verdict, c.verdict) << CheckAnswer(result, 0);
    EXPECT_EQ(CheckAnswer(result, 0).rfind(c.answer, 0), 0u) << CheckAnswer(result, 0);
    if (c.verdict == TSolverVerdict::treasureUnreached || c.verdict == TSolverVerdict::exitUnreached) {
        EXPECT_EQ(result.row, c.row);
        EXPECT_EQ(result.col, c.col);
    }
    if (!result.Won())
        return;
    EXPECT_EQ(PlayRoute(c.level, result.script, result.ticks + 100), result.ticks);
    const std::string counts = std::to_string(result.ticks) + " tick";
    EXPECT_NE(CheckAnswer(result, 0).find(counts), std::string::npos) << CheckAnswer(result, 0);
    // The route starts on the hero's mark and ends on the exit; every dug cell was brick.
    ASSERT_FALSE(result.route.empty());
    EXPECT_EQ(c.level.GetCell(result.route.front().first, result.route.front().second), tileHero);
    EXPECT_EQ(result.route.back(), std::make_pair(c.level.exitRow, c.level.exitCol));
    EXPECT_EQ(static_cast<int>(result.dug.size()), result.digs);
    for (const auto& [row, col] : result.dug)
        EXPECT_EQ(c.level.GetCell(row, col), tileBrick) << row << "," << col;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelSolverAnswers, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(LevelSolver, DigsWhereTheLevelNeedsIt)
{
    EXPECT_EQ(TLevelSolver().Solve(walk).digs, 0);
    const TSolverResult fall = TLevelSolver().Solve(digAndFall);
    EXPECT_EQ(fall.dug, (std::vector<std::pair<int, int>>{{17, 1}}));
    // The left-hand brick, and never the right-hand one on the way to a win.
    const TSolverResult order = TLevelSolver().Solve(digOrder);
    ASSERT_TRUE(order.Won());
    EXPECT_EQ(order.dug, (std::vector<std::pair<int, int>>{{16, 2}}));
}

TEST(LevelSolver, WonAnswerCountsTicksPressesAndHoles)
{
    const struct {
        int ticks, presses, digs;
        const char* english;
    } cases[] = {
        {412, 37, 5, "This level can be won: 412 ticks, 37 key presses, 5 holes dug."},
        {90, 1, 1, "This level can be won: 90 ticks, 1 key press, 1 hole dug."},
        {1, 11, 0, "This level can be won: 1 tick, 11 key presses, 0 holes dug."},
        {21, 21, 11, "This level can be won: 21 ticks, 21 key presses, 11 holes dug."},
    };
    for (const auto& c : cases) {
        TSolverResult result;
        result.verdict = TSolverVerdict::won;
        result.ticks = c.ticks;
        result.digs = c.digs;
        result.script.resize(c.presses);
        EXPECT_EQ(CheckAnswer(result, 0), c.english);
    }
    // "Уровень проходим: тактов — 90, нажатий клавиш — 1, вырыто ям — 1."
    TSolverResult one;
    one.verdict = TSolverVerdict::won;
    one.ticks = 90;
    one.digs = 1;
    one.script.resize(1);
    // Each count and its words are joined by no-break spaces (0xA0): a wrap falls after a comma.
    EXPECT_EQ(CheckAnswer(one, 1), "\xD3\xF0\xEE\xE2\xE5\xED\xFC \xEF\xF0\xEE\xF5\xEE\xE4\xE8\xEC: \xF2\xE0\xEA\xF2\xEE\xE2\xA0\x97\xA0"
                                   "90, \xED\xE0\xE6\xE0\xF2\xE8\xE9\xA0\xEA\xEB\xE0\xE2\xE8\xF8\xA0\x97\xA0"
                                   "1, \xE2\xFB\xF0\xFB\xF2\xEE\xA0\xFF\xEC\xA0\x97\xA0"
                                   "1.");
}

TEST(LevelSolver, AnswersInRussian)
{
    TSolverResult result;
    result.verdict = TSolverVerdict::treasureUnreached;
    result.row = 5;
    result.col = 12;
    // "Клад в столбце 12, строке 5 недостижим."
    EXPECT_EQ(CheckAnswer(result, 1), "\xCA\xEB\xE0\xE4 \xE2 \xF1\xF2\xEE\xEB\xE1\xF6\xE5 12, \xF1\xF2\xF0\xEE\xEA\xE5 5 "
                                      "\xED\xE5\xE4\xEE\xF1\xF2\xE8\xE6\xE8\xEC.");
    result.verdict = TSolverVerdict::cancelled;
    EXPECT_EQ(CheckAnswer(result, 0), "");
}

TEST(LevelSolver, StopsPromptlyWhenCancelledFromAnotherThread)
{
    TLevelSolver solver;
    solver.maxStates = 50'000'000;
    std::future<TSolverResult> running = std::async(std::launch::async, [&] { return solver.Solve(EndlessLevel()); });
    while (solver.StatesSoFar() < 20000)
        ASSERT_EQ(running.wait_for(std::chrono::milliseconds(1)), std::future_status::timeout) << "ended by itself";
    solver.Cancel();
    ASSERT_EQ(running.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    const TSolverResult result = running.get();
    EXPECT_EQ(result.verdict, TSolverVerdict::cancelled);
    EXPECT_LT(result.states, solver.StatesSoFar() + 100000);
}

// The real game, playing a level alone from a map file of its own.
class RealGame : public testing::Test {
protected:
    void SetUp() override
    {
        oldDir = std::filesystem::current_path();
        char pattern[] = "/tmp/quarrendell-solver-XXXXXX";
        dir = mkdtemp(pattern);
        std::filesystem::current_path(dir);
        platform.keyUpHandler = [this](int key) { form.FormKeyUp(key, 0); };
    }
    void TearDown() override
    {
        std::filesystem::current_path(oldDir);
        std::filesystem::remove_all(dir);
    }

    // Plays the route as key presses, one tick a pass; the ticks until the level was won, or -1.
    int Play(const TLevel& level, const std::vector<TKeyPress>& script, int maxTicks)
    {
        // A second level behind it, so that winning shows as the next level starting.
        WriteMapFile("delvex.lvl", {level, level});
        form.FormCreate();
        form.Newgame1Click();
        static const int keys[] = {0, vkUp, vkRight, vkDown, vkLeft, vkSpace};
        std::size_t next = 0;
        for (int tick = 0; tick < maxTicks; ++tick) {
            for (; next < script.size() && script[next].tick == tick; ++next) {
                form.FormKeyDown(keys[script[next].key], 0);
                form.FormKeyUp(keys[script[next].key], 0);
            }
            form.LoopPass(true);
            if (form.gameSK.Level == 2)
                return tick + 1;
        }
        return -1;
    }

    std::filesystem::path oldDir;
    std::string dir;
    THeadlessPlatform platform;
    TForm1 form{platform};
};

TEST_F(RealGame, WinsByTheRouteFound)
{
    const TSolverResult found = TLevelSolver().Solve(digOrder);
    ASSERT_TRUE(found.Won());
    EXPECT_EQ(Play(digOrder, found.script, found.ticks + 100), found.ticks) << ScriptText(found.script);
}

} // namespace

namespace {

// The nearer treasure first is the slower way: right, back left and out takes 39 ticks, the
// way found 45.
const TLevel nearerFirst = Bottom({
    "=X   $P   $=",
    "============",
});

TEST(LevelSolver, FindsTheParAndAWayThatWinsInIt)
{
    struct {
        const char* name;
        TLevel level;
        std::size_t parStates;
        int ticks, par, best;
        const char* answer; // the par's line of the English answer
    } const cases[] = {
        {"a walk is its own par", walk, 300000, 24, 24, 24, "Fewest ticks (the par): 24."},
        {"the nearer treasure first", nearerFirst, 300000, 45, 39, 39, "Fewest ticks (the par): 39."},
        {"a bound too small proves nothing", nearerFirst, 1, 45, -1, 45,
         "Fewest ticks (the par): at most 45; the search's limit ran out before it was proven."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLevelSolver solver;
        solver.parMaxStates = c.parStates;
        const TSolverResult result = solver.Solve(c.level);
        ASSERT_TRUE(result.Won());
        EXPECT_EQ(result.ticks, c.ticks);
        EXPECT_EQ(result.parTicks, c.par);
        EXPECT_EQ(result.parBest, c.best);
        const std::string answer = CheckAnswer(result, 0);
        EXPECT_EQ(answer.substr(answer.find('\n') + 1), c.answer);
        if (result.parBest < result.ticks) {
            // The faster way is played from the start: it wins in its ticks, not one sooner.
            EXPECT_EQ(PlayRoute(c.level, result.parScript, 1000), result.parBest);
            EXPECT_EQ(result.parScript.size(), 2u) << ScriptText(result.parScript);
        }
    }
    // Without a bound for it, no par is looked for.
    const TSolverResult plain = TLevelSolver().Solve(nearerFirst);
    EXPECT_EQ(plain.parBest, -1);
    EXPECT_EQ(CheckAnswer(plain, 0).find('\n'), std::string::npos);
}

} // namespace
