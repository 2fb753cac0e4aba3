// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TTempDirTest.h"
#include "files/TTextFile.h"

namespace {

using TLines = std::vector<std::string>;
using TCr = TTextFile::TCarriageReturns;

TEST(TTextFile, TakesATextApartIntoLines)
{
    const struct {
        const char* name;
        std::string text;
        TCr returns;
        // The bound of 10 lies above the line count of the cases that use it, so it matters only
        // in the last case, where 2 drops the lines "3" and "4".
        std::size_t maxLines;
        TLines lines;
    } cases[] = {
        {"empty", "", TCr::one, 10, {}},
        {"one line ending in a break", "a=1\n", TCr::one, 10, {"a=1"}},
        {"the last line without its break", "a\nb", TCr::one, 10, {"a", "b"}},
        {"empty lines are lines", "\n\na\n\n", TCr::one, 10, {"", "", "a", ""}},
        {"one carriage return goes", "a\r\nb\r\r\n", TCr::one, 10, {"a", "b\r"}},
        {"or every one", "a\r\nb\r\r\n\r\r", TCr::all, 10, {"a", "b", ""}},
        {"only at the end", "\ra\rb\r\n", TCr::all, 10, {"\ra\rb"}},
        {"a zero byte is no end", std::string("a\0b\nc", 5), TCr::one, 10, {std::string("a\0b", 3), "c"}},
        {"no more than asked for", "1\n2\n3\n4\n", TCr::one, 2, {"1", "2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TTextFile::Lines(c.text, c.returns, c.maxLines), c.lines) << c.name;
}

// The text is cut just after its last line break. Without any break nothing is known to be whole,
// so "scale=2" leaves an empty string.
TEST(TTextFile, KeepsOnlyWholeLines)
{
    const struct {
        std::string text, kept;
    } cases[] = {
        {"a=1\nscale=2", "a=1\n"}, // "scale=25" cut at the bound
        {"a=1\nb=2\n", "a=1\nb=2\n"},
        {"scale=2", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // KeepWholeLines edits its argument in place and the cases are const, so it gets a copy.
        std::string text = c.text;
        TTextFile::KeepWholeLines(text);
        EXPECT_EQ(text, c.kept) << c.text;
    }
}

using TTextFileReadTest = TTempDirTest;

// A file is read up to the bound; only a byte beyond it makes the text cut.
TEST_F(TTextFileReadTest, ReadsUpToTheBound)
{
    // With the bound of 8 used below, "a=1\nb=22" is exactly 8 bytes and counts as whole, while
    // "a=1\nb=222" is 9 and counts as cut. The cut text keeps its first 8 bytes, half a line
    // included: Read does not trim to whole lines itself, that is the work of KeepWholeLines.
    const struct {
        std::string bytes;
        TTextFile::TRead read;
        std::string text;
    } cases[] = {
        {"", TTextFile::TRead::whole, ""},
        {"a=1\n", TTextFile::TRead::whole, "a=1\n"},
        {"a=1\nb=22", TTextFile::TRead::whole, "a=1\nb=22"},
        {"a=1\nb=222", TTextFile::TRead::cut, "a=1\nb=22"},
        {"a=1\nb=2\nc=3\n" + std::string(10000, 'x'), TTextFile::TRead::cut, "a=1\nb=2\n"},
    };
    for (const auto& c : cases) {
        WriteBytes("t.txt", c.bytes);
        // Old content in the output string must be replaced, not appended to, which the case of
        // the empty file shows.
        std::string text = "left over";
        // Only the first 20 bytes go into a failure message, since one case is over 10000 bytes
        // long.
        EXPECT_EQ(TTextFile::Read("t.txt", 8, text), c.read) << c.bytes.substr(0, 20);
        EXPECT_EQ(text, c.text) << c.bytes.substr(0, 20);
    }
}

TEST_F(TTextFileReadTest, ReadsARegularFileOnly)
{
    std::string text = "left over";
    EXPECT_EQ(TTextFile::Read("none.txt", 8, text), TTextFile::TRead::missing);
    // A failed read clears the string too, so a caller never takes old text for the file's.
    EXPECT_EQ(text, "");
    std::filesystem::create_directory("folder.txt");
    EXPECT_EQ(TTextFile::Read("folder.txt", 8, text), TTextFile::TRead::missing);
}

TEST_F(TTextFileReadTest, WritesTheWholeTextOrNothing)
{
    EXPECT_TRUE(TTextFile::Write("t.txt", "a=1\n"));
    // The second text is longer and shares nothing with the first, so the read below tells
    // replacing from appending.
    EXPECT_TRUE(TTextFile::Write("t.txt", "b=2\nc=3\n"));
    EXPECT_EQ(ReadBytes("t.txt"), "b=2\nc=3\n");
    // The guard inside WithoutRoom sets the file size limit to zero and ignores SIGXFSZ, so the
    // write fails with an error instead of ending the process. The limit is lifted again when the
    // call returns.
    EXPECT_FALSE(WithoutRoom([] { return TTextFile::Write("t.txt", std::string(5000, 'x')); }));
    // The old bytes must survive the failed write. Emptying t.txt before writing into it would
    // lose them here.
    EXPECT_EQ(ReadBytes("t.txt"), "b=2\nc=3\n");
}

} // namespace
