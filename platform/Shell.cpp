#include "Shell.h"

#include "CString.h"
#include "FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The program's full path from PATH, as execvp would find it, or empty.
std::string FindOnPath(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return access(program.c_str(), X_OK) == 0 ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;)
    {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
        struct stat info
        {
        };
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            return std::string();
        start = end + 1;
    }
}

// Double fork: the intermediate child exits at once and is reaped here, so the handler is
// adopted by init and leaves no zombie, whether it returns quickly or stays open. Everything the
// children need is prepared before forking; they only call fork, execv and _exit.
bool SpawnDetached(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;
    std::string program = FindOnPath(argv[0]);
    if (program.empty())
        return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        pid_t grandchild = fork();
        if (grandchild == 0)
        {
            execv(program.c_str(), args.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ShellLauncher g_launcher = nullptr;

HINSTANCE Result(INT_PTR code)
{
    return reinterpret_cast<HINSTANCE>(code);
}
} // namespace

ShellLauncher SetShellLauncher(ShellLauncher launcher)
{
    ShellLauncher previous = g_launcher;
    g_launcher = launcher;
    return previous;
}

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, int)
{
    if (verb && *verb && CString(verb).CompareNoCase(L"open") != 0)
        return Result(SE_ERR_NOASSOC);
    if (!file || !*file)
        return Result(SE_ERR_FNF);
    std::vector<std::string> argv = {"xdg-open", NativePath(file)};
    bool started = g_launcher ? g_launcher(argv) : SpawnDetached(argv);
    return Result(started ? 42 : SE_ERR_NOASSOC);
}
