/*
 * Keeps the tool window's level list, labels and pressed button in step with the editor state held
 * in the main form. Creation registers the window with the form and loads level 1, or an empty
 * level when the map file lists none. Every later change of level ends in FillLevelList, which
 * derives the list and labels from that state, so the level and its number must be settled before
 * it runs. Choosing a tool or a level also redraws the editor if it is the current mode.
 */
#include "editor/TForm2.h"

#include <cctype>
#include <cstdio>

#include "app/TForm1.h"
#include "editor/TEditorArt.h"

namespace {

struct TButton {
    int paintCode;
    const char* hint;
    int picture;
};

// In the order of SpeedButton1 to SpeedButton9: two columns, left first, then the exit.
constexpr TButton buttons[TForm2::buttonCount] = {
    {tileEmpty, "Space", TEditorArt::picEmpty},
    {tileConcrete, "Concrete", TEditorArt::picConcrete},
    {tileBrick, "Wall", TEditorArt::picBrick},
    {tileRope, "Rope", TEditorArt::picRope},
    {tileEnemy, "Enemy", TEditorArt::picEnemy},
    {tileHero, "Hero", TEditorArt::picMan},
    {tileTreasure, "Treasure", TEditorArt::picTreasure},
    {tileLadder, "Ladder", TEditorArt::picLadder},
    {paintExit, "Exit", TEditorArt::picExitSign},
};

std::string Position(int col, int row)
{
    // Two ints of at most 11 characters each, the punctuation and the end byte need 26, so the
    // text is never cut.
    char text[32];
    std::snprintf(text, sizeof text, "(%d,%d)", col, row);
    return text;
}

std::string LevelItem(int number)
{
    return "Level " + std::to_string(number);
}

} // namespace

TForm2::TForm2(TForm1& f) : form1(f) {}

// The form's pointer is cleared only while it still names this window, so one registered later
// stays reachable.
TForm2::~TForm2()
{
    if (form1.Form2 == this)
        form1.Form2 = nullptr;
}

// Buttons count from 1 and the table from 0. The -1 for a number out of range is what
// SpeedButtonClick takes as "do nothing".
int TForm2::ButtonPaintCode(int button)
{
    return button >= 1 && button <= buttonCount ? buttons[button - 1].paintCode : -1;
}

const char* TForm2::ButtonHint(int button)
{
    return button >= 1 && button <= buttonCount ? buttons[button - 1].hint : "";
}

int TForm2::ButtonPicture(int button)
{
    return button >= 1 && button <= buttonCount ? buttons[button - 1].picture : TEditorArt::picEmpty;
}

int TForm2::DownButton() const
{
    for (int i = 0; i < buttonCount; ++i)
        if (buttons[i].paintCode == form1.editLevel.paintCode)
            return i + 1;
    return 0;
}

void TForm2::FormCreate()
{
    form1.Form2 = this;
    const int n = TLevel::CountLevels(form1.editMapFileName);
    if (n > 0)
        form1.editLevel.ReadLevel(form1.editMapFileName, 1);
    else
        form1.editLevel.Clear();
    // The number names the level the editor holds from the start, so that saving it puts it
    // back in its place instead of adding a copy.
    form1.editLevelNumber = 1;
    FillLevelList();
}

void TForm2::FormShow()
{
    RefreshLevelList();
}

// Brings the level number back within the file before listing. With 5 levels and number 9, an
// unmodified editor goes to 5 and reads that level again, while a modified one keeps its cells and
// becomes 6.
void TForm2::RefreshLevelList()
{
    const std::string& name = form1.editMapFileName;
    const int n = TLevel::CountLevels(name);
    // A reference, so the corrections below change the form's own number.
    int& number = form1.editLevelNumber;
    if (number < 1)
        number = 1;
    if (form1.editModified != 1) {
        // Nothing unsaved: show what the file holds now.
        if (n == 0) {
            form1.editLevel.Clear();
            number = 1;
        } else {
            if (number > n)
                number = n;
            form1.editLevel.ReadLevel(name, number);
        }
    } else if (number > n + 1) {
        // Changes not saved yet are kept; a level the file lacks is saved after its last one.
        number = n + 1;
    }
    FillLevelList();
}

