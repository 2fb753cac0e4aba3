// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

#include "app/TMenuItem.h"
#include "view/TSkins.h"

// Commands a menu click can run.
enum TMenuCommand {
    cmdNone = 0,
    cmdNewgame1, cmdLoadgame1, cmdRestartlevel1, cmdBack1, cmdExit1,
    cmdAccelerate1, cmdSlowDown1, cmdEnableSound1, cmdEnglish1, cmdRussian1,
    cmdGamesetup1, cmdResettodefaults1,
    cmdScore1,
    cmdStartEditor1, cmdSavelevel1, cmdSavelevelappendtomapfile1, cmdDeletelevel1,
    cmdShowtoolpanel1, cmdTestcurrentlevel1,
    cmdN5,
    // The window's own commands, carried out by the shell.
    cmdSize1x1, cmdSize2x1, cmdSize3x1, cmdSize4x1, cmdSize5x1, cmdSize6x1, cmdSize7x1, cmdSize8x1,
    cmdFullscreen1, cmdPausewheninactive1,
    cmdChecklevel1,
    cmdUndo1, cmdRedo1, cmdCopyleveltext1, cmdPasteleveltext1,
    cmdNewlevel1, cmdCopylevelatend1, cmdMovelevelup1, cmdMoveleveldown1, cmdCopylevelto1,
    cmdLevelname1, cmdCheckwithenemies1,
    cmdHintforthislevel1,
    cmdPracticelevel1, cmdKeepgoing1, cmdHoldtomove1, cmdVisibledeath1, cmdHowtoplay1,
    cmdKeys1,
    cmdReplays1,
};

// A skin's item runs cmdSkin plus its row of the skin table.
constexpr int cmdSkin = 1 << 16;
constexpr int cmdQuarrendell1 = cmdSkin + skinQuarrendell;
constexpr int cmdNewVorlum1 = cmdSkin + skinNewVorlum;
constexpr int cmdBlackWhite1 = cmdSkin + skinBlackWhite;

constexpr bool IsSkinCommand(int command)
{
    return command >= cmdSkin && command < cmdSkin + skinCount;
}

constexpr bool IsWindowCommand(int command)
{
    return command >= cmdSize1x1 && command <= cmdPausewheninactive1;
}

// The main menu with the English captions of a fresh window.
class TMainMenu {
public:
    TMainMenu();
    TMainMenu(const TMainMenu&) = delete;
    TMainMenu& operator=(const TMainMenu&) = delete;

    TMenuItem File1, Newgame1, Loadgame1, N3, Restartlevel1, Back1, N2, Exit1;
    TMenuItem Options1, Game1, Accelerate1, SlowDown1, EnableSound1, Language1, English1, Russian1,
        N6, Gamesetup1, Skin1, N7, Resettodefaults1,
        N8, Windowsize1, Fullscreen1, Pausewheninactive1, N20, Keys1;
    // The Skins submenu, an item for each row of the skin table.
    TMenuItem SkinItems[skinCount];
    TMenuItem& Quarrendell1 = SkinItems[skinQuarrendell];
    TMenuItem& NewVorlum1 = SkinItems[skinNewVorlum];
    TMenuItem& BlackWhite1 = SkinItems[skinBlackWhite];
    // Window size 1x to 8x; the shell hides the sizes the screen cannot hold.
    TMenuItem Sizes[8];
    TMenuItem Score1;
    TMenuItem Edit1, StartEditor1, Savelevel1, Savelevelappendtomapfile1, Deletelevel1, N1,
        Showtoolpanel1, N4, Testcurrentlevel1, N9, Checklevel1, N10, Undo1, Redo1,
        Copyleveltext1, Pasteleveltext1, N11, Newlevel1, Copylevelatend1, Movelevelup1, Moveleveldown1,
        Copylevelto1, N40, Levelname1, N41, Checkwithenemies1;
    // "&?" has no items: a click on it opens the About box.
    TMenuItem N5;
    // The game's own help, in a menu of its own after "?": How to play and the level's hint.
    TMenuItem Help1, Hintforthislevel1;
    // The player's first hour: practice a reached level, the controls, a death you can see,
    // and How to play.
    TMenuItem N21, Practicelevel1;
    // Every game as a replay: the list of kept ones.
    TMenuItem N31, Replays1;
    TMenuItem N22, Controls1, Keepgoing1, Holdtomove1, Visibledeath1;
    TMenuItem Howtoplay1;

    // The top-level menus in menu-bar order.
    std::vector<TMenuItem*> items;

    TMenuItem* Find(const char* name);
};
