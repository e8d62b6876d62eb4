// System metrics, colours and the non-client fonts, from the screen and the application's style.
#include "platform/DcObjects.h"
#include "platform/DcUnits.h"
#include "platform/Window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>

namespace
{
// Qt has screens only under a GUI application, so with a core application or none this is null and
// callers use fixed values.
QScreen* PrimaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                        : nullptr;
}

// A 96-dpi size at the screen's resolution, as the system scales its metrics (rounded down).
int Scaled(int value)
{
    // Multiplies before dividing to keep the fraction until the end: 17 at 120 dpi is 2040 / 96 =
    // 21.
    return value * GetScreenLogPixelsY() / 96;
}

COLORREF FromQColor(const QColor& color)
{
    // Alpha is dropped, as a COLORREF here carries only the three channels.
    return RGB(BYTE(color.red()), BYTE(color.green()), BYTE(color.blue()));
}

// The family as fontconfig and the face names know it: Qt adds the foundry ("C059 [UKWN]") when
// families of one name come from several foundries, and no face name carries one.
QString FamilyWithoutFoundry(const QString& family)
{
    // A match at position 0 does not count, since cutting there would leave an empty family.
    qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
    return open > 0 && family.endsWith(QLatin1Char(']')) ? family.left(open) : family;
}

// Describes the font Qt actually resolved, by its family, rather than the one requested. A
// negative weight means the font's own, reduced to bold or normal.
LOGFONTW LogFontOf(const QFont& font, LONG weight = -1)
{
    LOGFONTW description{};
    QFontInfo info(font);
    int pixels = info.pixelSize();
    // A font sized in pixels reports no positive point size and keeps the resolved pixel size.
    // Otherwise points are taken in hundredths, hence 72 * 100 as divisor: 9 points at 96 dpi is
    // 900 * 96 / 7200 = 12 pixels.
    if (font.pointSizeF() > 0)
        pixels = MulDiv(int(font.pointSizeF() * 100 + 0.5), GetScreenLogPixelsY(), 7200);
    // Negative marks an em height rather than a line height. The minimum of 1 avoids 0, which
    // QtFont reads as a request for the default size.
    description.lfHeight = -std::max(1, pixels);
    description.lfWeight = weight >= 0 ? weight : (font.bold() ? FW_BOLD : FW_NORMAL);
    description.lfItalic = font.italic() ? 1 : 0;
    description.lfCharSet = DEFAULT_CHARSET;
    std::wstring face = FamilyWithoutFoundry(info.family()).toStdWString();
    // Longer names are cut to leave room for the terminator.
    size_t count = std::min(face.size(), size_t(LF_FACESIZE - 1));
    std::wmemcpy(description.lfFaceName, face.data(), count);
    description.lfFaceName[count] = L'\0';
    return description;
}

// Fonts per widget class exist only under QApplication; a plain GUI application still has the font
// database, and without either a fixed 9 point font is used.
QFont MessageFont()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QApplication::font("QMessageBox");
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(9);
    return font;
}
} // namespace

int GetScreenLogPixelsX()
{
    QScreen* screen = PrimaryScreen();
    // Rounded and kept at 1 or more; 96 stands in when there is no screen, which leaves Scaled
    // values unchanged.
    return screen ? std::max(1, qRound(screen->logicalDotsPerInchX())) : 96;
}

int GetScreenLogPixelsY()
{
    QScreen* screen = PrimaryScreen();
    return screen ? std::max(1, qRound(screen->logicalDotsPerInchY())) : 96;
}

// Screen sizes come from the primary screen, with 1024 by 768 when there is none; scroll bar and
// edge sizes are scaled from 96 dpi. An index not handled here gives 0.
int GetSystemMetrics(int index)
{
    switch (index)
    {
    case SM_CXSCREEN:
    {
        QScreen* screen = PrimaryScreen();
        return screen ? screen->geometry().width() : 1024;
    }
    case SM_CYSCREEN:
    {
        QScreen* screen = PrimaryScreen();
        return screen ? screen->geometry().height() : 768;
    }
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return Scaled(17);
    case SM_CXEDGE:
    case SM_CYEDGE:
        return Scaled(2);
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index)
{
    // Without a GUI application the palette is derived from one light grey button colour, so every
    // role below still has a value.
    QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                           ? QGuiApplication::palette()
                           : QPalette(QColor(0xF0, 0xF0, 0xF0));
    switch (index)
    {
    case COLOR_WINDOW:
        return FromQColor(palette.color(QPalette::Active, QPalette::Base));
    case COLOR_WINDOWTEXT:
        return FromQColor(palette.color(QPalette::Active, QPalette::Text));
    case COLOR_BTNFACE:
        return FromQColor(palette.color(QPalette::Active, QPalette::Button));
    case COLOR_BTNSHADOW:
        return FromQColor(palette.color(QPalette::Active, QPalette::Dark));
    case COLOR_GRAYTEXT:
        // Grey text is the text role of the disabled group; the other colours come from the active
        // group.
        return FromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    case COLOR_BTNTEXT:
        return FromQColor(palette.color(QPalette::Active, QPalette::ButtonText));
    case COLOR_BTNHIGHLIGHT:
        return FromQColor(palette.color(QPalette::Active, QPalette::Light));
    default:
        // An unknown index also yields 0, which cannot be told apart from black.
        return 0;
    }
}

// Answers only the non-client metrics query. The caller must set cbSize beforehand and pass the
// same size as param, and it must be the short or the full structure size; otherwise the call
// fails and leaves the buffer untouched.
BOOL SystemParametersInfoW(UINT action, UINT param, void* data, UINT)
{
    if (action != SPI_GETNONCLIENTMETRICS || !data)
        return FALSE;
    auto* metrics = static_cast<NONCLIENTMETRICSW*>(data);
    UINT size = metrics->cbSize;
    if (param != size || (size != NONCLIENTMETRICS_SHORT_SIZE && size != sizeof(NONCLIENTMETRICSW)))
        return FALSE;
    // Filled in a full-sized local and copied by the caller's size, so a short buffer is not
    // overrun. cbSize is set again because the copy overwrites it.
    NONCLIENTMETRICSW filled{};
    filled.cbSize = size;
    filled.iBorderWidth = 1;
    filled.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    filled.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    filled.iCaptionWidth = Scaled(36);
    filled.iCaptionHeight = Scaled(22);
    filled.iSmCaptionWidth = Scaled(22);
    filled.iSmCaptionHeight = Scaled(22);
    filled.iMenuWidth = Scaled(19);
    filled.iMenuHeight = Scaled(19);
    QFont font = MessageFont();
    // All five fonts are the message font, converted at the screen's vertical resolution.
    filled.lfCaptionFont = LogFontOf(font);
    filled.lfSmCaptionFont = LogFontOf(font);
    filled.lfMenuFont = LogFontOf(font);
    filled.lfStatusFont = LogFontOf(font);
    filled.lfMessageFont = LogFontOf(font);
    // The short form has no room for the padded border width.
    std::memcpy(metrics, &filled, size);
    return TRUE;
}
