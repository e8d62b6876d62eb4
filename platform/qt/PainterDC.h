// A device context drawing with a painter that the caller owns for the length of one paint, so that
// calls taking an HDC (frame controls, the visual-styles library) can draw into a widget's paint.
#pragma once

#include "platform/Dc.h"

class QPainter;

class CPainterDC : public HDC__
{
public:
    // dpi: the resolution GetDeviceCaps reports; 0 for the screen's.
    explicit CPainterDC(QPainter* painter, int dpi = 0);
    ~CPainterDC() override;

    QPainter* Painter() const { return m_painter; }

    // The painter behind dc when dc is a painter device context, else null. Inline, so that a
    // library loaded at run time can ask without linking this layer.
    static QPainter* PainterOf(HDC dc)
    {
        if (!dc || dc->GetDeviceCaps(kTagIndex) != kTag)
            return nullptr;
        return static_cast<CPainterDC*>(dc)->m_painter;
    }

    int GetDeviceCaps(int index) override;
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) override;
    BOOL Rectangle(int left, int top, int right, int bottom) override;
    BOOL Ellipse(int left, int top, int right, int bottom) override;
    BOOL Polygon(const POINT* points, int count) override;
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
    int DrawText(const wchar_t* text, int count, RECT* rect, UINT format) override;
    BOOL GetTextExtentPoint32(const wchar_t* text, int count, SIZE* size) override;

    // A device-capability index no real device answers; painter device contexts answer kTag.
    static constexpr int kTagIndex = 0x4A4B;
    static constexpr int kTag = 0x50444331;

private:
    QPainter* m_painter;
    int m_dpi;
};
