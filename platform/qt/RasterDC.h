// A device context that paints into an image with Qt, for previews written as PNG files.
#pragma once

#include "platform/Export.h"

#include "platform/Dc.h"

#include <QImage>

#include <memory>

class QtRasterDevice;

// The image starts white and is held premultiplied; the PNG carries straight colours and alpha. GetDeviceCaps
// reports the dpi for LOGPIXELSX and LOGPIXELSY (96 when a dpi of 0 or less is given), and the PNG carries
// it. Text needs a QGuiApplication (an offscreen one will do); without one, text calls fail and draw nothing,
// and figures are still painted.
class JK_PLATFORM_QT_API CRasterDC
{
public:
    CRasterDC(int width, int height, int dpi = 96);
    ~CRasterDC();
    HDC GetSafeHdc();
    bool SavePng(const char* utf8Path);
    const QImage& Image() const;

private:
    CRasterDC(const CRasterDC&) = delete;
    CRasterDC& operator=(const CRasterDC&) = delete;

    std::unique_ptr<QtRasterDevice> m_device;
};