void TForm2::FillLevelList()
{
    const std::string& name = form1.editMapFileName;
    const int n = TLevel::CountLevels(name);
    ComboBox1Items.clear();
    for (int k = 1; k <= n; ++k)
        ComboBox1Items.push_back(LevelItem(k));
    const int number = form1.editLevelNumber;
    // With 5 levels and number 6 nothing is selected, yet the text still says "Level 6".
    ComboBox1ItemIndex = number >= 1 && number <= n ? number - 1 : -1;
    ComboBox1Text = number >= 1 ? LevelItem(number) : std::string();
    listedMapFileName = name;
    Label4 = Position(form1.editLevel.exitCol, form1.editLevel.exitRow);
    Label5 = Position(form1.editLevel.cursorCol, form1.editLevel.cursorRow);
}

void TForm2::FollowMapFile()
{
    // FillLevelList records the name it listed, so repeated calls cost one comparison until the
    // name changes.
    if (listedMapFileName != form1.editMapFileName)
        RefreshLevelList();
}

void TForm2::SpeedButtonClick(int button)
{
    const int code = ButtonPaintCode(button);
    if (code < 0)
        return;
    form1.editLevel.paintCode = code;
    // The strip below the canvas shows the tool in use.
    if (form1.gameMode == gmEditor)
        form1.DrawEditor();
}

// Accepts an optional "level" in any case, then digits, with blanks around either: "Level 12" and
// " level12 " both give 12, while "lev 3" gives 0.
int TForm2::ParseLevelNumber(const std::string& text)
{
    std::size_t i = 0;
    auto skipBlanks = [&] {
        // The cast matters: a negative char passed to isspace is undefined behaviour.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
    };
    skipBlanks();
    static const char word[] = "level";
    std::size_t w = 0;
    while (w < 5 && i + w < text.size() && std::tolower(static_cast<unsigned char>(text[i + w])) == word[w])
        ++w;
    if (w == 5)
        i += 5;
    else if (w != 0)
        return 0;
    skipBlanks();
    long number = 0;
    std::size_t digits = 0;
    // Six digits keep the number well within int. A seventh stays unread, so the end check below
    // refuses the text.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 6) {
        number = number * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    skipBlanks();
    if (digits == 0 || i != text.size())
        return 0;
    return static_cast<int>(number);
}

void TForm2::ComboBox1Change(int itemIndex, const std::string& text)
{
    const std::string& name = form1.editMapFileName;
    const int n = TLevel::CountLevels(name);
    // k counts from 0. Text that names no level parses as 0, becomes -1 and is refused below.
    const int k = itemIndex >= 0 ? itemIndex : ParseLevelNumber(text) - 1;
    if (k < 0 || k >= n) {
        // Not a level of the file: the list shows the level edited again.
        FillLevelList();
        return;
    }
    if (form1.editModified == 1) {
        const int answer = form1.platform.MessageBox(caption, levelChangedText, mbIconQuestion, mbYesNoCancel);
        // Any answer but yes or no counts as cancel: the list goes back to the level being edited.
        if (answer != mrYes && answer != mrNo) {
            FillLevelList();
            return;
        }
        if (answer == mrYes) {
            const int result = form1.WriteEditLevel();
            if (result != 1) {
                // The changes stay, and so does the level.
                form1.ReportEditSave(result);
                FillLevelList();
                return;
            }
        }
    }
    // Reached with nothing unsaved, after a successful save, or after "no", which drops the
    // changes. Saving has to come before ReadLevel, which overwrites the level in the editor.
    form1.editModified = 0;
    form1.editLevel.ReadLevel(name, k + 1);
    form1.editLevelNumber = k + 1;
    FillLevelList();
    if (form1.gameMode == gmEditor)
        form1.DrawEditor();
}

void TForm2::FormKeyDown(int key)
{
    if (key != vkEscape)
        return;
    // The flag and the menu's check mark change together, here and in FormClose, so the menu shows
    // the real state.
    form1.showToolPanel = 0;
    form1.menu.Showtoolpanel1.checked = false;
    form1.platform.ShowEditTools(false);
}

void TForm2::FormClose()
{
    form1.showToolPanel = 0;
    form1.menu.Showtoolpanel1.checked = false;
}
