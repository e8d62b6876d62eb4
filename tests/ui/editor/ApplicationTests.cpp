// Properties in a host without a QApplication: one is made for the call when there is a display
// to make it on, and ended afterwards; otherwise nothing opens and nothing changes.
#include "platform/qt/PropertySheet.h"
#include "tests/support/ModuleFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
bool g_sawWidgetApplication = false;
bool g_pressedOk = false;

// Runs when Properties makes its application: presses OK once the sheet is up.
void PressOkWhenTheSheetShows()
{
    g_sawWidgetApplication = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    auto* timer = new QTimer();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout,
                     [timer]
                     {
                         if (auto* sheet = qobject_cast<CPropertySheet*>(QApplication::activeModalWidget()))
                         {
                             timer->stop();
                             timer->deleteLater();
                             g_pressedOk = true;
                             sheet->Button(int(IDOK))->click();
                         }
                     });
    timer->start();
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
