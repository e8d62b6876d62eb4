#include "host/PublishPlan.h"

#include "host/Errors.h"

#include "platform/ExtractSubString.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
fs::path AbsoluteNormal(const std::string& folder)
{
    fs::path p = fs::absolute(folder).lexically_normal();
    std::string text = p.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return fs::path(text);
}

// A sub-folder as the element composes it into a path to write: a backslash separates.
std::string Native(const CString& text)
{
    std::string native = ToUtf8(text);
    for (char& c : native)
        if (c == '\\')
            c = '/';
    return native;
}

// The sub-folder the element picks for a file: by the extension of its last component, lower-cased
// without dots, against the folder entries lower-cased, the last match winning.
std::string SubFolderOf(const CString& file, const std::vector<std::pair<std::string, std::string>>& folders)
{
    std::wstring path(file.GetString());
    size_t separator = path.find_last_of(L"\\/");
    std::wstring name = separator == std::wstring::npos ? path : path.substr(separator + 1);
    size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos)
        return std::string();
    CString extension(std::wstring_view(name).substr(dot));
    extension.MakeLower();
    extension.Remove(L'.');
    CString result;
    for (const auto& [ext, sub] : folders)
    {
        CString entry = FromUtf8(ext + "|" + sub);
        entry.MakeLower();
        CString entryExtension;
        AfxExtractSubString(entryExtension, entry, 0, L'|');
        if (entryExtension == extension)
            AfxExtractSubString(result, entry, 1, L'|');
    }
    return Native(result);
}

// The name the element publishes a file under: the part after the last "/" or backslash of the
// reference (so "AC\DC.mp3" is published as "DC.mp3", the name its link asks for).
std::string FileNameOf(const CString& file)
{
    std::string text = ToUtf8(file);
    size_t separator = text.find_last_of("/\\");
    return separator == std::string::npos ? text : text.substr(separator + 1);
}

bool IsRemote(const CString& text)
{
    CString lower(text);
    lower.MakeLower();
    return lower.Find(L"http:") >= 0 || lower.Find(L"https:") >= 0;
}

bool Inside(const fs::path& path, const fs::path& folder)
{
    auto [a, b] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return a == folder.end() || (std::next(a) == folder.end() && a->empty());
}

bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

// Every folder on the way from base to base/sub that is a link must lead inside the site.
void RefuseLeavingLinks(const fs::path& base, const std::string& sub, const fs::path& outDir,
                        const fs::path& root)
{
    std::error_code error;
    fs::path realOut = fs::weakly_canonical(outDir, error);
    fs::path realRoot = fs::weakly_canonical(root, error);
    fs::path at = base;
    for (const fs::path& part : fs::path(sub).lexically_normal())
    {
        if (part.empty() || part == ".")
            continue;
        at /= part;
        if (!fs::is_symlink(at, error))
            continue;
        fs::path target = fs::weakly_canonical(at, error);
        if (error || !(Inside(target, realOut) || Inside(target, realRoot)))
            throw BadInput("publish: " + at.string() + " is a link leading outside the site" +
                           (error ? std::string() : " (to " + target.string() + ")") +
                           "; nothing was written");
    }
}

// Why a source cannot be copied, or empty when it can; never waits on a FIFO.
std::string SourceProblem(const std::string& source)
{
    if (source.empty())
        return "is empty, naming no file";
    int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? "is missing"
                                                   : std::string("cannot be read: ") + std::strerror(errno);
    struct stat st;
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular)
        return S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
    return std::string();
}

std::string Where(const PlannedFile& f)
{
    return "element " + std::to_string(f.element) + ", track " + std::to_string(f.track) +
           (f.cover ? " (cover)" : "");
}
} // namespace

