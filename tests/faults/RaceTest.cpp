// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TFaultDir.h"
#include "app/TGameSK.h"

namespace {

using RaceTest = TFaultDir;

// Both processes leave it together; one then waits a little, longer in some rounds than in
// others, so that every part of one write meets every part of the other in some round.
void MeetAt(std::atomic<int>& arrived, int round, int delayMicroseconds)
{
    arrived.fetch_add(1);
    while (arrived.load() < 2 * (round + 1)) {
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayMicroseconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

std::string SavedText(int round)
{
    return std::to_string(round + 1) + "\n2\n3\nChild\n";
}

// Two copies of the game in one folder, one saving games while the other enters scores, in
// step: both write at once in every round, and every file is looked at after every round.
TEST_F(RaceTest, TwoWritersInOneFolderEachKeepAWholeFileOfTheirOwn)
{
    constexpr int rounds = 400;
    ASSERT_EQ(TGameSK::CreateScoreFile("delvex.top"), 1);
    int go[2];
    int done[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(done), 0);
    void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto& arrived = *new (shared) std::atomic<int>(0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only the parent's ends stay open elsewhere, so each side sees the other one go.
        ::close(go[1]);
        ::close(done[0]);
        TGameSK saver;
        saver.Score = 0;
        saver.Level = 2;
        saver.Lives = 3;
        char token = 0;
        for (int round = 0; round < rounds && ::read(go[0], &token, 1) == 1; ++round) {
            saver.Score = round + 1;
            MeetAt(arrived, round, round * 37 % 80);
            const char result = saver.SaveGame("Child", "delvex.sav") == 0 ? 'y' : 'n';
            if (::write(done[1], &result, 1) != 1)
                break;
        }
        ::_exit(0);
    }

    ::close(go[0]);
    ::close(done[1]);
    int wrong = 0;
    for (int round = 0; round < rounds && wrong < 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(::write(go[1], "g", 1), 1);
        TGameSK scorer;
        scorer.NewGame();
        scorer.Score = 1000 + round; // always the best: row 0
        MeetAt(arrived, round, 0);
        const int row = scorer.EnterResult("Parent", "delvex.lvl", "delvex.top");
        char saved = 0;
        ASSERT_EQ(::read(done[0], &saved, 1), 1);

        EXPECT_EQ(row, 0);
        EXPECT_EQ(saved, 'y');
        const std::string table = ReadBytes("delvex.top");
        TGameSK::TScoreRecord record;
        TGameSK::ReadScoreRow(record, 0, "delvex.top");
        std::string score;
        std::string name;
        TGameSK::ScoreField(score, record, 1);
        TGameSK::ScoreField(name, record, 2);
        const bool tableRight = table.size() == 1260u && score == std::to_string(1000 + round) && name == "Parent";
        const bool savedRight = ReadBytes("delvex.sav") == SavedText(round);
        EXPECT_TRUE(tableRight);
        EXPECT_TRUE(savedRight);
        EXPECT_EQ(Names(), (std::vector<std::string>{"delvex.sav", "delvex.top"}));
        wrong += !tableRight || !savedRight || row != 0 || saved != 'y';
    }
    ::close(go[1]);
    ::close(done[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    ::munmap(shared, sizeof(std::atomic<int>));
}

} // namespace
