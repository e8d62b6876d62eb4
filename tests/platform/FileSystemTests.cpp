// Folders, copies and files on a real temporary folder.
#include "platform/CFile.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
class TempDir : public testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/jk-fs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }
    CString Path(const char* relative) const { return FromUtf8((m_root / relative).string()); }
    static std::string Read(const fs::path& p)
    {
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

TEST_F(TempDir, CopyFileOntoItselfKeepsTheFile)
{
    std::ofstream(m_root / "same.mp3", std::ios::binary) << "precious";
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
        e->Delete();
    }
    CFile reader;
    CFileException error;
    EXPECT_FALSE(reader.Open(Path("nothing"), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}
