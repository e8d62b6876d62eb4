// Pieces of the element's style sheet shared by the rules that build it.
#pragma once

#include "core/QuillsiteExtension.h"

class RuleWriter;

// The background of the player panel and the playlist: the background colour at the element's
// opacity while the cover shows through, else the opaque colour given.
CString PanelBackground(const CQuillsiteExtension& element, COLORREF opaque);

// The rules that lay the panel over the cover and slide the playlist up, then the seek control's
// rules for the three browser engines; they end the sheet.
void AppendOverlayRules(RuleWriter& w, const CQuillsiteExtension& element);
