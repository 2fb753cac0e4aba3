// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

class TForm1;

// The Edit Tools window's logic: the level list, the tool buttons and the two position labels.
// It keeps no level of its own; every control reads or changes the editor's state in the main
// window's logic. The shell draws the window from these fields after every event.
class TForm2 {
public:
    explicit TForm2(TForm1& form1);
    ~TForm2();
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    TForm1& form1;

    // Texts of this window read the same in every language.
    static constexpr const char* caption = "Edit Tools";
    static constexpr const char* levelChangedText = "Level was changed. Save?";

    // ComboBox1: the levels of the editor's map file, "Level 1" to "Level n".
    std::vector<std::string> ComboBox1Items;
    int ComboBox1ItemIndex = -1; // -1: the level edited is not one of the list
    std::string ComboBox1Text;   // the list's text: the item chosen, or what was typed
    // The name of the level edited, from the names file beside the map file; "" for none.
    std::string LevelName;
    // The exit's and the cursor's positions, "(column,row)".
    std::string Label4 = "(0,0)";
    std::string Label5 = "(0,0)";

    // SpeedButton1 to SpeedButton9, numbered from 1.
    static constexpr int buttonCount = 9;
    static int ButtonPaintCode(int button);
    static const char* ButtonHint(int button);
    // The picture (TEditorArt) of a button.
    static int ButtonPicture(int button);
    // The button that is down: the one of the paint code in use; 0 when none is.
    int DownButton() const;

    void FormCreate();
    void FormShow();
    void RefreshLevelList();
    // The list and the labels again, for a level the caller has already put right.
    void FillLevelList();
    // Lists the levels again when the editor has been moved to another map file.
    void FollowMapFile();

    void SpeedButtonClick(int button);
    void SpeedButton1Click() { SpeedButtonClick(1); }
    void SpeedButton2Click() { SpeedButtonClick(2); }
    void SpeedButton3Click() { SpeedButtonClick(3); }
    void SpeedButton4Click() { SpeedButtonClick(4); }
    void SpeedButton5Click() { SpeedButtonClick(5); }
    void SpeedButton6Click() { SpeedButtonClick(6); }
    void SpeedButton7Click() { SpeedButtonClick(7); }
    void SpeedButton8Click() { SpeedButtonClick(8); }
    void SpeedButton9Click() { SpeedButtonClick(9); }

    // A level chosen from the list (itemIndex from 0), or a text typed into it (itemIndex -1).
    void ComboBox1Change(int itemIndex, const std::string& text);
    void FormKeyDown(int key);
    void ComboBox1KeyDown(int key) { FormKeyDown(key); }

private:
    std::string listedMapFileName;
};
