// What a screen reader finds in the colour popup: a list of the 140 named colours and the More
// Colors box, each a child with its name, the one under the keyboard focused (and announced as the
// arrows move it) and the colour the popup opened with selected.
#pragma once

class CColorPopup;
class QAccessibleInterface;
class QObject;
class QString;

// The accessibility factory that gives a popup its interface; installed once by the first popup.
void InstallColorPopupAccessibility();

// The child index (0..139 the cells, 140 the More Colors box) of a popup entry, -1 for none.
int ColorPopupChildOf(const CColorPopup& popup, int entry);

// Tells a screen reader that the entry now has the focus.
void AnnounceColorPopupFocus(CColorPopup& popup, int entry);
