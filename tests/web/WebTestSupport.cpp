/*
 * Cuts generated text into lines and style rules that tests can compare, reporting deviations as
 * test failures on the way. SplitLines is the base: ExpectSameText and ParseRules run their input
 * through it, so both check the line ends too. The failures are non-fatal, so work goes on after
 * one and returns what could be read.
 */
#include "WebTestSupport.h"

#include <clocale>
#include <fstream>
#include <sstream>

namespace webtest
{
CString ReadFixture(const char* name)
{
    // Binary mode keeps CR LF on Windows, where text mode would reduce it to LF and SplitLines
    // would then fail.
    std::ifstream in(std::string(JK_WEB_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return FromUtf8(bytes.str());
}

CString Lines(std::initializer_list<const wchar_t*> lines)
{
    CString text;
    for (const wchar_t* line : lines)
    {
        text += line;
        text += L"\r\n";
    }
    return text;
}

std::vector<std::wstring> SplitLines(const CString& text)
{
    std::vector<std::wstring> lines;
    const std::wstring& s = text.str();
    size_t start = 0;
    // For a CR LF b CR LF the ends found are 1 and 4, and start goes 0, 3, 6, which is the size
    // and ends the loop. An empty text gives no lines.
    while (start < s.size())
    {
        size_t end = s.find(L"\r\n", start);
        if (end == std::wstring::npos)
        {
            ADD_FAILURE() << "the text does not end with CR LF: "
                          << ToUtf8(std::wstring_view(s).substr(start));
            lines.push_back(s.substr(start));
            break;
        }
        std::wstring line = s.substr(start, end - start);
        EXPECT_EQ(line.find_first_of(L"\r\n"), std::wstring::npos)
            << "a bare CR or LF in line " << lines.size() + 1;
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

void ExpectSameText(const CString& actual, const CString& expected)
{
    std::vector<std::wstring> a = SplitLines(actual);
    std::vector<std::wstring> e = SplitLines(expected);
    for (size_t i = 0; i < a.size() && i < e.size(); ++i)
        if (a[i] != e[i])
        {
            ADD_FAILURE() << "line " << i + 1 << " differs\n  actual:   [" << ToUtf8(a[i])
                          << "]\n  expected: [" << ToUtf8(e[i]) << "]";
            break;
        }
    EXPECT_EQ(a.size(), e.size()) << "line count";
    EXPECT_TRUE(actual == expected) << "the texts differ";
}

std::vector<Rule> ParseRules(const CString& sheet)
{
    std::vector<Rule> rules;
    Rule current;
    bool inBody = false;
    int number = 0;
    for (const std::wstring& line : SplitLines(sheet))
    {
        ++number;
        if (!inBody)
        {
            if (line == L"{")
            {
                EXPECT_FALSE(current.selectors.empty()) << "a rule without selector at line " << number;
                inBody = true;
            }
            else
            {
                EXPECT_FALSE(line.empty()) << "a blank line at line " << number;
                // On an empty line, index 0 reads the terminating null, so this stays defined
                // after the failure above.
                EXPECT_NE(line[0], L' ') << "an indented selector at line " << number;
                current.selectors.push_back(line);
            }
        }
        else if (line == L"}")
        {
            rules.push_back(current);
            current = Rule();
            inBody = false;
        }
        else
        {
            EXPECT_TRUE(line.size() > 3 && line.compare(0, 3, L"   ") == 0 && line[3] != L' ')
                << "a declaration without exactly three leading blanks at line " << number;
            // A line of up to three characters is kept whole; substr(3) would throw on one shorter
            // than three.
            current.declarations.push_back(line.size() > 3 ? line.substr(3) : line);
        }
    }
    EXPECT_FALSE(inBody) << "the last rule is not closed";
    EXPECT_TRUE(current.selectors.empty()) << "selector lines after the last rule";
    return rules;
}

std::wstring Declaration(const Rule& rule, const std::wstring& property)
{
    // The colon takes part in the comparison: color finds "color: red;" but not "color-scheme:
    // dark;". The first match wins.
    for (const std::wstring& d : rule.declarations)
        if (d.compare(0, property.size() + 1, property + L":") == 0)
            return d;
    return std::wstring();
}
} // namespace webtest
