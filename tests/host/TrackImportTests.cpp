// qshost's tracks add-files, add-folder and import against real tagged files (tests/tags/make-fixtures.sh):
// titles and covers from tags, folder order, playlists, and bad input that saves nothing.
#include "tests/host/QshostRun.h"
#include "tests/publish/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>

using namespace jktest;

namespace
{
const std::string kFixtures = TAG_FIXTURES_DIR;

class TrackImportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Ok({"new", P(), "--elements", "1"});
        Ok({"tracks", P(), "0", "clear"});
    }
    std::string P() const { return (m_temp / "song.qsp").string(); }
    std::string T(const char* relative) const { return (m_temp / relative).string(); }
    static std::string F(const char* name) { return kFixtures + "/" + name; }

    std::string Ok(const std::vector<std::string>& args)
    {
        RunResult r = RunQshost(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    }
    // The entries of element 0, as list prints them without the index.
    std::vector<std::string> Entries()
    {
        std::vector<std::string> entries;
        std::string out = Ok({"tracks", P(), "0", "list"});
        size_t start = 0;
        while (start < out.size())
        {
            size_t end = out.find('\n', start);
            std::string line = out.substr(start, end - start);
            entries.push_back(line.substr(line.find('\t') + 1));
            start = end + 1;
        }
        return entries;
    }
    void Copy(const std::string& from, const char* to) const
    {
        fs::create_directories(fs::path(T(to)).parent_path());
        fs::copy_file(from, T(to));
    }
    // Bad input: exit 2, a message naming what, and the project and the folder as they were.
    void Refused(const std::vector<std::string>& args, const std::string& named)
    {
        std::string before = TempFolder::Read(P());
        std::set<std::string> tree = m_temp.Tree();
        RunResult r = RunQshost(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
        EXPECT_EQ(TempFolder::Read(P()), before);
        EXPECT_EQ(m_temp.Tree(), tree);
    }

    TempFolder m_temp;
};

// The entry FILE|TITLE|IMAGE| with IMAGE a cover in the project's covers folder holding the bytes of
// the fixture picture, named by 32 hexadecimal digits and the extension.
void ExpectEntryWithCover(const std::string& entry, const std::string& file, const std::string& title,
                          const fs::path& coversFolder, const std::string& picture,
                          const std::string& extension)
{
    std::string prefix = file + "|" + title + "|";
    ASSERT_EQ(entry.substr(0, prefix.size()), prefix) << entry;
    std::string image = entry.substr(prefix.size(), entry.size() - prefix.size() - 1);
    EXPECT_EQ(entry.back(), '|');
    EXPECT_EQ(fs::path(image).parent_path(), coversFolder) << image;
    EXPECT_TRUE(
        std::regex_match(fs::path(image).filename().string(), std::regex("[0-9a-f]{32}\\." + extension)))
        << image;
    EXPECT_EQ(TempFolder::Read(image), TempFolder::Read(kFixtures + "/" + picture)) << image;
}
} // namespace

