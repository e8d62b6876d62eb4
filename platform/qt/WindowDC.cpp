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
    // Only the device contexts GetDC made: painter device contexts without a painter.
    CPainterDC* windowDc = CPainterDC::FromHandle(dc);
    if (windowDc && !windowDc->Painter())
    {
        delete windowDc;
        return 1;
    }
    return 0;
}
