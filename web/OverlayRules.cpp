// The rules that lay the player panel over the bottom of the cover and slide the playlist up over
// the element while it carries "list-visible", then the seek control for the three browser engines.
#include "core/StyleValues.h"
#include "web/LayoutSizes.h"
#include "web/RuleWriter.h"
#include "web/StyleSheet.h"

namespace
{
// Takes a fraction of an opacity with the remainder dropped: an alpha of 255 gives 127 for 1/2 and
// 191 for 3/4.
int ScaledAlpha(int alpha, long long numerator, long long denominator)
{
    // The long long factor widens the product, and multiplying first matters: 1/2 on its own would
    // already be 0.
    return int(alpha * numerator / denominator);
}

// Places panel, title, buttons and playlist with the heights in s. Many selectors repeat those of
// the base sheet at equal specificity, so these rules win only because they are appended later.
void AppendLayoutRules(RuleWriter& w, const CQuillsiteExtension& e, const LayoutSizes& s)
{
    const COLORREF bg = e.m_clrBackground;
    const int alpha = e.m_nBackgroundAlpha;

    w.Begin(L"#$ID$ .player");
    w.Declare(L"position: absolute;");
    w.Declare(L"left: 0;");
    w.Declare(L"bottom: 0;");
    w.Declare(L"display: block;");
    w.Declare(L"padding: ", IntToString(e.m_nPaddingTop), L"px ", IntToString(e.m_nPaddingRight), L"px ",
              IntToString(e.m_nPaddingBottom), L"px ", IntToString(e.m_nPaddingLeft), L"px;");
    w.Declare(L"width: 100%;");
    // A browser without gradients keeps the plain colour; the others fade the panel in from the top.
    w.Declare(L"background: ", PanelBackground(e, e.m_clrPlaylistBackground), L";");
    // A browser that cannot parse this drops it and keeps the declaration above, so the order of
    // the two counts. An alpha of 200 gives the stops 0, 100, 150 and 200. The gradient uses the
    // background colour whether or not the cover is shown.
    w.Declare(L"background: linear-gradient(to bottom, ", ColorToRgba(bg, 0), L" 0%, ",
              ColorToRgba(bg, ScaledAlpha(alpha, 1, 2)), L" 20%, ", ColorToRgba(bg, ScaledAlpha(alpha, 3, 4)),
              L" 50%, ", ColorToRgba(bg, alpha), L" 100%);");
    w.End();

    // Replaces the zero height that the base sheet gives both boxes. The border-box rule on "*"
    // does not match pseudo-elements, so on :before the 70px come on top of its 100% padding.
    w.Begin(L"#$ID$:before, #$ID$:after ");
    w.Declare(L"height: 70px;");
    w.End();

    // The panel's top edge sits nPlayerHeight above the element's bottom edge.
    w.Begin(L"#$ID$ .player");
    // The playlist follows the panel in the markup and is positioned too; without this it would be
    // painted over the panel.
    w.Declare(L"z-index: 1;");
    // Anchoring by top in both states, instead of by bottom, lets the transition below animate the
    // move, since a browser cannot animate from auto.
    w.Declare(L"top: 100%;");
    w.Declare(L"bottom: auto;");
    // The minus sign is plain text before the number, so the height must not be negative: "--5px"
    // is no length and the declaration would be dropped.
    w.Declare(L"margin-top: -", IntToString(s.nPlayerHeight), L"px;");
    w.Declare(L"padding: 0;");
    w.Declare(L"height: ", IntToString(s.nPlayerHeight), L"px;");
    w.End();

    w.Begin(L"#$ID$ .title");
    w.Declare(L"position: absolute;");
    w.Declare(L"left: 0;");
    // Leaves twice the top padding between this line and the panel's top edge, as nPlayerHeight is
    // nTitleBottom plus that amount.
    w.Declare(L"bottom: ", IntToString(s.nTitleBottom), L"px;");
    w.Declare(L"width: 100%;");
    w.End();

    w.Begin(L"#$ID$ .controls");
    w.Declare(L"color: ", ColorToHex(e.m_clrText), L";");
    w.Declare(L"border-radius: ", IntToString(e.m_nBorderRadius), L"px ", IntToString(e.m_nBorderRadius),
              L"px 0 0;");
    w.Declare(L"bottom: 0;");
    w.Declare(L"height: ", IntToString(s.nControlsHeight), L"px;");
    w.Declare(L"left: 0;");
    // With border-box sizing the paddings lie inside the height. At 12 points, spacing 5 and
    // paddings of 10, 98 - 42 - 10 leaves 46, exactly the seek row (24), its margins (10) and the
    // times (12). The top padding keeps that content below the absolutely placed buttons.
    w.Declare(L"padding:  ", IntToString(s.nControlsTopPadding), L"px ", IntToString(e.m_nPaddingRight),
              L"px ", IntToString(e.m_nPaddingBottom), L"px ", IntToString(e.m_nPaddingLeft), L"px;");
    w.Declare(L"position: absolute;");
    w.Declare(L"width: 100%;");
    w.End();

    // Each of the four is a 2em square, the size counted as nButtonPx. The .play and .pause boxes
    // are not listed: they keep the base sheet's full size and fill .play-pause.
    w.Begin({L"#$ID$ .play-pause,", L"#$ID$ .prev,", L"#$ID$ .next,", L"#$ID$ .toggle"});
    w.Declare(L"position: absolute;");
    w.Declare(L"top: ", IntToString(e.m_nPaddingTop), L"px;");
    w.Declare(L"display: block;");
    w.Declare(L"width: 2em;");
    w.Declare(L"height: 2em;");
    w.End();

    w.Begin(L"#$ID$ .play-pause");
    w.Declare(L"left: auto;");
    w.Declare(L"right: 35%;");
    w.End();

    w.Begin(L"#$ID$ .prev");
    w.Declare(L"left: 35%;");
    w.End();

    w.Begin(L"#$ID$ .next");
    // Cancels the base sheet's "left: 0", which would otherwise win over "right" because the width
    // is fixed as well.
    w.Declare(L"left: auto;");
    w.Declare(L"right: 10%;");
    w.End();

    w.Begin(L"#$ID$ .toggle");
    w.Declare(L"left: 10%;");
    w.End();

    w.Begin({L"#$ID$ .current-time,", L"#$ID$ .duration-time "});
    w.Declare(L"opacity: 0.6;");
    w.End();

    // The playlist waits just below the element; its list starts below the controls block.
    w.Begin(L"#$ID$ .playlist");
    w.Declare(L"position: absolute;");
    w.Declare(L"left: 0;");
    // At 100% the playlist lies outside the element, whose hidden overflow keeps it out of sight
    // until "list-visible" sets top to 0.
    w.Declare(L"top: 100%;");
    w.Declare(L"height: 100%;");
    w.Declare(L"width: 100%;");
    // Once the playlist is up, the controls cover this much of its top; without the padding they
    // would hide the first entries.
    w.Declare(L"padding-top: ", IntToString(s.nControlsHeight), L"px;");
    w.End();

    w.Begin(L"#$ID$.list-visible .player ");
    // The negative margin still applies, so this puts the panel's bottom edge, not its top, at the
    // controls height. With heights of 98 and 127 the panel starts at -29: the controls fill the
    // top of the element and the part above them is cut off.
    w.Declare(L"top: ", IntToString(s.nControlsHeight), L"px;");
    w.End();

    w.Begin(L"#$ID$.list-visible .playlist");
    w.Declare(L"top: 0;");
    w.End();

    w.Begin({L"#$ID$ .player,", L"#$ID$ .playlist "});
    // Panel and playlist move through top alone and share one duration, so they slide together.
    w.Declare(L"transition: top 0.2s ease;");
    w.End();

    w.Begin(L"#$ID$ .playlist ol ");
    w.Declare(L"padding-top: ", IntToString(e.m_nPaddingTop), L"px;");
    w.End();
}

// Each engine gets rules of its own because a browser may discard a whole rule when its selector
// list holds a pseudo-element it does not know. Joining the lists would lose the styling.
void AppendSeekControlRules(RuleWriter& w, const CQuillsiteExtension& e)
{
    const CString track = ColorToHex(e.m_clrSeekTrack);
    const CString thumb = ColorToHex(e.m_clrSeekThumb);
    const CString thumbHover = ColorToHex(e.m_clrSeekThumbHover);

    w.Begin(L"#$ID$ input.range[type=range]");
    w.Declare(L"background-color: transparent;");
    w.Declare(L"box-sizing: border-box;");
    w.Declare(L"cursor: pointer;");
    // The em values of track and thumb build on this size: with a 16px element font, 1em is 24px
    // here, the track 3px and the thumb 12px high.
    w.Declare(L"font-size: 1.5em;");
    w.Declare(L"height: 100%;");
    w.Declare(L"line-height: 1.5em;");
    w.Declare(L"margin: 0;");
    w.Declare(L"overflow: visible;");
    w.Declare(L"outline: 0 none;");
    w.Declare(L"padding: 0;");
    w.Declare(L"vertical-align: top;");
    w.Declare(L"width: 100%;");
    // Switches off the native look, without which WebKit and Blink ignore much of the track and
    // thumb styling.
    w.Declare(L"-webkit-appearance: none;");
    w.End();

    w.Begin(L"#$ID$ input.range[type=range]:focus ");
    w.Declare(L"outline: 0 none;");
    w.End();

    // WebKit and Blink.
    w.Begin(L"#$ID$ input.range[type=range]::-webkit-slider-runnable-track ");
    w.Declare(L"background-color: ", track, L";");
    w.Declare(L"box-sizing: border-box;");
    w.Declare(L"cursor: pointer;");
    w.Declare(L"height: 0.125em;");
    w.Declare(L"transition: all 0.2s ease;");
    w.Declare(L"width: 98%;");
    w.End();

    w.Begin(L"#$ID$ input.range[type=range]::-webkit-slider-thumb ");
    w.Declare(L"background-color: ", thumb, L";");
    w.Declare(L"box-sizing: border-box;");
    w.Declare(L"border-radius: 0.5em;");
    w.Declare(L"height: 0.5em;");
    // The thumb starts at the track's top edge, so it is pulled up by about half the difference in
    // height: (0.125 - 0.5) / 2 is -0.1875em. The larger hover thumb needs about -0.3em for the
    // same reason.
    w.Declare(L"margin-top: -0.175em;");
    w.Declare(L"width: 0.5em;");
    w.Declare(L"-webkit-appearance: none;");
    w.End();

    w.Begin({L"#$ID$ .seek.active input.range[type=range]::-webkit-slider-thumb,",
             L"#$ID$ .seek:hover input.range[type=range]::-webkit-slider-thumb "});
    w.Declare(L"background-color: ", thumbHover, L";");
    w.Declare(L"margin-left: -0.05em;");
    w.Declare(L"margin-top: -0.3em;");
    w.Declare(L"height: 0.75em;");
    w.Declare(L"width: 0.75em;");
    w.End();

    // Gecko.
    w.Begin(L"#$ID$ input.range[type=range]::-moz-range-track ");
    w.Declare(L"background-color: ", track, L";");
    w.Declare(L"box-sizing: border-box;");
    w.Declare(L"border: 0 solid #fefefe;");
    w.Declare(L"border-radius: 0.125em;");
    w.Declare(L"height: 0.125em;");
    w.Declare(L"transition: all 0.2s ease;");
    w.Declare(L"width: 98%;");
    w.End();

    w.Begin(L"#$ID$ input.range[type=range]::-moz-range-thumb ");
    w.Declare(L"background-color: ", thumb, L";");
    w.Declare(L"border-radius: 0.5em;");
    w.Declare(L"box-sizing: border-box;");
    w.Declare(L"border: 0 solid ", thumb, L";");
    w.Declare(L"height: 0.5em;");
    w.Declare(L"width: 0.5em;");
    w.End();

    // The last selector line carries no "#$ID$ ": it reaches every hovered range thumb of the page.
    w.Begin({L"#$ID$ .seek.active input.range[type=range]::-moz-range-thumb,",
             L"#$ID$ .seek:hover input.range[type=range]::-moz-range-thumb,",
             L"input.range[type=range]::-moz-range-thumb:hover "});
    w.Declare(L"background-color: ", thumbHover, L";");
    w.Declare(L"height: 0.75em;");
    w.Declare(L"margin-left: -0.1em;");
    w.Declare(L"margin-top: -0.175em;");
    w.Declare(L"width: 0.75em;");
    w.End();

    // The old Microsoft engines.
    w.Begin(L"#$ID$ input.range[type=range]::-ms-track ");
    w.Declare(L"background-color: ", track, L";");
    // Hides the tick marks these engines draw in the text colour.
    w.Declare(L"color: transparent;");
    w.Declare(L"border: 0 none;");
    w.Declare(L"box-sizing: border-box;");
    w.Declare(L"height: 0.125em;");
    w.Declare(L"transition: all 0.2s ease;");
    w.Declare(L"width: 99%;");
    w.End();

    // The parts before and after the thumb both take the track colour, so the played part does not
    // stand out.
    w.Begin(L"#$ID$ input.range[type=range]::-ms-fill-lower ");
    w.Declare(L"background-color: ", track, L";");
    w.Declare(L"border-radius: 0.125em;");
    w.End();

    w.Begin(L"#$ID$ input.range[type=range]::-ms-fill-upper ");
    w.Declare(L"background-color: ", track, L";");
    w.Declare(L"border-radius: 0.125em;");
    w.End();

    w.Begin(L"#$ID$ input.range[type=range]::-ms-thumb ");
    w.Declare(L"background-color: ", thumb, L";");
    w.Declare(L"border-radius: 0.5em;");
    w.Declare(L"box-sizing: border-box;");
    w.Declare(L"height: 0.5em;");
    w.Declare(L"margin-top: 0.1em;");
    w.Declare(L"position: relative;");
    w.Declare(L"width: 0.5em;");
    w.End();

    w.Begin({L"#$ID$ .seek.active input.range[type=range]::-ms-thumb,",
             L"#$ID$ .seek:hover input.range[type=range]::-ms-thumb "});
    w.Declare(L"background-color: ", thumbHover, L";");
    w.Declare(L"margin-top: -0.01em;");
    w.Declare(L"margin-left: -0.1em;");
    w.Declare(L"width: 0.75em;");
    w.Declare(L"height: 0.75em;");
    w.End();
}
} // namespace

// Must run after the base rules are written, because it overrides several of them by order alone.
// The heights are computed once from the element's current fields; a breakpoint sheet calls the
// same function with its own values.
void AppendOverlayRules(RuleWriter& w, const CQuillsiteExtension& element)
{
    const LayoutSizes sizes = ComputeLayoutSizes(element.m_nFontSize, element.m_nSeekSpacing,
                                                 element.m_nPaddingTop, element.m_nPaddingBottom);
    AppendLayoutRules(w, element, sizes);
    AppendSeekControlRules(w, element);
}
