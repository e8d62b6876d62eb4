// The public interface of the Jukelet module: its five exports and the element class the host drives.
// The order of the virtual operations is part of the contract with the host and never changes.
#pragma once

#include "platform/CArchive.h"
#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"
#include "platform/ImageList.h"

#include "core/TrackEntry.h"

#if defined(JUKELET_BUILDING_MODULE)
#define JUKELET_API __attribute__((visibility("default")))
#else
#define JUKELET_API
#endif

class JUKELET_API CQuillsiteExtension
{
public:
    CQuillsiteExtension();

    // 0. Host, through DeleteExtensionObject: ends the element; nothing is saved or published.
    virtual ~CQuillsiteExtension();
    // 1. Host: the interface version this element speaks, 11.
    virtual int GetVersion();
    // 2. Host design view: paints the preview into the device context within the rectangle.
    virtual void Draw(HDC dc, const RECT* rect);
    // 3. Host: runs the modal properties editor owned by parent; changes the element only on OK.
    virtual void Properties(HWND parent);
    // 4. Host at publish: the element's markup (caller owns the text; $ID$ to be replaced).
    virtual CString GetHtml(const wchar_t* unused);
    // 5. Host at publish: script tags for the page head.
    virtual CString GetHeaderHtml();
    // 6. Host at publish: copies local media below the folder and writes the player script; returns 1.
    virtual int CopyFiles(const wchar_t* folder, const wchar_t* unused);
    // 7. Host: records the element's rectangle as given.
    virtual void Move(const RECT* rect);
    // 8. Host: saves or loads the element's block at the archive's position.
    virtual void Serialize(CArchive& archive);
    // 9. Host: 1, the element is written as a block.
    virtual int UseDIV();
    // 10. Host: the smallest size the element may be given, 100 by 100.
    virtual void GetMinimumSize(int& width, int& height);
    // 11.-13. Host: empty texts.
    virtual CString GetBkColor();
    virtual CString GetBkImage();
    virtual CString GetUniqueName();
    // 14.-15. Host: ignored.
    virtual void SetUniqueName(const wchar_t* name);
    virtual void SetSiteStructure(const wchar_t* structure);
    // 16. Host: the element's identifier number, kept and saved with the project.
    virtual void SetID(int id);
    // 17.-18. Host: 0.
    virtual int IncludePngFix();
    virtual int GetURLCount();
    // 19. Host: empty text for any index.
    virtual CString GetURL(int index);
    // 20. Host: ignored.
    virtual void SetURL(int index, const wchar_t* url);
    // 21. Host: empty text.
    virtual CString GetStartofPageHTML();
    // 22. Host: the number of assets, one per track.
    virtual int GetAssetCount();
    // 23. Host: the audio file of track index (0 to count - 1).
    virtual CString GetAssetFileName(int index);
    // 24. Host: renames the audio file of track index, keeping the rest of the entry.
    virtual void SetAssetFileName(int index, const wchar_t* name);
    // 25. Host at publish: empty text; the start-up script travels in the head text.
    virtual CString GetDocumentReadyScript();
    // 26. Host: leaves the array untouched.
    virtual void IncludeFonts(CStringArray& fonts);
    // 27. Host: empty text.
    virtual CString GetTheme();
    // 28. Host before output: the publish sub-folders as extension|folder entries (copied).
    virtual void SetPublishFolders(CStringArray& folders);
    // 29. Host: ignored.
    virtual void SetStyleSheet(const wchar_t* sheet);
    // 30. Host before output: the folder that receives media files (ends with a separator, or empty).
    virtual void SetRootFolder(const wchar_t* folder);
    // 31. Host before output: the address prefix of media files (empty or ending with "/").
    virtual void SetSharedFolder(const wchar_t* folder);
    // 32.-33. Host: empty texts.
    virtual CString GetBeginOfBodyHTML();
    virtual CString GetEndOfBodyHTML();
    // 34. Host at publish: the element's style sheet for the current values.
    virtual CString GetCSS();
    // 35. Host: leaves the array untouched.
    virtual void IncludeResource(CStringArray& resources);
    // 36. Host: 3 while the stored display mode is 1, else the stored value.
    virtual int GetDisplayMode();
    // 37. Host: makes breakpoint current and brings in its stored sizes; the second argument is unused.
    virtual void LoadBreakpointData(int breakpoint, int unused);
    // 38. Host at publish: the override sheet for the third argument's breakpoint; the others are unused.
    virtual CString GetBreakPointCSS(int unused1, int unused2, int breakpoint, int unused3);
    // 39. Host: ignored.
    virtual void SetFontLibraryFolder(const wchar_t* folder, const wchar_t* url);
    // 40. Host: empty text.
    virtual CString GetFontLibrary();

