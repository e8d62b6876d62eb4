// qshost's tracks add-files, add-folder and import against real tagged files (tests/tags/make-fixtures.sh):
// titles and covers from tags, folder order, playlists, and bad input that saves nothing.
#include "tests/host/QshostRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <regex>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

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

// The entry FILE|TITLE|IMAGE| with IMAGE a cover in the project's covers folder (stored relative to the
// project's folder, coversFolder "covers") holding the bytes of the fixture picture, named by 32
// hexadecimal digits and the extension; projectFolder is where the relative image is found.
void ExpectEntryWithCover(const std::string& entry, const std::string& file, const std::string& title,
                          const fs::path& coversFolder, const std::string& picture,
                          const std::string& extension, const fs::path& projectFolder)
{
    std::string prefix = file + "|" + title + "|";
    ASSERT_EQ(entry.substr(0, prefix.size()), prefix) << entry;
    std::string image = entry.substr(prefix.size(), entry.size() - prefix.size() - 1);
    EXPECT_EQ(entry.back(), '|');
    EXPECT_EQ(fs::path(image).parent_path(), coversFolder) << image;
    EXPECT_TRUE(
        std::regex_match(fs::path(image).filename().string(), std::regex("[0-9a-f]{32}\\." + extension)))
        << image;
    EXPECT_EQ(TempFolder::Read((projectFolder / image).string()), TempFolder::Read(kFixtures + "/" + picture))
        << image;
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
    fs::path covers = "covers";
    ExpectEntryWithCover(entries[1], F("id3v2.mp3"), "Song One - The Band", covers, "cover.jpg", "jpg",
                         m_temp.Root());
    // Files without an embedded picture take their folder's: the fixtures folder holds cover.jpg and
    // cover.png, and .jpg comes first.
    ExpectEntryWithCover(entries[2], F("id3v1.mp3"), "Caf\xC3\xA9 Noir - Old Timer", covers, "cover.jpg",
                         "jpg", m_temp.Root());
    ExpectEntryWithCover(entries[3], F("vorbis.flac"), "Lossless - Quartet", covers, "cover.png", "png",
                         m_temp.Root());
    ExpectEntryWithCover(entries[4], F("vorbis.ogg"),
                         "\xE5\xA4\x9C\xE6\x98\x8E\xE3\x81\x91\xE3\x81\xAE\xE6\xAD\x8C - "
                         "\xD0\x90\xD0\xBD\xD1\x81\xD0\xB0\xD0\xBC\xD0\xB1\xD0\xBB\xD1\x8C",
                         covers, "cover.jpg", "jpg", m_temp.Root());
    ExpectEntryWithCover(entries[5], F("untagged track.mp3"), "untagged track", covers, "cover.jpg", "jpg",
                         m_temp.Root());
    ExpectEntryWithCover(entries[6], F("id3v2-title-only.mp3"),
                         "Gr\xC3\xBC\xC3\x9F"
                         "e aus K\xC3\xB6ln",
                         covers, "cover.jpg", "jpg", m_temp.Root());
    ExpectEntryWithCover(entries[7], F("id3v2-back-only.mp3"), "Back Only", covers, "cover.png", "png",
                         m_temp.Root());
    ExpectEntryWithCover(entries[8], F("aac.m4a"), "Advanced Audio - Coder", covers, "cover.png", "png",
                         m_temp.Root());
    // Nine covers, two distinct pictures: two files and nothing else.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_temp.Root() / covers), fs::directory_iterator()), 2);
}

TEST_F(TrackImportTest, FilesInsideTheProjectFolderAreStoredRelativeAndAddedOnce)
{
    Copy(F("id3v2.mp3"), "music/a.mp3");
    RunResult first =
        RunQshost({"tracks", "song.qsp", "0", "add-files", "music/a.mp3"}, m_temp.Root().string());
    ASSERT_EQ(first.status, 0) << first.err;
    RunResult again =
        RunQshost({"tracks", "song.qsp", "0", "add-files", "music/a.mp3"}, m_temp.Root().string());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "tracks add-files: skipped 1 file already in the playlist (--allow-duplicates adds "
                         "them again)\n");
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 1u);
    ExpectEntryWithCover(entries[0], "music/a.mp3", "Song One - The Band", "covers", "cover.jpg", "jpg",
                         m_temp.Root());
    ASSERT_EQ(RunQshost({"tracks", P(), "0", "add-files", T("music/a.mp3"), "--allow-duplicates"}).status, 0);
    EXPECT_EQ(Entries(), (std::vector<std::string>{entries[0], entries[0]}));
}

