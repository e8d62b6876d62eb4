// The short sheet that, placed after the base sheet, gives one breakpoint its own font size and
// paddings and the panel heights that follow from them.
#include "core/BreakpointEntry.h"
#include "core/QuillsiteExtension.h"

#include "core/StyleValues.h"
#include "web/LayoutSizes.h"
#include "web/RuleWriter.h"

namespace
{
constexpr int kOverridesCapacity = 1024;
} // namespace

CString CQuillsiteExtension::GetBreakPointCSS(int, int, int breakpoint, int)
{
    // The host passes the breakpoint third; the other arguments carry nothing this element reads.
    // Work on a copy: the element's own fields keep the current breakpoint's values.
    breakpoint::Sizes v = breakpoint::CurrentSizes(*this);
    CString entry;
    if (breakpoint::FindEntry(m_mapBreakpoints, breakpoint, entry) && !entry.IsEmpty())
        breakpoint::ApplyEntry(entry, v);
    const LayoutSizes s = ComputeLayoutSizes(v.fontSize, m_nSeekSpacing, v.paddingTop, v.paddingBottom);

    const CString top = IntToString(v.paddingTop);
    const CString right = IntToString(v.paddingRight);
    const CString bottom = IntToString(v.paddingBottom);
    const CString left = IntToString(v.paddingLeft);
    const CString controlsHeight = IntToString(s.nControlsHeight);
    const CString playerHeight = IntToString(s.nPlayerHeight);

    CString sheet;
    sheet.Preallocate(kOverridesCapacity);
    RuleWriter w(sheet);

    w.Begin(L"#$ID$");
    w.Declare(L"font-size: ", PointSizeToPixelText(v.fontSize), L"px;");
    w.End();

    w.Begin(L"#$ID$ .playlist ol");
    w.Declare(L"padding: ", top, L"px ", right, L"px ", bottom, L"px ", left, L"px;");
    w.End();

    w.Begin(L"#$ID$ .playlist a");
    w.Declare(L"padding: ", IntToString(v.playlistPaddingTop), L"px ", IntToString(v.playlistPaddingRight),
              L"px ", IntToString(v.playlistPaddingBottom), L"px ", IntToString(v.playlistPaddingLeft),
              L"px;");
    w.End();

    // Unlike the base sheet, the panel itself carries the player paddings here.
    w.Begin(L"#$ID$ .player");
    w.Declare(L"height: ", playerHeight, L"px;");
    w.Declare(L"margin-top: -", playerHeight, L"px;");
    w.Declare(L"padding: ", top, L"px ", right, L"px ", bottom, L"px ", left, L"px;");
    w.End();

    w.Begin(L"#$ID$ .title");
    w.Declare(L"bottom: ", IntToString(s.nTitleBottom), L"px;");
    w.End();

    w.Begin(L"#$ID$ .controls");
    w.Declare(L"height: ", controlsHeight, L"px;");
    w.Declare(L"padding:  ", IntToString(s.nControlsTopPadding), L"px ", right, L"px ", bottom, L"px ", left,
              L"px;");
    w.End();

    w.Begin(L"#$ID$ .playlist");
    w.Declare(L"padding-top: ", controlsHeight, L"px;");
    w.End();

    w.Begin(L"#$ID$.list-visible .player ");
    w.Declare(L"top: ", controlsHeight, L"px;");
    w.End();

    w.Begin(L"#$ID$ .playlist ol ");
    w.Declare(L"padding-top: ", top, L"px;");
    w.End();

    return sheet;
}
