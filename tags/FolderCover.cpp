// The folder's cover found by name, as music programs and taggers leave it beside the tracks.
#include "tags/FolderCover.h"

#include <dirent.h>
#include <fstream>
#include <sys/stat.h>

namespace tags
{
namespace
{
const char* const kNames[] = {"cover", "folder", "front", "albumart"};
const char* const kExtensions[] = {"jpg", "jpeg", "png", "webp"};

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The rank of a file name among the cover names (lower is preferred), -1 when it is none of them.
int Rank(const std::string& name)
{
    std::string lower = Lower(name);
    size_t dot = lower.rfind('.');
    if (dot == std::string::npos)
        return -1;
    std::string stem = lower.substr(0, dot), extension = lower.substr(dot + 1);
    constexpr int kExtensionCount = int(std::size(kExtensions));
    for (int n = 0; n < int(std::size(kNames)); ++n)
        for (int e = 0; e < kExtensionCount; ++e)
            if (stem == kNames[n] && extension == kExtensions[e])
                return n * kExtensionCount + e;
    return -1;
}
} // namespace

std::string FolderCoverPath(const std::string& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    std::string best, bestName;
    int bestRank = -1;
    while (dirent* entry = ::readdir(dir))
    {
        std::string name = entry->d_name;
        int rank = Rank(name);
        if (rank < 0 || (bestRank >= 0 && (rank > bestRank || (rank == bestRank && name >= bestName))))
            continue;
        // Equal ranks ("Cover.jpg" and "cover.jpg" in one folder) keep the smaller name, so the choice
        // does not depend on the order the folder lists them in.
        std::string path = folder + "/" + name;
        struct stat status
        {
        };
        if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        best = path;
        bestName = name;
        bestRank = rank;
    }
    ::closedir(dir);
    return best;
}

bool ReadPictureFile(const std::string& path, Picture& picture, size_t maxBytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    std::streamoff size = in.tellg();
    if (size < 0 || size_t(size) > maxBytes)
        return false;
    picture.data.resize(size_t(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(picture.data.data()), size))
        return false;
    // The content names the format: a "cover.jpg" that holds a PNG is published as one.
    picture.mimeType.clear();
    return true;
}
} // namespace tags
