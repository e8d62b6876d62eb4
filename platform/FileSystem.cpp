#include "FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (::mkdir(native.c_str(), 0777) != 0)
    {
        SetLastError(LastErrorOf(errno));
        return FALSE;
    }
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
bool CopyData(int in, int out, off_t size)
{
    if (::ioctl(out, FICLONE, in) == 0)
        return true;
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
} // namespace

BOOL CopyFileW(const wchar_t* source, const wchar_t* destination, BOOL failIfExists)
{
    std::string from = NativePath(source);
    std::string to = NativeWritePath(destination);
    // Without blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (in.get() < 0)
    {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : LastErrorOf(errno));
        return FALSE;
    }
    // Only a regular file is copied; a folder, FIFO or device is passed over before any read.
    struct stat st;
    if (::fstat(in.get(), &st) != 0 || !S_ISREG(st.st_mode))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    int blocking = ::fcntl(in.get(), F_GETFL);
    if (blocking >= 0)
        ::fcntl(in.get(), F_SETFL, blocking & ~O_NONBLOCK);
    struct stat target;
    bool exists = ::lstat(to.c_str(), &target) == 0;
    if (exists && failIfExists)
    {
        SetLastError(ERROR_FILE_EXISTS);
        return FALSE;
    }
    // Copying a file onto itself would lose it: refuse, as the real call does.
    if (exists && target.st_dev == st.st_dev && target.st_ino == st.st_ino)
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (exists && S_ISDIR(target.st_mode))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The copy is written beside the destination and renamed over it: a link standing there is
    // replaced, never written through, and a failed copy leaves the earlier file as it was.
    ReplacingFile out(to);
    if (!out.Create(st.st_mode & 0777))
        return FALSE;
    if (!CopyData(in.get(), out.Fd(), st.st_size))
    {
        SetLastError(LastErrorOf(errno));
        return FALSE;
    }
    if (!out.Commit(failIfExists != FALSE))
        return FALSE;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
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
    std::string pattern = (slash == std::string::npos ? std::string() : folder) + "." + name + ".XXXXXX";
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
    {
        m_error = errno;
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : LastErrorOf(errno));
        return false;
    }
    m_fd = fd;
    m_temporary = pattern;
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(m_fd, mode_t(mode) & ~mask);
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

void ReplacingFile::Abandon()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.empty())
        ::unlink(m_temporary.c_str());
    m_temporary.clear();
}
