#include "host/Publisher.h"

#include "host/Errors.h"
#include "host/Files.h"
#include "host/OutputText.h"
#include "host/PageWriter.h"
#include "host/ProjectLock.h"
#include "host/PublishGuards.h"
#include "host/PublishPlan.h"

#include "platform/ExtractSubString.h"
#include "platform/FileSystem.h"
#include "platform/WriteBatch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
// Folders reach the element absolute and ending with a separator: it joins them to names by concatenation.
std::string FolderText(const std::string& folder)
{
    std::string text = fs::absolute(folder).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    if (text.back() != '/')
        text += '/';
    return text;
}

CString WithId(CString text, const CString& id)
{
    text.Replace(L"$ID$", id);
    return text;
}

// The elements' texts, asked for as the page is written, with $ID$ replaced.
class ProjectPage : public PageSource
{
public:
    ProjectPage(Project& project, const PublishOptions& options) : m_project(project), m_options(options) {}
    int Count() override { return m_project.Count(); }
    RECT Rect(int i) override { return m_project.At(i).rect; }
    CString Head(int i) override { return WithId(m_project.Object(i)->GetHeaderHtml(), Id(i)); }
    CString Css(int i) override { return WithId(m_project.Object(i)->GetCSS(), Id(i)); }
    std::vector<std::pair<std::string, CString>> Overrides(int i) override
    {
        std::vector<std::pair<std::string, CString>> sheets;
        for (const auto& [number, media] : m_options.breakpoints)
            sheets.emplace_back(media, WithId(OverrideSheet(m_project.Object(i), number), Id(i)));
        return sheets;
    }
    CString Html(int i) override { return WithId(m_project.Object(i)->GetHtml(L""), Id(i)); }
    CString Ready(int i) override { return WithId(m_project.Object(i)->GetDocumentReadyScript(), Id(i)); }

private:
    static CString Id(int i) { return FromUtf8(Project::TextId(i)); }
    Project& m_project;
    const PublishOptions& m_options;
};

