#include "host/PublishPlan.h"

#include "host/Errors.h"

#include "platform/ExtractSubString.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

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

// A file's identity, links followed: two paths name one file when both exist with the same identity.
struct Identity
{
    dev_t device = 0;
    ino_t inode = 0;
    bool exists = false;
    bool operator==(const Identity& other) const
    {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
};

Identity IdentityOf(const struct stat& st)
{
    return Identity{st.st_dev, st.st_ino, true};
}

Identity IdentityOf(const fs::path& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? IdentityOf(st) : Identity{};
}

// Why a source cannot be copied, or empty when it can; never waits on a FIFO. st receives what the
// source is, when it can be opened.
std::string SourceProblem(const std::string& source, struct stat& st, bool& opened)
{
    opened = false;
    if (source.empty())
        return "is empty, naming no file";
    int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? "is missing"
                                                   : std::string("cannot be read: ") + std::strerror(errno);
    opened = ::fstat(fd, &st) == 0;
    bool regular = opened && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular)
        return opened && S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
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
    // Each file is looked at once here: the page, the project, and below each source and destination.
    Identity page = IdentityOf(plan.page);
    Identity projectFile = projectPath.empty() ? Identity{} : IdentityOf(fs::path(projectPath));
    if (page == projectFile)
        throw BadInput("publish: the page " + plan.page.string() + " would replace the project " +
                       projectPath + "; choose another OUTDIR");

    for (const auto& [extension, sub] : folders)
        RefuseLeavingLinks(plan.root, sub, plan.outDir, plan.root);
    std::string scriptSub = SubFolderOf(L"x.js", folders);
    RefuseLeavingLinks(plan.outDir, scriptSub, plan.outDir, plan.root);
    plan.scriptUsed = project.Count() > 0;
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
    std::vector<Identity> sources(plan.files.size());
    // A file named by many entries (a shared cover, the tracks of many elements) is looked at once.
    struct Looked
    {
        std::string problem;
        struct stat st;
        bool opened = false;
    };
    std::unordered_map<std::string, Looked> lookedSources;
    std::unordered_map<std::string, Identity> lookedDestinations;
    for (size_t i = 0; i < plan.files.size(); ++i)
    {
        PlannedFile& f = plan.files[i];
        auto [seen, fresh] = lookedSources.try_emplace(f.source);
        if (fresh)
            seen->second.problem = SourceProblem(f.source, seen->second.st, seen->second.opened);
        const struct stat& st = seen->second.st;
        const std::string& problem = seen->second.problem;
        Identity source = seen->second.opened ? IdentityOf(st) : Identity{};
        auto [known, unknown] = lookedDestinations.try_emplace(f.destination.string());
        if (unknown)
            known->second = IdentityOf(f.destination);
        Identity destination = known->second;
        sources[i] = source;
        if (destination == projectFile)
            throw BadInput("publish: " + Where(f) + ": " + f.source +
                           " would be published over the project " + projectPath + "; nothing was written");
        // The page is written last, over whatever stands at its path: never over a file the project uses.
        if (source == page)
            throw BadInput("publish: " + Where(f) + ": " + f.source + " would be replaced by the page " +
                           plan.page.string() + "; choose another OUTDIR");
        if (f.destination == plan.page || destination == page)
        {
            f.check = false;
            f.onPage = true;
            f.copied = false;
            plan.warnings.push_back(Where(f) + ": " + f.source + " would land on the page " +
                                    plan.page.string() + " itself; it is not published");
            continue;
        }
        if (!problem.empty())
        {
            f.check = false;
            f.copied = false;
            plan.warnings.push_back(Where(f) + ": the file " + (f.source.empty() ? "name" : f.source) + " " +
                                    problem + "; the page links it but it is not published");
            continue;
        }
        f.sourceSize = st.st_size;
        f.sourceTime = st.st_mtim;
        if (source == destination)
        {
            f.check = false; // already where the page looks for it
            f.copied = false;
            continue;
        }
        auto [at, first] = last.emplace(f.destination, i);
        if (!first)
        {
            PlannedFile& earlier = plan.files[at->second];
            if (!(sources[at->second] == source))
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
    if (plan.scriptUsed)
        lines.push_back("player script -> " + plan.script.string());
    lines.push_back("page -> " + plan.page.string());
    return lines;
}

std::vector<fs::path> FoldersWritten(const PublishPlan& plan)
{
    std::set<fs::path> folders{plan.outDir, plan.script.parent_path()};
    for (const PlannedFile& f : plan.files)
        folders.insert(f.destination.parent_path());
    return std::vector<fs::path>(folders.begin(), folders.end());
}

std::vector<std::pair<std::string, std::string>> UnwrittenFiles(const PublishPlan& plan,
                                                                const WriteBatch& batch)
{
    // What the batch says is looked at again on disk: the copy that waits must be whole, and a file
    // left alone must still be the one that matched, so a stale copy from an earlier site never passes.
    auto problem = [&batch](const fs::path& destination, const PlannedFile* source) -> std::string
    {
        struct stat st;
        switch (batch.OutcomeOf(destination.string()))
        {
        case WriteBatch::Outcome::Written:
            if (::lstat(batch.TemporaryOf(destination.string()).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
                (source ? st.st_size != source->sourceSize : st.st_size == 0))
                return "its copy did not come out whole";
            return std::string();
        case WriteBatch::Outcome::Matched:
            if (::lstat(destination.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
                (source
                     ? st.st_size != source->sourceSize || st.st_mtim.tv_sec != source->sourceTime.tv_sec ||
                           st.st_mtim.tv_nsec != source->sourceTime.tv_nsec
                     : st.st_size == 0))
                return "it changed while it was being published";
            return std::string();
        case WriteBatch::Outcome::Failed:
            if (int e = batch.ErrorOf(destination.string()))
                return std::strerror(e);
            return "it could not be copied";
        case WriteBatch::Outcome::Untouched:
            break;
        }
        return "it was not copied";
    };
    std::vector<std::pair<std::string, std::string>> unwritten;
    for (const PlannedFile& f : plan.files)
    {
        if (!f.check)
            continue;
        if (std::string why = problem(f.destination, &f); !why.empty())
            unwritten.emplace_back(f.destination.string(), why);
    }
    if (std::string why = plan.scriptUsed ? problem(plan.script, nullptr) : std::string(); !why.empty())
        unwritten.emplace_back(plan.script.string(), why);
    return unwritten;
}
} // namespace qshost
