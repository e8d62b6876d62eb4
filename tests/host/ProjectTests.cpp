// Projects kept by the built qshost: blocks saved and reloaded byte for byte, hand-written blocks
// imported, and the current breakpoint carried across runs.
#include "tests/host/BlockBytes.h"
#include "tests/host/ProjectFileReader.h"
#include "tests/host/QshostRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace jktest;

namespace
{
class ProjectTest : public testing::Test
{
protected:
    std::string P(const char* name = "site.qsp") const { return (m_temp / name).string(); }
    // Runs qshost and expects it to succeed; returns its output.
    std::string Ok(const std::vector<std::string>& args)
    {
        RunResult r = RunQshost(args);
        EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
        EXPECT_EQ(r.err, "") << args[0];
        return r.out;
    }
    std::string Export(int index)
    {
        std::string block = P("block.bin");
        Ok({"export", P(), std::to_string(index), block});
        return TempFolder::Read(block);
    }
    std::vector<StoredElement> Stored()
    {
        bool ok = false;
        std::vector<StoredElement> elements = ReadProjectFile(TempFolder::Read(P()), ok);
        EXPECT_TRUE(ok) << "the project file does not follow its documented layout";
        return elements;
    }

    TempFolder m_temp;
};

// The breakpoint map as the block's last item: a count, then key and value texts.
std::string MapBytes(const std::vector<std::pair<std::u16string, std::u16string>>& entries)
{
    BlockBytes map;
    map.Count(uint16_t(entries.size()));
    for (const auto& [key, value] : entries)
        map.Text(key).Text(value);
    return map.Bytes();
}
} // namespace

TEST_F(ProjectTest, SettingsTracksAndRectanglesSurviveEveryRunByteForByte)
{
    Ok({"new", P(), "--elements", "2"});
    Ok({"set", P(), "0", "m_strFontName", "Verdana"});
    Ok({"set", P(), "0", "m_nFontSize", "12"});
    Ok({"set", P(), "0", "m_clrBackground", "#336699"});
    Ok({"set", P(), "0", "m_bCoverBackground", "0"});
    Ok({"tracks", P(), "0", "clear"});
    // Files that are not there: stored all the same (with warnings, tested below).
    EXPECT_EQ(RunQshost({"tracks", P(), "0", "add", "/music/one.mp3", "One", "/pics/one.jpg"}).status, 0);
    Ok({"tracks", P(), "0", "add", "https://example.com/two.mp3", "Two"});
    Ok({"move", P(), "1", "10", "20", "330", "420"});

    EXPECT_EQ(Ok({"list", P()}), "0\tjukelet0\t0,0,300,300\t2\n1\tjukelet1\t10,20,330,420\t5\n");
    EXPECT_EQ(Ok({"tracks", P(), "0", "list"}),
              "0\t/music/one.mp3|One|/pics/one.jpg|\n1\thttps://example.com/two.mp3|Two||\n");

    // Element 0's block, worked out item by item from the archive layout.
    FixedItems fixed;
    fixed.fontSize = 12;
    fixed.background = Rgb(0x33, 0x66, 0x99);
    fixed.coverBackground = 0;
    BlockBytes expected;
    expected.Int(100).Int(0).Text(u"Verdana");
    fixed.AppendTo(expected);
    expected.Count(2).Text(u"/music/one.mp3|One|/pics/one.jpg|").Text(u"https://example.com/two.mp3|Two||");
    expected.Int(1); // display mode
    std::string block0 = expected.Bytes() + MapBytes({{u"-1", u"12|10|10|10|10|4|4|4|4"}});
    EXPECT_EQ(Export(0), block0);

    // The project holds exactly what export writes, with the host's own identifier and rectangle.
    std::vector<StoredElement> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].block, block0);
    EXPECT_EQ(stored[1].block, Export(1));
    EXPECT_EQ(stored[1].id, 1);
    EXPECT_EQ((std::vector<int32_t>(stored[1].rect, stored[1].rect + 4)),
              (std::vector<int32_t>{10, 20, 330, 420}));
    EXPECT_EQ(stored[0].breakpoint, -1);

    // Opening and saving again without a change reproduces the file.
    std::string before = TempFolder::Read(P());
    Ok({"move", P(), "1", "10", "20", "330", "420"});
    EXPECT_EQ(TempFolder::Read(P()), before);
}

