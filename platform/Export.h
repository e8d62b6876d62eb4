// The export macros of the two platform libraries. What a header declares with one of them is
// that library's interface and leaves it; everything else in the libraries stays hidden. Both
// expand to default visibility, which on ELF serves the library and its users alike.
#pragma once

// libjk_platform: text, collections, archives, files, resources, libraries, drawing objects.
#define JK_PLATFORM_API __attribute__((visibility("default")))
// libjk_platform_qt: windows, dialogs and controls, fonts, the painter and raster devices. Some
// of its functions are declared in platform/ headers (Window.h and its kin), as the platform
// groups them; they carry this macro there.
#define JK_PLATFORM_QT_API __attribute__((visibility("default")))
