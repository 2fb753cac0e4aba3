#include "view/TFrameComposer.h"

#include <cstdio>

#include "app/TGameState.h"
#include "view/TBitmapText.h"
#include "view/TSkins.h"
#include "view/TSpriteStrip.h"

namespace {

constexpr int statusTop = TLevel::rows * spriteHeight; // 400
constexpr int textSpacing = 1;

void DrawLevel(TGameState& state, const TStartMarks& marks)
{
    const TLevel& level = state.playLevel;
    for (int r = 0; r < TLevel::rows; ++r) {
        for (int c = 0; c < TLevel::cols; ++c) {
            const int x = c * spriteWidth;
            const int y = r * spriteHeight;
            int frame = -1;
            switch (level.grid[r][c]) {
            case tileEmpty: frame = frEmpty; break;
            case tileConcrete: frame = frConcrete; break;
            case tileTreasure: frame = frTreasure; break;
            case tileLadder: frame = frLadder; break;
            case tileRope: frame = frRope; break;
            case tileBrick: frame = frBrick; break;
            case tileHole:
                frame = state.showDestroyedWalls != 0 && level.HoleHeroVisited(r, c) == 0 ? frRubble : frEmpty;
                break;
            default: break; // an unknown code keeps the last picture's pixels
            }
            if (frame < 0)
                continue;
            DrawSprite(state.frameBitmap, state.delvex_mask, x, y, frame, state.maskColor);
            // A start mark shows once as its figure over the cell it left empty.
            if (marks.count > 0 && marks.code[r][c] != 0)
                DrawSprite(state.frameBitmap, state.delvex_mask, x, y, marks.code[r][c] == tileHero ? frHero : frEnemy,
                    state.maskColor);
        }
    }
}

void DrawFigure(TGameState& state, THuman& figure, int block)
{
    const int offset = PoseFrameOffset(figure.GetPose());
    if (offset < 0)
        return;
    DrawSprite(state.frameBitmap, state.delvex_mask, figure.pixelX, figure.pixelY, block + offset, state.maskColor);
}

void Write(TGameState& state, const char* text, int x, int y, uint32_t colour)
{
    WriteText(state.frameBitmap, state.artwork, text, x, y, colour, textSpacing, state.maskColor);
}

} // namespace

void ComposeFrame(TGameState& state)
{
    TStartMarks marks;
    PlaceStartMarks(state.playLevel, state.hero, state.enemies, state.enemyCount, marks);
    DrawLevel(state, marks);

    const TLevel& level = state.playLevel;
    if (level.exitOpen == 1 && state.gameMode == gmPlaying)
        DrawSprite(state.frameBitmap, state.delvex_mask, level.exitCol * spriteWidth, level.exitRow * spriteHeight,
            frExit, state.maskColor);

    DrawFigure(state, state.hero, frHero);
    for (THuman& enemy : state.enemies) {
        if (enemy.bot == 1)
            DrawFigure(state, enemy, frEnemy);
    }

    for (int c = 0; c < TLevel::cols; ++c) {
        DrawSprite(state.frameBitmap, state.delvex_mask, c * spriteWidth, statusTop, frStatusRule, state.maskColor);
        DrawSprite(state.frameBitmap, state.delvex_mask, c * spriteWidth, statusTop + spriteHeight, frEmpty,
            state.maskColor);
    }

    const bool grey = state.skin == skinBlackWhite;
    if (state.gameMode == gmGameOver) {
        const uint32_t colour = grey ? gameOverColourGrey : gameOverColour;
        if (state.recordRow == 0)
            Write(state, "RECORD", 192, statusTop, colour);
        else
            Write(state, "GAME OVER", 176, statusTop, colour);
    } else if (state.gameMode == gmPaused) {
        Write(state, "GAME PAUSED", 160, statusTop, grey ? pausedColourGrey : pausedColour);
    }

    char line[100] = {};
    std::snprintf(line, sizeof line, "SCORE %05d LIVES %03d LEVEL %02d", static_cast<int>(state.gameSK.Score),
        static_cast<int>(state.gameSK.Lives), static_cast<int>(state.gameSK.Level));
    Write(state, line, 16, statusTop + spriteHeight, grey ? statusColourGrey : statusColour);
}
