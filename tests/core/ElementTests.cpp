// The element's construction, defaults, operation table and small operations.
#include "tests/support/ModuleFixture.h"

#include "platform/ExtractSubString.h"

#include <gtest/gtest.h>

#include <cstring>

using jktest::NewElement;

// Pins what a new element holds and how it answers its simple operations: default settings, sample
// tracks, fixed replies, setters that store and setters that do nothing. Most tests make their own
// element with NewElement, change a member or call an operation, and look at the public members
// afterwards. The last test calls nothing: it reads table positions out of pointers to members, so
// it depends on the compiler's ABI, not only on the element's behaviour.
TEST(Element, NewElementHoldsEveryDefault)
{
    auto e = NewElement();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->m_strFontName, L"Arial");
    EXPECT_EQ(e->m_nFontSize, 10);
    EXPECT_EQ(e->m_clrBackground, 0x333333u);
    EXPECT_EQ(e->m_nBackgroundAlpha, 222);
    EXPECT_EQ(e->m_clrText, 0xFEFEFEu);
    EXPECT_EQ(e->m_clrPlaylistBackground, 0x292929u);
    EXPECT_EQ(e->m_clrPlaylistBackgroundHover, 0x333333u);
    EXPECT_EQ(e->m_clrPlaylistText, 0xC9C9C9u);
    EXPECT_EQ(e->m_clrPlaylistTextHover, 0xFEFEFEu);
    EXPECT_EQ(e->m_clrSeekTrack, 0xFEFEFEu);
    EXPECT_EQ(e->m_clrSeekThumb, 0xFEFEFEu);
    EXPECT_EQ(e->m_clrSeekThumbHover, 0xFFAA46u); // red 0x46 in the low byte
    EXPECT_EQ(e->m_nSeekSpacing, 10);
    EXPECT_EQ(e->m_nSpare, 20);
    EXPECT_EQ(e->m_clrBorder, 0x292929u);
    EXPECT_EQ(e->m_nBorderWidth, 1);
    EXPECT_EQ(e->m_nBorderRadius, 10);
    EXPECT_EQ(e->m_bCoverBackground, 1);
    for (int v : {e->m_nPaddingLeft, e->m_nPaddingTop, e->m_nPaddingRight, e->m_nPaddingBottom})
        EXPECT_EQ(v, 10);
    for (int v : {e->m_nPlaylistPaddingLeft, e->m_nPlaylistPaddingTop, e->m_nPlaylistPaddingRight,
                  e->m_nPlaylistPaddingBottom})
        EXPECT_EQ(v, 4);
    EXPECT_EQ(e->m_nDisplayMode, 1);
    // The same number as the key of the one entry a new breakpoint map holds, so a new element's
    // current breakpoint has an entry from the start.
    EXPECT_EQ(e->m_nBreakpoint, -1);
    EXPECT_TRUE(e->m_arrPublishFolders.IsEmpty());
    EXPECT_TRUE(e->m_strRootFolder.IsEmpty());
    EXPECT_TRUE(e->m_strSharedFolder.IsEmpty());
    EXPECT_EQ(e->m_nLogoWidth, 32);
    EXPECT_EQ(e->m_nLogoHeight, 32);
    // The logo is already loaded in a new element, without a call to LoadLogo here.
    EXPECT_EQ(e->m_imgLogo.GetImageCount(), 1);
}

TEST(Element, DefaultTracksAreFiveRemoteEntriesWithFixedAudioPaths)
{
    auto e = NewElement();
    // An assertion that stops the test, because the loop below indexes tracks 0 to 4.
    ASSERT_EQ(e->m_arrTracks.GetSize(), 5);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        CString file, title, image;
        // A track is file, title and image joined by "|", and the index picks the field, counting
        // from 0.
        AfxExtractSubString(file, e->m_arrTracks[i], 0, L'|');
        AfxExtractSubString(title, e->m_arrTracks[i], 1, L'|');
        AfxExtractSubString(image, e->m_arrTracks[i], 2, L'|');
        wchar_t number[8];
        // The file numbers start at 1 and have two digits: i = 0 gives "01", so the first path
        // ends in audio-demo-01.
        swprintf(number, 8, L"%02d", i + 1);
        CString path = CString(L"/support/audio/audio-demo-") + number;
        EXPECT_EQ(file, L"https://samples.example.com" + path + L".mp3");
        EXPECT_EQ(image, L"https://samples.example.com" + path + L".jpg");
        // Find gives -1 when the text is absent. The titles may change, but each must keep a " - "
        // in it.
        EXPECT_NE(title.Find(L" - "), -1);
    }
    CString entry;
    EXPECT_EQ(e->m_mapBreakpoints.GetCount(), 1);
    EXPECT_TRUE(e->m_mapBreakpoints.Lookup(L"-1", entry));
    EXPECT_EQ(entry, L"10|10|10|10|10|4|4|4|4");
}

