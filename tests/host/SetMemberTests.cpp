// qshost set, name by name, against the element's stored block: each member name changes its own
// item of the block and no other (the breakpoint map too when the member is one of the sizes it
// files). The items are cut out of the exported block by its layout, written out here.
#include "tests/host/BlockBytes.h"
#include "tests/host/QshostRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace jktest;

namespace
{
uint32_t Le(const std::string& bytes, size_t at, int width)
{
    uint32_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= uint32_t(uint8_t(bytes.at(at + size_t(i)))) << (8 * i);
    return v;
}

// The items of a block in order, item n at index n - 1: version, identifier, font name, the 25
// fixed four-byte items, the playlist, the display mode, the breakpoint map. Strings are taken in
// their Unicode form with a one-byte length, as the element writes short texts.
std::vector<std::string> Items(const std::string& block)
{
    std::vector<std::string> items;
    size_t at = 0;
    auto take = [&](size_t width)
    {
        items.push_back(block.substr(at, width));
        at += width;
    };
    auto stringWidth = [&](size_t from)
    {
        EXPECT_EQ(block.substr(from, 3), "\xFF\xFE\xFF");
        return 4 + 2 * size_t(uint8_t(block.at(from + 3)));
    };
    auto listWidth = [&](int perEntry)
    {
        size_t end = at + 2;
        for (uint32_t i = 0; i < Le(block, at, 2) * uint32_t(perEntry); ++i)
            end += stringWidth(end);
        return end - at;
    };
    take(4);
    take(4);
    take(stringWidth(at));
    for (int i = 0; i < 25; ++i)
        take(4);
    take(listWidth(1));
    take(4);
    take(listWidth(2));
    EXPECT_EQ(at, block.size()) << "bytes after the breakpoint map";
    return items;
}

std::string Int32(int32_t value)
{
    return BlockBytes().Int(value).Bytes();
}

struct SetCase
{
    const char* member;
    int item;            // its item number in the stored block
    const char* value;   // as given to set
    std::string stored;  // the item's bytes afterwards
    int breakpointField; // its place in the breakpoint entry, -1 when it is not one of the nine sizes
};

// A new element's breakpoint entry with one of its nine sizes replaced by 77.
std::string MapWith(int field)
{
    int sizes[9] = {10, 10, 10, 10, 10, 4, 4, 4, 4};
    if (field >= 0)
        sizes[field] = 77;
    std::u16string entry;
    for (int i = 0; i < 9; ++i)
    {
        if (i)
            entry += u'|';
        for (char c : std::to_string(sizes[i]))
            entry += char16_t(c);
    }
    return BlockBytes().Count(1).Text(u"-1").Text(entry).Bytes();
}

const std::string kColour = "\x12\x34\x56" + std::string(1, '\0'); // #123456: red, green, blue, 0

const SetCase kCases[] = {
    {"m_strFontName", 3, "Verdana", BlockBytes().Text(u"Verdana").Bytes(), -1},
    {"m_nFontSize", 4, "77", Int32(77), 0},
    {"m_clrBackground", 5, "#123456", kColour, -1},
    {"m_clrText", 6, "#123456", kColour, -1},
    {"m_clrPlaylistBackground", 7, "#123456", kColour, -1},
    {"m_clrPlaylistBackgroundHover", 8, "#123456", kColour, -1},
    {"m_clrPlaylistText", 9, "#123456", kColour, -1},
    {"m_clrPlaylistTextHover", 10, "#123456", kColour, -1},
    {"m_clrBorder", 11, "#123456", kColour, -1},
    {"m_nBorderWidth", 12, "77", Int32(77), -1},
    {"m_nBorderRadius", 13, "77", Int32(77), -1},
    {"m_nBackgroundAlpha", 14, "77", Int32(77), -1},
    {"m_bCoverBackground", 15, "77", Int32(77), -1},
    {"m_nPaddingLeft", 16, "77", Int32(77), 1},
    {"m_nPaddingTop", 17, "77", Int32(77), 2},
    {"m_nPaddingRight", 18, "77", Int32(77), 3},
    {"m_nPaddingBottom", 19, "77", Int32(77), 4},
    {"m_nPlaylistPaddingLeft", 20, "77", Int32(77), 5},
    {"m_nPlaylistPaddingTop", 21, "77", Int32(77), 6},
    {"m_nPlaylistPaddingRight", 22, "77", Int32(77), 7},
    {"m_nPlaylistPaddingBottom", 23, "77", Int32(77), 8},
    {"m_clrSeekTrack", 24, "#123456", kColour, -1},
    {"m_clrSeekThumb", 25, "#123456", kColour, -1},
    {"m_clrSeekThumbHover", 26, "#123456", kColour, -1},
    {"m_nSeekSpacing", 27, "77", Int32(77), -1},
    {"m_nSpare", 28, "77", Int32(77), -1},
    {"m_nDisplayMode", 30, "77", Int32(77), -1},
};
constexpr int kMapItem = 31;

class SetMemberTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunQshost({"new", Project()}).status, 0);
        m_baseline = Export(Project());
    }
    std::string Project() const { return (m_temp / "base.qsp").string(); }
    std::string Export(const std::string& project)
    {
        std::string block = (m_temp / "block.bin").string();
        RunResult r = RunQshost({"export", project, "0", block});
        EXPECT_EQ(r.status, 0) << r.err;
        return TempFolder::Read(block);
    }
    TempFolder m_temp;
    std::string m_baseline;
};
} // namespace

TEST_F(SetMemberTest, EachNameChangesOnlyItsOwnItem)
{
    std::vector<std::string> before = Items(m_baseline);
    ASSERT_EQ(before.size(), 31u);
    ASSERT_EQ(before[kMapItem - 1], MapWith(-1));
    for (const SetCase& c : kCases)
    {
        SCOPED_TRACE(c.member);
        std::string project = (m_temp.Root() / (std::string(c.member) + ".qsp")).string();
        std::filesystem::copy_file(Project(), project);
        RunResult r = RunQshost({"set", project, "0", c.member, c.value});
        ASSERT_EQ(r.status, 0) << r.err;

        std::vector<std::string> after = Items(Export(project));
        ASSERT_EQ(after.size(), before.size());
        std::vector<std::string> expected = before;
        expected[size_t(c.item - 1)] = c.stored;
        expected[kMapItem - 1] = MapWith(c.breakpointField);
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], expected[i]) << "item " << i + 1;
    }
}

TEST_F(SetMemberTest, TheHelpListsExactlyTheseNames)
{
    // A name `set` accepts that has no case above would go unchecked.
    std::string help = RunQshost({"--help"}).out;
    size_t from = help.find("Members:\n");
    size_t to = help.find("\n  tracks ", from);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::istringstream words(help.substr(from + 9, to - from - 9));
    std::vector<std::string> listed;
    for (std::string word; words >> word;)
        listed.push_back(word);
    std::vector<std::string> expected;
    for (const SetCase& c : kCases)
        expected.push_back(c.member);
    EXPECT_EQ(listed, expected);
}
