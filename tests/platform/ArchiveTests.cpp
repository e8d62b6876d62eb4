// The archive's wire format, byte for byte, and its behaviour on damaged data.
#include "platform/CArchive.h"
#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Bytes = std::vector<BYTE>;

// Returns exactly the bytes that write produced through a storing archive. The inner scope ends
// the archive before the file's data is read: an archive buffers its output, so reading earlier
// could miss the tail.
Bytes Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Data();
}

// Runs read on an archive over bytes; true when it ended with the end-of-data exception.
bool LoadFails(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    try
    {
        read(ar);
    }
    catch (CArchiveException* e)
    {
        // The cause is copied out first because Delete() ends the life of the exception object,
        // which is thrown by pointer.
        bool eof = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
        return eof;
    }
    return false;
}

// Reads a single value from the start of bytes. It does not check that everything was consumed,
// and a failed read throws out of the helper and fails the calling test.
template <typename T> T LoadOne(const Bytes& bytes)
{
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    T value{};
    ar >> value;
    return value;
}

// Puts the low byte of each unit first, so 0xD83C becomes 3C D8. It takes char16_t rather than
// wchar_t because wchar_t holds a whole code point in these tests.
Bytes Utf16Units(std::u16string_view units)
{
    Bytes out;
    for (char16_t u : units)
    {
        out.push_back(BYTE(u & 0xFF));
        out.push_back(BYTE(u >> 8));
    }
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
} // namespace

TEST(Archive, NumbersAreLittleEndianTwosComplement)
{
    // The three values take twelve bytes with no tags or padding between them. RGB puts red in the
    // lowest byte, so the colour is 0x00FFAA46 and is stored as 46 AA FF 00.
    Bytes bytes = Store([](CArchive& ar) { ar << int(-2) << DWORD(RGB(0x46, 0xAA, 0xFF)) << int(100); });
    EXPECT_EQ(bytes, (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x46, 0xAA, 0xFF, 0x00, 0x64, 0x00, 0x00, 0x00}));
    EXPECT_EQ(LoadOne<int>(Bytes{0xFE, 0xFF, 0xFF, 0xFF}), -2);
    EXPECT_EQ(LoadOne<DWORD>(Bytes{0x33, 0x33, 0x33, 0x00}), 0x333333u);
}

TEST(Archive, TextLengthForms)
{
    struct Case
    {
        size_t length;
        Bytes header; // marker and length field
    };
    // After the marker FF FE FF, a length below 255 takes one byte. From 255 on, FF announces a
    // 16-bit length, and from 0xFFFE on, FF FF FF announces a 32-bit one. The lengths sit on both
    // sides of each switch. For example 300 is 0x012C, stored as 2C 01, and 70000 is 0x00011170,
    // stored as 70 11 01 00.
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {5, {0xFF, 0xFE, 0xFF, 0x05}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        CString text(L'x', int(c.length));
        // The length field counts UTF-16 units, not bytes: 300 characters here are followed by 600
        // bytes of text.
        Bytes expected = Concat({c.header, Utf16Units(std::u16string(c.length, u'x'))});
        Bytes bytes = Store([&](CArchive& ar) { ar << text; });
        EXPECT_EQ(bytes, expected);
        EXPECT_EQ(LoadOne<CString>(bytes), text);
    }
}

TEST(Archive, SurrogatesRoundTripByteForByte)
{
    // U+1F3B5 as a pair, then a lone high and a lone low surrogate.
    Bytes units = Utf16Units(u"a\xD83C\xDFB5"
                             u"b\xD800"
                             u"c\xDC00");
    // The length is 7 because the pair counts as two units on the wire: a, D83C, DFB5, b, D800, c,
    // DC00.
    Bytes bytes = Concat({{0xFF, 0xFE, 0xFF, 0x07}, units});
    CString text = LoadOne<CString>(bytes);
    // Loading joins the pair into one wchar_t, so seven units become six characters. Lone
    // surrogates stay as they are. This is an ASSERT because the lines below index into the text.
    ASSERT_EQ(text.GetLength(), 6);
    EXPECT_EQ(text[1], wchar_t(0x1F3B5));
    EXPECT_EQ(text[3], wchar_t(0xD800));
    EXPECT_EQ(text[5], wchar_t(0xDC00));
    // Storing must split U+1F3B5 into its two units again and write length 7, not 6.
    EXPECT_EQ(Store([&](CArchive& ar) { ar << text; }), bytes);
}

TEST(Archive, TextWithoutMarkerIsReadInTheAnsiCodePage)
{
    // "Café €5" in Windows-1252: é is E9, € is 80.
    Bytes bytes{0x07, 'C', 'a', 'f', 0xE9, ' ', 0x80, '5'};
    EXPECT_EQ(LoadOne<CString>(bytes), CString(L"Caf\u00E9 \u20AC5"));
    // The three-byte length form without the marker.
    Bytes longer = Concat({{0xFF, 0x2C, 0x01}, Bytes(300, 'q')});
    // FF is followed by 0x012C here. The reader tells this from marked text by the 16-bit value
    // after FF: 0xFFFE is the marker, other values below 0xFFFF are a length.
    EXPECT_EQ(LoadOne<CString>(longer), CString(L'q', 300));
}