TEST(Element, SetDefaultsAppendsAfterExistingTracks)
{
    auto e = NewElement();
    // Clears the five sample tracks, so that the total of 6 below is one own track plus the five
    // that SetDefaults adds. Settings are reset, the font size going from 30 back to 10, but the
    // track list is extended, not replaced.
    e->m_arrTracks.RemoveAll();
    e->m_arrTracks.Add(L"mine.mp3|Mine|");
    e->m_nFontSize = 30;
    e->SetDefaults();
    ASSERT_EQ(e->m_arrTracks.GetSize(), 6);
    EXPECT_EQ(e->m_arrTracks[0], L"mine.mp3|Mine|");
    EXPECT_EQ(e->m_nFontSize, 10);
}

TEST(Element, ConstantAnswers)
{
    auto e = NewElement();
    EXPECT_EQ(e->GetVersion(), 11);
    EXPECT_EQ(e->UseDIV(), 1);
    int w = 0, h = 0;
    e->GetMinimumSize(w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 100);
    // A new element stores mode 1, which is reported as 3.
    EXPECT_EQ(e->GetDisplayMode(), 3);
    EXPECT_EQ(e->IncludePngFix(), 0);
    EXPECT_EQ(e->GetURLCount(), 0);
    // The URL count is 0, so every index is out of range, negative ones included; each must still
    // give an empty text.
    for (int i : {-5, -1, 0, 3, 1000})
        EXPECT_TRUE(e->GetURL(i).IsEmpty());
    for (CString s :
         {e->GetBkColor(), e->GetBkImage(), e->GetUniqueName(), e->GetStartofPageHTML(), e->GetTheme(),
          e->GetBeginOfBodyHTML(), e->GetEndOfBodyHTML(), e->GetFontLibrary(), e->GetDocumentReadyScript()})
        EXPECT_TRUE(s.IsEmpty());
}

TEST(Element, DisplayModeReportsThreeOnlyForOne)
{
    auto e = NewElement();
    // Pairs of stored and reported mode. Only 1 is translated; other values pass through
    // unchecked, even -4. Stored 1 and stored 3 both report 3, so the answer does not tell which
    // one is stored.
    const std::pair<int, int> cases[] = {{1, 3}, {2, 2}, {0, 0}, {3, 3}, {-4, -4}};
    for (auto [stored, reported] : cases)
    {
        e->m_nDisplayMode = stored;
        EXPECT_EQ(e->GetDisplayMode(), reported) << stored;
    }
}

TEST(Element, HostSettersAndIgnoredOperations)
{
    auto e = NewElement();
    // Left is greater than right and top greater than bottom, to show that Move keeps the
    // rectangle as given and does not put its sides in order.
    RECT reversed = {300, 200, 100, 50};
    e->Move(&reversed);
    EXPECT_EQ(std::memcmp(&e->m_rect, &reversed, sizeof reversed), 0);
    e->SetID(42);
    EXPECT_EQ(e->m_nID, 42);

    CStringArray fonts, resources;
    // One font is put in beforehand, so the checks catch IncludeFonts both when it adds to the
    // caller's list and when it clears it.
    fonts.Add(L"Verdana");
    e->IncludeFonts(fonts);
    e->IncludeResource(resources);
    ASSERT_EQ(fonts.GetSize(), 1);
    EXPECT_EQ(fonts[0], L"Verdana");
    EXPECT_TRUE(resources.IsEmpty());
    // These setters accept their text and do nothing with it that shows in the playlist, the one
    // thing checked after them.
    e->SetUniqueName(L"x");
    e->SetSiteStructure(L"x");
    e->SetStyleSheet(L"x");
    e->SetURL(0, L"x");
    e->SetFontLibraryFolder(L"x", L"y");
    EXPECT_EQ(e->m_arrTracks.GetSize(), 5);
}

// Built without the editor (these tests link no window system), Properties opens nothing and
// changes nothing, even with a display to open on.
TEST(Element, PropertiesWithoutTheEditorChangesNothing)
{
    auto e = NewElement();
    // An untouched element serves as the reference, so this test need not change when a default
    // does.
    auto fresh = NewElement();
    e->Properties(nullptr);
    EXPECT_EQ(e->m_arrTracks.GetSize(), fresh->m_arrTracks.GetSize());
    EXPECT_EQ(e->m_strFontName, fresh->m_strFontName);
    EXPECT_EQ(e->m_mapBreakpoints.GetCount(), fresh->m_mapBreakpoints.GetCount());
}

