// The page and files that the built qshost publishes: every text of every element in its place, with
// the element's text id for every $ID$.
#include "tests/host/QshostRun.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace jktest;

namespace
{
// Takes the text between the first `from` and the first `to` after it, leaving both out:
// "<a>x</a>" with "<a>" and "</a>" gives "x". If either is missing the result is empty.
std::string Between(const std::string& text, const std::string& from, const std::string& to)
{
    size_t a = text.find(from);
    // A missing `from` leaves npos in a, and adding from.size() to that would wrap round to a
    // small offset, so the second search is skipped. The next line then needs to test only b.
    size_t b = a == std::string::npos ? a : text.find(to, a + from.size());
    return b == std::string::npos ? std::string() : text.substr(a + from.size(), b - a - from.size());
}

// Works on its own copy of the text, so the caller's string keeps its $ID$. The UTF-8 result can
// be compared with the bytes of the page.
std::string WithId(CString text, const wchar_t* id)
{
    text.Replace(L"$ID$", id);
    return ToUtf8(text);
}

// Sets up a project of two elements: element 0 has one local track with a cover, element 1 has a
// font size and a padding for width 480. Like() builds the same two in this process, so a change
// to SetUp needs the same change there.
class PublishTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The two files differ in content, so a copy under the wrong name shows up.
        m_temp.Write("src/a.mp3", "audio a");
        m_temp.Write("src/a.jpg", "image a");
        ASSERT_EQ(RunQshost({"new", P(), "--elements", "2"}).status, 0);
        // Cleared first, so that the track added next is the only one and has index 0.
        ASSERT_EQ(RunQshost({"tracks", P(), "0", "clear"}).status, 0);
        ASSERT_EQ(
            RunQshost({"tracks", P(), "0", "add", Src("a.mp3"), "Caf\xC3\xA9 \xE2\x99\xAB", Src("a.jpg")})
                .status,
            0);
        // The order matters: the font size is set before breakpoint 480 is chosen and the padding
        // after it, the same sequence that Like() follows for element 1.
        ASSERT_EQ(RunQshost({"set", P(), "1", "m_nFontSize", "16"}).status, 0);
        ASSERT_EQ(RunQshost({"breakpoint", P(), "1", "480"}).status, 0);
        ASSERT_EQ(RunQshost({"set", P(), "1", "m_nPaddingLeft", "2"}).status, 0);
    }
    std::string P() const { return (m_temp / "site.qsp").string(); }
    std::string Src(const char* name) const { return (m_temp / "src" / name).string(); }

    // An element of this process set up like project element index, with the publish settings.
    ElementPtr Like(int index, const wchar_t* shared)
    {
        ElementPtr e = NewElement();
        if (index == 0)
        {
            e->m_arrTracks.RemoveAll();
            // One track is a single string of fields, each closed by "|": audio file, title, cover
            // file.
            e->m_arrTracks.Add(FromUtf8(Src("a.mp3") + "|Caf\xC3\xA9 \xE2\x99\xAB|" + Src("a.jpg") + "|"));
        }
        else
        {
            e->m_nFontSize = 16;
            // Stored before 480 is loaded, so that the font size is kept apart from the padding;
            // the second store then keeps the padding with 480.
            e->StoreBreakpointData();
            e->LoadBreakpointData(480, 0);
            e->m_nPaddingLeft = 2;
            e->StoreBreakpointData();
        }
        // The same pairs as the --folder options of the first test, written "mp3|media" instead of
        // "mp3=media". If they differed, the texts built here would not match the page.
        CStringArray folders;
        folders.Add(L"mp3|media");
        folders.Add(L"js|js");
        e->SetPublishFolders(folders);
        e->SetSharedFolder(shared);
        return e;
    }

    TempFolder m_temp;
};
} // namespace

