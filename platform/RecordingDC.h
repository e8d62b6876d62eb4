// A device context that paints nothing and logs every call, with the objects selected at that moment, so that
// tests can read what a drawing did.
#pragma once

#include "platform/Export.h"

#include "Dc.h"

#include <string>
#include <vector>

struct JK_PLATFORM_API DcCall
{
    // The call's name, as in the drawing interface: "RoundRect", "DrawText", "SelectObject", ...
    std::string name;
    // Integer arguments in order: coordinates, sizes, colours; a polygon's points as x, y pairs; DrawText's
    // rectangle as left, top, right, bottom; GetDeviceCaps' index.
    std::vector<long> args;
    // The text of DrawText and GetTextExtentPoint32, as passed (count applied).
    std::wstring text;
    UINT format = 0;
    // The object SelectObject was given, described as below.
    std::string object;
    // What the device held at the moment of the call (after it, for the calls that change it), described as
    // "stock(NULL_PEN)", "pen(PS_INSIDEFRAME,1,0x292929)", "brush(0x333333)", "font(Arial,-11,700,q6)".
    std::string pen;
    std::string brush;
    std::string font;
    LOGFONTW logFont{};
    COLORREF textColor = 0;
    int bkMode = 0;

    // The call with the state that matters to it: outlines and fills for figures, font and colours for text,
    // the object for SelectObject. Colours are written as the 0x00BBGGRR value, six hexadecimal digits.
    std::string ToString() const;
};

// Text measures without a font file, so that tests can work them out: for a font of height h (the magnitude
// of lfHeight when negative), a line is h + h / 4 high and every character h / 2 wide (both truncated); a
// positive lfHeight is the line height itself. GetDeviceCaps answers LOGPIXELSX and LOGPIXELSY with the dpi
// and RASTERCAPS without RC_PALETTE.
class JK_PLATFORM_API CRecordingDC : public HDC__
{
public:
    explicit CRecordingDC(int dpi = 96) : m_dpi(dpi) {}

    std::vector<DcCall> calls;
    // The log as lines of ToString.
    std::vector<std::string> Lines() const;

    int GetDeviceCaps(int index) override;
    HGDIOBJ SelectObject(HGDIOBJ object) override;
    COLORREF SetTextColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) override;
    BOOL Rectangle(int left, int top, int right, int bottom) override;
    BOOL Ellipse(int left, int top, int right, int bottom) override;
    BOOL Polygon(const POINT* points, int count) override;
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
    int DrawText(const wchar_t* text, int count, RECT* rect, UINT format) override;
    BOOL GetTextExtentPoint32(const wchar_t* text, int count, SIZE* size) override;

    // The measures described above for the selected font.
    SIZE ExtentOf(const std::wstring& text) const;

    // How the log names an object, as in DcCall.
    static std::string Describe(HGDIOBJ object);

private:
    DcCall& Log(const char* name, std::vector<long> args);

    int m_dpi;
};
