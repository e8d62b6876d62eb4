// CVisualStyle against the stand-in libraries (every call counted), one with two entry points
// missing, no library at all, and the project's own library.
#include "ControlsTestSupport.h"

#include "platform/DynamicLibrary.h"
#include "platform/qt/PainterDC.h"
#include "platform/qt/RasterDC.h"
#include "platform/qt/WindowHandle.h"
#include "ui/VisualStyle.h"

#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include <dlfcn.h>

#include <memory>
#include <string>

namespace
{
// Right and bottom are exclusive, so this is 17 by 17 pixels (78 - 61 and 19 - 2). The clip is one
// pixel larger on every side, so a call that swapped the two rectangles would show in the log.
const RECT kArrow{61, 2, 78, 19};
const RECT kClip{60, 1, 79, 20};
HDC FakeDc()
{
    return reinterpret_cast<HDC>(uintptr_t(0xDC0));
}
} // namespace

class VisualStyleTests : public QObject
{
    Q_OBJECT

    bool Scenario(const char* wanted) { return UxThemeScenario() == QLatin1String(wanted); }

private slots:
    // Runs before each test. The handles are kept beside the widgets as plain values, so a test
    // can destroy a widget and still ask about the handle it had.
    void init()
    {
        ResetStandInLog();
        m_window = std::make_unique<QPushButton>();
        m_other = std::make_unique<QPushButton>();
        m_hwnd = HwndOf(m_window.get());
        m_hwndOther = HwndOf(m_other.get());
    }

    // Runs after each test, when the CVisualStyle locals of the test have already been destroyed.
    // A library still loaded here means that an instance failed to release it, and the next test
    // would then count loads from the wrong start.
    void cleanup()
    {
        m_window.reset();
        m_other.reset();
        // Nothing of a test may keep the library loaded into the next.
        QVERIFY(!GetModuleHandleW(L"UxTheme.dll") || Scenario("real"));
    }

    // Plays three paints of one control, each asking for the theme, drawing and closing with TRUE.
    // The handle has to survive from paint to paint, so the log ends with one open, no close and
    // three draws.
    void repeatedPaintsOpenOnce()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        CVisualStyle style;
        HTHEME first = nullptr;
        for (int paint = 0; paint < 3; ++paint)
        {
            QVERIFY(style.IsAppThemed());
            HTHEME theme = style.OpenTheme(m_hwnd, L"COMBOBOX");
            QVERIFY(theme);
            if (paint == 0)
                first = theme;
            QCOMPARE(theme, first);
            QCOMPARE(style.DrawBackground(FakeDc(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &kArrow, &kClip),
                     HRESULT(0x1234));
            // TRUE keeps the handle open for the next paint and reports 0 without calling the
            // library.
            QCOMPARE(style.CloseTheme(TRUE), HRESULT(0));
        }
        QCOMPARE(jk_uxtheme_standin_log.opens, 1);
        QCOMPARE(jk_uxtheme_standin_log.closes, 0);
        QCOMPARE(jk_uxtheme_standin_log.draws, 3);
        QCOMPARE(jk_uxtheme_standin_log.lastWindow, m_hwnd);
        QCOMPARE(QString::fromWCharArray(jk_uxtheme_standin_log.lastClassList), QStringLiteral("COMBOBOX"));
        // The draw reaches the library with the open handle and every argument as given.
        QCOMPARE(jk_uxtheme_standin_log.lastTheme, first);
        QCOMPARE(jk_uxtheme_standin_log.lastDc, FakeDc());
        QCOMPARE(jk_uxtheme_standin_log.lastPart, CP_DROPDOWNBUTTON);
        QCOMPARE(jk_uxtheme_standin_log.lastState, CBXS_NORMAL);
        QCOMPARE(jk_uxtheme_standin_log.lastRect.left, kArrow.left);
        QCOMPARE(jk_uxtheme_standin_log.lastRect.bottom, kArrow.bottom);
        QCOMPARE(jk_uxtheme_standin_log.lastClip.left, kClip.left);
        QCOMPARE(jk_uxtheme_standin_log.lastClip.bottom, kClip.bottom);
    }

