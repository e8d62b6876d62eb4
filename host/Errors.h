// How qshost fails: one line on stderr and an exit status. Bad input (status 2) is always found before
// any file is written, so it changes nothing; other failures (status 1) come from the system.
#pragma once

#include <stdexcept>
#include <string>

namespace qshost
{
constexpr int kExitBadInput = 2;
constexpr int kExitFailure = 1;

class HostError : public std::runtime_error
{
public:
    HostError(int status, const std::string& message) : std::runtime_error(message), m_status(status) {}
    int Status() const { return m_status; }

private:
    int m_status;
};

// The command line, or a file it names, is wrong.
inline HostError BadInput(const std::string& message)
{
    return HostError(kExitBadInput, message);
}
// The system failed (a write, the module's installation).
inline HostError Failure(const std::string& message)
{
    return HostError(kExitFailure, message);
}
} // namespace qshost
