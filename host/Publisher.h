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
    std::string project; // the project file, which the page and the files may not replace; may be empty
    bool strict = false; // a warning fails the publish before anything is written
    bool force = false;  // replace an index.html in outDir that qshost did not write
};

// Checks the options before anything is written; BadInput naming the first problem.
void CheckPublishOptions(const PublishOptions& options);

// The override sheet for one breakpoint; the breakpoint is the third of the four numbers, the others
// carry nothing the element reads.
CString OverrideSheet(CQuillsiteExtension* element, int breakpoint);

// Publishes the elements' files, checks that every one came out, then writes outDir/index.html; returns
// the page's path. Problems of the project (a missing source, two files under one name, a file landing
// on the page, a shared prefix without a root) are warnings on stderr, one line each. BadInput before
// anything is written for a link leading outside the site, a page or file that would replace the
// project, or an index.html in outDir that qshost did not write (unless force); with strict, Failure
// before anything is written when there are warnings; Failure naming the first file that did not come
// out (and how many more), with the page left as it was.
std::string Publish(Project& project, const PublishOptions& options);
} // namespace qshost
