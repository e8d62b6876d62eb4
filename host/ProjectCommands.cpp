// Commands that keep a project: create it, add and import elements, change them, write their blocks.
#include "host/Commands.h"

#include "host/Errors.h"
#include "host/Files.h"
#include "host/OutputText.h"
#include "host/Project.h"
#include "host/ProjectFile.h"
#include "host/Settings.h"
#include "host/TrackImport.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
constexpr int kMaxElements = int(kMaxProjectElements);

// The PROJECT argument of a command: opened now, under the project's lock when the command changes it
// (held until this goes, so the caller's save belongs to the same change), saved by the caller.
struct OpenProject
{
    OpenProject(Context& context, const std::string& path, bool change = true)
        : project(context.GetModule()), path(path)
    {
        if (change)
            project.Open(path);
        else
            project.OpenToRead(path);
    }
    Project project;
    std::string path;
};

// A track field as the element's entry holds it; "|" would split it into other fields.
CString TrackField(const std::string& word, const std::string& what)
{
    if (word.find('|') != std::string::npos)
        throw BadInput("tracks add: " + what + " may not contain '|'");
    return ParseText(word, "tracks add: " + what);
}

// A local file is given to the element with its full path, as a file dialog would give it; web
// addresses and other references with a scheme stay as they are.
std::string TrackReference(const std::string& word)
{
    if (word.empty() || word[0] == '/' || word[0] == '\\')
        return word;
    size_t colon = word.find(':');
    size_t firstSeparator = word.find_first_of("/\\");
    if (colon != std::string::npos && colon < firstSeparator)
        return word; // a scheme (http:, https:, data:) or a drive (C:)
    return (fs::current_path() / word).lexically_normal().string();
}

// A local file named in a track that is not there: the entry is kept as given (a file may come
// later), but a name typed relative to the wrong folder should not pass unseen.
void WarnIfMissing(const std::string& reference, const char* what)
{
    if (reference.empty() || reference[0] != '/')
        return; // a web address or another reference with a scheme
    std::error_code error;
    if (!fs::exists(reference, error))
        std::cerr << MessageLine("warning: tracks add: the " + std::string(what) + ' ' + reference +
                                 " does not exist; the track is stored as given")
                  << '\n';
}
} // namespace

void RunNew(const std::vector<std::string>& words, Context& context)
{
    Arguments args("new", words, {}, {"--elements"}, {});
    args.Expect({"PROJECT"});
    int count = ParseInt(args.Value("--elements").value_or("1"), "--elements");
    if (count < 0 || count > kMaxElements)
        throw BadInput("--elements: " + std::to_string(count) + " is not between 0 and " +
                       std::to_string(kMaxElements));
    const std::string& path = args.At(0);
    CheckOutputPath(path, "PROJECT");
    std::error_code error;
    if (fs::exists(path, error))
        throw BadInput("new: " + path + " exists already; remove it first");
    Project project(context.GetModule());
    for (int i = 0; i < count; ++i)
        project.AddDefault();
    // Never over a project that another run made meanwhile.
    project.SaveNew(path);
}

void RunList(const std::vector<std::string>& words, Context& context)
{
    Arguments args("list", words, {}, {}, {});
    args.Expect({"PROJECT"});
    OpenProject open(context, args.At(0), false);
    for (int i = 0; i < open.project.Count(); ++i)
    {
        const RECT& r = open.project.At(i).rect;
        std::cout << i << '\t' << Project::TextId(i) << '\t' << r.left << ',' << r.top << ',' << r.right
                  << ',' << r.bottom << '\t' << open.project.Object(i)->GetAssetCount() << '\n';
    }
}

void RunAdd(const std::vector<std::string>& words, Context& context)
{
    Arguments args("add", words, {}, {}, {});
    args.Expect({"PROJECT"});
    OpenProject open(context, args.At(0));
    if (open.project.Count() >= kMaxElements)
        throw BadInput("add: the project holds the most elements qshost keeps (" +
                       std::to_string(kMaxElements) + ")");
    int index = open.project.AddDefault();
    open.project.Save(open.path);
    std::cout << index << '\n';
}

void RunImport(const std::vector<std::string>& words, Context& context)
{
    Arguments args("import", words, {}, {}, {});
    args.Expect({"PROJECT", "BLOCK"});
    OpenProject open(context, args.At(0));
    std::vector<unsigned char> block = ReadWholeFile(args.At(1), "BLOCK");
    if (open.project.Count() >= kMaxElements)
        throw BadInput("import: the project holds the most elements qshost keeps (" +
                       std::to_string(kMaxElements) + ")");
    int index = open.project.Import(block, "BLOCK " + args.At(1));
    open.project.Save(open.path);
    std::cout << index << '\n';
}

void RunExport(const std::vector<std::string>& words, Context& context)
{
    Arguments args("export", words, {}, {}, {});
    args.Expect({"PROJECT", "INDEX", "BLOCK"});
    const std::string& blockPath = args.At(2);
    CheckOutputPath(blockPath, "BLOCK");
    std::error_code error;
    if (fs::equivalent(blockPath, args.At(0), error))
        throw BadInput("export: BLOCK names the project file itself");
    OpenProject open(context, args.At(0), false);
    int index = ParseIndex(args.At(1), open.project.Count());
    std::vector<unsigned char> block = open.project.StoreBlock(index);
    WriteFileReplacing(blockPath, block.data(), block.size());
}

