/*
 * Runs the rules for one hero without window, sound or enemies. Start prepares the level and the
 * hero, then each Tick changes both in place; a caller may also set them directly between ticks.
 */
#include "TLevelPlayer.h"

void TLevelPlayer::Start(const TLevel& source)
{
    level.Assign(source);
    level.ResetHoles();
    hero.Reset(0);
    for (int row = 0; row < TLevel::rows; ++row) {
        for (int col = 0; col < TLevel::cols; ++col) {
            const int code = level.GetCell(row, col);
            if (code == tileHero) {
                hero.Reset(0);
                hero.SetCol(col);
                hero.SetRow(row);
                hero.SetStart(col, row);
            }
            // Marks become empty cells, so the rules meet no enemy.
            if (code == tileHero || code == tileEnemy)
                level.SetCell(row, col, tileEmpty);
        }
    }
    treasuresTaken = 0;
}

bool TLevelPlayer::Tick()
{
    level.ClearFreshAround(hero.posY, hero.posX);
    level.MarkHeroInHole(hero.posY, hero.posX);
    hero.Step(level, 0, 0);
    // A request made between cells stays pending until the hero's phase is back at 0.
    if (level.digRequest == 1 && hero.ph == 0) {
        level.Dig(hero.posY, hero.posX);
        level.SetDigRequest(0);
    }
    if (hero.ph == 0) {
        if (level.GetCell(hero.posY, hero.posX) == tileTreasure) {
            level.SetCell(hero.posY, hero.posX, tileEmpty);
            ++treasuresTaken;
        }
        if (level.AtOpenExit(hero.posY, hero.posX))
            return true;
    }
    level.holes.TickHoles();
    level.UpdateHoles();
    return false;
}
