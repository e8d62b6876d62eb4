// The pixel heights that lay the player panel over the cover, derived from the font size in points,
// the seek spacing and the vertical paddings. The base sheet and every breakpoint's overrides use them.
#pragma once

struct LayoutSizes
{
    int nTimePx;             // the 0.8em time texts
    int nTitlePx;            // the 1.2em title
    int nSeekPx;             // the 1.5em seek row
    int nButtonPx;           // the 2em buttons
    int nControlsHeight;     // the block of buttons, seek row and times
    int nTitleBottom;        // the title's distance from the bottom of the panel
    int nPlayerHeight;       // the whole panel
    int nControlsTopPadding; // room above the seek row: the buttons and the top padding
};

LayoutSizes ComputeLayoutSizes(int fontSize, int seekSpacing, int paddingTop, int paddingBottom);
