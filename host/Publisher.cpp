#include "host/Publisher.h"

#include "host/Errors.h"
#include "host/Files.h"
#include "host/OutputText.h"
#include "host/PageWriter.h"
#include "host/PublishPlan.h"

#include "platform/ExtractSubString.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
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

// Writes the page beside its place in pieces and renames it into place; nothing is left on failure.
void WritePageFile(const std::string& path, PageSource& source)
{
    ReplacingFile file(path);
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
    if (::fsync(file.Fd()) != 0)
        throw Failure("cannot write " + path + ": " + std::strerror(errno));
    if (!file.Commit(false))
        throw Failure("cannot write " + path + ": " + std::strerror(file.Error()));
}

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

    // Each element copies its own files and reports nothing, so the host looks at what came out.
    std::vector<FileIdentity> before;
    for (const PlannedFile& f : plan.files)
        before.push_back(IdentityOf(f.destination));
    FileIdentity scriptBefore = IdentityOf(plan.script);
    struct timespec start = FileClockNow();
    {
        TracksWithout guard(project, plan);
        for (int i = 0; i < project.Count(); ++i)
            project.Object(i)->CopyFiles(outFolder, L"");
    }
    std::vector<std::string> unwritten = UnwrittenFiles(plan, before, scriptBefore, start);
    if (!unwritten.empty())
        throw Failure("publish: " + unwritten.front() + " could not be written" +
                      (unwritten.size() > 1 ? " (and " + std::to_string(unwritten.size() - 1) + " more)"
                                            : std::string()) +
                      "; the page was left as it was");

    // Last, so that the page never points at files that are not there yet, and a file that landed
    // on it is replaced.
    std::string index = plan.page.string();
    ProjectPage source(project, options);
    WritePageFile(index, source);
    return index;
}
} // namespace qshost