TEST_F(ProjectTest, ImportLoadsAHandWrittenBlockAndExportGivesItBack)
{
    Ok({"new", P()});
    FixedItems fixed;
    fixed.fontSize = 11;
    fixed.text = Rgb(0x10, 0x20, 0x30);
    fixed.padding[0] = -5; // loaded unchanged, no limits
    fixed.backgroundAlpha = 300;
    fixed.spare = 35;
    BlockBytes block;
    block.Int(100).Int(7).Text(u"Tahoma");
    fixed.AppendTo(block);
    block.Count(1).Text(u"a.mp3|Hand|a.jpg").Int(2);
    std::string hand = block.Bytes() + MapBytes({{u"-1", u"11|-5|10|10|10|4|4|4|4"}, {u"768", u"9"}});
    m_temp.Write("hand.bin", hand);

    EXPECT_EQ(Ok({"import", P(), (m_temp / "hand.bin").string()}), "1\n");
    EXPECT_EQ(Ok({"list", P()}), "0\tjukelet0\t0,0,300,300\t5\n1\tjukelet1\t320,0,620,300\t1\n");
    EXPECT_EQ(Ok({"tracks", P(), "1", "list"}), "0\ta.mp3|Hand|a.jpg\n");
    // Every item comes back as written, the block's own identifier 7 included.
    EXPECT_EQ(Export(1), hand);

    // Any layout version loads the same way; storing writes 100.
    std::string older = hand;
    older[0] = 99;
    m_temp.Write("older.bin", older);
    EXPECT_EQ(Ok({"import", P(), (m_temp / "older.bin").string()}), "2\n");
    EXPECT_EQ(Export(2), hand);
}

TEST_F(ProjectTest, TheCurrentBreakpointIsKeptSoLaterEditsAreFiledUnderIt)
{
    Ok({"new", P()});
    Ok({"set", P(), "0", "m_nFontSize", "12"});
    Ok({"breakpoint", P(), "0", "768"});
    Ok({"set", P(), "0", "m_nPaddingLeft", "3"});
    EXPECT_EQ(Stored().at(0).breakpoint, 768);
    // A later run opens the project again: the edit still belongs to 768, not to -1.
    Ok({"set", P(), "0", "m_nPaddingTop", "7"});
    std::string block = Export(0);
    std::string map = MapBytes({{u"-1", u"12|10|10|10|10|4|4|4|4"}, {u"768", u"12|3|7|10|10|4|4|4|4"}});
    ASSERT_GE(block.size(), map.size());
    EXPECT_EQ(block.substr(block.size() - map.size()), map);

    // Back to -1: its stored sizes return and an edit goes under -1 again.
    Ok({"breakpoint", P(), "0", "-1"});
    Ok({"set", P(), "0", "m_nPlaylistPaddingTop", "6"});
    block = Export(0);
    map = MapBytes({{u"-1", u"12|10|10|10|10|4|6|4|4"}, {u"768", u"12|3|7|10|10|4|4|4|4"}});
    EXPECT_EQ(block.substr(block.size() - map.size()), map);
    EXPECT_EQ(Stored().at(0).breakpoint, -1);
}

TEST_F(ProjectTest, NewAndAddPlaceElementsSideBySide)
{
    Ok({"new", P(), "--elements", "0"});
    EXPECT_EQ(Ok({"list", P()}), "");
    EXPECT_EQ(Ok({"add", P()}), "0\n");
    EXPECT_EQ(Ok({"add", P()}), "1\n");
    EXPECT_EQ(Ok({"list", P()}), "0\tjukelet0\t0,0,300,300\t5\n1\tjukelet1\t320,0,620,300\t5\n");
    std::vector<StoredElement> stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].id, 1);
    // A new element's block begins with the layout version, its identifier and the default font.
    BlockBytes start;
    start.Int(100).Int(1).Text(u"Arial").Int(10);
    EXPECT_EQ(stored[1].block.substr(0, start.Bytes().size()), start.Bytes());
}

TEST_F(ProjectTest, TracksKeepTextAsGivenAndLocalPathsBecomeAbsolute)
{
    Ok({"new", P()});
    Ok({"tracks", P(), "0", "clear"});
    m_temp.Write("music/song.mp3", "x");
    RunResult r = RunQshost(
        {"tracks", P(), "0", "add", "music/song.mp3", "Caf\xC3\xA9 \xE2\x99\xAB <b>&", "HTTP://x/c.jpg"},
        m_temp.Root().string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Ok({"tracks", P(), "0", "list"}), "0\t" + (m_temp / "music/song.mp3").string() +
                                                    "|Caf\xC3\xA9 \xE2\x99\xAB <b>&|HTTP://x/c.jpg|\n");
    // The title reaches the block as UTF-16.
    BlockBytes title;
    title.Text(u"Caf\u00E9 \u266B <b>&");
    EXPECT_NE(Export(0).find(title.Bytes().substr(4)), std::string::npos);
}

