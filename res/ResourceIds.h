// Identifiers of the module's resources and of the controls the code addresses: one list for the
// resource table (res/ResourceTable.cpp), the templates, the element and its editor.
#pragma once

// Bitmaps.
constexpr int IDB_TOOLBAR = 32576; // 16 x 16, 24 bits per pixel
constexpr int IDB_LOGO = 32537;    // 32 x 32, 8 bits per pixel; light grey is transparent

// The player script, a resource of its own type named after the file it becomes (names match
// without regard to case).
inline constexpr wchar_t kPlayerScriptType[] = L"JS";
inline constexpr wchar_t kPlayerScriptResource[] = L"JUKELET.MIN.JS";

// The version resource.
constexpr int VS_VERSION_INFO = 1;

// Templates (resources of type RT_DIALOG).
constexpr int IDD_TRACKS = 32577;
constexpr int IDD_SETTINGS = 32578;
constexpr int IDD_TRACK = 32579;

// Tracks page.
constexpr int IDC_TRACK_LIST = 287;
constexpr int IDC_ADD = 1239;
constexpr int IDC_EDIT_TRACK = 1240;
constexpr int IDC_REMOVE = 1347;
constexpr int IDC_REMOVE_ALL = 303;
constexpr int IDC_MOVE_UP = 291;
constexpr int IDC_MOVE_DOWN = 292;

// Track dialog; OK and Cancel are the standard 1 and 2.
constexpr int IDC_TRACK_FILE = 5022;
constexpr int IDC_BROWSE_FILE = 5023;
constexpr int IDC_TRACK_TITLE = 5024;
constexpr int IDC_TRACK_IMAGE = 5025;
constexpr int IDC_BROWSE_IMAGE = 5026;
constexpr int IDC_DIALOG_OK = 1;
constexpr int IDC_DIALOG_CANCEL = 2;

// Settings page: pickers, lists, and each numeric edit with its up-down control.
constexpr int IDC_FONT_NAME = 5043;
constexpr int IDC_FONT_SIZE = 5042;
constexpr int IDC_BACKGROUND = 151;
constexpr int IDC_BACKGROUND_ALPHA = 5090;
constexpr int IDC_BACKGROUND_ALPHA_SPIN = 5091;
constexpr int IDC_TEXT = 155;
constexpr int IDC_BORDER_WIDTH = 5088;
constexpr int IDC_BORDER_WIDTH_SPIN = 5089;
constexpr int IDC_BORDER = 157;
constexpr int IDC_BORDER_RADIUS = 5030;
constexpr int IDC_BORDER_RADIUS_SPIN = 5032;
constexpr int IDC_PADDING_LEFT = 5062;
constexpr int IDC_PADDING_LEFT_SPIN = 5065;
constexpr int IDC_PADDING_TOP = 5068;
constexpr int IDC_PADDING_TOP_SPIN = 5069;
constexpr int IDC_PADDING_RIGHT = 5063;
constexpr int IDC_PADDING_RIGHT_SPIN = 5066;
constexpr int IDC_PADDING_BOTTOM = 5064;
constexpr int IDC_PADDING_BOTTOM_SPIN = 5067;
constexpr int IDC_SEEK_TRACK = 160;
constexpr int IDC_SEEK_SPACING = 5078;
constexpr int IDC_SEEK_SPACING_SPIN = 5079;
constexpr int IDC_SEEK_THUMB = 161;
constexpr int IDC_SEEK_THUMB_HOVER = 162;
constexpr int IDC_PLAYLIST_TEXT = 156;
constexpr int IDC_PLAYLIST_BACKGROUND = 154;
constexpr int IDC_PLAYLIST_TEXT_HOVER = 159;
constexpr int IDC_PLAYLIST_BACKGROUND_HOVER = 158;
constexpr int IDC_PLAYLIST_PADDING_LEFT = 5070;
constexpr int IDC_PLAYLIST_PADDING_LEFT_SPIN = 5071;
constexpr int IDC_PLAYLIST_PADDING_TOP = 5072;
constexpr int IDC_PLAYLIST_PADDING_TOP_SPIN = 5073;
constexpr int IDC_PLAYLIST_PADDING_RIGHT = 5074;
constexpr int IDC_PLAYLIST_PADDING_RIGHT_SPIN = 5075;
constexpr int IDC_PLAYLIST_PADDING_BOTTOM = 5076;
constexpr int IDC_PLAYLIST_PADDING_BOTTOM_SPIN = 5077;
