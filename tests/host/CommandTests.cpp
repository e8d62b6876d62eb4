// The built qshost's read-out commands: info, help, emit, demo and preview, and where it finds the module.
#include "host/Commands.h"
#include "tests/host/QshostRun.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace jktest;

namespace
{
// Reads four bytes lowest first, as BMP stores them. The cast to uint8_t comes before widening
// because a signed char of 0x80 or more would otherwise set the upper bits. at() throws on a short
// file, which fails the test instead of reading past the end.
uint32_t Le32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(bytes.at(at + size_t(i)))) << (8 * i);
    return v;
}

// Reads four bytes highest first, as PNG stores them: 00 00 00 C8 gives 200.
uint32_t Be32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | uint8_t(bytes.at(at + size_t(i)));
    return v;
}
} // namespace

TEST(Info, DescribesTheToolAndWritesItsBitmap)
{
    TempFolder temp;
    std::string bmp = (temp / "toolbar.bmp").string();
    RunResult r = RunQshost({"info", "--bitmap", bmp});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string("toolbar text: Jukelet\n"
                                 "description: Jukelet is an audio player with playlist.\n"
                                 "version: 11\n"
                                 "module: ") +
                         JUKELET_MODULE_PATH + "\n");
    // A BMP file of the toolbar picture: 16 by 16 pixels at 24 bits.
    std::string bytes = TempFolder::Read(bmp);
    // 54 bytes are the 14-byte file header and the 40-byte information header, so the fixed
    // offsets read below exist.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // The size field at offset 2 must agree with the real length, which catches a picture cut
    // short.
    EXPECT_EQ(Le32(bytes, 2), bytes.size());
    EXPECT_EQ(Le32(bytes, 18), 16u);
    // The height is compared as an unsigned number, so a top-down bitmap, whose height is
    // negative, would fail here.
    EXPECT_EQ(Le32(bytes, 22), 16u);
    EXPECT_EQ(uint8_t(bytes[28]) | uint8_t(bytes[29]) << 8, 24);
}

// Ties the command table linked into this test to the built program: each entry's help text must
// appear in the output of --help, and each name must be recognised when run.
TEST(Help, DocumentsEveryCommand)
{
    RunResult r = RunQshost({"--help"});
    ASSERT_EQ(r.status, 0);
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(qshost::CommandTable().empty());
    for (const qshost::CommandInfo& command : qshost::CommandTable())
    {
        // Each entry opens with the command's usage line and describes it below, indented further.
        ASSERT_NE(command.help, nullptr) << command.name;
        std::string help = command.help;
        // rfind with position 0 tests for a prefix. The space after the name keeps a command from
        // passing with the usage line of a longer name that begins the same way.
        EXPECT_EQ(help.rfind(std::string("  ") + command.name + " ", 0), 0u) << command.name;
        EXPECT_NE(help.find("\n      "), std::string::npos) << command.name;
        // The leading line break requires the entry to start a line of its own in the printed
        // help.
        EXPECT_NE(r.out.find("\n" + help), std::string::npos) << command.name;
        // The command is dispatched: without its arguments it is refused by itself, not as unknown.
        RunResult bare = RunQshost({command.name, "--no-such-option"});
        EXPECT_EQ(bare.status, 2) << command.name;
        EXPECT_EQ(bare.err.find("unknown command"), std::string::npos) << command.name << ": " << bare.err;
    }
    // The word help, the option alone and the option after a command must all print the same text.
    EXPECT_EQ(RunQshost({"help"}).out, r.out);
    EXPECT_EQ(RunQshost({"publish", "--help"}).out, r.out);
}

TEST(Help, AWordAfterTheEndOfOptionsIsTakenAsGiven)
{
    // "--" ends the options, so a title such as "--help" reaches the command instead of the help.
    TempFolder temp;
    std::string p = (temp / "p.qsp").string();
    // Clearing the list next leaves the two titles added below as the whole expected output,
    // whatever tracks a new element starts with.
    ASSERT_EQ(RunQshost({"new", p}).status, 0);
    ASSERT_EQ(RunQshost({"tracks", p, "0", "clear"}).status, 0);
    const char* titles[] = {"--help", "-h"};
    for (const char* title : titles)
    {
        // The "--" stands before the file and the title, so both are plain arguments even though
        // the title looks like an option.
        RunResult r = RunQshost({"tracks", p, "0", "add", "--", "https://example.com/a.mp3", title});
        EXPECT_EQ(r.status, 0) << title << ": " << r.err;
        EXPECT_EQ(r.out, "") << title;
    }
    EXPECT_EQ(RunQshost({"tracks", p, "0", "list"}).out, "0\thttps://example.com/a.mp3|--help||\n"
                                                         "1\thttps://example.com/a.mp3|-h||\n");
}

