/*
 * Forks a child that becomes qshost and, for the runs that wait, collects its exit status and both
 * output streams through temporary files. The waiting functions differ only in the folder and
 * limits they hand to Run, which calls Spawn, waits and then reads the files. StartQshost calls
 * Spawn directly and leaves the process to its caller. RLIM_INFINITY stands for "set no limit"
 * throughout.
 */
#include "tests/host/QshostRun.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jktest
{
namespace
{
// Reads the whole file before removing it; one that cannot be opened gives an empty text.
std::string TakeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::unlink(path.c_str());
    return text;
}
} // namespace

namespace
{
// Starts qshost with its output and errors on the given descriptors (-1: /dev/null) and returns its
// process id without waiting.
pid_t Spawn(const std::vector<std::string>& args, const std::string& cwd, int out, int err, rlim_t fileLimit,
            rlim_t addressLimit)
{
    std::vector<std::string> words{QSHOST_PATH};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers refer into words, which must not change until exec.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid == 0)
    {
        // Standard input is always /dev/null, so a read ends at once instead of waiting.
        int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(out >= 0 ? out : devNull, 1);
        ::dup2(err >= 0 ? err : devNull, 2);
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        // A run that hangs (a FIFO waited on, a lock never let go) ends with SIGALRM instead of
        // holding up the suite; the alarm outlives exec.
        ::alarm(120);
        if (fileLimit != RLIM_INFINITY)
        {
            // Set in the child only, so the test process keeps its own limits.
            rlimit limit{fileLimit, fileLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (addressLimit != RLIM_INFINITY)
        {
            rlimit limit{addressLimit, addressLimit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

RunResult Run(const std::vector<std::string>& args, const std::string& cwd, rlim_t fileLimit,
              rlim_t addressLimit = RLIM_INFINITY)
{
    // Writable arrays, because mkstemp puts the real name over the X's.
    char outName[] = "/tmp/jk-qshost-out-XXXXXX";
    char errName[] = "/tmp/jk-qshost-err-XXXXXX";
    int out = ::mkstemp(outName);
    int err = ::mkstemp(errName);
    if (out < 0 || err < 0)
        throw std::runtime_error("mkstemp failed");
    pid_t pid = Spawn(args, cwd, out, err, fileLimit, addressLimit);
    ::close(out);
    ::close(err);
    RunResult result;
    int status = 0;
    // Exit code 2 gives 2, and SIGALRM gives 128 + 14 = 142. A failed fork leaves status at -1.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid)
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read only after the wait, when the output is complete.
    result.out = TakeFile(outName);
    result.err = TakeFile(errName);
    return result;
}
} // namespace

int StartQshost(const std::vector<std::string>& args)
{
    return Spawn(args, std::string(), -1, -1, RLIM_INFINITY, RLIM_INFINITY);
}

RunResult RunQshost(const std::vector<std::string>& args, const std::string& cwd)
{
    return Run(args, cwd, RLIM_INFINITY);
}

RunResult RunQshostWithFileLimit(const std::vector<std::string>& args, unsigned long bytes)
{
    return Run(args, std::string(), rlim_t(bytes));
}

RunResult RunQshostWithAddressLimit(const std::vector<std::string>& args, unsigned long bytes)
{
    return Run(args, std::string(), RLIM_INFINITY, rlim_t(bytes));
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    // Steps past each match, so "aa" is counted twice in "aaaa"; an empty part would never
    // advance.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}
} // namespace jktest
