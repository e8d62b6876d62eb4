// Loaded into qshost with LD_PRELOAD by the host tests: appends one line for each flush and rename the
// process makes to the file named by JK_FILE_TRACE, and at exit the bytes it wrote (the write count of
// its I/O counters, less this library's own lines), so a test can tell what a run wrote, how often it
// flushed, and in which order things reached their places.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace
{
unsigned long long g_ownBytes = 0;

void Line(const std::string& text)
{
    const char* path = std::getenv("JK_FILE_TRACE");
    if (!path)
        return;
    int saved = errno;
    int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
    {
        std::string line = text + "\n";
        ssize_t n = ::write(fd, line.data(), line.size());
        if (n > 0)
            g_ownBytes += static_cast<unsigned long long>(n);
        ::close(fd);
    }
    errno = saved;
}

std::string PathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string("?");
}

template <typename F> F Next(const char* name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void WrittenAtExit()
{
    FILE* io = std::fopen("/proc/self/io", "r");
    if (!io)
        return;
    char key[32];
    unsigned long long value = 0;
    unsigned long long written = 0;
    while (std::fscanf(io, "%31s %llu", key, &value) == 2)
        if (std::strcmp(key, "wchar:") == 0)
            written = value;
    std::fclose(io);
    Line("wchar " + std::to_string(written - g_ownBytes));
}
} // namespace

extern "C" int fsync(int fd)
{
    Line("fsync " + PathOf(fd));
    return Next<int (*)(int)>("fsync")(fd);
}

extern "C" int fdatasync(int fd)
{
    Line("fsync " + PathOf(fd));
    return Next<int (*)(int)>("fdatasync")(fd);
}

extern "C" int syncfs(int fd)
{
    Line("syncfs " + PathOf(fd));
    return Next<int (*)(int)>("syncfs")(fd);
}

extern "C" void sync()
{
    Line("syncfs /");
    Next<void (*)()>("sync")();
}

extern "C" int rename(const char* from, const char* to)
{
    Line(std::string("rename ") + to);
    return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

extern "C" int renameat(int fromFd, const char* from, int toFd, const char* to)
{
    Line(std::string("rename ") + to);
    return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromFd, from, toFd, to);
}

extern "C" int renameat2(int fromFd, const char* from, int toFd, const char* to, unsigned flags)
{
    Line(std::string("rename ") + to);
    return Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromFd, from, toFd, to,
                                                                                    flags);
}
