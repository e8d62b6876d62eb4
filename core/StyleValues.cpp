#include "core/StyleValues.h"

#include "platform/ExtractSubString.h"

#include <charconv>
#include <system_error>

namespace
{
// The C library's conversions follow the user's locale; std::to_chars never does.
void AppendAscii(CString& out, const char* first, const char* last)
{
    for (const char* p = first; p != last; ++p)
        out.AppendChar(wchar_t(static_cast<unsigned char>(*p)));
}

void AppendInt(CString& out, long long n)
{
    char buf[24];
    auto result = std::to_chars(buf, buf + sizeof buf, n);
    AppendAscii(out, buf, result.ptr);
}

// Fixed-point text with exactly decimals places, rounded as printf's "%.<decimals>f" rounds.
void AppendFixed(CString& out, double value, int decimals)
{
    // A float widened to double has at most 149 binary, hence decimal, places; more places only add
    // zeros, so capping the count changes no trimmed result and bounds the buffer.
    constexpr int kMaxDecimals = 160;
    if (decimals < 0)
        decimals = 0;
    if (decimals > kMaxDecimals)
        decimals = kMaxDecimals;
    char buf[400];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc())
        AppendAscii(out, buf, result.ptr);
}

const wchar_t kHexDigits[] = L"0123456789ABCDEF";

void AppendHexByte(CString& out, BYTE value)
{
    out.AppendChar(kHexDigits[value >> 4]);
    out.AppendChar(kHexDigits[value & 0x0F]);
}

struct PixelRow
{
    int maxPointSize;
    const wchar_t* text;
};

// What browsers make of the point sizes a page author picks; the first bound not exceeded wins.
const PixelRow kPixelTable[] = {
    {6, L"8"},   {7, L"9.3"}, {8, L"11"},  {9, L"12"},  {10, L"13"}, {11, L"15"},
    {12, L"16"}, {14, L"19"}, {16, L"21"}, {18, L"24"}, {20, L"27"}, {22, L"29"},
    {24, L"32"}, {26, L"35"}, {28, L"37"}, {36, L"48"}, {48, L"64"}, {72, L"96"},
};

int BlendChannel(int a, int b, int weight)
{
    return (a * weight) / 255 + (b * (255 - weight)) / 255;
}
} // namespace

CString IntToString(int n)
{
    CString text;
    AppendInt(text, n);
    return text;
}

CString PointSizeToPixelText(int pointSize)
{
    for (const PixelRow& row : kPixelTable)
        if (pointSize <= row.maxPointSize)
            return CString(row.text);
    // Beyond the table the same conversion as its rows, 96 pixels per 72 points, fraction dropped.
    CString text;
    AppendInt(text, static_cast<long long>(pointSize) * 96 / 72);
    return text;
}

CString ColorToHex(COLORREF color)
{
    CString text;
    text.Preallocate(7);
    text.AppendChar(L'#');
    AppendHexByte(text, GetRValue(color));
    AppendHexByte(text, GetGValue(color));
    AppendHexByte(text, GetBValue(color));
    return text;
}

CString ColorToRgba(COLORREF color, int alpha)
{
    // 1/255 as a single-precision constant and the product in single precision: for every alpha
    // from 0 to 255 this rounds to alpha / 255 to the nearest hundredth, with no ties.
    constexpr float kPerAlpha = 1.0f / 255.0f;
    const float opacity = static_cast<float>(alpha) * kPerAlpha;
    CString text;
    text.Preallocate(24);
    text += L"rgba(";
    AppendInt(text, GetRValue(color));
    text.AppendChar(L',');
    AppendInt(text, GetGValue(color));
    text.AppendChar(L',');
    AppendInt(text, GetBValue(color));
    text.AppendChar(L',');
    AppendFixed(text, opacity, 2);
    text.AppendChar(L')');
    return text;
}

CString ExtractField(const wchar_t* text, int index, wchar_t separator)
{
    CString field;
    AfxExtractSubString(field, text, index, separator);
    return field;
}

CString FormatDecimal(float value, int decimals)
{
    CString formatted;
    AppendFixed(formatted, static_cast<double>(value), decimals);
    CString integerPart = ExtractField(formatted, 0, L'.');
    CString fraction = ExtractField(formatted, 1, L'.');
    int keep = fraction.GetLength();
    while (keep > 0 && (fraction[keep - 1] == L'0' || fraction[keep - 1] == L'.'))
        --keep;
    if (keep == 0)
        return integerPart;
    return integerPart + L'.' + fraction.Left(keep);
}

COLORREF BlendColor(COLORREF a, COLORREF b, int weight)
{
    // Outside 0..255 the formula would carry one channel into the next; such weights act as the bound.
    if (weight < 0)
        weight = 0;
    if (weight > 255)
        weight = 255;
    return RGB(BYTE(BlendChannel(GetRValue(a), GetRValue(b), weight)),
               BYTE(BlendChannel(GetGValue(a), GetGValue(b), weight)),
               BYTE(BlendChannel(GetBValue(a), GetBValue(b), weight)));
}
