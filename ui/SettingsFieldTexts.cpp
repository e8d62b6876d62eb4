/*
 * Keeps the wording for the Settings page's controls in one constant table, each row pairing a
 * control id with a spoken name and a tooltip. The page walks the whole table while it initialises
 * and puts the texts on its widgets; FindSettingsFieldText picks out a single row by id. The rows
 * point at string literals, so pointers taken from them stay valid for the whole run. The header
 * fixes the row count: a row too many does not compile, while a row too few leaves an entry with
 * id 0 and null texts, so the count and the rows have to change together.
 */
#include "ui/SettingsFieldTexts.h"

#include "res/ResourceIds.h"

// In the page's tab order. Colour pickers are named "... colour"; the picker adds the colour itself.
const SETTINGS_FIELD_TEXT g_settingsFieldTexts[kSettingsFieldTextCount] = {
    {IDC_FONT_NAME, L"Font name", L"The font of all the player's text: title, times and playlist."},
    {IDC_FONT_SIZE, L"Font size",
     L"The size of the player's text in points; the buttons, the seek bar and the panel grow with it."},
    {IDC_BACKGROUND, L"Background colour",
     L"The panel's colour, laid over the cover; also the playlist's colour while the cover is behind the "
     L"player."},
    {IDC_BACKGROUND_ALPHA, L"Background alpha",
     L"How opaque the background colours are, from 0 (transparent, the cover shows) to 255 (opaque)."},
    {IDC_TEXT, L"Text colour", L"The colour of the title, the times and the buttons."},
    {IDC_BORDER_WIDTH, L"Border width", L"The width in pixels of the line around the player; 0 draws none."},
    {IDC_BORDER, L"Border colour", L"The colour of the line around the player."},
    {IDC_BORDER_RADIUS, L"Border radius", L"How round the player's corners are, in pixels."},
    {IDC_PADDING_LEFT, L"Padding left",
     L"The space in pixels between the player's left edge and its content, and beside the playlist."},
    {IDC_PADDING_TOP, L"Padding top", L"The space in pixels between the player's top edge and its content."},
    {IDC_PADDING_RIGHT, L"Padding right",
     L"The space in pixels between the player's right edge and its content, and beside the playlist."},
    {IDC_PADDING_BOTTOM, L"Padding bottom",
     L"The space in pixels between the player's bottom edge and its content, and below the playlist."},
    {IDC_SEEK_TRACK, L"Seekbar track colour", L"The colour of the seek bar's groove."},
    {IDC_SEEK_SPACING, L"Seekbar spacing",
     L"The space in pixels above and below the seek bar; the panel grows with it."},
    {IDC_SEEK_THUMB, L"Seekbar thumb colour", L"The colour of the seek bar's thumb."},
    {IDC_SEEK_THUMB_HOVER, L"Seekbar thumb hover colour", L"The thumb's colour while the pointer is on it."},
    {IDC_PLAYLIST_TEXT, L"Playlist text colour", L"The colour of the playlist entries' titles and numbers."},
    {IDC_PLAYLIST_BACKGROUND, L"Playlist background colour",
     L"The playlist's colour when the cover is not shown behind the player."},
    {IDC_PLAYLIST_TEXT_HOVER, L"Playlist text hover colour",
     L"The colour of the entry under the pointer or with the focus, and of the current track's entry."},
    {IDC_PLAYLIST_BACKGROUND_HOVER, L"Playlist background hover colour",
     L"The colour behind the entry under the pointer or with the focus, and behind the current track's "
     L"entry."},
    {IDC_PLAYLIST_PADDING_LEFT, L"Playlist padding left",
     L"The space in pixels left of the text inside each playlist entry."},
    {IDC_PLAYLIST_PADDING_TOP, L"Playlist padding top",
     L"The space in pixels above the text inside each playlist entry."},
    {IDC_PLAYLIST_PADDING_RIGHT, L"Playlist padding right",
     L"The space in pixels right of the text inside each playlist entry."},
    {IDC_PLAYLIST_PADDING_BOTTOM, L"Playlist padding bottom",
     L"The space in pixels below the text inside each playlist entry."},
};

// Searches from the top, so the first row would win if an id stood in the table twice. The result
// points into the table itself: the caller neither frees nor changes it.
const SETTINGS_FIELD_TEXT* FindSettingsFieldText(int id)
{
    // The loop variable has to be a reference: the address returned is that of the array element,
    // whereas a copy would be gone once the function returns.
    for (const SETTINGS_FIELD_TEXT& entry : g_settingsFieldTexts)
        if (entry.id == id)
            return &entry;
    // Number fields have rows under the id of their edit box, not of their arrows, so
    // IDC_BORDER_WIDTH is found and IDC_BORDER_WIDTH_SPIN ends here.
    return nullptr;
}
