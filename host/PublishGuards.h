// The checks of a publish that concern the author's own files and addresses rather than the
// element's: a page in OUTDIR that qshost did not write, and a shared prefix under which the copied
// files do not lie.
#pragma once

#include "host/Publisher.h"

#include <filesystem>
#include <string>

namespace qshost
{
// True when the regular file at page is one qshost wrote: its beginning holds the page mark, or it
// begins exactly as the pages qshost wrote before it marked them. A file that cannot be read is
// not one.
bool IsQshostPage(const std::filesystem::path& page);

// BadInput, one line, when a regular file that qshost did not write stands where the page goes,
// unless force. A link there is replaced (the file it leads to stays), and nothing there is fine.
void CheckPageReplaceable(const std::filesystem::path& page, bool force);

// The warning for a shared prefix without a root: the page addresses the media through the prefix,
// but they are copied below OUTDIR, where those addresses do not lead. Empty when it does not apply.
std::string SharedWithoutRootWarning(const PublishOptions& options);
} // namespace qshost
