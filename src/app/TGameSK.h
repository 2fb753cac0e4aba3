// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

// Score keeper of the running game: the counting rules of play, the
// high-score table and the saved game. Fields in their stored order.
class TGameSK {
public:
    // Scoring.
    static constexpr int32_t treasurePoints = 10;
    static constexpr int32_t treasuresPerLife = 10;
    static constexpr int32_t ticksPerPenalty = 48;
    static constexpr int32_t penaltyPoints = 1;
    static constexpr int32_t newGameLives = 10;
    static constexpr int32_t testLives = 1;
    static constexpr int32_t maxTestLevel = 998;

    // High-score table: 20 records of 63 bytes, best first.
    static constexpr int scoreRows = 20;
    static constexpr int scoreRecordSize = 63;
    static constexpr int scoreFileSize = scoreRows * scoreRecordSize;
    // Offset and width of fields 1 to 4 (score, name, level, map file).
    static constexpr int fieldOffset[5] = {0, 0, 10, 40, 43};
    static constexpr int fieldWidth[5] = {0, 10, 30, 3, 20};
    // The largest score the 9 readable bytes of field 1 hold.
    static constexpr int32_t maxStoredScore = 999999999;
    using TScoreRecord = std::array<char, scoreRecordSize>;

    // Saved game: larger values mark the file as damaged.
    static constexpr int32_t maxSavedScore = 99999;
    // As many levels as a map file lists: a map file of 100 levels saves level 100 after its
    // 99th, and a game must load what it saved itself.
    static constexpr int32_t maxSavedLevel = 500;
    static constexpr int32_t maxSavedLives = 99;
    static constexpr int maxNameLength = 29;

    // Counting. Score and Lives never go below 0.
    int NewGame();
    int NewTest(int level);
    int AddScore(int n);
    int AddLives(int n);
    int CountGold();
    int CountTime();

    // High-score file.
    static std::string& ReplaceExtension(const std::string& source, std::string& target, const std::string& extension);
    static int CreateScoreFile(const std::string& fileName);
    static int ReadScoreRow(TScoreRecord& record, int row, const std::string& fileName);
    static int ScoreField(std::string& text, const TScoreRecord& record, int field);
    // A number at the start of a field's text, as the table reads it; 0 if none.
    static int32_t ParseNumber(const std::string& text);
    int EnterResult(const std::string& playerName, const std::string& mapFileName, const std::string& scoreFileName) const;

    // Saved game.
    int SaveGame(const std::string& playerName, const std::string& fileName) const;
    int LoadGame(std::string& playerName, const std::string& fileName);

    // Opens an existing regular file only (never a directory or a pipe); nullptr otherwise.
    static FILE* OpenRegularFile(const std::string& fileName, bool forUpdate);

    int32_t Score = 0;
    int32_t Level = 0;
    int32_t Lives = 0;
    int32_t TimeCount = ticksPerPenalty;
    int32_t GoldCount = 0;
    int32_t GameFlag = 0;
    int32_t TestFlag = 0;
};
