// The element's archive block: its exact layout, loading, and damaged blocks.
#include "tests/support/ModuleFixture.h"

#include <gtest/gtest.h>

using jktest::NewElement;
using Bytes = std::vector<BYTE>;

namespace
{
Bytes Save(CQuillsiteExtension& e)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        e.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

void Load(CQuillsiteExtension& e, const Bytes& bytes)
{
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    e.Serialize(ar);
}

// The block's encodings, written out independently of the archive code.
void Int(Bytes& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(v >> (8 * i)));
}
void Text(Bytes& out, std::u16string_view s)
{
    out.insert(out.end(), {0xFF, 0xFE, 0xFF});
    if (s.size() < 255)
        out.push_back(BYTE(s.size()));
    else
        out.insert(out.end(), {0xFF, BYTE(s.size() & 0xFF), BYTE(s.size() >> 8)});
    for (char16_t u : s)
    {
        out.push_back(BYTE(u & 0xFF));
        out.push_back(BYTE(u >> 8));
    }
}
} // namespace

TEST(Persistence, NewElementBlockByteForByte)
{
    auto e = NewElement();
    e->SetID(7);
    Bytes expected = {0x64, 0x00, 0x00, 0x00, // layout version 100
                      0x07, 0x00, 0x00, 0x00, // identifier
                      0xFF, 0xFE, 0xFF, 0x05, 'A', 0, 'r', 0, 'i', 0, 'a', 0, 'l', 0};
    // The 25 fixed items, 100 bytes: colours as red, green, blue, 0; the alpha after the border values.
    // clang-format off
    const BYTE fixed[100] = {
        0x0A, 0, 0, 0,          // font size 10
        0x33, 0x33, 0x33, 0,    // background
        0xFE, 0xFE, 0xFE, 0,    // text
        0x29, 0x29, 0x29, 0,    // playlist background
        0x33, 0x33, 0x33, 0,    // playlist background hover
        0xC9, 0xC9, 0xC9, 0,    // playlist text
        0xFE, 0xFE, 0xFE, 0,    // playlist text hover
        0x29, 0x29, 0x29, 0,    // border
        0x01, 0, 0, 0,          // border width
        0x0A, 0, 0, 0,          // border radius
        0xDE, 0, 0, 0,          // alpha 222
        0x01, 0, 0, 0,          // cover background
        0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 0x0A, 0, 0, 0, 0x0A, 0, 0, 0, // paddings
        0x04, 0, 0, 0, 0x04, 0, 0, 0, 0x04, 0, 0, 0, 0x04, 0, 0, 0, // playlist paddings
        0xFE, 0xFE, 0xFE, 0,    // seek track
        0xFE, 0xFE, 0xFE, 0,    // seek thumb
        0x46, 0xAA, 0xFF, 0,    // seek thumb hover #46AAFF
        0x0A, 0, 0, 0,          // seek spacing
        0x14, 0, 0, 0,          // spare 20
    };
    // clang-format on
    expected.insert(expected.end(), fixed, fixed + 100);
    expected.insert(expected.end(), {0x05, 0x00});
    const char16_t* tracks[] = {
        u"https://samples.example.com/support/audio/audio-demo-01.mp3|Morning Light - The Quiet Hours|"
        u"https://samples.example.com/support/audio/audio-demo-01.jpg",
        u"https://samples.example.com/support/audio/audio-demo-02.mp3|Paper Boats - Lena Marsh|"
        u"https://samples.example.com/support/audio/audio-demo-02.jpg",
        u"https://samples.example.com/support/audio/audio-demo-03.mp3|City of Glass - North Coast|"
        u"https://samples.example.com/support/audio/audio-demo-03.jpg",
        u"https://samples.example.com/support/audio/audio-demo-04.mp3|Slow River - Ada and the Echoes|"
        u"https://samples.example.com/support/audio/audio-demo-04.jpg",
        u"https://samples.example.com/support/audio/audio-demo-05.mp3|Last Train Home - Milo Grant|"
        u"https://samples.example.com/support/audio/audio-demo-05.jpg",
    };
    for (const char16_t* t : tracks)
        Text(expected, t);
    Int(expected, 1); // display mode
    expected.insert(expected.end(), {0x01, 0x00});
    Text(expected, u"-1");
    Text(expected, u"10|10|10|10|10|4|4|4|4");

    EXPECT_EQ(Save(*e), expected);
}

