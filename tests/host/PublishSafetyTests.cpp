// Publishing with the built qshost when the disk, the output folder or the project is not as it should
// be: failed writes reported, links never written through, the project's problems warned about (and
// failing the run with --strict), valid UTF-8 out, and every text kept inside its part of the page.
#include "tests/host/BlockBytes.h"
#include "tests/host/QshostRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sys/stat.h>

using namespace jktest;

namespace
{
// Counts line ends, so a last line that lacks its newline is not counted; the tests expect 1 for a
// message that is one finished line.
size_t Lines(const std::string& text)
{
    return Occurrences(text, "\n");
}

// Well-formed UTF-8 as the page declares it: no surrogates, no overlong forms, nothing past U+10FFFF.
bool IsValidUtf8(const std::string& text)
{
    // The loop header has no step: i moves on by n at the end of the body, so each turn starts
    // where a lead byte must stand.
    for (size_t i = 0; i < text.size();)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length of the sequence: 0xEF >> 4 is 14, so
        // three bytes. A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up matches no form
        // and gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // Checked before the continuation bytes are read: a sequence cut off by the end of the
        // text is refused here, which keeps text[i + k] below in range.
        if (n == 0 || i + n > text.size())
            return false;
        // The lead byte keeps 7, 5, 4 or 3 payload bits, and each continuation byte adds six. EF
        // BF BD goes from 0xF to 0x3FF to 0xFFFD, the replacement character.
        uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < n; ++k)
        {
            unsigned char d = static_cast<unsigned char>(text[i + k]);
            // A continuation byte has 10 as its top two bits; anything else means that the
            // sequence broke off early.
            if ((d >> 6) != 2)
                return false;
            cp = cp << 6 | (d & 0x3F);
        }
        // Indexed by the length n: the least code point that needs that many bytes. C0 80 decodes
        // to 0 with n = 2, below 0x80, and so is overlong. Entry 0 is not reached, since n == 0
        // has already returned.
        static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // The upper bound is needed because a four-byte form can hold values up to 0x1FFFFF. The
        // surrogate range must be excluded by value, as ED A0 80 is well formed bit by bit and
        // decodes to 0xD800.
        if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    // An empty text also ends up here and counts as valid, so a caller must check separately that
    // there was any output.
    return true;
}

// Gives a test its own folder with source files and a project p.qsp whose element 0 has no tracks.
// A test adds tracks with Track, publishes into site and then inspects the exit status, the
// messages and the files. SetUp does not make the site folder, so a test can tell whether a run
// created it.
class PublishSafetyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Well above the 65536-byte limit used below, so a write of this file is stopped partway
        // through.
        m_temp.Write("src/big.mp3", std::string(200000, 'b'));
        m_temp.Write("src/song.mp3", "song audio");
        m_temp.Write("src/cover.jpg", "cover image");
        // Shares its file name, but not its bytes, with src/song.mp3, so both tracks claim the
        // same place in the site.
        m_temp.Write("other/song.mp3", "another song");
        // Has no mp3 ending, so the mp3=media folder does not apply to it and it would land beside
        // the page, under the page's own name.
        m_temp.Write("src/index.html", "<p>not the page</p>");
        fs::create_directories(m_temp / "outside");
        ASSERT_EQ(RunQshost({"new", P()}).status, 0);
        // Starts from an empty list so that the first Track call makes track 0, the number that
        // the expected messages name.
        ASSERT_EQ(RunQshost({"tracks", P(), "0", "clear"}).status, 0);
    }
    std::string P() const { return (m_temp / "p.qsp").string(); }
    std::string Src(const char* name) const { return (m_temp / "src" / name).string(); }
    std::string Site(const char* name = "") const
    {
        // Without a name the result ends in a slash: appending an empty path adds one and
        // normalising keeps it.
        return (m_temp / "site" / name).lexically_normal().string();
    }
    // Appends to element 0, so the order of calls is the order of the tracks. An empty image
    // leaves the argument out altogether. A failed ASSERT in here marks the test as failed but
    // returns from this helper alone; the calling test runs on.
    void Track(const std::string& file, const std::string& image = std::string(), const char* title = "Title")
    {
        std::vector<std::string> args{"tracks", P(), "0", "add", file, title};
        if (!image.empty())
            args.push_back(image);
        RunResult r = RunQshost(args);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // Returns the result unchecked, because many callers expect the publish to fail. The extra
    // options go after the fixed ones.
    RunResult Publish(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args{"publish", P(), Site(), "--folder", "mp3=media", "--folder", "js=js"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunQshost(args);
    }
    // Names below the site that a write left under a temporary name.
    std::vector<std::string> Temporaries() const
    {
        std::vector<std::string> found;
        // A refused or failed publish may leave no site folder at all, and the directory iterator
        // would throw on a missing one.
        if (fs::exists(m_temp / "site"))
            for (const auto& item : fs::recursive_directory_iterator(m_temp / "site"))
                if (item.path().filename().string()[0] == '.')
                    found.push_back(item.path().string());
        return found;
    }

public:
    TempFolder m_temp;
};
} // namespace

