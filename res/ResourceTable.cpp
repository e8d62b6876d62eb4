// The module's resources by type and name, all in language 1033.
#include "res/ResourceTable.h"

#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"

// Gathers the two bitmaps, the player script, the version words and the dialog templates into one
// array, and publishes it with its row count as g_jukeletResources. The bitmaps and the script are
// declared as arrays of unknown bound, so sizeof cannot measure them and each brings its length in
// a _size constant.
extern const unsigned char kToolbarBitmap[];
extern const std::size_t kToolbarBitmap_size;
extern const unsigned char kLogoBitmap[];
extern const std::size_t kLogoBitmap_size;
extern const unsigned char kPlayerScript[];
extern const std::size_t kPlayerScript_size;

namespace
{
// File and product version 1.0.0.0, as the four version words.
const WORD kVersion[] = {1, 0, 0, 0, 1, 0, 0, 0};

// A template's size is that of its JK_DIALOG_TEMPLATE object, not of the items it refers to.
const JK_RESOURCE kResources[] = {
    {RT_BITMAP, MAKEINTRESOURCEW(IDB_TOOLBAR), 1033, kToolbarBitmap, DWORD(kToolbarBitmap_size)},
    {RT_BITMAP, MAKEINTRESOURCEW(IDB_LOGO), 1033, kLogoBitmap, DWORD(kLogoBitmap_size)},
    {kPlayerScriptType, kPlayerScriptResource, 1033, kPlayerScript, DWORD(kPlayerScript_size)},
    {RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO), 1033, kVersion, DWORD(sizeof kVersion)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_TRACKS), 1033, &g_tracksTemplate, DWORD(sizeof g_tracksTemplate)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_SETTINGS), 1033, &g_settingsTemplate, DWORD(sizeof g_settingsTemplate)},
    {RT_DIALOG, MAKEINTRESOURCEW(IDD_TRACK), 1033, &g_trackTemplate, DWORD(sizeof g_trackTemplate)},
};
} // namespace

// The count comes from the array, so a new resource needs no number changed here.
extern const JK_RESOURCE_TABLE g_jukeletResources = {kResources, sizeof kResources / sizeof kResources[0]};