namespace
{
// The colours and numbers the block carries besides the identifier, font and font size, listed here
// once rather than taken from the element's settings table, so that the table is what is tested.
COLORREF CQuillsiteExtension::*const kStoredColours[] = {
    &CQuillsiteExtension::m_clrBackground,
    &CQuillsiteExtension::m_clrText,
    &CQuillsiteExtension::m_clrPlaylistBackground,
    &CQuillsiteExtension::m_clrPlaylistBackgroundHover,
    &CQuillsiteExtension::m_clrPlaylistText,
    &CQuillsiteExtension::m_clrPlaylistTextHover,
    &CQuillsiteExtension::m_clrBorder,
    &CQuillsiteExtension::m_clrSeekTrack,
    &CQuillsiteExtension::m_clrSeekThumb,
    &CQuillsiteExtension::m_clrSeekThumbHover,
};
int CQuillsiteExtension::*const kStoredInts[] = {
    &CQuillsiteExtension::m_nBorderWidth,          &CQuillsiteExtension::m_nBorderRadius,
    &CQuillsiteExtension::m_nBackgroundAlpha,      &CQuillsiteExtension::m_bCoverBackground,
    &CQuillsiteExtension::m_nPaddingLeft,          &CQuillsiteExtension::m_nPaddingTop,
    &CQuillsiteExtension::m_nPaddingRight,         &CQuillsiteExtension::m_nPaddingBottom,
    &CQuillsiteExtension::m_nPlaylistPaddingLeft,  &CQuillsiteExtension::m_nPlaylistPaddingTop,
    &CQuillsiteExtension::m_nPlaylistPaddingRight, &CQuillsiteExtension::m_nPlaylistPaddingBottom,
    &CQuillsiteExtension::m_nSeekSpacing,          &CQuillsiteExtension::m_nSpare,
    &CQuillsiteExtension::m_nDisplayMode,
};
} // namespace

