// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <initializer_list>
#include <vector>

#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "rules/TPlayTick.h"

// A small level drawn in characters, with its figures, ticked by the game's own tick.
//   '#' brick  '=' concrete  'H' ladder  '-' rope  '$' treasure  ' ' empty
//   'P' the hero on an empty cell, 'p' the hero on a ladder
//   'E' an enemy on an empty cell, 'e' an enemy on a ladder
struct TPlay {
    TLevel level;
    THuman hero;
    std::vector<THuman> enemies;
    bool hasHero = false;
    int ticks = 0; // ticks run so far

    // The lines fill rows from firstRow down and columns from 0; every other cell is `fill`.
    explicit TPlay(std::initializer_list<const char*> lines, int firstRow = 0, char fill = '=')
    {
        for (int r = 0; r < TLevel::rows; ++r)
            for (int c = 0; c < TLevel::cols; ++c)
                level.SetCell(r, c, Code(fill));
        int r = firstRow;
        for (const char* line : lines) {
            for (int c = 0; line[c] != '\0' && c < TLevel::cols; ++c)
                Put(r, c, line[c]);
            ++r;
        }
        level.UpdateHoles();
    }

    static int Code(char ch)
    {
        switch (ch) {
        case '#': return tileBrick;
        case '=': return tileConcrete;
        case 'H': case 'p': case 'e': return tileLadder;
        case '-': return tileRope;
        case '$': return tileTreasure;
        default: return tileEmpty;
        }
    }

    void Put(int row, int col, char ch)
    {
        level.SetCell(row, col, Code(ch));
        if (ch == 'P' || ch == 'p') {
            hero.Reset(0);
            hero.SetCol(col);
            hero.SetRow(row);
            hero.SetStart(col, row);
            hasHero = true;
        } else if (ch == 'E' || ch == 'e') {
            THuman enemy;
            enemy.Reset(0);
            enemy.SetCol(col);
            enemy.SetRow(row);
            enemy.SetStart(col, row);
            enemy.bot = 1;
            enemy.StopFlag = 0;
            enemy.dirFav = dirRight;
            enemies.push_back(enemy);
        }
    }

    // One tick of play, as the game runs it; returns what happened.
    TTickEvents Tick()
    {
        ++ticks;
        return PlayTick(level, hero, enemies);
    }

    void Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            Tick();
    }
};
