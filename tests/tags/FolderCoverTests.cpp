// The folder's cover picture: which file of a folder is taken, by name, case and extension.
#include "tags/FolderCover.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using jktest::TempFolder;

TEST(FolderCover, TakesTheNameAndExtensionFirstInOrderInAnyCase)
{
    struct Case
    {
        std::vector<std::string> files;
        std::string chosen; // empty: none
    };
    const Case cases[] = {
        {{"cover.jpg"}, "cover.jpg"},
        {{"Folder.PNG"}, "Folder.PNG"},
        {{"ALBUMART.WEBP"}, "ALBUMART.WEBP"},
        // Names first: cover, folder, front, albumart.
        {{"albumart.jpg", "front.jpg", "folder.jpg"}, "folder.jpg"},
        {{"Folder.jpg", "cover.webp"}, "cover.webp"},
        // Then extensions: .jpg, .jpeg, .png, .webp.
        {{"cover.webp", "cover.png", "cover.jpeg"}, "cover.jpeg"},
        {{"front.png", "front.jpg"}, "front.jpg"},
        // One name in two cases: the smaller name, whatever order the folder lists them in.
        {{"cover.jpg", "Cover.jpg"}, "Cover.jpg"},
        // Other names and formats are no cover.
        {{"scan.jpg", "cover.gif", "cover.jpg.txt", "my cover.jpg", "covers.jpg", ".cover.jpg"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        for (const std::string& file : c.files)
            folder.Write(file.c_str(), "picture");
        std::string found = tags::FolderCoverPath(folder.Root().string());
        EXPECT_EQ(found, c.chosen.empty() ? std::string() : (folder.Root() / c.chosen).string())
            << (c.files.empty() ? "none" : c.files.front());
    }
}

TEST(FolderCover, PassesOverFoldersAndMissingFolders)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Root() / "cover.jpg");
    folder.Write("front.png", "picture");
    EXPECT_EQ(tags::FolderCoverPath(folder.Root().string()), (folder.Root() / "front.png").string());
    EXPECT_EQ(tags::FolderCoverPath((folder.Root() / "absent").string()), "");
}

TEST(FolderCover, ReadsAPictureWholeAndLeavesTheFormatToTheContent)
{
    TempFolder folder;
    folder.Write("cover.jpg", "\x89PNG\r\n\x1A\nrest");
    tags::Picture picture;
    ASSERT_TRUE(tags::ReadPictureFile((folder.Root() / "cover.jpg").string(), picture));
    EXPECT_EQ(std::string(picture.data.begin(), picture.data.end()), "\x89PNG\r\n\x1A\nrest");
    EXPECT_EQ(picture.mimeType, "");
    EXPECT_FALSE(tags::ReadPictureFile((folder.Root() / "cover.jpg").string(), picture, 4));
    EXPECT_FALSE(tags::ReadPictureFile((folder.Root() / "absent.jpg").string(), picture));
}
