// Writing the module's own resource as a file. Only the file name is lower-cased: the folder is taken
// as given, which matters on a case-sensitive file system.
#include "publish/ResourceFile.h"

#include "tests/support/ModuleFixture.h"
#include "tests/support/TempFolder.h"

#include "platform/Resource.h"

#include <gtest/gtest.h>

using jktest::TempFolder;
namespace fs = std::filesystem;

namespace
{
// Gives the expected bytes without going through WriteResourceFile. A name or type that is not
// found yields an empty string, so a test should rule that out before trusting an equal result.
std::string Resource(const wchar_t* name, const wchar_t* type)
{
    HINSTANCE module = jktest::Module();
    HRSRC resource = FindResourceW(module, name, type);
    if (!resource)
        return std::string();
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    return std::string(bytes, SizeofResource(module, resource));
}

class WriteResourceFileTest : public testing::TestWithParam<wchar_t>
{
protected:
    // WriteResourceFile takes no module handle, so the module is obtained here for the tests that
    // never ask for it themselves.
    void SetUp() override { jktest::Module(); }
    TempFolder m_temp;
};
} // namespace

TEST_P(WriteResourceFileTest, WritesIntoTheFolderAsGivenWithCapitals)
{
    const wchar_t sep = GetParam();
    // The folder has to exist beforehand, because WriteResourceFile fails on a missing folder
    // instead of creating it.
    fs::create_directories(m_temp / "My Site/JS");
    // The name matches the resource without regard to case; the file gets the lower-cased name.
    EXPECT_TRUE(WriteResourceFile(L"Jukelet.MIN.js", L"JS", m_temp.Folder("My Site/JS", sep)));
    // The capitals in the folder must survive; lower-casing the whole path would point to another
    // folder on a case-sensitive file system.
    EXPECT_EQ(m_temp.Tree(), (std::set<std::string>{"My Site/", "My Site/JS/", "My Site/JS/jukelet.min.js"}));
    std::string expected = Resource(L"JUKELET.MIN.JS", L"JS");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TempFolder::Read(m_temp / "My Site/JS/jukelet.min.js"), expected);
}

TEST_P(WriteResourceFileTest, TrailingSeparatorsAreOptionalAndRepeatedOnesHarmless)
{
    const wchar_t sep = GetParam();
    fs::create_directories(m_temp / "Out");
    CString bare = m_temp.Path("Out", sep);
    // Covers no separator, one of the tested kind, and three backslashes, which are also tried
    // after a path written with forward slashes.
    for (const CString& folder : {bare, bare + sep, bare + L"\\\\\\"})
    {
        // Removing the previous file makes each pass prove its own write.
        fs::remove(m_temp / "Out/jukelet.min.js");
        EXPECT_TRUE(WriteResourceFile(L"jukelet.min.js", L"JS", folder)) << ToUtf8(folder);
        EXPECT_EQ(m_temp.Tree(), (std::set<std::string>{"Out/", "Out/jukelet.min.js"})) << ToUtf8(folder);
    }
}

TEST_P(WriteResourceFileTest, ReplacesALongerFileOfTheSameName)
{
    const wchar_t sep = GetParam();
    // If the old file were not truncated, filler bytes would remain behind a shorter script.
    m_temp.Write("Out/jukelet.min.js", std::string(300000, 'q'));
    EXPECT_TRUE(WriteResourceFile(L"jukelet.min.js", L"JS", m_temp.Folder("Out", sep)));
    EXPECT_EQ(TempFolder::Read(m_temp / "Out/jukelet.min.js"), Resource(L"JUKELET.MIN.JS", L"JS"));
}

TEST_P(WriteResourceFileTest, FailsWhenTheFileCannotBeCreated)
{
    const wchar_t sep = GetParam();
    // A folder that does not exist, and a file where the folder should be.
    EXPECT_FALSE(WriteResourceFile(L"jukelet.min.js", L"JS", m_temp.Folder("Missing", sep)));
    m_temp.Write("Blocker", "x");
    EXPECT_FALSE(WriteResourceFile(L"jukelet.min.js", L"JS", m_temp.Folder("Blocker", sep)));
    // Neither failed call may leave anything behind, such as a newly made Missing folder.
    EXPECT_EQ(m_temp.Tree(), std::set<std::string>{"Blocker"});
}

TEST_P(WriteResourceFileTest, AResourceThatIsNotThereWritesNothingAndSucceeds)
{
    const wchar_t sep = GetParam();
    // First the name is unknown, then a known name is asked for under the wrong type; both must
    // match. True therefore does not prove that a file was written, and the empty tree shows that
    // not even an empty one was.
    EXPECT_TRUE(WriteResourceFile(L"other.js", L"JS", m_temp.Folder("", sep)));
    EXPECT_TRUE(WriteResourceFile(L"jukelet.min.js", L"CSS", m_temp.Folder("", sep)));
    EXPECT_TRUE(m_temp.Tree().empty());
}

INSTANTIATE_TEST_SUITE_P(Separators, WriteResourceFileTest, testing::Values(L'\\', L'/'),
                         jktest::SeparatorName);