    // Fills every appearance member with its default, appends the default tracks and files the sizes.
    void SetDefaults();
    // Loads the logo bitmap into m_imgLogo (one image) and records its size.
    void LoadLogo();
    // The address prefix of media files, unchanged.
    CString GetSharedFolder();
    // The publish sub-folder for the path's extension (lower case), or empty.
    CString GetPublishSubFolder(const wchar_t* path);
    // The root folder when one was set, else folder.
    CString GetPublishRoot(const wchar_t* folder);
    // Creates folder + the file's sub-folder and returns that sub-folder with a backslash, or empty.
    CString PrepareImagesFolder(const wchar_t* folder, const wchar_t* file);
    // Files the current font size and paddings under the current breakpoint.
    void StoreBreakpointData();

    // The settings record, in declaration order.
    int m_nLogoWidth;
    int m_nLogoHeight;
    CImageList m_imgLogo;
    RECT m_rect;
    int m_nID;
    CString m_strFontName;
    int m_nFontSize;
    CStringArray m_arrTracks;
    COLORREF m_clrBackground;
    int m_nBackgroundAlpha;
    COLORREF m_clrText;
    COLORREF m_clrPlaylistBackground;
    COLORREF m_clrPlaylistBackgroundHover;
    COLORREF m_clrPlaylistText;
    COLORREF m_clrPlaylistTextHover;
    COLORREF m_clrSeekTrack;
    COLORREF m_clrSeekThumb;
    COLORREF m_clrSeekThumbHover;
    int m_nSeekSpacing;
    int m_nSpare;
    COLORREF m_clrBorder;
    int m_nBorderWidth;
    int m_nBorderRadius;
    int m_bCoverBackground;
    int m_nPaddingLeft;
    int m_nPaddingTop;
    int m_nPaddingRight;
    int m_nPaddingBottom;
    int m_nPlaylistPaddingLeft;
    int m_nPlaylistPaddingTop;
    int m_nPlaylistPaddingRight;
    int m_nPlaylistPaddingBottom;
    int m_nDisplayMode;
    CStringArray m_arrPublishFolders;
    CString m_strRootFolder;
    CString m_strSharedFolder;
    int m_nBreakpoint;
    CMapStringToString m_mapBreakpoints;

protected:
    // Part of the host's interface; this element keeps no font of its own.
    void SetFont(LOGFONTW font);
};

// The module's exports, resolved by name by the host.
extern "C"
{
    JUKELET_API HBITMAP GetToolbarBitmap();
    JUKELET_API int GetToolbarText(wchar_t* buffer, unsigned int capacity);
    JUKELET_API CQuillsiteExtension* CreateExtensionObject();
    JUKELET_API void DeleteExtensionObject(CQuillsiteExtension* element);
    JUKELET_API int GetDescription(wchar_t* buffer, unsigned int capacity);
}

typedef HBITMAP (*GetToolbarBitmapFn)();
typedef int (*GetToolbarTextFn)(wchar_t*, unsigned int);
typedef CQuillsiteExtension* (*CreateExtensionObjectFn)();
typedef void (*DeleteExtensionObjectFn)(CQuillsiteExtension*);
typedef int (*GetDescriptionFn)(wchar_t*, unsigned int);
