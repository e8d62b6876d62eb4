// Cover files: the extension from the MIME type (or the content), the name from the content, one file
// per distinct picture written through a temporary file.
#include "tags/ContentHash.h"
#include "tags/CoverFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{
tags::Picture MakePicture(const std::string& mime, const std::string& bytes)
{
    return {mime, std::vector<unsigned char>(bytes.begin(), bytes.end())};
}

struct Temp
{
    Temp()
    {
        char pattern[] = "/tmp/jk-tags-XXXXXX";
        root = mkdtemp(pattern);
    }
    ~Temp()
    {
        std::error_code e;
        fs::permissions(root, fs::perms::owner_all, e);
        fs::remove_all(root, e);
    }
    fs::path root;
};
} // namespace

TEST(ContentHash, MatchesTheStandardVectors)
{
    // FIPS 180-4 examples: the empty text, "abc", and a message that needs a second padding block.
    auto hex = [](const std::string& text)
    { return tags::Sha256Hex(reinterpret_cast<const unsigned char*>(text.data()), text.size()); };
    EXPECT_EQ(hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(hex(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

TEST(CoverFile, TakesTheExtensionFromTheMimeTypeElseFromTheContent)
{
    struct Case
    {
        const char* mime;
        std::string bytes;
        const char* extension;
    };
    const Case cases[] = {
        {"image/jpeg", "x", "jpg"},
        {"image/JPG", "x", "jpg"},
        {"image/png", "x", "png"},
        {"image/gif", "x", "gif"},
        {"image/webp", "x", "webp"},
        {"", "\xFF\xD8\xFF\xE0", "jpg"},
        {"PNG", "\x89PNG\r\n\x1A\n....", "png"},
        {"image/unknown", "GIF89a", "gif"},
        {"", std::string("RIFF\0\0\0\0WEBPVP8 ", 16), "webp"},
        {"", "plain text", ""},
        {"-->", "http://example.org/cover.jpg", ""}, // a linked picture, not an embedded one
    };
    for (const Case& c : cases)
        EXPECT_EQ(tags::CoverExtension(MakePicture(c.mime, c.bytes)), c.extension)
            << c.mime << " " << c.bytes;
}

TEST(CoverFile, NamesAPictureByItsContent)
{
    tags::Picture a = MakePicture("image/png", "abc");
    EXPECT_EQ(tags::CoverFileName(a), "ba7816bf8f01cfea414140de5dae2223.png");
    // The same bytes under another type get the same hash; other bytes another one.
    EXPECT_EQ(tags::CoverFileName(MakePicture("image/jpeg", "abc")), "ba7816bf8f01cfea414140de5dae2223.jpg");
    EXPECT_NE(tags::CoverFileName(MakePicture("image/png", "abd")), tags::CoverFileName(a));
    EXPECT_EQ(tags::CoverFileName(MakePicture("", "abc")), "");
}

TEST(CoverFile, WritesEachPictureOnceIntoAFolderItCreates)
{
    Temp temp;
    std::string folder = (temp.root / "covers").string();
    tags::Picture picture = MakePicture("image/jpeg", "\xFF\xD8\xFF picture bytes");
    tags::WrittenCover first = tags::WriteCover(picture, folder);
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_EQ(first.path, folder + "/" + tags::CoverFileName(picture));
    std::ifstream in(first.path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\xFF\xD8\xFF picture bytes");

    // A second write finds the file and leaves it alone (same inode, same time).
    struct stat before
    {
    }, after{};
    ASSERT_EQ(stat(first.path.c_str(), &before), 0);
    tags::WrittenCover second = tags::WriteCover(picture, folder);
    EXPECT_EQ(second.path, first.path);
    ASSERT_EQ(stat(first.path.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    // Nothing but the cover is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(CoverFile, ReportsAFolderItCannotWrite)
{
    Temp temp;
    // A file where the folder should be: neither the folder nor a file in it can be made.
    std::ofstream((temp.root / "covers").string()) << "a file";
    tags::WrittenCover cover =
        tags::WriteCover(MakePicture("image/png", "abc"), (temp.root / "covers").string());
    EXPECT_TRUE(cover.path.empty());
    EXPECT_NE(cover.error.find((temp.root / "covers").string()), std::string::npos) << cover.error;
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.root), fs::directory_iterator()), 1);
}

TEST(CoverFile, ReportsAMissingParentFolder)
{
    Temp temp;
    tags::WrittenCover cover =
        tags::WriteCover(MakePicture("image/png", "abc"), (temp.root / "absent" / "covers").string());
    EXPECT_TRUE(cover.path.empty());
    EXPECT_NE(cover.error.find("absent"), std::string::npos) << cover.error;
}
