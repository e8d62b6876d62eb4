// CopyFiles on real folders: media below the root folder by extension, the script below the page's folder.
#include "core/QuillsiteExtension.h"

#include "tests/support/ModuleFixture.h"
#include "tests/support/TempFolder.h"

#include "platform/Resource.h"

#include <gtest/gtest.h>

using jktest::TempFolder;
namespace fs = std::filesystem;

namespace
{
// Reads the expected script straight from the module's resource, independently of CopyFiles. A
// missing resource gives an empty string, so a comparison proves something only once the result is
// known not to be empty.
std::string PlayerScript()
{
    HINSTANCE module = jktest::Module();
    HRSRC resource = FindResourceW(module, L"JUKELET.MIN.JS", L"JS");
    if (!resource)
        return std::string();
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    // Resource data has no terminator to rely on, so the length comes from SizeofResource; this
    // also keeps any zero bytes.
    return std::string(bytes, SizeofResource(module, resource));
}

// The parameter is the separator used in the folders handed to CopyFiles, so each test body must
// hold for both forms. Sources live below src/ and results are expected outside it, which lets
// Published tell them apart.
class CopyFilesTest : public testing::TestWithParam<wchar_t>
{
protected:
    void SetUp() override
    {
        m_element = jktest::NewElement();
        // The default tracks are removed so that the published tree depends only on what a test
        // adds.
        m_element->m_arrTracks.RemoveAll();
        m_temp.Write("src/Music/a.mp3", "audio a");
        m_temp.Write("src/Pics/a.jpg", "image a");
    }
    // Sources are this system's paths, read by their own bytes; only the folders the host gives
    // are written with either separator.
    CString Src(const char* relative) const
    {
        return m_temp.Path((std::string("src/") + relative).c_str(), L'/');
    }
    CString Folder(const char* relative) const { return m_temp.Folder(relative, GetParam()); }
    void AddTrack(const CString& file, const wchar_t* title, const CString& image)
    {
        // All three fields are written even when one is empty: an empty image leaves a trailing
        // separator. Tests that need a shorter entry add it to m_arrTracks directly.
        m_element->m_arrTracks.Add(file + L'|' + title + L'|' + image);
    }
    void SetList(std::initializer_list<const wchar_t*> items)
    {
        CStringArray list;
        for (const wchar_t* item : items)
            list.Add(item);
        m_element->SetPublishFolders(list);
    }
    // What the run created outside the sources.
    std::set<std::string> Published() const
    {
        std::set<std::string> tree;
        // The search is fixed at position 0, so only names that begin with src/ are dropped, the
        // source folder itself included. Folders carry a trailing slash in this tree, which is why
        // the expected sets list both "Out/" and "Out/media/".
        for (const std::string& name : m_temp.Tree())
            if (name.rfind("src/", 0) != 0)
                tree.insert(name);
        return tree;
    }
    std::string Read(const char* relative) const { return TempFolder::Read(m_temp / relative); }

    TempFolder m_temp;
    jktest::ElementPtr m_element;
};
} // namespace

TEST_P(CopyFilesTest, FilesGoToTheirFoldersByExtension)
{
    SetList({L"mp3|media", L"jpg|images", L"js|js"});
    AddTrack(Src("Music/a.mp3"), L"A", Src("Pics/a.jpg"));
    // The second argument leaves no trace in the result: nothing named after it appears in the
    // tree compared next.
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L"unused"), 1);
    EXPECT_EQ(Published(), (std::set<std::string>{"Out/", "Out/media/", "Out/media/a.mp3", "Out/images/",
                                                  "Out/images/a.jpg", "Out/js/", "Out/js/jukelet.min.js"}));
    EXPECT_EQ(Read("Out/media/a.mp3"), "audio a");
    EXPECT_EQ(Read("Out/images/a.jpg"), "image a");
    // The script's bytes unchanged: no conversion, no byte order mark.
    std::string script = PlayerScript();
    // Without this check, a missing resource would turn the comparison below into one against an
    // empty string.
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(Read("Out/js/jukelet.min.js"), script);
}

TEST_P(CopyFilesTest, MediaGoBelowTheRootFolderAndTheScriptBelowThePageFolder)
{
    SetList({L"mp3|media", L"jpg|images", L"js|js"});
    AddTrack(Src("Music/a.mp3"), L"A", Src("Pics/a.jpg"));
    // The root folder takes the place of the page folder for media only. The js entry is still
    // applied, but below the page folder, so the script lands in Site/sub/js and not in Site/js.
    m_element->SetRootFolder(Folder("Site"));
    EXPECT_EQ(m_element->CopyFiles(Folder("Site/sub"), L""), 1);
    EXPECT_EQ(Published(), (std::set<std::string>{"Site/", "Site/media/", "Site/media/a.mp3", "Site/images/",
                                                  "Site/images/a.jpg", "Site/sub/", "Site/sub/js/",
                                                  "Site/sub/js/jukelet.min.js"}));
}