// Writes the page beside its place in pieces; it takes its place when file is committed, and is
// removed when it is not.
void WritePageFile(ReplacingFile& file, const std::string& path, PageSource& source)
{
    if (!file.Create(0666))
        throw Failure("cannot write " + path + ": " + std::strerror(file.Error()));
    std::string buffer;
    auto flush = [&]()
    {
        for (size_t done = 0; done < buffer.size();)
        {
            ssize_t n = ::write(file.Fd(), buffer.data() + done, buffer.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                throw Failure("cannot write " + path + ": " + std::strerror(n < 0 ? errno : ENOSPC));
            done += size_t(n);
        }
        buffer.clear();
    };
    WritePage(source,
              [&](std::string_view piece)
              {
                  buffer += piece;
                  if (buffer.size() >= (1u << 16))
                      flush();
              });
    flush();
}

// One publish of a site at a time: another run waits, as for a project, since each removes the
// temporary files that killed runs left in the site's folders.
class SiteLock
{
public:
    explicit SiteLock(const std::string& folder)
    {
        m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            throw Failure("cannot open " + folder + ": " + std::strerror(errno));
        auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(ProjectLock::WaitSeconds());
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        {
            if (errno != EWOULDBLOCK && errno != EINTR)
                throw Failure("cannot lock " + folder + ": " + std::strerror(errno));
            if (std::chrono::steady_clock::now() >= until)
                throw Failure("publish: " + folder + " is being published by another run of qshost");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~SiteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SiteLock(const SiteLock&) = delete;
    SiteLock& operator=(const SiteLock&) = delete;

private:
    int m_fd = -1;
};

// For the element's copy, the entries whose files would land on the page lose that field; the
// element's own list comes back afterwards, whatever happens.
class TracksWithout
{
public:
    TracksWithout(Project& project, const PublishPlan& plan) : m_project(project)
    {
        for (const PlannedFile& f : plan.files)
        {
            if (!f.onPage)
                continue;
            CStringArray& tracks = m_project.Object(f.element)->m_arrTracks;
            if (m_saved.find(f.element) == m_saved.end())
                m_saved[f.element].Copy(tracks);
            CString entry;
            for (int field = 0;; ++field)
            {
                CString part;
                if (!AfxExtractSubString(part, tracks[f.track], field, L'|'))
                    break;
                if (field > 0)
                    entry += L'|';
                entry += field == (f.cover ? 2 : 0) ? CString() : part;
            }
            tracks[f.track] = entry;
        }
    }
    ~TracksWithout()
    {
        for (auto& [element, tracks] : m_saved)
            m_project.Object(element)->m_arrTracks.Copy(tracks);
    }
    TracksWithout(const TracksWithout&) = delete;
    TracksWithout& operator=(const TracksWithout&) = delete;

private:
    Project& m_project;
    std::map<int, CStringArray> m_saved;
};
} // namespace

void CheckPublishOptions(const PublishOptions& options)
{
    if (options.outDir.empty())
        throw BadInput("publish: OUTDIR is empty");
    std::error_code error;
    if (fs::exists(options.outDir, error) && !fs::is_directory(options.outDir, error))
        throw BadInput("publish: OUTDIR " + options.outDir + " is a file, not a folder");
    if (!options.root.empty() && fs::exists(options.root, error) && !fs::is_directory(options.root, error))
        throw BadInput("publish: --root " + options.root + " is a file, not a folder");
    // The element joins names to these folders and separates with backslashes as it goes: a folder
    // whose name holds one would be written somewhere else.
    for (const auto& [what, folder] :
         {std::pair<std::string, std::string>{"OUTDIR", options.outDir}, {"--root", options.root}})
        if (!folder.empty() && fs::absolute(folder).string().find('\\') != std::string::npos)
            throw BadInput("publish: " + what + " " + fs::absolute(folder).string() +
                           " holds a backslash, which the element takes for a folder separator");
    // The prefix goes into attributes of the markup as it stands.
    if (options.shared.find_first_of("\"'<> \t\r\n\f\v") != std::string::npos)
        throw BadInput("--shared " + options.shared + ": quotes, '<', '>' and white space are not allowed");
    for (const auto& [extension, sub] : options.folders)
    {
        if (extension.empty())
            throw BadInput("--folder: the extension before '=' is empty");
        // The element compares the file's extension without its dot, so ".mp3" would match nothing.
        if (extension[0] == '.')
            throw BadInput("--folder " + extension + "=" + sub + ": give the extension without its dot (" +
                           extension.substr(1) + "=" + sub + ")");
        // A "|" would split the element's folder entry into other fields.
        if ((extension + sub).find('|') != std::string::npos)
            throw BadInput("--folder " + extension + "=" + sub + ": '|' is not allowed");
        // Sub-folders stay inside the site: relative, without a way up.
        bool leaves = !sub.empty() && (sub[0] == '/' || sub[0] == '\\');
        size_t from = 0;
        while (from <= sub.size())
        {
            size_t to = std::min(sub.find_first_of("/\\", from), sub.size());
            leaves = leaves || sub.compare(from, to - from, "..") == 0;
            from = to + 1;
        }
        if (leaves)
            throw BadInput("--folder " + extension + "=" + sub + ": the sub-folder must lie inside the site");
    }
    for (const auto& [number, media] : options.breakpoints)
    {
        if (media.empty())
            throw BadInput("--breakpoint " + std::to_string(number) + "=: the media condition is empty");
        // The condition goes into the style element as it stands.
        if (media.find_first_of("{}<") != std::string::npos)
            throw BadInput("--breakpoint " + std::to_string(number) + "=" + media +
                           ": the media condition may not contain '{', '}' or '<'");
    }
}

CString OverrideSheet(CQuillsiteExtension* element, int breakpoint)
{
    return element->GetBreakPointCSS(0, 0, breakpoint, 0);
}

std::string Publish(Project& project, const PublishOptions& options)
{
    CheckPublishOptions(options);
    PublishPlan plan = PlanPublish(project, options.outDir, options.root, options.folders, options.project);
    CheckPageReplaceable(plan.page, options.force);
    if (std::string warning = SharedWithoutRootWarning(options); !warning.empty())
        plan.warnings.insert(plan.warnings.begin(), warning);
    for (const std::string& warning : plan.warnings)
        std::cerr << MessageLine("warning: " + warning) << '\n';
    if (options.strict && !plan.warnings.empty())
        throw Failure("publish: " + std::to_string(plan.warnings.size()) + " warning" +
                      (plan.warnings.size() == 1 ? "" : "s") + " with --strict; nothing was written");

    std::error_code error;
    fs::create_directories(options.outDir, error);
    if (!fs::is_directory(options.outDir))
        throw Failure("cannot create " + options.outDir + ": " + error.message());
    CString outFolder = FromUtf8(FolderText(options.outDir));
    CString rootFolder = options.root.empty() ? CString() : FromUtf8(FolderText(options.root));
    CString shared = FromUtf8(options.shared);
    if (!shared.IsEmpty() && shared[shared.GetLength() - 1] != L'/')
        shared += L'/';
    for (int i = 0; i < project.Count(); ++i)
    {
        CQuillsiteExtension* element = project.Object(i);
        CStringArray folders;
        for (const auto& [extension, sub] : options.folders)
            folders.Add(FromUtf8(extension + "|" + sub));
        element->SetPublishFolders(folders);
        element->SetRootFolder(rootFolder);
        element->SetSharedFolder(shared);
    }

    // Both folders of the site, in one order whoever asks, so that two runs never wait on each other.
    if (plan.root != plan.outDir)
        fs::create_directories(plan.root, error);
    std::optional<SiteLock> lockFirst, lockSecond;
    lockFirst.emplace(std::min(plan.outDir, plan.root).string());
    if (plan.root != plan.outDir)
        lockSecond.emplace(std::max(plan.outDir, plan.root).string());
    // What killed publishes left: only names of the platform's temporary files, in the folders this
    // publish writes into, while no other publish of the site can be under way.
    for (const fs::path& folder : FoldersWritten(plan))
        RemoveWriteTemporaries(folder.string());

    // The elements' copies and the script wait under temporary names until every one has come out;
    // each element reports nothing, so the host looks at what the batch holds.
    WriteBatch batch;
    {
        TracksWithout guard(project, plan);
        for (int i = 0; i < project.Count(); ++i)
            project.Object(i)->CopyFiles(outFolder, L"");
    }
    auto unwritten = UnwrittenFiles(plan, batch);
    if (!unwritten.empty())
        throw Failure("publish: " + unwritten.front().first +
                      " could not be written: " + unwritten.front().second +
                      (unwritten.size() > 1 ? " (and " + std::to_string(unwritten.size() - 1) + " more)"
                                            : std::string()) +
                      "; the page was left as it was");

    // The page is made beside its place too; one sync then brings it and every new file to the disk,
    // the files take their places, and the page last, so that it never points at a file that is not
    // there and a publish stopped before this point leaves the earlier site as it was.
    std::string index = plan.page.string();
    ProjectPage source(project, options);
    ReplacingFile page(index);
    WritePageFile(page, index, source);
    if (!batch.Sync({plan.outDir.string()}))
        throw Failure("publish: cannot write the site to disk: " + std::string(std::strerror(errno)) +
                      "; the page was left as it was");
    if (!batch.Commit())
        throw Failure("publish: cannot put the new files in place: " + std::string(std::strerror(errno)) +
                      "; the earlier page stays, some of its files may be new");
    if (!page.Commit(false))
        throw Failure("cannot write " + index + ": " + std::strerror(page.Error()));
    FlushFolder(plan.outDir.string());
    return index;
}
} // namespace qshost
