// Publishing a project's elements as one page with their files, as the host does.
#pragma once

#include "host/Project.h"

#include <string>
#include <utility>
#include <vector>

namespace qshost
{
struct PublishOptions
{
    std::string outDir;
    std::string root;   // empty: the elements' media go below outDir
    std::string shared; // address prefix of the media, empty or ending with "/"
    std::vector<std::pair<std::string, std::string>> folders; // extension, sub-folder
    std::vector<std::pair<int, std::string>> breakpoints;     // number, media condition
};

// Checks the options before anything is written; BadInput naming the first problem.
void CheckPublishOptions(const PublishOptions& options);

// The override sheet for one breakpoint; the breakpoint is the third of the four numbers, the others
// carry nothing the element reads.
CString OverrideSheet(CQuillsiteExtension* element, int breakpoint);

// Writes outDir/index.html and the elements' files; returns the page's path.
std::string Publish(Project& project, const PublishOptions& options);
} // namespace qshost