TEST_P(CopyFilesTest, AnEmptyListPutsEverythingStraightIntoItsFolder)
{
    // No publish list is set, so no extension finds a sub-folder and each file goes directly into
    // its base folder.
    AddTrack(Src("Music/a.mp3"), L"A", Src("Pics/a.jpg"));
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L""), 1);
    EXPECT_EQ(Published(), (std::set<std::string>{"Out/", "Out/a.mp3", "Out/a.jpg", "Out/jukelet.min.js"}));

    m_element->SetRootFolder(Folder("Root"));
    EXPECT_EQ(m_element->CopyFiles(Folder("Page"), L""), 1);
    // The tree still holds Out from the first run, so the second run is checked path by path
    // instead of as a whole set.
    EXPECT_TRUE(fs::exists(m_temp / "Root/a.mp3"));
    EXPECT_TRUE(fs::exists(m_temp / "Root/a.jpg"));
    EXPECT_TRUE(fs::exists(m_temp / "Page/jukelet.min.js"));
    // The script must not follow the media to the root folder, even when no sub-folder keeps them
    // apart.
    EXPECT_FALSE(fs::exists(m_temp / "Root/jukelet.min.js"));
}

TEST_P(CopyFilesTest, SharedAndSameNamedFilesEndUpAsOneDestinationTheLaterWinning)
{
    // There is no js entry here, so the script is expected directly in Out while the media go to
    // their sub-folders.
    SetList({L"mp3|media", L"jpg|images"});
    m_temp.Write("src/One/x.mp3", "first x");
    m_temp.Write("src/Two/x.mp3", "second x");
    AddTrack(Src("One/x.mp3"), L"One", Src("Pics/a.jpg"));
    // Both audio sources are called x.mp3 and map to Out/media/x.mp3, so the second track's
    // content remains. The image is the same source twice and gives one file.
    AddTrack(Src("Two/x.mp3"), L"Two", Src("Pics/a.jpg"));
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L""), 1);
    EXPECT_EQ(Published(), (std::set<std::string>{"Out/", "Out/media/", "Out/media/x.mp3", "Out/images/",
                                                  "Out/images/a.jpg", "Out/jukelet.min.js"}));
    EXPECT_EQ(Read("Out/media/x.mp3"), "second x");
    EXPECT_EQ(Read("Out/images/a.jpg"), "image a");
}

TEST_P(CopyFilesTest, RemoteReferencesAreNeverCopied)
{
    SetList({L"mp3|media", L"jpg|images"});
    // The scheme is matched without regard to case, and a remote field rules out only itself: this
    // track's local image is still copied, as is the local audio of the next track.
    AddTrack(L"HTTPS://Example.com/Remote.mp3", L"Remote audio", Src("Pics/a.jpg"));
    AddTrack(Src("Music/a.mp3"), L"Remote image", L"http://example.com/cover.jpg");
    // The address does not have to open the field; one further inside the text also marks it as
    // remote.
    AddTrack(L"see https://example.com/x.mp3", L"Remote in words", L"");
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L""), 1);
    EXPECT_EQ(Published(), (std::set<std::string>{"Out/", "Out/images/", "Out/images/a.jpg", "Out/media/",
                                                  "Out/media/a.mp3", "Out/jukelet.min.js"}));
}

TEST_P(CopyFilesTest, ATrackWithoutAnImageCopiesOnlyItsAudio)
{
    SetList({L"mp3|media", L"jpg|images"});
    // The image field is absent in the first entry and present but empty in the second; both must
    // count as having no image. They share one audio file, so a single copy is expected.
    m_element->m_arrTracks.Add(Src("Music/a.mp3") + L"|No image");
    m_element->m_arrTracks.Add(Src("Music/a.mp3") + L"|Empty image|");
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L""), 1);
    EXPECT_EQ(Published(),
              (std::set<std::string>{"Out/", "Out/media/", "Out/media/a.mp3", "Out/jukelet.min.js"}));
}

TEST_P(CopyFilesTest, AMissingSourceIsPassedOverAndTheOthersStillCopied)
{
    SetList({L"mp3|media", L"jpg|images"});
    m_temp.Write("src/Music/b.mp3", "audio b");
    // One track lacks its audio and the other its image, so a missing file must stop neither the
    // rest of its own track nor the tracks after it.
    AddTrack(Src("Music/missing.mp3"), L"Missing", Src("Pics/a.jpg"));
    AddTrack(Src("Music/b.mp3"), L"B", Src("Pics/missing.jpg"));
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L""), 1);
    EXPECT_EQ(Published(), (std::set<std::string>{"Out/", "Out/media/", "Out/media/b.mp3", "Out/images/",
                                                  "Out/images/a.jpg", "Out/jukelet.min.js"}));
}

