// Device contexts for windows outside their paint: they answer questions about the device.
#include "platform/Window.h"
#include "platform/qt/PainterDC.h"

HDC GetDC(HWND window)
{
    // A null window is the screen, as on the real platform.
    if (window && !IsWindow(window))
        return nullptr;
    return new CPainterDC(nullptr);
}

int ReleaseDC(HWND, HDC dc)
{
    if (!CPainterDC::PainterOf(dc) && dc && dc->GetDeviceCaps(CPainterDC::kTagIndex) == CPainterDC::kTag)
    {
        delete static_cast<CPainterDC*>(dc);
        return 1;
    }
    return 0;
}
