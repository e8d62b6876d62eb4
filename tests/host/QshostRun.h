// Runs the built qshost as a separate program, as scripts and users do.
#pragma once

#include <string>
#include <vector>

namespace jktest
{
struct RunResult
{
    int status = -1;
    std::string out;
    std::string err;
};

// Runs qshost with the arguments, in folder cwd when given; waits for it to end, at most two minutes
// (then the run is ended by SIGALRM and its status is 128 + 14).
RunResult RunQshost(const std::vector<std::string>& args, const std::string& cwd = std::string());
// The same with a limit on the size of any file qshost writes (RLIMIT_FSIZE), as a quota would set.
RunResult RunQshostWithFileLimit(const std::vector<std::string>& args, unsigned long bytes);
// The same with a limit on qshost's address space (RLIMIT_AS), as `ulimit -v` sets.
RunResult RunQshostWithAddressLimit(const std::vector<std::string>& args, unsigned long bytes);
// Starts qshost with the arguments, its standard streams on /dev/null, and returns its process id
// without waiting: the caller waits for it or kills it (it ends by SIGALRM after two minutes).
int StartQshost(const std::vector<std::string>& args);
// How often `part` (not empty) stands in `text`, without overlaps: for checking qshost's output.
size_t Occurrences(const std::string& text, const std::string& part);
} // namespace jktest
