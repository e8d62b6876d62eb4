// The design-view picture: a fixed sketch of the player in the element's colours, fonts, spacing and border.
#include "core/QuillsiteExtension.h"
#include "core/StyleValues.h"
#include "platform/ClampToInt.h"
#include "platform/DcClasses.h"
#include "platform/DcUnits.h"
#include "preview/PreviewUnits.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr UINT kLine = DT_SINGLELINE | DT_NOPREFIX | DT_BOTTOM;
// Weight of the text colour against the background in the muted colour of all three texts.
constexpr int kTextWeight = 153;
// The seek thumb's disc.
constexpr int kThumb = 9;

// Settings come from projects and may hold anything: the layout is worked out in 64 bits and brought back
// into range, so that absurd values paint an odd picture instead of overflowing.
int Truncate(long double value)
{
    return int(std::clamp<long double>(value, INT_MIN, INT_MAX));
}

// A bold font of the element's face, made from the stock GUI font's description.
HFONT MakeFont(CDC& dc, const CString& face, int points)
{
    LOGFONTW font{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), int(sizeof font), &font);
    int height = -MulDiv(points, dc.GetDeviceCaps(LOGPIXELSY), 72);
    font.lfHeight = ScaleToScreenDpi(height, ::GetDeviceCaps(dc.m_hAttribDC, LOGPIXELSY));
    font.lfWeight = FW_BOLD;
    font.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    // The description holds 31 characters and the terminator; a longer name is cut there.
    int length = std::min(face.GetLength(), LF_FACESIZE - 1);
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
    std::copy_n(face.GetString(), length, font.lfFaceName);
    return ::CreateFontIndirectW(&font);
}
} // namespace

void CQuillsiteExtension::Draw(HDC hdc, const RECT* rect)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || !rect)
        return;
    RECT r = *rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);

    const int L = ClampToInt((long long)r.left + m_nPaddingLeft);
    const int Rt = ClampToInt((long long)r.right - m_nPaddingRight);
    const int B = ClampToInt((long long)r.bottom - m_nPaddingBottom);
    const long long sp = m_nSeekSpacing;
    const int ctrl = Truncate(PointsToPixels(float(2LL * m_nFontSize)));
    const int s = ctrl / 2;

    // Frame: the whole rectangle, always opaque.
    CBrush frameBrush(m_clrBackground);
    CPen framePen(PS_INSIDEFRAME, m_nBorderWidth, m_clrBorder);
    HGDIOBJ oldBrush = dc->SelectObject(frameBrush);
    HGDIOBJ oldPen =
        dc->SelectObject(m_nBorderWidth != 0 ? HGDIOBJ(HPEN(framePen)) : ::GetStockObject(NULL_PEN));
    const int corner = ClampToInt(2LL * m_nBorderRadius);
    dc->RoundRect(r.left, r.top, r.right, r.bottom, corner, corner);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);

    // Sample times, bottom-aligned at B; their height places the seek track.
    const COLORREF muted = BlendColor(m_clrText, m_clrBackground, kTextWeight);
    COLORREF oldTextColor = dc->SetTextColor(muted);
    int oldBkMode = dc->SetBkMode(TRANSPARENT);
    CFont timeFont;
    timeFont.Attach(MakeFont(*dc, m_strFontName, Truncate(m_nFontSize * 0.8)));
    HGDIOBJ oldFont = dc->SelectObject(timeFont);
    RECT timeRect{L, r.top, Rt, B};
    dc->DrawText(L"0:00", -1, &timeRect, kLine | DT_LEFT);
    timeRect = RECT{L, r.top, Rt, B};
    dc->DrawText(L"5:38", -1, &timeRect, kLine | DT_RIGHT);
    const long long timeH = dc->GetTextExtent(L"00", 2).cy;
    dc->SelectObject(oldFont);
    timeFont.DeleteObject();

    // T: the bottom edge of the seek track.
    const long long T = B - timeH - sp;
    dc->FillSolidRect(L, ClampToInt(T - 2), ClampToInt((long long)Rt - L), 2, m_clrSeekTrack);

    // Thumb: a disc at the track's left end, centred on it.
    CBrush thumbBrush(m_clrSeekThumb);
    oldPen = dc->SelectObject(::GetStockObject(NULL_PEN));
    oldBrush = dc->SelectObject(thumbBrush);
    dc->Ellipse(L, ClampToInt(T - 5), ClampToInt((long long)L + kThumb), ClampToInt(T + 4));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    thumbBrush.DeleteObject();

    // Play symbol in the unblended text colour, centred between the title and the track; the divisions
    // truncate toward zero, also when a large spacing makes the dividend negative.
    CBrush playBrush(m_clrText);
    oldPen = dc->SelectObject(::GetStockObject(NULL_PEN));
    oldBrush = dc->SelectObject(playBrush);
    const long long E = T - ctrl;
    const long long F = T - 2 - sp;
    const long long Y0 = E + (F - s - E) / 2;
    const long long X0 = L + ((long long)Rt - s - L) / 2 + 2;
    const POINT play[3] = {{ClampToInt(X0), ClampToInt(Y0 + s)},
                           {ClampToInt(X0), ClampToInt(Y0)},
                           {ClampToInt(X0 + s - 2), ClampToInt(Y0 + s / 2)}};
    dc->Polygon(play, 3);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    playBrush.DeleteObject();

    // Title: the element's name, centred, its rectangle reaching to the top of R.
    CFont titleFont;
    titleFont.Attach(MakeFont(*dc, m_strFontName, Truncate(m_nFontSize * 1.2)));
    oldFont = dc->SelectObject(titleFont);
    RECT titleRect{L, r.top, Rt, ClampToInt(T - sp - 2 - ctrl)};
    dc->DrawText(L"Jukelet", -1, &titleRect, kLine | DT_CENTER);
    dc->SelectObject(oldFont);
    titleFont.DeleteObject();

    dc->SetBkMode(oldBkMode);
    dc->SetTextColor(oldTextColor);
    framePen.DeleteObject();
    frameBrush.DeleteObject();
}
