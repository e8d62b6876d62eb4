// Commands that read the module and its elements out: the tool's description, the texts an element
// emits, and published sites.
#include "host/Commands.h"

#include "host/Errors.h"
#include "host/Files.h"
#include "host/Locations.h"
#include "host/OutputText.h"
#include "host/Project.h"
#include "host/PublishPlan.h"
#include "host/Publisher.h"

#include "platform/Gdi.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
// Serves both text exports of the module, which share this signature.
std::string Text(int (*get)(wchar_t*, unsigned int))
{
    // Filled with zeros, so that a getter which writes nothing gives an empty text. The size
    // passed below counts wchar_t units, not bytes.
    wchar_t buffer[512] = {};
    get(buffer, sizeof buffer / sizeof buffer[0]);
    return ToUtf8(buffer);
}

// EXT=SUB and NUMBER=MEDIA: the part before the first "=" and the rest.
std::pair<std::string, std::string> Split(const std::string& word, const std::string& option)
{
    // "768=(max-width: 768px)" gives "768" and "(max-width: 768px)". Only a missing "=" is refused
    // here; "mp3=" passes with an empty second part.
    size_t eq = word.find('=');
    if (eq == std::string::npos)
        throw BadInput(option + " " + word + ": expected the form " +
                       (option == "--folder" ? "EXT=SUB" : "NUMBER=MEDIA"));
    return {word.substr(0, eq), word.substr(eq + 1)};
}

void WriteStdout(const std::string& bytes)
{
    // The flush is part of the test: stdout is buffered, so a full disk may show only when the
    // buffer is written out.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        throw Failure("cannot write to standard output");
}

// The first folder that holds the demo media, else the last one looked in (for the message).
fs::path DemoFolder()
{
    std::vector<fs::path> folders = DemoFolders();
    for (const fs::path& folder : folders)
    {
        std::error_code error;
        // The first track stands for the whole set here; RunDemo tests each track and cover
        // itself.
        if (fs::is_regular_file(folder / "track1.mp3", error))
            return folder;
    }
    // back() needs an entry, and DemoFolders gives at least one even when the executable's path is
    // unknown.
    return folders.back();
}
} // namespace

void RunInfo(const std::vector<std::string>& words, Context& context)
{
    Arguments args("info", words, {}, {"--bitmap"}, {});
    args.Expect({});
    std::optional<std::string> bitmapPath = args.Value("--bitmap");
    // Checked before the module is asked for, so that a bad output path is refused before anything
    // is printed.
    if (bitmapPath)
        CheckOutputPath(*bitmapPath, "--bitmap");
    Module& module = context.GetModule();
    // Needed for the version alone, which only an element can tell.
    ElementPtr element = CreateElement(module);
    std::cout << "toolbar text: " << Text(module.GetToolbarText) << '\n'
              << "description: " << Text(module.GetDescription) << '\n'
              << "version: " << element->GetVersion() << '\n'
              << "module: " << module.Path() << '\n';
    if (bitmapPath)
    {
        // The caller owns the bitmap the module hands out.
        HBITMAP bitmap = module.GetToolbarBitmap();
        if (!bitmap)
            throw Failure("the module gave no toolbar bitmap");
        // The bytes are taken while the bitmap still exists. It is deleted before the file is
        // written, so a failed write does not leak it.
        std::vector<BYTE> bytes = BitmapFileBytes(bitmap);
        DeleteObject(bitmap);
        WriteFileReplacing(*bitmapPath, bytes.data(), bytes.size());
    }
}

// WHAT is checked in full before the project is opened, so a misspelt word is reported without
// reading the project.
void RunEmit(const std::vector<std::string>& words, Context& context)
{
    Arguments args("emit", words, {}, {}, {});
    args.Expect({"PROJECT", "INDEX", "WHAT"});
    const std::string& what = args.At(2);
    std::optional<int> breakpoint;
    // rfind with position 0 tests only the start of the word. "bp=768" leaves "768" to be parsed.
    if (what.rfind("bp=", 0) == 0)
        breakpoint = ParseInt(what.substr(3), "bp=NUMBER");
    else if (what != "html" && what != "head" && what != "ready" && what != "css")
        throw BadInput("emit: unknown WHAT '" + what + "' (html, head, ready, css or bp=NUMBER)");
    Project project(context.GetModule());
    project.OpenToRead(args.At(0));
    CQuillsiteExtension* element = project.Object(ParseIndex(args.At(1), project.Count()));
    // Tests whether a number was given, not its value, so bp=0 also selects an override sheet. The
    // last branch can only mean css, since other words were refused above.
    CString text = breakpoint        ? OverrideSheet(element, *breakpoint)
                   : what == "html"  ? element->GetHtml(L"")
                   : what == "head"  ? element->GetHeaderHtml()
                   : what == "ready" ? element->GetDocumentReadyScript()
                                     : element->GetCSS();
    // Exactly as the element returned it: $ID$ kept, CR LF kept, nothing added.
    WriteStdout(ToOutputUtf8(text));
}