TEST_F(TrackImportTest, AddFilesTakesTitlesAndCoversFromTagsInTheOrderGiven)
{
    Ok({"tracks", P(), "0", "add", "/music/kept.mp3", "Kept", ""});
    RunResult r = RunQshost({"tracks", P(), "0", "add-files", F("id3v2.mp3"), F("id3v1.mp3"),
                             F("vorbis.flac"), F("vorbis.ogg"), F("untagged track.mp3"),
                             F("id3v2-title-only.mp3"), F("id3v2-back-only.mp3"), F("aac.m4a")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries[0], "/music/kept.mp3|Kept||");
    fs::path covers = m_temp.Root() / "covers";
    ExpectEntryWithCover(entries[1], F("id3v2.mp3"), "Song One - The Band", covers, "cover.jpg", "jpg");
    EXPECT_EQ(entries[2], F("id3v1.mp3") + "|Caf\xC3\xA9 Noir - Old Timer||");
    ExpectEntryWithCover(entries[3], F("vorbis.flac"), "Lossless - Quartet", covers, "cover.png", "png");
    ExpectEntryWithCover(entries[4], F("vorbis.ogg"),
                         "\xE5\xA4\x9C\xE6\x98\x8E\xE3\x81\x91\xE3\x81\xAE\xE6\xAD\x8C - "
                         "\xD0\x90\xD0\xBD\xD1\x81\xD0\xB0\xD0\xBC\xD0\xB1\xD0\xBB\xD1\x8C",
                         covers, "cover.jpg", "jpg");
    EXPECT_EQ(entries[5], F("untagged track.mp3") + "|untagged track||");
    EXPECT_EQ(entries[6], F("id3v2-title-only.mp3") + "|Gr\xC3\xBC\xC3\x9F"
                                                      "e aus K\xC3\xB6ln||");
    ExpectEntryWithCover(entries[7], F("id3v2-back-only.mp3"), "Back Only", covers, "cover.png", "png");
    ExpectEntryWithCover(entries[8], F("aac.m4a"), "Advanced Audio - Coder", covers, "cover.png", "png");
    // Six covers, two distinct pictures: two files and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(covers), fs::directory_iterator()), 2);
}

TEST_F(TrackImportTest, RelativeFilesBecomeAbsoluteAndAnExistingCoverIsKept)
{
    Copy(F("id3v2.mp3"), "music/a.mp3");
    RunResult first =
        RunQshost({"tracks", "song.qsp", "0", "add-files", "music/a.mp3"}, m_temp.Root().string());
    ASSERT_EQ(first.status, 0) << first.err;
    RunResult again =
        RunQshost({"tracks", "song.qsp", "0", "add-files", "music/a.mp3"}, m_temp.Root().string());
    ASSERT_EQ(again.status, 0) << again.err;
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    ExpectEntryWithCover(entries[0], T("music/a.mp3"), "Song One - The Band", m_temp.Root() / "covers",
                         "cover.jpg", "jpg");
    EXPECT_EQ(entries[1], entries[0]);
}

TEST_F(TrackImportTest, AddFolderOrdersByDiscAndTrackThenByNameAndPassesOverWhatIsNotAudio)
{
    RunResult r = RunQshost({"tracks", P(), "0", "add-folder", F("album")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string album = F("album");
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             album + "/disc1 first.mp3|D1T1||",
                             album + "/disc1 second.mp3|D1T2||",
                             album + "/disc2 first.mp3|D2T1||",
                             album + "/2 untagged.mp3|2 untagged||",
                             album + "/10 untagged.mp3|10 untagged||",
                         }));
    // One warning line naming the file passed over; hidden files are not looked at.
    EXPECT_EQ(r.err, "tracks add-folder: passed over " + album + "/notes.txt: not an audio file\n");
}

TEST_F(TrackImportTest, AddFolderRecursiveTakesEachFolderInTurn)
{
    ASSERT_EQ(RunQshost({"tracks", P(), "0", "add-folder", F("album"), "--recursive"}).status, 0);
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0], F("album") + "/disc1 first.mp3|D1T1||");
    EXPECT_EQ(entries[5], F("album") + "/sub/deeper.mp3|Deeper||");
}

