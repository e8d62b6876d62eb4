// Commands that need the window system: the design-view preview and the properties editor.
#include "host/Commands.h"

#include "host/Errors.h"
#include "host/Files.h"
#include "host/Project.h"

#include "platform/qt/QtRuntime.h"
#include "platform/qt/WindowHandle.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#if __has_include("platform/qt/RasterDC.h")
#include "platform/qt/RasterDC.h"
#define QSHOST_HAS_PREVIEW 1
#else
#define QSHOST_HAS_PREVIEW 0
#endif

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
// The picture's format, as its file name asks for it: PNG or JPEG, the extension in any case.
const char* PictureFormat(const std::string& out)
{
    std::string extension = fs::path(out).extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    if (extension == ".png")
        return "PNG";
    if (extension == ".jpg" || extension == ".jpeg")
        return "JPEG";
    throw BadInput("preview: " + out + ": the picture's name must end in .png, .jpg or .jpeg");
}

// The largest preview drawn at the element's own size: a side as --size allows, and a picture of at most
// 64 MiB, which is drawn and saved within a 1 GiB address space.
constexpr long long kPreviewSide = 16384;
constexpr long long kPreviewPixels = 4096LL * 4096;
} // namespace

void RunPreview(const std::vector<std::string>& words, Context& context)
{
    Arguments args("preview", words, {}, {"--size", "--dpi"}, {});
    args.Expect({"PROJECT", "INDEX", "OUT.png"});
    int width = 0;
    int height = 0;
    if (std::optional<std::string> size = args.Value("--size"))
        ParseSize(*size, width, height);
    int dpi = ParseInt(args.Value("--dpi").value_or("96"), "--dpi");
    if (dpi < 24 || dpi > 1200)
        throw BadInput("--dpi: " + std::to_string(dpi) + " is not between 24 and 1200");
    const std::string& out = args.At(2);
    CheckOutputPath(out, "OUT.png");
    const std::string format = PictureFormat(out);
#if QSHOST_HAS_PREVIEW
    Project project(context.GetModule());
    project.OpenToRead(args.At(0));
    int index = ParseIndex(args.At(1), project.Count());
    // Without --size: the element's own rectangle, or the size of a new element when it has none. A
    // project can give any size: past the bound the picture would not fit in memory, so it is refused.
    const RECT& rect = project.At(index).rect;
    if (width == 0)
    {
        long long w = (long long)rect.right - rect.left, h = (long long)rect.bottom - rect.top;
        w = w > 0 ? w : 300;
        h = h > 0 ? h : 300;
        if (w > kPreviewSide || h > kPreviewSide || w * h > kPreviewPixels)
            throw BadInput("preview: element " + std::to_string(index) + " is " + std::to_string(w) + "x" +
                           std::to_string(h) + " pixels, more than a preview is drawn at (" +
                           std::to_string(kPreviewSide) + " a side, " + std::to_string(kPreviewPixels) +
                           " in all); give --size WxH");
        width = int(w);
        height = int(h);
    }
    // Painting text needs a GUI application; no window is shown, so none is needed on screen.
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance())
    {
        if (!std::getenv("QT_QPA_PLATFORM"))
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        PrepareQtRuntime();
        app = std::make_unique<QGuiApplication>(context.argc, context.argv);
    }
    CRasterDC dc(width, height, dpi);
    RECT area{0, 0, width, height};
    project.Object(index)->Draw(dc.GetSafeHdc(), &area);
    // Saved beside the target and renamed over it, so a failed save leaves no half picture.
    fs::path target(out);
    fs::path temporary =
        target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
    // The preview is opaque, so a JPEG (which has no alpha) holds the same picture.
    bool saved = format == "PNG" ? dc.SavePng(temporary.string().c_str())
                                 : dc.Image()
                                       .convertToFormat(QImage::Format_RGB32)
                                       .save(QString::fromStdString(temporary.string()), "JPEG", 90);
    if (!saved)
    {
        std::error_code error;
        fs::remove(temporary, error);
        throw Failure("preview: cannot write " + out);
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error)
    {
        fs::remove(temporary, error);
        throw Failure("preview: cannot write " + out + ": " + error.message());
    }
#else
    (void)context;
    (void)format;
    throw BadInput("preview: not available in this build");
#endif
}

void RunEdit(const std::vector<std::string>& words, Context& context)
{
    Arguments args("edit", words, {}, {}, {});
    args.Expect({"PROJECT", "INDEX"});
    Project project(context.GetModule());
    const std::string& path = args.At(0);
    project.Open(path);
    int index = ParseIndex(args.At(1), project.Count());
    // The editor is a real window: without a display Qt would abort, so say what is missing.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        throw Failure("edit: no display to open the editor on (set DISPLAY, or QT_QPA_PLATFORM)");
    PrepareQtRuntime();
    // The editor's windows need an application object; only this command makes one. Its dialogs
    // scale with their font; a whole scale factor keeps their edges on device pixels.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication app(context.argc, context.argv);
    // A small window for the project, as a real host has its frame: it owns the editor, which is
    // modal to it and stays on top of it. The module sees the same window behind the handle, as
    // both use the one platform library of the process.
    QWidget window;
    window.setWindowTitle(QString::fromStdString(fs::path(path).stem().string()));
    window.resize(320, 200);
    window.show();
    // The editor changes the element only on OK, so saving after a cancel writes the same
    // settings again.
    project.Object(index)->Properties(HwndOf(&window));
    project.Save(path);
}
} // namespace qshost
