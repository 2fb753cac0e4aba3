// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/TGameState.h"
#include "view/TCp1251.h"
#include "view/TLanguage.h"
#include "view/TUiStrings.h"

namespace {

// Follows the user interface texts from the table behind UiText into the menu, either through
// ApplyLanguage, which rewrites the captions in state.menu, or through SelectLanguage, which also
// records the choice and reports whether the screen needs repainting. Captions are held as
// Windows-1251 bytes, so they are turned into UTF-8 before being compared with Russian literals.
// Check marks are read only after UpdateMenuStates has run, as that call brings them in line with
// the state.
std::string Caption(const TMenuItem& item)
{
    return TCp1251::ToUtf8(item.caption);
}

TEST(UiText, EveryRowInBothLanguages)
{
    // Requiring the two texts of a row to differ catches a row whose English text was copied and
    // not translated. A new row needs both.
    for (int row = 0; row < uiRowCount; ++row) {
        EXPECT_GT(std::strlen(UiText(row, 0)), 0u) << row;
        EXPECT_GT(std::strlen(UiText(row, 1)), 0u) << row;
        EXPECT_STRNE(UiText(row, 0), UiText(row, 1)) << row;
    }
    EXPECT_STREQ(UiText(uiScore, 1), "\xD1\xF7\xB8\xF2"); // the bytes the Russian heading is drawn from
    EXPECT_STREQ(UiText(uiWasSaved, 0), "was saved in file");
    EXPECT_EQ(TCp1251::ToUtf8(UiText(uiFileDamaged, 1)), "Файл повреждён или ошибка ввода/вывода (неверный формат?)");
    EXPECT_EQ(TCp1251::ToUtf8(UiText(uiLevelChanged, 1)), "Уровень был изменён. Сохранить изменения?");
}

TEST(UiText, OtherLanguagesAndRowsAreSafe)
{
    // Any language number but 1 counts as English. A row outside 0 to uiRowCount - 1 gives an
    // empty string and not a null pointer, so callers can use the result directly.
    EXPECT_STREQ(UiText(uiName, 2), "Name");
    EXPECT_STREQ(UiText(uiName, -1), "Name");
    EXPECT_STREQ(UiText(-1, 0), "");
    EXPECT_STREQ(UiText(uiRowCount, 1), "");
}

TEST(ApplyLanguage, RussianOptionsMenu)
{
    TGameState state;
    ApplyLanguage(state, 1);
    const TMainMenu& m = state.menu;
    EXPECT_EQ(Caption(m.Options1), "&Настройки");
    EXPECT_EQ(Caption(m.Game1), "Скорость игры");
    EXPECT_EQ(Caption(m.EnableSound1), "Звук");
    EXPECT_EQ(Caption(m.Language1), "Язык");
    EXPECT_EQ(Caption(m.Gamesetup1), "Настройки игры");
    EXPECT_EQ(Caption(m.Skin1), "Внешний вид");
    EXPECT_EQ(Caption(m.Resettodefaults1), "Установки по умолчанию");
    // Names of skins are the same in every language.
    EXPECT_EQ(Caption(m.Quarrendell1), "Quarrendell");
    EXPECT_EQ(Caption(m.NewVorlum1), "New Vorlum");
    EXPECT_EQ(Caption(m.BlackWhite1), "Nostalgia");
    EXPECT_EQ(Caption(m.N5), "&?");
    EXPECT_EQ(m.N6.caption, "-");
    // The accelerator differs: none in English, "З" in Russian.
    EXPECT_EQ(Caption(m.Loadgame1), "&Загрузить игру");
    EXPECT_EQ(Caption(m.Back1), "В&ернуться к игре");
    EXPECT_EQ(Caption(m.Testcurrentlevel1), "Тест текущего уровня");
    EXPECT_EQ(Caption(m.Showtoolpanel1), "Показывать панель инструментов");
}

// Each captioned item, found by its place in its menu, takes its row; back in English the
// menu reads as a fresh one, except the two form captions the table replaces.
TEST(ApplyLanguage, EveryItemByPlaceAndBackToEnglish)
{
    TGameState state;
    // This menu never goes through ApplyLanguage, so it keeps its built-in captions as the
    // reference for the way back.
    TMainMenu fresh;
    // The pointers lead into state.menu, so one list serves both languages: it is read again after
    // each ApplyLanguage call.
    struct {
        TMenuItem* item;
        int row;
    } const places[] = {{&state.menu.File1, uiFile}, {&state.menu.Newgame1, uiNewGame},
        {&state.menu.Loadgame1, uiLoadGame}, {&state.menu.Restartlevel1, uiRestartLevel},
        {&state.menu.Back1, uiReturnToGame}, {&state.menu.Exit1, uiExit}, {&state.menu.Options1, uiOptions},
        {&state.menu.Game1, uiGameSpeed}, {&state.menu.Accelerate1, uiAccelerate},
        {&state.menu.SlowDown1, uiSlowDown}, {&state.menu.EnableSound1, uiEnableSound},
        {&state.menu.Language1, uiLanguage}, {&state.menu.English1, uiEnglish}, {&state.menu.Russian1, uiRussian},
        {&state.menu.Gamesetup1, uiGameOptions}, {&state.menu.Skin1, uiSkins},
        {&state.menu.Resettodefaults1, uiResetDefaults}, {&state.menu.Score1, uiScoreMenu},
        {&state.menu.Edit1, uiEdit}, {&state.menu.StartEditor1, uiStartEditor},
        {&state.menu.Savelevel1, uiSaveLevel}, {&state.menu.Savelevelappendtomapfile1, uiSaveLevelAppend},
        {&state.menu.Deletelevel1, uiDeleteLevel}, {&state.menu.Showtoolpanel1, uiShowToolPanel},
        {&state.menu.Testcurrentlevel1, uiTestLevel}};
    ApplyLanguage(state, 1);
    for (const auto& p : places)
        EXPECT_STREQ(p.item->caption.c_str(), UiText(p.row, 1)) << p.item->name;

    ApplyLanguage(state, 5); // counts as English
    UpdateMenuStates(state);
    EXPECT_EQ(state.menu.Gamesetup1.caption, "Game options");
    EXPECT_EQ(state.menu.Deletelevel1.caption, "Delete current level");
    // For these two items the table's English differs from the built-in caption. The literals
    // above have checked them, so they are set to the built-in text to let the loop compare all
    // places alike.
    state.menu.Gamesetup1.caption = fresh.Gamesetup1.caption;
    state.menu.Deletelevel1.caption = fresh.Deletelevel1.caption;
    for (const auto& p : places) {
        const TMenuItem* was = fresh.Find(p.item->name.c_str());
        ASSERT_NE(was, nullptr);
        EXPECT_EQ(p.item->caption, was->caption) << p.item->name;
    }
}

// language is the argument and mode the game mode at the call; chosen is the language expected
// afterwards and repaint the expected result.
struct TSelectCase {
    int language;
    int mode;
    int chosen;
    bool repaint;
};

class SelectLanguageCase : public ::testing::TestWithParam<TSelectCase> {};

TEST_P(SelectLanguageCase, MarksLanguageAndRepaint)
{
    const TSelectCase t = GetParam();
    TGameState state;
    // Starts in the other language, so the call has to change something: for chosen 1 the state
    // begins with 0.
    state.language = t.chosen == 1 ? 0 : 1;
    state.gameMode = t.mode;
    EXPECT_EQ(SelectLanguage(state, t.language), t.repaint);
    EXPECT_EQ(state.language, t.chosen);
    UpdateMenuStates(state);
    EXPECT_EQ(state.menu.English1.checked, t.chosen == 0);
    EXPECT_EQ(state.menu.Russian1.checked, t.chosen == 1);
    EXPECT_STREQ(state.menu.File1.caption.c_str(), UiText(uiFile, t.chosen));
}

// A repaint is asked for only with the score table on screen, in either language, since its
// headings are text drawn into the picture.
INSTANTIATE_TEST_SUITE_P(Handlers, SelectLanguageCase,
    ::testing::Values(TSelectCase{1, gmPlaying, 1, false}, TSelectCase{0, gmPaused, 0, false},
        TSelectCase{1, gmScoreTable, 1, true}, TSelectCase{0, gmScoreTable, 0, true},
        TSelectCase{1, gmIdle, 1, false}));

} // namespace
