#include "host/PageWriter.h"

#include <algorithm>

namespace qshost
{
namespace
{
// The page's own lines end like the element's texts, with CR LF.
constexpr char kEol[] = "\r\n";

void Line(std::string& page, const std::string& text)
{
    page += text;
    page += kEol;
}

// An element's text as it came, with a line end after it when it has none of its own.
void Block(std::string& page, const CString& text)
{
    if (text.IsEmpty())
        return;
    page += ToUtf8(text);
    if (text[text.GetLength() - 1] != L'\n')
        page += kEol;
}

std::string Px(LONG value)
{
    return std::to_string(value) + "px";
}
} // namespace

std::string WritePage(const std::vector<PageElement>& elements)
{
    // The page is as large as the rectangles reach; a rectangle turned inside out takes no room.
    LONG pageWidth = 0;
    LONG pageHeight = 0;
    for (const PageElement& e : elements)
    {
        pageWidth = std::max({pageWidth, e.rect.left, e.rect.right});
        pageHeight = std::max({pageHeight, e.rect.top, e.rect.bottom});
    }

    std::string page;
    Line(page, "<!DOCTYPE html>");
    Line(page, "<html lang=\"en\">");
    Line(page, "<head>");
    Line(page, "<meta charset=\"utf-8\">");
    Line(page, "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    Line(page, "<title>Jukelet</title>");
    for (const PageElement& e : elements)
        Block(page, e.head);
    Line(page, "<style>");
    Line(page, "body");
    Line(page, "{");
    Line(page, "   margin: 0;");
    Line(page, "}");
    Line(page, ".qshost-page");
    Line(page, "{");
    Line(page, "   position: relative;");
    Line(page, "}");
    Line(page, ".qshost-element");
    Line(page, "{");
    Line(page, "   position: absolute;");
    Line(page, "}");
    for (const PageElement& e : elements)
    {
        Block(page, e.css);
        for (const auto& [media, sheet] : e.overrides)
        {
            Line(page, "@media " + media + " {");
            Block(page, sheet);
            Line(page, "}");
        }
    }
    Line(page, "</style>");
    Line(page, "</head>");
    Line(page, "<body>");
    Line(page, "<div class=\"qshost-page\" style=\"width: " + Px(pageWidth) + "; height: " + Px(pageHeight) +
                   ";\">");
    for (const PageElement& e : elements)
    {
        LONG width = std::max<LONG>(0, e.rect.right - e.rect.left);
        LONG height = std::max<LONG>(0, e.rect.bottom - e.rect.top);
        Line(page, "<div class=\"qshost-element\" style=\"left: " + Px(e.rect.left) + "; top: " +
                       Px(e.rect.top) + "; width: " + Px(width) + "; height: " + Px(height) + ";\">");
        Block(page, e.html);
        Line(page, "</div>");
    }
    Line(page, "</div>");
    for (const PageElement& e : elements)
    {
        if (e.ready.IsEmpty())
            continue;
        Line(page, "<script>");
        Line(page, "document.addEventListener('DOMContentLoaded', function()");
        Line(page, "{");
        Block(page, e.ready);
        Line(page, "});");
        Line(page, "</script>");
    }
    Line(page, "</body>");
    Line(page, "</html>");
    return page;
}
} // namespace qshost
