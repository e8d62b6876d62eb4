// The element's style sheet: the box, its reset rules, and the look of panel, buttons, seek row,
// times and playlist. The overlay layout and the seek control follow (OverlayRules.cpp).
#include "web/StyleSheet.h"

#include "core/StyleValues.h"
#include "web/RuleWriter.h"

namespace
{
// Room for the whole sheet with every number at its longest, so it is built without reallocating;
// only the font name comes on top.
constexpr int kSheetCapacity = 12 * 1024;
} // namespace

// With the cover shown, the result is the element's background colour at its opacity, and the
// opaque argument is ignored, so panel and playlist look alike. Without it, the caller's colour is
// returned solid and the opacity plays no part.
CString PanelBackground(const CQuillsiteExtension& element, COLORREF opaque)
{
    return element.m_bCoverBackground ? ColorToRgba(element.m_clrBackground, element.m_nBackgroundAlpha)
                                      : ColorToHex(opaque);
}

// Builds the sheet from general rules to specific ones and ends with the overlay. Several
// selectors occur more than once at equal specificity, so moving a block can change which
// declaration wins. The $ID$ marks stay in the returned text.
CString CQuillsiteExtension::GetCSS()
{
    CString sheet;
    sheet.Preallocate(kSheetCapacity + m_strFontName.GetLength());
    RuleWriter w(sheet);

    // The cover is the element's background (the player script sets it per track).
    if (m_bCoverBackground)
    {
        // No image is named here; these declarations only fix how one is placed and scaled once it
        // is set.
        w.Begin(L"#$ID$");
        w.Declare(L"background-position: center center;");
        w.Declare(L"background-repeat: no-repeat;");
        w.Declare(L"background-size: cover;");
        w.End();
    }

    // The heights from ComputeLayoutSizes include the paddings, which holds only with border-box
    // sizing. The selector reaches descendants, not the element itself.
    w.Begin(L"#$ID$ *");
    w.Declare(L"box-sizing: border-box;");
    w.End();

    w.Begin(L"#$ID$ ol");
    w.Declare(L"height: 100%;");
    w.Declare(L"list-style: none;");
    w.Declare(L"margin: 0;");
    w.Declare(L"padding: 0;");
    w.End();

    w.Begin(L"#$ID$ ol li");
    w.Declare(L"margin: 0;");
    // A block is no list item, so the browser draws no marker; the playlist numbers come from a
    // counter further down.
    w.Declare(L"display: block;");
    w.Declare(L"list-style: decimal outside;");
    w.End();

    w.Begin(L"#$ID$ a");
    w.Declare(L"text-decoration: none;");
    w.End();

    w.Begin(L"#$ID$ a:hover");
    w.Declare(L"outline: 0 none;");
    w.Declare(L"text-decoration: underline;");
    w.End();

    w.Begin(L"#$ID$");
    w.Declare(L"border: ", IntToString(m_nBorderWidth), L"px solid ", ColorToHex(m_clrBorder), L";");
    w.Declare(L"border-radius: ", IntToString(m_nBorderRadius), L"px;");
    w.Declare(L"color: ", ColorToHex(m_clrText), L";");
    // The quotes turn the whole field into one family name: blanks in it are fine, but a
    // comma-separated list would be read as a single name.
    w.Declare(L"font-family: \"", m_strFontName, L"\";");
    // The em sizes below build on this value. ComputeLayoutSizes repeats the factors 0.8, 1.2, 1.5
    // and 2 in its own arithmetic, so a change to one of them here must be made there too.
    w.Declare(L"font-size: ", PointSizeToPixelText(m_nFontSize), L"px;");
    w.Declare(L"height: 100%;");
    w.Declare(L"line-height: 1.3em;");
    w.Declare(L"margin: 0 auto;");
    // Hides the playlist while it waits below the element, and the part of the panel pushed above
    // the top edge when the list is open.
    w.Declare(L"overflow: hidden;");
    w.Declare(L"padding: 0;");
    // Makes the element the reference box for the absolutely placed panel and playlist.
    w.Declare(L"position: relative;");
    w.Declare(L"text-align: left;");
    w.Declare(L"width: 100%;");
    w.End();

    w.Begin(L"#$ID$ svg");
    // Ties the icons to the text colour, so the hover rule for the buttons only has to change
    // "color".
    w.Declare(L"fill: currentColor;");
    w.Declare(L"height: 60%;");
    // 20% + 60% + 20% fills the square button and centres the icon.
    w.Declare(L"margin: 20%;");
    // Being positioned and later in the markup, the icon is painted over the button's :before disc
    // instead of under it.
    w.Declare(L"position: relative;");
    w.Declare(L"width: 60%;");
    w.End();

    w.Begin(L"#$ID$ p");
    w.Declare(L"margin: 0;");
    w.End();

    // The overlay rules replace position, height and background of this panel later in the same
    // sheet.
    w.Begin(L"#$ID$ .player ");
    w.Declare(L"background: ", PanelBackground(*this, m_clrBackground), L";");
    w.Declare(L"height: 100%;");
    w.Declare(L"position: relative;");
    w.Declare(L"display: block;");
    w.End();

    w.Begin(L"#$ID$ .title");
    w.Declare(L"font-weight: bold;");
    w.Declare(L"font-size: ", FormatDecimal(1.2f, 2), L"em;");
    w.Declare(L"overflow: hidden;");
    w.Declare(L"text-align: center;");
    w.End();

    w.Begin({L"#$ID$ .play,", L"#$ID$ .pause,", L"#$ID$ .prev,", L"#$ID$ .next,", L"#$ID$ .toggle"});
    w.Declare(L"bottom: 0;");
    w.Declare(L"cursor: pointer;");
    w.Declare(L"display: block;");
    w.Declare(L"height: 100%;");
    w.Declare(L"left: 0;");
    w.Declare(L"position: absolute;");
    w.Declare(L"text-align: center;");
    w.Declare(L"vertical-align: top;");
    w.Declare(L"width: 100%;");
    w.End();

    w.Begin({L"#$ID$ .play:before,", L"#$ID$ .pause:before,", L"#$ID$ .prev:before,", L"#$ID$ .next:before,",
             L"#$ID$ .toggle:before "});
    // Without a content value the browser would not create the box at all. It stays invisible
    // until the hover rule gives it a colour, then shows as a round disc behind the icon.
    w.Declare(L"content: \"\";");
    w.Declare(L"position: absolute;");
    w.Declare(L"display: block;");
    w.Declare(L"left: 0;");
    w.Declare(L"top: 0;");
    w.Declare(L"width: 100%;");
    w.Declare(L"height: 100%;");
    w.Declare(L"border-radius: 50%;");
    w.End();

    // 166/255 of the text colour over the panel's: a hovered button dims a little.
    w.Begin({L"#$ID$ .play:hover,", L"#$ID$ .pause:hover,", L"#$ID$ .prev:hover,", L"#$ID$ .next:hover,",
             L"#$ID$ .toggle:hover "});
    w.Declare(L"color: ", ColorToHex(BlendColor(m_clrText, m_clrBackground, 166)), L";");
    w.End();

    w.Begin({L"#$ID$ .play:hover:before,", L"#$ID$ .pause:hover:before,", L"#$ID$ .prev:hover:before,",
             L"#$ID$ .next:hover:before,", L"#$ID$ .toggle:hover:before"});
    w.Declare(L"background-color: ", ColorToRgba(m_clrText, 25), L";");
    w.End();

    w.Begin(L"#$ID$ .seek");
    w.Declare(L"height: 1.5em;");
    w.Declare(L"line-height: 1.5em;");
    // The spacing applies above and below the row, which is why the layout sums count it twice: 5
    // here adds 10 to the heights.
    w.Declare(L"margin: ", IntToString(m_nSeekSpacing), L"px 0;");
    w.End();

    w.Begin(L"#$ID$ .range");
    w.Declare(L"height: 100%;");
    w.Declare(L"margin: 0;");
    w.Declare(L"padding: 0;");
    w.Declare(L"width: 100%;");
    w.End();

    w.Begin({L"#$ID$ .current-time,", L"#$ID$ .duration-time "});
    // Keeps the row as high as its 0.8em text, the height counted as nTimePx; the inherited line
    // height would make it taller.
    w.Declare(L"line-height: 1.0;");
    w.Declare(L"opacity: 0.6;");
    w.End();

    w.Begin(L"#$ID$ .current-time ");
    w.Declare(L"float: left;");
    w.Declare(L"font-size: ", FormatDecimal(0.8f, 2), L"em;");
    w.End();

    w.Begin(L"#$ID$ .duration-time");
    w.Declare(L"float: right;");
    w.Declare(L"font-size: ", FormatDecimal(0.8f, 2), L"em;");
    w.End();

    // Has to follow the button group above, which gives .pause "display: block" at the same
    // specificity. The element thus starts with only the play button visible.
    w.Begin({L"#$ID$ audio,", L"#$ID$ .pause"});
    w.Declare(L"display: none;");
    w.End();

    w.Begin(L"#$ID$ .playlist");
    w.Declare(L"color: ", ColorToHex(m_clrPlaylistText), L";");
    w.Declare(L"left: 0;");
    w.Declare(L"overflow: hidden;");
    w.Declare(L"position: relative;");
    w.Declare(L"top: 0;");
    w.Declare(L"width: 100%;");
    w.End();

    w.Begin(L"#$ID$ .playlist ol");
    w.Declare(L"background: ", PanelBackground(*this, m_clrPlaylistBackground), L";");
    w.Declare(L"counter-reset: track-counter;");
    w.Declare(L"display: block;");
    // Long lists scroll inside the list, whose height is bound to the playlist box by the 100% set
    // for every "ol".
    w.Declare(L"overflow: auto;");
    w.Declare(L"padding: ", IntToString(m_nPaddingTop), L"px ", IntToString(m_nPaddingRight), L"px ",
              IntToString(m_nPaddingBottom), L"px ", IntToString(m_nPaddingLeft), L"px;");
    w.Declare(L"list-style: none inside;");
    w.End();

    w.Begin(L"#$ID$ .playlist li");
    w.Declare(L"margin: 0;");
    w.Declare(L"padding: 0;");
    w.End();

    w.Begin(L"#$ID$ .playlist a");
    w.Declare(L"display: block;");
    w.Declare(L"overflow: hidden;");
    w.Declare(L"padding: ", IntToString(m_nPlaylistPaddingTop), L"px ", IntToString(m_nPlaylistPaddingRight),
              L"px ", IntToString(m_nPlaylistPaddingBottom), L"px ", IntToString(m_nPlaylistPaddingLeft),
              L"px;");
    // Takes effect only together with the hidden overflow and "nowrap" in this rule.
    w.Declare(L"text-overflow: ellipsis;");
    w.Declare(L"white-space: nowrap;");
    w.End();

    w.Begin(L"#$ID$ .playlist li a:before");
    w.Declare(L"content: counter(track-counter, decimal);");
    // The increment is applied before the content is produced, so the first track shows 1 and not
    // 0. The reset on the list starts the count afresh.
    w.Declare(L"counter-increment: track-counter;");
    w.Declare(L"display: inline-block;");
    w.Declare(L"margin-right: 1em;");
    w.Declare(L"text-align: right;");
    w.Declare(L"width: 1em;");
    w.End();

    // The focus and hover rule that follows has the same specificity as the link states here and
    // must stay after them, or hovering would change nothing.
    w.Begin({L"#$ID$ .playlist li,", L"#$ID$ .playlist a[href]:link,", L"#$ID$ .playlist a[href]:active,",
             L"#$ID$ .playlist a[href]:visited "});
    w.Declare(L"color: ", ColorToHex(m_clrPlaylistText), L";");
    w.Declare(L"text-decoration: none;");
    w.End();

    // The hovered and the current entry share one look, at the element's opacity.
    w.Begin({L"#$ID$ .playlist a[href]:focus,", L"#$ID$ .playlist a[href]:hover "});
    w.Declare(L"background-color: ", ColorToRgba(m_clrPlaylistBackgroundHover, m_nBackgroundAlpha), L";");
    w.Declare(L"color: ", ColorToHex(m_clrPlaylistTextHover), L";");
    w.Declare(L"text-decoration: none;");
    w.End();

    // The extra "li" makes this more specific than the link and hover rules, so the current entry
    // keeps its look wherever the rule stands.
    w.Begin(L"#$ID$ .playlist li.active a[href]");
    w.Declare(L"background-color: ", ColorToRgba(m_clrPlaylistBackgroundHover, m_nBackgroundAlpha), L";");
    w.Declare(L"color: ", ColorToHex(m_clrPlaylistTextHover), L";");
    w.End();

    // A floated box with a top padding of 100% makes the element as high as it is wide.
    w.Begin(L"#$ID$:after, #$ID$:before ");
    w.Declare(L"content: \"\";");
    w.Declare(L"display: block;");
    w.Declare(L"width: 0;");
    w.Declare(L"height: 0;");
    w.End();

    w.Begin(L"#$ID$:before ");
    w.Declare(L"float: left;");
    // Percentage paddings refer to the width of the containing box, even vertical ones: 300px of
    // width give 300px of height.
    w.Declare(L"padding: 100% 0 0 0;");
    w.End();

    w.Begin(L"#$ID$:after ");
    // Moves this box below the float, so the float's height counts towards the element's own.
    w.Declare(L"clear: both;");
    w.End();

    // Comes last so that its absolute positions and computed heights override the plain ones
    // above.
    AppendOverlayRules(w, *this);
    return sheet;
}
