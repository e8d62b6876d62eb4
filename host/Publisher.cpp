#include "host/Publisher.h"

#include "host/Errors.h"
#include "host/Files.h"
#include "host/PageWriter.h"

#include <algorithm>
#include <filesystem>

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
    for (const auto& [extension, sub] : options.folders)
    {
        if (extension.empty())
            throw BadInput("--folder: the extension before '=' is empty");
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
    std::error_code error;
    fs::create_directories(options.outDir, error);
    if (!fs::is_directory(options.outDir))
        throw Failure("cannot create " + options.outDir + ": " + error.message());
    CString outFolder = FromUtf8(FolderText(options.outDir));
    CString rootFolder = options.root.empty() ? CString() : FromUtf8(FolderText(options.root));
    CString shared = FromUtf8(options.shared);
    if (!shared.IsEmpty() && shared[shared.GetLength() - 1] != L'/')
        shared += L'/';

    std::vector<PageElement> page;
    for (int i = 0; i < project.Count(); ++i)
    {
        CQuillsiteExtension* element = project.Object(i);
        CStringArray folders;
        for (const auto& [extension, sub] : options.folders)
            folders.Add(FromUtf8(extension + "|" + sub));
        element->SetPublishFolders(folders);
        element->SetRootFolder(rootFolder);
        element->SetSharedFolder(shared);

        CString id = FromUtf8(Project::TextId(i));
        PageElement texts;
        texts.rect = project.At(i).rect;
        texts.html = WithId(element->GetHtml(L""), id);
        texts.head = WithId(element->GetHeaderHtml(), id);
        texts.ready = WithId(element->GetDocumentReadyScript(), id);
        texts.css = WithId(element->GetCSS(), id);
        for (const auto& [number, media] : options.breakpoints)
            texts.overrides.emplace_back(media, WithId(OverrideSheet(element, number), id));
        page.push_back(std::move(texts));
    }
    std::string index = (fs::path(ToUtf8(outFolder)) / "index.html").string();
    WriteFileReplacing(index, WritePage(page));

    // Each element copies its own files; it reports nothing.
    for (int i = 0; i < project.Count(); ++i)
        project.Object(i)->CopyFiles(outFolder, L"");
    return index;
}
} // namespace qshost