// Makes the same changes twice, through separate runs of the program on a project file and
// directly on an element in this process, then compares the two outputs byte for byte. A change to
// one sequence needs the same change in the other.
TEST(Emit, WritesExactlyWhatTheElementReturns)
{
    TempFolder temp;
    std::string p = (temp / "p.qsp").string();
    ASSERT_EQ(RunQshost({"new", p}).status, 0);
    ASSERT_EQ(RunQshost({"set", p, "0", "m_nFontSize", "14"}).status, 0);
    ASSERT_EQ(RunQshost({"set", p, "0", "m_strFontName", "Caf\xC3\xA9 Sans"}).status, 0);
    // The breakpoint is switched before the padding is set, so the padding belongs to 768 while
    // the font size and name were set before it.
    ASSERT_EQ(RunQshost({"breakpoint", p, "0", "768"}).status, 0);
    ASSERT_EQ(RunQshost({"set", p, "0", "m_nPaddingTop", "2"}).status, 0);

    // The same element in this process, changed the same way.
    ElementPtr element = NewElement();
    element->m_nFontSize = 14;
    // Stores after each change, in step with the set commands above, which are separate runs on
    // the saved project.
    element->StoreBreakpointData();
    element->m_strFontName = L"Caf\u00E9 Sans";
    element->StoreBreakpointData();
    // Loading 768 has to come before the padding changes, or the value would be stored under the
    // previous breakpoint.
    element->LoadBreakpointData(768, 0);
    element->m_nPaddingTop = 2;
    element->StoreBreakpointData();

    struct Case
    {
        const char* what;
        CString text;
    };
    // The width 5 was never selected above; it covers a request for a breakpoint the element was
    // given no values for.
    const Case cases[] = {
        {"html", element->GetHtml(L"")},
        {"head", element->GetHeaderHtml()},
        {"ready", element->GetDocumentReadyScript()},
        {"css", element->GetCSS()},
        {"bp=-1", element->GetBreakPointCSS(0, 0, -1, 0)},
        {"bp=768", element->GetBreakPointCSS(0, 0, 768, 0)},
        {"bp=5", element->GetBreakPointCSS(0, 0, 5, 0)},
    };
    for (const Case& c : cases)
    {
        RunResult r = RunQshost({"emit", p, "0", c.what});
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        // Compares the whole output, so even a line break added by the command would fail.
        EXPECT_EQ(r.out, ToUtf8(c.text)) << c.what;
    }
    // Placeholders and line ends as the element writes them; the ready script is empty.
    std::string html = RunQshost({"emit", p, "0", "html"}).out;
    EXPECT_EQ(html.rfind("   <div id=\"$ID$\">\r\n", 0), 0u);
    EXPECT_EQ(RunQshost({"emit", p, "0", "ready"}).out, "");
    std::string css = RunQshost({"emit", p, "0", "css"}).out;
    EXPECT_NE(css.find("Caf\xC3\xA9 Sans"), std::string::npos);
    // Shows that the padding made a difference. Without this, the comparisons above could pass
    // with two equal style sheets and say nothing about breakpoints.
    EXPECT_NE(RunQshost({"emit", p, "0", "bp=768"}).out, RunQshost({"emit", p, "0", "bp=-1"}).out);
}

