// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TTempDirTest.h"
#include "files/TLevelProgress.h"

namespace {

using TEntries = std::vector<std::pair<std::string, int>>;

// What the reader takes from a file's text.
TEST(TLevelProgress, ReadsTheLinesItCanTrust)
{
    const struct {
        const char* name;
        // This is a std::string rather than a const char pointer because one case holds a zero
        // byte, and a plain C string would end there.
        std::string text;
        TEntries entries;
    } cases[] = {
        {"empty", "", {}},
        {"one map file", "12\tdelvex.lvl\n", {{"delvex.lvl", 12}}},
        {"two, in their order", "3\tvorlum.lvl\n40\tdelvex.lvl\n", {{"vorlum.lvl", 3}, {"delvex.lvl", 40}}},
        {"the last line without its break", "7\tdelvex.lvl", {{"delvex.lvl", 7}}},
        {"carriage returns", "7\tdelvex.lvl\r\n2\tvorlum.lvl\r\n", {{"delvex.lvl", 7}, {"vorlum.lvl", 2}}},
        {"named twice keeps the higher", "9\ta.lvl\n4\ta.lvl\n11\ta.lvl\n", {{"a.lvl", 11}}},
        {"a name with blanks and tabs", "5\tmy levels\tnew.lvl\n", {{"my levels\tnew.lvl", 5}}},
        {"no tab", "5 delvex.lvl\n", {}},
        {"no number", "\tdelvex.lvl\nx\tdelvex.lvl\n-3\tdelvex.lvl\n+3\tdelvex.lvl\n", {}},
        {"level 0", "0\tdelvex.lvl\n", {}},
        {"too many digits", "123456\tdelvex.lvl\n99999\tvorlum.lvl\n", {{"vorlum.lvl", 99999}}},
        {"no name", "4\t\n", {}},
        {"a name leading elsewhere", "4\t../delvex.lvl\n4\t/tmp/x.lvl\n4\t..\n", {}},
        {"a zero byte in the name", std::string("4\tdel\0vex.lvl\n", 15), {}},
        {"good lines around bad ones", "junk\n2\ta.lvl\n\n\n3\tb.lvl\n", {{"a.lvl", 2}, {"b.lvl", 3}}},
    };
    for (const auto& c : cases) {
        TLevelProgress progress;
        // The entry set here appears in no expected list, so Parse has to replace what the object
        // held. Even the empty text must leave no entries behind.
        progress.entries = {{"stale.lvl", 1}};
        progress.Parse(c.text);
        // The comparison is of whole vectors, so order counts as well: vorlum.lvl must stay ahead
        // of delvex.lvl where the text names it first.
        EXPECT_EQ(progress.entries, c.entries) << c.name;
    }
}

TEST(TLevelProgress, ReachOnlyRaisesAndWhatIsWrittenReadsBack)
{
    TLevelProgress progress;
    // A name never reached answers 0, which cannot be mistaken for a stored level because level 0
    // is refused both by Parse and by Reach.
    EXPECT_EQ(progress.Reached("delvex.lvl"), 0);
    EXPECT_TRUE(progress.Reach("delvex.lvl", 1));
    EXPECT_TRUE(progress.Reach("delvex.lvl", 5));
    EXPECT_FALSE(progress.Reach("delvex.lvl", 3));
    // Reach answers whether it changed something, so reaching the same level again is false just
    // like a lower one.
    EXPECT_FALSE(progress.Reach("delvex.lvl", 5));
    EXPECT_TRUE(progress.Reach("vorlum.lvl", 2));
    // Each entry is written as one line, so a name with a line break in it would come back as two
    // broken lines. Reach refuses it at the door.
    EXPECT_FALSE(progress.Reach("two\nlines.lvl", 2));
    EXPECT_FALSE(progress.Reach("delvex.lvl", 0));
    EXPECT_EQ(progress.Reached("delvex.lvl"), 5);
    EXPECT_EQ(progress.Reached("vorlum.lvl"), 2);
    TLevelProgress again;
    again.Parse(progress.Text());
    EXPECT_EQ(again.entries, progress.entries);
}

using TLevelProgressFileTest = TTempDirTest;

TEST_F(TLevelProgressFileTest, TheFileIsReadOnlyWhenItIsARegularFile)
{
    TLevelProgress progress;
    EXPECT_FALSE(progress.Read());
    // The fixture has made a fresh temporary folder the working directory, so this bare name
    // touches no real progress file.
    std::filesystem::create_directory(TLevelProgress::fileName);
    EXPECT_FALSE(progress.Read());
    // The directory has to go first, since Write needs the same name for a regular file.
    std::filesystem::remove(TLevelProgress::fileName);

    progress.Reach("delvex.lvl", 8);
    ASSERT_TRUE(progress.Write());
    EXPECT_EQ(ReadBytes(TLevelProgress::fileName), "8\tdelvex.lvl\n");
    // A second object does the reading, so the 8 can only have come from the file and not from
    // what Reach left in memory.
    TLevelProgress read;
    EXPECT_TRUE(read.Read());
    EXPECT_EQ(read.Reached("delvex.lvl"), 8);
}

} // namespace
