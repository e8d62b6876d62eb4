#include "host/ProjectLock.h"

#include "host/Errors.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
double g_waitSeconds = 30;

// Whether path still names the file open on fd.
bool StillNamed(int fd, const std::string& path)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}
} // namespace

double ProjectLock::WaitSeconds()
{
    return g_waitSeconds;
}

void ProjectLock::SetWaitSeconds(double seconds)
{
    g_waitSeconds = seconds;
}

std::string RealProjectPath(const std::string& path)
{
    std::error_code error;
    if (fs::is_symlink(path, error))
    {
        fs::path real = fs::weakly_canonical(fs::absolute(path), error);
        if (!error)
            return real.string();
    }
    return path;
}

ProjectLock::ProjectLock(const std::string& path)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(g_waitSeconds);
    for (;;)
    {
        // Without blocking, so a FIFO named as the project is refused when it is read, not waited on.
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (m_fd < 0)
            throw BadInput("PROJECT " + path + " cannot be read: " + std::strerror(errno));
        // Polled rather than blocked in flock, so the wait has a bound without signals.
        for (;;)
        {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
                break;
            int e = errno;
            if (e != EWOULDBLOCK && e != EINTR)
            {
                ::close(m_fd);
                m_fd = -1;
                throw Failure("cannot lock " + path + ": " + std::strerror(e));
            }
            if (std::chrono::steady_clock::now() >= deadline)
            {
                ::close(m_fd);
                m_fd = -1;
                throw Failure(path + " is being changed by another run of qshost; gave up waiting after " +
                              std::to_string(int(std::ceil(g_waitSeconds))) + " s");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (StillNamed(m_fd, path))
            return;
        // The run before saved a new file under the name meanwhile: that one is the project now.
        ::close(m_fd);
        m_fd = -1;
    }
}

ProjectLock::~ProjectLock()
{
    // Closing the only descriptor releases the lock.
    if (m_fd >= 0)
        ::close(m_fd);
}
} // namespace qshost