TEST(Demo, PublishesThreeTracksWithCoversAndTheScript)
{
    TempFolder temp;
    // The folder is given relative to the run's working directory, yet the path printed is
    // expected in full.
    RunResult r = RunQshost({"demo", "site"}, temp.Root().string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (temp / "site/index.html").string() + "\n");
    for (const char* file : {"media/track1.mp3", "media/track2.mp3", "media/track3.mp3", "images/cover1.jpg",
                             "images/cover2.jpg", "images/cover3.jpg", "js/jukelet.min.js"})
        EXPECT_TRUE(fs::is_regular_file(temp / "site" / file)) << file;
    // Compares one track's bytes with its source, since the loop above proves only that the files
    // exist.
    EXPECT_EQ(TempFolder::Read(temp / "site/media/track2.mp3"),
              TempFolder::Read(fs::path(JUKELET_SOURCE_DIR) / "res/demo/track2.mp3"));
    std::string page = TempFolder::Read(temp / "site/index.html");
    EXPECT_NE(page.find("src=\"js/jukelet.min.js\""), std::string::npos);
    for (const char* link : {"href=\"media/track1.mp3\" data-image=\"images/cover1.jpg\"",
                             "href=\"media/track3.mp3\" data-image=\"images/cover3.jpg\""})
        EXPECT_NE(page.find(link), std::string::npos) << link;
    // A published page must hold no placeholder: $ID$ has to be replaced by then.
    EXPECT_EQ(page.find("$ID$"), std::string::npos);
}

