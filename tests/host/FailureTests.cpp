// Bad input to the built qshost: exit status 2, one line on stderr naming the problem, no file changed.
#include "tests/host/QshostRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <unistd.h>

using namespace jktest;

namespace
{
// Every file below the folder with its content.
std::map<std::string, std::string> Snapshot(const TempFolder& temp)
{
    // Folders are entered with a fixed mark instead of content, so an empty folder left by a
    // refused command shows up as a difference too. Two snapshots are equal when paths and
    // contents agree; times and permissions are not compared.
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(temp.Root()))
        files[item.path().string()] = item.is_directory() ? "<folder>" : TempFolder::Read(item.path());
    return files;
}
// Whether the bytes are UTF-8: no stray continuation byte, no cut or overlong sequence, no surrogate.
bool IsUtf8(const std::string& bytes)
{
    // Takes one sequence per round: its length from the first byte, then the bytes that follow,
    // then the limits on the second byte. Empty input passes.
    for (size_t i = 0; i < bytes.size();)
    {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // A continuation byte (80 to BF) in first place, C0 and C1, which could only start
        // overlong forms, and F5 upwards, which would lie above U+10FFFF, get length 0 and are
        // refused.
        size_t n = c < 0x80                 ? 1
                   : c >= 0xC2 && c <= 0xDF ? 2
                   : c >= 0xE0 && c <= 0xEF ? 3
                   : c >= 0xF0 && c <= 0xF4 ? 4
                                            : 0;
        // Must come before the loop below, which reads n - 1 bytes further on.
        if (n == 0 || i + n > bytes.size())
            return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        // Four first bytes narrow the range of the second: below A0 after E0 or below 90 after F0
        // is overlong, above 9F after ED is a surrogate, and above 8F after F4 passes U+10FFFF.
        // For ASCII the 0 is a filler that matches none of these.
        unsigned char d = static_cast<unsigned char>(n > 1 ? bytes[i + 1] : 0);
        if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) ||
            (c == 0xF4 && d > 0x8F))
            return false;
        i += n;
    }
    return true;
}
} // namespace