TEST(Archive, CountsEscapeAt0xFFFF)
{
    // 0xFFFE is the largest count that fits the 16-bit form. Text lengths differ: there 0xFFFE
    // already needs the 32-bit form, since that value marks Unicode text.
    Bytes small = Store([](CArchive& ar) { ar.WriteCount(0xFFFE); });
    EXPECT_EQ(small, (Bytes{0xFE, 0xFF}));
    Bytes large = Store([](CArchive& ar) { ar.WriteCount(0xFFFF); });
    // The first FF FF is the escape, and the next four bytes hold the count itself as 32 bits.
    EXPECT_EQ(large, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    CMemFile file(large.data(), large.size());
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
}

TEST(Archive, ListsAndMapsInOrder)
{
    CStringArray list;
    list.Add(L"a");
    list.Add(L"");
    CMapStringToString map;
    map.SetAt(L"-1", L"x");
    map.SetAt(L"768", L"");
    Bytes bytes = Store(
        [&](CArchive& ar)
        {
            list.Serialize(ar);
            map.Serialize(ar);
        });
    // Each collection begins with its 16-bit count, 02 00. The list's texts follow, then the map's
    // pairs as key and value, in the order they were added. An empty text still takes its four
    // header bytes.
    Bytes expected{0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00, 0xFF, 0xFE, 0xFF, 0x00, 0x02, 0x00,
                   0xFF, 0xFE, 0xFF, 0x02, '-',  0x00, '1', 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'x',  0x00,
                   0xFF, 0xFE, 0xFF, 0x03, '7',  0x00, '6', 0x00, '8',  0x00, 0xFF, 0xFE, 0xFF, 0x00};
    EXPECT_EQ(bytes, expected);

    // Both targets start with contents to show how loading differs: a list is replaced, while a
    // map is merged into.
    CStringArray list2;
    list2.Add(L"old1");
    list2.Add(L"old2");
    list2.Add(L"old3");
    CMapStringToString map2;
    map2.SetAt(L"5", L"kept");
    map2.SetAt(L"-1", L"replaced");
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    // Nothing in the data names the collections, so they must be read in the order they were
    // written.
    list2.Serialize(ar);
    map2.Serialize(ar);
    ASSERT_EQ(list2.GetSize(), 2);
    EXPECT_EQ(list2[0], L"a");
    EXPECT_EQ(list2[1], L"");
    CString value;
    EXPECT_TRUE(map2.Lookup(L"5", value));
    EXPECT_EQ(value, L"kept");
    EXPECT_TRUE(map2.Lookup(L"-1", value));
    EXPECT_EQ(value, L"x");
    EXPECT_TRUE(map2.Lookup(L"768", value));
    // "5" was there before and stays, "-1" gets its value overwritten, and "768" is new, which
    // makes three.
    EXPECT_EQ(map2.GetCount(), 3);
}

TEST(Archive, DamagedDataEndsWithEndOfFile)
{
    struct Case
    {
        const char* name;
        bool text; // read a text, else an int32
        Bytes bytes;
    };
    // Each entry stops at a different stage of a read: in the number, the marker, the length field
    // or the characters. For example, "text shorter than its length" promises five units, or ten
    // bytes, and holds two bytes.
    const Case cases[] = {
        {"empty int", false, {}},
        {"short int", false, {0x01, 0x02, 0x03}},
        {"empty text", true, {}},
        {"text cut in its marker", true, {0xFF, 0xFE}},
        {"text cut in its length", true, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C}},
        {"text shorter than its length", true, {0xFF, 0xFE, 0xFF, 0x05, 'A', 0x00}},
        {"huge 32-bit text length", true, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"64-bit text length", true, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"ansi text cut", true, {0x09, 'a', 'b'}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(LoadFails(c.bytes,
                              [&](CArchive& ar)
                              {
                                  if (c.text)
                                  {
                                      CString s;
                                      ar >> s;
                                  }
                                  else
                                  {
                                      int n;
                                      ar >> n;
                                  }
                              }));
    }
}

TEST(Archive, CountLargerThanTheDataFailsBeforeAllocating)
{
    // 0xFFFFFFFF texts cannot be in eight bytes: the list must refuse at once, not allocate.
    Bytes list{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
    CStringArray array;
    array.Add(L"before");
    EXPECT_TRUE(LoadFails(list, [&](CArchive& ar) { array.Serialize(ar); }));
    // The refused load leaves the old contents in place, so the count must be checked before the
    // list is emptied.
    EXPECT_EQ(array.GetSize(), 1);
    // After the escape FF FF the 32-bit count is 0x00010000, or 65536 pairs, with only two bytes
    // left to hold them.
    Bytes map{0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
    CMapStringToString pairs;
    EXPECT_TRUE(LoadFails(map, [&](CArchive& ar) { pairs.Serialize(ar); }));
    EXPECT_TRUE(pairs.IsEmpty());
}

TEST(Archive, ReadsAcrossBufferRefills)
{
    // More data than one buffer holds, so texts straddle refills.
    CStringArray list;
    // Lengths run from 0 to 299, so both the one-byte and the 16-bit length forms occur. The
    // changing letter makes a text that was mixed up with its neighbour show.
    for (int i = 0; i < 3000; ++i)
        list.Add(CString(wchar_t(L'a' + i % 26), i % 300));
    Bytes bytes = Store([&](CArchive& ar) { list.Serialize(ar); });
    CMemFile file(bytes.data(), bytes.size());
    // With a 512-byte buffer, the longest texts (299 units, 598 bytes) do not fit even into an
    // empty buffer and need more than one refill.
    CArchive ar(&file, CArchive::load, 512);
    CStringArray back;
    back.Serialize(ar);
    ASSERT_EQ(back.GetSize(), list.GetSize());
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        ASSERT_EQ(back[i], list[i]) << i;
    // Nothing may be left over: the reader has to consume exactly what the writer produced.
    EXPECT_EQ(ar.GetRemaining(), 0u);
}
