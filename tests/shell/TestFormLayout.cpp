// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

#include "ShellFixture.h"
#include "platform/qt/TAboutBox.h"
#include "platform/qt/TEditToolsWindow.h"
#include "platform/qt/TGameSetupDialog.h"
#include "platform/qt/TNewGameDialog.h"
#include "view/TUiStrings.h"

// The dialogs and the Edit Tools window: their controls where the form descriptions put them,
// grown only where a text of ours needs it, and their captions exact.

namespace {

class FormLayoutTest : public QtShellTest {
protected:
    // Finds a control by its Qt object name at any depth below the form. A missing one is noted as
    // a failure without stopping the test, and null comes back, which is why ExpectAt and
    // ExpectFits return early.
    static QWidget* Control(QWidget& form, const char* name)
    {
        auto* control = form.findChild<QWidget*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    // A control's place in its parent; a width or height of -1 is not checked.
    static void ExpectAt(QWidget& form, const char* name, int x, int y, int w = -1, int h = -1)
    {
        QWidget* c = Control(form, name);
        if (!c)
            return;
        // The position is relative to the control's direct parent, so a control inside a panel is
        // checked against the panel and not against the window.
        EXPECT_EQ(c->pos(), QPoint(x, y)) << name;
        if (w >= 0) {
            EXPECT_EQ(c->width(), w) << name;
        }
        if (h >= 0) {
            EXPECT_EQ(c->height(), h) << name;
        }
    }
    // The text of a label or box is shown whole.
    static void ExpectFits(QWidget& form, const char* name)
    {
        QWidget* c = Control(form, name);
        if (!c)
            return;
        // The first check compares the room the text asks for with the control's width, the second
        // sees that the control itself does not run out of its parent on the right.
        EXPECT_LE(c->sizeHint().width(), c->width()) << name;
        EXPECT_LE(c->x() + c->width(), c->parentWidget()->width()) << name;
    }
};

TEST_F(FormLayoutTest, NewGameDialog)
{
    TNewGameDialog dialog(window.get());
    // The same dialog is filled once in English and once in Russian, so the second round also
    // shows that changing the language leaves the layout where it was.
    for (int lang : {0, 1}) {
        dialog.Fill({UiText(uiNewGame, lang), UiText(uiEnterName, lang), "Ann"});
        EXPECT_EQ(dialog.windowTitle(), lang == 0 ? "New game" : QString::fromUtf8("Новая игра"));
        EXPECT_EQ(dialog.size(), QSize(318, 99));
        ExpectAt(dialog, "Bevel1", 8, 8, 209, 81);
        ExpectAt(dialog, "Label1", 24, 24);
        ExpectAt(dialog, "Edit1", 24, 40, 177);
        ExpectAt(dialog, "OKBtn", 228, 8, 75, 25);
        ExpectAt(dialog, "CancelBtn", 228, 38, 75, 25);
        EXPECT_LE(Control(dialog, "Label1")->geometry().right(), Control(dialog, "Bevel1")->geometry().right());
        // The hint is expected in English in both rounds, unlike the title.
        EXPECT_EQ(Control(dialog, "Edit1")->toolTip(), "Enter your name");
    }
}

TEST_F(FormLayoutTest, GameSetupDialogGrowsOnlyTheLongOptionAndOnlyAsFarAsItsText)
{
    TGameSetupDialog dialog(window.get());
    for (int lang : {0, 1}) {
        TGameSetupDialogData data;
        data.caption = UiText(uiGameOptions, lang);
        data.mapLabel = UiText(uiMapFile, lang);
        data.wallsCaption = UiText(uiShowDestroyedWalls, lang);
        data.treasureCaption = UiText(uiEnemiesOnTreasure, lang);
        data.mapFiles = {"delvex.lvl", "vorlum.lvl"};
        data.mapText = "delvex.lvl";
        dialog.Fill(data);
        EXPECT_EQ(dialog.windowTitle(), lang == 0 ? "Game options" : QString::fromUtf8("Настройки игры"));
        EXPECT_EQ(dialog.size(), QSize(313, 196));
        ExpectAt(dialog, "Bevel1", 8, 8, 297, 137);
        ExpectAt(dialog, "Label1", 24, 32);
        ExpectAt(dialog, "ComboBox1", 112, 24, 169);
        ExpectAt(dialog, "CheckBox1", 24, 72, 249);
        ExpectAt(dialog, "OKBtn", 79, 164, 75, 25);
        ExpectAt(dialog, "CancelBtn", 159, 164, 75, 25);
        QWidget* treasure = Control(dialog, "CheckBox2");
        // The box is 257 wide unless its text asks for more. A hint of 270 gives a width of 270,
        // one of 200 still gives 257. The frame ends at pixel 304 (8 + 297 - 1), so from x = 24
        // the box can be at most 281 wide before the check against Bevel1 below fails.
        ExpectAt(dialog, "CheckBox2", 24, 104, std::max(257, treasure->sizeHint().width()), 25);
        ExpectFits(dialog, "CheckBox1");
        ExpectFits(dialog, "CheckBox2");
        EXPECT_LE(treasure->geometry().right(), Control(dialog, "Bevel1")->geometry().right());
        // 112 is where ComboBox1 starts, so a longer translation of the label must not run on
        // beneath it.
        EXPECT_LE(Control(dialog, "Label1")->geometry().right(), 112) << lang;
    }
}

TEST_F(FormLayoutTest, AboutBoxMakesRoomForItsCommentAndNothingElse)
{
    TAboutBox about(window.get());
    for (int lang : {0, 1}) {
        TAboutDialogData data;
        data.caption = UiText(uiAbout, lang);
        data.authorLine = UiText(uiAuthorLine, lang);
        data.comment = UiText(uiCommentLine, lang);
        data.url = "file:///usr/share/doc/quarrendell/manual.html";
        data.email = "team@quarrendell.example.org";
        about.Fill(data);
        EXPECT_EQ(about.windowTitle(), lang == 0 ? "About" : QString::fromUtf8("О программе..."));
        QWidget* comments = Control(about, "Comments");
        ExpectAt(about, "Comments", 8, 64, 170);
        // The width stays at 170 and the text wraps, so a longer translation can only make the
        // comment taller.
        EXPECT_GE(comments->height(), comments->heightForWidth(170));
        // Everything below the comment moves down, and the box grows, by what the comment
        // needs beyond the contacts' top.
        const int extra = std::max(0, 64 + comments->height() - 88);
        // The comment starts at 64 and the contacts at 88, which leaves 24 pixels for it. A
        // comment 40 high gives an extra of 16: the box becomes 221 high, Panel1 169, Panel2 moves
        // to 104 and the button to 188. One of 24 or less moves nothing.
        EXPECT_EQ(about.size(), QSize(265, 205 + extra));
        ExpectAt(about, "Panel1", 8, 8, 249, 153 + extra);
        ExpectAt(about, "ProgramIcon", 8, 8, 32, 32);
        ExpectAt(about, "ProductName", 96, 8);
        ExpectAt(about, "Version", 96, 24);
        ExpectAt(about, "Copyright", 8, 48, 200);
        ExpectAt(about, "Panel2", 8, 88 + extra, 233, 57);
        // The three labels take no extra, because their positions are relative to their parent and
        // do not change when that moves down.
        ExpectAt(about, "Label3", 8, 8);
        ExpectAt(about, "Label2", 40, 8);
        ExpectAt(about, "Label1", 8, 32);
        ExpectAt(about, "OKButton", 95, 172 + extra, 75, 25);
        // The address stands at 40 unless its caption reaches further, and stays in its frame.
        QWidget* mailCaption = Control(about, "Label1");
        QWidget* email = Control(about, "Edit1");
        // QRect's right() is the last pixel inside, so adding 1 gives the first free one after the
        // caption.
        EXPECT_EQ(email->x(), std::max(40, mailCaption->geometry().right() + 1));
        EXPECT_EQ(email->y(), 28);
        EXPECT_EQ(email->width(), 185);
        // With Panel2 233 wide and the address 185, x may go up to 47 (47 + 184 = 231, which is
        // below 232). A caption reaching further fails here.
        EXPECT_LT(email->geometry().right(), Control(about, "Panel2")->width() - 1);
        ExpectFits(about, "Copyright");
        EXPECT_EQ(qobject_cast<QLabel*>(Control(about, "ProductName"))->text(), "Quarrendell");
    }
}

TEST_F(FormLayoutTest, EditToolsWindow)
{
    TEditToolsWindow tools(window.get());
    EXPECT_EQ(tools.pos(), QPoint(59, 75));
    EXPECT_EQ(tools.windowTitle(), "Edit Tools");
    ExpectAt(tools, "Label1", 8, 8);
    ExpectAt(tools, "ComboBox1", 8, 24, 89);
    for (int b = 1; b <= 8; ++b) {
        const std::string name = "SpeedButton" + std::to_string(b);
        // Buttons 1 to 8 stand in two columns, odd numbers at x = 24 and even ones at 56, with
        // rows 32 apart. Button 5 is in the third row: (5 - 1) / 2 = 2, so y = 64 + 64 = 128.
        ExpectAt(tools, name.c_str(), (b % 2 == 1) ? 24 : 56, 64 + 32 * ((b - 1) / 2), 25, 25);
    }
    // The ninth button has the fifth row to itself and spans both columns: 24 + 57 = 81 is also
    // where the right column ends (56 + 25).
    ExpectAt(tools, "SpeedButton9", 24, 192, 57, 25);
    // Buttons count from 1 and this array from 0, hence the b - 1 below. An empty string means
    // that the button must have no hint.
    const char* hints[] = {"Space", "", "Wall", "", "", "", "Treasure", "", "Exit"};
    for (int b = 1; b <= 9; ++b)
        EXPECT_EQ(tools.Button(b)->toolTip(), hints[b - 1]) << b;
    EXPECT_EQ(tools.LevelList()->toolTip(), "");
    ExpectAt(tools, "Label2", 8, 224);
    ExpectAt(tools, "Label3", 8, 240);
    // The positions stand at 75 unless a caption reaches there, and the window is 110 wide
    // unless "(29,19)" needs more.
    QWidget* label2 = Control(tools, "Label2");
    QWidget* label3 = Control(tools, "Label3");
    // Both value labels share one x, set by the longer caption. If that ends at pixel 80 they
    // stand at 83, and up to a right edge of 72 they stay at 75.
    const int x = std::max(75, std::max(label2->geometry().right(), label3->geometry().right()) + 3);
    ExpectAt(tools, "Label4", x, 224);
    ExpectAt(tools, "Label5", x, 240);
    // The text has to be set before the two checks that follow. No events are processed in
    // between, so label and window must have their new sizes as soon as setText returns.
    tools.CursorLabel()->setText("(29,19)");
    ExpectFits(tools, "Label5");
    // A label ending at pixel 115 makes the window 116 wide, while one ending at 109 or less
    // leaves it at 110.
    EXPECT_EQ(tools.width(), std::max(110, tools.CursorLabel()->geometry().right() + 1));
    EXPECT_EQ(tools.height(), 266);
}

} // namespace