// Collects and checks the options before it opens the project, then either prints the plan or
// publishes. The project is opened to read in both cases.
void RunPublish(const std::vector<std::string>& words, Context& context)
{
    Arguments args("publish", words, {"--strict", "--force", "--dry-run"}, {"--root", "--shared"},
                   {"--folder", "--breakpoint"});
    args.Expect({"PROJECT", "OUTDIR"});
    PublishOptions options;
    options.outDir = args.At(1);
    options.root = args.Value("--root").value_or("");
    options.shared = args.Value("--shared").value_or("");
    options.project = args.At(0);
    options.strict = args.Flag("--strict");
    options.force = args.Flag("--force");
    // Called for its check; the result is not used.
    ParseText(options.shared, "--shared");
    for (const std::string& word : args.Values("--folder"))
        options.folders.push_back(Split(word, "--folder"));
    for (const std::string& word : args.Values("--breakpoint"))
    {
        // Sheets are kept in the order the options were given. That matters in CSS, where the
        // later of two equal rules wins.
        auto [number, media] = Split(word, "--breakpoint");
        options.breakpoints.emplace_back(ParseInt(number, "--breakpoint NUMBER"), media);
    }
    CheckPublishOptions(options);
    Project project(context.GetModule());
    project.OpenToRead(args.At(0));
    if (args.Flag("--dry-run"))
    {
        // The same checks and warnings as the publish, then what it would write; nothing is written.
        PublishPlan plan =
            PlanPublish(project, options.outDir, options.root, options.folders, options.project);
        // Warnings go to stderr and the plan to stdout, so the plan can be redirected on its own.
        for (const std::string& warning : plan.warnings)
            std::cerr << MessageLine("warning: " + warning) << '\n';
        // Comes after the warnings, so that the user sees what failed the run, and before the
        // plan, which is then not printed.
        if (options.strict && !plan.warnings.empty())
            throw Failure("publish: " + std::to_string(plan.warnings.size()) + " warning" +
                          (plan.warnings.size() == 1 ? "" : "s") + " with --strict");
        for (const std::string& line : PlannedWrites(plan))
            std::cout << MessageLine(line) << '\n';
        return;
    }
    std::cout << Publish(project, options) << '\n';
}

// Builds its project in memory from the demo media and publishes it like any other; the project
// itself is not saved here.
void RunDemo(const std::vector<std::string>& words, Context& context)
{
    Arguments args("demo", words, {"--force"}, {}, {});
    args.Expect({"OUTDIR"});
    fs::path media = DemoFolder();
    static const char* const kTitles[] = {"Arpeggio", "Falling Scale", "Nursery Line"};
    CStringArray tracks;
    for (int n = 1; n <= 3; ++n)
    {
        fs::path track = media / ("track" + std::to_string(n) + ".mp3");
        fs::path cover = media / ("cover" + std::to_string(n) + ".jpg");
        std::error_code error;
        // All three pairs are tested before the project is made, so an incomplete set fails with
        // nothing published.
        if (!fs::is_regular_file(track, error) || !fs::is_regular_file(cover, error))
            throw Failure("demo: the demo media are missing from " + media.string());
        // The form is FILE|TITLE|IMAGE| with the closing bar. n counts from 1 and the titles from
        // 0, so track2.mp3 gets "Falling Scale".
        tracks.Add(FromUtf8(fs::absolute(track).string() + "|" + kTitles[n - 1] + "|" +
                            fs::absolute(cover).string() + "|"));
    }
    PublishOptions options;
    options.outDir = args.At(0);
    options.folders = {{"mp3", "media"}, {"jpg", "images"}, {"js", "js"}};
    options.force = args.Flag("--force");
    CheckPublishOptions(options);

    Project project(context.GetModule());
    CQuillsiteExtension* element = project.Object(project.AddDefault());
    element->m_arrTracks.Copy(tracks);
    // OUTDIR may be relative, so the path is made absolute before it is printed.
    std::cout << fs::absolute(Publish(project, options)).string() << '\n';
}
} // namespace qshost
