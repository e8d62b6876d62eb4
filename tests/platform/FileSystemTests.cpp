// Folders, copies and files on a real temporary folder.
#include "platform/CFile.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Runs folder creation, copying and file writing against a real folder under /tmp, made anew for
// each test and removed with its contents afterwards. A test lays out its files with the standard
// library, calls the Win32-style function on names built by Path, then looks at the disk through
// Read, Names or std::filesystem, so the code under test does not judge itself. Tests that take a
// Writer put CopyFileW and CFile through the same scenario and expect the same outcome from both.
class TempDir : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp fills in the six X's in place, so the pattern must be a writable array, and
        // m_root can be taken from it only after the call.
        char pattern[] = "/tmp/jk-fs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }
    CString Path(const char* relative) const { return FromUtf8((m_root / relative).string()); }
    static std::string Read(const fs::path& p)
    {
        // A file that cannot be opened reads as an empty string, so a test for absence has to ask
        // fs::exists instead.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path m_root;
};
} // namespace

TEST_F(TempDir, CreateDirectoryReportsExistingAndMissingParents)
{
    EXPECT_TRUE(CreateDirectoryW(Path("a"), nullptr));
    EXPECT_FALSE(CreateDirectoryW(Path("a"), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(CreateDirectoryW(Path("missing/b"), nullptr));
    // A backslash is a separator on the way to the file system.
    CString windowsStyle = Path("a") + L"\\c";
    EXPECT_TRUE(CreateDirectoryW(windowsStyle, nullptr));
    EXPECT_TRUE(fs::is_directory(m_root / "a" / "c"));
}

TEST_F(TempDir, CopyFileOverwritesOrRefuses)
{
    // The source is 100,003 bytes with a marker at its end, so a copy that stops after a first
    // chunk or drops the tail shows up in the comparison.
    std::ofstream(m_root / "src.mp3", std::ios::binary) << std::string(100000, 'x') << "end";
    std::ofstream(m_root / "dst.mp3", std::ios::binary)
        << "older and longer content that must vanish entirely";
    EXPECT_TRUE(CopyFileW(Path("src.mp3"), Path("dst.mp3"), FALSE));
    EXPECT_EQ(Read(m_root / "dst.mp3"), Read(m_root / "src.mp3"));
    EXPECT_FALSE(CopyFileW(Path("src.mp3"), Path("dst.mp3"), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_FALSE(CopyFileW(Path("none.mp3"), Path("x.mp3"), FALSE));
    EXPECT_FALSE(fs::exists(m_root / "x.mp3"));
    EXPECT_FALSE(CopyFileW(Path("src.mp3"), Path("no/such/dir/x.mp3"), FALSE));
}

// A name that is read is the file of its own bytes; a path that is written is composed from the
// host's folders, whose separator is the backslash.
TEST_F(TempDir, ASourceIsTheFileOfItsBytesAndADestinationSeparatesAtBackslashes)
{
    fs::create_directories(m_root / "art");
    fs::create_directories(m_root / "private");
    std::ofstream(m_root / "private" / "secret.mp3", std::ios::binary) << "private";
    // To the host a backslash is an ordinary character, so this is one file directly in m_root
    // with backslashes in its name. The file in private is the decoy that splitting the name would
    // reach.
    std::ofstream(m_root / "art\\..\\private\\secret.mp3", std::ios::binary) << "empty-ish";
    std::ofstream(m_root / "AC\\DC - Back in Black.mp3", std::ios::binary) << "rock";
    fs::create_directories(m_root / "out" / "media");

    EXPECT_TRUE(CopyFileW(Path("art\\..\\private\\secret.mp3"), Path("out") + L"\\media\\a.mp3", FALSE));
    EXPECT_EQ(Read(m_root / "out/media/a.mp3"), "empty-ish");
    EXPECT_TRUE(CopyFileW(Path("AC\\DC - Back in Black.mp3"), Path("out") + L"\\media\\DC.mp3", FALSE));
    EXPECT_EQ(Read(m_root / "out/media/DC.mp3"), "rock");
    // No file of that name: never the file a reading of the backslashes as separators would give.
    EXPECT_FALSE(CopyFileW(Path("art\\..\\private\\other.mp3"), Path("out/b.mp3"), FALSE));
    std::ofstream(m_root / "private" / "other.mp3", std::ios::binary) << "private";
    // The same call again, now that private/other.mp3 exists: the first failure could have come
    // from that file being absent, this one shows the name is not resolved into its folder.
    EXPECT_FALSE(CopyFileW(Path("art\\..\\private\\other.mp3"), Path("out/b.mp3"), FALSE));
    EXPECT_FALSE(fs::exists(m_root / "out/b.mp3"));

    CFile reader;
    EXPECT_FALSE(reader.Open(Path("art\\..\\private\\other.mp3"), CFile::modeRead));
    ASSERT_TRUE(reader.Open(Path("AC\\DC - Back in Black.mp3"), CFile::modeRead));
    char bytes[4] = {};
    EXPECT_EQ(reader.Read(bytes, 4), 4u);
    EXPECT_EQ(std::string(bytes, 4), "rock");
}

TEST_F(TempDir, CopyFileOntoItselfKeepsTheFile)
{
    std::ofstream(m_root / "same.mp3", std::ios::binary) << "precious";
    // Truncating the destination before reading would empty the source as well, so the call has to
    // recognise the same file and refuse.
    EXPECT_FALSE(CopyFileW(Path("same.mp3"), Path("same.mp3"), FALSE));
    EXPECT_EQ(Read(m_root / "same.mp3"), "precious");
}

TEST_F(TempDir, FileOpenWriteAndErrors)
{
    {
        CFile file(Path("out.js"), CFile::modeCreate | CFile::modeWrite);
        file.Write("abc", 3);
        file.Flush();
        file.Close();
    }
    EXPECT_EQ(Read(m_root / "out.js"), "abc");
    try
    {
        CFile file(Path("missing/out.js"), CFile::modeCreate | CFile::modeWrite);
        FAIL() << "opening below a missing folder must throw";
    }
    catch (CFileException* e)
    {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        // The constructor throws a pointer, which the handler has to release. Open below reports
        // the same cause through its return value and the caller's own exception object, which
        // lives on the stack and needs no Delete.
        e->Delete();
    }
    CFile reader;
    CFileException error;
    EXPECT_FALSE(reader.Open(Path("nothing"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

namespace
{
// Every name in the folder, the temporary copies of a write included.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        names.insert(item.path().filename().string());
    return names;
}

// Writes "new" to path the way each writer of the platform does.
using Writer = bool (*)(const CString& source, const CString& path);
bool ByCopy(const CString& source, const CString& path)
{
    return CopyFileW(source, path, FALSE) != FALSE;
}
// Ignores the source and writes its own three bytes, so a source meant for both writers must hold
// "new" as well. Exceptions from opening, writing, flushing or closing become false, which matches
// how ByCopy reports failure.
bool ByFile(const CString&, const CString& path)
{
    try
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write("new", 3);
        file.Flush();
        file.Close();
        return true;
    }
    catch (CFileException* e)
    {
        e->Delete();
        return false;
    }
}
} // namespace

TEST_F(TempDir, WritersReplaceALinkAtTheDestinationInsteadOfWritingThroughIt)
{
    const std::pair<const char*, Writer> writers[] = {{"CopyFileW", ByCopy}, {"CFile", ByFile}};
    for (const auto& [name, write] : writers)
    {
        SCOPED_TRACE(name);
        // Takes the root itself away too, so the second writer does not meet the first one's
        // results; create_directories then builds it again with site below it.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "site");
        std::ofstream(m_root / "src.mp3", std::ios::binary) << "new";
        std::ofstream(m_root / "outside", std::ios::binary) << "keep me";
        // A relative link target is resolved from the link's own folder, so site/song.mp3 leads to
        // the file outside, next to site.
        fs::create_symlink("../outside", m_root / "site" / "song.mp3");
        ASSERT_TRUE(write(Path("src.mp3"), Path("site/song.mp3")));
        EXPECT_EQ(Read(m_root / "outside"), "keep me");
        EXPECT_FALSE(fs::is_symlink(m_root / "site" / "song.mp3"));
        EXPECT_EQ(Read(m_root / "site" / "song.mp3"), "new");
        EXPECT_EQ(Names(m_root / "site"), std::set<std::string>{"song.mp3"});
    }
}

TEST_F(TempDir, CopyPassesOverSourcesThatAreNotRegularFilesAtOnce)
{
    // A FIFO without a writer would block an ordinary open for reading forever.
    ASSERT_EQ(::mkfifo((m_root / "pipe.mp3").c_str(), 0600), 0);
    fs::create_directory(m_root / "folder.mp3");
    fs::create_directory(m_root / "out");
    const char* const sources[] = {"pipe.mp3", "folder.mp3"};
    for (const char* source : sources)
    {
        SCOPED_TRACE(source);
        EXPECT_FALSE(CopyFileW(Path(source), Path("out/x.mp3"), FALSE));
    }
    // The device reads as empty, so a copy that accepted it would succeed and leave an empty
    // x.mp3.
    EXPECT_FALSE(CopyFileW(L"/dev/null", Path("out/x.mp3"), FALSE));
    EXPECT_TRUE(Names(m_root / "out").empty());
}

TEST_F(TempDir, WritesOverAFileSizeLimitFailAndKeepTheEarlierFile)
{
    std::ofstream(m_root / "src.mp3", std::ios::binary) << std::string(200000, 'x');
    const std::pair<const char*, Writer> writers[] = {{"CopyFileW", ByCopy}, {"CFile", ByFile}};
    for (const auto& [name, write] : writers)
    {
        SCOPED_TRACE(name);
        fs::remove_all(m_root / "site");
        fs::create_directories(m_root / "site");
        std::ofstream(m_root / "site" / "x.mp3", std::ios::binary) << "earlier";
        // In a child, so the limit binds only the write under test; a limit of 0 refuses even "new".
        pid_t pid = ::fork();
        // Ignoring SIGXFSZ turns a write past the limit into an ordinary error instead of the
        // death of the child. The copy may write 4096 of its 200,000 bytes and so fails midway.
        // _exit hands the result back without running the test program's exit handlers in the
        // child.
        if (pid == 0)
        {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{rlim_t(std::strcmp(name, "CFile") == 0 ? 0 : 4096), RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::_exit(write(Path("src.mp3"), Path("site/x.mp3")) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << "the write must report its failure";
        EXPECT_EQ(Read(m_root / "site" / "x.mp3"), "earlier");
        // The exact set also catches a temporary file left behind by the failed write.
        EXPECT_EQ(Names(m_root / "site"), std::set<std::string>{"x.mp3"});
    }
}
