#include "view/TSkins.h"

#include <algorithm>

#include "app/TGameState.h"
#include "view/TFrameComposer.h"

namespace {

const TSurface* SkinStrip(const TGameState& state, int skin)
{
    switch (skin) {
    case skinQuarrendell: return &state.artwork.default_mask;
    case skinNewVorlum: return &state.artwork.vorlum_mask;
    case skinBlackWhite: return &state.artwork.black_white;
    default: return nullptr;
    }
}

} // namespace

void ApplySkin(TGameState& state)
{
    if (const TSurface* strip = SkinStrip(state, state.skin)) {
        TSurface& work = state.delvex_mask;
        if (work.width == strip->width && work.height == strip->height)
            std::copy(strip->pixels.begin(), strip->pixels.end(), work.pixels.begin());
        else
            work = *strip; // the first time only: the working strip takes the strip's size
        MakeOpaqueTiles(state);
        state.menu.Quarrendell1.checked = state.skin == skinQuarrendell;
        state.menu.NewVorlum1.checked = state.skin == skinNewVorlum;
        state.menu.BlackWhite1.checked = state.skin == skinBlackWhite;
    }
    state.skinChanged = 0;
}

void SelectSkin(TGameState& state, int skin)
{
    state.skin = skin;
    state.skinChanged = 1;
    if (state.gameMode == gmPlaying || state.gameMode == gmReady || state.gameMode == gmPaused)
        return;
    ApplySkin(state);
}