TEST_F(TrackImportTest, ImportReadsM3uWithExtinfTitlesRelativeAndRemoteEntries)
{
    Copy(F("id3v2.mp3"), "music/a.mp3");
    Copy(F("vorbis.flac"), "music/b.flac");
    m_temp.Write("music/lists/mix.m3u", "#EXTM3U\n"
                                        "#EXTINF:3,Given Title\n"
                                        "../a.mp3\n"
                                        "\n"
                                        "# a comment\n"
                                        "..\\b.flac\n"
                                        "https://example.com/media/My%20Song.mp3?x=1\n"
                                        "#EXTINF:-1 group-title=\"News, Talk\",Radio Named\n"
                                        "http://radio.example/stream\n"
                                        "/nowhere/missing.mp3\n");
    RunResult r = RunQshost({"tracks", P(), "0", "import", T("music/lists/mix.m3u")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    fs::path covers = m_temp.Root() / "covers";
    // #EXTINF's title wins over the tags; the cover still comes from them.
    ExpectEntryWithCover(entries[0], T("music/a.mp3"), "Given Title", covers, "cover.jpg", "jpg");
    ExpectEntryWithCover(entries[1], T("music/b.flac"), "Lossless - Quartet", covers, "cover.png", "png");
    EXPECT_EQ(entries[2], "https://example.com/media/My%20Song.mp3?x=1|My Song||");
    EXPECT_EQ(entries[3], "http://radio.example/stream|Radio Named||");
    EXPECT_EQ(r.err, "tracks import: passed over /nowhere/missing.mp3: cannot be read\n");
}

TEST_F(TrackImportTest, ImportTakesFileAddressesAsLocalFiles)
{
    Copy(F("untagged track.mp3"), "music/with space.mp3");
    m_temp.Write("list.m3u", "file://" + T("music/with%20space.mp3") + "\nfile://localhost" +
                                 T("music/with%20space.mp3") + "\nfile://otherhost/x.mp3\n");
    RunResult r = RunQshost({"tracks", P(), "0", "import", T("list.m3u")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string entry = T("music/with space.mp3") + "|with space||";
    EXPECT_EQ(Entries(), (std::vector<std::string>{entry, entry}));
    EXPECT_EQ(r.err, "tracks import: passed over file://otherhost/x.mp3: not a local file address\n");
}

TEST_F(TrackImportTest, ImportReadsUtf8AndWindows1252Playlists)
{
    Copy(F("untagged track.mp3"), "music/Gr\xC3\xBC\xC3\x9F"
                                  "e.mp3");
    // UTF-8 with a byte-order mark and CR LF line ends.
    m_temp.Write("music/u.m3u8", "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:1,\xE5\xA4\x9C\xE6\x98\x8E\xE3\x81\x91\r\n"
                                 "Gr\xC3\xBC\xC3\x9F"
                                 "e.mp3\r\nGr\xC3\xBC\xC3\x9F"
                                 "e.mp3\r\n");
    // The same name in Windows-1252, as older players write .m3u files.
    m_temp.Write("music/w.m3u", "Gr\xFC\xDF"
                                "e.mp3\n");
    ASSERT_EQ(RunQshost({"tracks", P(), "0", "import", T("music/u.m3u8")}).status, 0);
    ASSERT_EQ(RunQshost({"tracks", P(), "0", "import", T("music/w.m3u")}).status, 0);
    std::string file = T("music/Gr\xC3\xBC\xC3\x9F"
                         "e.mp3");
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             file + "|\xE5\xA4\x9C\xE6\x98\x8E\xE3\x81\x91||",
                             file + "|Gr\xC3\xBC\xC3\x9F"
                                    "e||",
                             file + "|Gr\xC3\xBC\xC3\x9F"
                                    "e||",
                         }));
}

TEST_F(TrackImportTest, ImportReadsPlsInTheOrderOfItsNumbers)
{
    Copy(F("vorbis.ogg"), "music/c.ogg");
    m_temp.Write("music/list.pls", "[playlist]\n"
                                   "File2=c.ogg\n"
                                   "Title2=Second\n"
                                   "File1=http://example.org/one.mp3\n"
                                   "Length1=-1\n"
                                   "File3=c.ogg\n"
                                   "NumberOfEntries=3\n"
                                   "Version=2\n");
    ASSERT_EQ(RunQshost({"tracks", P(), "0", "import", T("music/list.pls")}).status, 0);
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "http://example.org/one.mp3|one||");
    ExpectEntryWithCover(entries[1], T("music/c.ogg"), "Second", m_temp.Root() / "covers", "cover.jpg",
                         "jpg");
    EXPECT_EQ(entries[2].substr(0, T("music/c.ogg").size() + 1), T("music/c.ogg") + "|");
}

