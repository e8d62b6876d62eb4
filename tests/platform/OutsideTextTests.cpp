// Outside text in the page: a title shows exactly its text, an address cannot leave its attribute.
#include "platform/OutsideText.h"

#include <gtest/gtest.h>

TEST(HtmlEscaped, WritesTheFiveMarkupCharactersAsReferencesAndNothingElse)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"", L""},
        {L"Plain Song", L"Plain Song"},
        {L"<img src=x onerror=alert(1)>", L"&lt;img src=x onerror=alert(1)&gt;"},
        {L"Live <Remastered>", L"Live &lt;Remastered&gt;"},
        {L"<Untitled>", L"&lt;Untitled&gt;"},
        // An existing reference is text too: it must show with its ampersand.
        {L"R&B &amp; Soul", L"R&amp;B &amp;amp; Soul"},
        {L"x</li><li>y", L"x&lt;/li&gt;&lt;li&gt;y"},
        {L"Say \"Hi\" O'Brien", L"Say &quot;Hi&quot; O&#39;Brien"},
        {L"Caf\u00e9 \u65e5\u672c 100% #1 a|b", L"Caf\u00e9 \u65e5\u672c 100% #1 a|b"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(HtmlEscaped(text), CString(expected)) << ToUtf8(text);
    EXPECT_EQ(HtmlEscaped(nullptr), CString());
}

TEST(AttributeSafeAddress, EncodesWhatWouldEndOrBreakTheAttribute)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"https://example.com/a.mp3", L"https://example.com/a.mp3"},
        {L"https://e.com/x.mp3\" onmouseover=\"alert(1)",
         L"https://e.com/x.mp3%22%20onmouseover=%22alert(1)"},
        {L"https://e.com/<b>.mp3", L"https://e.com/%3Cb%3E.mp3"},
        {L"https://e.com/my song.mp3", L"https://e.com/my%20song.mp3"},
        {L"https://e.com/a\tb\x7F\x85.mp3", L"https://e.com/a%09b%7F%C2%85.mp3"},
        {L"https://e.com/a\u00a0b.mp3", L"https://e.com/a%C2%A0b.mp3"},
        // Escapes already there, queries, fragments, ampersands and other letters keep their meaning.
        {L"https://e.com/%3Cimg%3E.mp3?a=1&b=2#t", L"https://e.com/%3Cimg%3E.mp3?a=1&b=2#t"},
        {L"https://e.com/canci\u00f3n's.mp3", L"https://e.com/canci\u00f3n's.mp3"},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(AttributeSafeAddress(address), CString(expected)) << ToUtf8(address);
}
