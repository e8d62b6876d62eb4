// The window layer beneath the controls: handles and sent messages, capture, metrics and the
// message font, frame controls, tooltips, the colour dialog and dynamic libraries.
#include "ControlsTestSupport.h"

#include "platform/ColorDialog.h"
#include "platform/DynamicLibrary.h"
#include "platform/ToolTip.h"
#include "platform/qt/PainterDC.h"
#include "platform/qt/RasterDC.h"
#include "platform/qt/WindowHandle.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

// These tests share no members and have no init or cleanup, so each one builds its own widgets and
// must leave capture, handlers and libraries as the next test expects them.
class WindowLayerTests : public QObject
{
    Q_OBJECT

private slots:
    // A handle is made on the first request for a widget and stays the same until the widget dies.
    // Afterwards it names nothing, so stale handles can be detected by IsWindow.
    void handlesNameOneWidgetAndAreNeverReused()
    {
        auto first = std::make_unique<QWidget>();
        HWND handle = HwndOf(first.get());
        QVERIFY(handle);
        QCOMPARE(HwndOf(first.get()), handle);
        QCOMPARE(WidgetOf(handle), first.get());
        QVERIFY(IsWindow(handle));
        first.reset();
        QVERIFY(!IsWindow(handle));
        QVERIFY(!WidgetOf(handle));
        // A widget made afterwards (perhaps at the same address) gets a handle of its own.
        auto second = std::make_unique<QWidget>();
        QVERIFY(HwndOf(second.get()) != handle);
        QVERIFY(!HwndOf(nullptr));
        QVERIFY(!IsWindow(nullptr));
    }

