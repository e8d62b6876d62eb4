// The player script as the page head and the file export both name it.
#pragma once

// The file the export writes below the page's folder and the head's script tag loads.
inline constexpr wchar_t kPlayerScriptFile[] = L"jukelet.min.js";
// A made-up file name whose extension asks the publish folders where the script goes; the head
// text and the file export ask with the same name, so the reference and the file agree.
inline constexpr wchar_t kPlayerScriptProbe[] = L"x.js";
