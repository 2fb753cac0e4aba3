// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TFormFixture.h"
#include "app/TMenuStates.h"
#include "view/TSkins.h"

namespace {

using SkinTableTest = TFormFixture;

// Every row of the skin table is a whole skin: its item in the Skins menu in table order, a
// strip of its own, a choice that draws it and is marked, and a number the settings keep.
TEST_F(SkinTableTest, EveryRowIsAWholeSkin)
{
    form.FormCreate();
    ASSERT_EQ(form.menu.Skin1.items.size(), static_cast<std::size_t>(skinCount));
    for (int i = 0; i < skinCount; ++i) {
        const TSkinRow& row = skinTable[i];
        SCOPED_TRACE(row.itemName);
        const TMenuItem& item = *form.menu.Skin1.items[i];
        EXPECT_EQ(item.name, row.itemName);
        EXPECT_EQ(item.caption, row.caption);
        EXPECT_TRUE(item.checkable);

        const TSurface& strip = form.artwork.*row.strip;
        EXPECT_EQ(strip.width, TArtwork::frameWidth * TArtwork::frameCount);
        EXPECT_EQ(strip.height, TArtwork::frameHeight);
        for (int j = 0; j < i; ++j)
            EXPECT_NE(strip.pixels, (form.artwork.*skinTable[j].strip).pixels) << "the same picture as " << j;

        form.MenuClick(item.command);
        EXPECT_EQ(form.skin, i);
        EXPECT_EQ(form.delvex_mask.pixels, strip.pixels);
        UpdateMenuStates(form);
        for (int j = 0; j < skinCount; ++j)
            EXPECT_EQ(form.menu.Skin1.items[j]->checked, j == i) << j;

        form.FormClose();
        std::ifstream in("delvex.dat");
        std::string line;
        for (int n = 0; n < 11; ++n)
            std::getline(in, line);
        EXPECT_EQ(line, std::to_string(i));
    }
    EXPECT_EQ(form.artwork.loadFaults, 0);
}

TEST_F(SkinTableTest, TheSettingsTakeOnlyNumbersOfTheTable)
{
    struct TCase {
        int stored;
        int read;
    } cases[] = {{0, 0}, {skinCount - 1, skinCount - 1}, {skinCount, 0}, {-1, 0}};
    for (const TCase& c : cases) {
        std::ofstream("delvex.dat") << "1\n76\n1\n20\n177\ndelvex.lvl\nPlayer\n0\n0\n0\n" << c.stored << "\n";
        THeadlessPlatform fresh;
        TForm1 game(fresh);
        game.FormCreate();
        EXPECT_EQ(game.skin, c.read) << c.stored;
    }
}

} // namespace
