// Text operations and collections where they carry logic the module relies on.
#include "platform/CMapStringToString.h"
#include "platform/CStringArray.h"
#include "platform/ExtractSubString.h"

#include <gtest/gtest.h>

TEST(ExtractSubString, FieldRule)
{
    struct Case
    {
        const wchar_t* text;
        int index;
        const wchar_t* field;
        BOOL found;
    };
    // A text has one field more than it has separators, so "a|" has an empty field 1 and "" has an
    // empty field 0. An empty field that exists gives TRUE. An index past the last field, or a
    // negative one, gives FALSE.
    const Case cases[] = {
        {L"10|4|7", 0, L"10", TRUE}, {L"10|4|7", 1, L"4", TRUE}, {L"10|4|7", 2, L"7", TRUE},
        {L"10||7", 1, L"", TRUE},    {L"10|4", 5, L"", FALSE},   {L"", 0, L"", TRUE},
        {L"", 1, L"", FALSE},        {L"a|", 1, L"", TRUE},      {L"a|", 2, L"", FALSE},
        {L"|||", 3, L"", TRUE},      {L"x", 0, L"x", TRUE},      {L"a|b", -1, L"", FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << ToUtf8(c.text) << " #" << c.index);
        // The old contents show that the output is overwritten even when the field is not found:
        // it must then be empty, not "stale".
        CString field(L"stale");
        EXPECT_EQ(AfxExtractSubString(field, c.text, c.index, L'|'), c.found);
        EXPECT_EQ(field, c.field);
    }
}

TEST(ParseLeadingInt, DecimalRule)
{
    // Leading blanks and tabs are skipped, one sign is accepted, and digits must follow it
    // directly, so "- 1" and "--1" give 0. Reading stops at the first other character. A result of
    // 0 therefore does not tell a real zero from text without a number.
    const std::pair<const wchar_t*, int> cases[] = {
        {L"14", 14}, {L"-3", -3}, {L"+7", 7},     {L"  12", 12}, {L"\t-5x", -5},
        {L"x", 0},   {L"", 0},    {L"12abc", 12}, {L"--1", 0},   {L"+-1", 0},
        {L"- 1", 0}, {L"007", 7}, {L"1 2", 1},    {L"-0", 0},    {L"2147483647", 2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseLeadingInt(text), value) << ToUtf8(text);
}

TEST(MapStringToString, KeysAreExactTextAndOrderIsInsertion)
{
    CMapStringToString map;
    map.SetAt(L"05", L"a");
    map.SetAt(L" 5", L"b");
    map.SetAt(L"-1", L"c");
    // Setting an existing key replaces its value but keeps its place: "05" remains first and the
    // count stays at three.
    map.SetAt(L"05", L"d");
    CString value;
    EXPECT_FALSE(map.Lookup(L"5", value));
    EXPECT_TRUE(map.Lookup(L"05", value));
    EXPECT_EQ(value, L"d");
    EXPECT_EQ(map.GetCount(), 3);
    std::vector<std::wstring> keys;
    CString key;
    // GetNextAssoc moves pos on to the next entry itself, and a null position ends the loop.
    for (POSITION pos = map.GetStartPosition(); pos;)
    {
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key.str());
    }
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"05", L" 5", L"-1"}));
    // Removing an entry from the middle must leave the one after it reachable by its key.
    EXPECT_TRUE(map.RemoveKey(L" 5"));
    EXPECT_TRUE(map.Lookup(L"-1", value));
    EXPECT_EQ(value, L"c");
}

TEST(CString, EditingOperations)
{
    CString s(L"C:\\Music\\Song.MP3");
    EXPECT_EQ(s.ReverseFind(L'\\'), 8);
    EXPECT_EQ(s.Mid(9), L"Song.MP3");
    EXPECT_EQ(s.Mid(3, 5), L"Music");
    // A start past the end gives an empty text rather than an error.
    EXPECT_EQ(s.Mid(40), L"");
    EXPECT_EQ(s.Left(2), L"C:");
    EXPECT_EQ(s.Right(3), L"MP3");
    // MakeLower changes the object it is called on, so a copy is used to keep s as it is.
    EXPECT_EQ(CString(s).MakeLower(), L"c:\\music\\song.mp3");
    CString r(L"$ID$ and $ID$");
    EXPECT_EQ(r.Replace(L"$ID$", L"jukelet0"), 2);
    EXPECT_EQ(r, L"jukelet0 and jukelet0");
    CString t(L"a\\\\\\");
    t.TrimRight(L'\\');
    EXPECT_EQ(t, L"a");
    CString trimmed(L"  x y \r\n");
    EXPECT_EQ(trimmed.Trim(), L"x y");
}

TEST(CString, FormatIgnoresTheLocale)
{
    // The name is copied into a string because a later setlocale call may overwrite the buffer it
    // points to.
    std::string saved = setlocale(LC_NUMERIC, nullptr);
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/install-deps.sh makes it)";
    CString s;
    s.Format(L"%d|%0.2f|%.1f", -12, 0.87, 10.0);
    // The locale is put back before the check, so a failing comparison cannot leave German number
    // rules to later tests. With those rules in force, 0.87 would be written as "0,87".
    setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(s, L"-12|0.87|10.0");
}

// ASCII runs are copied at once: the boundaries between them and other characters must not shift.
TEST(CString, Utf8AroundAsciiRuns)
{
    // The expected bytes are split into adjacent literals where a letter follows an escape: a hex
    // escape takes in all hex digits after it, so "\xA9abc" would be read as one number. The pair
    // D83C DFB5 joins to U+1F3B5, encoded as F0 9F 8E B5.
    struct Case
    {
        std::wstring text;
        std::string utf8;
    } cases[] = {
        {L"", ""},
        {L"abc", "abc"},
        {L"\u00E9abc", "\xC3\xA9"
                       "abc"},
        {L"abc\u00E9", "abc\xC3\xA9"},
        {L"a\u20ACb\u20AC", "a\xE2\x82\xAC"
                            "b\xE2\x82\xAC"},
        {L"\x7F\x80", "\x7F\xC2\x80"},
        // A pair held as two units joins; one alone is encoded as it stands; past U+10FFFF is replaced.
        {std::wstring{wchar_t(0xD83C), wchar_t(0xDFB5), L'x'}, "\xF0\x9F\x8E\xB5x"},
        {std::wstring{L'a', wchar_t(0xD800), L'b'}, "a\xED\xA0\x80"
                                                    "b"},
        {std::wstring{L'a', wchar_t(0x110000)}, "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf8(std::wstring_view(c.text)), c.utf8) << c.utf8;
}

TEST(CString, Utf8Conversions)
{
    CString text(L"Caf\u00E9 \U0001F3B5");
    EXPECT_EQ(ToUtf8(text), "Caf\xC3\xA9 \xF0\x9F\x8E\xB5");
    EXPECT_EQ(FromUtf8("Caf\xC3\xA9 \xF0\x9F\x8E\xB5"), text);
    // Broken sequences become the replacement character instead of being dropped silently.
    EXPECT_EQ(FromUtf8("a\xC3"), CString(L"a\uFFFD"));
    // FF cannot occur in UTF-8, so it alone is replaced, and the valid "b" after it must survive.
    EXPECT_EQ(FromUtf8("\xFF"
                       "b"),
              CString(L"\uFFFDb"));
}