void RunSet(const std::vector<std::string>& words, Context& context)
{
    Arguments args("set", words, {}, {}, {});
    args.Expect({"PROJECT", "INDEX", "MEMBER", "VALUE"});
    OpenProject open(context, args.At(0));
    int index = ParseIndex(args.At(1), open.project.Count());
    SetMember(open.project.GetModule(), open.project.Object(index), args.At(2), args.At(3));
    open.project.Save(open.path);
}

void RunTracks(const std::vector<std::string>& words, Context& context)
{
    Arguments args("tracks", words, {"--recursive", "--strict", "--allow-duplicates", "--dry-run"}, {}, {});
    if (args.Count() < 3)
        args.Expect({"PROJECT", "INDEX", "add|add-files|add-folder|import|clear|list"});
    const std::string& action = args.At(2);
    if (args.Flag("--recursive") && action != "add-folder")
        throw BadInput("tracks " + action + ": unknown option --recursive");
    for (const char* option : {"--strict", "--allow-duplicates", "--dry-run"})
        if (args.Flag(option) && !IsTrackImportAction(action))
            throw BadInput("tracks " + action + ": unknown option " + option);
    CString entry;
    std::string file;
    std::string image;
    // Entries from tags are read before the project is opened; covers are written just before it is saved.
    std::optional<TrackImport> import;
    if (IsTrackImportAction(action))
        import.emplace(args);
    else if (action == "add")
    {
        args.Expect({"PROJECT", "INDEX", "add", "FILE", "TITLE", "IMAGE"}, 1);
        if (args.At(3).empty())
            throw BadInput("tracks add: FILE is empty, naming no file");
        file = TrackReference(args.At(3));
        image = args.Count() > 5 ? TrackReference(args.At(5)) : std::string();
        // The entry as the editor writes one: file, title, image, and a closing separator.
        entry = TrackEntry::Join(TrackField(file, "FILE"), TrackField(args.At(4), "TITLE"),
                                 TrackField(image, "IMAGE"));
    }
    else if (action == "clear" || action == "list")
        args.Expect({"PROJECT", "INDEX", action});
    else
        throw BadInput("tracks: unknown action '" + action +
                       "' (add, add-files, add-folder, import, clear or list)");

    bool dryRun = args.Flag("--dry-run");
    OpenProject open(context, args.At(0), action != "list" && !dryRun);
    int index = ParseIndex(args.At(1), open.project.Count());
    CQuillsiteExtension* element = open.project.Object(index);
    if (action == "list")
    {
        // As the project holds them: entries inside its folder relative.
        for (INT_PTR i = 0; i < element->m_arrTracks.GetSize(); ++i)
            std::cout << i << '\t'
                      << OneLine(ToOutputUtf8(open.project.Locations().Stored(element->m_arrTracks[i])))
                      << '\n';
        return;
    }
    if (dryRun)
    {
        import->PrintDryRun(element->m_arrTracks);
        return;
    }
    if (action == "clear")
        element->m_arrTracks.RemoveAll();
    else if (import)
        import->AppendTo(element->m_arrTracks, open.project.Locations());
    else
        element->m_arrTracks.Add(entry);
    open.project.Save(open.path);
    if (action == "add")
    {
        WarnIfMissing(file, "file");
        WarnIfMissing(image, "image");
    }
}

void RunBreakpoint(const std::vector<std::string>& words, Context& context)
{
    Arguments args("breakpoint", words, {}, {}, {});
    args.Expect({"PROJECT", "INDEX", "NUMBER"});
    int number = ParseInt(args.At(2), "NUMBER");
    OpenProject open(context, args.At(0));
    int index = ParseIndex(args.At(1), open.project.Count());
    Element& element = open.project.At(index);
    element.object->LoadBreakpointData(number, 0);
    element.breakpoint = number;
    open.project.Save(open.path);
}

void RunMove(const std::vector<std::string>& words, Context& context)
{
    Arguments args("move", words, {}, {}, {});
    args.Expect({"PROJECT", "INDEX", "LEFT", "TOP", "RIGHT", "BOTTOM"});
    RECT rect{ParseInt(args.At(2), "LEFT"), ParseInt(args.At(3), "TOP"), ParseInt(args.At(4), "RIGHT"),
              ParseInt(args.At(5), "BOTTOM")};
    // Every size the page and the preview take from a rectangle must fit in an int.
    if (std::llabs((long long)rect.right - rect.left) > INT_MAX ||
        std::llabs((long long)rect.bottom - rect.top) > INT_MAX)
        throw BadInput("move: the rectangle " + args.At(2) + "," + args.At(3) + "," + args.At(4) + "," +
                       args.At(5) + " is wider or higher than " + std::to_string(INT_MAX) + " pixels");
    OpenProject open(context, args.At(0));
    int index = ParseIndex(args.At(1), open.project.Count());
    Element& element = open.project.At(index);
    // Given unchanged: the element records the rectangle as it comes.
    element.rect = rect;
    element.object->Move(&element.rect);
    open.project.Save(open.path);
}
} // namespace qshost
