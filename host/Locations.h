// Where qshost finds the module and the demo media: beside itself, in the installed prefix layout
// (bin/qshost with lib/jukelet/ and share/jukelet/demo/), and, only when it runs from the build
// folder it was built in, that build folder and the source tree. An installed copy thus never
// reaches back into a build tree.
#pragma once

#include <filesystem>
#include <vector>

namespace qshost
{
// The folder of the running executable; empty when it cannot be told.
std::filesystem::path ExecutableFolder();

// Where Jukelet.uqsx is looked for, in order: beside the executable, the installed library
// folder, the build folder (from the build tree only).
std::vector<std::filesystem::path> ModuleFolders();

// Where the demo media are looked for, in order: demo/ beside the executable, the installed data
// folder, the source tree's res/demo (from the build tree only).
std::vector<std::filesystem::path> DemoFolders();
} // namespace qshost
