/*
 * Reads whole regular files into memory, and writes files by filling a temporary one beside the
 * target, syncing it and renaming it into place. The three write functions differ in what they
 * hand to WriteReplacing: nothing extra, the status of the file being replaced, or the demand that
 * the name be free. If the process dies midway the temporary file stays; RemoveTemporaryCopies
 * finds it by the name pattern WriteReplacing uses, so the two must change together.
 * CheckOutputPath looks at a path and creates nothing.
 */
#include "host/Files.h"

#include "host/Errors.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qshost
{
std::vector<unsigned char> ReadWholeFile(const std::string& path, const std::string& what)
{
    // Without blocking, so a FIFO named here is refused instead of waited on.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw BadInput(what + " " + path + " cannot be read: " + std::strerror(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        throw BadInput(what + " " + path + (folder ? " is a folder, not a file" : " is not a regular file"));
    }
    // One read of the whole size; more only when the file grew meanwhile or the read came short.
    std::vector<unsigned char> bytes(size_t(st.st_size));
    size_t done = 0;
    for (;;)
    {
        // A full buffer must grow before the next read, since asking for 0 bytes would look like
        // the end of the file. A 100-byte file fills it, grows it to 65636, gets 0 from the next
        // read and is cut back to 100 below.
        if (done == bytes.size())
            bytes.resize(bytes.size() + 65536);
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            int e = errno;
            ::close(fd);
            throw BadInput(what + " " + path + " cannot be read: " + std::strerror(e));
        }
        if (n == 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

namespace
{
// The permission bits of an ordinary new file.
mode_t NewFileMode()
{
    // The mask can be read only by setting it, so it is put back at once. With mask 022 the result
    // is 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void WriteReplacing(const std::string& path, const void* data, size_t size, const struct stat* keep,
                    bool mustBeNew = false)
{
    fs::path target(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // The same folder keeps both names on one file system, which rename needs. mkostemp writes the
    // chosen name into pattern, so from then on pattern is the temporary file's path.
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        throw Failure("cannot write " + path + ": " + std::strerror(errno));
    // Takes errno before close and unlink can change it, and returns the exception for the caller
    // to throw.
    auto fail = [&](const char* step)
    {
        int e = errno;
        ::close(fd);
        ::unlink(pattern.c_str());
        return Failure("cannot write " + path + " (" + step + "): " + std::strerror(e));
    };
    if (keep)
    {
        // The owner is kept where this user may give it; the permissions always.
        if ((keep->st_uid != ::geteuid() || keep->st_gid != ::getegid()) &&
            ::fchown(fd, keep->st_uid, keep->st_gid) != 0)
            (void)::fchown(fd, uid_t(-1), keep->st_gid);
        // Comes after the owner change, because fchown can clear the set-user-ID and set-group-ID
        // bits.
        if (::fchmod(fd, keep->st_mode & 07777) != 0)
            throw fail("permissions");
    }
    else if (::fchmod(fd, NewFileMode()) != 0)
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
    // The data must be on disk before the rename, or a crash could leave path naming a file with
    // missing contents.
    if (::fsync(fd) != 0)
        throw fail("sync");
    // fail is not used here, as it would close the descriptor a second time.
    if (::close(fd) != 0)
    {
        int e = errno;
        ::unlink(pattern.c_str());
        throw Failure("cannot write " + path + ": " + std::strerror(e));
    }
    int renamed = mustBeNew ? ::renameat2(AT_FDCWD, pattern.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE)
                            : ::rename(pattern.c_str(), path.c_str());
    // A file system without the no-replace rename: a hard link is just as exclusive.
    if (renamed != 0 && mustBeNew && errno == EINVAL &&
        (renamed = ::link(pattern.c_str(), path.c_str())) == 0)
        ::unlink(pattern.c_str());
    // errno comes from the rename, or from the link when that was tried; both report a taken name
    // as EEXIST.
    if (renamed != 0)
    {
        int e = errno;
        ::unlink(pattern.c_str());
        if (mustBeNew && e == EEXIST)
            throw BadInput(path + " exists already; remove it first");
        throw Failure("cannot write " + path + ": " + std::strerror(e));
    }
    // The rename itself reaches the disk with the folder.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // path already names the new file, so trouble with this step raises no error.
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
}

// The name a temporary copy of the file gets from WriteReplacing: "." NAME "." and six letters or digits.
bool IsTemporaryOf(const std::string& candidate, const std::string& name)
{
    std::string prefix = "." + name + ".";
    // For a.txt the prefix .a.txt. has 7 characters, so only names of exactly 13 can match, such
    // as .a.txt.Ab3xY9.
    if (candidate.size() != prefix.size() + 6 || candidate.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < candidate.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(candidate[i])))
            return false;
    return true;
}
} // namespace

void WriteFileReplacing(const std::string& path, const void* data, size_t size)
{
    WriteReplacing(path, data, size, nullptr);
}

void WriteFileKeeping(const std::string& path, const void* data, size_t size)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        WriteReplacing(path, data, size, &st);
    else
        WriteReplacing(path, data, size, nullptr);
}

void WriteFileNew(const std::string& path, const void* data, size_t size)
{
    // The final rename or link refuses a taken name, so a file that appears while the data is
    // being written is caught too.
    WriteReplacing(path, data, size, nullptr, true);
}

int RemoveTemporaryCopies(const std::string& path)
{
    fs::path target(path);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string name = target.filename().string();
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened gives 0. increment sets error anew, so a failed status check
    // of one name does not end the search.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        std::string candidate = it->path().filename().string();
        // Only regular files: a link or a folder of that name is not a copy this program left.
        if (IsTemporaryOf(candidate, name) && it->symlink_status(error).type() == fs::file_type::regular &&
            ::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}
} // namespace qshost

namespace qshost
{
void CheckOutputPath(const std::string& path, const std::string& what)
{
    std::error_code error;
    fs::path target(path);
    // A bare name such as out.html has an empty parent, which stands for the current folder.
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    if (path.empty() || fs::is_directory(target, error))
        throw BadInput(what + " '" + path + "' names a folder, not a file");
    if (!fs::is_directory(folder, error))
        throw BadInput(what + " " + path + ": the folder " + folder.string() + " does not exist");
}
} // namespace qshost
