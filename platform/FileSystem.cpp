#include "FileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string NativePath(const wchar_t* path)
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
    std::string native = NativePath(path);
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
    std::string to = NativePath(destination);
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
    {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : LastErrorOf(errno));
        return FALSE;
    }
    struct stat st;
    if (::fstat(in.get(), &st) != 0 || S_ISDIR(st.st_mode))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Copying a file onto itself would truncate the source first: refuse, as the real call does.
    struct stat target;
    if (::stat(to.c_str(), &target) == 0 && target.st_dev == st.st_dev && target.st_ino == st.st_ino)
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
    Fd out(::open(to.c_str(), flags, st.st_mode & 0777));
    if (out.get() < 0)
    {
        SetLastError(errno == EEXIST ? ERROR_FILE_EXISTS : LastErrorOf(errno));
        return FALSE;
    }
    if (!CopyData(in.get(), out.get(), st.st_size))
    {
        SetLastError(LastErrorOf(errno));
        return FALSE;
    }
    if (::close(out.release()) != 0)
    {
        SetLastError(LastErrorOf(errno));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
