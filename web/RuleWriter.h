// Writes style rules in the line format of the element's sheets: the selector lines, "{", each
// declaration after three blanks, "}", every line ended by CR LF. Appends to one text, so a sheet
// is built in a single pass into a buffer reserved by the caller.
#pragma once

#include "platform/CString.h"

#include <initializer_list>

class RuleWriter
{
public:
    explicit RuleWriter(CString& out) : m_out(out) {}

    // Selector lines are written exactly as given, trailing blanks included.
    void Begin(const wchar_t* selectorLine)
    {
        Line(selectorLine);
        Line(L"{");
    }
    void Begin(std::initializer_list<const wchar_t*> selectorLines)
    {
        for (const wchar_t* line : selectorLines)
            Line(line);
        Line(L"{");
    }

    // One declaration made of the pieces in order, with nothing between them.
    template <typename... Pieces> void Declare(const Pieces&... pieces)
    {
        m_out += L"   ";
        (Add(pieces), ...);
        m_out += L"\r\n";
    }

    void End() { Line(L"}"); }

private:
    void Line(const wchar_t* text)
    {
        m_out += text;
        m_out += L"\r\n";
    }
    void Add(const wchar_t* text) { m_out += text; }
    void Add(const CString& text) { m_out += text; }
    void Add(wchar_t ch) { m_out += ch; }

    CString& m_out;
};