// A local file that is not there is stored as given, since it may come later, with one warning line
// per missing file; web addresses and files that are there pass without a word.
TEST_F(ProjectTest, TracksAddStoresAMissingLocalFileWithAWarning)
{
    Ok({"new", P()});
    m_temp.Write("music/song.mp3", "x");
    m_temp.Write("music/cover.jpg", "x");
    const std::string song = (m_temp / "music/song.mp3").string();
    const std::string cover = (m_temp / "music/cover.jpg").string();
    struct Case
    {
        std::vector<std::string> fileAndImage; // relative to the project's folder, or absolute
        std::vector<std::string> says;         // one warning line each, in order
    };
    const Case cases[] = {
        {{"music/song.mp3", "music/cover.jpg"}, {}},
        {{"https://example.com/a.mp3", "data:image/png;base64,AA=="}, {}},
        // Typed relative to the wrong folder: the path made absolute is what is missing.
        {{"song.mp3"}, {"the file " + (m_temp / "song.mp3").string() + " does not exist"}},
        {{"music/song.mp3", "cover.jpg"},
         {"the image " + (m_temp / "cover.jpg").string() + " does not exist"}},
        {{"/no/such/a.mp3", "/no/such/a.jpg"},
         {"the file /no/such/a.mp3 does not exist", "the image /no/such/a.jpg does not exist"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fileAndImage[0]);
        Ok({"tracks", P(), "0", "clear"});
        std::vector<std::string> args{"tracks", P(), "0", "add", c.fileAndImage[0], "Title"};
        if (c.fileAndImage.size() > 1)
            args.push_back(c.fileAndImage[1]);
        RunResult r = RunQshost(args, m_temp.Root().string());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Occurrences(r.err, "\n"), c.says.size()) << r.err;
        size_t at = 0;
        for (const std::string& says : c.says)
        {
            at = r.err.find("warning: tracks add: " + says, at);
            EXPECT_NE(at, std::string::npos) << r.err;
        }
        // Stored all the same, as given (local paths made absolute).
        std::string listed = Ok({"tracks", P(), "0", "list"});
        EXPECT_EQ(Occurrences(listed, "\n"), 1u) << listed;
        std::string file = c.fileAndImage[0];
        if (file.find(':') == std::string::npos && file[0] != '/')
            file = (m_temp.Root() / file).string();
        EXPECT_EQ(listed.rfind("0\t" + file + "|Title|", 0), 0u) << listed;
    }
}

// list prints one line per entry, whatever its fields hold: a line break or another control character
// is shown as \xHH, the entry itself keeps it.
TEST_F(ProjectTest, ListPrintsOneLinePerEntryWithLineBreaksEscaped)
{
    Ok({"new", P()});
    Ok({"tracks", P(), "0", "clear"});
    // The files are not there: each add stores its entry with one warning line, its name escaped too.
    const std::pair<const char*, const char*> entries[] = {{"/m/two\nlines.mp3", "Title\r\nmore"},
                                                           {"/m/tab\tbell\x07.mp3", "Del\x7F"}};
    for (const auto& [file, title] : entries)
    {
        RunResult r = RunQshost({"tracks", P(), "0", "add", file, title, ""});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Occurrences(r.err, "\n"), 1u) << r.err;
    }
    EXPECT_EQ(Ok({"tracks", P(), "0", "list"}), "0\t/m/two\\x0Alines.mp3|Title\\x0D\\x0Amore||\n"
                                                "1\t/m/tab\tbell\\x07.mp3|Del\\x7F||\n");
    BlockBytes title;
    title.Text(u"Title\r\nmore");
    EXPECT_NE(Export(0).find(title.Bytes().substr(4)), std::string::npos);
}

// A project can hold any rectangle: sizes taken from it are worked out without overflowing, clamped
// to what an int holds on the page, and a preview at its own size is refused.
TEST_F(ProjectTest, ARectangleWiderThanAnIntHoldsIsClampedOrRefused)
{
    Ok({"new", P()});
    Ok({"tracks", P(), "0", "clear"});
    // The element's rectangle in the file (after the 16-byte header and its id): from -2^31 to 2^31 - 1.
    std::string bytes = TempFolder::Read(P());
    const unsigned char kMin[] = {0x00, 0x00, 0x00, 0x80}, kMax[] = {0xFF, 0xFF, 0xFF, 0x7F};
    for (int i = 0; i < 4; ++i)
    {
        bytes[size_t(20 + i)] = char(kMin[i]);
        bytes[size_t(24 + i)] = char(kMin[i]);
        bytes[size_t(28 + i)] = char(kMax[i]);
        bytes[size_t(32 + i)] = char(kMax[i]);
    }
    m_temp.Write("site.qsp", bytes);
    ASSERT_EQ(Stored().at(0).rect[2], 2147483647);
    EXPECT_EQ(Ok({"list", P()}), "0\tjukelet0\t-2147483648,-2147483648,2147483647,2147483647\t0\n");
    Ok({"publish", P(), P("site")});
    std::string page = TempFolder::Read(m_temp / "site/index.html");
    EXPECT_NE(page.find("style=\"left: -2147483648px; top: -2147483648px; width: 2147483647px; height: "
                        "2147483647px;\""),
              std::string::npos);
    RunResult preview = RunQshost({"preview", P(), "0", P("x.png")});
    EXPECT_EQ(preview.status, 2) << preview.err;
    EXPECT_NE(preview.err.find("4294967295x4294967295 pixels"), std::string::npos) << preview.err;
}
