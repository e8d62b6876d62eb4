// Properties in a host without a QApplication: one is made for the call when there is a display
// to make it on, and ended afterwards; otherwise nothing opens and nothing changes.
#include "platform/qt/PropertySheet.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/WindowPoller.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
bool g_sawWidgetApplication = false;
bool g_pressedOk = false;

// Runs when Properties makes its application: presses OK once the sheet is up.
void PressOkWhenTheSheetShows()
{
    g_sawWidgetApplication = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    jktest::WhenModal<CPropertySheet>(
        [](CPropertySheet* sheet)
        {
            g_pressedOk = true;
            sheet->Button(int(IDOK))->click();
        });
}

QStringList TracksOf(const CQuillsiteExtension& element)
{
    QStringList tracks;
    for (INT_PTR i = 0; i < element.m_arrTracks.GetSize(); ++i)
        tracks << QString::fromWCharArray(element.m_arrTracks[i].GetString());
    return tracks;
}
} // namespace

TEST(EditorApplication, OneIsMadeForTheCallAndEndedAfterIt)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    auto element = jktest::NewElement();
    QStringList before = TracksOf(*element);
    qAddPreRoutine(PressOkWhenTheSheetShows);
    element->Properties(nullptr);
    EXPECT_TRUE(g_sawWidgetApplication);
    EXPECT_TRUE(g_pressedOk);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    // OK went through: the page wrote each default entry back with its closing separator.
    QStringList after = TracksOf(*element);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i] + "|");
}

// On a screen of 144 dpi (one and a half times the base resolution) the application the editor
// makes scales in whole device pixels: the dialog font grows with the resolution and the templates
// are laid out in its units, so no line of a control falls between two pixels.
TEST(EditorApplication, ItsApplicationScalesInWholePixels)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    std::string config = testing::TempDir() + "screen-144-on-96.json";
    {
        std::FILE* file = std::fopen(config.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("{\"screens\":[{\"name\":\"s\",\"x\":0,\"y\":0,\"width\":1600,\"height\":1200,"
                   "\"logicalDpi\":144,\"logicalBaseDpi\":96,\"dpr\":1}]}\n",
                   file);
        std::fclose(file);
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    static qreal ratio = 0;
    static int fontPixels = 0;
    qAddPreRoutine(
        []
        {
            jktest::WhenModal<CPropertySheet>(
                [](CPropertySheet* sheet)
                {
                    ratio = sheet->devicePixelRatioF();
                    fontPixels = sheet->GetPage(0)->font().pixelSize();
                    sheet->reject();
                });
        });
    auto element = jktest::NewElement();
    element->Properties(nullptr);
    EXPECT_EQ(ratio, 1.0);
    EXPECT_EQ(fontPixels, 16); // 8 points at 144 dpi
}

TEST(EditorApplication, WithoutADisplayNothingOpens)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    auto element = jktest::NewElement();
    QStringList before = TracksOf(*element);
    element->Properties(nullptr);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(TracksOf(*element), before);
    EXPECT_EQ(element->m_mapBreakpoints.GetCount(), 1);
}

TEST(EditorApplication, AnApplicationWithoutWidgetsOpensNothing)
{
    int argc = 1;
    char name[] = "host";
    char* argv[] = {name, nullptr};
    QCoreApplication host(argc, argv);
    auto element = jktest::NewElement();
    QStringList before = TracksOf(*element);
    element->Properties(nullptr);
    EXPECT_EQ(QCoreApplication::instance(), &host);
    EXPECT_EQ(TracksOf(*element), before);
}
