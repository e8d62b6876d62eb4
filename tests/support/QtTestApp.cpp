#include "tests/support/QtTestApp.h"

#include <QGuiApplication>

namespace jktest
{
void EnsureGuiApp()
{
    if (qGuiApp)
        return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "jukelet_tests";
    static char* argv[] = {name, nullptr};
    // Ends with the process's static objects, so that Qt and fontconfig release what they hold.
    static QGuiApplication app(argc, argv);
}
} // namespace jktest
