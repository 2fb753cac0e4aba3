// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "rules/THuman.h"
#include "rules/TLevel.h"
#include "rules/TPlayTick.h"

// A full level in play: ladders, ropes, treasure, 50 enemies and a hero who runs about
// and digs, ticked by the game's own tick without the window around it.
class TRulesScenario {
public:
    explicit TRulesScenario(unsigned seed = 12345)
    {
        static const char* const rows[TLevel::rows] = {
            "  E  E  E  E  E  E  E  E  E  E",
            "##H#####H######------##H####H#",
            "  H  $  H  E  E    E  $H  E H ",
            "  H#######H####H###########H##",
            "  H E  E  H E  H  E  E   E H  ",
            "######H######----#####H#######",
            "  $   H E  E   E   E  H  E  $ ",
            "####H#######H####H#########H##",
            "  E H  E  E H  E H  E  E  EH  ",
            "########H------######H########",
            " E  E   H  E  E   $  H E  E  E",
            "##H###########H######H#####H##",
            "  H  E  E  $  H  E  EH  E  H  ",
            "#####H#######------##H###H####",
            "  E  H  E  E  E   E  H E H  E ",
            "###H####H########H#######H####",
            "   H  E H   P    H E   $ H  E ",
            "###H####H##########H#####H####",
            "   H    H   $      H     H    ",
            "==============================",
        };
        level.random.Seed(seed);
        for (int r = 0; r < TLevel::rows; ++r) {
            for (int c = 0; c < TLevel::cols; ++c) {
                const char ch = rows[r][c];
                level.SetCell(r, c, ch == '#' ? tileBrick : ch == '=' ? tileConcrete : ch == 'H' ? tileLadder
                                  : ch == '-' ? tileRope : ch == '$' ? tileTreasure : tileEmpty);
                if (ch == 'P')
                    Place(hero, r, c);
                if (ch == 'E' && enemyCount < maxEnemies) {
                    THuman& enemy = enemies[enemyCount++];
                    Place(enemy, r, c);
                    enemy.bot = 1;
                    enemy.StopFlag = 0;
                    enemy.dirFav = dirRight;
                    enemy.SetTreasureWalk(enemyCount % 2);
                }
            }
        }
        level.ResetHoles();
        level.UpdateHoles();
    }

    // The player's keys for this tick, then one tick of play.
    void Tick()
    {
        // The player's keys: a new arrow every few ticks, a dig now and then.
        static const int keys[] = {dirLeft, dirDown, dirRight, dirUp, dirRight, dirLeft, dirDown};
        if (ticks % 9 == 0)
            hero.SetDirFav(keys[(ticks / 9) % 7]);
        if (ticks % 13 == 0)
            level.SetDigRequest(1);
        if (ticks % 600 == 599)
            Restart();
        ++ticks;

        const TTickEvents events = PlayTick(level, hero, enemies);
        for (const TTickEvent& event : events) {
            risen += event.kind == TTickEventKind::risen;
            dug += event.kind == TTickEventKind::dug;
            if (event.kind == TTickEventKind::caught) {
                // As the game does after a death: everyone back to the start.
                ++caught;
                Restart();
            }
        }
    }

    TLevel level;
    THuman hero;
    THuman enemies[maxEnemies];
    int enemyCount = 0;
    long ticks = 0;
    long dug = 0;    // holes dug so far
    long risen = 0;  // enemies lifted out of refilled holes
    long caught = 0; // times an enemy reached the hero's cell

private:
    // As after the hero's death: every figure back to its start, every hole brick again.
    void Restart()
    {
        level.ResetHoles();
        hero.Reset(1);
        for (int i = 0; i < enemyCount; ++i)
            enemies[i].Reset(1);
    }

    static void Place(THuman& figure, int row, int col)
    {
        figure.Reset(0);
        figure.SetCol(col);
        figure.SetRow(row);
        figure.SetStart(col, row);
    }
};
