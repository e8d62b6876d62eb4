#include "FileSystem.h"

#include "WriteBatch.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <random>
#include <set>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

std::string NativePath(const wchar_t* path)
{
    return ToUtf8(path);
}

std::string NativeWritePath(const wchar_t* path)
{
    std::string native = ToUtf8(path);
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return native;
}

static DWORD LastErrorOf(int e)
{
    switch (e)
    {
    case ENOENT:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return DWORD(0x20000000u | unsigned(e)); // customer bit: a POSIX error without a counterpart
    }
}

BOOL CreateDirectoryW(const wchar_t* path, void*)
{
    std::string native = NativeWritePath(path);
    if (native.empty())
    {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // A publish makes each folder once: every later request for it, and for its parents, is answered
    // from what this batch has seen, as the file system would answer it.
    WriteBatch* batch = WriteBatch::Current();
    if (batch && batch->KnowsFolder(native))
    {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (::mkdir(native.c_str(), 0777) != 0)
    {
        int e = errno;
        if (batch && e == EEXIST)
            batch->NoteFolder(native);
        SetLastError(LastErrorOf(e));
        return FALSE;
    }
    if (batch)
        batch->NoteFolder(native);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

namespace
{
class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release()
    {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Copies the rest of in to out: the kernel copies in place (or shares extents) where it can,
// so no data passes through this process; plain reads and writes are the fallback.
bool CopyData(int in, int out, off_t size, bool tryClone, bool& cloneRefused)
{
    cloneRefused = false;
    if (tryClone)
    {
        if (::ioctl(out, FICLONE, in) == 0)
            return true;
        cloneRefused = errno == EOPNOTSUPP || errno == ENOTTY || errno == EINVAL || errno == EXDEV;
    }
    off_t left = size;
    while (left > 0)
    {
        ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
                break;
            return false;
        }
        if (n == 0)
            break;
        left -= n;
    }
    if (left == 0)
        return true;
    char buffer[1 << 16];
    for (;;)
    {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        for (ssize_t done = 0; done < n;)
        {
            ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0)
            {
                if (errno == EINTR)
                    continue;
                return false;
            }
            done += w;
        }
    }
}
mode_t CurrentUmask()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The rule by which a copy is left alone: a regular file (not a link) of the source's size, its
// modification time to the nanosecond and the permissions a copy would get. Copies are given the
// source's time, so a destination written by an earlier copy matches until either side changes.
bool Matches(const struct stat& source, const struct stat& destination, mode_t umask)
{
    return S_ISREG(destination.st_mode) && destination.st_size == source.st_size &&
           destination.st_mtim.tv_sec == source.st_mtim.tv_sec &&
           destination.st_mtim.tv_nsec == source.st_mtim.tv_nsec &&
           (destination.st_mode & 07777) == (source.st_mode & 0777 & ~umask);
}

} // namespace

BOOL CopyFileW(const wchar_t* source, const wchar_t* destination, BOOL failIfExists)
{
    std::string from = NativePath(source);
    std::string to = NativeWritePath(destination);
    WriteBatch* batch = failIfExists ? nullptr : WriteBatch::Current();
    // Each destination is written once per batch: later copies of the same file to it are done.
    if (batch && batch->Done(to, from))
    {
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    auto fail = [&](DWORD error, int e)
    {
        if (batch)
            batch->NoteFailed(to, from, e);
        SetLastError(error);
        return FALSE;
    };
    // Without blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (in.get() < 0)
        return fail(errno == ENOENT ? ERROR_FILE_NOT_FOUND : LastErrorOf(errno), errno);
    // Only a regular file is copied; a folder, FIFO or device is passed over before any read.
    struct stat st
    {
    };
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return fail(ERROR_ACCESS_DENIED, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    struct stat target;
    bool exists = ::lstat(to.c_str(), &target) == 0;
    if (exists && failIfExists)
    {
        SetLastError(ERROR_FILE_EXISTS);
        return FALSE;
    }
    // Copying a file onto itself would lose it: refuse, as the real call does.
    if (exists && target.st_dev == st.st_dev && target.st_ino == st.st_ino)
        return fail(ERROR_ACCESS_DENIED, EINVAL);
    if (exists && S_ISDIR(target.st_mode))
        return fail(ERROR_ACCESS_DENIED, EISDIR);
    mode_t umask = batch ? batch->Umask() : CurrentUmask();
    if (exists && Matches(st, target, umask))
    {
        if (batch)
            batch->NoteMatched(to, from);
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    // O_NONBLOCK stays: it changes nothing for a regular file.
    // The copy is written beside the destination and renamed over it: a link standing there is
    // replaced, never written through, and a failed copy leaves the earlier file as it was. In a
    // batch the rename waits for the batch's commit.
    ReplacingFile out(to);
    if (!out.Create(st.st_mode & 0777))
        return fail(::GetLastError(), out.Error());
    // A file system that refuses to share extents between these folders refuses every time: it is
    // asked once per source device and destination folder.
    static std::set<std::pair<dev_t, std::string>> refusing;
    size_t slash = to.rfind('/');
    auto place = std::make_pair(st.st_dev, slash == std::string::npos ? std::string() : to.substr(0, slash));
    bool refused = false;
    if (!CopyData(in.get(), out.Fd(), st.st_size, refusing.count(place) == 0, refused))
        return fail(LastErrorOf(errno), errno);
    if (refused)
        refusing.insert(place);
    // As the real call does, the copy keeps the source's modification time.
    const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    if (::futimens(out.Fd(), times) != 0)
        return fail(LastErrorOf(errno), errno);
    if (batch)
    {
        // The disk starts on a large file's data now, while the next files are copied, so the batch's
        // one sync later has little left to wait for; small files are left to that sync, which sends
        // them together. This only starts the writing: it flushes nothing.
        if (st.st_size >= (off_t(1) << 20))
            ::sync_file_range(out.Fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
        std::string temporary = out.Detach();
        if (temporary.empty())
            return fail(LastErrorOf(out.Error()), out.Error());
        batch->NoteWritten(to, from, std::move(temporary));
    }
    else if (!out.Commit(false))
        return FALSE;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

bool FileHolds(const wchar_t* path, const void* data, size_t size)
{
    std::string native = NativeWritePath(path);
    WriteBatch* batch = WriteBatch::Current();
    mode_t umask = batch ? batch->Umask() : CurrentUmask();
    // In a batch, the file that will stand at path once it commits.
    std::string temporary = batch ? batch->TemporaryOf(native) : std::string();
    const std::string& look = temporary.empty() ? native : temporary;
    struct stat st;
    if (::lstat(look.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != off_t(size) ||
        (st.st_mode & 07777) != (0666 & ~umask))
        return false;
    Fd in(::open(look.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (in.get() < 0)
        return false;
    const auto* expected = static_cast<const char*>(data);
    char buffer[1 << 16];
    size_t done = 0;
    for (;;)
    {
        ssize_t n = ::read(in.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || done + size_t(n) > size)
            return false;
        if (n == 0)
            break;
        if (std::memcmp(buffer, expected + done, size_t(n)) != 0)
            return false;
        done += size_t(n);
    }
    if (done != size)
        return false;
    if (batch && temporary.empty())
        batch->NoteMatched(native, std::string());
    return true;
}

ReplacingFile::~ReplacingFile()
{
    Abandon();
}

bool ReplacingFile::Create(unsigned mode)
{
    size_t slash = m_path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : m_path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    if (name.empty())
    {
        m_error = EISDIR;
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // A name the next writer of the folder can tell for a leftover: see IsWriteTemporaryName. It is
    // kept within the longest file name by shortening the destination's part. Made with its final
    // permissions (the kernel takes off the umask), so no second call sets them.
    static const char kTag[] = ".jukelet-";
    const size_t room = NAME_MAX - 1 - (sizeof kTag - 1) - 6;
    std::string pattern =
        (slash == std::string::npos ? std::string() : folder) + "." + name.substr(0, room) + kTag + "XXXXXX";
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937_64 random(std::random_device{}());
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt)
    {
        uint64_t bits = random();
        for (size_t i = pattern.size() - 6; i < pattern.size(); ++i, bits >>= 6)
            pattern[i] = kLetters[bits % 62];
        fd = ::open(pattern.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    mode_t(mode & 0777));
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
    {
        m_error = errno;
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : LastErrorOf(errno));
        return false;
    }
    m_fd = fd;
    m_temporary = pattern;
    return true;
}

bool ReplacingFile::Commit(bool failIfExists)
{
    int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
    {
        m_error = errno;
        SetLastError(LastErrorOf(errno));
        Abandon();
        return false;
    }
    int rc = failIfExists
                 ? ::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_path.c_str(), RENAME_NOREPLACE)
                 : ::rename(m_temporary.c_str(), m_path.c_str());
    // A file system without the no-replace rename: a hard link is just as exclusive.
    if (rc != 0 && failIfExists && errno == EINVAL && (rc = ::link(m_temporary.c_str(), m_path.c_str())) == 0)
        ::unlink(m_temporary.c_str());
    if (rc != 0)
    {
        m_error = errno;
        SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : LastErrorOf(errno));
        Abandon();
        return false;
    }
    m_temporary.clear();
    return true;
}

std::string ReplacingFile::Detach()
{
    int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0)
    {
        m_error = errno;
        Abandon();
        return std::string();
    }
    std::string temporary = std::move(m_temporary);
    m_temporary.clear();
    return temporary;
}

void ReplacingFile::Abandon()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}
