// The runtime folder Qt asks for at start-up, shared by qshost and the build's Qt tools.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// Qt wants a private runtime folder and warns on every start without one: when the session has
// none, gives it the one Qt would fall back to, made private, so programs print only their own
// output. Call before the application object is made.
inline void PrepareQtRuntime()
{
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
