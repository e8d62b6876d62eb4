// The three path helpers. FileNameOf and CreateFolderPath take "/" as a separator too, so that POSIX
// paths and Windows paths written with "/" work; a backslash keeps its meaning.
#include "core/PathFunctions.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using jktest::TempFolder;
namespace fs = std::filesystem;

TEST(IsRemoteUrl, FindsTheSchemeAnywhereInAnyCase)
{
    struct Case
    {
        const wchar_t* text;
        bool remote;
    };
    const Case cases[] = {
        {L"http://example.com/a.mp3", true},
        {L"HTTPS://EXAMPLE.COM/A.MP3", true},
        {L"HttP:relative", true},
        {L"my music at https://example.com/a.mp3", true}, // not only at the start
        {L"C:\\Music\\a.mp3", false},
        {L"/home/ann/Music/a.mp3", false},
        {L"C:\\Music\\http\\a.mp3", false}, // the scheme needs its colon
        {L"ftp://example.com/a.mp3", false},
        {L"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRemoteUrl(c.text), c.remote) << ToUtf8(c.text);
}

TEST(FileNameOf, TakesTheTextAfterTheLastSeparatorOfEitherKind)
{
    struct Case
    {
        const wchar_t* path;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"C:\\Music\\Song.mp3", L"Song.mp3"},
        {L"Song.mp3", L"Song.mp3"},
        {L"C:/Music/Song.mp3", L"Song.mp3"},                // a Windows path written with "/"
        {L"/home/ann/Music/Song.mp3", L"Song.mp3"},         // a POSIX path
        {L"C:\\Music/Live\\Song One.mp3", L"Song One.mp3"}, // mixed: the last separator counts
        {L"D:/Music\\Disc 2/Song.MP3", L"Song.MP3"},        // letter case kept
        {L"C:\\Music\\", L""},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameOf(c.path), c.name) << ToUtf8(c.path);
}

class CreateFolderPathTest : public testing::TestWithParam<wchar_t>
{
protected:
    TempFolder m_temp;
};

TEST_P(CreateFolderPathTest, CreatesEveryLevelAndReportsOnlyTheLast)
{
    const wchar_t sep = GetParam();
    // An absolute path: its leading separator is passed over, every level below it is created.
    EXPECT_TRUE(CreateFolderPath(m_temp.Path("a/b/c", sep)));
    EXPECT_TRUE(fs::is_directory(m_temp / "a/b/c"));
    // The last folder exists now: false, although every level is in place.
    EXPECT_FALSE(CreateFolderPath(m_temp.Path("a/b/c", sep)));
    // Existing levels on the way are passed over; only the new last one counts.
    EXPECT_TRUE(CreateFolderPath(m_temp.Path("a/b/d", sep)));
    EXPECT_TRUE(fs::is_directory(m_temp / "a/b/d"));
}

TEST_P(CreateFolderPathTest, TrailingSeparatorCreatesTheFolderButReportsFalse)
{
    const wchar_t sep = GetParam();
    // The level before the trailing separator is made on the way; the whole text then names a folder that
    // exists.
    EXPECT_FALSE(CreateFolderPath(m_temp.Folder("new/level", sep)));
    EXPECT_TRUE(fs::is_directory(m_temp / "new/level"));
}

TEST_P(CreateFolderPathTest, AFileInTheWayFailsWithoutHarm)
{
    const wchar_t sep = GetParam();
    m_temp.Write("blocker", "a file, not a folder");
    EXPECT_FALSE(CreateFolderPath(m_temp.Path("blocker/sub/deeper", sep)));
    EXPECT_EQ(TempFolder::Read(m_temp / "blocker"), "a file, not a folder");
    EXPECT_EQ(m_temp.Tree(), std::set<std::string>{"blocker"});
}

INSTANTIATE_TEST_SUITE_P(Separators, CreateFolderPathTest, testing::Values(L'\\', L'/'),
                         jktest::SeparatorName);

TEST(CreateFolderPath, MixedSeparatorsAndEmptyText)
{
    TempFolder temp;
    CString mixed = temp.Path("x", L'/') + L"\\y/z";
    EXPECT_TRUE(CreateFolderPath(mixed));
    EXPECT_TRUE(fs::is_directory(temp / "x/y/z"));
    EXPECT_FALSE(CreateFolderPath(L""));
}
