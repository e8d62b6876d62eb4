// The checks of a publish for the author's own page and for addresses that miss the copied files.
#include "host/PublishGuards.h"

#include "host/Errors.h"
#include "host/PageWriter.h"

#include <fstream>
#include <string_view>

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
// How every page qshost wrote began before the mark was added; no author writes these lines with
// CR LF ends by hand, so they still tell such a page.
constexpr std::string_view kUnmarkedBeginning =
    "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n<title>Jukelet</title>\r\n";

// The mark stands before any element's text, well inside this many bytes.
constexpr std::streamsize kMarkWithin = 1024;
} // namespace

bool IsQshostPage(const fs::path& page)
{
    std::ifstream in(page, std::ios::binary);
    if (!in)
        return false;
    std::string beginning(size_t(kMarkWithin), '\0');
    in.read(beginning.data(), kMarkWithin);
    beginning.resize(size_t(in.gcount()));
    return beginning.find(kPageMark) != std::string::npos || beginning.rfind(kUnmarkedBeginning, 0) == 0;
}

void CheckPageReplaceable(const fs::path& page, bool force)
{
    std::error_code error;
    if (force || !fs::is_regular_file(fs::symlink_status(page, error)) || IsQshostPage(page))
        return;
    throw BadInput("publish: " + page.string() +
                   " is a page qshost did not write; give --force to replace it, or publish elsewhere");
}

std::string SharedWithoutRootWarning(const PublishOptions& options)
{
    if (options.shared.empty() || !options.root.empty())
        return std::string();
    return "--shared " + options.shared + " without --root: the page addresses its media below " +
           options.shared + ", but they are copied below " + options.outDir +
           "; give --root for the folder those addresses reach";
}
} // namespace qshost
