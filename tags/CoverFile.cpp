// Covers written once per distinct picture: the name is the content hash, so the same cover of twelve
// tracks is one file, and a file of that name already holds exactly these bytes.
#include "tags/CoverFile.h"

#include "tags/ContentHash.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tags
{
namespace
{
// The length comes from strlen, so magic must not contain a zero byte. Data too short to hold it
// at offset is no match.
bool StartsWith(const Picture& picture, const char* magic, size_t offset = 0)
{
    size_t length = std::strlen(magic);
    if (picture.data.size() < offset + length)
        return false;
    return std::memcmp(picture.data.data() + offset, magic, length) == 0;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, const unsigned char* data, size_t size)
{
    // write may take fewer bytes than asked, so data and size move on by what was taken; a call
    // interrupted by a signal is repeated unchanged.
    while (size > 0)
    {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno and could repeat forever, so it is reported as EIO.
        if (written <= 0)
            return written < 0 ? errno : EIO;
        data += written;
        size -= size_t(written);
    }
    return 0;
}
} // namespace

std::string CoverExtension(const Picture& picture)
{
    std::string mime = Lower(picture.mimeType);
    if (mime == "image/jpeg" || mime == "image/jpg" || mime == "image/pjpeg")
        return "jpg";
    if (mime == "image/png")
        return "png";
    if (mime == "image/gif")
        return "gif";
    if (mime == "image/webp")
        return "webp";
    if (mime == "image/bmp" || mime == "image/x-ms-bmp")
        return "bmp";
    // Some taggers leave the type out or write "jpg" or "PNG" alone: the content decides.
    if (StartsWith(picture, "\xFF\xD8\xFF"))
        return "jpg";
    if (StartsWith(picture, "\x89PNG\r\n\x1A\n"))
        return "png";
    if (StartsWith(picture, "GIF87a") || StartsWith(picture, "GIF89a"))
        return "gif";
    // Other formats, WAV among them, also start with RIFF; the form name at byte 8, after the
    // four-byte size, decides.
    if (StartsWith(picture, "RIFF") && StartsWith(picture, "WEBP", 8))
        return "webp";
    if (StartsWith(picture, "BM"))
        return "bmp";
    return {};
}

std::string CoverFileName(const Picture& picture)
{
    // Found first, so that a picture without a usable format is not hashed.
    std::string extension = CoverExtension(picture);
    if (extension.empty())
        return {};
    return Sha256Hex(picture.data.data(), picture.data.size()).substr(0, 32) + "." + extension;
}

WrittenCover WriteCover(const Picture& picture, const std::string& folder)
{
    return WriteCover(picture, folder, CoverFileName(picture));
}

WrittenCover WriteCover(const Picture& picture, const std::string& folder, const std::string& name)
{
    auto failed = [](const std::string& what, int error) {
        return WrittenCover{{}, what + ": " + std::strerror(error)};
    };
    std::string path = folder + "/" + name;
    // EEXIST is the usual case of a folder already there.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        return failed(folder, errno);
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        return {path, {}};
    // Process id and counter together give each thread and process its own temporary name; O_EXCL
    // refuses one that exists.
    static std::atomic<unsigned> counter{0};
    std::string temporary =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(temporary, errno);
    int error = WriteAll(fd, picture.data.data(), picture.data.size());
    // The bytes must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    // Closes after a failure too, but keeps the first error.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // Both names are in one folder, so the rename replaces in one step: readers see a whole file
    // or none, and two writers of the same picture both succeed.
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    // The reason was saved in error, since unlink may change errno.
    if (error != 0)
    {
        ::unlink(temporary.c_str());
        return failed(path, error);
    }
    return {path, {}};
}
} // namespace tags