TEST_F(PublishSafetyTest, AFileThatCannotBeWrittenFailsThePublishAndTheSiteKeepsItsPage)
{
    struct Case
    {
        const char* name;
        bool publishedBefore;    // a complete earlier site is there, whose files must not pass for new
        const char* fileInPlace; // a file standing where a folder must be made, or nothing
        unsigned long fileLimit; // 0: none
        const char* names;       // the file the error names
        const char* more;        // how many more it counts, or nothing
        const char* reason;      // the system's words for the first failure
    };
    // Both tracks go to media, so the blocked folder fails two files: the error names big.mp3 and
    // counts song.mp3 as the one more. The cover has no folder of its own and is not affected.
    // Under the size limit big.mp3, at 200000 bytes, is the one failure expected, hence no count.
    const Case cases[] = {
        {"file in the folder's place", false, "site/media", 0, "media/big.mp3", " (and 1 more)",
         "Not a directory"},
        // A quota reached in the middle of the large file.
        {"file-size limit", false, nullptr, 65536, "media/big.mp3", nullptr, "File too large"},
        // The earlier copy stays whole but is stale (its source changed since), so only the check
        // that the copy was made now tells.
        {"file-size limit over an earlier site", true, nullptr, 65536, "media/big.mp3", nullptr,
         "File too large"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one project and one site. Both are emptied here, since Track appends and
        // an earlier case's files would otherwise still be in place.
        fs::remove_all(m_temp / "site");
        ASSERT_EQ(RunQshost({"tracks", P(), "0", "clear"}).status, 0);
        // Added before song.mp3 because the error names the first failure.
        Track(Src("big.mp3"), Src("cover.jpg"));
        Track(Src("song.mp3"));
        std::string earlierPage;
        if (c.publishedBefore)
        {
            ASSERT_EQ(Publish().status, 0);
            earlierPage = TempFolder::Read(m_temp / "site/index.html");
            // Makes the page of the next publish differ from the earlier one; with equal pages,
            // the comparison below could not show that the old page was kept.
            ASSERT_EQ(RunQshost({"set", P(), "0", "m_nFontSize", "31"}).status, 0);
            // New bytes of the same size and a later time: the published copy no longer matches.
            auto time = fs::last_write_time(m_temp / "src/big.mp3");
            m_temp.Write("src/big.mp3", std::string(200000, 'c'));
            // The time is set by hand because two writes in quick succession could carry the same
            // stamp, and with the size unchanged at 200000 the time is what tells the copies
            // apart.
            fs::last_write_time(m_temp / "src/big.mp3", time + std::chrono::seconds(1));
        }
        if (c.fileInPlace)
            m_temp.Write(c.fileInPlace, "x");
        std::vector<std::string> args{"publish", P(), Site(), "--folder", "mp3=media", "--folder", "js=js"};
        // The limit applies to this run alone; the earlier publish above ran without it and so
        // left a complete site.
        RunResult r = c.fileLimit ? RunQshostWithFileLimit(args, c.fileLimit) : RunQshost(args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        // The full path, the fixed words and the system's reason are sought as one string, so a
        // reason reported for another file does not pass.
        EXPECT_NE(r.err.find(Site(c.names) + " could not be written: " + c.reason), std::string::npos)
            << r.err;
        if (c.more)
            EXPECT_NE(r.err.find(c.more), std::string::npos) << r.err;
        else
            EXPECT_EQ(r.err.find("more"), std::string::npos) << r.err;
        if (c.publishedBefore)
            EXPECT_EQ(TempFolder::Read(m_temp / "site/index.html"), earlierPage);
        else
            EXPECT_FALSE(fs::exists(m_temp / "site/index.html")) << "a page would point at missing files";
        // The message after << is evaluated just when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(Temporaries().empty()) << Temporaries().front();
    }
}

TEST_F(PublishSafetyTest, LinksInTheSiteAreReplacedOrRefusedNeverWrittenThrough)
{
    Track(Src("song.mp3"), Src("cover.jpg"));
    struct Case
    {
        const char* link;   // below the site
        const char* target; // relative to the link's folder
        int status;
    };
    // A link in the place of a file is replaced by a real file and the publish succeeds. A link in
    // the place of a folder is refused when it leads outside and followed when it stays inside.
    // Targets count from the link's own folder: from site/media, ../../outside/v1 climbs two
    // levels to reach outside/v1.
    const Case cases[] = {
        {"media/song.mp3", "../../outside/v1", 0},
        {"js/jukelet.min.js", "../../outside/v2", 0},
        {"index.html", "../outside/v3", 0},
        {"media", "../outside", 2},
        {"js", "../outside", 2},
        // A link that stays inside the site is the author's own arrangement.
        {"media", "store", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.link);
        // Removing the tree deletes the links themselves and does not follow them; outside is then
        // rebuilt separately so that each case starts with the same three files.
        fs::remove_all(m_temp / "site");
        fs::remove_all(m_temp / "outside");
        fs::create_directories(m_temp / "outside");
        m_temp.Write("outside/v1", "outside one");
        m_temp.Write("outside/v2", "outside two");
        m_temp.Write("outside/v3", "outside three");
        fs::path link = m_temp / "site" / c.link;
        fs::create_directories(link.parent_path());
        // The folder must exist before the publish, or the link to it would dangle instead of
        // staying inside the site.
        if (std::string(c.target) == "store")
            fs::create_directories(m_temp / "site/store");
        fs::create_symlink(c.target, link);
        RunResult r = Publish();
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(TempFolder::Read(m_temp / "outside/v1"), "outside one");
        EXPECT_EQ(TempFolder::Read(m_temp / "outside/v2"), "outside two");
        EXPECT_EQ(TempFolder::Read(m_temp / "outside/v3"), "outside three");
        // The three comparisons above catch an overwritten file; the count catches a new one, such
        // as song.mp3 arriving through a media link that was followed.
        size_t outside = 0;
        for (auto it = fs::directory_iterator(m_temp / "outside"); it != fs::directory_iterator(); ++it)
            ++outside;
        EXPECT_EQ(outside, 3u) << "nothing new outside the site";
        if (c.status == 0)
        {
            // Reading follows links, so this holds both for a real media folder and for the one
            // that is a link to store.
            EXPECT_EQ(TempFolder::Read(m_temp / "site/media/song.mp3"), "song audio");
            // symlink_status looks at the entry itself, so a page still reached through a link
            // fails here even if its text is right.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_temp / "site/index.html")));
        }
        else
        {
            EXPECT_NE(r.err.find("is a link leading outside the site"), std::string::npos) << r.err;
            EXPECT_FALSE(fs::exists(m_temp / "site/index.html"));
        }
    }
}

TEST_F(PublishSafetyTest, TheProjectsProblemsAreWarningsAndFailTheRunWithStrict)
{
    ASSERT_EQ(::mkfifo(Src("pipe.mp3").c_str(), 0600), 0);
    // A folder with the ending of a track: its name raises no objection, so what is reported must
    // be its kind.
    fs::create_directories(m_temp / "src/folder.mp3");
    struct Case
    {
        const char* name;
        // The loop below reads two entries at a time, so the list must have an even length; an
        // empty second entry means no cover.
        std::vector<std::string> tracks; // FILE and IMAGE pairs
        std::string says;
        std::vector<std::string> options = {};
    };
    const Case cases[] = {
        {"missing source",
         {Src("gone.mp3"), ""},
         "element 0, track 0: the file " + Src("gone.mp3") + " is missing"},
        {"missing cover", {Src("song.mp3"), Src("gone.jpg")}, "element 0, track 0 (cover): the file"},
        {"folder", {Src("folder.mp3"), ""}, "is a folder, not a file"},
        // A FIFO without a writer: passed over at once instead of waited on forever.
        {"fifo", {Src("pipe.mp3"), ""}, "is not a regular file"},
        {"same name",
         {Src("song.mp3"), "", (m_temp / "other/song.mp3").string(), ""},
         "element 0, track 0 and element 0, track 1: "},
        {"lands on the page", {Src("index.html"), ""}, "would land on the page"},
        // The page would address site/assets/media/song.mp3; the file goes to site/media/.
        {"shared prefix without a root",
         {Src("song.mp3"), ""},
         "--shared assets/ without --root: the page addresses its media below assets/",
         {"--shared", "assets/"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(RunQshost({"tracks", P(), "0", "clear"}).status, 0);
        for (size_t i = 0; i < c.tracks.size(); i += 2)
            Track(c.tracks[i], c.tracks[i + 1]);

        fs::remove_all(m_temp / "site");
        std::vector<std::string> strictOptions = c.options;
        strictOptions.push_back("--strict");
        // The strict run comes first, while there is no site: that the folder is still missing
        // afterwards proves that nothing was written. The plain run after it does create the site.
        RunResult strict = Publish(strictOptions);
        EXPECT_EQ(strict.status, 1) << strict.err;
        EXPECT_NE(strict.err.find(c.says), std::string::npos) << strict.err;
        EXPECT_NE(strict.err.find("with --strict; nothing was written"), std::string::npos) << strict.err;
        EXPECT_FALSE(fs::exists(m_temp / "site"));

        // The same problem without --strict costs one warning line and leaves the status at 0.
        RunResult r = Publish(c.options);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("warning: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Matters most for the track named index.html: its file begins with <p>, so the page would
        // fail here if the track had taken its place.
        EXPECT_EQ(TempFolder::Read(m_temp / "site/index.html").rfind("<!DOCTYPE html>", 0), 0u)
            << "the page stays the page";
    }
}

TEST_F(PublishSafetyTest, NeitherThePageNorAFileReplacesTheProject)
{
    fs::create_directories(m_temp / "self");
    // Puts a project under the very name that the page will take when self is the output folder.
    // It is copied before the track is added below, so the copy has no tracks.
    fs::copy_file(P(), m_temp / "self/index.html");
    // With the temporary folder itself as the output, this track would be copied to p.qsp there,
    // which is the project being published.
    m_temp.Write("src/p.qsp", "a track that bears the project's name");
    Track(Src("p.qsp"));
    std::string project = TempFolder::Read(P());
    struct Case
    {
        std::vector<std::string> args;
        std::string project;
        const char* says;
    };
    const Case cases[] = {
        {{"publish", (m_temp / "self/index.html").string(), (m_temp / "self").string()},
         (m_temp / "self/index.html").string(),
         "would replace the project"},
        {{"publish", P(), m_temp.Root().string()}, P(), "would be published over the project"},
    };
    for (const Case& c : cases)
    {
        std::string before = TempFolder::Read(c.project);
        RunResult r = RunQshost(c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The bytes are compared as well as the status, since an error given after the project was
        // overwritten would come too late.
        EXPECT_EQ(TempFolder::Read(c.project), before);
    }
    // The second case would have put its page here, so the refusal must come before the page and
    // not just before the track.
    EXPECT_FALSE(fs::exists(m_temp / "index.html"));
}

// The page goes to OUTDIR/index.html whatever stands there; a track or cover file of the project
// standing there is refused before anything is written, as the project itself is.
TEST_F(PublishSafetyTest, AFileOfTheProjectWhereThePageGoesIsNeverReplaced)
{
    struct Case
    {
        bool cover;
        const char* content;
    };
    const Case cases[] = {{false, "audio named as the page"}, {true, "a cover named as the page"}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(RunQshost({"tracks", P(), "0", "clear"}).status, 0);
        // Written before Track so that the path names an existing file; the same file is then both
        // a source of the project and the page's destination.
        m_temp.Write("site/index.html", c.content);
        if (c.cover)
            Track(Src("song.mp3"), Site("index.html"));
        else
            Track(Site("index.html"));
        RunResult r = Publish();
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("would be replaced by the page"), std::string::npos) << r.err;
        EXPECT_EQ(TempFolder::Read(Site("index.html")), c.content);
        // In the cover case song.mp3 is an ordinary track bound for media, so a missing folder
        // shows that the refusal came before any track was copied.
        EXPECT_FALSE(fs::exists(Site("media"))) << "nothing is written";
    }
}

TEST_F(PublishSafetyTest, LoneSurrogatesComeOutAsReplacementCharactersAndStayInTheBlock)
{
    // The @ marks the place of one UTF-16 unit that is swapped in the exported block below.
    Track(Src("song.mp3"), "", "Q@Z");
    std::string block = (m_temp / "block.bin").string();
    ASSERT_EQ(RunQshost({"export", P(), "0", block}).status, 0);
    std::string bytes = TempFolder::Read(block);
    // The length is given because the text contains zero bytes; without it the string would end
    // after the Q. The block stores each letter as two bytes, low byte first.
    size_t at = bytes.find(std::string("Q\0@\0Z\0", 6));
    ASSERT_NE(at, std::string::npos);
    // Skips the two bytes of Q and overwrites those of @. The length stays the same, so nothing
    // else in the block has to change. The Z that follows is no low surrogate, which leaves this
    // one without a partner.
    bytes.replace(at + 2, 2, std::string("\0\xD8", 2)); // a lone high surrogate, U+D800
    m_temp.Write("lone.bin", bytes);
    std::string lone = (m_temp / "lone.qsp").string();
    // Made without elements so that the imported block becomes element 0, which the commands below
    // address.
    ASSERT_EQ(RunQshost({"new", lone, "--elements", "0"}).status, 0);
    RunResult imported = RunQshost({"import", lone, (m_temp / "lone.bin").string()});
    ASSERT_EQ(imported.status, 0) << imported.err;

    // U+FFFD in UTF-8 between the two letters. The Z also ends the hex escape; a letter from A to
    // F there would be read as part of it.
    const std::string replaced = "Q\xEF\xBF\xBDZ";
    RunResult html = RunQshost({"emit", lone, "0", "html"});
    RunResult list = RunQshost({"tracks", lone, "0", "list"});
    RunResult page = RunQshost({"publish", lone, Site()});
    ASSERT_EQ(page.status, 0) << page.err;
    const std::pair<const char*, std::string> outputs[] = {
        {"emit", html.out},
        {"tracks list", list.out},
        {"page", TempFolder::Read(m_temp / "site/index.html")}};
    // Both checks are needed: dropping the unit would still give valid UTF-8, and the replacement
    // could appear in a text that is broken elsewhere.
    for (const auto& [name, text] : outputs)
    {
        EXPECT_TRUE(IsValidUtf8(text)) << name;
        EXPECT_NE(text.find(replaced), std::string::npos) << name;
    }
    ASSERT_EQ(RunQshost({"export", lone, "0", block}).status, 0);
    // The replacement must happen on the way out: had import altered the unit, this second export
    // would differ from the patched bytes.
    EXPECT_EQ(TempFolder::Read(block), bytes) << "the stored block keeps the unit";
}

TEST_F(PublishSafetyTest, AFontNameFromAStoredBlockCannotLeaveTheStyleElement)
{
    // set refuses such a name; a block made elsewhere can still carry one.
    std::string block = (m_temp / "block.bin").string();
    ASSERT_EQ(RunQshost({"export", P(), "0", block}).status, 0);
    std::string bytes = TempFolder::Read(block);
    // The old and the new name both go through Text, so the replacement is encoded as the stored
    // one is. Unlike a swap of equal length, this one makes the block longer.
    std::string arial = BlockBytes().Text(u"Arial").Bytes();
    size_t at = bytes.find(arial);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, arial.size(),
                  BlockBytes().Text(u"Arial\"; } </style><script>alert(1)</script><style>").Bytes());
    m_temp.Write("evil.bin", bytes);
    std::string evil = (m_temp / "evil.qsp").string();
    ASSERT_EQ(RunQshost({"new", evil, "--elements", "0"}).status, 0);
    ASSERT_EQ(RunQshost({"import", evil, (m_temp / "evil.bin").string()}).status, 0);
    RunResult r = RunQshost({"publish", evil, Site()});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string page = TempFolder::Read(m_temp / "site/index.html");
    // The one match is the page's own closing tag; a second would mean that the font name had
    // ended the element early. The > is left out of the search so that a closing tag with a space
    // before it counts too.
    EXPECT_EQ(Occurrences(page, "</style"), 1u);
    EXPECT_EQ(page.find("<script>alert"), std::string::npos);
}

// The page replaces only a page qshost wrote (marked, or from before the mark), unless --force; the
// author's own index.html is refused before anything is written. demo follows the same rule.
TEST_F(PublishSafetyTest, AnIndexHtmlQshostDidNotWriteIsReplacedOnlyWithForce)
{
    Track(Src("song.mp3"));
    // How every page of qshost began before pages carried the generator mark.
    const std::string unmarked =
        "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
        "<title>Jukelet</title>\r\n<style>\r\n</style>\r\n";
    struct Case
    {
        const char* name;
        std::string before; // the index.html standing there; empty: a page of this qshost
        bool force;
        int status;
    };
    // Either sign is enough: the generator mark with different lines around it, or the old opening
    // lines without the mark. The name in running text is not, and an empty file counts as not
    // written by qshost.
    const Case cases[] = {
        {"the author's page", "<!DOCTYPE html>\n<html><body>my own page</body></html>\n", false, 2},
        {"the author's page, forced", "<!DOCTYPE html>\n<html><body>my own page</body></html>\n", true, 0},
        {"an empty file", "", false, 2},
        {"a page that only names qshost in its text", "<p>made with qshost</p>", false, 2},
        {"the mark with the page's own lines changed",
         "<html>\n<head>\n<meta name=\"generator\" content=\"qshost\">\n", false, 0},
        {"a page of qshost from before the mark", unmarked, false, 0},
    };
    // All six cases run for both commands, since demo writes an index.html of its own and has to
    // refuse in the same way.
    for (const char* command : {"publish", "demo"})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(command) + ": " + c.name);
            fs::remove_all(m_temp / "site");
            // The contents are written just as given, so an empty string makes an empty file and
            // not a missing one.
            m_temp.Write("site/index.html", c.before);
            std::vector<std::string> args{command};
            // publish needs the project before the output folder, while demo takes the output
            // folder alone.
            if (std::string(command) == "publish")
                args.insert(args.end(), {P(), Site(), "--folder", "mp3=media"});
            else
                args.push_back(Site());
            if (c.force)
                args.push_back("--force");
            RunResult r = RunQshost(args);
            EXPECT_EQ(r.status, c.status) << r.err;
            std::string page = TempFolder::Read(Site("index.html"));
            if (c.status == 2)
            {
                EXPECT_EQ(Lines(r.err), 1u) << r.err;
                EXPECT_NE(r.err.find(Site("index.html") + " is a page qshost did not write; give --force"),
                          std::string::npos)
                    << r.err;
                EXPECT_EQ(page, c.before);
                // The first entry is index.html and the next check finds one entry in all, so
                // together they show that the refused run added nothing.
                EXPECT_EQ(fs::directory_iterator(m_temp / "site")->path().filename(), "index.html");
                EXPECT_EQ(std::distance(fs::directory_iterator(m_temp / "site"), fs::directory_iterator()),
                          1);
                continue;
            }
            // A replacement that is allowed, forced or not, goes through without a warning.
            EXPECT_EQ(r.err, "");
            EXPECT_NE(page.find("<meta name=\"generator\" content=\"qshost\">"), std::string::npos);
            // The page just written is qshost's own: publishing again replaces it without --force.
            args.erase(std::remove(args.begin(), args.end(), std::string("--force")), args.end());
            // Where --force was not given, the erase above removes nothing and this is simply a
            // second run of the same command.
            EXPECT_EQ(RunQshost(args).status, 0);
        }
}