TEST(Element, LoadLogoAgainKeepsOneImage)
{
    auto e = NewElement();
    // A new element already has its image, so these are repeated loads; a count of 1 means that
    // each load replaces the image instead of adding another.
    e->LoadLogo();
    e->LoadLogo();
    EXPECT_EQ(e->m_imgLogo.GetImageCount(), 1);
    // Light grey is the logo's transparent colour: the corners are see-through.
    const auto& image = e->m_imgLogo.GetSafeHandle()->images[0];
    // The first and last pixels are two opposite corners of the image.
    EXPECT_TRUE(image.transparent.front());
    EXPECT_TRUE(image.transparent.back());
}

TEST(Element, DeleteIgnoresNull)
{
    // There is nothing to compare: the test passes when the call returns.
    DeleteExtensionObject(nullptr);
}

namespace
{
// Slot of a virtual member in the table, from the pointer-to-member's encoding (offset + 1).
template <typename M> std::ptrdiff_t SlotOf(M member)
{
    // Receives only the first word of the pointer to member. For a virtual member that word is the
    // byte offset into the table plus 1; the rest of the pointer is not needed here.
    std::ptrdiff_t raw;
    // Stops the build if a pointer to member is smaller than the word copied from it, as the copy
    // would then read past its end.
    static_assert(sizeof(M) >= sizeof raw);
    std::memcpy(&raw, &member, sizeof raw);
    // With 8-byte table entries, a raw value of 17 gives (17 - 1) / 8 = slot 2. This holds only
    // for virtual members; for others the word is no table offset.
    return (raw - 1) / std::ptrdiff_t(sizeof(void*));
}
} // namespace

// Code that calls through the table finds an operation by its position, so inserting, removing or
// moving a virtual member shifts those after it. A new operation belongs at the end, both in the
// class and in this list.
TEST(Element, OperationTableOrderIsFixed)
{
    using C = CQuillsiteExtension;
    // The destructor takes the first position; in this ABI it fills two slots (complete and deleting),
    // so operation n sits in slot n + 1.
    const std::ptrdiff_t slots[] = {
        SlotOf(&C::GetVersion),
        SlotOf(&C::Draw),
        SlotOf(&C::Properties),
        SlotOf(&C::GetHtml),
        SlotOf(&C::GetHeaderHtml),
        SlotOf(&C::CopyFiles),
        SlotOf(&C::Move),
        SlotOf(&C::Serialize),
        SlotOf(&C::UseDIV),
        SlotOf(&C::GetMinimumSize),
        SlotOf(&C::GetBkColor),
        SlotOf(&C::GetBkImage),
        SlotOf(&C::GetUniqueName),
        SlotOf(&C::SetUniqueName),
        SlotOf(&C::SetSiteStructure),
        SlotOf(&C::SetID),
        SlotOf(&C::IncludePngFix),
        SlotOf(&C::GetURLCount),
        SlotOf(&C::GetURL),
        SlotOf(&C::SetURL),
        SlotOf(&C::GetStartofPageHTML),
        SlotOf(&C::GetAssetCount),
        SlotOf(&C::GetAssetFileName),
        SlotOf(&C::SetAssetFileName),
        SlotOf(&C::GetDocumentReadyScript),
        SlotOf(&C::IncludeFonts),
        SlotOf(&C::GetTheme),
        SlotOf(&C::SetPublishFolders),
        SlotOf(&C::SetStyleSheet),
        SlotOf(&C::SetRootFolder),
        SlotOf(&C::SetSharedFolder),
        SlotOf(&C::GetBeginOfBodyHTML),
        SlotOf(&C::GetEndOfBodyHTML),
        SlotOf(&C::GetCSS),
        SlotOf(&C::IncludeResource),
        SlotOf(&C::GetDisplayMode),
        SlotOf(&C::LoadBreakpointData),
        SlotOf(&C::GetBreakPointCSS),
        SlotOf(&C::SetFontLibraryFolder),
        SlotOf(&C::GetFontLibrary),
    };
    // Guards the list itself: the loop checks only what is listed, so a dropped last line would
    // otherwise go unnoticed.
    ASSERT_EQ(std::size(slots), 40u);
    // Index 0 is operation 1 and must be in slot 2, after the destructor's slots 0 and 1; index
    // 39, the last, must be in slot 41.
    for (size_t i = 0; i < std::size(slots); ++i)
        EXPECT_EQ(slots[i], std::ptrdiff_t(i + 2)) << "operation " << i + 1;
}
