// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/TScoreScreen.h"

#include <cstdio>
#include <string>

#include "app/TGameState.h"
#include "view/TFrameComposer.h"
#include "view/TBitmapText.h"
#include "view/TSpriteStrip.h"
#include "view/TUiStrings.h"

namespace {

// Paints the high-score screen in layers into the shared frame: background tiles, a header bar
// with headings, then one line of texts per record. Each record is read from the score file as its
// line is drawn, so nothing is kept between calls. Later layers cover earlier ones, which fixes
// the order of the calls.
constexpr uint32_t headerText = Rgb(20, 20, 20);
constexpr uint32_t headerBack = Rgb(128, 128, 128);
constexpr uint32_t highlightBack = Rgb(100, 100, 100);
constexpr uint32_t placeColour = Rgb(230, 230, 230);
constexpr uint32_t nameColour = Rgb(220, 250, 20);
constexpr uint32_t scoreColour = Rgb(20, 250, 220);
constexpr uint32_t levelsColour = Rgb(200, 200, 200);
const char* const bar = "                                   "; // 35 blanks span the width

} // namespace

void DrawScoreTable(TGameState& state, int count)
{
    TSurface& frame = state.frameBitmap;
    // The drawing below goes past the composer, whose record would no longer match the frame.
    ForgetComposedFrame(state);
    const TArtwork& fonts = state.artwork;
    const uint32_t key = state.maskColor;
    // 30 x 22 cells of 16 x 20 pixels cover 480 x 440.
    for (int r = 0; r < 22; ++r)
        for (int c = 0; c < 30; ++c)
            DrawSprite(frame, state.artwork.default_mask, 16 * c, 20 * r, frStatusRule, key, state.tileBitmap);

    // The bar must come before the headings, as its opaque blanks would wipe them out.
    WriteTextOpaque(frame, fonts, state.glyphBitmap, bar, 0, 0, headerText, 0, headerBack, key);
    WriteTextOpaque(frame, fonts, state.glyphBitmap, "No.", 0, 0, headerText, 0, headerBack, key);
    WriteTextOpaque(frame, fonts, state.glyphBitmap, UiText(uiName, state.language), 80, 0, headerText, 0, headerBack, key);
    WriteTextOpaque(frame, fonts, state.glyphBitmap, UiText(uiScore, state.language), 288, 0, headerText, 0, headerBack, key);
    WriteTextOpaque(frame, fonts, state.glyphBitmap, UiText(uiLevels, state.language), 384, 0, headerText, 0, headerBack, key);

    TGameSK::TScoreRecord record{};
    std::string field;
    char text[80];
    for (int i = 0; i < TGameSK::scoreRows; ++i) {
        // The header takes the first 20 pixels, so record 0 stands at y = 20.
        const int y = 20 * (i + 1);
        // Drawn ahead of this row's texts so that they end up on top of it. A count of 0 matches
        // no row.
        if (i + 1 == count)
            WriteTextOpaque(frame, fonts, state.glyphBitmap, bar, 0, 20 * count, headerText, 0, highlightBack, key);
        // The buffer serves all rows; clearing it keeps the previous record from showing through.
        record.fill(0);
        TGameSK::ReadScoreRow(record, i, state.recordFileName);
        std::snprintf(text, sizeof text, "%2d.", i + 1);
        WriteText(frame, fonts, state.glyphBitmap, text, 0, y, placeColour, 0, key);
        TGameSK::ScoreField(field, record, 2);
        WriteText(frame, fonts, state.glyphBitmap, field.c_str(), 80, y, nameColour, 0, key);
        TGameSK::ScoreField(field, record, 1);
        // Padding to five places lines up the last digits: 120 becomes two blanks and 120.
        std::snprintf(text, sizeof text, "%5d", static_cast<int>(TGameSK::ParseNumber(field)));
        WriteText(frame, fonts, state.glyphBitmap, text, 272, y, scoreColour, 0, key);
        TGameSK::ScoreField(field, record, 3);
        std::snprintf(text, sizeof text, "%3d", static_cast<int>(TGameSK::ParseNumber(field)));
        WriteText(frame, fonts, state.glyphBitmap, text, 400, y, levelsColour, 0, key);
    }
}
