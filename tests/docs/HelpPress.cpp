// Presses Help in the real editor of a built or installed module, as a user would: loads the
// module as a host does, opens an element's properties offscreen and presses Help on the Tracks
// page and then on the Settings page, then cancels. What the shell was asked to open is for the
// caller to see (a stand-in xdg-open on PATH records it).
//   jukelet_help_press MODULE
// Exit status: 0 both presses made, 1 the module or the editor failed, 2 bad arguments.
#include "core/QuillsiteExtension.h"
#include "docs/tools/ModuleEntry.h"
#include "docs/tools/QtRuntime.h"
#include "tests/support/WindowPoller.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>

#include <cstdio>

namespace
{
int g_presses = 0;

QPushButton* HelpButton(QWidget* sheet)
{
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Help"))
            return button;
    return nullptr;
}

// Once the sheet shows: Help on the first page, then on the second, then Cancel.
void PressWhenShown()
{
    jktest::WhenModal([](QWidget* window) { return window->inherits("CPropertySheet"); },
                      [](QWidget* sheet)
                      {
                          QPushButton* help = HelpButton(sheet);
                          auto* tabs = sheet->findChild<QTabWidget*>();
                          if (help && help->isEnabled() && tabs)
                          {
                              help->click();
                              ++g_presses;
                              tabs->setCurrentIndex(1);
                              if (tabs->currentIndex() == 1 && help->isEnabled())
                              {
                                  help->click();
                                  ++g_presses;
                              }
                          }
                          qobject_cast<QDialog*>(sheet)->reject();
                      },
                      20000);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: jukelet_help_press MODULE\n");
        return 2;
    }
    jkdocs::PrepareOffscreenQt();
    QApplication app(argc, argv);
    const jkdocs::ModuleEntry module = jkdocs::LoadModule("jukelet_help_press", argv[1]);
    if (!module.create)
        return 1;
    CQuillsiteExtension* element = module.create();
    if (!element)
        return 1;
    PressWhenShown();
    element->Properties(nullptr);
    module.destroy(element);
    if (g_presses != 2)
    {
        std::fprintf(stderr, "jukelet_help_press: Help could be pressed %d times, not on both pages\n",
                     g_presses);
        return 1;
    }
    return 0;
}