    // Each row gives the list opened first, the list asked next for the same window, and whether
    // the kept handle should serve the second request. Letter case is ignored, and the comparison
    // runs over the length of the asked list only.
    void classListCache_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("hit");
        QTest::newRow("same") << "COMBOBOX"
                              << "COMBOBOX" << true;
        QTest::newRow("lower case") << "COMBOBOX"
                                    << "combobox" << true;
        QTest::newRow("mixed case") << "combobox"
                                    << "ComboBox" << true;
        // The kept list only has to begin with the asked one.
        QTest::newRow("asked is a prefix") << "COMBOBOX;EDIT"
                                           << "combobox" << true;
        QTest::newRow("asked is longer") << "COMBOBOX"
                                         << "COMBOBOX;EDIT" << false;
        QTest::newRow("other class") << "COMBOBOX"
                                     << "BUTTON" << false;
    }

    // Opens twice for one window and reads the outcome from the counters. A hit leaves one open
    // and no close; a miss closes the old handle and opens another, giving two opens and one
    // close.
    void classListCache()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        QFETCH(QString, opened);
        QFETCH(QString, asked);
        QFETCH(bool, hit);
        CVisualStyle style;
        std::wstring openedText = opened.toStdWString();
        HTHEME first = style.OpenTheme(m_hwnd, openedText.c_str());
        QVERIFY(first);
        std::wstring askedText = asked.toStdWString();
        HTHEME second = style.OpenTheme(m_hwnd, askedText.c_str());
        QCOMPARE(jk_uxtheme_standin_log.opens, hit ? 1 : 2);
        QCOMPARE(jk_uxtheme_standin_log.closes, hit ? 0 : 1);
        QCOMPARE(second == first, hit);
        // On a miss the handle now describes the asked list.
        QCOMPARE(QString::fromWCharArray(style.GetClassList()), hit ? opened : asked);
    }

    // The window is part of the cache key. The same class list asked for a second window has to
    // close the first handle and open a new one.
    void anotherWindowClosesThePreviousHandle()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        CVisualStyle style;
        HTHEME first = style.OpenTheme(m_hwnd, L"COMBOBOX");
        HTHEME second = style.OpenTheme(m_hwndOther, L"COMBOBOX");
        QCOMPARE(jk_uxtheme_standin_log.opens, 2);
        QCOMPARE(jk_uxtheme_standin_log.closes, 1);
        // Nothing is drawn in this test, so lastTheme can only come from the close call, and it
        // names the handle that was closed.
        QCOMPARE(jk_uxtheme_standin_log.lastTheme, first);
        QVERIFY(second != first);
        QCOMPARE(style.GetThemeWindow(), m_hwndOther);
    }

    // When the window of a kept handle no longer exists, the handle is dropped without a call to
    // CloseThemeData, and window, handle and class list are all cleared.
    void goneWindowIsForgottenWithoutClosing()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        CVisualStyle style;
        QVERIFY(style.OpenTheme(m_hwnd, L"COMBOBOX"));
        // Destroys the widget while the style still holds a handle for it. The value in m_hwnd
        // stays, but it no longer names a window.
        m_window.reset();
        QVERIFY(!IsWindow(m_hwnd));
        // Even a real close request reports 0 here, since there was nothing left to hand to the
        // library.
        QCOMPARE(style.CloseTheme(FALSE), HRESULT(0));
        QCOMPARE(jk_uxtheme_standin_log.closes, 0);
        QVERIFY(!style.GetTheme());
        QVERIFY(!style.GetThemeWindow());
        QCOMPARE(QString::fromWCharArray(style.GetClassList()), QString());

        // A handle kept for a window that went is not reused either, even for the same handle.
        QVERIFY(style.OpenTheme(m_hwndOther, L"COMBOBOX"));
        m_other.reset();
        // Window value and class list both match the kept ones, so only the check that the window
        // still exists can force this third open.
        QVERIFY(style.OpenTheme(m_hwndOther, L"COMBOBOX"));
        QCOMPARE(jk_uxtheme_standin_log.opens, 3);
        QCOMPARE(jk_uxtheme_standin_log.closes, 0);
    }

    void faultInsideCloseGivesOne()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        CVisualStyle style;
        QVERIFY(style.OpenTheme(m_hwnd, L"COMBOBOX"));
        jk_uxtheme_standin_log.throwOnClose = TRUE;
        QCOMPARE(style.CloseTheme(FALSE), HRESULT(1));
        QCOMPARE(jk_uxtheme_standin_log.closes, 1);
        QVERIFY(!style.GetTheme());
        QVERIFY(!style.GetThemeWindow());
        // Closing again has nothing to close.
        QCOMPARE(style.CloseTheme(FALSE), HRESULT(0));
        QCOMPARE(jk_uxtheme_standin_log.closes, 1);
    }

    // Walks CloseTheme through its plain cases: nothing open gives 0 without a call, TRUE keeps
    // the handle, and FALSE closes it and returns the library's result.
    void closeResultAndKeepOpen()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        CVisualStyle style;
        QCOMPARE(style.CloseTheme(FALSE), HRESULT(0));
        QVERIFY(style.OpenTheme(m_hwnd, L"COMBOBOX"));
        QCOMPARE(style.CloseTheme(TRUE), HRESULT(0));
        QVERIFY(style.GetTheme());
        QCOMPARE(style.CloseTheme(FALSE), S_OK);
        QCOMPARE(jk_uxtheme_standin_log.closes, 1);
        QVERIFY(!style.GetTheme());
    }

    // The old handle is closed although the open that replaces it fails, so the style ends up
    // empty and does not fall back to the first window's theme.
    void failedOpenLeavesNothingOpen()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        CVisualStyle style;
        QVERIFY(style.OpenTheme(m_hwnd, L"COMBOBOX"));
        jk_uxtheme_standin_log.openFails = TRUE;
        QVERIFY(!style.OpenTheme(m_hwndOther, L"COMBOBOX"));
        QCOMPARE(jk_uxtheme_standin_log.closes, 1);
        QVERIFY(!style.GetTheme());
        QVERIFY(!style.GetThemeWindow());
        QCOMPARE(QString::fromWCharArray(style.GetClassList()), QString());
        // Nothing open: the next ask opens again.
        QVERIFY(!style.OpenTheme(m_hwndOther, L"COMBOBOX"));
        QCOMPARE(jk_uxtheme_standin_log.opens, 3);
    }

    void classListFromTheWindow_data()
    {
        QTest::addColumn<bool>("null");
        QTest::newRow("null list") << true;
        QTest::newRow("empty list") << false;
    }

    // With a null or empty list the style asks for the window's own class name, which for a
    // QPushButton is "Button". That name is also what gets stored, so a later request can match
    // it.
    void classListFromTheWindow()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        QFETCH(bool, null);
        CVisualStyle style;
        QVERIFY(style.OpenTheme(m_hwnd, null ? nullptr : L""));
        QCOMPARE(QString::fromWCharArray(jk_uxtheme_standin_log.lastClassList), QStringLiteral("Button"));
        QCOMPARE(QString::fromWCharArray(style.GetClassList()), QStringLiteral("Button"));
        // The same window asked with its class name spelled out hits the cache.
        QVERIFY(style.OpenTheme(m_hwnd, L"BUTTON"));
        // "BUTTON" differs from the stored "Button" only in letter case, so it is a hit.
        QCOMPARE(jk_uxtheme_standin_log.opens, 1);
    }

    void overlongClassListIsCut()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        std::wstring list(300, L'A');
        CVisualStyle style;
        QVERIFY(style.OpenTheme(m_hwnd, list.c_str()));
        QCOMPARE(int(std::wcslen(jk_uxtheme_standin_log.lastClassList)), CVisualStyle::kClassListSize - 1);
        QCOMPARE(int(std::wcslen(style.GetClassList())), CVisualStyle::kClassListSize - 1);
        // The full list is asked again and must match its cut copy. A comparison with all 300
        // characters would miss and reopen the theme on every paint.
        QVERIFY(style.OpenTheme(m_hwnd, list.c_str()));
        QCOMPARE(jk_uxtheme_standin_log.opens, 1);
    }

    // The answer changes between two requests on one instance and both reach the library, so it
    // must not be cached: the user can switch themes while the program runs.
    void appThemedPassesThrough()
    {
        if (!Scenario("counting") && !Scenario("partial"))
            QSKIP("needs a stand-in");
        CVisualStyle style;
        jk_uxtheme_standin_log.themed = FALSE;
        QVERIFY(!style.IsAppThemed());
        jk_uxtheme_standin_log.themed = TRUE;
        QVERIFY(style.IsAppThemed());
        QCOMPARE(jk_uxtheme_standin_log.themedQueries, 2);
    }

    void destructorClosesTheOpenHandle()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        {
            // The inner block ends the style's life before the counter is read. CloseTheme(TRUE)
            // leaves the handle open, so the one close comes from the destructor.
            CVisualStyle style;
            QVERIFY(style.OpenTheme(m_hwnd, L"COMBOBOX"));
            QCOMPARE(style.CloseTheme(TRUE), HRESULT(0));
        }
        QCOMPARE(jk_uxtheme_standin_log.closes, 1);
    }

    // An instance that had to load the library itself reports LoadedLibrary and frees it when
    // destroyed; one that found it already loaded only borrows it.
    void libraryLoadedHereIsFreedOnce()
    {
        if (!Scenario("counting") && !Scenario("partial"))
            QSKIP("needs a stand-in");
        // Precondition of the counts below: were the library already loaded, the first instance
        // would borrow it as well.
        QVERIFY(!GetModuleHandleW(L"UxTheme.dll"));
        {
            auto owner = std::make_unique<CVisualStyle>();
            QVERIFY(owner->GetLibrary());
            QVERIFY(owner->LoadedLibrary());
            QCOMPARE(jk_uxtheme_standin_log.loads, 1);
            {
                // A second instance finds it loaded and leaves it alone.
                CVisualStyle borrower;
                QVERIFY(borrower.GetLibrary());
                QVERIFY(!borrower.LoadedLibrary());
            }
            // The borrower is gone by now, and the owner's library has to have outlived it.
            QCOMPARE(jk_uxtheme_standin_log.unloads, 0);
            QVERIFY(GetModuleHandleW(L"UxTheme.dll"));
            // Destroying the owner gives up the last reference, so the library's destructor
            // function runs and counts the unload.
            owner.reset();
        }
        QCOMPARE(jk_uxtheme_standin_log.loads, 1);
        QCOMPARE(jk_uxtheme_standin_log.unloads, 1);
        QVERIFY(!GetModuleHandleW(L"UxTheme.dll"));
    }

    // Here the test holds the first reference, taken directly with dlopen. The style must find
    // that library and leave it loaded when it is destroyed.
    void libraryLoadedElsewhereIsNeverFreed()
    {
        if (!Scenario("counting"))
            QSKIP("needs the counting stand-in");
        void* held = dlopen("libUxTheme.so", RTLD_NOW);
        QVERIFY(held);
        QCOMPARE(jk_uxtheme_standin_log.loads, 1);
        {
            CVisualStyle style;
            QVERIFY(style.GetLibrary());
            QVERIFY(!style.LoadedLibrary());
        }
        QCOMPARE(jk_uxtheme_standin_log.unloads, 0);
        // Drops the only reference left. That the unload comes now, and not earlier, shows that
        // the style neither freed the library nor kept a reference of its own.
        dlclose(held);
        QCOMPARE(jk_uxtheme_standin_log.unloads, 1);
    }

    void missingEntryPointsDisableTheirOperations()
    {
        if (!Scenario("partial"))
            QSKIP("needs the partial stand-in");
        CVisualStyle style;
        QVERIFY(style.GetLibrary());
        QVERIFY(style.IsAppThemed());
        QVERIFY(style.OpenTheme(m_hwnd, L"COMBOBOX"));
        QCOMPARE(style.DrawBackground(FakeDc(), CP_DROPDOWNBUTTON, CBXS_PRESSED, &kArrow, &kArrow),
                 HRESULT(1));
        // No close entry: the handle is forgotten without a call, result 0.
        QCOMPARE(style.CloseTheme(FALSE), HRESULT(0));
        QVERIFY(!style.GetTheme());
        QCOMPARE(jk_uxtheme_standin_log.opens, 1);
    }

    // Without a library every operation has to stay callable: queries and opens give false or
    // null, drawing gives 1 and closing gives 0 in both forms.
    void noLibraryAtAll()
    {
        if (!Scenario("none"))
            QSKIP("needs a run without any visual-styles library");
        CVisualStyle style;
        QVERIFY(!style.GetLibrary());
        QVERIFY(!style.LoadedLibrary());
        QVERIFY(!style.IsAppThemed());
        QVERIFY(!style.OpenTheme(m_hwnd, L"COMBOBOX"));
        QCOMPARE(style.DrawBackground(FakeDc(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &kArrow, &kArrow),
                 HRESULT(1));
        QCOMPARE(style.CloseTheme(FALSE), HRESULT(0));
        QCOMPARE(style.CloseTheme(TRUE), HRESULT(0));
    }

    // Uses the project's own library and checks pixels in place of a call log: drawing stays
    // inside the rectangle, paints something there, and looks different when pressed.
    void projectLibraryDrawsTheButton()
    {
        if (!Scenario("real"))
            QSKIP("needs the project's visual-styles library");
        CVisualStyle style;
        QVERIFY(style.IsAppThemed());
        QVERIFY(!style.OpenTheme(m_hwnd, L"NOSUCHCLASS"));
        // Any class of the list that the library knows will do.
        QVERIFY(style.OpenTheme(m_hwnd, L"EDIT; ComboBox"));

        // A device that is not a painter's cannot be drawn on by the style.
        CRasterDC raster(40, 30);
        QCOMPARE(style.DrawBackground(raster.GetSafeHdc(), CP_DROPDOWNBUTTON, CBXS_NORMAL, &kArrow, &kArrow),
                 E_FAIL);

        // Draws the button in one state on a fresh image filled with magenta, a marker colour that
        // shows which pixels were touched. Result and image are returned together, so two states
        // can be compared.
        auto draw = [&](int state)
        {
            QImage image(100, 24, QImage::Format_RGB32);
            image.fill(QColor(255, 0, 255));
            QPainter painter(&image);
            CPainterDC dc(&painter);
            HRESULT result = style.DrawBackground(&dc, CP_DROPDOWNBUTTON, state, &kArrow, &kArrow);
            painter.end();
            return std::make_pair(result, image);
        };
        auto [normalResult, normal] = draw(CBXS_NORMAL);
        auto [pressedResult, pressed] = draw(CBXS_PRESSED);
        QCOMPARE(normalResult, S_OK);
        QCOMPARE(pressedResult, S_OK);
        bool paintedInside = false;
        for (int y = 0; y < normal.height(); ++y)
            for (int x = 0; x < normal.width(); ++x)
            {
                // Right and bottom are exclusive: x runs from 61 to 77 and y from 2 to 18, well
                // within the 100 by 24 image.
                bool inside = x >= kArrow.left && x < kArrow.right && y >= kArrow.top && y < kArrow.bottom;
                // Outside the rectangle the marker must be intact at every pixel; inside, one
                // changed pixel is enough, so the test does not depend on the exact look of the
                // theme.
                if (!inside)
                    QCOMPARE(PixelOf(normal, x, y), RGB(255, 0, 255));
                else if (PixelOf(normal, x, y) != RGB(255, 0, 255))
                    paintedInside = true;
            }
        QVERIFY(paintedInside);
        QVERIFY(normal != pressed);
        QCOMPARE(style.CloseTheme(FALSE), S_OK);
    }

private:
    std::unique_ptr<QPushButton> m_window;
    std::unique_ptr<QPushButton> m_other;
    // Plain values taken in init. They do not keep a widget alive and stay readable after it is
    // destroyed.
    HWND m_hwnd = nullptr;
    HWND m_hwndOther = nullptr;
};

QTEST_MAIN(VisualStyleTests)
#include "VisualStyleTests.moc"
