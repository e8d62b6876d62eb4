// Writes that take effect together: copies and files kept aside until the batch commits, each
// destination written once, flushes counted, and the temporary names the next writer recognises.
#include "platform/CFile.h"
#include "platform/FileSystem.h"
#include "platform/WriteBatch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class BatchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/jk-batch-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }
    CString Path(const std::string& relative) const { return FromUtf8((m_root / relative).string()); }
    std::string Native(const std::string& relative) const { return (m_root / relative).string(); }
    void Write(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream(m_root / relative, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Temporaries() const
    {
        std::vector<std::string> found;
        for (const auto& item : fs::directory_iterator(m_root))
            if (IsWriteTemporaryName(item.path().filename().string()))
                found.push_back(item.path().filename().string());
        return found;
    }
    void WriteThroughCFile(const std::string& relative, const std::string& bytes) const
    {
        CFile file(Path(relative), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), UINT(bytes.size()));
        file.Flush();
        file.Close();
    }
    fs::path m_root;
};

// This process's count of bytes handed to writes, as the kernel keeps it.
unsigned long long BytesWritten()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    unsigned long long value = 0;
    while (io >> key >> value)
        if (key == "wchar:")
            return value;
    return 0;
}
} // namespace

TEST_F(BatchTest, CopiesAndFilesWaitAsideUntilTheBatchCommits)
{
    Write("song.mp3", "new song");
    Write("old.mp3", "old song, longer");
    Write("script.js", "old script");
    unsigned long flushes = FlushCount();
    {
        WriteBatch batch;
        ASSERT_EQ(WriteBatch::Current(), &batch);
        EXPECT_TRUE(CopyFileW(Path("song.mp3"), Path("old.mp3"), FALSE));
        EXPECT_TRUE(CopyFileW(Path("song.mp3"), Path("fresh.mp3"), FALSE));
        WriteThroughCFile("script.js", "new script");
        EXPECT_EQ(FlushCount(), flushes) << "a file of a batch is not flushed on its own";

        // Nothing has taken its place yet: a stop now leaves the folder as it was.
        EXPECT_EQ(Read(m_root / "old.mp3"), "old song, longer");
        EXPECT_FALSE(fs::exists(m_root / "fresh.mp3"));
        EXPECT_EQ(Read(m_root / "script.js"), "old script");
        EXPECT_EQ(Temporaries().size(), 3u);
        for (const char* name : {"old.mp3", "fresh.mp3", "script.js"})
        {
            EXPECT_EQ(batch.OutcomeOf(Native(name)), WriteBatch::Outcome::Written) << name;
            EXPECT_EQ(fs::path(batch.TemporaryOf(Native(name))).parent_path(), m_root) << "beside " << name;
        }
        // The file that will stand at the path is what a later look compares.
        EXPECT_TRUE(FileHolds(Path("script.js"), "new script", 10));

        EXPECT_TRUE(batch.Sync());
        EXPECT_EQ(FlushCount(), flushes + 1) << "one sync for the one file system";
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(Read(m_root / "old.mp3"), "new song");
    EXPECT_EQ(Read(m_root / "fresh.mp3"), "new song");
    EXPECT_EQ(Read(m_root / "script.js"), "new script");
    EXPECT_TRUE(Temporaries().empty());
    EXPECT_EQ(WriteBatch::Current(), nullptr);
}

TEST_F(BatchTest, ABatchEndedWithoutCommitLeavesEverythingAsItWas)
{
    Write("song.mp3", "new song");
    Write("old.mp3", "the old song");
    {
        WriteBatch batch;
        EXPECT_TRUE(CopyFileW(Path("song.mp3"), Path("old.mp3"), FALSE));
        EXPECT_TRUE(CopyFileW(Path("song.mp3"), Path("fresh.mp3"), FALSE));
        WriteThroughCFile("page.html", "page");
        EXPECT_EQ(Temporaries().size(), 3u);
    }
    EXPECT_EQ(Read(m_root / "old.mp3"), "the old song");
    EXPECT_FALSE(fs::exists(m_root / "fresh.mp3"));
    EXPECT_FALSE(fs::exists(m_root / "page.html"));
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(BatchTest, EachDestinationIsWrittenOnceAndTheLaterSourceWins)
{
    const std::string cover(100000, 'c');
    Write("cover.jpg", cover);
    Write("other.jpg", "another cover of another size");
    WriteBatch batch;
    unsigned long long before = BytesWritten();
    for (int element = 0; element < 20; ++element)
        EXPECT_TRUE(CopyFileW(Path("cover.jpg"), Path("shared.jpg"), FALSE));
    // Once, and nothing like twice (a sanitizer's runtime may write a little of its own).
    unsigned long long written = BytesWritten() - before;
    EXPECT_GE(written, cover.size());
    EXPECT_LT(written, cover.size() + 1024) << "twenty copies of one cover write it once";
    EXPECT_EQ(Temporaries().size(), 1u);

    // Another file under the same name replaces the first, as a later copy over it would.
    EXPECT_TRUE(CopyFileW(Path("other.jpg"), Path("shared.jpg"), FALSE));
    EXPECT_EQ(Temporaries().size(), 1u);
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(Read(m_root / "shared.jpg"), "another cover of another size");
}

TEST_F(BatchTest, AFailedCopyIsNotedWithItsReason)
{
    Write("song.mp3", "song");
    Write("media", "a file where a folder should be");
    WriteBatch batch;
    EXPECT_FALSE(CopyFileW(Path("song.mp3"), Path("media/song.mp3"), FALSE));
    EXPECT_FALSE(CopyFileW(Path("missing.mp3"), Path("gone.mp3"), FALSE));
    EXPECT_EQ(batch.OutcomeOf(Native("media/song.mp3")), WriteBatch::Outcome::Failed);
    EXPECT_EQ(batch.ErrorOf(Native("media/song.mp3")), ENOTDIR);
    EXPECT_EQ(batch.ErrorOf(Native("gone.mp3")), ENOENT);
    EXPECT_EQ(batch.Failures(), (std::vector<std::string>{Native("media/song.mp3"), Native("gone.mp3")}));
    // The module joins folders by concatenation: doubled separators name the same destination.
    EXPECT_EQ(batch.OutcomeOf(m_root.string() + "//./media/song.mp3"), WriteBatch::Outcome::Failed);
}

TEST_F(BatchTest, TemporaryNamesAreTheWritersOwnAndOnlyTheyAreRemoved)
{
    struct Case
    {
        const char* name;
        bool ours;
    };
    const Case cases[] = {
        {".song.mp3.jukelet-AbC123", true},   {".index.html.jukelet-000000", true},
        {".song.mp3.jukelet-AbC12", false},                                       // five characters
        {".song.mp3.jukelet-AbC1234", false},                                     // seven
        {".song.mp3.jukelet-AbC12-", false},  {"song.mp3.jukelet-AbC123", false}, // no leading dot
        {".song.mp3.AbC123", false}, // a project save's, or anyone's
        {".jukelet-AbC123", false},  // no destination name
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWriteTemporaryName(c.name), c.ours) << c.name;

    // The temporary of the longest name a folder can hold still fits, and is recognised.
    std::string longName(NAME_MAX, 'x');
    Write("src", "bytes");
    {
        WriteBatch batch;
        EXPECT_TRUE(CopyFileW(Path("src"), Path(longName), FALSE));
        ASSERT_EQ(Temporaries().size(), 1u);
        // Left as a killed publish would leave it.
        std::string temporary = batch.TemporaryOf(Native(longName));
        ::link(temporary.c_str(), Native(".kept.jukelet-Zz9Zz9").c_str());
    }
    Write(".a.mp3.jukelet-old", "the author's");
    fs::create_symlink("src", m_root / ".b.mp3.jukelet-AbC123");
    fs::create_directory(m_root / ".c.mp3.jukelet-AbC123");
    EXPECT_EQ(RemoveWriteTemporaries(m_root.string()), 1);
    EXPECT_FALSE(fs::exists(m_root / ".kept.jukelet-Zz9Zz9"));
    EXPECT_TRUE(fs::exists(m_root / ".a.mp3.jukelet-old"));
    EXPECT_TRUE(fs::is_symlink(m_root / ".b.mp3.jukelet-AbC123"));
    EXPECT_TRUE(fs::is_directory(m_root / ".c.mp3.jukelet-AbC123"));
}