    // SendMessageW calls the window's handler directly and returns its result. With no handler, or
    // with a null window, the result is 0.
    void sentMessagesAreCallsOfTheHandler()
    {
        QWidget widget;
        HWND handle = HwndOf(&widget);
        QCOMPARE(SendMessageW(handle, WM_USER, 1, 2), LRESULT(0));
        std::vector<UINT> seen;
        SetWindowMessageHandler(handle,
                                [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT
                                {
                                    seen.push_back(message);
                                    // Adds the two parameters, so 40 and 2 come back as 42, which
                                    // shows that both arrive and that the result returns. A wrong
                                    // window would give -1.
                                    return window == handle ? LRESULT(wParam + lParam) : -1;
                                });
        QCOMPARE(SendMessageW(handle, WM_USER + 1, 40, 2), LRESULT(42));
        // Only the second message is listed, because the first was sent before the handler was
        // set.
        QCOMPARE(seen, std::vector<UINT>{WM_USER + 1});
        // The previous handler comes back to whoever replaces it.
        WindowMessageHandler previous = SetWindowMessageHandler(handle, nullptr);
        QVERIFY(bool(previous));
        // The returned handler is still callable on its own. It refers to seen and handle by
        // reference, so it must not be used after this function ends.
        QCOMPARE(previous(handle, WM_USER, 1, 1), LRESULT(2));
        QCOMPARE(SendMessageW(handle, WM_USER, 1, 1), LRESULT(0));
        QCOMPARE(SendMessageW(nullptr, WM_USER, 1, 1), LRESULT(0));
    }

    // DestroyWindow ends the handle and its capture before it returns, while the widget object
    // itself is deleted later through Qt's deferred deletion. QPointer lets the test watch both
    // moments.
    void destroyWindowEndsTheHandleAtOnce()
    {
        QPointer<QWidget> widget = new QWidget;
        widget->show();
        HWND handle = HwndOf(widget);
        std::vector<UINT> seen;
        SetWindowMessageHandler(handle,
                                [&](HWND, UINT message, WPARAM, LPARAM) -> LRESULT
                                {
                                    seen.push_back(message);
                                    return 0;
                                });
        SetCapture(handle);
        QVERIFY(DestroyWindow(handle));
        // Both messages have arrived by the time the call returns, in this order, so a handler can
        // still clean up while it is being told.
        QCOMPARE(seen, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
        QVERIFY(!IsWindow(handle));
        QVERIFY(!GetCapture());
        // The widget object still exists here, but it must not be given a new handle on its way
        // out.
        QVERIFY(!HwndOf(widget));
        QVERIFY(!DestroyWindow(handle));
        // No event loop runs in this test, so the pending deletion has to be delivered by hand
        // before the pointer can turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!widget);
    }

    // Checks lookup by control id, the parent link and class names on a small tree: a dialog with
    // a button and a plain widget, which holds a second button.
    void controlIdsAndParents()
    {
        QWidget dialog;
        auto* ok = new QPushButton(&dialog);
        auto* nested = new QWidget(&dialog);
        auto* deep = new QPushButton(nested);
        SetDlgCtrlID(ok, 1);
        ok->setProperty(kControlIdProperty, 1);
        deep->setProperty(kControlIdProperty, 7);
        HWND dialogHandle = HwndOf(&dialog);
        QCOMPARE(GetDlgItem(dialogHandle, 1), HwndOf(ok));
        QCOMPARE(GetDlgCtrlID(HwndOf(ok)), 1);
        // A widget without an id reports 0.
        QCOMPARE(GetDlgCtrlID(HwndOf(nested)), 0);
        // Only children, not their children.
        QVERIFY(!GetDlgItem(dialogHandle, 7));
        QCOMPARE(GetParent(HwndOf(ok)), dialogHandle);
        QVERIFY(!GetParent(dialogHandle));
        wchar_t name[32];
        QCOMPARE(GetClassNameW(HwndOf(ok), name, 32), 6);
        QCOMPARE(QString::fromWCharArray(name), QStringLiteral("Button"));
        // The size counts the terminator, so a buffer of 4 holds three characters. The return
        // value is the number copied without the terminator: 6 for "Button", 3 for "But".
        QCOMPARE(GetClassNameW(HwndOf(ok), name, 4), 3);
        QCOMPARE(QString::fromWCharArray(name), QStringLiteral("But"));
    }

    // The style word is worked out from the widget and also written back to it: the button type
    // lives in the bits under BS_TYPEMASK, and setting WS_DISABLED disables the Qt widget.
    void styleBits()
    {
        QWidget dialog;
        auto* button = new QPushButton(&dialog);
        HWND handle = HwndOf(button);
        LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
        QVERIFY(style & WS_CHILD);
        QCOMPARE(style & LONG_PTR(BS_TYPEMASK), LONG_PTR(BS_PUSHBUTTON));
        // BS_PUSHBUTTON is 0, so adding BS_OWNERDRAW with an OR gives exactly that type. Another
        // starting type would need its bits cleared first.
        SetWindowLongPtrW(handle, GWL_STYLE, style | BS_OWNERDRAW);
        QCOMPARE(GetWindowLongPtrW(handle, GWL_STYLE) & LONG_PTR(BS_TYPEMASK), LONG_PTR(BS_OWNERDRAW));
        SetWindowLongPtrW(handle, GWL_STYLE, style | WS_DISABLED);
        QVERIFY(!button->isEnabled());
        QVERIFY(!IsWindowEnabled(handle));
    }

    // SetCapture returns the previous holder: null for the first taker, then the first window when
    // the second takes over. Setting a null window leaves nobody with the capture.
    void captureFollowsTheLastTaker()
    {
        QWidget a;
        QWidget b;
        a.show();
        b.show();
        HWND ha = HwndOf(&a);
        HWND hb = HwndOf(&b);
        QVERIFY(!SetCapture(ha));
        QCOMPARE(GetCapture(), ha);
        QCOMPARE(SetCapture(hb), ha);
        QCOMPARE(GetCapture(), hb);
        QVERIFY(ReleaseCapture());
        QVERIFY(!GetCapture());
        QVERIFY(!SetCapture(nullptr));
        QVERIFY(!GetCapture());
    }

    void geometryInScreenAndClientCoordinates()
    {
        QWidget top;
        top.setGeometry(100, 50, 300, 200);
        auto* child = new QWidget(&top);
        child->setGeometry(10, 20, 80, 21);
        top.show();
        RECT rect;
        // Screen position is the parent's origin plus the child's: 100 + 10 = 110 and 50 + 20 =
        // 70. Right and bottom are exclusive, so they are 110 + 80 = 190 and 70 + 21 = 91.
        QVERIFY(GetWindowRect(HwndOf(child), &rect));
        QCOMPARE(rect.left, 110);
        QCOMPARE(rect.top, 70);
        QCOMPARE(rect.right, 190);
        QCOMPARE(rect.bottom, 91);
        // The client rectangle starts at the control's own origin, so right and bottom equal its
        // width and height.
        QVERIFY(GetClientRect(HwndOf(child), &rect));
        QCOMPARE(rect.right, 80);
        QCOMPARE(rect.bottom, 21);
        POINT point{5, 5};
        // Converts the point in place: 110 + 5 = 115 and 70 + 5 = 75. The reverse call below has
        // to bring it back to 5.
        QVERIFY(ClientToScreen(HwndOf(child), &point));
        QCOMPARE(point.x, 115);
        QCOMPARE(point.y, 75);
        QVERIFY(ScreenToClient(HwndOf(child), &point));
        QCOMPARE(point.x, 5);
        // For a child the position is relative to the parent, and the last two numbers are width
        // and height, not a right and bottom edge.
        QVERIFY(MoveWindow(HwndOf(child), 30, 40, 50, 60, TRUE));
        QCOMPARE(child->geometry(), QRect(30, 40, 50, 60));
    }

    // At 96 dpi the values of a standard desktop; at 120 dpi thumbs and bars grow with the
    // resolution (rounded down) while the edge stays 2 until 144 dpi.
    void systemMetrics()
    {
        int dpi = GetScreenLogPixelsX();
        QVERIFY(dpi == 96 || dpi == 120);
        // 17 scaled by 120 / 96 is 21.25, rounded down to 21. The edge of 2 would be 2.5 and so
        // stays at 2.
        const int thumb = dpi == 96 ? 17 : 21;
        QCOMPARE(GetSystemMetrics(SM_CXEDGE), 2);
        QCOMPARE(GetSystemMetrics(SM_CYEDGE), 2);
        QCOMPARE(GetSystemMetrics(SM_CXHTHUMB), thumb);
        QCOMPARE(GetSystemMetrics(SM_CYVTHUMB), thumb);
        QCOMPARE(GetSystemMetrics(SM_CXVSCROLL), thumb);
        // The offscreen screen: 800 by 800 by default, 1024 by 768 as configured for 120 dpi.
        QCOMPARE(GetSystemMetrics(SM_CXSCREEN), dpi == 96 ? 800 : 1024);
        QCOMPARE(GetSystemMetrics(SM_CYSCREEN), dpi == 96 ? 800 : 768);
        // An unknown index gives 0 and no error.
        QCOMPARE(GetSystemMetrics(12345), 0);
    }

    // The structure exists in two lengths, the shorter one ending before iPaddedBorderWidth. A
    // call is accepted only if cbSize and the size parameter agree and name one of the two.
    void nonClientMetricsInBothSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("param");
        QTest::addColumn<bool>("accepted");
        const int shortSize = int(NONCLIENTMETRICS_SHORT_SIZE);
        const int longSize = int(sizeof(NONCLIENTMETRICSW));
        QTest::newRow("short form") << shortSize << shortSize << true;
        QTest::newRow("whole structure") << longSize << longSize << true;
        QTest::newRow("size and param differ") << shortSize << longSize << false;
        QTest::newRow("unknown size") << shortSize - 4 << shortSize - 4 << false;
    }

    void nonClientMetricsInBothSizes()
    {
        QFETCH(int, size);
        QFETCH(int, param);
        QFETCH(bool, accepted);
        NONCLIENTMETRICSW metrics;
        // Fills the structure with a known byte, so that a field left alone reads 0x5A5A5A5A.
        // cbSize has to be set after this, or the fill would overwrite it.
        std::memset(&metrics, 0x5A, sizeof(metrics));
        metrics.cbSize = UINT(size);
        QCOMPARE(bool(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, UINT(param), &metrics, 0)), accepted);
        if (!accepted)
        {
            // Nothing written.
            QCOMPARE(metrics.iBorderWidth, 0x5A5A5A5A);
            return;
        }
        QCOMPARE(metrics.cbSize, UINT(size));
        // A negative height means character height and not cell height, as is usual for a LOGFONT.
        QVERIFY(metrics.lfMessageFont.lfHeight < 0);
        QVERIFY(metrics.lfMessageFont.lfFaceName[0] != L'\0');
        // With the fill pattern in place, a zero in the last element shows that the face name was
        // written to its full length and cannot run past the array.
        QCOMPARE(metrics.lfMessageFont.lfFaceName[LF_FACESIZE - 1], L'\0');
        if (size == int(NONCLIENTMETRICS_SHORT_SIZE))
            QCOMPARE(metrics.iPaddedBorderWidth, 0x5A5A5A5A); // past the short form: untouched
        else
            QCOMPARE(metrics.iPaddedBorderWidth, 0);
        QVERIFY(!SystemParametersInfoW(0x1234, UINT(size), &metrics, 0));
        QVERIFY(!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, UINT(size), nullptr, 0));
    }

    // Renders the scroll-down button through a painter device and checks its looks by system
    // colours, then the pushed and inactive states, then the calls that must be refused.
    void frameControlScrollDownArrow()
    {
        auto render = [](UINT state)
        {
            QImage image(17, 17, QImage::Format_RGB32);
            // Magenta marks the pixels that the control leaves unpainted.
            image.fill(QColor(255, 0, 255));
            QPainter painter(&image);
            CPainterDC dc(&painter);
            RECT rect{0, 0, 17, 17};
            BOOL drawn = DrawFrameControl(&dc, &rect, DFC_SCROLL, state);
            painter.end();
            return std::make_pair(drawn, image);
        };
        auto [drawn, normal] = render(DFCS_SCROLLDOWN);
        QVERIFY(drawn);
        // A button face with the arrow in the button-text colour, pointing down: its widest row
        // above its narrowest.
        QCOMPARE(PixelOf(normal, 3, 3), GetSysColor(COLOR_BTNFACE));
        QCOMPARE(PixelOf(normal, 8, 8), GetSysColor(COLOR_BTNTEXT));
        // Counts the pixels of one colour in a row. Two pixels are left out at both sides, because
        // the dark outer edge could have the same colour as the arrow and would be counted with
        // it.
        auto rowWidth = [&](const QImage& image, int y, COLORREF color)
        {
            int count = 0;
            for (int x = 2; x < image.width() - 2; ++x)
                count += PixelOf(image, x, y) == color;
            return count;
        };
        std::vector<int> rows;
        // Rows 2 to 14 skip the edges at top and bottom. Rows without arrow pixels are not stored,
        // so the list holds the arrow's rows from top to bottom.
        for (int y = 2; y < 15; ++y)
            if (int width = rowWidth(normal, y, GetSysColor(COLOR_BTNTEXT)))
                rows.push_back(width);
        QVERIFY(rows.size() >= 2);
        // Every row is two pixels narrower than the one above and the last is a single pixel, for
        // example 7, 5, 3, 1. This fixes shape and direction without fixing the size.
        for (size_t i = 1; i < rows.size(); ++i)
            QCOMPARE(rows[i], rows[i - 1] - 2);
        QCOMPARE(rows.back(), 1);
        QCOMPARE(PixelOf(normal, 16, 16), GetSysColor(COLOR_WINDOWTEXT)); // dark outer edge
        auto [pushedDrawn, pushed] = render(DFCS_SCROLLDOWN | DFCS_PUSHED);
        QVERIFY(pushedDrawn);
        QVERIFY(pushed != normal);
        QCOMPARE(PixelOf(pushed, 0, 0), GetSysColor(COLOR_BTNSHADOW));
        auto [inactiveDrawn, inactive] = render(DFCS_SCROLLDOWN | DFCS_INACTIVE);
        QVERIFY(inactiveDrawn);
        // Row 8 crosses the arrow in the normal state; when inactive it must not contain the
        // button-text colour.
        QCOMPARE(rowWidth(inactive, 8, GetSysColor(COLOR_BTNTEXT)), 0);

        // Not a painter's device, or another frame control: nothing drawn.
        CRasterDC raster(17, 17);
        RECT rect{0, 0, 17, 17};
        QVERIFY(!DrawFrameControl(raster.GetSafeHdc(), &rect, DFC_SCROLL, DFCS_SCROLLDOWN));
        QVERIFY(!DrawFrameControl(nullptr, &rect, DFC_SCROLL, DFCS_SCROLLDOWN));
        QImage image(17, 17, QImage::Format_RGB32);
        QPainter painter(&image);
        CPainterDC dc(&painter);
        QVERIFY(!DrawFrameControl(&dc, &rect, 1 /* caption */, 0));
    }

    // PainterOf returns the painter behind a device only if the device was made from one. A raster
    // device and null both give null, which lets drawing code refuse them.
    void painterDeviceIsRecognised()
    {
        QImage image(4, 4, QImage::Format_RGB32);
        QPainter painter(&image);
        CPainterDC dc(&painter);
        QCOMPARE(CPainterDC::PainterOf(&dc), &painter);
        QCOMPARE(GetDeviceCaps(&dc, LOGPIXELSX), GetScreenLogPixelsX());
        QCOMPARE(GetDeviceCaps(&dc, RASTERCAPS) & RC_PALETTE, 0);
        CRasterDC raster(4, 4);
        QVERIFY(!CPainterDC::PainterOf(raster.GetSafeHdc()));
        QVERIFY(!CPainterDC::PainterOf(nullptr));
    }

    // Tools are found by window and point. Adding needs a created control, and Create refuses a
    // null window as well as a second call.
    void tooltipsPerRectangle()
    {
        QWidget window;
        window.resize(100, 100);
        HWND handle = HwndOf(&window);
        CToolTipCtrl tips;
        QVERIFY(!tips.AddTool(handle, L"early", nullptr, 1));
        QVERIFY(!tips.Create(nullptr));
        QVERIFY(tips.Create(handle));
        QVERIFY(!tips.Create(handle));
        RECT first{0, 0, 50, 50};
        RECT overlapping{25, 25, 75, 75};
        QVERIFY(tips.AddTool(handle, L"first", &first, 1));
        // The same id is used for both tools and both are kept, so the id does not have to be
        // unique.
        QVERIFY(tips.AddTool(handle, L"second", &overlapping, 1));
        QCOMPARE(tips.GetToolCount(), 2);
        QCOMPARE(QString::fromWCharArray(tips.ToolTextAt(handle, POINT{10, 10})), QStringLiteral("first"));
        // The point lies in both rectangles, and the tool added first wins. At (60, 60) only the
        // second contains the point, as the first ends at 50.
        QCOMPARE(QString::fromWCharArray(tips.ToolTextAt(handle, POINT{30, 30})), QStringLiteral("first"));
        QCOMPARE(QString::fromWCharArray(tips.ToolTextAt(handle, POINT{60, 60})), QStringLiteral("second"));
        // Right and bottom edges lie outside.
        QCOMPARE(QString::fromWCharArray(tips.ToolTextAt(handle, POINT{75, 60})), QString());
        QCOMPARE(QString::fromWCharArray(tips.ToolTextAt(handle, POINT{90, 90})), QString());
        tips.DestroyWindow();
        QVERIFY(!tips.IsCreated());
        QCOMPARE(tips.GetToolCount(), 0);
    }

    void colourDialogStartsAtTheColour_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }

    // Answers the dialog from the test and runs it once accepted and once cancelled. The colour it
    // starts with must be the caller's, and the caller's structure may change only on acceptance.
    void colourDialogStartsAtTheColour()
    {
        QFETCH(bool, accept);
        QWidget owner;
        owner.show();
        QColor initial;
        // Registers the answer before the dialog is opened. The callback refers to initial and
        // accept by reference, so it is valid only during this test; an invalid QColor stands for
        // Cancel.
        AnswerColorDialog(
            [&](QColor start)
            {
                initial = start;
                return accept ? QColor(0x12, 0x34, 0x56) : QColor();
            });
        CHOOSECOLORW choose{};
        choose.lStructSize = sizeof(choose);
        choose.hwndOwner = HwndOf(&owner);
        choose.rgbResult = RGB(0xAB, 0xCD, 0xEF);
        choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
        QCOMPARE(bool(ChooseColorW(&choose)), accept);
        QVERIFY(ColorDialogWasShown());
        QCOMPARE(ToColorRef(initial), RGB(0xAB, 0xCD, 0xEF));
        // After Cancel the colour passed in is still there, so a caller may use rgbResult without
        // checking how the dialog ended.
        QCOMPARE(choose.rgbResult, accept ? RGB(0x12, 0x34, 0x56) : RGB(0xAB, 0xCD, 0xEF));
        // A structure size that does not match is refused.
        choose.lStructSize = 4;
        QVERIFY(!ChooseColorW(&choose));
    }

    // Pairs of a Windows library name and the shared object looked for in its place. The extension
    // is matched in any letter case, but the letters of the name itself are kept.
    void libraryNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("object");
        QTest::newRow("plain") << "UxTheme.dll"
                               << "libUxTheme.so";
        QTest::newRow("upper-case extension") << "uxtheme.DLL"
                                              << "libuxtheme.so";
        QTest::newRow("no extension") << "UxTheme"
                                      << "libUxTheme.so";
        // Backslashes become slashes, and the prefix goes before the file name, not before the
        // folder.
        QTest::newRow("with a folder") << "C:\\Libs\\Foo.dll"
                                       << "C:/Libs/libFoo.so";
        // A name that is already a shared object, here with a version after .so, passes through
        // unchanged.
        QTest::newRow("already a shared object") << "libc.so.6"
                                                 << "libc.so.6";
        QTest::newRow("empty") << ""
                               << "";
    }

    void libraryNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, object);
        std::wstring wide = name.toStdWString();
        QCOMPARE(QString::fromStdWString(SharedObjectNameFor(wide.c_str()).str()), object);
    }

    void loadFindAndFree()
    {
        if (UxThemeScenario() != QLatin1String("counting"))
            QSKIP("needs the counting stand-in");
        // This class has no init, so the log is reset here, before the first load that is to be
        // counted.
        ResetStandInLog();
        QVERIFY(!GetModuleHandleW(L"UxTheme.dll"));
        QVERIFY(!LoadLibraryW(L"NoSuchLibrary.dll"));
        HMODULE first = LoadLibraryW(L"UxTheme.dll");
        QVERIFY(first);
        // File names keep their letter case here.
        QVERIFY(!LoadLibraryW(L"uxtheme"));
        QCOMPARE(GetModuleHandleW(L"UxTheme.dll"), first);
        QVERIFY(GetProcAddress(first, "IsAppThemed"));
        QVERIFY(!GetProcAddress(first, "NoSuchEntry"));
        QVERIFY(!GetProcAddress(nullptr, "IsAppThemed"));
        wchar_t path[512];
        QVERIFY(GetModuleFileNameW(first, path, 512) > 0);
        QVERIFY(QString::fromWCharArray(path).endsWith(QStringLiteral("uxtheme-counting/libUxTheme.so")));
        // Two uses, two frees; the library leaves with the last.
        QCOMPARE(LoadLibraryW(L"UxTheme.dll"), first);
        QVERIFY(FreeLibrary(first));
        QCOMPARE(jk_uxtheme_standin_log.unloads, 0);
        QVERIFY(FreeLibrary(first));
        // The second LoadLibraryW only added a reference, so the library was mapped in once.
        QCOMPARE(jk_uxtheme_standin_log.loads, 1);
        QCOMPARE(jk_uxtheme_standin_log.unloads, 1);
        QVERIFY(!GetModuleHandleW(L"UxTheme.dll"));
        // The handle ended with the last free, so a further free has to report failure.
        QVERIFY(!FreeLibrary(first));
    }
};

QTEST_MAIN(WindowLayerTests)
#include "WindowLayerTests.moc"