TEST_F(TrackImportTest, APublishedImportCarriesItsCover)
{
    ASSERT_EQ(RunQshost({"tracks", P(), "0", "add-files", F("id3v2.mp3")}).status, 0);
    RunResult r = RunQshost({"publish", P(), T("site"), "--folder", "mp3=media", "--folder", "jpg=images"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string image = Entries()[0];
    image =
        fs::path(image.substr(0, image.size() - 1).substr(image.rfind('|', image.size() - 2) + 1)).filename();
    EXPECT_EQ(TempFolder::Read(T("site/images/") + image), TempFolder::Read(F("cover.jpg")));
    EXPECT_NE(TempFolder::Read(T("site/index.html")).find("images/" + image), std::string::npos);
}

TEST_F(TrackImportTest, BadInputIsRefusedAndSavesNothing)
{
    Copy(F("id3v2.mp3"), "odd/a|b.mp3");
    m_temp.Write("lists/binary.m3u", std::string("#EXTM3U\n\0\x01\x02", 11));
    m_temp.Write("lists/cover.m3u", TempFolder::Read(F("cover.png")));
    m_temp.Write("lists/empty.m3u", "");
    m_temp.Write("lists/comments.m3u", "#EXTM3U\n#EXTINF:1,Nothing follows\n");
    m_temp.Write("lists/bad.m3u8", "caf\xE9.mp3\n");
    m_temp.Write("lists/gone.m3u", "/nowhere/a.mp3\n");
    m_temp.Write("lists/bar.m3u", "#EXTINF:1,A|B\n" + F("id3v2.mp3") + "\n");
    m_temp.Write("lists/empty.pls", "[playlist]\nNumberOfEntries=0\n");
    fs::create_directories(T("nothing"));
    m_temp.Write("nothing/readme.txt", "text");
    const std::string p = P();
    struct Case
    {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{"tracks", p, "0", "add-files", T("odd/a|b.mp3")},
         T("odd/a|b.mp3") + ": its name or title holds '|'"},
        {{"tracks", p, "0", "add-folder", T("odd")}, T("odd/a|b.mp3")},
        {{"tracks", p, "0", "import", T("lists/bar.m3u")}, F("id3v2.mp3") + ": its name or title holds '|'"},
        {{"tracks", p, "0", "add-files", F("id3v2.mp3"), F("not-audio.mp3")},
         F("not-audio.mp3") + ": not an audio file"},
        {{"tracks", p, "0", "add-files", T("absent.mp3")}, T("absent.mp3") + ": cannot be read"},
        {{"tracks", p, "0", "add-files", T("nothing")}, T("nothing") + ": is a folder, not a file"},
        {{"tracks", p, "0", "add-files"}, "FILE"},
        {{"tracks", p, "0", "add-folder", F("id3v2.mp3")}, "is not a folder"},
        {{"tracks", p, "0", "add-folder", T("nothing")}, "holds no audio file"},
        {{"tracks", p, "0", "import", T("lists/binary.m3u")}, "binary.m3u is not a playlist (not text)"},
        {{"tracks", p, "0", "import", T("lists/cover.m3u")}, "not text"},
        {{"tracks", p, "0", "import", T("lists/empty.m3u")}, "names no track"},
        {{"tracks", p, "0", "import", T("lists/comments.m3u")}, "names no track"},
        {{"tracks", p, "0", "import", T("lists/empty.pls")}, "names no track"},
        {{"tracks", p, "0", "import", T("lists/bad.m3u8")}, "not UTF-8"},
        {{"tracks", p, "0", "import", T("lists/gone.m3u")}, "names no track that can be added"},
        {{"tracks", p, "0", "import", T("lists/absent.m3u")}, "absent.m3u"},
        {{"tracks", p, "0", "import", F("album"), "--recursive"}, "unknown option --recursive"},
        // An index out of range is found before any cover is written.
        {{"tracks", p, "7", "add-files", F("id3v2.mp3")}, "7"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args[3]);
        Refused(c.args, c.named);
    }
    EXPECT_FALSE(fs::exists(m_temp.Root() / "covers"));
}

// Titles made from outside text (a playlist's, a file name, a decoded address) are escaped so that the
// page shows them as written; an address from a playlist cannot leave its attribute. A title the author
// types stays the author's markup.
TEST_F(TrackImportTest, OutsideTextBecomesTextAndAddressesStayInTheirAttribute)
{
    const std::string script = "<img src=x onerror=alert(1)>";
    const std::string escaped = "&lt;img src=x onerror=alert(1)&gt;";
    Copy(F("untagged track.mp3"), "music/a.mp3");
    Copy(F("untagged track.mp3"), "folder/Live <Remastered>.mp3");
    Copy(F("untagged track.mp3"), "folder/R&B &amp; Soul 'x'.mp3");
    m_temp.Write("lists/extinf.m3u",
                 "#EXTINF:1," + script + "\nmusic/a.mp3\n#EXTINF:1,x</li><li>y\nmusic/a.mp3\n");
    m_temp.Write("lists/titles.pls", "[playlist]\nFile1=music/a.mp3\nTitle1=" + script + "\n");
    m_temp.Write("lists/addresses.m3u", "https://e.com/x.mp3\" onmouseover=\"alert(1)\n"
                                        "https://e.com/a%3Cimg%20src=x%20onerror=alert(1)%3E.mp3\n"
                                        "javascript://http:%0Aalert(1)\n"
                                        "data://http:text/html,x\n");
    // Playlists name files relative to themselves.
    fs::rename(T("lists/extinf.m3u"), T("extinf.m3u"));
    fs::rename(T("lists/titles.pls"), T("titles.pls"));
    struct Case
    {
        std::vector<std::string> args;
        std::vector<std::string> entries;
    };
    const std::string p = P(), a = T("music/a.mp3");
    const Case cases[] = {
        {{"add-files", F("markup-tags.mp3")},
         {F("markup-tags.mp3") + "|" + escaped + " - R&amp;B &amp;amp; Soul||"}},
        {{"import", T("extinf.m3u")}, {a + "|" + escaped + "||", a + "|x&lt;/li&gt;&lt;li&gt;y||"}},
        {{"import", T("titles.pls")}, {a + "|" + escaped + "||"}},
        {{"add-folder", T("folder")},
         {T("folder/Live <Remastered>.mp3") + "|Live &lt;Remastered&gt;||",
          T("folder/R&B &amp; Soul 'x'.mp3") + "|R&amp;B &amp;amp; Soul &#39;x&#39;||"}},
        {{"import", T("lists/addresses.m3u")},
         {"https://e.com/x.mp3%22%20onmouseover=%22alert(1)|x||",
          "https://e.com/a%3Cimg%20src=x%20onerror=alert(1)%3E.mp3|a" + escaped + "||"}},
        // Typed by the author: the author's own markup and address, as written.
        {{"add", "https://e.com/my song.mp3", "<b>Bold</b> &amp; more"},
         {"https://e.com/my song.mp3|<b>Bold</b> &amp; more||"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args[1]);
        Ok({"tracks", p, "0", "clear"});
        std::vector<std::string> args = {"tracks", p, "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Ok(args);
        EXPECT_EQ(Entries(), c.entries);
    }
}

// A name means exactly the file of its bytes: a backslash in it is an ordinary character here, never a
// way to another file. A name holding one is published under the part after its last backslash, the
// name the page's link asks for.
TEST_F(TrackImportTest, ABackslashInANameIsPartOfItAndNeverReachesAnotherFile)
{
    Copy(F("id3v2.mp3"), "private/secret.mp3");
    fs::create_directories(T("music/art"));
    m_temp.Write("music/art\\..\\..\\private\\secret.mp3", "");
    Copy(F("untagged track.mp3"), "music/AC\\DC - Back in Black.mp3");

    RunResult folder = RunQshost({"tracks", P(), "0", "add-folder", T("music")});
    ASSERT_EQ(folder.status, 0) << folder.err;
    const std::string trap = T("music/art\\..\\..\\private\\secret.mp3");
    const std::string acdc = T("music/AC\\DC - Back in Black.mp3");
    EXPECT_EQ(Entries(), (std::vector<std::string>{acdc + "|AC\\DC - Back in Black||"}));
    EXPECT_EQ(folder.err, "tracks add-folder: passed over " + trap + ": not an audio file\n");
    // Named on its own, the empty file is what is read, and refused, never the tagged private file.
    Refused({"tracks", P(), "0", "add-files", trap}, trap + ": not an audio file");
    // A playlist's entry is the file of exactly its name when there is one; only when there is none
    // do its backslashes separate, as Windows players write them.
    m_temp.Write("music/list.m3u", "AC\\DC - Back in Black.mp3\nart\\..\\..\\private\\secret.mp3\n");
    RunResult list = RunQshost({"tracks", P(), "0", "import", T("music/list.m3u")});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(Entries().back(), acdc + "|AC\\DC - Back in Black||");
    EXPECT_EQ(list.err, "tracks import: passed over " + trap + ": not an audio file\n");
    Ok({"tracks", P(), "0", "clear"});
    Ok({"tracks", P(), "0", "add-files", acdc});

    Ok({"tracks", P(), "0", "add", trap, "Trap"});
    RunResult r = RunQshost({"publish", P(), T("site"), "--folder", "mp3=media"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TempFolder::Read(T("site/media/DC - Back in Black.mp3")), TempFolder::Read(acdc));
    EXPECT_EQ(TempFolder::Read(T("site/media/secret.mp3")), "");
    std::string page = TempFolder::Read(T("site/index.html"));
    EXPECT_NE(page.find("<li><a href=\"media/DC%20-%20Back%20in%20Black.mp3\""), std::string::npos);
    EXPECT_NE(page.find("<li><a href=\"media/secret.mp3\""), std::string::npos);
}
