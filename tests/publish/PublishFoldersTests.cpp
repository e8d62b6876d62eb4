// Sub-folders by extension, the root and shared folders, and preparing destination folders.
#include "core/QuillsiteExtension.h"

#include "tests/support/Locales.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

using jktest::TempFolder;
namespace fs = std::filesystem;

namespace
{
CStringArray List(std::initializer_list<const wchar_t*> items)
{
    CStringArray list;
    for (const wchar_t* item : items)
        list.Add(item);
    return list;
}

std::vector<std::wstring> Items(const CStringArray& list)
{
    std::vector<std::wstring> items;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        items.push_back(list[i].str());
    return items;
}
} // namespace

TEST(PublishSubFolder, MatchesTheExtensionInLowerCaseAndTheLastEntryWins)
{
    struct Case
    {
        const wchar_t* path;
        std::initializer_list<const wchar_t*> list;
        const wchar_t* sub;
    };
    const Case cases[] = {
        {L"C:\\Music\\Song.MP3", {L"jpg|images", L"MP3|Media"}, L"media"},
        {L"C:\\Music\\a.mp3", {L"mp3|first", L"mp3|second"}, L"second"},
        // An entry without a separator matches and gives an empty sub-folder, also after a match.
        {L"C:\\Music\\a.mp3", {L"mp3|media", L"mp3"}, L""},
        {L"C:\\Music\\a.mp3", {L"mp3", L"mp3|media"}, L"media"},
        // Only the last dot of the last component starts the extension.
        {L"C:\\Music\\live.set.Mp3", {L"mp3|media", L"set|wrong"}, L"media"},
        {L"/home/ann/Music/cover.JPG", {L"mp3|media", L"jpg|images"}, L"images"},
        // Fields after the sub-folder play no part.
        {L"a.mp3", {L"mp3|media|extra"}, L"media"},
        {L"C:\\Music\\a.ogg", {L"mp3|media", L"jpg|images"}, L""},
        {L"C:\\Music\\a.mp3", {}, L""},
    };
    for (const Case& c : cases)
    {
        auto element = jktest::NewElement();
        CStringArray list = List(c.list);
        element->SetPublishFolders(list);
        EXPECT_EQ(element->GetPublishSubFolder(c.path), c.sub) << ToUtf8(c.path);
    }
}

// Letters outside ASCII compare in lower case the same way whatever locale the host has set.
TEST(PublishSubFolder, NonAsciiExtensionsMatchInEveryLocale)
{
    for (const char* name : {"C", "de_DE.UTF-8", "tr_TR.UTF-8"})
    {
        jktest::ScopedLocale locale({name});
        if (!locale.Active())
            continue;
        for (const wchar_t* path : {L"C:\\Music\\file.ÉXT", L"C:\\Music\\file.éxt", L"/home/ann/INFO.Ixt"})
        {
            auto element = jktest::NewElement();
            CStringArray list = List({L"ÉXT|Médias", L"ixt|Iİ"});
            element->SetPublishFolders(list);
            const wchar_t* expected = path[1] == L':' ? L"médias" : L"ii";
            EXPECT_EQ(element->GetPublishSubFolder(path), expected) << name << " " << ToUtf8(path);
        }
    }
}

TEST(PublishSubFolder, LeavesTheListLowerCasedUntilTheHostSetsItAgain)
{
    auto element = jktest::NewElement();
    CStringArray list = List({L"jpg|images", L"MP3|Media"});
    element->SetPublishFolders(list);
    EXPECT_EQ(element->GetPublishSubFolder(L"C:\\Music\\Song.MP3"), L"media");
    EXPECT_EQ(Items(element->m_arrPublishFolders), (std::vector<std::wstring>{L"jpg|images", L"mp3|media"}));
    // The host's own list is a copy and keeps its capitals.
    EXPECT_EQ(Items(list), (std::vector<std::wstring>{L"jpg|images", L"MP3|Media"}));
    element->SetPublishFolders(list);
    EXPECT_EQ(Items(element->m_arrPublishFolders), (std::vector<std::wstring>{L"jpg|images", L"MP3|Media"}));
}

