/*
 * Turns the path of the running executable into ordered lists of candidate folders. The folders
 * are not tested for existence here, so a caller tries them in order.
 */
#include "host/Locations.h"

#include <system_error>

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
// True when the executable is the one the build wrote (build/host/qshost).
bool RunsFromBuildTree(const fs::path& self)
{
    std::error_code error;
    // Compares the folders themselves, not their spelling, and has to run before error is read. A
    // build folder that no longer exists counts as no.
    return !self.empty() && fs::equivalent(self, fs::path(JUKELET_BUILD_DIR) / "host", error) && !error;
}
} // namespace

fs::path ExecutableFolder()
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

std::vector<fs::path> ModuleFolders()
{
    fs::path self = ExecutableFolder();
    std::vector<fs::path> folders;
    if (!self.empty())
    {
        folders.push_back(self);
        folders.push_back((self / JUKELET_INSTALLED_MODULE_DIR).lexically_normal());
    }
    // With the executable's path unknown, the build folder is the only entry, so the list is never
    // empty.
    if (self.empty() || RunsFromBuildTree(self))
        folders.push_back(JUKELET_BUILD_DIR);
    return folders;
}

std::vector<fs::path> DemoFolders()
{
    fs::path self = ExecutableFolder();
    std::vector<fs::path> folders;
    if (!self.empty())
    {
        folders.push_back(self / "demo");
        folders.push_back((self / JUKELET_INSTALLED_DEMO_DIR).lexically_normal());
    }
    if (self.empty() || RunsFromBuildTree(self))
        folders.push_back(JUKELET_DEMO_DIR);
    return folders;
}
} // namespace qshost
