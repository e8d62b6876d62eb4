/*
 * Writes an HTML page to a sink piece by piece, from whatever a PageSource supplies. The
 * rectangles are read first for the page size, then follow the head texts, one style element, the
 * placed elements and their scripts, each in source order. Rect is asked twice for each element
 * and must give the same answer both times. Sheets and scripts are escaped so that they cannot
 * close their own element, while head and body texts are only converted to UTF-8. The overload for
 * a vector runs the same code and collects the pieces in a string.
 */
#include "host/PageWriter.h"

#include "host/OutputText.h"
#include "platform/ClampToInt.h"

#include <algorithm>

namespace qshost
{
namespace
{
// The page's own lines end like the element's texts, with CR LF.
constexpr char kEol[] = "\r\n";

class Writer
{
public:
    explicit Writer(const PageSink& out) : m_out(out) {}

    void Line(const std::string& text)
    {
        m_out(text);
        m_out(kEol);
    }
    // An element's text as it came, with a line end after it when it has none of its own.
    void Block(const std::string& text)
    {
        if (text.empty())
            return;
        m_out(text);
        if (text.back() != '\n')
            m_out(kEol);
    }

private:
    // A reference, so the sink must outlive the Writer.
    const PageSink& m_out;
};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement is not itself searched. from
    // must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A sheet that cannot leave the style element.
std::string SheetText(const CString& sheet)
{
    std::string text = ToOutputUtf8(sheet);
    // In CSS, \3C stands for "<", and the blank ends the escape; without it, an "a" that follows
    // would be read as one more hex digit.
    ReplaceAll(text, "<", "\\3C ");
    return text;
}

// A script that cannot leave its script element.
std::string ScriptText(const CString& script)
{
    std::string text = ToOutputUtf8(script);
    // Inside a JavaScript string "\/" is still "/", so the value stays the same while the HTML
    // parser no longer sees an end tag.
    ReplaceAll(text, "</", "<\\/");
    ReplaceAll(text, "<!--", "<\\!--");
    return text;
}

std::string Px(LONG value)
{
    return std::to_string(value) + "px";
}

// Lets texts that are already gathered go through the same writer. It refers to the vector and
// does not copy it, and it does not check the index, which must stay below Count.
class GatheredSource : public PageSource
{
public:
    explicit GatheredSource(const std::vector<PageElement>& elements) : m_elements(elements) {}
    int Count() override { return int(m_elements.size()); }
    RECT Rect(int i) override { return m_elements[size_t(i)].rect; }
    CString Head(int i) override { return m_elements[size_t(i)].head; }
    CString Css(int i) override { return m_elements[size_t(i)].css; }
    std::vector<std::pair<std::string, CString>> Overrides(int i) override
    {
        return m_elements[size_t(i)].overrides;
    }
    CString Html(int i) override { return m_elements[size_t(i)].html; }
    CString Ready(int i) override { return m_elements[size_t(i)].ready; }

private:
    const std::vector<PageElement>& m_elements;
};
} // namespace

void WritePage(PageSource& source, const PageSink& out)
{
    // The page is as large as the rectangles reach; a rectangle turned inside out takes no room.
    int count = source.Count();
    LONG pageWidth = 0;
    LONG pageHeight = 0;
    for (int i = 0; i < count; ++i)
    {
        RECT r = source.Rect(i);
        // Elements from 0 to 300 and from 320 to 620 give a width of 620. Starting at 0 keeps the
        // size from going negative when all edges are.
        pageWidth = std::max({pageWidth, r.left, r.right});
        pageHeight = std::max({pageHeight, r.top, r.bottom});
    }

    Writer page(out);
    page.Line("<!DOCTYPE html>");
    page.Line("<html lang=\"en\">");
    page.Line("<head>");
    page.Line("<meta charset=\"utf-8\">");
    page.Line("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    page.Line(kPageMark);
    page.Line("<title>Jukelet</title>");
    for (int i = 0; i < count; ++i)
        page.Block(ToOutputUtf8(source.Head(i)));
    page.Line("<style>");
    page.Line("body");
    page.Line("{");
    page.Line("   margin: 0;");
    page.Line("}");
    page.Line(".qshost-page");
    page.Line("{");
    // Makes this div the origin from which the absolutely placed elements count their left and
    // top.
    page.Line("   position: relative;");
    page.Line("}");
    page.Line(".qshost-element");
    page.Line("{");
    page.Line("   position: absolute;");
    page.Line("}");
    for (int i = 0; i < count; ++i)
    {
        // The element's own sheet comes before its overrides, because the later of two equal CSS
        // rules wins.
        page.Block(SheetText(source.Css(i)));
        for (const auto& [media, sheet] : source.Overrides(i))
        {
            page.Line("@media " + SheetText(FromUtf8(media)) + " {");
            page.Block(SheetText(sheet));
            page.Line("}");
        }
    }
    page.Line("</style>");
    page.Line("</head>");
    page.Line("<body>");
    page.Line("<div class=\"qshost-page\" style=\"width: " + Px(pageWidth) + "; height: " + Px(pageHeight) +
              ";\">");
    for (int i = 0; i < count; ++i)
    {
        // Edges of 300 and 0 give a difference of -300, which is raised to a width of 0.
        RECT r = source.Rect(i);
        // In 64 bits: a rectangle from a project may span more than an int holds.
        LONG width = ClampToInt(std::max(0LL, (long long)r.right - r.left));
        LONG height = ClampToInt(std::max(0LL, (long long)r.bottom - r.top));
        page.Line("<div class=\"qshost-element\" style=\"left: " + Px(r.left) + "; top: " + Px(r.top) +
                  "; width: " + Px(width) + "; height: " + Px(height) + ";\">");
        page.Block(ToOutputUtf8(source.Html(i)));
        page.Line("</div>");
    }
    page.Line("</div>");
    for (int i = 0; i < count; ++i)
    {
        // An element without a ready script gets no script element at all.
        std::string ready = ScriptText(source.Ready(i));
        if (ready.empty())
            continue;
        page.Line("<script>");
        // Each script gets a function of its own, so its variables do not meet those of other
        // elements, and an error in one does not stop the rest.
        page.Line("document.addEventListener('DOMContentLoaded', function()");
        page.Line("{");
        page.Block(ready);
        page.Line("});");
        page.Line("</script>");
    }
    page.Line("</body>");
    page.Line("</html>");
}

std::string WritePage(const std::vector<PageElement>& elements)
{
    GatheredSource source(elements);
    std::string page;
    // The pieces arrive in page order, so appending them gives the whole page.
    WritePage(source, [&page](std::string_view piece) { page += piece; });
    return page;
}
} // namespace qshost