TEST(PublishSubFolder, WithoutAnExtensionTheListIsNotTouched)
{
    // The only dot lies in a folder name, whichever separator ends that folder.
    const wchar_t* paths[] = {L"C:\\Music\\readme", L"C:\\Music.old\\file", L"/home/ann/Music.old/file",
                              L"C:\\Music.old/file", L""};
    for (const wchar_t* path : paths)
    {
        auto element = jktest::NewElement();
        CStringArray list = List({L"MP3|Media", L"|Empty"});
        element->SetPublishFolders(list);
        EXPECT_EQ(element->GetPublishSubFolder(path), L"") << ToUtf8(path);
        EXPECT_EQ(Items(element->m_arrPublishFolders), (std::vector<std::wstring>{L"MP3|Media", L"|Empty"}))
            << ToUtf8(path);
    }
}

TEST(PublishFolders, SettersReplaceAndGettersReturnUnchanged)
{
    auto element = jktest::NewElement();
    CStringArray first = List({L"mp3|media", L"jpg|images"});
    CStringArray second = List({L"js|scripts"});
    element->SetPublishFolders(first);
    element->SetPublishFolders(second);
    EXPECT_EQ(Items(element->m_arrPublishFolders), (std::vector<std::wstring>{L"js|scripts"}));

    // The shared prefix comes back as given, no separator added.
    element->SetSharedFolder(L"assets");
    EXPECT_EQ(element->GetSharedFolder(), L"assets");
    element->SetSharedFolder(L"assets/");
    EXPECT_EQ(element->GetSharedFolder(), L"assets/");

    EXPECT_EQ(element->GetPublishRoot(L"C:\\Out\\"), L"C:\\Out\\");
    element->SetRootFolder(L"C:\\Site\\");
    EXPECT_EQ(element->GetPublishRoot(L"C:\\Out\\"), L"C:\\Site\\");
    element->SetRootFolder(L"");
    EXPECT_EQ(element->GetPublishRoot(L"/srv/out/"), L"/srv/out/");
}

class PrepareImagesFolderTest : public testing::TestWithParam<wchar_t>
{
protected:
    TempFolder m_temp;
};

TEST_P(PrepareImagesFolderTest, CreatesTheSubFolderAndReturnsItWithABackslash)
{
    const wchar_t sep = GetParam();
    auto element = jktest::NewElement();
    CStringArray list = List({L"MP3|Media"});
    element->SetPublishFolders(list);
    EXPECT_EQ(element->PrepareImagesFolder(m_temp.Folder("Out", sep), L"a.mp3"), L"media\\");
    // The folder given is created on the way; the sub-folder is the lower-cased entry.
    EXPECT_EQ(m_temp.Tree(), (std::set<std::string>{"Out/", "Out/media/"}));
}

TEST_P(PrepareImagesFolderTest, WithoutAnEntryOnlyMakesSureTheFolderExists)
{
    const wchar_t sep = GetParam();
    auto element = jktest::NewElement();
    m_temp.Write("Out/keep.txt", "x");
    EXPECT_EQ(element->PrepareImagesFolder(m_temp.Folder("Out", sep), L"a.mp3"), L"");
    EXPECT_EQ(m_temp.Tree(), (std::set<std::string>{"Out/", "Out/keep.txt"}));
    // A folder that does not exist yet is created, every level of it.
    EXPECT_EQ(element->PrepareImagesFolder(m_temp.Folder("New/Deep", sep), L"readme"), L"");
    EXPECT_TRUE(fs::is_directory(m_temp / "New/Deep"));
}

INSTANTIATE_TEST_SUITE_P(Separators, PrepareImagesFolderTest, testing::Values(L'\\', L'/'),
                         jktest::SeparatorName);