TEST_F(TrackImportTest, AddFolderWhoseNumbersClashOrdersByNameAndCountsWhatIsNotAudio)
{
    RunResult r = RunQshost({"tracks", P(), "0", "add-folder", F("album")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string album = F("album");
    // "2 untagged" takes 2 from its name and so shares disc 1, track 2 with "disc1 second": the numbers
    // cannot tell the order, and the names do.
    EXPECT_EQ(Entries(), (std::vector<std::string>{
                             album + "/2 untagged.mp3|2 untagged||",
                             album + "/10 untagged.mp3|10 untagged||",
                             album + "/disc1 first.mp3|D1T1||",
                             album + "/disc1 second.mp3|D1T2||",
                             album + "/disc2 first.mp3|D2T1||",
                         }));
    // notes.txt is counted, not named; hidden files are not looked at.
    EXPECT_EQ(r.err, "tracks add-folder: passed over 1 file that is not audio\n");
}

TEST_F(TrackImportTest, AddFolderRecursiveTakesEachFolderInTurn)
{
    ASSERT_EQ(RunQshost({"tracks", P(), "0", "add-folder", F("album"), "--recursive"}).status, 0);
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0], F("album") + "/2 untagged.mp3|2 untagged||");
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
    fs::path covers = "covers";
    // #EXTINF's title wins over the tags; the cover still comes from them.
    ExpectEntryWithCover(entries[0], "music/a.mp3", "Given Title", covers, "cover.jpg", "jpg", m_temp.Root());
    ExpectEntryWithCover(entries[1], "music/b.flac", "Lossless - Quartet", covers, "cover.png", "png",
                         m_temp.Root());
    EXPECT_EQ(entries[2], "https://example.com/media/My%20Song.mp3?x=1|My Song||");
    EXPECT_EQ(entries[3], "http://radio.example/stream|Radio Named||");
    EXPECT_EQ(r.err, "tracks import: passed over /nowhere/missing.mp3: cannot be read\n");
}

