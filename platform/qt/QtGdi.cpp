/*
 * Turns the platform's colour and font descriptions into Qt objects and picks colours that remain
 * visible on a background. The font conversion settles family, weight and style first and the
 * pixel size last, because a positive height has to be measured with the finished font. The
 * contrast helpers work only from the colours passed in; nothing here keeps state between calls.
 */
#include "QtGdi.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr int kDefaultEm = 11;
constexpr int kLargestEm = 4096;

QString FaceName(const LOGFONTW& description)
{
    // The name may fill the whole array with no terminator, so the scan is bounded by the array
    // size.
    int length = 0;
    while (length < LF_FACESIZE && description.lfFaceName[length])
        ++length;
    return QString::fromWCharArray(description.lfFaceName, length);
}
} // namespace

QColor QtColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QFont QtFont(const LOGFONTW& description)
{
    QFont font;
    QString face = FaceName(description);
    if (!face.isEmpty())
        font.setFamily(face);
    // Zero means no preference and becomes normal; other values are held to 1 to 1000, the range
    // Qt accepts for weights.
    LONG weight = description.lfWeight == 0 ? FW_NORMAL : std::clamp<LONG>(description.lfWeight, 1, 1000);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    // The drawing calls place text by whole-pixel advances without pair kerning.
    font.setKerning(false);
    switch (description.lfQuality)
    {
    case NONANTIALIASED_QUALITY:
        font.setStyleStrategy(QFont::NoAntialias);
        break;
    case ANTIALIASED_QUALITY:
    case CLEARTYPE_QUALITY:
    case CLEARTYPE_NATURAL_QUALITY:
        font.setStyleStrategy(QFont::PreferAntialias);
        break;
    default:
        break;
    }

    // Widened first, so that negating the lowest LONG cannot overflow.
    long long height = description.lfHeight;
    int em = kDefaultEm;
    if (height < 0)
        em = int(std::min<long long>(-height, kLargestEm));
    else if (height > 0)
    {
        // A line height: scale the em so that ascent plus descent come out at that height.
        int line = int(std::min<long long>(height, kLargestEm));
        // The wanted line height serves as a trial em. If 20 measures 24, the em becomes 20 * 20 /
        // 24 = 16.
        font.setPixelSize(line);
        QFontMetrics metrics(font);
        int measured = metrics.ascent() + metrics.descent();
        em = measured > 0 ? std::max(1, int((long long)line * line / measured)) : line;
    }
    font.setPixelSize(std::max(1, em));
    return font;
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& color)
    {
        auto channel = [](double c)
        {
            c /= 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(color.red()) + 0.7152 * channel(color.green()) +
               0.0722 * channel(color.blue());
    };
    double la = luminance(a);
    double lb = luminance(b);
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor StandingOut(const QColor& preferred, const QColor& background)
{
    if (ContrastRatio(preferred, background) >= 3.0)
        return preferred;
    return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}
