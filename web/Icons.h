// The player's five icons as SVG path data in a 1024 x 1024 box, filled with the text colour.
#pragma once

extern const wchar_t kToggleIconPath[];   // a list: three dots and three bars
extern const wchar_t kPreviousIconPath[]; // skip back: a bar and a triangle pointing left
extern const wchar_t kPlayIconPath[];     // a triangle pointing right
extern const wchar_t kPauseIconPath[];    // two bars
extern const wchar_t kNextIconPath[];     // skip forward: the mirror image of skip back
