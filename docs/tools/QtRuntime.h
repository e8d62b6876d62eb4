// The offscreen Qt set-up both documentation tools share.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace jkdocs
{
// Offscreen drawing, and a private runtime folder when the session has none (Qt would warn on
// every build otherwise).
inline void PrepareOffscreenQt()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (std::getenv("XDG_RUNTIME_DIR"))
        return;
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("runtime-" + std::to_string(::getuid()));
    std::error_code error;
    fs::create_directories(dir, error);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, error);
    if (!error)
        ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
}
} // namespace jkdocs
