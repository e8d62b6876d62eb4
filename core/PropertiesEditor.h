// The element's properties editor, which lives in ui/ on the window system. The layers below the
// editor are built and tested without a window system, so the element reaches the editor through
// a weak reference: the module is always made with ui/ and has it; a program made without ui/
// (the tests of core, web, publish and preview, the fuzz targets) has none, and Properties there
// opens nothing.
#pragma once

#include "platform/WinTypes.h"

class CQuillsiteExtension;

// Runs the modal property sheet on the element, owned by the window owner (null: no owner); the
// element changes only when the sheet ends with OK.
[[gnu::weak]] void RunPropertiesEditor(CQuillsiteExtension& element, HWND owner);