TEST_F(TrackImportTest, ImportTakesFileAddressesAsLocalFiles)
{
    Copy(F("untagged track.mp3"), "music/with space.mp3");
    m_temp.Write("list.m3u", "file://" + T("music/with%20space.mp3") + "\nfile://localhost" +
                                 T("music/with%20space.mp3") + "\nfile://otherhost/x.mp3\n");
    RunResult r = RunQshost({"tracks", P(), "0", "import", T("list.m3u"), "--allow-duplicates"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string entry = "music/with space.mp3|with space||";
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
    ASSERT_EQ(RunQshost({"tracks", P(), "0", "import", T("music/u.m3u8"), "--allow-duplicates"}).status, 0);
    ASSERT_EQ(RunQshost({"tracks", P(), "0", "import", T("music/w.m3u"), "--allow-duplicates"}).status, 0);
    std::string file = "music/Gr\xC3\xBC\xC3\x9F"
                       "e.mp3";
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
    RunResult r = RunQshost({"tracks", P(), "0", "import", T("music/list.pls")});
    ASSERT_EQ(r.status, 0) << r.err;
    // File3 names c.ogg again: added once.
    EXPECT_NE(r.err.find("skipped 1 file already in the playlist"), std::string::npos) << r.err;
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "http://example.org/one.mp3|one||");
    ExpectEntryWithCover(entries[1], "music/c.ogg", "Second", "covers", "cover.jpg", "jpg", m_temp.Root());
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
        // Passed over with a line, and then nothing is left to add.
        {{"tracks", p, "0", "add-files", T("odd/a|b.mp3")}, T("odd/a|b.mp3") + ": its name holds '|'"},
        {{"tracks", p, "0", "add-folder", T("odd")}, T("odd/a|b.mp3")},
        {{"tracks", p, "0", "add-files", T("absent.mp3")}, T("absent.mp3") + ": cannot be read"},
        {{"tracks", p, "0", "add-files", F("id3v2.mp3"), T("absent.mp3")},
         T("absent.mp3") + ": cannot be read"},
        {{"tracks", p, "0", "add-files", F("not-audio.mp3")},
         F("not-audio.mp3") + ": not an audio file; nothing"},
        {{"tracks", p, "0", "add-files", F("not-audio.mp3"), F("cover.jpg")},
         F("not-audio.mp3") + ": not an audio file (and 1 more); nothing was added"},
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
        {{"tracks", p, "0", "list", "--dry-run"}, "unknown option --dry-run"},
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

// The collection that make-fixtures.sh lays out as real ones are: Artist/Album/NN Title.ext, covers
// beside the files, other programs' files, a playlist.
TEST_F(TrackImportTest, ACollectionComesInInAlbumOrderWithFolderCoversAndOneLineForEachProblem)
{
    const std::string c = F("collection");
    RunResult r = RunQshost({"tracks", P(), "0", "add-folder", c, "--recursive"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> entries = Entries();
    struct Expected
    {
        std::string file, title, picture; // picture: the fixture whose bytes the cover holds, or empty
    };
    // Folders case-insensitively and by number value; in a folder by track number, "03 - x" numbered
    // by its name; the two discs without disc tags clash (1, 2, 1, 2) and go by name.
    const Expected expected[] = {
        {"abba/01 Waterloo.mp3", "Waterloo - ABBA", ""},
        {"Artist A/Album One/01 - Intro.mp3", "Intro - Artist A", "cover.jpg"},
        {"Artist A/Album One/02 - Second.mp3", "Second - Artist A", "cover.jpg"},
        {"Artist A/Album One/03 - x.mp3", "03 - x", "cover.jpg"},
        // Its own embedded picture before the folder's; several artists joined.
        {"Artist B/Album Two/01 - Intro.mp3", "Intro - Alice Ray, Bob Stone", "cover.jpg"},
        // A title holding "|" gives way to the file name; FRONT.JPEG holds a PNG.
        {"Artist B/Album Two/02 bar.mp3", "02 bar", "cover.png"},
        {"Artist B/Album Two/03 info.wav", "Wave Title - Wave Artist", "cover.png"},
        {"Artist B/Album Two/04 aiff.aiff", "Aiff Song", "cover.png"},
        {"Beatles/Two Discs/1-01 a.mp3", "A", ""},
        {"Beatles/Two Discs/1-02 b.mp3", "B", ""},
        {"Beatles/Two Discs/2-01 c.mp3", "C", ""},
        {"Beatles/Two Discs/2-02 d.mp3", "D", ""},
        {"Box/Disc 2/y.mp3", "y", ""},
        {"Box/Disc 10/x.mp3", "x", ""},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(expected[i].file);
        if (expected[i].picture.empty())
            EXPECT_EQ(entries[i], c + "/" + expected[i].file + "|" + expected[i].title + "||");
        else
            ExpectEntryWithCover(entries[i], c + "/" + expected[i].file, expected[i].title, "covers",
                                 expected[i].picture, expected[i].picture.substr(6), m_temp.Root());
    }
    // Pictures, desktop.ini, the log, the CUE sheet and the playlist are counted in one line.
    EXPECT_EQ(r.err,
              "tracks add-folder: " + c +
                  "/Artist B/Album Two/02 bar.mp3: its title holds '|', which separates the fields of a "
                  "track; the file name is the title\n"
                  "tracks add-folder: " +
                  c + "/Artist B/Album Two/04 aiff.aiff: AIFF: browsers do not play it\n" +
                  "tracks add-folder: passed over 7 files that are not audio\n" + "tracks add-folder: " + c +
                  "/Artist A/Album One/01 - Intro.mp3 and " + c +
                  "/Artist B/Album Two/01 - Intro.mp3 would be published under one name, 01 - Intro.mp3; "
                  "both entries would play one file\n");

    // The same folder again adds nothing and says so; --strict refuses the AIFF file.
    RunResult again = RunQshost({"tracks", P(), "0", "add-folder", c, "--recursive"});
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.err.find("skipped 14 files already in the playlist"), std::string::npos) << again.err;
    EXPECT_EQ(Entries(), entries);
    Refused(
        {"tracks", P(), "0", "add-folder", c + "/Artist B", "--recursive", "--strict", "--allow-duplicates"},
        "04 aiff.aiff: AIFF: browsers do not play it; --strict");

    // Published: every file and cover is there; the one warning is the name both intros share.
    RunResult published =
        RunQshost({"publish", P(), T("site"), "--folder", "mp3=media", "--folder", "wav=media", "--folder",
                   "aiff=media", "--folder", "jpg=images", "--folder", "png=images"});
    ASSERT_EQ(published.status, 0) << published.err;
    EXPECT_TRUE(fs::exists(T("site/media/03 info.wav"))) << published.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(T("site/images")), fs::directory_iterator()), 2);
    EXPECT_EQ(std::count(published.err.begin(), published.err.end(), '\n'), 1) << published.err;
}

TEST_F(TrackImportTest, AddFilesPassesOverWhatIsNotAudioAndReportsFormatsBrowsersDoNotPlay)
{
    RunResult r = RunQshost({"tracks", P(), "0", "add-files", F("alac.m4a"), F("tagged.aiff"), F("info.wav"),
                             F("two-artists.mp3"), F("artist-only.mp3"), F("cover.jpg")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 5u);
    // No titles of its own: the ALAC file's name.
    const std::pair<const char*, const char*> titles[] = {
        {"alac.m4a", "alac"},
        {"tagged.aiff", "Aiff Song - Aiff Band"},
        {"info.wav", "Wave Title - Wave Artist"},
        {"two-artists.mp3", "Duet - Alice Ray, Bob Stone"},
        {"artist-only.mp3", "artist-only - Solo"},
    };
    for (size_t i = 0; i < entries.size(); ++i)
        ExpectEntryWithCover(entries[i], F(titles[i].first), titles[i].second, "covers", "cover.jpg", "jpg",
                             m_temp.Root());
    EXPECT_EQ(r.err, "tracks add-files: " + F("alac.m4a") + ": ALAC: browsers do not play it\n" +
                         "tracks add-files: " + F("tagged.aiff") + ": AIFF: browsers do not play it\n" +
                         "tracks add-files: passed over " + F("cover.jpg") + ": not an audio file\n");
    Refused({"tracks", P(), "0", "add-files", F("info.wav"), F("alac.m4a"), "--strict"},
            F("alac.m4a") + ": ALAC: browsers do not play it; --strict");
}

TEST_F(TrackImportTest, ImportReadsXspfRefusesCueSheetsAndNamesWindowsPaths)
{
    const std::string c = F("collection");
    RunResult dry = RunQshost({"tracks", P(), "0", "import", c + "/Playlists/mix.xspf", "--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(Entries(), std::vector<std::string>{}) << "a dry run saves nothing";
    EXPECT_FALSE(fs::exists(T("covers")));
    std::string covers = (m_temp.Root() / "covers").string();
    RunResult r = RunQshost({"tracks", P(), "0", "import", c + "/Playlists/mix.xspf"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    // The playlist's title and creator; its image before the file's folder (none here).
    ExpectEntryWithCover(entries[0], c + "/Artist B/Album Two/01 - Intro.mp3", "Opening &amp; Closing - Ray",
                         "covers", "cover.jpg", "jpg", m_temp.Root());
    EXPECT_EQ(entries[1], "https://radio.example/live|Live||");
    ExpectEntryWithCover(entries[2], c + "/abba/01 Waterloo.mp3", "Waterloo - ABBA", "covers", "cover.png",
                         "png", m_temp.Root());
    EXPECT_EQ(r.err,
              "tracks import: passed over a Windows path, not found here: C:\\Users\\me\\Music\\gone.mp3\n");
    // The dry run printed what was then added: file, title and cover, tab-separated.
    std::string firstCover = entries[0].substr(entries[0].rfind('|', entries[0].size() - 2) + 1);
    firstCover.pop_back();
    EXPECT_EQ(dry.out.substr(0, dry.out.find('\n')),
              c + "/Artist B/Album Two/01 - Intro.mp3\tOpening &amp; Closing - Ray\t" +
                  (m_temp.Root() / firstCover).string());
    EXPECT_EQ(std::count(dry.out.begin(), dry.out.end(), '\n'), 3);

    m_temp.Write("lists/bar.m3u", "#EXTINF:1,A|B\n" + F("id3v2.mp3") + "\n");
    RunResult bar = RunQshost({"tracks", P(), "0", "import", T("lists/bar.m3u")});
    ASSERT_EQ(bar.status, 0) << bar.err;
    EXPECT_EQ(Entries().back().rfind(F("id3v2.mp3") + "|id3v2|", 0), 0u) << Entries().back();
    EXPECT_NE(bar.err.find("its title holds '|'"), std::string::npos) << bar.err;
    Refused({"tracks", P(), "0", "import", c + "/Artist A/Album One/album.cue"}, "is a CUE sheet");

    // Windows paths in the forms playlists hold them, each named as such.
    m_temp.Write("lists/windows.m3u", "C:\\Music\\a.mp3\nd:/Music/b.mp3\n\\\\server\\share\\c.mp3\n"
                                      "file:///C:/Music/d%20e.mp3\n" +
                                          F("vorbis.flac") + "\n");
    RunResult windows = RunQshost({"tracks", P(), "0", "import", T("lists/windows.m3u"), "--dry-run"});
    ASSERT_EQ(windows.status, 0) << windows.err;
    EXPECT_EQ(windows.err,
              "tracks import: passed over a Windows path, not found here: C:\\Music\\a.mp3\n"
              "tracks import: passed over a Windows path, not found here: d:/Music/b.mp3\n"
              "tracks import: passed over a Windows path, not found here: \\\\server\\share\\c.mp3\n"
              "tracks import: passed over file:///C:/Music/d%20e.mp3: a Windows path, not found here: "
              "C:/Music/d e.mp3\n");
}

TEST_F(TrackImportTest, AMovedProjectFolderPublishesCompleteAndAnOldAbsoluteProjectStillWorks)
{
    Copy(F("id3v2.mp3"), "proj/music/a.mp3");
    Copy(F("untagged track.mp3"), "proj/music/b.mp3");
    Copy(F("cover.png"), "proj/music/folder.png");
    Copy(F("vorbis.ogg"), "proj/old/old.ogg");
    Ok({"new", T("proj/p.qsp")});
    Ok({"tracks", T("proj/p.qsp"), "0", "clear"});
    // An entry as projects were written before: absolute, into the project's folder.
    const std::string old = T("proj/old/old.ogg") + "|Old|" + T("proj/music/folder.png") + "|";
    Ok({"tracks", T("proj/p.qsp"), "0", "add", T("proj/old/old.ogg"), "Old", T("proj/music/folder.png")});
    ASSERT_EQ(RunQshost({"tracks", T("proj/p.qsp"), "0", "add-folder", T("proj/music")}).status, 0);
    fs::copy(T("proj"), T("moved"), fs::copy_options::recursive);
    // What the copy publishes is its own: the original's imported files and covers are gone.
    fs::remove(T("proj/music/a.mp3"));
    fs::remove(T("proj/music/b.mp3"));
    fs::remove_all(T("proj/covers"));
    RunResult list = RunQshost({"tracks", T("moved/p.qsp"), "0", "list"});
    ASSERT_EQ(list.status, 0);
    std::vector<std::string> lines;
    for (size_t start = 0; start < list.out.size(); start = list.out.find('\n', start) + 1)
        lines.push_back(list.out.substr(start, list.out.find('\n', start) - start));
    ASSERT_EQ(lines.size(), 3u) << list.out;
    EXPECT_EQ(lines[0], "0\t" + old);
    EXPECT_EQ(lines[1].rfind("1\tmusic/a.mp3|Song One - The Band|covers/", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("2\tmusic/b.mp3|b|covers/", 0), 0u) << lines[2];
    // Run from elsewhere: relative entries follow the project's folder, not the working folder.
    fs::create_directories(T("elsewhere"));
    RunResult published =
        RunQshost({"publish", T("moved/p.qsp"), T("site"), "--folder", "mp3=media", "--folder", "ogg=media",
                   "--folder", "jpg=images", "--folder", "png=images"},
                  T("elsewhere"));
    ASSERT_EQ(published.status, 0) << published.err;
    EXPECT_EQ(published.err, "");
    EXPECT_EQ(TempFolder::Read(T("site/media/a.mp3")), TempFolder::Read(F("id3v2.mp3")));
    EXPECT_EQ(TempFolder::Read(T("site/media/b.mp3")), TempFolder::Read(F("untagged track.mp3")));
    EXPECT_EQ(TempFolder::Read(T("site/media/old.ogg")), TempFolder::Read(F("vorbis.ogg")));
    // a.mp3's own cover (JPEG) and the folder's (PNG) for b.mp3 and the old entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(T("site/images")), fs::directory_iterator()), 3);
    // Saving again keeps the entries as they were stored.
    Ok({"set", T("moved/p.qsp"), "0", "m_nFontSize", "12"});
    Ok({"set", T("moved/p.qsp"), "0", "m_nFontSize", "12"});
    EXPECT_EQ(RunQshost({"tracks", T("moved/p.qsp"), "0", "list"}).out, list.out);
}

// Titles made from outside text (a playlist's, a file name, a decoded address) are escaped so that the
// page shows them as written; an address from a playlist cannot leave its attribute. A title the author
// types stays the author's markup.
TEST_F(TrackImportTest, OutsideTextBecomesTextAndAddressesStayInTheirAttribute)
{
    const std::string script = "<img src=x onerror=alert(1)>";
    const std::string escaped = "&lt;img src=x onerror=alert(1)&gt;";
    Copy(F("untagged track.mp3"), "music/a.mp3");
    // Away from the fixtures' folder covers.
    Copy(F("markup-tags.mp3"), "tagged/markup-tags.mp3");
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
    // Files inside the project's folder are listed relative to it.
    const std::string p = P(), a = "music/a.mp3";
    const Case cases[] = {
        {{"add-files", T("tagged/markup-tags.mp3")},
         {"tagged/markup-tags.mp3|" + escaped + " - R&amp;B &amp;amp; Soul||"}},
        {{"import", T("extinf.m3u"), "--allow-duplicates"},
         {a + "|" + escaped + "||", a + "|x&lt;/li&gt;&lt;li&gt;y||"}},
        {{"import", T("titles.pls")}, {a + "|" + escaped + "||"}},
        {{"add-folder", T("folder")},
         {"folder/Live <Remastered>.mp3|Live &lt;Remastered&gt;||",
          "folder/R&B &amp; Soul 'x'.mp3|R&amp;B &amp;amp; Soul &#39;x&#39;||"}},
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

// What the XSPF reader takes from the XML, seen through --dry-run (FILE, TITLE, cover).
TEST_F(TrackImportTest, XspfTracksAreReadFromTheirOwnElementsOnly)
{
    Copy(F("untagged track.mp3"), "music/with space.mp3");
    const std::string head =
        "<?xml version=\"1.0\"?>\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"
        "<trackList>";
    struct Case
    {
        const char* name;
        std::string body;
        std::string out;
    };
    const Case cases[] = {
        {"references",
         "<track><location>http://e.com/a.mp3</location><title>R&amp;B &#233;&#xE9; &lt;x&gt;</title>"
         "</track>",
         "http://e.com/a.mp3\tR&amp;B \xC3\xA9\xC3\xA9 &lt;x&gt;\t\n"},
        {"cdata and creator",
         "<track><location>http://e.com/a.mp3</location><title><![CDATA[<b>]]></title><creator>Ray</creator>"
         "</track>",
         "http://e.com/a.mp3\t&lt;b&gt; - Ray\t\n"},
        // An extension's title is not the track's; the first location counts; a track without one is
        // left out.
        {"own children only",
         "<track><extension "
         "application=\"x\"><title>No</title></extension><location>http://e.com/1.mp3</location>"
         "<location>http://e.com/2.mp3</location><title>Yes</title></track><track><title>Empty</title></"
         "track>",
         "http://e.com/1.mp3\tYes\t\n"},
        {"prefixed names",
         "<x:track xmlns:x=\"http://xspf.org/ns/0/\"><x:location>http://e.com/p.mp3</x:location>"
         "</x:track>",
         "http://e.com/p.mp3\tp\t\n"},
        // The document's own entities are not expanded.
        {"doctype entity", "<track><location>http://e.com/e.mp3</location><title>&e;</title></track>",
         "http://e.com/e.mp3\t&amp;e;\t\n"},
        // Reading ends at the fault, with what came before it.
        {"cut short",
         "<track><location>http://e.com/ok.mp3</location></track><track><location>http://e.com/cut.mp3</"
         "location>"
         "<title>Cut",
         "http://e.com/ok.mp3\tok\t\n"},
        // The track's image: a web address kept inside its attribute; another scheme passed over.
        {"web image",
         "<track><location>http://e.com/i.mp3</location><image>https://e.com/c d.jpg\"</image></track>",
         "http://e.com/i.mp3\ti\thttps://e.com/c%20d.jpg%22\n"},
        {"script image",
         "<track><location>http://e.com/j.mp3</location><image>javascript:alert(1)</image></track>",
         "http://e.com/j.mp3\tj\t\n"},
        // A relative location is a URI: percent-decoded, found from the playlist's folder.
        {"relative URI", "<track><location>music/with%20space.mp3</location></track>",
         T("music/with space.mp3") + "\twith space\t\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_temp.Write("list.xspf", head + c.body + "</trackList></playlist>");
        RunResult r = RunQshost({"tracks", P(), "0", "import", T("list.xspf"), "--dry-run"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        if (std::string(c.name) == "script image")
        {
            EXPECT_EQ(
                r.err,
                "tracks import: passed over the image javascript:alert(1): not an http or https address\n");
        }
    }
    // Found from its content under another name.
    m_temp.Write("exported.txt", head + cases[0].body + "</trackList></playlist>");
    EXPECT_EQ(RunQshost({"tracks", P(), "0", "import", T("exported.txt"), "--dry-run"}).out, cases[0].out);
    EXPECT_EQ(Entries(), std::vector<std::string>{});
}

// Progress is for a person at a terminal: shown there, updated in place and ended with a line end;
// the runs above (stderr a pipe) show none.
TEST_F(TrackImportTest, ProgressIsShownOnATerminalOnly)
{
    int terminal = -1;
    pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        execl(QSHOST_PATH, QSHOST_PATH, "tracks", P().c_str(), "0", "add-folder", F("album").c_str(),
              "--recursive", static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string seen;
    char buffer[4096];
    for (;;)
    {
        ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break; // EIO once the child has closed the terminal
        seen.append(buffer, size_t(n));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
    // Six audio files in album/ and sub/ (the hidden one is not looked at).
    EXPECT_NE(seen.find("\r\x1b[Ktracks add-folder: read 0 of 6 files"), std::string::npos) << seen;
    EXPECT_NE(seen.find("read 6 of 6 files\r\n"), std::string::npos) << seen;
    EXPECT_EQ(Entries().size(), 6u);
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
    // Inside the project's folder: stored relative to it.
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"music/AC\\DC - Back in Black.mp3|AC\\DC - Back in Black||"}));
    EXPECT_EQ(folder.err, "tracks add-folder: passed over " + trap + ": not an audio file\n");
    // Named on its own, the empty file is what is read, and refused, never the tagged private file.
    Refused({"tracks", P(), "0", "add-files", trap}, trap + ": not an audio file");
    // A playlist's entry is the file of exactly its name when there is one; only when there is none
    // do its backslashes separate, as Windows players write them.
    m_temp.Write("music/list.m3u", "AC\\DC - Back in Black.mp3\nart\\..\\..\\private\\secret.mp3\n");
    RunResult list = RunQshost({"tracks", P(), "0", "import", T("music/list.m3u"), "--allow-duplicates"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(Entries().back(), "music/AC\\DC - Back in Black.mp3|AC\\DC - Back in Black||");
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
