#include "host/Files.h"

#include "host/Errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qshost
{
std::vector<unsigned char> ReadWholeFile(const std::string& path, const std::string& what)
{
    std::error_code error;
    if (fs::is_directory(path, error))
        throw BadInput(what + " " + path + " is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BadInput(what + " " + path + " cannot be read: " + std::strerror(errno));
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw BadInput(what + " " + path + " cannot be read");
    return bytes;
}

void WriteFileReplacing(const std::string& path, const void* data, size_t size)
{
    fs::path target(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw Failure("cannot write " + path + ": " + std::strerror(errno));
    auto fail = [&](const char* step)
    {
        int e = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        return Failure("cannot write " + path + " (" + step + "): " + std::strerror(e));
    };
    // The permissions an ordinary new file gets.
    mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0)
        throw fail("permissions");
    const char* bytes = static_cast<const char*>(data);
    for (size_t done = 0; done < size;)
    {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw fail("write");
        done += size_t(n);
    }
    if (::fsync(fd) != 0)
        throw fail("sync");
    if (::close(fd) != 0)
    {
        int e = errno;
        ::unlink(pattern.c_str());
        throw Failure("cannot write " + path + ": " + std::strerror(e));
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0)
    {
        int e = errno;
        ::unlink(pattern.c_str());
        throw Failure("cannot write " + path + ": " + std::strerror(e));
    }
    // The rename itself reaches the disk with the folder.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
}
} // namespace qshost

namespace qshost
{
void CheckOutputPath(const std::string& path, const std::string& what)
{
    std::error_code error;
    fs::path target(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (path.empty() || fs::is_directory(target, error))
        throw BadInput(what + " '" + path + "' names a folder, not a file");
    if (!fs::is_directory(folder, error))
        throw BadInput(what + " " + path + ": the folder " + folder.string() + " does not exist");
}
} // namespace qshost