// Compares the page with texts that elements of this process generate, so the test follows changes
// in the generated wording and checks only where each text lands and with which id.
TEST_F(PublishTest, EveryTextGoesInItsPlaceWithTheElementsId)
{
    // Read before publishing, for the comparison at the end of the test.
    std::string project = TempFolder::Read(m_temp / "site.qsp");
    std::string out = (m_temp / "out").string();
    RunResult r = RunQshost({"publish", P(), out, "--shared", "assets", "--folder", "mp3=media", "--folder",
                             "js=js", "--breakpoint", "480=(max-width: 480px)", "--breakpoint",
                             "1024=screen and (min-width: 1024px)"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, out + "/index.html\n");
    std::string page = TempFolder::Read(m_temp / "out/index.html");

    // Searching backwards from offset 0 can match only at the very start, so nothing, not even a
    // byte order mark, may precede the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\r\n", 0), 0u);
    EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(page.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
              std::string::npos);
    EXPECT_EQ(page.find("$ID$"), std::string::npos);
    // Both elements share one style element. The slice below relies on this, as Between() sees
    // only the first.
    EXPECT_EQ(Occurrences(page, "<style>"), 1u);

    // Searching in slices instead of the whole page makes a text in the wrong section fail.
    std::string head = Between(page, "<head>", "</head>");
    std::string style = Between(page, "<style>", "</style>");
    std::string body = Between(page, "<body>", "</body>");
    const wchar_t* ids[] = {L"jukelet0", L"jukelet1"};
    // The second box starts 20 pixels right of the first: 320 - (0 + 300).
    const char* boxes[] = {"left: 0px; top: 0px; width: 300px; height: 300px;",
                           "left: 320px; top: 0px; width: 300px; height: 300px;"};
    for (int i = 0; i < 2; ++i)
    {
        // The prefix is given here with its "/", while the command line above has plain "assets".
        ElementPtr e = Like(i, L"assets/");
        // Head text once per element, the sheets in the style element, the markup in a box of the rectangle.
        std::string headText = WithId(e->GetHeaderHtml(), ids[i]);
        EXPECT_EQ(Occurrences(head, headText), 1u) << i;
        EXPECT_NE(style.find(WithId(e->GetCSS(), ids[i])), std::string::npos) << i;
        EXPECT_NE(style.find("@media (max-width: 480px) {\r\n" +
                             WithId(e->GetBreakPointCSS(0, 0, 480, 0), ids[i]) + "}\r\n"),
                  std::string::npos)
            << i;
        // Nothing in the project was stored for 1024, yet a block for it is expected for both
        // elements.
        EXPECT_NE(style.find("@media screen and (min-width: 1024px) {\r\n" +
                             WithId(e->GetBreakPointCSS(0, 0, 1024, 0), ids[i]) + "}\r\n"),
                  std::string::npos)
            << i;
        std::string box = "<div class=\"qshost-element\" style=\"" + std::string(boxes[i]) + "\">\r\n" +
                          WithId(e->GetHtml(L""), ids[i]) + "</div>\r\n";
        EXPECT_NE(body.find(box), std::string::npos) << i;
    }
    // The base sheet of element 1 precedes its overrides, so that they win.
    EXPECT_LT(style.find("#jukelet1\r\n"), style.find("@media (max-width: 480px) {\r\n#jukelet1\r\n"));

    // The local track, addressed through the shared prefix, which got its closing "/"; the title in UTF-8.
    EXPECT_NE(body.find("<li><a href=\"assets/media/a.mp3\" data-image=\"assets/a.jpg\">Caf\xC3\xA9 "
                        "\xE2\x99\xAB</a></li>"),
              std::string::npos);
    // mp3 is mapped to media, while jpg has no --folder option, so the cover goes directly into
    // the output folder.
    EXPECT_EQ(TempFolder::Read(m_temp / "out/media/a.mp3"), "audio a");
    EXPECT_EQ(TempFolder::Read(m_temp / "out/a.jpg"), "image a");
    EXPECT_TRUE(fs::is_regular_file(m_temp / "out/js/jukelet.min.js"));
    // Publishing changes nothing in the project.
    EXPECT_EQ(TempFolder::Read(m_temp / "site.qsp"), project);
}

TEST_F(PublishTest, MediaGoBelowTheRootAndTheScriptBelowThePage)
{
    // "page" and "site" are relative and resolve against the working folder passed as the second
    // argument. The option says MP3=Media, but the checks below expect lower-case "media" on disk
    // and in the link.
    RunResult r = RunQshost(
        {"publish", P(), "page", "--root", "site", "--folder", "MP3=Media", "--folder", "js=scripts"},
        m_temp.Root().string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TempFolder::Read(m_temp / "site/media/a.mp3"), "audio a");
    EXPECT_EQ(TempFolder::Read(m_temp / "site/a.jpg"), "image a");
    EXPECT_TRUE(fs::is_regular_file(m_temp / "page/scripts/jukelet.min.js"));
    EXPECT_TRUE(fs::is_regular_file(m_temp / "page/index.html"));
    // With --root the media must not land below the page as well.
    EXPECT_FALSE(fs::exists(m_temp / "page/media"));
    std::string page = TempFolder::Read(m_temp / "page/index.html");
    // Without a shared prefix the page addresses the media by sub-folder and name alone.
    EXPECT_NE(page.find("href=\"media/a.mp3\""), std::string::npos);
    EXPECT_NE(page.find("src=\"scripts/jukelet.min.js\""), std::string::npos);
}

// --dry-run: the same checks and warnings as publishing, then every file the publish would copy and
// where, the script and the page; nothing is written, not even OUTDIR.
TEST_F(PublishTest, ADryRunListsWhatWouldBeWrittenAndWritesNothing)
{
    // The backslash is an ordinary character in a file name here, but the published name is
    // expected to start after it: "AC\DC - Back in Black.mp3" becomes "DC - Back in Black.mp3".
    m_temp.Write("src/AC\\DC - Back in Black.mp3", "rock");
    ASSERT_EQ(RunQshost({"tracks", P(), "1", "clear"}).status, 0);
    // Three cases, at indexes 0 to 2: a local file without a cover, a remote file with a local
    // cover, and a local file that does not exist.
    for (const std::vector<std::string>& track : std::vector<std::vector<std::string>>{
             {Src("AC\\DC - Back in Black.mp3"), "Rock"},
             {"https://example.com/remote.mp3", "Remote", Src("a.jpg")},
             {Src("missing.mp3"), "Missing"},
         })
    {
        std::vector<std::string> args = {"tracks", P(), "1", "add"};
        args.insert(args.end(), track.begin(), track.end());
        ASSERT_EQ(RunQshost(args).status, 0);
    }
    // Taken once the project is complete, so that any later difference comes from the dry runs.
    std::set<std::string> before = m_temp.Tree();
    const std::string site = (m_temp / "site").string();
    RunResult r =
        RunQshost({"publish", P(), site, "--folder", "mp3=media", "--folder", "js=js", "--dry-run"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Lines follow element and track order, audio before cover, then script and page. The remote
    // audio and the missing file get no line, and a.jpg is listed twice because two tracks use it.
    EXPECT_EQ(r.out, "element 0, track 0: " + Src("a.mp3") + " -> " + site + "/media/a.mp3\n" +
                         "element 0, track 0 (cover): " + Src("a.jpg") + " -> " + site + "/a.jpg\n" +
                         "element 1, track 0: " + Src("AC\\DC - Back in Black.mp3") + " -> " + site +
                         "/media/DC - Back in Black.mp3\n" + "element 1, track 1 (cover): " + Src("a.jpg") +
                         " -> " + site + "/a.jpg\n" + "player script -> " + site + "/js/jukelet.min.js\n" +
                         "page -> " + site + "/index.html\n");
    EXPECT_EQ(r.err, "warning: element 1, track 2: the file " + Src("missing.mp3") +
                         " is missing; the page links it but it is not published\n");
    EXPECT_EQ(m_temp.Tree(), before);

    // With --strict the warning fails it, as it fails the publish; refusals are the publish's too.
    RunResult strict = RunQshost({"publish", P(), site, "--strict", "--dry-run"});
    // The missing track from above is still in the project and supplies the warning.
    EXPECT_EQ(strict.status, 1) << strict.err;
    EXPECT_EQ(strict.out, "");
    // The sub-folder climbs out of the output folder, which gives status 2 instead of the 1 of
    // --strict.
    RunResult refused = RunQshost({"publish", P(), site, "--folder", "mp3=../up", "--dry-run"});
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_EQ(m_temp.Tree(), before);
}