TEST(Persistence, EveryStoredMemberSurvivesSaveAndLoad)
{
    auto a = NewElement();
    a->m_nID = -9;
    a->m_strFontName = L"Trebuchet MS \u00E9\U0001F3B5";
    a->m_nFontSize = 14;
    for (size_t i = 0; i < std::size(kStoredColours); ++i)
        (*a).*kStoredColours[i] = RGB(BYTE(i * 20 + 1), BYTE(i * 7 + 2), BYTE(255 - i));
    for (size_t i = 0; i < std::size(kStoredInts); ++i)
        (*a).*kStoredInts[i] = int(i) * 3 - 7;
    a->m_nBackgroundAlpha = 300; // values are taken unchecked
    a->m_arrTracks.RemoveAll();
    a->m_arrTracks.Add(L"/music/a.mp3|A|/pics/a.jpg|");
    a->m_arrTracks.Add(CString(L'z', 300));
    a->m_arrTracks.Add(L"");
    a->m_mapBreakpoints.SetAt(L"768", L"12|1|2|3|4|5|6|7|8");

    Bytes block = Save(*a);
    auto b = NewElement();
    Load(*b, block);
    EXPECT_EQ(b->m_nID, -9);
    EXPECT_EQ(b->m_strFontName, a->m_strFontName);
    EXPECT_EQ(b->m_nFontSize, 14);
    for (auto member : kStoredColours)
        EXPECT_EQ((*b).*member, (*a).*member);
    for (auto member : kStoredInts)
        EXPECT_EQ((*b).*member, (*a).*member);
    ASSERT_EQ(b->m_arrTracks.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(b->m_arrTracks[i], a->m_arrTracks[i]);
    EXPECT_EQ(b->m_mapBreakpoints.GetCount(), 2);
    // Loading leaves the current breakpoint alone and stores nothing.
    EXPECT_EQ(b->m_nBreakpoint, -1);
    // The saved block of the loaded element is the same block.
    EXPECT_EQ(Save(*b), block);
}

TEST(Persistence, LongEntryUsesTheThreeByteLength)
{
    auto e = NewElement();
    e->m_arrTracks.RemoveAll();
    e->m_arrTracks.Add(CString(L'a', 300));
    Bytes block = Save(*e);
    // After version, id, font name (12 bytes), fixed items and the count 01 00.
    size_t at = 8 + 14 + 100;
    ASSERT_GT(block.size(), at + 8);
    EXPECT_EQ(Bytes(block.begin() + long(at), block.begin() + long(at) + 8),
              (Bytes{0x01, 0x00, 0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}));
}

TEST(Persistence, EmptyPlaylistIsCountZeroAndLoadsEmpty)
{
    auto e = NewElement();
    e->m_arrTracks.RemoveAll();
    Bytes block = Save(*e);
    EXPECT_EQ(block[122], 0x00);
    EXPECT_EQ(block[123], 0x00);
    auto f = NewElement();
    Load(*f, block);
    EXPECT_EQ(f->m_arrTracks.GetSize(), 0);
}

TEST(Persistence, VersionItemIsNotLookedAt)
{
    auto e = NewElement();
    e->m_nFontSize = 17;
    Bytes block = Save(*e);
    for (uint32_t version : {0u, 99u, 101u, 0xFFFFFFFFu})
    {
        Bytes other = block;
        other[0] = BYTE(version);
        other[1] = BYTE(version >> 8);
        other[2] = BYTE(version >> 16);
        other[3] = BYTE(version >> 24);
        auto f = NewElement();
        Load(*f, other);
        EXPECT_EQ(Save(*f), block) << version;
    }
}

TEST(Persistence, AnsiStringsLoad)
{
    // A block from a single-byte build: texts without the marker, in Windows-1252.
    Bytes block;
    Int(block, 100);
    Int(block, 3);
    block.insert(block.end(), {0x07, 'G', 'e', 'n', 'e', 'v', 0xE8, 'a'}); // "Genevèa"
    auto fresh = NewElement();
    Bytes tail = Save(*fresh);
    block.insert(block.end(), tail.begin() + 22, tail.begin() + 122); // the default fixed items
    block.insert(block.end(), {0x01, 0x00, 0x0A, 'a', '.', 'm', 'p', '3', '|', 'C', 'a', 'f', 0xE9});
    Int(block, 2);
    block.insert(block.end(), {0x00, 0x00});
    auto e = NewElement();
    Load(*e, block);
    EXPECT_EQ(e->m_strFontName, L"Genev\u00E8a");
    ASSERT_EQ(e->m_arrTracks.GetSize(), 1);
    EXPECT_EQ(e->m_arrTracks[0], L"a.mp3|Caf\u00E9");
    EXPECT_EQ(e->m_nDisplayMode, 2);
    EXPECT_EQ(e->GetDisplayMode(), 2);
}

TEST(Persistence, SpareTravelsThroughCycles)
{
    auto e = NewElement();
    e->m_nSpare = 35;
    Bytes block = Save(*e);
    for (int cycle = 0; cycle < 3; ++cycle)
    {
        auto f = NewElement();
        Load(*f, block);
        EXPECT_EQ(f->m_nSpare, 35);
        block = Save(*f);
    }
}

TEST(Persistence, StoredMapMergesIntoTheDefaults)
{
    auto e = NewElement();
    e->m_mapBreakpoints.RemoveAll();
    e->m_mapBreakpoints.SetAt(L"768", L"12|1|1|1|1|2|2|2|2");
    Bytes block = Save(*e);
    auto f = NewElement();
    f->m_mapBreakpoints.SetAt(L"480", L"9");
    Load(*f, block);
    CString value;
    EXPECT_EQ(f->m_mapBreakpoints.GetCount(), 3);
    EXPECT_TRUE(f->m_mapBreakpoints.Lookup(L"-1", value));
    EXPECT_EQ(value, L"10|10|10|10|10|4|4|4|4");
    EXPECT_TRUE(f->m_mapBreakpoints.Lookup(L"768", value));
    EXPECT_TRUE(f->m_mapBreakpoints.Lookup(L"480", value));
    // An archive entry -1 replaces the default one.
    e->m_mapBreakpoints.SetAt(L"-1", L"20");
    Load(*f, Save(*e));
    EXPECT_TRUE(f->m_mapBreakpoints.Lookup(L"-1", value));
    EXPECT_EQ(value, L"20");
}

TEST(Persistence, TruncatedBlockThrowsAndKeepsWhatWasRead)
{
    auto source = NewElement();
    source->m_nID = 5;
    source->m_strFontName = L"Verdana";
    source->m_nFontSize = 30;
    Bytes block = Save(*source);
    // Every cut point ends with the archive's end-of-data exception, never a crash or overread.
    for (size_t cut = 0; cut < block.size(); ++cut)
    {
        auto e = NewElement();
        Bytes part(block.begin(), block.begin() + long(cut));
        bool threw = false;
        try
        {
            Load(*e, part);
        }
        catch (CArchiveException* ex)
        {
            threw = ex->m_cause == CArchiveException::endOfFile;
            ex->Delete();
        }
        ASSERT_TRUE(threw) << "cut at " << cut;
        if (cut >= 8)
            EXPECT_EQ(e->m_nID, 5);
        else
            EXPECT_EQ(e->m_nID, 0);
        // The font name fills bytes 8 to 25, the font size 26 to 29.
        EXPECT_EQ(e->m_strFontName, cut >= 26 ? L"Verdana" : L"Arial") << cut;
        EXPECT_EQ(e->m_nFontSize, cut >= 30 ? 30 : 10) << cut;
    }
}
