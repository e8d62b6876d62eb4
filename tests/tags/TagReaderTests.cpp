// Titles, artists, numbers and covers of real tagged files (made by make-fixtures.sh), and what the
// reader says of files that are not audio or cannot be read.
#include "tags/TagReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string Fixture(const char* name)
{
    return std::string(TAG_FIXTURES_DIR) + "/" + name;
}

std::vector<unsigned char> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// The bytes this process has read so far, by the kernel's count.
unsigned long long BytesReadByProcess()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    unsigned long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

tags::TrackTags Read(const std::string& path)
{
    return tags::ReadTrackTags(FromUtf8(path).GetString());
}
} // namespace

TEST(TagReader, ReadsTitleArtistNumbersAndCoverOfEachFormat)
{
    struct Case
    {
        const char* file;
        const wchar_t* title;
        const wchar_t* artist;
        unsigned track;
        const char* cover; // the fixture picture expected, or nullptr
        const char* mime;
    };
    const Case cases[] = {
        {"id3v2.mp3", L"Song One", L"The Band", 1, "cover.jpg", "image/jpeg"},
        // The front cover wins over a picture stored before it.
        {"id3v2-back-then-front.mp3", L"Two Covers", L"The Band", 0, "cover.jpg", "image/jpeg"},
        // Without a front cover the first picture is the cover, its type as the tag gives it.
        {"id3v2-back-only.mp3", L"Back Only", L"", 0, "cover.png", "PNG"},
        {"id3v2-title-only.mp3", L"Grüße aus Köln", L"", 0, nullptr, nullptr},
        {"id3v1.mp3", L"Café Noir", L"Old Timer", 7, nullptr, nullptr},
        {"untagged track.mp3", L"", L"", 0, nullptr, nullptr},
        {"vorbis.flac", L"Lossless", L"Quartet", 4, "cover.png", "image/png"},
        {"vorbis.ogg", L"夜明けの歌", L"Ансамбль", 0, "cover.jpg", "image/jpeg"},
        // MP4 cover art carries a format, not a MIME type: the reader names it.
        {"aac.m4a", L"Advanced Audio", L"Coder", 5, "cover.png", "image/png"},
        // RIFF INFO: only in the property map.
        {"info.wav", L"Wave Title", L"Wave Artist", 0, nullptr, nullptr},
        {"tagged.aiff", L"Aiff Song", L"Aiff Band", 0, nullptr, nullptr},
        // Two artists in one ID3v2.4 frame: joined with ", ", not run together.
        {"two-artists.mp3", L"Duet", L"Alice Ray, Bob Stone", 0, nullptr, nullptr},
        {"artist-only.mp3", L"", L"Solo", 0, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        tags::TrackTags tags = Read(Fixture(c.file));
        ASSERT_EQ(tags.status, tags::TrackTags::Status::Audio);
        EXPECT_EQ(tags.title, CString(c.title));
        EXPECT_EQ(tags.artist, CString(c.artist));
        EXPECT_EQ(tags.track, c.track);
        ASSERT_EQ(tags.hasCover, c.cover != nullptr);
        if (c.cover)
        {
            EXPECT_EQ(tags.cover.mimeType, c.mime);
            EXPECT_EQ(tags.cover.data, Bytes(Fixture(c.cover)));
        }
    }
}

TEST(TagReader, NamesTheFormatsBrowsersDoNotPlay)
{
    const std::pair<const char*, const char*> cases[] = {
        {"id3v2.mp3", ""},
        {"vorbis.flac", ""},
        {"vorbis.ogg", ""},
        {"aac.m4a", ""},
        {"info.wav", ""},
        {"tagged.aiff", "AIFF: browsers do not play it"},
        // An MP4 file like aac.m4a: the codec tells.
        {"alac.m4a", "ALAC: browsers do not play it"},
    };
    for (const auto& [file, reason] : cases)
    {
        tags::TrackTags tags = Read(Fixture(file));
        ASSERT_EQ(tags.status, tags::TrackTags::Status::Audio) << file;
        EXPECT_EQ(tags.unplayable, reason) << file;
    }
}

TEST(TagReader, ReadsDiscAndTrackNumbers)
{
    struct Case
    {
        const char* file;
        unsigned disc;
        unsigned track;
    };
    const Case cases[] = {
        {"album/disc2 first.mp3", 2, 1},
        {"album/disc1 second.mp3", 1, 2}, // "2/9" and "1/2": the number
                                          // before the slash
        {"album/disc1 first.mp3", 0, 1},
        {"album/2 untagged.mp3", 0, 0},
        {"aac.m4a", 2, 5},
    };
    for (const Case& c : cases)
    {
        tags::TrackTags tags = Read(Fixture(c.file));
        EXPECT_EQ(tags.disc, c.disc) << c.file;
        EXPECT_EQ(tags.track, c.track) << c.file;
    }
}

TEST(TagReader, TellsFilesThatAreNotAudioFromFilesThatCannotBeRead)
{
    using Status = tags::TrackTags::Status;
    EXPECT_EQ(Read(Fixture("not-audio.mp3")).status, Status::NotAudio);
    EXPECT_EQ(Read(Fixture("album/notes.txt")).status, Status::NotAudio);
    EXPECT_EQ(Read(Fixture("cover.jpg")).status, Status::NotAudio);
    EXPECT_EQ(Read(Fixture("absent.mp3")).status, Status::Unreadable);
    EXPECT_EQ(Read(Fixture("album")).status, Status::Unreadable);
}

// A name is the file of its own bytes: a backslash is part of it, never a way to another file.
TEST(TagReader, ReadsTheFileOfExactlyItsName)
{
    std::string windowsStyle = Fixture("id3v2.mp3");
    for (char& c : windowsStyle)
        if (c == '/')
            c = '\\';
    EXPECT_EQ(Read(windowsStyle).status, tags::TrackTags::Status::Unreadable);

    std::string named = testing::TempDir() + "jk-tags-" + std::to_string(::getpid()) + "-AC\\DC.mp3";
    {
        std::vector<unsigned char> bytes = Bytes(Fixture("id3v2.mp3"));
        std::ofstream(named, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    EXPECT_EQ(Read(named).title, CString(L"Song One"));
    std::remove(named.c_str());
}

// Large files are judged by a bounded read of their start. Files that are no audio (zero-filled as a
// pre-allocated download is, or a few stray bytes and then zeros) are refused however large they are;
// real audio is read however large it is, also when a large tag comes before its first frame. The
// large files are sparse, made here, never stored.
TEST(TagReader, JudgesLargeFilesByTheirStart)
{
    using Status = tags::TrackTags::Status;
    std::string folder = testing::TempDir() + "jk-large-" + std::to_string(::getpid());
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::vector<unsigned char> mp3 = Bytes(Fixture("id3v2.mp3"));
    // The fixture's ID3v2 tag: a 10-byte header, its syncsafe size, then the MPEG frames.
    ASSERT_EQ(std::string(mp3.begin(), mp3.begin() + 3), "ID3");
    const size_t tagEnd =
        10 + ((size_t(mp3[6]) << 21) | (size_t(mp3[7]) << 14) | (size_t(mp3[8]) << 7) | mp3[9]);
    auto write = [&](const char* name, const std::vector<unsigned char>& bytes, off_t size)
    {
        std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (size > 0)
        {
            EXPECT_EQ(::truncate(path.c_str(), size), 0);
        }
        return path;
    };
    const off_t kTwoGiB = off_t(2) << 30;
    const std::vector<unsigned char> junk = {'j', 'u', 'n', 'k'};
    const std::vector<unsigned char> tagOnly(mp3.begin(), mp3.begin() + std::ptrdiff_t(tagEnd));
    // The same tag grown by 3 MiB of padding, more than the reader looks at past it.
    std::vector<unsigned char> padded(mp3.begin(), mp3.begin() + std::ptrdiff_t(tagEnd));
    padded.insert(padded.end(), 3u << 20, 0);
    padded.insert(padded.end(), mp3.begin() + std::ptrdiff_t(tagEnd), mp3.end());
    const size_t grown = tagEnd - 10 + (3u << 20);
    for (int i = 0; i < 4; ++i)
        padded[size_t(6 + i)] = (unsigned char)((grown >> (7 * (3 - i))) & 0x7F);
    // The frames again and again, past 8 MiB.
    std::vector<unsigned char> frames(mp3);
    while (frames.size() < (8u << 20))
        frames.insert(frames.end(), mp3.begin() + std::ptrdiff_t(tagEnd), mp3.end());

    struct Case
    {
        const char* name;
        const std::vector<unsigned char>* start;
        off_t size; // the file is extended, sparse, to this size; 0: as written
        Status status;
    };
    const std::vector<unsigned char> none;
    const Case cases[] = {
        {"zeros.mp3", &none, kTwoGiB, Status::NotAudio},
        {"junk.mp3", &junk, kTwoGiB, Status::NotAudio},
        {"junk.flac", &junk, kTwoGiB, Status::NotAudio},
        {"junk.ogg", &junk, kTwoGiB, Status::NotAudio},
        {"junk.opus", &junk, kTwoGiB, Status::NotAudio},
        {"tag then zeros.mp3", &tagOnly, kTwoGiB, Status::NotAudio},
        {"large tag.mp3", &padded, 0, Status::Audio},
        {"long.mp3", &frames, 0, Status::Audio},
    };
    for (const Case& c : cases)
    {
        std::string path = write(c.name, *c.start, c.size);
        unsigned long long before = BytesReadByProcess();
        tags::TrackTags tags = Read(path);
        EXPECT_EQ(tags.status, c.status) << c.name;
        // However large the file, only its start is read.
        if (c.size > 0)
        {
            EXPECT_LT(BytesReadByProcess() - before, 16ull << 20) << c.name;
        }
        if (c.status == Status::Audio)
        {
            EXPECT_EQ(tags.title, CString(L"Song One")) << c.name;
        }
        std::remove(path.c_str());
    }
    ::rmdir(folder.c_str());
}

TEST(TagReader, ReadsFromMemoryByContentAndSurvivesEveryTruncation)
{
    std::vector<unsigned char> bytes = Bytes(Fixture("id3v2.mp3"));
    tags::TrackTags whole = tags::ReadTrackTagsFromMemory(bytes.data(), bytes.size());
    EXPECT_EQ(whole.title, CString(L"Song One"));
    EXPECT_TRUE(whole.hasCover);
    // A tag cut anywhere (inside the header, a frame, the picture) must neither crash nor invent text.
    for (size_t size = 0; size < bytes.size(); size += 7)
    {
        tags::TrackTags cut = tags::ReadTrackTagsFromMemory(bytes.data(), size);
        if (cut.status == tags::TrackTags::Status::Audio && !cut.title.IsEmpty())
        {
            EXPECT_EQ(cut.title, CString(L"Song One")) << size;
        }
    }
}
