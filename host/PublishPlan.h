// What a publish will write, worked out by the host before the element copies anything: where each
// local file of each element lands (by the same rules the element follows), the links and names that
// must stop the publish, and the problems of the project that the page would carry.
#pragma once

#include "host/Project.h"

#include "platform/WriteBatch.h"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <time.h>
#include <utility>
#include <vector>

namespace qshost
{
// One local audio file or cover of one track entry.
struct PlannedFile
{
    int element = 0;
    int track = 0;
    bool cover = false;                // field 2 of the entry, else field 0
    std::string source;                // as the file system takes it
    std::filesystem::path destination; // absolute and normal
    bool check = true;                 // false: nothing to look for afterwards (warned, or already in place)
    bool onPage = false;               // would land on the page itself: not given to the element to copy
    off_t sourceSize = 0;              // the source as planning found it, for the check afterwards
    struct timespec sourceTime = {};
    bool copied = true; // false: not copied (on the page, a source that cannot be, in place)
};

struct PublishPlan
{
    std::filesystem::path outDir; // absolute and normal, also when a link
    std::filesystem::path root;   // the media's folder: --root, else outDir
    std::filesystem::path page;
    std::filesystem::path script;
    bool scriptUsed = false; // some element writes the script (a project without elements has none)
    std::vector<PlannedFile> files;
    std::vector<std::string> warnings; // one line each, naming the element and the track
};

// The plan for publishing project with these folders. BadInput, before anything is written, when a
// sub-folder in use below OUTDIR or the root is a link leading outside both, when the page would replace
// the project file at projectPath, or when a file would be published over it.
PublishPlan PlanPublish(Project& project, const std::string& outDir, const std::string& root,
                        const std::vector<std::pair<std::string, std::string>>& folders,
                        const std::string& projectPath);

// The folders a publish by this plan writes into: the page's, the script's and each file's.
std::vector<std::filesystem::path> FoldersWritten(const PublishPlan& plan);
// What the publish would write, one line each, for a look before publishing: every local file that
// would be copied ("element E, track T[ (cover)]: SOURCE -> DESTINATION"), then the player script and
// the page ("player script -> PATH", "page -> PATH"). Names as their bytes are.
std::vector<std::string> PlannedWrites(const PublishPlan& plan);

// The files that did not come out right, each as its path and the reason, after the elements copied into
// batch: every file to look for and the script must either wait in the batch under a temporary name
// (of the source's size; the script not empty) or have been found already matching (a regular file of
// the source's size and time). Empty when all did.
std::vector<std::pair<std::string, std::string>> UnwrittenFiles(const PublishPlan& plan,
                                                                const WriteBatch& batch);
} // namespace qshost
