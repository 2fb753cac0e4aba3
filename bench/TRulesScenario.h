#pragma once
#include "rules/THuman.h"
#include "rules/TLevel.h"

// A full level in play: ladders, ropes, treasure, 50 enemies and a hero who runs about
// and digs, ticked in the game's order without the window around it.
class TRulesScenario {
public:
    static constexpr int maxEnemies = 50;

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

    // One tick: hole bookkeeping, the hero, every enemy, the dig, treasure, the hole timers.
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

        level.ClearFreshAround(hero.posY, hero.posX);
        level.MarkHeroInHole(hero.posY, hero.posX);
        hero.Step(level, 0, 0);
        for (int i = 0; i < enemyCount; ++i) {
            THuman& enemy = enemies[i];
            if (enemy.bot == 1) {
                enemy.Step(level, hero.posX, hero.posY);
                risen += enemy.RiseFlag;
                // The game would end the tick here; all 50 keep moving so every tick costs the same.
                caught += enemy.posX == hero.posX && enemy.posY == hero.posY;
            }
        }
        if (level.digRequest == 1 && hero.ph == 0) {
            dug += level.Dig(hero.posY, hero.posX);
            level.SetDigRequest(0);
        }
        if (hero.ph == 0 && level.GetCell(hero.posY, hero.posX) == tileTreasure)
            level.SetCell(hero.posY, hero.posX, tileEmpty);
        level.holes.TickHoles();
        level.UpdateHoles();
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