TEST(Preview, DrawsAPictureOfTheRequestedSize)
{
    TempFolder temp;
    std::string p = (temp / "p.qsp").string();
    ASSERT_EQ(RunQshost({"new", p}).status, 0);
    std::string png = (temp / "preview.png").string();
    RunResult r = RunQshost({"preview", p, "0", png, "--size", "200x150"});
    // Looked at before the status is asserted, because a build without drawing also ends with 2,
    // the status of refused input. The exact message tells the two apart.
    if (r.status == 2 && r.err == "preview: not available in this build\n")
        GTEST_SKIP() << "built without the raster device context";
    ASSERT_EQ(r.status, 0) << r.err;
    std::string bytes = TempFolder::Read(png);
    // Signature (8), chunk length (4), chunk type (4), width (4) and height (4) make 24 bytes,
    // which puts the width at 16 and the height at 20.
    ASSERT_GE(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
    EXPECT_EQ(Be32(bytes, 16), 200u);
    EXPECT_EQ(Be32(bytes, 20), 150u);
    // Without --size: the element's own rectangle.
    ASSERT_EQ(RunQshost({"move", p, "0", "0", "0", "120", "80"}).status, 0);
    // Writes over the first picture. The new size differs on both sides, so a file left unchanged
    // would be noticed.
    ASSERT_EQ(RunQshost({"preview", p, "0", png}).status, 0);
    bytes = TempFolder::Read(png);
    EXPECT_EQ(Be32(bytes, 16), 120u);
    EXPECT_EQ(Be32(bytes, 20), 80u);
}

// The picture's format follows its file name: PNG, or JPEG for .jpg and .jpeg in any letter case.
TEST(Preview, WritesTheFormatItsFileNameAsksFor)
{
    TempFolder temp;
    std::string p = (temp / "p.qsp").string();
    ASSERT_EQ(RunQshost({"new", p}).status, 0);
    struct Case
    {
        const char* name;
        bool jpeg;
    };
    const Case cases[] = {
        {"a.png", false}, {"b.PNG", false}, {"c.jpg", true}, {"d.jpeg", true}, {"e.JPG", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string out = (temp / c.name).string();
        // The sides differ so that a swap of width and height shows.
        RunResult r = RunQshost({"preview", p, "0", out, "--size", "64x48"});
        if (r.status == 2 && r.err == "preview: not available in this build\n")
            GTEST_SKIP() << "built without the raster device context";
        ASSERT_EQ(r.status, 0) << r.err;
        std::string bytes = TempFolder::Read(out);
        if (!c.jpeg)
        {
            EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
            continue;
        }
        // A JPEG: the start-of-image marker, then segments up to a frame header (SOF0 to SOF2),
        // which gives height and width.
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
        auto be16 = [&](size_t at) { return unsigned(uint8_t(bytes[at])) << 8 | uint8_t(bytes[at + 1]); };
        // Starts behind the two-byte start-of-image marker.
        size_t at = 2;
        // A segment is FF, a marker byte and a two-byte length that counts itself but not the
        // marker, hence the step of 2 plus the length: a segment at 2 with length 16 leads to 20.
        // The bound keeps the height and width, up to at + 8, inside the file.
        while (at + 9 < bytes.size() && uint8_t(bytes[at]) == 0xFF &&
               !(uint8_t(bytes[at + 1]) >= 0xC0 && uint8_t(bytes[at + 1]) <= 0xC2))
            at += 2 + be16(at + 2);
        ASSERT_LT(at + 9, bytes.size()) << "no frame header";
        // The walk also ends at a byte that is not FF, so reaching this point does not yet mean a
        // frame header was found.
        ASSERT_EQ(uint8_t(bytes[at]), 0xFF);
        EXPECT_EQ(be16(at + 5), 48u);
        EXPECT_EQ(be16(at + 7), 64u);
    }
    // Nothing left beside the pictures.
    size_t files = 0;
    // Counts the entries of the folder: the project and five pictures make six, so a temporary or
    // lock file left behind fails the test.
    for (auto it = fs::directory_iterator(temp.Root()); it != fs::directory_iterator(); ++it)
        ++files;
    EXPECT_EQ(files, 1u + std::size(cases));
}

// A project can give an element any size. Without --size the preview is drawn at the element's own
// size only up to 16384 pixels a side and 4096 x 4096 in all, which fits in a 1 GiB address space;
// beyond that it is refused with one line, and nothing is written.
TEST(Preview, AnElementIsDrawnWithinTheBoundInAOneGibAddressSpace)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's shadow memory needs more address space than the cap";
#endif
    TempFolder temp;
    std::string p = (temp / "p.qsp").string();
    std::string png = (temp / "preview.png").string();
    ASSERT_EQ(RunQshost({"new", p}).status, 0);
    const unsigned long kGiB = 1ul << 30;
    struct Case
    {
        const char* right;
        const char* bottom;
        bool drawn;
    };
    // 4096 x 4096 and 16384 x 1024 both come to exactly 16777216 pixels, the most allowed. 4097 x
    // 4096 breaks the total alone, and 16385 x 10 breaks the side alone with just 163850 pixels.
    // The last row leaves the element at a refused size, which the run with --size after the loop
    // relies on.
    const Case cases[] = {
        {"4096", "4096", true},  {"16384", "1024", true}, {"300", "16777216", false},
        {"4097", "4096", false}, {"16385", "10", false},  {"10", "16385", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.right) + "x" + c.bottom);
        // Left and top are 0, so right and bottom are the width and height.
        ASSERT_EQ(RunQshost({"move", p, "0", "0", "0", c.right, c.bottom}).status, 0);
        RunResult r = RunQshostWithAddressLimit({"preview", p, "0", png}, kGiB);
        if (r.status == 2 && r.err == "preview: not available in this build\n")
            GTEST_SKIP() << "built without the raster device context";
        if (c.drawn)
        {
            ASSERT_EQ(r.status, 0) << r.err;
            std::string bytes = TempFolder::Read(png);
            ASSERT_GE(bytes.size(), 24u);
            EXPECT_EQ(Be32(bytes, 16), std::stoul(c.right));
            EXPECT_EQ(Be32(bytes, 20), std::stoul(c.bottom));
            // Removed so that a later refused row cannot find the picture of an earlier one.
            fs::remove(png);
        }
        else
        {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(Occurrences(r.err, "\n"), 1u) << r.err;
            EXPECT_NE(r.err.find("give --size"), std::string::npos) << r.err;
            EXPECT_FALSE(fs::exists(png));
        }
    }
    // With --size any element is drawn, at the size given.
    ASSERT_EQ(RunQshostWithAddressLimit({"preview", p, "0", png, "--size", "200x150"}, kGiB).status, 0);
}

// The option is accepted before and after the command. A file that cannot be loaded ends with 2,
// while a library that loads but lacks an export ends with 1.
TEST(ModuleOption, LoadsTheGivenModuleOrRefusesClearly)
{
    RunResult r = RunQshost({"--module", JUKELET_MODULE_PATH, "info"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("module: ") + JUKELET_MODULE_PATH), std::string::npos);

    TempFolder temp;
    temp.Write("not-a-module.uqsx", "text, not a shared library");
    r = RunQshost({"info", "--module", (temp / "not-a-module.uqsx").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot load"), std::string::npos) << r.err;

    // A library that lacks one of the five exports is refused by name.
    r = RunQshost({"--module", INCOMPLETE_MODULE_PATH, "info"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("does not export GetDescription"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}
