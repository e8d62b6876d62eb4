// Case mapping of text does not follow the process locale: the same results in the C locale (no
// mapping beyond ASCII there), in German and in Turkish (which maps "I" and "i" its own way), as a
// Qt host sets the user's locale at start.
#include "platform/CString.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace
{
struct Mapping
{
    const wchar_t* text;
    const wchar_t* lower;
    const wchar_t* upper;
};

// Unicode's simple mappings: one character for one, "ß" has no single upper-case letter.
const Mapping kMappings[] = {
    {L"FILE.ÉXT", L"file.éxt", L"FILE.ÉXT"},
    {L"Ärger über Öl", L"ärger über öl", L"ÄRGER ÜBER ÖL"},
    {L"Straße", L"straße", L"STRAßE"},
    {L"INFO", L"info", L"INFO"},
    {L"info", L"info", L"INFO"},
    {L"İstanbul", L"istanbul", L"İSTANBUL"},
    {L"ırmak", L"ırmak", L"IRMAK"},
    {L"ΩΜΕΓΑ", L"ωμεγα", L"ΩΜΕΓΑ"},
    {L"Привет", L"привет", L"ПРИВЕТ"},
    {L"123 _-.", L"123 _-.", L"123 _-."},
};

struct NoCase
{
    const wchar_t* a;
    const wchar_t* b;
    bool equal;
};

const NoCase kComparisons[] = {
    {L"éXT", L"ÉxT", true},  {L"INFO", L"info", true},
    {L"ÆØÅ", L"æøå", true},  {L"I", L"ı", false}, // dotless i is its own letter
    {L"ext", L"éxt", false},
};

void CheckEveryMapping(const char* where)
{
    for (const Mapping& m : kMappings)
    {
        SCOPED_TRACE(testing::Message() << where << ": " << ToUtf8(m.text));
        CString lower(m.text), upper(m.text);
        EXPECT_EQ(lower.MakeLower(), m.lower);
        EXPECT_EQ(upper.MakeUpper(), m.upper);
    }
    for (const NoCase& c : kComparisons)
    {
        SCOPED_TRACE(testing::Message() << where << ": " << ToUtf8(c.a) << " / " << ToUtf8(c.b));
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b) == 0, c.equal);
        EXPECT_EQ(EqualNoCase(c.a, c.b), c.equal);
    }
}
} // namespace

TEST(CaseMapping, TheSameInEveryLocale)
{
    CheckEveryMapping("process start");
    int active = 0;
    for (std::initializer_list<const char*> names : {std::initializer_list<const char*>{"C"},
                                                     {"C.UTF-8", "C.utf8"},
                                                     {"de_DE.UTF-8", "de_DE.utf8"},
                                                     {"tr_TR.UTF-8", "tr_TR.utf8"}})
    {
        jktest::ScopedLocale locale(names);
        if (!locale.Active())
            continue;
        ++active;
        CheckEveryMapping(*names.begin());
    }
    // C and at least one other: a test that changed no locale would prove nothing.
    EXPECT_GE(active, 2);
}
