// Helpers of the web output tests: hand-written fixtures, line and rule splitting, a comma locale.
#pragma once

#include "platform/CString.h"
#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <locale>
#include <string>
#include <vector>

namespace webtest
{
// A fixture of tests/web/fixtures, bytes as written (CR LF kept), read as UTF-8.
CString ReadFixture(const char* name);

// The lines given, each followed by CR LF.
CString Lines(std::initializer_list<const wchar_t*> lines);

// The text cut at CR LF; a bare CR or LF anywhere, or a text not ending with CR LF, fails the test.
std::vector<std::wstring> SplitLines(const CString& text);

// Compares line by line, naming the first differing line, then the whole text.
void ExpectSameText(const CString& actual, const CString& expected);

struct Rule
{
    std::vector<std::wstring> selectors;    // as written, trailing blanks included
    std::vector<std::wstring> declarations; // without their three leading blanks
};

// A sheet as rules; a line outside the rule format fails the test.
std::vector<Rule> ParseRules(const CString& sheet);

// The declaration of rule that starts with property + ":", or empty when there is none.
std::wstring Declaration(const Rule& rule, const std::wstring& property);

using CommaLocale = jktest::CommaLocale;
} // namespace webtest