// Prepares one sound project and a set of damaged copies, then runs a table of commands that must
// be refused. The rows share the same files, so a command that changed one would also disturb the
// rows after it.
TEST(BadInput, RefusedWithOneLineAndNothingChanged)
{
    TempFolder temp;
    std::string p = (temp / "p.qsp").string();
    // Two elements make INDEX 2 the first one out of range and give the damaged block below an
    // element 1 to sit in.
    ASSERT_EQ(RunQshost({"new", p, "--elements", "2"}).status, 0);
    ASSERT_EQ(RunQshost({"export", p, "0", (temp / "good.bin").string()}).status, 0);
    // Kept in memory as the source of the damaged copies and for the comparison at the end.
    std::string project = TempFolder::Read(p);
    std::string good = TempFolder::Read(temp / "good.bin");
    // Three bytes short here and three too many in the next file: the import has to refuse both,
    // and the second message names the 3 bytes left over.
    temp.Write("short.bin", good.substr(0, good.size() - 3));
    temp.Write("long.bin", good + "xyz");
    temp.Write("foreign.qsp", "<html>not a project</html>");
    // One byte missing, and in the next file one byte extra, are the smallest damages to the
    // length of a project.
    temp.Write("truncated.qsp", project.substr(0, project.size() - 1));
    temp.Write("trailing.qsp", project + std::string(1, '\0'));
    std::string future = project;
    // Byte 8 takes part in the format version, so a 2 here makes the file claim version 2, as the
    // expected message says.
    future[8] = 2;
    temp.Write("future.qsp", future);
    std::string badBlock = project;
    // The length of element 1's last text (its map value, 22 units) now reaches past the block.
    ASSERT_EQ(badBlock[project.size() - 45], '\x16');
    // The text's 22 units take 44 bytes at the end of the file, so its length byte is the 45th
    // from the end. Raised from 22 to 127 units, it asks for 254 bytes where 44 remain. The check
    // before this fails first if the layout or the default text changes, instead of damaging some
    // other byte.
    badBlock[project.size() - 45] = '\x7F';
    temp.Write("badblock.qsp", badBlock);
    // The author's own page where a publish would write one.
    temp.Write("mine/index.html", "<!DOCTYPE html>\n<p>my own page</p>\n");
    std::string mine = (temp / "mine").string();
    // An existing file, also used below where publish expects a folder.
    std::string bin = (temp / "good.bin").string();
    // An element far taller than a preview is drawn at.
    // A pre-allocated download: 2 GiB of zeros, sparse, kept apart from the folder compared below.
    TempFolder large;
    std::string zeros = (large / "zeros.mp3").string();
    {
        // The inner block closes the stream, leaving an empty file for truncate to extend.
        std::ofstream create(zeros);
    }
    // The cast comes before the shift because 2 << 30 is 2147483648, one more than a 32-bit int
    // holds.
    ASSERT_EQ(::truncate(zeros.c_str(), off_t(2) << 30), 0);
    std::string tall = (temp / "tall.qsp").string();
    ASSERT_EQ(RunQshost({"new", tall}).status, 0);
    ASSERT_EQ(RunQshost({"move", tall, "0", "0", "0", "300", "16777216"}).status, 0);
    // Not created here. A refused publish that made this folder anyway would show in the snapshot.
    std::string out = (temp / "out").string();

    // The arguments of one run and a text its message must contain.
    struct Case
    {
        std::vector<std::string> args;
        const char* says; // a part of the message naming the problem
    };
    // The message part matters as much as the status: without it a row could be refused for some
    // other reason and still pass. The two move rows overflow differently: the width is 2147483647
    // + 2147483648 = 4294967295, and the height is -1 - 2147483647 = -2147483648, whose magnitude
    // is just one too large.
    const Case cases[] = {
        {{}, "no command"},
        {{"frobnicate", p}, "unknown command 'frobnicate'"},
        {{"list"}, "missing PROJECT"},
        {{"set", p, "0", "m_nFontSize"}, "missing VALUE"},
        {{"list", p, "extra"}, "unexpected argument 'extra'"},
        {{"list", p, "--verbose"}, "unknown option --verbose"},
        {{"--verbose", "list", p}, "unknown option --verbose"},
        {{"set", p, "2", "m_nFontSize", "12"}, "INDEX 2 is out of range"},
        {{"set", p, "-1", "m_nFontSize", "12"}, "INDEX -1 is out of range"},
        {{"emit", p, "x", "html"}, "INDEX: 'x' is not a whole number"},
        {{"list", (temp / "missing.qsp").string()}, "cannot be read"},
        {{"list", temp.Root().string()}, "is a folder"},
        {{"list", (temp / "foreign.qsp").string()}, "not a qshost project"},
        {{"add", (temp / "truncated.qsp").string()}, "damaged project"},
        {{"add", (temp / "trailing.qsp").string()}, "1 bytes follow the last element"},
        {{"add", (temp / "future.qsp").string()}, "format version 2 is not supported"},
        {{"add", (temp / "badblock.qsp").string()}, "element 1 is not a valid element block"},
        {{"set", p, "0", "m_nNoSuchMember", "1"}, "unknown member 'm_nNoSuchMember'"},
        {{"set", p, "0", "m_nID", "1"}, "unknown member 'm_nID'"},
        {{"set", p, "0", "m_nFontSize", "12pt"}, "'12pt' is not a whole number"},
        {{"set", p, "0", "m_nFontSize", "99999999999"}, "out of range"},
        {{"set", p, "0", "m_clrText", "#12345"}, "not a colour of the form #RRGGBB"},
        {{"set", p, "0", "m_clrText", "336699"}, "not a colour of the form #RRGGBB"},
        {{"set", p, "0", "m_strFontName", "bad \xC3"}, "not valid UTF-8"},
        // The font name goes into the style sheet: nothing that could end its value, rule or element.
        {{"set", p, "0", "m_strFontName", "Arial\"; } </style><script>x()</script>"},
         "cannot be a font name"},
        {{"set", p, "0", "m_strFontName", "A;B"}, "cannot be a font name"},
        {{"set", p, "0", "m_strFontName", "A{B"}, "cannot be a font name"},
        {{"set", p, "0", "m_strFontName", "A}B"}, "cannot be a font name"},
        {{"set", p, "0", "m_strFontName", "A<B"}, "cannot be a font name"},
        {{"set", p, "0", "m_strFontName", "A>B"}, "cannot be a font name"},
        {{"set", p, "0", "m_strFontName", "A\\B"}, "cannot be a font name"},
        {{"set", p, "0", "m_strFontName", "A\nB"}, "cannot be a font name"},
        {{"set", p, "0", "m_strFontName", "A\x7F"}, "cannot be a font name"},
        {{"tracks", p, "0", "add", "a.mp3"}, "missing TITLE"},
        {{"tracks", p, "0", "add", "a.mp3", "A|B"}, "TITLE may not contain '|'"},
        {{"tracks", p, "0", "shuffle"}, "unknown action 'shuffle'"},
        {{"breakpoint", p, "0", "large"}, "'large' is not a whole number"},
        {{"move", p, "0", "1", "2", "3", "four"}, "'four' is not a whole number"},
        {{"emit", p, "0", "javascript"}, "unknown WHAT 'javascript'"},
        {{"emit", p, "0", "bp=x"}, "'x' is not a whole number"},
        {{"import", p, (temp / "short.bin").string()}, "not a valid element block"},
        {{"import", p, (temp / "long.bin").string()}, "3 bytes of the block were not read"},
        {{"import", p, (temp / "none.bin").string()}, "cannot be read"},
        {{"export", p, "0", p}, "names the project file itself"},
        {{"export", p, "0", (temp / "no/such/folder.bin").string()}, "does not exist"},
        {{"new", p}, "exists already"},
        {{"new", (temp / "n.qsp").string(), "--elements", "many"}, "'many' is not a whole number"},
        {{"publish", p, out, "--folder", "mp3"}, "expected the form EXT=SUB"},
        {{"publish", p, out, "--folder", "=media"}, "extension before '=' is empty"},
        {{"publish", p, out, "--folder", ".mp3=media"}, "without its dot (mp3=media)"},
        {{"publish", p, out, "--folder", "mp3=../up"}, "must lie inside the site"},
        {{"publish", p, out, "--folder", "mp3=a|b"}, "'|' is not allowed"},
        {{"publish", p, out, "--breakpoint", "wide=(min-width: 1px)"}, "'wide' is not a whole number"},
        {{"publish", p, out, "--breakpoint", "480=}"}, "may not contain"},
        {{"publish", p, out, "--root"}, "needs a value"},
        {{"publish", p, out, "--shared", "a", "--shared", "b"}, "given twice"},
        // The prefix goes into the markup's attributes.
        {{"publish", p, out, "--shared", "\"><script>x()</script>"}, "and white space are not allowed"},
        {{"publish", p, out, "--shared", "a'b/"}, "and white space are not allowed"},
        {{"publish", p, out, "--shared", "a<b/"}, "and white space are not allowed"},
        {{"publish", p, out, "--shared", "a>b/"}, "and white space are not allowed"},
        {{"publish", p, out, "--shared", "my media/"}, "and white space are not allowed"},
        {{"publish", p, out, "--shared", "a\tb/"}, "and white space are not allowed"},
        {{"publish", p, bin}, "is a file, not a folder"},
        // The element separates folders at backslashes: the site would be written elsewhere.
        {{"publish", p, (temp / "my\\site").string()}, "holds a backslash"},
        {{"publish", p, out, "--root", (temp / "r\\oot").string()}, "holds a backslash"},
        {{"preview", p, "0", (temp / "x.png").string(), "--size", "0x10"}, "--size"},
        {{"preview", p, "0", (temp / "x.png").string(), "--dpi", "9"}, "--dpi"},
        {{"preview", p, "0", (temp / "x.gif").string()}, "must end in .png, .jpg or .jpeg"},
        {{"preview", p, "0", (temp / "x.png.bak").string()}, "must end in .png, .jpg or .jpeg"},
        {{"preview", p, "0", (temp / "png").string()}, "must end in .png, .jpg or .jpeg"},
        {{"publish", p, mine}, "is a page qshost did not write; give --force"},
        {{"publish", p, mine, "--folder", "mp3=media", "--strict"}, "is a page qshost did not write"},
        {{"demo", mine}, "is a page qshost did not write; give --force"},
        {{"info", "--bitmap"}, "needs a value"},
        {{"--module"}, "--module needs a path"},
        {{"--lock-wait", "soon", "list", p}, "'soon' is not a number of seconds"},
        {{"--lock-wait", "-1", "list", p}, "'-1' is not a number of seconds"},
        {{"--lock-wait"}, "--lock-wait needs a number of seconds"},
        // An empty module path would quietly load the default module.
        {{"--module", "", "info"}, "--module: the path is empty"},
        {{"--module=", "info"}, "--module: the path is empty"},
        {{"tracks", p, "0", "add", "", "T"}, "FILE is empty"},
        {{"tracks", p, "0", "add-files", zeros}, "zeros.mp3: not an audio file"},
        // Sizes the page and the preview take from a rectangle must fit in an int.
        {{"move", p, "0", "-2147483648", "0", "2147483647", "10"}, "wider or higher than 2147483647"},
        {{"move", p, "0", "0", "2147483647", "10", "-1"}, "wider or higher than 2147483647"},
        {{"preview", tall, "0", (temp / "x.png").string()}, "300x16777216 pixels"},
        // A name that is not UTF-8 is shown escaped: the message stays valid UTF-8 on one line.
        {{"list", (temp / "bad\xFF\nname.qsp").string()}, "bad\\xFF\\x0Aname.qsp"},
    };
    // Taken after the last file is prepared. A file added to this folder later would count as a
    // change in the rows that follow.
    std::map<std::string, std::string> before = Snapshot(temp);
    for (const Case& c : cases)
    {
        // Joined just for the failure messages; the run itself gets the separate arguments, so
        // empty ones and those with spaces arrive intact.
        std::string command;
        for (const std::string& a : c.args)
            command += a + " ";
        RunResult r = RunQshost(c.args);
        EXPECT_EQ(r.status, 2) << command;
        // Results go to stdout, so a refused command must leave it empty.
        EXPECT_EQ(r.out, "") << command;
        // Has to stop the test: with an empty message size() - 1 wraps round to npos, which is
        // also what find returns, and the one-line check below would pass.
        ASSERT_FALSE(r.err.empty()) << command;
        // The first line break must be the last character, which proves both that the line is
        // ended and that there is just one.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << command << ": " << r.err;
        // Matters most for the file name with a stray FF byte, which has to arrive in its escaped
        // form.
        EXPECT_TRUE(IsUtf8(r.err)) << command << ": " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << command << ": " << r.err;
        // Compared after each run and not once at the end, so the failure names the command that
        // made the change.
        EXPECT_EQ(Snapshot(temp), before) << command;
    }
    // The snapshot was taken after the preparations, so this also covers the steps between reading
    // the project and the first row.
    EXPECT_EQ(TempFolder::Read(p), project);
}