TEST_P(CopyFilesTest, AnUnwritableDestinationIsPassedOverAndReportsNothing)
{
    SetList({L"mp3|media", L"jpg|images", L"js|js"});
    // Files where the folders should be: nothing can be written below them.
    m_temp.Write("Out/media", "in the way");
    m_temp.Write("Out/js", "in the way");
    AddTrack(Src("Music/a.mp3"), L"A", Src("Pics/a.jpg"));
    // The result is 1 although the audio and the script could not be written, so callers cannot
    // learn of a failed copy from the return value.
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L""), 1);
    EXPECT_EQ(Read("Out/media"), "in the way");
    EXPECT_EQ(Read("Out/js"), "in the way");
    // The image has a usable folder and must arrive even though the audio of the same track failed
    // before it.
    EXPECT_EQ(Read("Out/images/a.jpg"), "image a");
}

TEST_P(CopyFilesTest, PublishingTwiceOverwritesTheEarlierCopiesAndTheScript)
{
    SetList({L"mp3|media", L"js|js"});
    AddTrack(Src("Music/a.mp3"), L"A", L"");
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L""), 1);
    // The source changes between the runs, so a copy that skipped existing files would leave the
    // old text behind.
    m_temp.Write("src/Music/a.mp3", "audio a, second version");
    // A long filler in place of the script exposes a write that does not truncate: if the script
    // is shorter, a tail of z bytes would remain.
    m_temp.Write("Out/js/jukelet.min.js", std::string(200000, 'z'));
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L""), 1);
    EXPECT_EQ(Read("Out/media/a.mp3"), "audio a, second version");
    EXPECT_EQ(Read("Out/js/jukelet.min.js"), PlayerScript());
}

TEST_P(CopyFilesTest, ChangesNothingButTheCaseOfThePublishList)
{
    SetList({L"MP3|Media", L"JS|Scripts"});
    AddTrack(Src("Music/a.mp3"), L"A", Src("Pics/a.jpg"));
    // Taken before the run so that the track entry can be compared with its exact earlier text.
    CString track = m_element->m_arrTracks[0];
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L""), 1);
    // The entries are lower-cased before they become folder names, so MP3|Media leads to Out/media
    // and JS|Scripts to Out/scripts. On a case-sensitive file system the capitalised paths would
    // be different folders.
    EXPECT_TRUE(fs::exists(m_temp / "Out/media/a.mp3"));
    EXPECT_TRUE(fs::exists(m_temp / "Out/scripts/jukelet.min.js"));
    ASSERT_EQ(m_element->m_arrTracks.GetSize(), 1);
    EXPECT_EQ(m_element->m_arrTracks[0], track);
    EXPECT_EQ(m_element->m_arrPublishFolders[0], L"mp3|media");
    EXPECT_EQ(m_element->m_arrPublishFolders[1], L"js|scripts");
    // Getting the argument back shows that the run has not stored a root folder; a root that is
    // set would be returned instead.
    EXPECT_EQ(m_element->GetPublishRoot(L"page"), L"page");
}

// A backslash in a source's name is part of the name: the file of exactly those bytes is copied, under
// the part after the last backslash, which is the name the page's link asks for.
TEST_P(CopyFilesTest, ABackslashInASourceNameNeverReachesAnotherFile)
{
    SetList({L"mp3|media"});
    m_temp.Write("src/private/secret.mp3", "private");
    fs::create_directories(m_temp / "src/art");
    // The file is empty while the one in src/private holds text, so the content of the published
    // secret.mp3 tells which of the two was read. Such names need a file system that allows a
    // backslash inside a file name.
    m_temp.Write("src/art\\..\\..\\private\\secret.mp3", "");
    m_temp.Write("src/AC\\DC - Back in Black.mp3", "rock");
    AddTrack(Src("art\\..\\..\\private\\secret.mp3"), L"Trap", L"");
    AddTrack(Src("AC\\DC - Back in Black.mp3"), L"AC\\DC", L"");
    EXPECT_EQ(m_element->CopyFiles(Folder("Out"), L""), 1);
    EXPECT_EQ(Published(), (std::set<std::string>{"Out/", "Out/media/", "Out/media/secret.mp3",
                                                  "Out/media/DC - Back in Black.mp3", "Out/jukelet.min.js"}));
    EXPECT_EQ(Read("Out/media/secret.mp3"), "");
    EXPECT_EQ(Read("Out/media/DC - Back in Black.mp3"), "rock");
}

// Each CopyFilesTest body runs twice, once per separator.
INSTANTIATE_TEST_SUITE_P(Separators, CopyFilesTest, testing::Values(L'\\', L'/'), jktest::SeparatorName);

TEST(CopyFiles, TheDefaultElementWritesOnlyTheScript)
{
    TempFolder temp;
    // Made without the fixture, so the default tracks are still in the list; the tree shows that
    // none of them leads to a copied file.
    auto element = jktest::NewElement();
    EXPECT_EQ(element->CopyFiles(temp.Folder("Out", L'/'), L""), 1);
    EXPECT_EQ(temp.Tree(), (std::set<std::string>{"Out/", "Out/jukelet.min.js"}));
}
