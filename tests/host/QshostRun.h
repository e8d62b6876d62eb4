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

// Runs qshost with the arguments, in folder cwd when given; waits for it to end.
RunResult RunQshost(const std::vector<std::string>& args, const std::string& cwd = std::string());
} // namespace jktest