PublishPlan PlanPublish(Project& project, const std::string& outDir, const std::string& root,
                        const std::vector<std::pair<std::string, std::string>>& folders,
                        const std::string& projectPath)
{
    PublishPlan plan;
    plan.outDir = AbsoluteNormal(outDir);
    plan.root = root.empty() ? plan.outDir : AbsoluteNormal(root);
    plan.page = plan.outDir / "index.html";
    if (!projectPath.empty() && SameFile(plan.page, projectPath))
        throw BadInput("publish: the page " + plan.page.string() + " would replace the project " +
                       projectPath + "; choose another OUTDIR");

    for (const auto& [extension, sub] : folders)
        RefuseLeavingLinks(plan.root, sub, plan.outDir, plan.root);
    std::string scriptSub = SubFolderOf(L"x.js", folders);
    RefuseLeavingLinks(plan.outDir, scriptSub, plan.outDir, plan.root);
    plan.script =
        (scriptSub.empty() ? plan.outDir : (plan.outDir / scriptSub).lexically_normal()) / "jukelet.min.js";

    for (int e = 0; e < project.Count(); ++e)
    {
        const CStringArray& tracks = project.Object(e)->m_arrTracks;
        for (INT_PTR t = 0; t < tracks.GetSize(); ++t)
        {
            for (int field : {0, 2})
            {
                CString file;
                AfxExtractSubString(file, tracks[t], field, L'|');
                if ((field == 2 && file.IsEmpty()) || IsRemote(file))
                    continue;
                PlannedFile planned;
                planned.element = e;
                planned.track = int(t);
                planned.cover = field == 2;
                // The source is read by its own bytes: a backslash in it is part of a file name.
                planned.source = ToUtf8(file);
                std::string sub = SubFolderOf(file, folders);
                planned.destination =
                    ((sub.empty() ? plan.root : plan.root / sub) / FileNameOf(file)).lexically_normal();
                plan.files.push_back(std::move(planned));
            }
        }
    }

    // The project's problems, in list order; a file the page would carry wrongly is not looked for.
    std::map<fs::path, size_t> last; // destination: the entry whose copy ends up there
    for (size_t i = 0; i < plan.files.size(); ++i)
    {
        PlannedFile& f = plan.files[i];
        if (!projectPath.empty() && SameFile(f.destination, projectPath))
            throw BadInput("publish: " + Where(f) + ": " + f.source +
                           " would be published over the project " + projectPath + "; nothing was written");
        // The page is written last, over whatever stands at its path: never over a file the project uses.
        if (SameFile(f.source, plan.page))
            throw BadInput("publish: " + Where(f) + ": " + f.source + " would be replaced by the page " +
                           plan.page.string() + "; choose another OUTDIR");
        if (f.destination == plan.page || SameFile(f.destination, plan.page))
        {
            f.check = false;
            f.onPage = true;
            f.copied = false;
            plan.warnings.push_back(Where(f) + ": " + f.source + " would land on the page " +
                                    plan.page.string() + " itself; it is not published");
            continue;
        }
        if (std::string problem = SourceProblem(f.source); !problem.empty())
        {
            f.check = false;
            f.copied = false;
            plan.warnings.push_back(Where(f) + ": the file " + (f.source.empty() ? "name" : f.source) + " " +
                                    problem + "; the page links it but it is not published");
            continue;
        }
        if (SameFile(f.source, f.destination))
        {
            f.check = false; // already where the page looks for it
            f.copied = false;
            continue;
        }
        auto [at, first] = last.emplace(f.destination, i);
        if (!first)
        {
            PlannedFile& earlier = plan.files[at->second];
            if (!SameFile(earlier.source, f.source))
                plan.warnings.push_back(Where(earlier) + " and " + Where(f) + ": " + earlier.source +
                                        " and " + f.source + " are both published as " +
                                        f.destination.string() + "; both play the second");
            earlier.check = false; // the later copy replaces it
            at->second = i;
        }
    }
    return plan;
}

std::vector<std::string> PlannedWrites(const PublishPlan& plan)
{
    std::vector<std::string> lines;
    for (const PlannedFile& f : plan.files)
        if (f.copied)
            lines.push_back(Where(f) + ": " + f.source + " -> " + f.destination.string());
    lines.push_back("player script -> " + plan.script.string());
    lines.push_back("page -> " + plan.page.string());
    return lines;
}

FileIdentity IdentityOf(const fs::path& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return FileIdentity{};
    return FileIdentity{st.st_dev, st.st_ino, true};
}

struct timespec FileClockNow()
{
    struct timespec now
    {
    };
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

std::vector<std::string> UnwrittenFiles(const PublishPlan& plan, const std::vector<FileIdentity>& before,
                                        const FileIdentity& scriptBefore, const struct timespec& start)
{
    // Every write replaces its file, so another file at the path was written now. The same inode
    // number may be the old file, or a new one that reuses it after several writes of one name (every
    // element writes the script): then its change time tells.
    auto written = [&start](const fs::path& path, const FileIdentity& earlier, off_t size)
    {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        bool changedSince = st.st_ctim.tv_sec > start.tv_sec ||
                            (st.st_ctim.tv_sec == start.tv_sec && st.st_ctim.tv_nsec >= start.tv_nsec);
        if (earlier.exists && earlier.device == st.st_dev && earlier.inode == st.st_ino && !changedSince)
            return false;
        return size < 0 ? st.st_size > 0 : st.st_size == size;
    };
    std::vector<std::string> unwritten;
    for (size_t i = 0; i < plan.files.size(); ++i)
    {
        const PlannedFile& f = plan.files[i];
        if (!f.check)
            continue;
        struct stat source;
        off_t size = ::stat(f.source.c_str(), &source) == 0 ? source.st_size : -1;
        if (!written(f.destination, before[i], size))
            unwritten.push_back(f.destination.string());
    }
    if (!written(plan.script, scriptBefore, -1))
        unwritten.push_back(plan.script.string());
    return unwritten;
}
} // namespace qshost
